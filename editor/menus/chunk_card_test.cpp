// The online chunk card against the stand-in service: what the loader makes
// of a result, and its play, delete and author's-chunks actions, with the
// game's answer file written by the test.
#include "editor/menus/chunk_card.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/local_profile.h"
#include "editor/common/settings_values.h"
#include "editor/library/game_link.h"
#include "editor/menus/load_chunk.h"
#include "editor/menus/menu_message_test_support.h"
#include "editor/menus/online_chunk_list.h"
#include "editor/service/accounts.h"
#include "editor/service/chunk_records.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/service/server.h"
#include "editor/service/service_links.h"
#include "editor/service/testing/stand_in_service.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/http.h"
#include "platform/gamemaker/input.h"

namespace morvick {
namespace {

using gm::Value;

class ChunkCard : public testsupport::MessageFixture {
 protected:
  void SetUp() override {
    MessageFixture::SetUp();
    gm::http::reset();
    linkMenuMessagesToService();
    linkMenuPagesToService();
    service_.emplace();
    standin::Account ann;
    ann.username = "ann";
    ann.password = "secret-pw-1";
    service_->addAccount(ann);
    ::setenv(kServiceUrlSetting, service_->baseUrl().c_str(), 1);
    initServerVariables();
    profileName = "ann";
    password = "secret-pw-1";
    playingWithoutAccount = false;
    themeID = Value::array({"VADUDIVI", "theme0"});
    themeCount = 2;
    chunksPlayed = gm::ds_map_create();
    chunkVotes = gm::ds_map_create();
  }
  void TearDown() override {
    gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });
    gm::http::reset();
    service_.reset();
    ::unsetenv(kServiceUrlSetting);
    dsMapDestroySafe(accountErrorMappings);
    for (double* map : {&chunksPlayed, &chunkVotes}) {
      dsMapDestroySafe(*map);
      *map = -1;
    }
    themeID = Value();
    themeCount = 0;
    serviceLinks = ServiceLinks{};
    profileName.clear();
    password.clear();
    accessToken.clear();
    playingWithoutAccount = false;
    MessageFixture::TearDown();
  }
  void pumpUntil(const std::function<bool()>& done, int bound = 400) {
    for (int i = 0; i < bound && !done(); ++i) {
      gm::http::wait(10);
      gm::http::poll();
      step();
    }
    ASSERT_TRUE(done());
  }
  void settle() {
    pumpUntil([] { return !gm::instance_exists<objAPICommunicator>(); });
  }
  void addChunk(const std::string& id, const std::string& author, const std::string& text = "chunk text") {
    standin::Chunk c;
    c.id = id;
    c.name = "Card " + id;
    c.author = author;
    c.text = text;
    c.uploadedOn = "2024-11-30T08:05:00.000Z";
    service_->addChunk(c);
  }
  // The browser with the card of this chunk open, found by its ID.
  objMainMenu& card(const std::string& id) {
    objMainMenu& m = open();
    m.changeMenuPhase(12);
    settle();
    themeID = Value::array({"VADUDIVI", "theme0"});
    themeCount = 2;
    m.chunkBrowsingTempSearchTerm = id;
    findChunkID(m);
    settle();
    EXPECT_TRUE(m.chunkCardOpen);
    service_->clearRequests();
    return m;
  }
  // The text of the message on screen, "" for none.
  static std::string shown() {
    std::string text;
    gm::with<objMenuMessage>([&](objMenuMessage& msg) {
      if (!msg.destroySelf) text = gm::string(msg.element(0).member("text"));
    });
    return text;
  }
  static std::vector<std::string> labels(const Value& buttons) {
    std::vector<std::string> s;
    for (const Value& b : buttons.elements()) s.push_back(gm::string(b.member("text")));
    return s;
  }
  static void pressButton(const Value& buttons, std::size_t i) { buttons.at(i).member("onClick")(); }
  std::filesystem::path communication() const { return data_ / "communication"; }
  bool communicationEmpty() const {
    return !std::filesystem::exists(communication()) || std::filesystem::is_empty(communication());
  }

  std::optional<standin::Service> service_;
};

TEST_F(ChunkCard, TheLoaderFillsTheCardAndOffersDeleteOnlyToTheAuthor) {
  addChunk("ow000001", "ANN");
  addChunk("ot000001", "bob");
  objMainMenu& m = card("ow000001");
  EXPECT_EQ(m.chunkCardID, "ow000001");
  EXPECT_EQ(m.chunkCardAuthor, "ANN");
  EXPECT_EQ(m.chunkCardDate, "2024/11/30 08:05:00");
  EXPECT_EQ(m.chunkCardTheme, 1) << "theme0 is the second theme";
  EXPECT_FALSE(m.chunkCardAuthorIsEmpty);
  EXPECT_EQ(labels(m.chunkCardButtons), (std::vector<std::string>{"??chunkCardPlay", "??chunkCardDelete"}))
      << "the author's name ignoring letter case";
  EXPECT_EQ(labels(m.userCardButtons), (std::vector<std::string>{"??userCardUsersChunks"}));

  struct Case {
    const char* profile;
    const char* author;
    std::vector<std::string> row;
  };
  const std::vector<Case> cases{
      {"ann", "bob", {"??chunkCardPlay"}},
      {"", "bob", {"??chunkCardPlay"}},
      {"", "", {"??chunkCardPlay", "??chunkCardDelete"}},
      {"Ann", "aNN", {"??chunkCardPlay", "??chunkCardDelete"}},
  };
  for (const Case& c : cases) {
    profileName = c.profile;
    const double item = gm::ds_map_create();
    gm::ds_map_add(item, "authorName", c.author);
    gm::ds_map_add(item, "id", "it000001");
    m.chunkCardIsAuthor = true;
    loadOnlineChunkCard(m, item);
    EXPECT_EQ(labels(m.chunkCardButtons), c.row) << c.profile << "/" << c.author;
    EXPECT_EQ(m.chunkCardID, "it000001");
    gm::ds_map_destroy(item);
  }
}

TEST_F(ChunkCard, PlayDownloadsHandsTheChunkToTheGameAndShowsItsAnswer) {
  addChunk("pl000001", "bob", "the chunk's text");
  objMainMenu& m = card("pl000001");
  const std::string playedBefore = "{ }";
  saveChunksPlayedMap();

  struct Case {
    const char* answer;  // nullptr: no answer file at all
    const char* message;
    const char* handedOver;
  };
  const std::vector<Case> cases{
      {"filenotfound", "??playFileNotFound", "downloadedchunks/pl000001.zrlv"},
      {"filecopyfailed", "??playCannotCopyFile", "downloadedchunks/pl000001 (1).zrlv"},
      {nullptr, "??cantCommunicate", "downloadedchunks/pl000001 (2).zrlv"},
      {"banana", "??generalError", "downloadedchunks/pl000001 (3).zrlv"},
      {"loadsuccess", "??chunkCardPlaySuccess", "downloadedchunks/pl000001 (4).zrlv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    service_->clearRequests();
    pressButton(m.chunkCardButtons, 0);
    EXPECT_EQ(shown(), "??downloadingChunk");
    pumpUntil([] { return shown() == "??communicatingWithGame"; });
    const auto downloads = service_->requestsTo("chunk/download/pl000001");
    // The first request may go without a token and come back after the silent log-in.
    ASSERT_FALSE(downloads.empty());
    EXPECT_EQ(downloads.back().method, "GET");
    EXPECT_TRUE(downloads.back().header("Authorization").has_value()) << "with the token";
    EXPECT_EQ(slurp(communication() / "ed_play_online.comm"), std::string(c.handedOver) + "\r\ntheme0")
        << "the path, a line feed (stored as CR LF, as every text file) and the theme word";
    EXPECT_EQ(slurp(data_ / c.handedOver), "the chunk's text") << "fetched and unpacked";
    if (c.answer) {
      put(communication() / "game_play_online.comm", c.answer);
      step();
    } else {
      step(static_cast<int>(599 - m.communicatingWithGameTimer));
      EXPECT_EQ(shown(), "??communicatingWithGame") << "still waiting at step 599";
      step();
    }
    step();
    EXPECT_EQ(shown(), c.message);
    EXPECT_TRUE(communicationEmpty());
    if (std::string(c.message) != "??chunkCardPlaySuccess") {
      EXPECT_FALSE(gm::ds_map_exists(chunksPlayed, "pl000001"));
      EXPECT_EQ(slurp(data_ / "stats" / "ChunksPlayed.sav"), playedBefore);
    }
    EXPECT_TRUE(m.chunkCardOpen) << "the card stays open";
    destroyMenuMessage();
    step();
  }
  EXPECT_TRUE(gm::ds_map_exists(chunksPlayed, "pl000001"));
  EXPECT_EQ(slurp(data_ / "stats" / "ChunksPlayed.sav"), R"({ "pl000001": 1.0 })");
}

TEST_F(ChunkCard, AFailedDownloadSaysSoAndHandsNothingOver) {
  addChunk("fd000001", "bob");
  objMainMenu& m = card("fd000001");
  service_->setResourceBytes("fd000001", "this is no gzip data");
  pressButton(m.chunkCardButtons, 0);
  settle();
  step();
  EXPECT_EQ(shown(), "??cantDownloadChunk");
  EXPECT_FALSE(std::filesystem::exists(communication() / "ed_play_online.comm"));
  EXPECT_FALSE(m.communicatingWithGame);
}

TEST_F(ChunkCard, DeleteAsksThenDeletesClosesTheCardAndReloadsTheFirstPage) {
  addChunk("de000001", "ann");
  addChunk("ke000001", "bob");
  objMainMenu& m = card("de000001");
  m.chunkBrowsingSearchTerm = "something";
  m.chunkBrowsingTempSearchTerm = "de000001";
  m.chunkBrowsingPage = 3;
  ASSERT_EQ(labels(m.chunkCardButtons).size(), 2u);

  // No: the message closes and nothing is sent.
  pressButton(m.chunkCardButtons, 1);
  EXPECT_EQ(shown(), "??chunkDeleteConfirmOnline");
  message()->selectionHor = 1;
  step([] { gm::input::key(gm::vk_enter, true); });
  step();
  settle();
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(service_->requestsTo("chunk/de000001").empty());
  EXPECT_TRUE(m.chunkCardOpen);

  // A refusal leaves the card open under the error message.
  service_->script("chunk/de000001", standin::Answer::of(404, R"({ "error": "chunk.invalid-chunk-id" })"));
  pressButton(m.chunkCardButtons, 1);
  message()->selectionHor = 0;
  step([] { gm::input::key(gm::vk_enter, true); });
  EXPECT_EQ(shown(), "??deletingChunk");
  settle();
  step();
  EXPECT_NE(shown(), "");
  EXPECT_NE(shown(), "??deletingChunk");
  EXPECT_TRUE(m.chunkCardOpen);
  destroyMenuMessage();
  step();

  // Yes, and the service deletes it.
  service_->clearRequests();
  pressButton(m.chunkCardButtons, 1);
  message()->selectionHor = 0;
  step([] { gm::input::key(gm::vk_enter, true); });
  settle();
  step();
  const auto deletes = service_->requestsTo("chunk/de000001");
  ASSERT_FALSE(deletes.empty());
  EXPECT_EQ(deletes.back().method, "DELETE");
  EXPECT_TRUE(deletes.back().header("Authorization").has_value()) << "with the token";
  EXPECT_FALSE(service_->chunk("de000001").has_value());
  EXPECT_EQ(shown(), "");
  EXPECT_FALSE(m.chunkCardOpen);
  EXPECT_TRUE(m.chunkBrowsingSearchTerm.empty());
  EXPECT_TRUE(m.chunkBrowsingTempSearchTerm.empty());
  EXPECT_EQ(m.chunkBrowsingPage, 0);
  const auto searches = service_->requestsTo("chunk/search");
  ASSERT_EQ(searches.size(), 1u);
  EXPECT_EQ(searches[0].target, "/chunk/search?orderby=hot&orderdir=desc&page=1&size=6&search=")
      << "the first page, the search text cleared";
}

TEST_F(ChunkCard, TheAuthorsChunksButtonListsThemUnderTheShowChoiceOfAnotherAuthor) {
  for (bool withoutAccount : {false, true}) {
    SCOPED_TRACE(withoutAccount);
    addChunk(withoutAccount ? "au000002" : "au000001", "cid");
    objMainMenu& m = card(withoutAccount ? "au000002" : "au000001");
    playingWithoutAccount = withoutAccount;
    m.chunkBrowsingTempSearchUsername = "typed";
    m.levelListOffset = 2;
    pressButton(m.userCardButtons, 0);
    EXPECT_FALSE(m.chunkCardOpen);
    EXPECT_TRUE(m.canUseLevelList);
    EXPECT_EQ(m.chunkFilterType, withoutAccount ? 1 : 2);
    EXPECT_EQ(m.chunkBrowsingUsername, "cid");
    EXPECT_EQ(m.chunkBrowsingTempSearchUsername, "typed");
    EXPECT_EQ(m.levelListOffset, 0);
    settle();
    const auto searches = service_->requestsTo("chunk/search");
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_NE(searches[0].target.find("username=cid"), std::string::npos) << searches[0].target;
    EXPECT_NE(searches[0].target.find("page=1"), std::string::npos);
    gm::instance_destroy(m);
    menu_ = nullptr;
    playingWithoutAccount = false;
  }
}

}  // namespace
}  // namespace morvick

// The online chunk card against the stand-in service: what the loader makes
// of a result, and its play, delete and author's-chunks actions, with the
// game's answer file written by the test.
#include "editor/menus/chunk_card.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/local_profile.h"
#include "editor/common/settings_values.h"
#include "editor/library/game_link.h"
#include "editor/menus/chunk_menu_art.h"
#include "editor/menus/load_chunk.h"
#include "editor/menus/online_chunk_list.h"
#include "editor/menus/service_test_support.h"
#include "editor/service/account_requests.h"
#include "editor/service/accounts.h"
#include "editor/service/chunk_records.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/service/request_builder.h"
#include "editor/service/server.h"
#include "editor/service/service_links.h"
#include "editor/service/testing/stand_in_service.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/http.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/sprite.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;

// Base of the card tests. The usual order is addChunk, card, the action under test, then settle or
// pumpUntil for the service's answers and step for the frames that act on them. card finds the
// chunk through a search at the service, so the chunk has to be added first.
class ChunkCard : public testsupport::ChunkCardFixture {
 protected:
  // The base set-up runs first, and the values set here then replace whatever it left. With two
  // themes in the catalogue, "theme0" has index 1, so a card whose theme was looked up can be told
  // from one left at 0.
  void SetUp() override {
    ChunkCardFixture::SetUp();
    editorSettings.playingWithoutAccount = false;
    themeCatalogue.themeID = Value::array({"VADUDIVI", "theme0"});
    themeCatalogue.themeCount = 2;
  }
  // The answers in, no frame drawn after them.
  void settle() { answerAll(); }
  // The upload time is fixed because one test compares the card's date text, "2024/11/30 08:05:00"
  // for this value. The theme stays at the struct's default, which the catalogue above knows; a
  // test that needs another theme fills its own standin::Chunk.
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
    // The answers to opening the browser are taken in before the search starts, so that none of
    // them arrives later and disturbs the card.
    m.changeMenuPhase(12);
    settle();
    // Set again once the browser is open, so that the card is loaded against exactly these two
    // themes whatever opening did to the catalogue.
    themeCatalogue.themeID = Value::array({"VADUDIVI", "theme0"});
    themeCatalogue.themeCount = 2;
    m.chunkBrowsingTempSearchTerm = id;
    findChunkID(m);
    settle();
    // EXPECT and not ASSERT, since gtest's fatal checks can't be used in a function that returns a
    // value. A test goes on after a failure here, and its later failures may only follow from this
    // one.
    EXPECT_TRUE(m.chunkCardOpen);
    // Drops the requests of opening and searching, so that a test counts only what its own action
    // sends.
    service_->clearRequests();
    return m;
  }
  // The text of the message on screen, "" for none.
  static std::string shown() {
    // A message already marked destroySelf can still be met in the walk and is passed over.
    // Element 0 holds the text and element 1 the buttons. With several live messages the last one
    // visited wins.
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
  // Calls the button's callback directly, without pointer, hit box, selection or click sound. On a
  // chunk's row 0 is play and 1 is delete, where delete is offered. Drawing and input of the row
  // have a test of their own further down.
  static void pressButton(const Value& buttons, std::size_t i) { buttons.at(i).member("onClick")(); }
  std::filesystem::path communication() const { return data_ / "communication"; }
  // A folder that was never created counts as empty. The existence test must come first, because
  // is_empty throws on a missing path.
  bool communicationEmpty() const {
    return !std::filesystem::exists(communication()) || std::filesystem::is_empty(communication());
  }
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

  // Who is signed in, who wrote the chunk, and the buttons that must result. Two empty names
  // compare as equal, so that case gets the delete button too.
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
    localProfile.profileName = c.profile;
    // The result holds only an author and an ID, so the loader also has to cope with the other
    // keys missing. ds maps are plain handles that nothing frees by itself, hence the destroy at
    // the end of each pass.
    const double item = gm::ds_map_create();
    gm::ds_map_add(item, "authorName", c.author);
    gm::ds_map_add(item, "id", "it000001");
    // Starts from the card turned to its author's side, so the expected row must come out from
    // that state as well.
    m.chunkCardIsAuthor = true;
    loadOnlineChunkCard(m, item);
    EXPECT_EQ(labels(m.chunkCardButtons), c.row) << c.profile << "/" << c.author;
    EXPECT_EQ(m.chunkCardID, "it000001");
    gm::ds_map_destroy(item);
  }

  // The difficulty row shows easy for 0, hard for 2 and normal for anything
  // else: a result without the key, or with a text, must land on neither.
  struct Difficulty {
    const char* what;
    Value stored;  // undefined: no "difficulty" key
    bool normal;
  };
  // The text "2" has to count as normal although it reads like the number for hard: only a stored
  // number selects easy or hard.
  const std::vector<Difficulty> difficulties{{"missing", Value(), true},
                                             {"a text", Value("2"), true},
                                             {"hard", Value(2), false},
                                             {"easy", Value(0), false}};
  for (const Difficulty& d : difficulties) {
    const double item = gm::ds_map_create();
    gm::ds_map_add(item, "id", "it000002");
    if (!d.stored.isUndefined()) gm::ds_map_add(item, "difficulty", d.stored);
    // Reset to easy before each load. If the loader skipped the field for a result without the
    // key, this 0 would stay and the "missing" case would fail instead of passing on a leftover
    // value.
    m.chunkCardDifficulty = 0;
    loadOnlineChunkCard(m, item);
    const bool normal = m.chunkCardDifficulty != 0 && m.chunkCardDifficulty != 2;
    EXPECT_EQ(normal, d.normal) << d.what << ": " << m.chunkCardDifficulty;
    if (!d.normal) {
      EXPECT_EQ(Value(m.chunkCardDifficulty), d.stored) << d.what;
    }
    gm::ds_map_destroy(item);
  }
}

// One card is played five times, with a different answer from the game each time. Files and
// records left by one pass are the starting point of the next, so the order of the cases matters.
TEST_F(ChunkCard, PlayDownloadsHandsTheChunkToTheGameAndShowsItsAnswer) {
  // The like button, to see the vote row on the card.
  put(program_ / "Sprites" / "sprites.txt",
      slurp(program_ / "Sprites" / "sprites.txt") + "952 2 48 48 0 24\n");
  // The sprite table was changed after start-up; the reset makes the new row count.
  gm::sprites::reset();
  addChunk("pl000001", "bob", "the chunk's text");
  objMainMenu& m = card("pl000001");
  const std::string playedBefore = "{ }";
  // Writes the still empty record, so that the failing cases have a file to compare with: it must
  // read "{ }" until a play succeeds.
  saveChunksPlayedMap();

  struct Case {
    const char* answer;  // nullptr: no answer file at all
    const char* message;
    const char* handedOver;
  };
  // Success comes last, because it records the chunk as played, which would spoil the "not
  // recorded" checks of the failing cases. The downloaded files stay in the folder, so each
  // further download of the same chunk gets the next free number: plain, (1), (2), (3), (4).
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
    // The download is asynchronous, so the test waits for the second message. By then the chunk is
    // unpacked and the game's file written, which the checks below rely on.
    pumpUntil([] { return shown() == "??communicatingWithGame"; });
    const auto downloads = service_->requestsTo("chunk/download/pl000001");
    // The first request may go without a token and come back after the silent log-in.
    ASSERT_FALSE(downloads.empty());
    EXPECT_EQ(downloads.back().method, "GET");
    EXPECT_TRUE(downloads.back().header("Authorization").has_value()) << "with the token";
    // Has to be read before the game's answer is given: both files are gone from the folder once
    // the answer is handled.
    EXPECT_EQ(slurp(communication() / "ed_play_online.comm"), std::string(c.handedOver) + "\r\ntheme0")
        << "the path, a line feed (stored as CR LF, as every text file) and the theme word";
    EXPECT_EQ(slurp(data_ / c.handedOver), "the chunk's text") << "fetched and unpacked";
    if (c.answer) {
      put(communication() / "game_play_online.comm", c.answer);
      step();
    } else {
      // The timer already holds the steps spent while pumping, so only the rest is run. With the
      // timer at 7, for example, 592 steps lead to step 599, the last one at which the waiting
      // message is checked.
      step(static_cast<int>(599 - m.communicatingWithGameTimer));
      EXPECT_EQ(shown(), "??communicatingWithGame") << "still waiting at step 599";
      step();
    }
    step();
    EXPECT_EQ(shown(), c.message);
    EXPECT_TRUE(communicationEmpty());
    // Only a confirmed play may enter the record, in memory as well as on disk, since the record
    // decides whether the player may vote.
    if (std::string(c.message) != "??chunkCardPlaySuccess") {
      EXPECT_FALSE(gm::ds_map_exists(localChunkRecords.chunksPlayed, "pl000001"));
      EXPECT_EQ(slurp(data_ / "stats" / "ChunksPlayed.sav"), playedBefore);
    }
    EXPECT_TRUE(m.chunkCardOpen) << "the card stays open";
    // Takes the message away, so that the next step draws the bare card and the next press starts
    // without an old message that shown() could pick up.
    destroyMenuMessage();
    step();
    // Both sides are bools: the like button must be missing exactly when the message is not the
    // success one. For "banana" that is true == true, for "loadsuccess" false == false.
    EXPECT_EQ(drawsOf(952).empty(), std::string(c.message) != "??chunkCardPlaySuccess")
        << "the vote row shows at once after a played chunk, and only then";
  }
  EXPECT_TRUE(gm::ds_map_exists(localChunkRecords.chunksPlayed, "pl000001"));
  EXPECT_EQ(slurp(data_ / "stats" / "ChunksPlayed.sav"), R"({ "pl000001": 1.0 })");
}

// The transfer itself succeeds and only the unpacking fails, because the stored bytes are replaced
// by something that isn't gzip. The failure must stop the play before anything is written for the
// game.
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

// The game is told the theme by its word, and a theme missing from the catalogue has none to send.
// Play must therefore give up before the download and not after it.
TEST_F(ChunkCard, AChunkOfAnUnknownThemeIsNeitherDownloadedNorHandedOver) {
  standin::Chunk c;
  c.id = "ut000001";
  c.author = "bob";
  c.theme = "NO_SUCH_THEME";
  c.text = "chunk text";
  service_->addChunk(c);
  objMainMenu& m = card("ut000001");
  // What the loader leaves for a theme that isn't in the catalogue. Being negative, it can't be
  // mistaken for a list index, where 0 and 1 are the valid ones here.
  EXPECT_EQ(m.chunkCardTheme, -4);
  pressButton(m.chunkCardButtons, 0);
  // Checked at once and again after settling: the error appears with the press itself, and no late
  // answer replaces it.
  EXPECT_EQ(shown(), "??generalError");
  settle();
  step();
  EXPECT_TRUE(service_->requestsTo("chunk/").empty()) << "nothing asked of the service";
  EXPECT_EQ(shown(), "??generalError");
  EXPECT_TRUE(communicationEmpty());
  EXPECT_FALSE(m.communicatingWithGame);
  EXPECT_TRUE(m.chunkCardOpen);
}

// Three presses of the same button: answered No, answered Yes but refused by the service, and
// answered Yes and carried out. Only the last may close the card.
TEST_F(ChunkCard, DeleteAsksThenDeletesClosesTheCardAndReloadsTheFirstPage) {
  addChunk("de000001", "ann");
  addChunk("ke000001", "bob");
  objMainMenu& m = card("de000001");
  // The browser is put in a state that differs from the first page in each field, so that the
  // reset after the deletion shows.
  m.chunkBrowsingSearchTerm = "something";
  m.chunkBrowsingTempSearchTerm = "de000001";
  m.chunkBrowsingPage = 3;
  ASSERT_EQ(labels(m.chunkCardButtons).size(), 2u);

  // No: the message closes and nothing is sent.
  pressButton(m.chunkCardButtons, 1);
  EXPECT_EQ(shown(), "??chunkDeleteConfirmOnline");
  // The message's buttons are counted from the left: 0 is Yes and 1 is No. Enter then presses the
  // selected one.
  message()->selectionHor = 1;
  step([] { gm::input::key(gm::vk_enter, true); });
  step();
  settle();
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(service_->requestsTo("chunk/de000001").empty());
  EXPECT_TRUE(m.chunkCardOpen);

  // A refusal leaves the card open under the error message.
  service_->script("chunk/de000001", standin::Answer::of(404, R"({ "message": "chunk.invalid-chunk-id" })"));
  pressButton(m.chunkCardButtons, 1);
  message()->selectionHor = 0;
  step([] { gm::input::key(gm::vk_enter, true); });
  EXPECT_EQ(shown(), "??deletingChunk");
  settle();
  step();
  EXPECT_EQ(shown(), "??chunkBrowsingChunkDoesntExist") << "the service's error, mapped to its text";
  EXPECT_TRUE(m.chunkCardOpen);
  // The error message has to go first, or the question raised by the next press wouldn't be the
  // only message on screen.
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
  // Fatal, because back() on an empty vector is undefined. The last request is the one examined,
  // since an earlier one may have been refused for want of a token.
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
  // Exactly one search: the list is reloaded once, not once for the deletion and again for the
  // cleared search text.
  ASSERT_EQ(searches.size(), 1u);
  // The menu counts pages from 0 and the service from 1, so page 0 of the menu is sent as page=1.
  EXPECT_EQ(searches[0].target, "/chunk/search?orderby=hot&orderdir=desc&page=1&size=6&search=")
      << "the first page, the search text cleared";
}

// The same press with and without an account. The choice of another author has index 2 in the
// first case and 1 in the second, so the filter index can't be a constant.
TEST_F(ChunkCard, TheAuthorsChunksButtonListsThemUnderTheShowChoiceOfAnotherAuthor) {
  for (bool withoutAccount : {false, true}) {
    SCOPED_TRACE(withoutAccount);
    addChunk(withoutAccount ? "au000002" : "au000001", "cid");
    objMainMenu& m = card(withoutAccount ? "au000002" : "au000001");
    // Set only after the card is open, so that opening and searching run the same way in both
    // passes.
    editorSettings.playingWithoutAccount = withoutAccount;
    // The typed name and the list offset get odd values beforehand. The name in the input field
    // must survive, as only the name in use changes, while the offset must return to 0.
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
    // The second pass needs a new browser. The fixture's pointer is cleared along with the
    // instance, or it would refer to a destroyed menu.
    gm::instance_destroy(m);
    menu_ = nullptr;
    editorSettings.playingWithoutAccount = false;
  }
}

// The vote row drawn for a card whose content starts at x 100 and whose
// last row is 500: the like button's origin at (100, 400), 48 x 48 around
// a left-middle origin, the dislike button 96 further right.
class ChunkCardVotes : public ChunkCard {
 protected:
  // The rows give index, frames, width, height and origin for the like button, the dislike button
  // and the highlight. Without them the tests couldn't find these pictures among the recorded
  // draws or rely on their hit boxes.
  void SetUp() override {
    ChunkCard::SetUp();
    std::string table = slurp(program_ / "Sprites" / "sprites.txt");
    table += "952 2 48 48 0 24\n913 2 48 48 0 24\n597 2 48 48 0 24\n";
    put(program_ / "Sprites" / "sprites.txt", table);
    gm::sprites::reset();
  }
  // Points inside the two 48 wide buttons: the like button covers x 100 to 147 and the dislike
  // button 196 to 243, both around y 400.
  static constexpr double kLikeX = 110, kDislikeX = 206, kRowY = 400;
  // Runs one frame of the vote row alone, and returns what the row reports: whether it was shown.
  // The order counts: newFrame ends the previous frame's presses, the input must follow it, and
  // updateMouse must run before the row reads the pointer. The final release keeps a press from
  // reaching the next frame.
  bool voteFrame(objMainMenu& m, const std::function<void()>& input, bool online = true,
                 bool canSelect = true) {
    gm::input::newFrame();
    input();
    gm::input::updateMouse();
    drawn_.clear();
    const bool row = chunkCardVoteRow(m, online, 100, 500, canSelect);
    gm::input::releaseAll();
    return row;
  }
  // The votes that reached the service since the last call, as sent.
  std::vector<double> votesSent(const std::string& id) {
    settle();
    std::vector<double> sent;
    for (const auto& r : service_->requestsTo("chunk/vote/")) {
      const double body = gm::json_decode(r.body);
      // A request refused for want of a token comes again after the log-in.
      const auto token = r.header("Authorization");
      // A header may be present with nothing after "Bearer ", so its length is tested as well.
      // Without this, a vote refused and sent again would count twice.
      if (token && token->size() > std::string("Bearer ").size()) {
        EXPECT_EQ(gm::ds_map_find_value(body, "chunkID"), Value(id));
        // The body holds the chunk ID and the vote and nothing else.
        EXPECT_EQ(gm::ds_map_size(body), 2);
        sent.push_back(gm::ds_map_find_value(body, "vote").asReal());
      }
      gm::ds_map_destroy(body);
    }
    service_->clearRequests();
    return sent;
  }
  static void clickAt(double x, double y) {
    gm::input::mouseMove(x, y);
    gm::input::mouseButton(gm::mb_left, true);
  }
};

// Checks each click in five places: sound, stored vote, shown counts, saved file and request. The
// steps form one chain, each starting from the state the last one left.
TEST_F(ChunkCardVotes, VotesFollowTheTransitionTableInTheRecordTheCountsAndTheService) {
  addChunk("vo000001", "bob");
  objMainMenu& m = card("vo000001");
  // The row appears only for a chunk recorded as played, so the record is filled by hand here
  // instead of playing it.
  gm::ds_map_set(localChunkRecords.chunksPlayed, "vo000001", 1.0);
  m.chunkCardLikes = 1;
  m.chunkCardDislikes = 0;
  // Which button is clicked and what must be true afterwards. A stored vote is 1 for a like, -1
  // for a dislike and 0 for one withdrawn. Changing sides moves both counts: from 2 likes and 0
  // dislikes, a dislike gives 1 and 1.
  struct Step {
    bool like;
    double stored, likes, dislikes;
  };
  const std::vector<Step> steps{
      {true, 1, 2, 0},    // none -> liked
      {true, 0, 1, 0},    // liked -> withdrawn
      {true, 1, 2, 0},    // withdrawn (0) counts as none
      {false, -1, 1, 1},  // liked -> disliked
      {true, 1, 2, 0},    // disliked -> liked
      {false, -1, 1, 1},  // liked -> disliked
      {false, 0, 1, 0},   // disliked -> withdrawn
      {false, -1, 1, 1},  // none -> disliked
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& st = steps[i];
    SCOPED_TRACE(i);
    // Reading the sounds also empties the list, so the check after the click hears only that
    // click.
    played();
    const double x = st.like ? kLikeX : kDislikeX;
    ASSERT_TRUE(voteFrame(m, [x] { clickAt(x, kRowY); }));
    EXPECT_EQ(played(), (std::vector<double>{29}));
    EXPECT_EQ(gm::ds_map_find_value(localChunkRecords.chunkVotes, "vo000001"), Value(st.stored));
    EXPECT_EQ(m.chunkCardLikes, st.likes);
    EXPECT_EQ(m.chunkCardDislikes, st.dislikes);
    EXPECT_EQ(slurp(data_ / "stats" / "ChunkVotes.sav"), "{ \"vo000001\": " + gm::string(st.stored) + " }");
    EXPECT_EQ(votesSent("vo000001"), (std::vector<double>{st.stored}));
    // The buttons show the stored vote from the next frame.
    voteFrame(m, [] { gm::input::mouseMove(0, 0); });
    const auto like = drawsOf(952), dislike = drawsOf(913);
    ASSERT_EQ(like.size(), 1u);
    ASSERT_EQ(dislike.size(), 1u);
    EXPECT_EQ(like[0].frame, st.stored == 1 ? 1 : 0);
    EXPECT_EQ(dislike[0].frame, st.stored == -1 ? 1 : 0);
    EXPECT_EQ(like[0].x, 100);
    EXPECT_EQ(dislike[0].x, 196);
    EXPECT_EQ(like[0].y, 400);
  }

  // Counts are not clamped: a dislike of a liked chunk whose likes show 0.
  gm::ds_map_set(localChunkRecords.chunkVotes, "vo000001", 1.0);
  m.chunkCardLikes = 0;
  voteFrame(m, [] { clickAt(kDislikeX, kRowY); });
  EXPECT_EQ(m.chunkCardLikes, -1);
  EXPECT_EQ(votesSent("vo000001"), (std::vector<double>{-1}));
}

// The pointer is on the like button while the dislike button is selected, so both act in one
// frame. Starting from 3 and 3, the like makes it 4 and 3, then the dislike takes that like back
// and adds its own: 3 and 4. In the other order the vote would end as a like.
TEST_F(ChunkCardVotes, AClickAndEnterInOneFrameVoteLikeThenDislike) {
  addChunk("vo000002", "bob");
  objMainMenu& m = card("vo000002");
  gm::ds_map_set(localChunkRecords.chunksPlayed, "vo000002", 1.0);
  m.chunkCardLikes = 3;
  m.chunkCardDislikes = 3;
  m.chunkCardSelection = -1;  // the dislike button
  // Signed in first: the request layer logs in again for one refused request
  // at a time only.
  apiUserLogin(localProfile.profileName, serverSession.password);
  settle();
  ASSERT_FALSE(serverSession.accessToken.empty());
  service_->clearRequests();
  played();
  voteFrame(m, [] {
    clickAt(kLikeX, kRowY);
    gm::input::key(gm::vk_enter, true);
  });
  EXPECT_EQ(played(), (std::vector<double>{29, 29}));
  EXPECT_EQ(gm::ds_map_find_value(localChunkRecords.chunkVotes, "vo000002"), Value(-1));
  EXPECT_EQ(m.chunkCardLikes, 3);
  EXPECT_EQ(m.chunkCardDislikes, 4);
  // The order of sending, by the transfers' ids: the two transfers may
  // reach the service in either order.
  std::vector<std::pair<double, double>> sending;  // transfer id, vote
  // Must run before votesSent settles, while the two transfers are still there to be inspected.
  // The second parameter's value is the vote.
  gm::with<objAPICommunicator>([&](objAPICommunicator& r) {
    if (r.endpoint == kApiChunkVote)
      sending.emplace_back(r.requestID, r.parameterTuples.at(std::size_t{1}).at(std::size_t{1}).asReal());
  });
  std::sort(sending.begin(), sending.end());
  ASSERT_EQ(sending.size(), 2u);
  EXPECT_GE(sending[0].first, 0) << "sent, not refused";
  EXPECT_EQ(sending[0].second, 1) << "the like first";
  EXPECT_EQ(sending[1].second, -1);
  std::vector<double> sent = votesSent("vo000002");
  // Sorted because the arrival order isn't fixed; the order of sending was already checked through
  // the transfer IDs.
  std::sort(sent.begin(), sent.end());
  EXPECT_EQ(sent, (std::vector<double>{-1, 1}));

  // A press off the button does nothing even when it is selected; Enter
  // does nothing for a button only hovered.
  voteFrame(m, [] { clickAt(kDislikeX + 60, kRowY); });
  gm::input::mouseMove(kLikeX, kRowY);
  // Selection 0 is the play button, so Enter belongs to neither vote button although the pointer
  // rests on the like.
  m.chunkCardSelection = 0;
  voteFrame(m, [] {
    gm::input::mouseMove(kLikeX, kRowY);
    gm::input::key(gm::vk_enter, true);
  });
  EXPECT_EQ(gm::ds_map_find_value(localChunkRecords.chunkVotes, "vo000002"), Value(-1));
  EXPECT_TRUE(votesSent("vo000002").empty());
  EXPECT_EQ(drawsOf(597).size(), 1u) << "the hovered button is highlighted";
}

// Two conditions hide the row altogether, an unplayed chunk and a load-menu card. The other two
// leave it visible but let no vote through, so nothing may be stored, counted, sent or saved.
TEST_F(ChunkCardVotes, NoRowOnAnUnplayedOrLoadMenuCardAndNoVoteWhileTheCardIsHeldOrWithoutAnAccount) {
  addChunk("vo000003", "bob");
  objMainMenu& m = card("vo000003");
  EXPECT_FALSE(voteFrame(m, [] { clickAt(kLikeX, kRowY); })) << "not played";
  EXPECT_TRUE(drawsOf(952).empty());
  gm::ds_map_set(localChunkRecords.chunksPlayed, "vo000003", 1.0);
  EXPECT_FALSE(voteFrame(
      m, [] { clickAt(kLikeX, kRowY); }, false))
      << "a load-menu card";
  EXPECT_TRUE(drawsOf(952).empty());

  // -2 is the like button, which is thus selected and clicked at once. The held card must still
  // ignore both.
  m.chunkCardSelection = -2;
  EXPECT_TRUE(voteFrame(
      m, [] { clickAt(kLikeX, kRowY); }, true, false));
  EXPECT_TRUE(drawsOf(597).empty()) << "no highlight while the card is held";
  EXPECT_FALSE(gm::ds_map_exists(localChunkRecords.chunkVotes, "vo000003"));

  editorSettings.playingWithoutAccount = true;
  played();
  voteFrame(m, [] { clickAt(kLikeX, kRowY); });
  // The button does react to the press, sound included; it is the vote that is replaced by the
  // account question.
  EXPECT_EQ(played(), (std::vector<double>{29}));
  step();
  EXPECT_EQ(shown(), "??featureRequiresAccount");
  std::vector<std::string> answers;
  gm::with<objMenuMessage>([&](objMenuMessage& msg) { answers = labels(msg.element(1).member("buttons")); });
  EXPECT_EQ(answers, (std::vector<std::string>{"??yes", "??no"})) << "the account question";
  EXPECT_FALSE(gm::ds_map_exists(localChunkRecords.chunkVotes, "vo000003"));
  EXPECT_EQ(m.chunkCardLikes, 0);
  EXPECT_TRUE(votesSent("vo000003").empty());
  // Even an empty record would show here: the file must not have been written at all.
  EXPECT_FALSE(std::filesystem::exists(data_ / "stats" / "ChunkVotes.sav"));
  editorSettings.playingWithoutAccount = false;
}

TEST_F(ChunkCard, TheAuthorsCardSpinsUntilItsOwnAnswerAndOnlyThenTakesTheArrowKeys) {
  addChunk("au000003", "ann lee");
  objMainMenu& m = card("au000003");
  std::string table = slurp(program_ / "Sprites" / "sprites.txt");
  table += "365 1 32 32 16 16\n904 1 100 100 50 50\n465 4 80 80 40 40\n";
  put(program_ / "Sprites" / "sprites.txt", table);
  gm::sprites::reset();
  // Draws the author's view and looks for the spinner at its exact centre. The call isn't a mere
  // query: the view also handles the arrow keys, which is how the key checks below reach it.
  const auto spinning = [this, &m] {
    drawn_.clear();
    chunkCardAuthorView(m, 400, 330);
    for (const auto& p : drawsOf(365))
      if (p.x == 400 && p.y == 330) return true;
    return false;
  };
  standin::Answer slow =
      standin::Answer::of(200, R"({ "chunks": 3, "likes": 40, "dislikes": 5, "downloads": 1234 })");
  // The delay keeps the answer away long enough for the loading state to be seen and the keys
  // tried in it.
  slow.delay = std::chrono::milliseconds(200);
  // The author's name contains a space, so the script has to be filed under the escaped path.
  service_->script("chunk/user/stats/ann%20lee", slow);
  chunkCardSwitchToAuthor();
  EXPECT_TRUE(m.chunkCardIsAuthor);
  EXPECT_EQ(m.chunkCardSelection, 0);
  EXPECT_TRUE(spinning());
  // No arrow key acts while the totals load.
  for (int k : {gm::vk_up, gm::vk_down, gm::vk_left}) {
    gm::input::newFrame();
    gm::input::key(k, true);
    EXPECT_TRUE(spinning());
    gm::input::releaseAll();
    EXPECT_TRUE(m.chunkCardIsAuthor);
  }
  pumpUntil([&] { return m.userCardLoadedStats; });
  EXPECT_EQ(service_->requestsTo("chunk/user/stats/ann%20lee").size(), 1u);
  EXPECT_FALSE(spinning());
  EXPECT_EQ(m.userCardChunkCount, Value(3));
  EXPECT_EQ(m.userCardChunkPlays, Value(1234));
  EXPECT_EQ(m.userCardChunkLikes, Value(40));
  EXPECT_EQ(m.userCardChunkDislikes, Value(5));
  bool fullValue = false;
  for (const auto& t : texts_) fullValue |= t.text == "1234";
  EXPECT_TRUE(fullValue) << "the totals are not abbreviated";

  // A second author: the spinner, not the first author's totals, until its
  // answer; an answer to the earlier switch changes nothing.
  m.chunkCardAuthor = "bob";
  standin::Answer slower =
      standin::Answer::of(200, R"({ "chunks": 1, "likes": 1, "dislikes": 1, "downloads": 1 })");
  slower.delay = std::chrono::milliseconds(300);
  // bob's answer is made to arrive after cid's, and its totals of 1 differ from cid's 0. If the
  // late answer were taken for the current author's, the count would change from 0 to 1.
  service_->script("chunk/user/stats/bob", slower);
  chunkCardSwitchToAuthor();
  m.chunkCardAuthor = "cid";
  chunkCardSwitchToAuthor();
  EXPECT_TRUE(spinning());
  pumpUntil([&] { return m.userCardLoadedStats; });
  EXPECT_EQ(m.userCardChunkCount, Value(0)) << "cid has no chunks";
  // Waits for bob's answer to come in as well; only then does the repeated check mean anything.
  settle();
  EXPECT_EQ(m.userCardChunkCount, Value(0)) << "bob's late answer is not shown";

  // Right stays; Up, Down and Left go back to the chunk with the selection sound.
  for (int k : {gm::vk_right, gm::vk_up, gm::vk_down, gm::vk_left}) {
    m.chunkCardIsAuthor = true;
    // A selection other than 0 shows that returning to the chunk also moves the selection back to
    // the play button.
    m.chunkCardSelection = 1;
    played();
    gm::input::newFrame();
    gm::input::key(k, true);
    spinning();
    gm::input::releaseAll();
    EXPECT_EQ(m.chunkCardIsAuthor, k == gm::vk_right) << k;
    EXPECT_EQ(played(), k == gm::vk_right ? std::vector<double>{} : std::vector<double>{8}) << k;
    if (k != gm::vk_right) {
      EXPECT_EQ(m.chunkCardSelection, 0);
    }
  }
}

// The control has four pictures: 0 and 1 beside the chunk, 2 and 3 beside the author, the odd one
// of each pair for the pointer over it.
TEST_F(ChunkCard, TheSwitchControlFlipsBetweenTheChunkAndTheAuthorOnABrowserCardOnly) {
  addChunk("sw000001", "bob");
  objMainMenu& m = card("sw000001");
  std::string table = slurp(program_ / "Sprites" / "sprites.txt");
  table += "102 4 20 30 10 15\n";
  put(program_ / "Sprites" / "sprites.txt", table);
  gm::sprites::reset();
  // The card spans x 200..599, drawn at y 300: the control's origin is at
  // (639, 300) beside the chunk and (160, 300) beside the author, its box
  // 20 x 30 around it (x - 10 .. x + 9, 285 .. 314).
  const auto frame = [&](bool fromBrowser, double mx, double my, bool press) {
    gm::input::newFrame();
    if (press) {
      click(mx, my);
    } else {
      gm::input::mouseMove(mx, my);
    }
    gm::input::updateMouse();
    drawn_.clear();
    chunkCardAuthorSwitchControl(m, fromBrowser, 200, 599, 300);
    gm::input::releaseAll();
    const auto d = drawsOf(102);
    return d.empty() ? std::optional<gm::graphics::DrawnPicture>() : d[0];
  };
  EXPECT_FALSE(frame(false, 639, 300, true)) << "no control on a load-menu card";
  EXPECT_FALSE(m.chunkCardIsAuthor);

  auto d = frame(true, 0, 0, false);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->x, 639);
  EXPECT_EQ(d->y, 300);
  EXPECT_EQ(d->frame, 0);
  // The origin is 10 columns in, so the box starts at 639 - 10 = 629, and 628 is the first column
  // outside on the left.
  EXPECT_EQ(frame(true, 629, 285, false)->frame, 1) << "the box's first column and row";
  EXPECT_EQ(frame(true, 628, 285, false)->frame, 0);
  played();
  createMenuMessageText("over the card");
  // 639 + 9 = 648 and 300 + 14 = 314, the far corner of the box, so the press also proves that the
  // last column and row belong to it.
  frame(true, 648, 314, true);  // the box's last column and row
  EXPECT_EQ(played(), (std::vector<double>{29}));
  EXPECT_TRUE(m.chunkCardIsAuthor) << "a message over the card does not stop it";
  // Switching starts a new load, so the totals count as not loaded until the new answer is in.
  EXPECT_FALSE(m.userCardLoadedStats);
  destroyMenuMessage();

  d = frame(true, 0, 0, false);
  EXPECT_EQ(d->x, 160);
  EXPECT_EQ(d->frame, 2);
  EXPECT_EQ(frame(true, 160, 300, false)->frame, 3);
  m.chunkCardSelection = 1;
  frame(true, 160, 300, true);
  EXPECT_FALSE(m.chunkCardIsAuthor) << "also while the totals load";
  EXPECT_EQ(m.chunkCardSelection, 0);
  // Lets the request for bob's totals finish before the test ends.
  settle();
}

// Selections count the buttons from the right end, 0 being play, while -1 is dislike and -2 like.
// On the card they lie from left to right as -2, -1, 1, 0 for two buttons. Left from 0 thus goes
// to 1, -1 and -2 and stops there, and Right from 0 turns to the author. A load-menu card has
// neither votes nor author, so its buttons wrap around.
TEST_F(ChunkCard, TheArrowKeysWalkTheCardsItemsAsTheTablesSay) {
  addChunk("nv000001", "bob");
  objMainMenu& m = card("nv000001");
  // The arrow keys act only in keyboard mode, as the last check of this test shows.
  m.usingMouse = false;
  // One row of the table: the card's kind, where the selection starts, and for each key the
  // resulting selection and whether the selection sound, 8, is heard. The three lists must have
  // the same length.
  struct Case {
    const char* what;
    bool online, canVote;
    double buttons, start;
    std::vector<int> keys;
    std::vector<double> selections;  // after each key; 99: the author's card opened
    std::vector<bool> sounds;
  };
  constexpr int L = gm::vk_left, R = gm::vk_right, U = gm::vk_up, D = gm::vk_down;
  const std::vector<Case> cases{
      {"one button, vote row",
       true,
       true,
       1,
       0,
       {L, L, L, R, R, R},
       {-1, -2, -2, -1, 0, 99},
       {true, true, false, true, true, true}},
      {"own chunk, vote row", true, true, 2, 0, {L, L, L, R}, {1, -1, -2, -1}, {true, true, true, true}},
      {"own chunk: right from -1", true, true, 2, -1, {R}, {1}, {true}},
      {"never played: left does nothing", true, false, 2, 1, {L, L}, {1, 1}, {false, false}},
      {"never played: right leaves", true, false, 2, 1, {R}, {99}, {true}},
      {"never played: up leaves", true, false, 1, 0, {U}, {99}, {true}},
      {"never played: down leaves", true, false, 1, 0, {D}, {99}, {true}},
      {"up on a vote button leaves", true, true, 1, -2, {U}, {99}, {true}},
      {"local: left wraps", false, false, 3, 0, {L, L, L}, {1, 2, 0}, {true, true, true}},
      {"local: right wraps", false, false, 3, 0, {R, R, R}, {2, 1, 0}, {true, true, true}},
      {"local: up and down do nothing", false, false, 3, 1, {U, D}, {1, 1}, {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case may have ended on the author's side, from which the next one can't start.
    m.chunkCardIsAuthor = false;
    m.chunkCardSelection = c.start;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      played();
      gm::input::newFrame();
      gm::input::key(c.keys[i], true);
      chunkCardSelectionKeys(m, c.online, true, c.canVote, c.buttons);
      gm::input::releaseAll();
      if (c.selections[i] == 99) {
        EXPECT_TRUE(m.chunkCardIsAuthor) << i;
        EXPECT_EQ(m.chunkCardSelection, 0) << i;
      } else {
        EXPECT_FALSE(m.chunkCardIsAuthor) << i;
        EXPECT_EQ(m.chunkCardSelection, c.selections[i]) << i;
      }
      EXPECT_EQ(played(), c.sounds[i] ? std::vector<double>{8} : std::vector<double>{}) << i;
    }
  }

  // Left and right in one frame: only left counts; nothing on a held card
  // or in mouse mode.
  const auto press = [&](std::initializer_list<int> keys, bool canSelect, bool online, bool canVote) {
    gm::input::newFrame();
    for (int k : keys) gm::input::key(k, true);
    chunkCardSelectionKeys(m, online, canSelect, canVote, 1);
    gm::input::releaseAll();
  };
  m.chunkCardIsAuthor = false;
  m.chunkCardSelection = 0;
  // With one button and no votes Left has nowhere to go, while Right alone would turn to the
  // author. An unchanged card therefore proves that Left was the key that counted.
  press({L, R}, true, true, false);
  EXPECT_FALSE(m.chunkCardIsAuthor);
  EXPECT_EQ(m.chunkCardSelection, 0);
  press({L}, false, true, true);
  EXPECT_EQ(m.chunkCardSelection, 0);
  m.usingMouse = true;
  press({L}, true, true, true);
  EXPECT_EQ(m.chunkCardSelection, 0);
  // Turning to the author in the cases above asked for totals; those answers are taken in before
  // the test ends.
  settle();
}

// Follows one row of two buttons through drawing, hovering, clicking and Enter. Each frame builds
// on the selection the previous one left.
TEST_F(ChunkCard, TheButtonRowRunsLeftFromTheCardsRightEndAndActsOnTheSelectedButton) {
  addChunk("br000001", "bob");
  objMainMenu& m = card("br000001");
  // Runs on each way out, a failed ASSERT included, so the menu isn't left with its buttons
  // locked.
  const platform_testing::AtScopeEnd cleanUp([&] { m.canSelectMenuButton = true; });
  std::string table = slurp(program_ / "Sprites" / "sprites.txt");
  table += "352 2 200 48 0 0\n";
  put(program_ / "Sprites" / "sprites.txt", table);
  gm::sprites::reset();
  std::vector<std::string> heard;
  // The callback keeps a reference to heard, which is therefore declared before the row and
  // outlives it. The list records which buttons acted and in what order.
  const auto button = [&heard](const char* name) {
    return chunkCardButton(name, gm::method(Value(), [&heard, name](Value&, std::span<Value>) {
                             heard.push_back(name);
                             return Value();
                           }));
  };
  const Value row = Value::array({button("play"), button("delete")});
  // cardRight 729, cardBottom 599: rowY 599 - 24 - 20 = 555; play at
  // 729 - 30 - 160 = 539, delete 160 further left at 379; play's hit box
  // x 563 .. 714, delete's 403 .. 554.
  const auto frame = [&](bool mouse, double mx, double my, bool pressMouse, bool enter, bool canUse = true,
                         bool canSelect = true) {
    gm::input::newFrame();
    gm::input::mouseMove(mx, my);
    if (pressMouse) gm::input::mouseButton(gm::mb_left, true);
    if (enter) gm::input::key(gm::vk_enter, true);
    gm::input::updateMouse();
    m.usingMouse = mouse;
    drawn_.clear();
    chunkCardButtonRow(m, row, 729, 599, canUse, canSelect);
    gm::input::releaseAll();
  };
  m.chunkCardSelection = 0;
  frame(false, 0, 0, false, false);
  auto d = drawsOf(352);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].x, 539);
  EXPECT_EQ(d[0].y, 555);
  EXPECT_EQ(d[0].frame, 1) << "play selected";
  EXPECT_EQ(d[1].x, 379);
  EXPECT_EQ(d[1].frame, 0);

  played();
  // Half the height of 48 is left out at both ends of the 200 wide picture: play is drawn from
  // 539, so it reacts from 539 + 24 = 563 to 714. One column earlier is no hover.
  frame(true, 562, 560, false, false);
  EXPECT_EQ(m.chunkCardSelection, 0) << "half the height at the end is no hover";
  frame(true, 563, 560, false, false);
  EXPECT_TRUE(played().empty()) << "already selected";
  frame(true, 420, 560, false, false);
  EXPECT_EQ(m.chunkCardSelection, 1);
  EXPECT_EQ(played(), (std::vector<double>{8}));
  // Moving within the same button is no new selection, so the sound comes once per button entered
  // and not once per frame.
  frame(true, 421, 560, false, false);
  EXPECT_TRUE(played().empty());

  frame(false, 600, 560, false, false);
  EXPECT_EQ(m.chunkCardSelection, 1) << "keyboard mode: the pointer selects nothing";
  // The pointer is over play but delete is selected, and in keyboard mode Enter goes by the
  // selection.
  frame(false, 600, 560, false, true);
  EXPECT_EQ(heard, (std::vector<std::string>{"delete"}));
  EXPECT_EQ(played(), (std::vector<double>{29}));

  frame(true, 600, 560, true, false);
  EXPECT_EQ(heard, (std::vector<std::string>{"delete", "play"})) << "a click selects and presses";
  // With both flags off, neither selection nor press gets through, so play stays selected.
  frame(true, 420, 560, true, false, false, false);
  EXPECT_EQ(m.chunkCardSelection, 0) << "a held card ignores the mouse";
  // Here canUse is on again but the menu's own lock is set. The pointer may still move the
  // selection, yet the click must not run the button.
  m.canSelectMenuButton = false;
  frame(true, 420, 560, true, false, true, false);
  EXPECT_EQ(m.chunkCardSelection, 1) << "selects, but does not act";
  EXPECT_EQ(heard.size(), 2u);
}

// The generated art: the vote buttons have their two looks, and the chunk
// grid's count pill has an index of its own, not the dislike button's.
TEST(ChunkCardArt, TheVoteButtonsHaveTwoFramesAndThePillItsOwnSprite) {
  std::ifstream in(std::filesystem::path(ZARN_EDITOR_DIR) / "Sprites" / "sprites.txt");
  ASSERT_TRUE(in) << "the stand-in sprites are generated by the build";
  std::map<double, std::pair<int, std::string>> found;  // index -> frames, "width x height"
  for (std::string line; std::getline(in, line);) {
    std::istringstream row(line);
    double index = 0;
    int frames = 0, width = 0, height = 0;
    // Skips comment lines and rows that don't begin with four numbers. Further columns, such as
    // the origin, are left unread.
    if (line.starts_with("#") || !(row >> index >> frames >> width >> height)) continue;
    found[index] = {frames, std::to_string(width) + "x" + std::to_string(height)};
  }
  for (double sprite : {card_art::kLikeButton, card_art::kDislikeButton}) {
    // Fatal, because looking up a missing index with [] below would add an empty entry and report
    // a misleading frame count.
    ASSERT_TRUE(found.contains(sprite)) << sprite;
    EXPECT_EQ(found[sprite].first, 2) << sprite << ": not voted, voted";
  }
  EXPECT_EQ(found[card_art::kLikeButton].second, found[card_art::kDislikeButton].second);
  ASSERT_TRUE(found.contains(chunk_art::kCountPill));
  EXPECT_EQ(found[chunk_art::kCountPill], (std::pair<int, std::string>{3, "8x24"}));
  // A shared index would make the grid's pill and a card picture the same sprite, so replacing one
  // would change the other.
  for (double sprite : {card_art::kLikeButton, card_art::kDislikeButton, card_art::kVoteHighlight})
    EXPECT_NE(chunk_art::kCountPill, sprite);
}

}  // namespace
}  // namespace morvick

// The browser's result list against the stand-in service: the query its
// choices make, paging, and pictures that come for items no longer listed.
#include "editor/menus/online_chunk_list.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/catalogue/themes.h"
#include "editor/common/chunk_names.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/settings_values.h"
#include "editor/menus/service_test_support.h"
#include "editor/service/accounts.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/service/request_builder.h"
#include "editor/service/server.h"
#include "editor/service/service_links.h"
#include "editor/service/testing/stand_in_service.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/http.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"
#include "platform/testing/silent_listener.h"

namespace morvick {
namespace {

using gm::Value;

class OnlineChunkList : public testsupport::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    // This name comes back as username=ann in the query for the user's own chunks.
    localProfile.profileName = "ann";
    serverSession.password = "secret-pw-1";
    editorSettings.playingWithoutAccount = false;
  }
  // The answers in, no frame drawn after them.
  void settle() { answerAll(); }

  // The browser, its first page in.
  objMainMenu& browser() {
    // Changing to this phase sends the first search by itself, so chunks and scripted answers
    // meant for the first page must be in place before browser() is called.
    objMainMenu& m = open();
    m.changeMenuPhase(12);
    settle();
    return m;
  }
  static std::vector<std::string> ids(const objMainMenu& m) {
    std::vector<std::string> s;
    // Keeps the list's order, so comparisons against it also check where a page was put. An item
    // that is not a map would break the read.
    for (double i = 0; i < gm::ds_list_size(m.levelList); ++i)
      s.push_back(gm::string(gm::ds_map_find_value(gm::ds_list_find_value(m.levelList, i).asReal(), "id")));
    return s;
  }
  static Value thumbnail(const objMainMenu& m, double i) {
    return gm::ds_map_find_value(gm::ds_list_find_value(m.levelList, i).asReal(), "thumbnail");
  }
  // The picture addresses asked for since the last call.
  std::vector<std::string> pictures() {
    std::vector<std::string> s;
    for (const auto& r : service_->requestsTo("thumbnail/")) s.push_back(r.target);
    // Clears the whole request log, searches included, so a test that counts searches has to read
    // them before calling this.
    service_->clearRequests();
    return s;
  }
  // Counts the existing handles from 0 to 3999. The total includes sprites that have nothing to do
  // with the list, so tests compare it with a count taken earlier.
  static int liveSprites() {
    int n = 0;
    for (double s = 0; s < 4000; ++s) n += gm::sprite_exists(s) ? 1 : 0;
    return n;
  }
};

// Sets the filters directly on the menu, row by row, and compares the one request that results. An
// index of 0 adds no parameter, while status 2 and difficulty 1 are sent as verified=0 and
// difficulty=0. A phase counts only together with a theme, and a search by author leaves the
// search text out.
TEST_F(OnlineChunkList, TheChoicesMakeTheQuery) {
  struct Case {
    const char* what;
    bool withAccount;
    double type, status, theme, phase, difficulty, sorting;
    const char *search, *author;
    std::string query;
  };
  const std::vector<Case> cases{
      {"every index 0", true, 0, 0, 0, 0, 0, 0, "", "", "orderby=hot&orderdir=desc&page=1&size=6&search="},
      {"theme 2 without a phase", true, 0, 0, 2, 0, 0, 0, "", "",
       "orderby=hot&orderdir=desc&page=1&size=6&theme=VADUDIVI&search="},
      {"a phase without a theme", true, 0, 0, 0, 3, 0, 0, "", "",
       "orderby=hot&orderdir=desc&page=1&size=6&search="},
      {"difficulty 1", true, 0, 0, 0, 0, 1, 0, "", "",
       "orderby=hot&orderdir=desc&page=1&size=6&difficulty=0&search="},
      {"status 2", true, 0, 2, 0, 0, 0, 0, "", "",
       "orderby=hot&orderdir=desc&page=1&size=6&verified=0&search="},
      {"worst first", true, 0, 0, 0, 0, 0, 4, "", "", "orderby=score&orderdir=asc&page=1&size=6&search="},
      {"my chunks", true, 1, 0, 0, 0, 0, 1, "red", "bob",
       "orderby=date&orderdir=desc&page=1&size=6&search=red&username=ann"},
      {"a named author", true, 2, 0, 0, 0, 0, 1, "red", "bob b",
       "orderby=date&orderdir=desc&page=1&size=6&username=bob%20b"},
      {"a named author without an account", false, 1, 0, 0, 0, 0, 0, "red", "bob",
       "orderby=hot&orderdir=desc&page=1&size=6&username=bob"},
  };
  objMainMenu& m = browser();
  for (const Case& c : cases) {
    // The account changes what the type index means: 1 gives the user's own chunks with an
    // account, but the named author's without one, as the last row shows.
    editorSettings.playingWithoutAccount = !c.withAccount;
    m.chunkFilterType = c.type;
    m.chunkFilterStatus = c.status;
    m.chunkFilterTheme = c.theme;
    m.chunkFilterPhase = c.phase;
    m.chunkFilterDifficulty = c.difficulty;
    m.chunkSortingMethod = c.sorting;
    m.chunkBrowsingSearchTerm = c.search;
    m.chunkBrowsingUsername = c.author;
    // Page 0 is sent as page=1. The log is cleared next so that the count below covers this row's
    // request alone.
    m.chunkBrowsingPage = 0;
    service_->clearRequests();
    getOnlineChunkList(m);
    settle();
    const auto sent = service_->requestsTo("chunk/search");
    // Stops the test here on a wrong count, since the next line reads the first element.
    ASSERT_EQ(sent.size(), 1u) << c.what;
    EXPECT_EQ(sent[0].target, "/chunk/search?" + c.query) << c.what;
  }
}

// Eleven chunks make one full page of six and a short one of five, so the two outcomes of the page
// size check both occur.
TEST_F(OnlineChunkList, PagesAppendUntilAShortPageAndAPageBeyondTheLastChangesNothing) {
  addChunks("pg", 11);
  objMainMenu& m = browser();
  ASSERT_EQ(gm::ds_list_size(m.levelList), 6);
  EXPECT_TRUE(m.chunkBrowsingCanLoadMorePages) << "six results may have a further page";
  EXPECT_EQ(pictures().size(), 6u);
  for (double i = 0; i < 6; ++i) EXPECT_GE(thumbnail(m, i).asReal(), 0) << i;

  // Deliberately past the end of the list: the short page must pull it back to min(20, 11 - 1) =
  // 10.
  m.levelListKeyboardOption = 20;
  m.chunkBrowsingPage = 1;
  // Passing false appends: the six items already listed stay, and the picture loop starts at 1 * 6
  // = item 6.
  getOnlineChunkList(m, false);
  settle();
  EXPECT_EQ(ids(m),
            (std::vector<std::string>{"pg000001", "pg000002", "pg000003", "pg000004", "pg000005", "pg000006",
                                      "pg000007", "pg000008", "pg000009", "pg000010", "pg000011"}));
  std::vector<std::string> second = pictures();
  std::sort(second.begin(), second.end());
  EXPECT_EQ(second, (std::vector<std::string>{"/thumbnail/pg000007.png", "/thumbnail/pg000008.png",
                                              "/thumbnail/pg000009.png", "/thumbnail/pg000010.png",
                                              "/thumbnail/pg000011.png"}))
      << "only the new page's pictures";
  EXPECT_FALSE(m.chunkBrowsingCanLoadMorePages) << "five results were the last page";
  EXPECT_EQ(m.levelListKeyboardOption, 10);

  // Page 3 of 2 turns further pages off and leaves the list alone.
  m.chunkBrowsingCanLoadMorePages = true;
  // Page index 2 asks for page 3, while eleven chunks fill only two. The answer is dropped before
  // any item is looked at, so no picture is asked for either.
  m.chunkBrowsingPage = 2;
  getOnlineChunkList(m, false);
  settle();
  EXPECT_EQ(gm::ds_list_size(m.levelList), 11);
  EXPECT_FALSE(m.chunkBrowsingCanLoadMorePages);
  EXPECT_TRUE(pictures().empty());

  // An empty first page leaves an empty list and no keyboard item.
  service_->script("chunk/search",
                   standin::Answer::of(200, R"({ "page": 1, "total": 1, "results": 0, "items": [ ] })"));
  m.chunkBrowsingPage = 0;
  m.chunkBrowsingCanLoadMorePages = true;
  // Page 1 of 1 is not beyond the last, so this answer takes the normal replacing path. Zero items
  // is a short page, and min(option, 0 - 1) gives -1.
  getOnlineChunkList(m);
  settle();
  EXPECT_EQ(gm::ds_list_size(m.levelList), 0);
  EXPECT_FALSE(m.chunkBrowsingCanLoadMorePages);
  EXPECT_EQ(m.levelListKeyboardOption, -1);
}

// A search answer of 10,000 items for one page of the browser: the page's
// items are kept and drawn, only their pictures are asked for, and one line
// says what was dropped; the next page does the same.
TEST_F(OnlineChunkList, AnAnswerOfTenThousandItemsKeepsThePageItAskedFor) {
  // The ids in the second answer run up to fl020000, so each of them names a chunk the service
  // has.
  addChunks("fl", 20012);
  // Scripts the answer for the next search, so it has to be called before that search is sent. Ids
  // continue from page to page: page 1 starts at fl000001 and page 2 at fl010001.
  const auto flood = [this](int page) {
    std::string items;
    for (int i = 1; i <= 10000; ++i) {
      char id[16];
      std::snprintf(id, sizeof id, "fl%06d", (page - 1) * 10000 + i);
      items += std::string(items.empty() ? "" : ", ") + "{ \"id\": \"" + id + "\", \"name\": \"Card " + id +
               "\", \"thumbnail\": \"" + service_->thumbnailUrl(id) + "\" }";
    }
    service_->script(
        "chunk/search",
        standin::Answer::of(200, "{ \"page\": " + std::to_string(page) +
                                     ", \"total\": 9, \"results\": 90000, \"items\": [ " + items + " ] }"));
  };
  // Empties the console after reading, so that the second call reports only what the second page
  // logged.
  const auto dropLines = [this] {
    std::vector<std::string> found;
    for (const std::string& l : console_)
      if (l.find("dropped") != std::string::npos) found.push_back(l);
    console_.clear();
    return found;
  };
  // Picks the card names out of the drawn texts by their prefix, which the scripted names all
  // carry.
  const auto drawnCards = [this] {
    std::vector<std::string> found;
    for (const auto& t : texts_)
      if (t.text.rfind("Card ", 0) == 0) found.push_back(t.text);
    // The highlighted card draws its name twice.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
  };

  // Has to precede browser(), which sends the first search.
  flood(1);
  objMainMenu& m = browser();
  EXPECT_EQ(ids(m), (std::vector<std::string>{"fl000001", "fl000002", "fl000003", "fl000004", "fl000005",
                                              "fl000006"}));
  std::vector<std::string> asked = pictures();
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"/thumbnail/fl000001.png", "/thumbnail/fl000002.png",
                                             "/thumbnail/fl000003.png", "/thumbnail/fl000004.png",
                                             "/thumbnail/fl000005.png", "/thumbnail/fl000006.png"}));
  EXPECT_EQ(dropLines(), (std::vector<std::string>{"The chunk search for page 1 of size 6 answered 10000 "
                                                   "items: kept the first 6, dropped 9994"}));
  EXPECT_TRUE(m.chunkBrowsingCanLoadMorePages) << "a full page may have a further one";
  // settle draws no frame after the answers, so the cards' names are only drawn by this step.
  step();
  EXPECT_EQ(drawnCards(), (std::vector<std::string>{"Card fl000001", "Card fl000002", "Card fl000003",
                                                    "Card fl000004", "Card fl000005", "Card fl000006"}));
  for (double i = 0; i < 6; ++i) EXPECT_GE(thumbnail(m, i).asReal(), 0) << i;

  // The next page is appended, as bounded.
  flood(2);
  m.chunkBrowsingPage = 1;
  getOnlineChunkList(m, false);
  settle();
  // An assertion that ends the test, because items 6 and 11 are read next. Six kept items of each
  // answer make 12.
  ASSERT_EQ(gm::ds_list_size(m.levelList), 12);
  EXPECT_EQ(ids(m)[6], "fl010001");
  EXPECT_EQ(ids(m)[11], "fl010006");
  // Twelve items are listed, yet only the six from index 6 on are asked for.
  EXPECT_EQ(pictures().size(), 6u);
  EXPECT_EQ(dropLines(), (std::vector<std::string>{"The chunk search for page 2 of size 6 answered 10000 "
                                                   "items: kept the first 6, dropped 9994"}));
}

// Plays through two ways in which an item can leave the list before its picture arrives: the list
// is cleared, or an older search answers last and replaces it. Sprite counts show whether the late
// pictures were let go.
TEST_F(OnlineChunkList, PicturesForItemsNoLongerListedAreReleased) {
  addChunks("al", 3, "alpha");
  addChunks("be", 2, "beta");
  objMainMenu& m = browser();
  // Empties the list first, so that the starting count holds no sprite of a listed item.
  m.clearChunkList();
  const int before = liveSprites();
  // Scripts a valid picture that arrives only after the given time, leaving a gap in which the
  // test can take the item away.
  const auto latePicture = [this](const std::string& id, int ms) {
    standin::Answer a = standin::Answer::of(200, standin::Service::pngBytes(), "image/png");
    a.delay = std::chrono::milliseconds(ms);
    service_->script("thumbnail/" + id + ".png", a);
  };

  // A released list: its pictures still under way make no sprite.
  for (const char* id : {"al000001", "al000002", "al000003"}) latePicture(id, 150);
  m.chunkBrowsingSearchTerm = "alpha";
  getOnlineChunkList(m);
  // Stops as soon as the items are listed. Their pictures are 150 ms behind, so they are still
  // under way when the list is cleared.
  pumpUntil([&] { return gm::ds_list_size(m.levelList) == 3; });
  m.clearChunkList();
  settle();
  EXPECT_EQ(liveSprites(), before);

  // A superseded answer: the search for "alpha" answers after the one for
  // "beta" that followed it, and still replaces the list. The pictures of
  // the "beta" items it dropped are made, released and written nowhere.
  std::string items;
  for (const char* id : {"al000001", "al000002", "al000003"})
    items += std::string(items.empty() ? "" : ", ") + "{ \"id\": \"" + id + "\", \"thumbnail\": \"" +
             service_->thumbnailUrl(id) + "\" }";
  standin::Answer late =
      standin::Answer::of(200, "{ \"page\": 1, \"total\": 1, \"results\": 3, \"items\": [ " + items + " ] }");
  late.delay = std::chrono::milliseconds(150);
  // Scripted answers are handed out in order: the first search, for "alpha", gets the delayed one
  // and the second, for "beta", the quick one.
  service_->script("chunk/search", late);
  service_->script("chunk/search", standin::Answer::of(200,
                                                       "{ \"page\": 1, \"total\": 1, \"results\": 2, "
                                                       "\"items\": [ { \"id\": \"be000001\", "
                                                       "\"thumbnail\": \"" +
                                                           service_->thumbnailUrl("be000001") + "\" } ] }"));
  // Twice the delay of the "alpha" answer, so the picture arrives after its item has been
  // replaced.
  latePicture("be000001", 300);
  service_->clearRequests();
  m.chunkBrowsingSearchTerm = "alpha";
  getOnlineChunkList(m);
  m.chunkBrowsingSearchTerm = "beta";
  getOnlineChunkList(m);
  // Sees the "beta" item listed before waiting for three items; without this the test would not
  // show that anything was replaced.
  pumpUntil([&] { return ids(m) == std::vector<std::string>{"be000001"}; });
  pumpUntil([&] { return gm::ds_list_size(m.levelList) == 3; });
  settle();
  EXPECT_EQ(ids(m), (std::vector<std::string>{"al000001", "al000002", "al000003"}));
  for (double i = 0; i < 3; ++i) EXPECT_GE(thumbnail(m, i).asReal(), 0) << i;
  EXPECT_EQ(service_->requestsTo("thumbnail/be000001").size(), 1u) << "the dropped item's picture came";
  // The three "alpha" pictures remain. A leaked "beta" picture would make it four.
  EXPECT_EQ(liveSprites(), before + 3) << "only the listed items hold sprites";

  // Releasing the list deletes every sprite it holds.
  m.clearChunkList();
  EXPECT_EQ(liveSprites(), before);
}

TEST(ChunkIDs, OnlyEightAsciiLettersAndDigitsMakeAnID) {
  // The row with the escaped bytes holds eight characters but nine bytes, as its fifth character
  // takes two in UTF-8; it fails for not being ASCII. Its literal is split because a 9 directly
  // after \xa9 would be read as part of the escape.
  const std::vector<std::pair<std::string, bool>> cases{
      {"aZ3kQ9x0", true},
      {"aZ3kQ9x", false},
      {"aZ3kQ9x0b", false},
      {"aZ3k-9x0", false},
      {"aZ3k 9x0", false},
      {"aZ3k\xc3\xa9"
       "9x0",
       false},
      {"", false},
      {"12345678", true},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(isChunkID(Value(text)), expected) << "\"" << text << "\"";
}

// Calls the function with both flags set, then one, then none. An ID beats an author and an author
// beats a plain text, and the field that is not chosen keeps its value.
TEST_F(OnlineChunkList, ASubmittedSearchTakesTheFirstBranchThatFits) {
  objMainMenu& m = browser();
  m.chunkBrowsingTempSearchTerm = "ab12ab12";
  EXPECT_FALSE(chunkBrowsingSubmitSearch(m, "typed", "bob", true, true)) << "an ID is looked up";
  EXPECT_TRUE(m.chunkBrowsingFindingID);
  EXPECT_FALSE(canUseMenu);
  // Joining the two strings checks in one go that the lookup wrote neither of them.
  EXPECT_EQ(m.chunkBrowsingSearchTerm + m.chunkBrowsingUsername, "");
  // Lets the lookup end before the searches below are submitted.
  settle();
  EXPECT_TRUE(chunkBrowsingSubmitSearch(m, "typed", "bob", false, true));
  EXPECT_EQ(m.chunkBrowsingUsername, "bob");
  EXPECT_EQ(m.chunkBrowsingSearchTerm, "");
  EXPECT_TRUE(chunkBrowsingSubmitSearch(m, "typed", "carl", false, false));
  EXPECT_EQ(m.chunkBrowsingSearchTerm, "typed");
  EXPECT_EQ(m.chunkBrowsingUsername, "bob");
  EXPECT_EQ(m.chunkBrowsingTempSearchTerm, "ab12ab12") << "the edited text stays";
}

// Follows a lookup from request to picture while a scrolled list lies behind the card, then runs a
// second one to check that the first record is given up.
TEST_F(OnlineChunkList, AFoundIDOpensItsCardOverTheListAndTwoLookupsLeaveOneRecord) {
  // These eleven and the one added below make twelve, which is exactly two full pages.
  addChunks("pg", 11);
  standin::Chunk found;
  found.id = "Fo9und01";
  found.name = "Found it";
  found.author = "cid";
  found.likes = 4;
  service_->addChunk(found);
  objMainMenu& m = browser();
  // Two pages in, so that the grid the page draws keeps a scrolled row.
  m.chunkBrowsingPage = 1;
  getOnlineChunkList(m, false);
  settle();
  const std::vector<std::string> listed = ids(m);
  ASSERT_EQ(listed.size(), 12u);
  m.levelListOffset = 1;

  m.chunkBrowsingTempSearchTerm = "Fo9und01";
  findChunkID(m);
  service_->clearRequests();
  // Stops when the card opens, which is before the picture is in; that is why the thumbnail still
  // reads -2 in the checks below.
  pumpUntil([&] { return m.chunkCardOpen; });
  EXPECT_FALSE(m.chunkBrowsingFindingID);
  EXPECT_TRUE(canUseMenu);
  EXPECT_FALSE(m.chunkCardIsAuthor);
  EXPECT_FALSE(m.canUseLevelList);
  EXPECT_EQ(m.chunkCardName, "Found it");
  EXPECT_EQ(m.chunkCardAuthor, "cid");
  EXPECT_EQ(m.chunkCardLikes, 4);
  EXPECT_EQ(m.chunkCardThumbnail, -2);
  const double first = m.chunkBrowsingChunkIDMap;
  EXPECT_EQ(m.chunkCardDataMap, Value(first));
  // Eleven values kept from the answer plus the thumbnail entry.
  EXPECT_EQ(gm::ds_map_size(first), 12);
  EXPECT_EQ(gm::ds_map_find_value(first, "thumbnail"), Value(-2));
  EXPECT_EQ(ids(m), listed) << "the list behind the card is untouched";
  EXPECT_EQ(m.levelListOffset, 1);
  // Only now is the picture let in. It replaces the -2 in the record itself, whose handle the
  // request had captured.
  settle();
  EXPECT_GE(gm::ds_map_find_value(first, "thumbnail").asReal(), 0) << "the picture went into the record";

  m.chunkBrowsingTempSearchTerm = "pg000002";
  findChunkID(m);
  settle();
  EXPECT_EQ(gm::ds_map_find_value(m.chunkBrowsingChunkIDMap, "id"), Value("pg000002"));
  // The second record may have been given the first one's number, so an equal handle is accepted;
  // otherwise the old handle must no longer lead to a map.
  EXPECT_TRUE(m.chunkBrowsingChunkIDMap == first || !gm::mapFromHandle(first)) << "the first record is gone";
}

// A successful lookup comes first, so that there is a record to keep when the later ones fail.
// Nothing but a found chunk replaces it, since chunkIDAnswer is where a lookup releases the old
// record.
TEST_F(OnlineChunkList, AnUnknownIDShowsItsMessageAndAnyOtherFailureEndsTheLookupToo) {
  addChunks("pg", 1);
  objMainMenu& m = browser();
  m.chunkBrowsingTempSearchTerm = "pg000001";
  findChunkID(m);
  settle();
  const double record = m.chunkBrowsingChunkIDMap;
  // Closed by hand, so that an open card further down could only come from the failed lookup.
  m.chunkCardOpen = false;

  m.chunkBrowsingTempSearchTerm = "zz999999";
  findChunkID(m);
  settle();
  step();
  ASSERT_NE(message(), nullptr);
  EXPECT_EQ(message()->element(0).member("text"), Value("??chunkBrowsingChunkDoesntExist"));
  EXPECT_FALSE(m.chunkBrowsingFindingID);
  EXPECT_FALSE(m.chunkCardOpen);
  EXPECT_EQ(m.chunkBrowsingChunkIDMap, record) << "the last record stays";
  // Removes the message so that the rows below begin without one.
  gm::with<objMenuMessage>([](objMenuMessage& msg) { gm::instance_destroy(msg); });

  struct Case {
    const char* what;
    std::vector<standin::Answer> answers;
  };
  // The second row needs two refusals: the first leads to a silent log-in that sends the lookup
  // again, and the second ends it.
  const std::vector<Case> failures{
      {"no connection", {standin::Answer::dropped()}},
      {"an internal error, also after the silent log-in",
       {standin::Answer::of(500, "{ }"), standin::Answer::of(500, "{ }")}},
  };
  for (const Case& c : failures) {
    for (const standin::Answer& a : c.answers) service_->script("chunk/id/pg000001", a);
    m.chunkBrowsingTempSearchTerm = "pg000001";
    findChunkID(m);
    settle();
    // The lookup flag falls in a frame, through endStrandedChunkIDLookup, so settling alone would
    // not be enough.
    step();
    EXPECT_FALSE(m.chunkBrowsingFindingID) << c.what;
    EXPECT_FALSE(m.chunkCardOpen) << c.what;
    gm::with<objMenuMessage>([](objMenuMessage& msg) { gm::instance_destroy(msg); });
    // The lookup cleared this and no found chunk set it again; the next row starts with it set.
    canUseMenu = true;
  }
}

// Looks up two chunks in a row, with the first one's picture delayed past the second lookup. By
// then chunkIDRecordGeneration has moved on, so the late picture is released instead of being
// written into a record.
TEST_F(OnlineChunkList, APictureForAReplacedRecordIsReleased) {
  addChunks("pg", 2);
  objMainMenu& m = browser();
  m.clearChunkList();
  const int before = liveSprites();
  standin::Answer late = standin::Answer::of(200, standin::Service::pngBytes(), "image/png");
  // Long enough for the card to open and the second lookup to be sent before the first picture
  // arrives.
  late.delay = std::chrono::milliseconds(200);
  service_->script("thumbnail/pg000001.png", late);
  m.chunkBrowsingTempSearchTerm = "pg000001";
  findChunkID(m);
  // Waits for the first record to exist; only then is there something for the second lookup to
  // replace.
  pumpUntil([&] { return m.chunkCardOpen; });
  const double first = m.chunkBrowsingChunkIDMap;
  m.chunkBrowsingTempSearchTerm = "pg000002";
  findChunkID(m);
  settle();
  EXPECT_NE(m.chunkBrowsingChunkIDMap, first);
  EXPECT_EQ(gm::ds_map_find_value(m.chunkBrowsingChunkIDMap, "id"), Value("pg000002"));
  const Value sprite = gm::ds_map_find_value(m.chunkBrowsingChunkIDMap, "thumbnail");
  EXPECT_GE(sprite.asReal(), 0);
  // One sprite for the second record. A count of two more would mean the first picture was kept as
  // well.
  EXPECT_EQ(liveSprites(), before + 1) << "the late picture of the first record was released";
  gm::sprite_delete(sprite.asReal());
}

TEST_F(OnlineChunkList, ChangesOfOneFrameMakeOneRequestAndANewThemeResetsThePhase) {
  addChunks("pg", 8);
  objMainMenu& m = browser();
  // Values a new search has to reset, each set away from its expected result so that a missing
  // reset shows up.
  m.chunkBrowsingPage = 1;
  m.levelListOffset = 1;
  m.chunkBrowsingCanLoadMorePages = false;
  m.chunkFilterTheme = 2;
  m.chunkFilterPhase = 3;
  m.chunkFilterDifficulty = 1;
  service_->clearRequests();
  // All three reasons at once must still lead to a single search. The phase of 3 is reset before
  // the query is built, so no phase appears in the address although a theme is set.
  browserRequestNewList(m, true, true, true);
  settle();
  const auto sent = service_->requestsTo("chunk/search");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].target,
            "/chunk/search?orderby=hot&orderdir=desc&page=1&size=6&theme=VADUDIVI&difficulty=0&search=")
      << "the phase went back to all before the query";
  EXPECT_EQ(m.chunkFilterPhase, 0);
  EXPECT_EQ(m.levelListOffset, 0);
  EXPECT_EQ(ids(m).front(), "pg000001") << "the first page replaced the list";
  EXPECT_TRUE(m.chunkBrowsingCanLoadMorePages);

  service_->clearRequests();
  m.chunkFilterPhase = 2;
  // With no reason given the function returns before touching anything, so the phase of 2 stays
  // too.
  browserRequestNewList(m, false, false, false);
  settle();
  EXPECT_TRUE(service_->requestsTo("chunk/search").empty()) << "nothing changed, nothing asked";
  EXPECT_EQ(m.chunkFilterPhase, 2);
}

// First shows that an arrow key moves the focus, then sets one obstacle at a time and checks for
// both an unmoved focus and silence, because the sound is played before the move is worked out.
TEST_F(OnlineChunkList, TheArrowKeysMoveTheFocusOnlyWhileThePageMayTakeThem) {
  addChunks("pg", 5);
  objMainMenu& m = browser();
  // Starts a new input frame first, so that the key counts as newly pressed and earlier presses no
  // longer do.
  const auto press = [](int vk) {
    gm::input::newFrame();
    gm::input::key(vk, true);
  };
  m.selection = 1;
  press(gm::vk_up);
  // Discards the sounds noted so far, leaving only the one of the key press to be read afterwards.
  played();
  browserHandleArrowKeys(m, false, true);
  EXPECT_EQ(m.selection, 0);
  EXPECT_EQ(m.levelListKeyboardOption, 2) << "five cards: the last of row 0";
  EXPECT_EQ(played(), (std::vector<double>{8}));
  gm::input::releaseAll();

  struct Case {
    const char* what;
    std::function<void()> hold;
  };
  // Each entry sets a single condition that browserHandleArrowKeys checks before it reads any key.
  const std::vector<Case> held{
      {"a menu message", [] { canUseMenu = false; }},
      {"an open card", [&m] { m.chunkCardOpen = true; }},
      {"an open dropdown list", [&m] { m.dropdownIsOpen = true; }},
      {"the grid's focus", [&m] { m.selection = 0; }},
  };
  for (const Case& c : held) {
    m.selection = 7;
    c.hold();
    press(gm::vk_down);
    browserHandleArrowKeys(m, false, true);
    // The 0 is there for the last row, which puts the focus on the grid itself; in the other rows
    // it stays at 7.
    EXPECT_TRUE(m.selection == 7 || m.selection == 0) << c.what;
    EXPECT_TRUE(played().empty()) << c.what;
    gm::input::releaseAll();
    canUseMenu = true;
    // Undoes whatever the row set, so that the next one tests its own obstacle alone.
    m.chunkCardOpen = m.dropdownIsOpen = false;
  }
  m.selection = 7;
  press(gm::vk_down);
  browserHandleArrowKeys(m, true, true);
  EXPECT_EQ(m.selection, 7) << "the key that gave the focus back acts once";
  m.chunkFilterTheme = 0;
  // No new frame has begun, so the same press still counts. Only the second argument differs from
  // the call before, and with theme 0 the focus goes from 7 past 8 to 9.
  browserHandleArrowKeys(m, false, true);
  EXPECT_EQ(m.selection, 9) << "the inactive phase dropdown is skipped";
  gm::input::releaseAll();
}

}  // namespace
}  // namespace morvick

namespace morvick {
namespace {

// A superseded first page whose items already hold their pictures when
// the older answer replaces them: those sprites go with the items.
TEST_F(OnlineChunkList, SpritesHeldByItemsADelayedReplaceDropsAreReleased) {
  // Differs from the test of late pictures above in that the dropped item's picture has already
  // arrived. The generation check cannot help there; the sprite has to be freed by the replace
  // step.
  addChunks("al", 3, "alpha");
  addChunks("be", 1, "beta");
  objMainMenu& m = browser();
  m.clearChunkList();
  const int before = liveSprites();
  std::string items;
  for (const char* id : {"al000001", "al000002", "al000003"})
    items += std::string(items.empty() ? "" : ", ") + "{ \"id\": \"" + id + "\", \"thumbnail\": \"" +
             service_->thumbnailUrl(id) + "\" }";
  standin::Answer late =
      standin::Answer::of(200, "{ \"page\": 1, \"total\": 1, \"results\": 3, \"items\": [ " + items + " ] }");
  // Leaves time for the "beta" search and its picture to finish before this answer replaces them.
  late.delay = std::chrono::milliseconds(300);
  service_->script("chunk/search", late);
  service_->clearRequests();
  m.chunkBrowsingSearchTerm = "alpha";
  getOnlineChunkList(m);
  // Makes sure the first search has reached the service and taken the delayed answer before the
  // second is sent.
  pumpUntil([&] { return service_->requestsTo("chunk/search").size() == 1; });
  m.chunkBrowsingSearchTerm = "beta";
  getOnlineChunkList(m);
  // Waits for a real sprite handle, not just for the item, since the item is listed before its
  // picture arrives.
  pumpUntil([&] {
    return ids(m) == std::vector<std::string>{"be000001"} && thumbnail(m, 0).isNumber() &&
           thumbnail(m, 0).asReal() >= 0;
  });
  EXPECT_EQ(liveSprites(), before + 1) << "the beta item holds its picture";
  pumpUntil([&] { return gm::ds_list_size(m.levelList) == 3; });
  settle();
  EXPECT_EQ(ids(m), (std::vector<std::string>{"al000001", "al000002", "al000003"}));
  // Three listed items, three sprites. The sprite counted as before + 1 above must be gone.
  EXPECT_EQ(liveSprites(), before + 3) << "the dropped beta item's sprite went with it";
  m.clearChunkList();
}

// A stale second page appended after a new first page asks again for the
// pictures of items that already hold one: each item keeps one sprite.
TEST_F(OnlineChunkList, AStalePageAppendedAfterANewFirstPageLeavesOneSpriteAnItem) {
  addChunks("pg", 11);
  objMainMenu& m = browser();
  m.clearChunkList();
  const int before = liveSprites();
  std::string items;
  for (const char* id : {"pg000007", "pg000008", "pg000009", "pg000010", "pg000011"})
    items += std::string(items.empty() ? "" : ", ") + "{ \"id\": \"" + id + "\", \"thumbnail\": \"" +
             service_->thumbnailUrl(id) + "\" }";
  standin::Answer stale =
      standin::Answer::of(200, "{ \"page\": 2, \"total\": 2, \"results\": 5, \"items\": [ " + items + " ] }");
  stale.delay = std::chrono::milliseconds(250);
  service_->script("chunk/search", stale);
  service_->clearRequests();
  // Page index 1 asks for page 2, whose five items are scripted to arrive late.
  m.chunkBrowsingPage = 1;
  getOnlineChunkList(m, false);
  // The stale page is under way before the new first page is asked for.
  pumpUntil([&] { return service_->requestsTo("chunk/search").size() == 1; });
  // The page loop reads this value when the stale answer comes. At 0 it starts from the first
  // item, so all eleven pictures are asked for, six of them for the second time.
  m.chunkBrowsingPage = 0;
  getOnlineChunkList(m);
  pumpUntil([&] { return gm::ds_list_size(m.levelList) == 11; });
  settle();
  for (double i = 0; i < 11; ++i) EXPECT_GE(thumbnail(m, i).asReal(), 0) << i;
  // Seventeen pictures are asked for in all, six and then eleven, but only eleven sprites remain
  // because chunkThumbnailAnswer releases the one an item already holds.
  EXPECT_EQ(liveSprites(), before + 11);
  m.clearChunkList();
  EXPECT_EQ(liveSprites(), before);
}

// The lookup's spinner follows the lookup's own request, not every request.
TEST_F(OnlineChunkList, AFailedLookupStopsItsSpinnerWhileAPictureIsStillUnderWay) {
  addChunks("pg", 2);
  objMainMenu& m = browser();
  // A picture download that has not answered yet.
  auto& picture = gm::instance_create_depth<objAPICommunicator>(0, 0, 0);
  picture.endpoint = kApiThumbnailGet;
  picture._method = "GET";
  picture.requestID = 1e6;
  // Refused, and refused again after the silent log-in.
  service_->script("chunk/id/pg000002", standin::Answer::of(500, "{ }"));
  // The first refusal sets off the silent log-in and the repeated request, and this one ends the
  // lookup for good.
  service_->script("chunk/id/pg000002", standin::Answer::of(500, "{ }"));
  m.chunkBrowsingTempSearchTerm = "pg000002";
  findChunkID(m);
  // Also stops when the lookup flag falls early, so that a lookup given up during the log-in fails
  // at the next check instead of holding up the test.
  pumpUntil(
      [&] { return service_->requestsTo("chunk/id/pg000002").size() == 2 || !m.chunkBrowsingFindingID; });
  EXPECT_EQ(service_->requestsTo("chunk/id/pg000002").size(), 2u) << "the lookup ran on through the log-in";
  pumpUntil([&] { return message() != nullptr; });
  // Runs the frame in which a lookup without requests is ended. The picture request does not
  // count, because chunkIDLookupRunning looks only at the lookup's endpoint and its log-in.
  step();
  EXPECT_FALSE(m.chunkBrowsingFindingID);
  EXPECT_TRUE(gm::instance_exists(picture.id())) << "the picture is still on its way";
  gm::instance_destroy(picture);
  gm::with<objMenuMessage>([](objMenuMessage& msg) { gm::instance_destroy(msg); });
}

// A record found by ID lets its picture go when the next lookup replaces it
// and when the menu goes.
TEST_F(OnlineChunkList, ARecordsPictureGoesWithTheRecord) {
  addChunks("pg", 2);
  objMainMenu& m = browser();
  // Without the list's own pictures, each change in the count below belongs to the record.
  m.clearChunkList();
  const int before = liveSprites();
  m.chunkBrowsingTempSearchTerm = "pg000001";
  findChunkID(m);
  settle();
  EXPECT_EQ(liveSprites(), before + 1);
  m.chunkBrowsingTempSearchTerm = "pg000002";
  findChunkID(m);
  settle();
  EXPECT_EQ(liveSprites(), before + 1) << "the first record's picture went with it";
  gm::instance_destroy(m);
  // The menu was destroyed by the test itself, so the fixture must not keep a pointer to it.
  menu_ = nullptr;
  EXPECT_EQ(liveSprites(), before);
}

// A superseded first page that replaces the list while a card is open on
// one of its items closes the card before the item goes.
TEST_F(OnlineChunkList, ACardOnADroppedItemCloses) {
  // Sends the same search twice. The first answers late with a single item and replaces the three
  // listed by the second, one of which has its card open.
  addChunks("pg", 3);
  objMainMenu& m = browser();
  standin::Answer late = standin::Answer::of(
      200, "{ \"page\": 1, \"total\": 1, \"results\": 1, \"items\": [ { \"id\": \"pg000003\" } ] }");
  late.delay = std::chrono::milliseconds(200);
  service_->script("chunk/search", late);
  service_->clearRequests();
  getOnlineChunkList(m);
  // The delayed answer must be taken by the first search, so the second waits until that one has
  // arrived.
  pumpUntil([&] { return service_->requestsTo("chunk/search").size() == 1; });
  getOnlineChunkList(m);
  pumpUntil([&] { return gm::ds_list_size(m.levelList) == 3; });
  // Sets by hand the state of a card opened from the list: the list takes no input and the card
  // points at the second item's map.
  m.chunkCardOpen = true;
  m.canUseLevelList = false;
  m.chunkCardDataMap = gm::ds_list_find_value(m.levelList, 1);
  // One item means that the late answer has replaced the list, and the card had to close before
  // that happened.
  pumpUntil([&] { return gm::ds_list_size(m.levelList) == 1; });
  EXPECT_FALSE(m.chunkCardOpen);
  EXPECT_TRUE(m.canUseLevelList);
  EXPECT_TRUE(m.chunkCardDataMap.isUndefined());
  settle();
}

// A service whose pictures live on a server that takes connections and never
// answers: however many pages the browser goes through, that server holds
// only its share of connections, each page's search still arrives, and a new
// search drops the pictures of the old list with their connections.
TEST_F(OnlineChunkList, PicturesThatNeverComeHoldNoMoreThanTheirServersShareOfConnections) {
  platform_testing::SilentListener pictures;
  // Scripts one full page whose pictures point at the silent server. Ids run on, so page 2 starts
  // at nv000007.
  const auto page = [&](int p) {
    std::string items;
    for (int i = 1; i <= 6; ++i) {
      char id[16];
      std::snprintf(id, sizeof id, "nv%06d", (p - 1) * 6 + i);
      items += std::string(items.empty() ? "" : ", ") + "{ \"id\": \"" + id + "\", \"name\": \"Card\", " +
               "\"thumbnail\": \"" + pictures.url(std::string("/t/") + id + ".png") + "\" }";
    }
    service_->script(
        "chunk/search",
        standin::Answer::of(200, "{ \"page\": " + std::to_string(p) +
                                     ", \"total\": 1000, \"results\": 6000, \"items\": [ " + items + " ] }"));
  };
  // Counts the request objects that exist, whether they hold a connection or are still waiting for
  // one.
  const auto requests = [] {
    int n = 0;
    gm::with<objAPICommunicator>([&](objAPICommunicator&) { ++n; });
    return n;
  };
  constexpr std::size_t kShare = gm::http::kMaxRunningTransfersPerServer;
  constexpr int kPages = 25;
  page(1);
  // Opens the page without browser(), which settles: these pictures never answer, so the test
  // waits for the list to fill instead.
  objMainMenu& m = open();
  m.changeMenuPhase(12);
  pumpUntil([&] { return gm::ds_list_size(m.levelList) == 6; });
  std::size_t most = pictures.held();
  for (int p = 1; p < kPages; ++p) {
    SCOPED_TRACE(p + 1);
    page(p + 1);
    m.chunkBrowsingPage = p;
    getOnlineChunkList(m, false);
    pumpUntil([&] {
      // Measured while pumping, so that a brief excess between two pages is caught as well.
      most = std::max(most, pictures.held());
      // Each page adds six items: after p = 1 the list must hold 12. Reaching this count shows
      // that the search got through although the picture server is stuck.
      return gm::ds_list_size(m.levelList) == 6 * (p + 1);
    });
  }
  pumpUntil([&] { return pictures.held() == kShare; });
  EXPECT_EQ(most, kShare);
  // That is 6 * 25 = 150 request objects, of which only the server's share hold a connection.
  EXPECT_EQ(requests(), 6 * kPages) << "every picture still waited for";

  // A new search: the old list's pictures go, and only the new page's are asked for.
  page(1);
  m.chunkBrowsingPage = 0;
  getOnlineChunkList(m);
  // Six held connections mean that the old ones were closed and the new page's pictures have taken
  // their place.
  pumpUntil([&] { return gm::ds_list_size(m.levelList) == 6 && pictures.held() == 6; });
  EXPECT_EQ(requests(), 6);
  EXPECT_EQ(shown(), nullptr) << "the dropped pictures tell the user nothing";
  // Counts connections over the whole test. A picture from the old queue that started when a place
  // came free would have added to the sum.
  EXPECT_EQ(pictures.accepted(), kShare + 6) << "no waiting picture was sent after its drop";
}

}  // namespace
}  // namespace morvick

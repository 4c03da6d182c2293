// The leaderboard pages: the solo or co-op choice (84, 85), the list of
// boards (86, 87) and the ten boards (89-98), ten rows at a time.
#include <ctime>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/text_tables.h"
#include "game/menus/menu_container.h"
#include "game/menus/page_builder.h"
#include "platform/win32/crt.h"

using namespace page_builder;

namespace {
// A full-width choice whose top edge is c H - H/32.
MenuElement* choice(MenuContainer& m, const char* name, std::u16string_view text, float c, int target) {
  // The position c is a fraction of the menu height: 0.40 puts the top edge at 0.40 H - 0.03125 H
  // = 0.36875 H. The box spans the full width, so centring the text in it centres it on the page.
  const float W = fw(m), H = fh(m);
  auto* e =
      m.add<MenuElement>(1, kMenuKindButton, 0, name, text, u"", target, 0, 0, c * H - H / 32, W, H / 8);
  e->alignCentre();
  return e;
}

struct Board {
  int metric;  // 0 score, 1 speed
  int mode;    // 0 all-time, 6-9 the challenge boards
};
// The page must be 89 to 98, because page - 89 indexes the table unchecked. The table follows page
// numbers, not the order of the list: page 96 is entry 7, {1, 6}, the daily challenge by time.
Board boardOfPage(int page) {
  static constexpr Board kBoards[] = {{0, 0}, {1, 0}, {0, 7}, {0, 6}, {0, 9},
                                      {0, 8}, {1, 7}, {1, 6}, {1, 9}, {1, 8}};
  return kBoards[page - 89];
}
// In each pair of modes the lower number is the challenge board and the higher the hardcore one,
// which the subheader relies on.
bool isDaily(int mode) { return mode == 6 || mode == 7; }
bool isWeekly(int mode) { return mode == 8 || mode == 9; }

// The board's date from the server clock, or false when there is none.
bool boardDate(int dayOffset, bool weekly, std::tm& out) {
  std::int64_t now = 0;
  if (!getServerTime(now)) return false;
  // Offsets are in days and negative for the past. The offset is widened before the multiplication
  // so that the seconds are counted in 64 bits, and the result is broken down as UTC, which keeps
  // the player's time zone out of the date.
  auto t = static_cast<std::time_t>(now + static_cast<std::int64_t>(dayOffset) * 86400);
  if (!gmtime_r(&t, &out)) return false;
  // The weekly boards start on a Wednesday.
  while (weekly && out.tm_wday != 3) {
    // Takes at most six steps back: Tuesday the 15th ends on Wednesday the 9th, while a Wednesday
    // is kept as it is.
    t -= 86400;
    if (!gmtime_r(&t, &out)) return false;
  }
  return true;
}

// Language 0 puts the month first, languages up to 6 the day, later ones the year: 12/16/2026,
// 16/12/2026 or 2026/12/16. tm counts months from 0 and years from 1900, hence the two additions.
std::u16string formatDate(const std::tm& d) {
  const int day = d.tm_mday, month = d.tm_mon + 1, year = d.tm_year + 1900;
  std::u16string text;
  if (options.language == 0)
    text = crt::wformat(u"%02d/%02d/%04d", month, day, year);
  else if (options.language <= 6)
    text = crt::wformat(u"%02d/%02d/%04d", day, month, year);
  else
    text = crt::wformat(u"%04d/%02d/%02d", year, month, day);
  return cut(text, 64);
}

// Numbers outside 1 to 5, 0 included, fall to the default, so a row from the service always gets a
// character text.
const char* characterKey(int character) {
  switch (character) {
    case 1: return "msace";
    case 2: return "msvika";
    case 3: return "msjest";
    case 4: return "msdraco";
    case 5: return "mshawk";
    default: return "msnina";
  }
}

// The line lies at 0.4 H, in the middle of the area the result rows use.
MenuElement* statusLine(MenuContainer& m, const char* name, const char* key) {
  const float W = fw(m), H = fh(m);
  auto* e = m.add<MenuElement>(1, kMenuKindUnselectable, 0, name, textByKey(key), u"", 0, 0, 0,
                               0.4f * H - H / 32, W, H / 8);
  e->setFontLarge();
  e->alignCentre();
  return e;
}
}  // namespace

// Pages 84 (from the pause menu) and 85 (from the title): solo or co-op.
void buildLeaderboardChoice(MenuContainer& m, int page) {
  const float W = fw(m), H = fh(m);
  m.optionsFromMainMenu = page == 85;
  // Cleared only here: page 87 sets the flag and page 86 leaves it alone, so a list opened without
  // passing this page keeps the earlier choice.
  m.coopBoards = false;
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  m.add<MenuTitle>(textByKey("msleaderboards"), W / 2, H / 2 - 426 * H / 1080, m.screenHeight, 0.9f);
  struct Row {
    float c;
    const char *key, *name;
    int target;
  };
  static constexpr Row kRows[] = {
      {0.40f, "mssolo", "solo", 86}, {0.47f, "mscoop", "coop", 87}, {0.60f, "msback", "back", 43}};
  // Cleared first because the loop selects a row only while nothing is selected; a pointer left
  // from the previous page would keep "solo" from being chosen.
  m.selectedElement = nullptr;
  for (const Row& r : kRows) {
    auto* e = choice(m, r.name, textByKey(r.key), r.c, r.target);
    e->setFontLarge();
    if (!m.selectedElement) select(m, e);
  }
  m.addButtonHints(false);
}

// Pages 86 (solo) and 87 (co-op): the ten boards.
void buildBoardList(MenuContainer& m, int page) {
  const float W = fw(m), H = fh(m);
  if (page == 87) m.coopBoards = true;
  // Forgets the board seen before. The next board page sends a request only while querySent is
  // false, and ranks remembered for another board's scores would be shown for this one's.
  m.querySent = false;
  m.lastRankPlaced = m.lastScorePlaced = -1;
  m.scoreRanks.clear();
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  // The strings behind c_str() live until the end of the full expression, so the pointers hold for
  // the whole wformat call but must not be stored for later.
  const std::u16string title = crt::wformat(u"%ls %ls", textByKey(m.coopBoards ? "mscoop" : "mssolo").c_str(),
                                            textByKey("msboards").c_str());
  m.add<MenuTitle>(cut(title, 64), W / 2, H / 2 - 426 * H / 1080, m.screenHeight, 0.9f);
  struct Row {
    float c;
    const char *period, *kind, *metric, *name;
    int target;
  };
  // The targets follow boardOfPage's table: the daily challenge by score leads to 92, entry 3
  // there, {0, 6}. A change in either table needs the other changed too.
  static constexpr Row kRows[] = {
      {0.26f, "msspeedrun", nullptr, nullptr, "speed", 90},
      {0.31f, "msscoremasters", nullptr, nullptr, "nuts", 89},
      {0.40f, "msdaily", "mschallenge", "msscore", "nuts", 92},
      {0.43f, "msdaily", "mschallenge", "mstime", "nuts", 96},
      {0.49f, "msdaily", "mshardcore", "msscore", "nuts", 91},
      {0.52f, "msdaily", "mshardcore", "mstime", "nuts", 95},
      {0.58f, "msweekly", "mschallenge", "msscore", "nuts", 94},
      {0.61f, "msweekly", "mschallenge", "mstime", "nuts", 98},
      {0.67f, "msweekly", "mshardcore", "msscore", "nuts", 93},
      {0.70f, "msweekly", "mshardcore", "mstime", "nuts", 97},
      {0.78f, "msback", nullptr, nullptr, "back", 43},
  };
  m.selectedElement = nullptr;
  for (const Row& r : kRows) {
    // A null kind marks a plain entry, whose period key is its whole text; kind and metric are
    // read only when kind is set.
    const std::u16string text =
        r.kind ? cut(crt::wformat(u"%ls %ls (%ls)", textByKey(r.period).c_str(), textByKey(r.kind).c_str(),
                                  textByKey(r.metric).c_str()),
                     128)
               : textByKey(r.period);
    auto* e = choice(m, r.name, text, r.c, r.target);
    e->setFontMedium();
    if (!m.selectedElement) select(m, e);
  }
  m.resetFirstRank();
  m.addButtonHints(false);
}

// Pages 89-98: one board, ten rows from the start rank.
void buildLeaderboard(MenuContainer& m, int page) {
  // The page is built again while it is open. The first build sends the request and shows the
  // loading line; the build after the answer finds querySent still true and only draws the rows.
  const float W = fw(m), H = fh(m);
  const Board b = boardOfPage(page);
  const bool daily = isDaily(b.mode), weekly = isWeekly(b.mode), coop = m.coopBoards;
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  m.add<MenuTitle>(textByKey("msalb"), W / 2, H / 2 - 426 * H / 1080, m.screenHeight, 0.9f);

  std::tm date{};
  const bool dated = daily || weekly;
  // The result counts only for dated boards. The all-time ones are sorted out by dated before
  // haveDate is looked at, so they work without a server clock.
  const bool haveDate = boardDate(m.dayOffset, weekly, date);
  std::u16string subheader;
  if (!dated) {
    // On a solo board the middle part is empty, which leaves two spaces between the other two.
    subheader = textByKey("msalltime") + u" " + (coop ? textByKey("mscoop") : std::u16string()) + u" " +
                textByKey(b.metric == 1 ? "msspeedstars" : "msscoremasters");
  } else if (!haveDate) {
    subheader = u"FAILED TO GET TIME FROM SERVER";
  } else {
    subheader =
        crt::wformat(u"%ls%ls%ls %ls %ls (%ls)", textByKey(daily ? "msdaily" : "msweekly").c_str(),
                     coop ? u" " : u"", coop ? textByKey("mscoop").c_str() : u"",
                     textByKey(b.mode == 7 || b.mode == 9 ? "mshardcore" : "mschallenge").c_str(),
                     formatDate(date).c_str(), textByKey(b.metric == 1 ? "msspeed" : "msscore").c_str());
  }
  auto* sub = m.add<MenuElement>(1, kMenuKindUnselectable, 0, "subheader", cut(subheader, 256), u"", 0, 0, 0,
                                 0.2f * H - H / 32, W, H / 8);
  sub->setFontMedium();
  sub->alignCentre();

  if (!m.querySent) {
    m.querySent = true;
    m.resultsArrived = false;
    BoardSpec d;
    d.metric = b.metric;
    d.kind = b.mode;
    d.twoPlayer = coop;
    // Without a server time the date fields keep their initial values, so no date is invented for
    // the board.
    if (dated && haveDate) {
      d.date1 = date.tm_mday;
      d.date2 = date.tm_mon + 1;
      d.date3 = date.tm_year + 1900;
      // How many days or weeks back the board lies, as a positive number: offset -1 gives 1 on a
      // daily board, and -14 gives 2 on a weekly one.
      d.extra = daily ? -m.dayOffset : -m.dayOffset / 7;
    }
    // Must come before the requests, which pass m.board.
    m.setLeaderboard(d);
    if (dated && !haveDate) {
      // Without the server's date there is no board to ask for.
      m.querying = false;
      // Set before the status lines are chosen below, so this same build already shows the
      // failure.
      m.queryFailed = true;
    } else {
      // A changed view asks anew even while an older answer is pending: that
      // answer would show the old view's rows.
      if (m.aroundMe)
        m.requestLeaderboardPage(m.board, m.firstRank, 2);
      else
        m.requestLeaderboardPage(m.board, m.firstRank, 0);
    }
    // Applies to one request only; the next one goes by firstRank again.
    m.aroundMe = false;
  }
  // Read after the request block, so a request that starts or fails in this build is reported at
  // once.
  if (m.querying) statusLine(m, "loading", "msloading");
  if (m.queryFailed) statusLine(m, "loadingfailed", "msloadingfailed");

  const bool speed = b.metric == 1;
  // Shares of the row's width that add up to 1. Speed boards have no level column and give its
  // tenth to the name. The widths, the cell count, the header and the row texts must agree in
  // number.
  const std::vector<float> widths = speed ? std::vector<float>{0.1f, 0.6f, 0.15f, 0.15f}
                                          : std::vector<float>{0.1f, 0.5f, 0.15f, 0.15f, 0.1f};
  const int cells = speed ? 4 : 5;
  std::vector<std::u16string> head{textByKey("msrank"), textByKey("msname"),
                                   textByKey(speed ? "mstime" : "msscore"), textByKey("mscharacter")};
  if (!speed) head.push_back(textByKey("mslevel"));
  m.add<MultiElement>(0.15f * W, 0.25f * H, 0.7f * W, 0.05f * H, 1, kMenuKindMultiRow, 0, head, widths, cells,
                      false)
      ->alignCentre();
  // Scores 900, 900 and 800 at ranks 1, 2 and 3 are shown as 1, 1 and 3. The map belongs to the
  // container and outlives this build, so while it is not cleared a tie that runs over to the next
  // ten rows keeps its first rank.
  for (std::size_t i = 0; i < m.rows.size(); ++i) {
    const LeaderboardRow& r = m.rows[i];
    // Equal scores share the rank of the first row seen with that score.
    const auto [at, added] = m.scoreRanks.try_emplace(r.score, r.rank);
    // On speed boards the score is a time in seconds: 125 becomes 2:05, with the seconds padded to
    // two digits.
    std::vector<std::u16string> texts{
        crt::wformat(u"%d", at->second), cut(crt::widen(r.name), 256),
        speed ? crt::wformat(u"%d:%02d", r.score / 60, r.score % 60) : crt::wformat(u"%d", r.score),
        textByKey(characterKey(r.detail2))};
    // Level 11 is still shown as a number; from 12 on the run counts as finished.
    if (!speed) texts.push_back(r.detail1 > 11 ? textByKey("msfinish") : crt::wformat(u"%d", r.detail1));
    // The first row starts at 0.30 H and the tenth at 0.525 H, below the header at 0.25 H and
    // above the first command.
    const float y = 0.275f * H + 0.025f * H * static_cast<float>(i + 1);
    m.add<MultiElement>(0.15f * W, y, 0.7f * W, 0.05f * H, 1, kMenuKindMultiRow, static_cast<int>(i), texts,
                        widths, cells, r.own)
        ->alignCentre();
  }
  // Tests the rows alone, so the line also appears beside the loading or failure line while there
  // is nothing to draw.
  if (m.rows.empty()) statusLine(m, "noscores", "msnoscores");

  struct Command {
    float c;
    const char *key, *name;
    int kind;
  };
  // Built anew each time because the filter's label depends on friendsOnly.
  std::vector<Command> commands{
      {0.62f, "msaroundmyscore", "myscore", kMenuKindAroundMyScore},
      {0.65f, "msjumptotop", "jumptotop", kMenuKindJumpToTop},
      {0.70f, m.friendsOnly ? "msshowallplayers" : "msfriendsonly", "steamfriends", kMenuKindFriendsFilter},
      {0.75f, "mspreviouspage", "prevpage", kMenuKindPreviousPage},
      {0.78f, "msnextpage", "nextpage", kMenuKindNextPage}};
  // Day and week steps share the same two places and reuse the names of the page buttons, so only
  // the kind tells these commands apart.
  if (daily) {
    commands.push_back({0.81f, "mspreviousday", "prevpage", kMenuKindPreviousDay});
    commands.push_back({0.84f, "msnextday", "nextpage", kMenuKindNextDay});
  } else if (weekly) {
    commands.push_back({0.81f, "mspreviousweek", "prevpage", kMenuKindPreviousWeek});
    commands.push_back({0.84f, "msnextweek", "nextpage", kMenuKindNextWeek});
  }
  // A rebuild creates new elements, so the selection is carried over by kind: after "next page"
  // the new button of that kind is selected again. With no match nothing is selected.
  MenuElement* chosen = nullptr;
  for (const Command& c : commands) {
    auto* e =
        m.add<MenuElement>(1, c.kind, 0, c.name, textByKey(c.key), u"", 0, 0, 0, c.c * H - H / 32, W, H / 16);
    e->alignCentre();
    if (c.kind == m.lastSelectedKind) chosen = e;
  }
  auto* done = m.add<MenuElement>(1, kMenuKindButton, 0, "done", textByKey("msdone"), u"", 43, 0, 0,
                                  0.87f * H - H / 32, W, H / 16);
  done->alignCentre();
  m.selectedElement = nullptr;
  if (chosen) select(m, chosen);
  m.addButtonHints(false);
}

// The store's leaderboards: boards by name, one entry per user, ranked in
// the board's sort order. Every answer comes as a callback on the next
// runCallbacks, as the store's servers would give it.
#include <algorithm>
#include <map>
#include <vector>

#include "platform/store/store.h"

namespace store {
namespace {

// Bounds against a runaway caller: boards, details an entry keeps, entries
// one download hands back, and downloaded sets kept for reading.
constexpr std::size_t kBoardsKept = 1024, kDetailsKept = 64, kEntriesPerDownload = 1000, kSetsKept = 64;

struct Entry {
  std::uint64_t user = 0;
  int score = 0;
  std::vector<int> details;
};

struct Board {
  std::string name;
  int sortMethod = 2;
  int displayType = 1;
  std::vector<Entry> entries;  // kept in rank order
};

struct DownloadedEntry {
  LeaderboardEntry entry;
  std::vector<int> details;
};

// Board and set handles come from the one counter nextHandle, which starts at 1, so 0 can stand
// for "none" in every answer. Because it only rises, the first key in sets is the oldest download,
// which is the one dropped when a new set needs room.
struct Boards {
  std::map<BoardHandle, Board> boards;
  std::map<EntriesHandle, std::vector<DownloadedEntry>> sets;
  CallHandle nextCall = 1;
  std::uint64_t nextHandle = 1;
};

Boards& boards() {
  static Boards b;
  return b;
}

// The pointer stays good while other boards are added, since std::map does not move its nodes, but
// not past clearLeaderboards.
Board* boardOf(BoardHandle handle) {
  auto& all = boards().boards;
  const auto it = all.find(handle);
  return it == all.end() ? nullptr : &it->second;
}

// Strict on purpose: an equal score is not better, so a keep-best upload that ties leaves the old
// entry and its details alone, and rank has the strict ordering that std::stable_sort requires.
bool better(const Board& b, int score, int than) { return b.sortMethod == 1 ? score < than : score > than; }

// Stability settles ties: a new entry is appended before the sort, so it lands below those already
// holding the same score.
void rank(Board& b) {
  std::stable_sort(b.entries.begin(), b.entries.end(),
                   [&](const Entry& x, const Entry& y) { return better(b, x.score, y.score); });
}

// Counts from 1; 0 means the user has no entry, which the around-the-user download relies on.
int rankOf(const Board& b, std::uint64_t user) {
  for (std::size_t i = 0; i < b.entries.size(); ++i)
    if (b.entries[i].user == user) return static_cast<int>(i) + 1;
  return 0;
}

CallHandle newCall() { return boards().nextCall++; }

}  // namespace

CallHandle findOrCreateLeaderboard(const std::string& name, int sortMethod, int displayType) {
  if (!running() || name.empty()) return 0;
  Boards& all = boards();
  LeaderboardFindResult answer;
  answer.handle = newCall();
  // An existing board keeps the sort method and display type it was made with; the arguments
  // matter only for a new one.
  for (const auto& [handle, board] : all.boards)
    if (board.name == name) answer.board = handle;
  if (answer.board == 0 && all.boards.size() < kBoardsKept) {
    answer.board = all.nextHandle++;
    all.boards[answer.board] = Board{name, sortMethod == 1 ? 1 : 2, displayType, {}};
  }
  // With kBoardsKept boards already there, a new name still gets a call handle and an answer, but
  // with board 0 and found false.
  answer.found = answer.board != 0;
  detail::post(LeaderboardFindResult::kId, answer);
  return answer.handle;
}

std::string leaderboardName(BoardHandle board) {
  const Board* b = boardOf(board);
  return b ? b->name : std::string();
}

int leaderboardEntryCount(BoardHandle board) {
  const Board* b = boardOf(board);
  return b ? static_cast<int>(b->entries.size()) : 0;
}

CallHandle uploadLeaderboardScore(BoardHandle board, int method, int score, const int* details,
                                  int detailCount) {
  Board* b = boardOf(board);
  const std::uint64_t user = userId();
  if (!running() || !b || user == 0) return 0;
  LeaderboardScoreUploaded answer;
  answer.handle = newCall();
  answer.board = board;
  auto it =
      std::find_if(b->entries.begin(), b->entries.end(), [&](const Entry& e) { return e.user == user; });
  // The end check must come first, as better reads it->score.
  const bool replace = it == b->entries.end() || method != 1 || better(*b, score, it->score);
  if (replace) {
    // Inserting may move the vector's storage, so the returned iterator replaces the old one; the
    // score of 0 is overwritten just below.
    if (it == b->entries.end()) it = b->entries.insert(b->entries.end(), Entry{user, 0, {}});
    it->score = score;
    const int n = std::clamp(detailCount, 0, static_cast<int>(kDetailsKept));
    // Null details give an empty range whatever detailCount says, and a negative count is clamped
    // to 0.
    it->details.assign(details, details + (details ? n : 0));
    // Sorting moves entries, so from here on it may point at another user's entry.
    rank(*b);
  }
  // Also true when keep-best left the old score in place: the call succeeded, even though the
  // board did not change.
  answer.success = true;
  detail::post(LeaderboardScoreUploaded::kId, answer);
  return answer.handle;
}

CallHandle downloadLeaderboardEntries(BoardHandle board, int requestType, int start, int end) {
  const Board* b = boardOf(board);
  if (!running() || !b) return 0;
  Boards& all = boards();
  // Ranks from..to, 1-based and inclusive, clipped to the board.
  long long from = start, to = end;
  // Rank 3 with -4..5 gives -1..8, clipped below to 1..8. A user without an entry gets 1..0, an
  // empty range. The sums are long long so that extreme offsets cannot overflow an int.
  if (requestType == 1) {
    const int own = rankOf(*b, userId());
    from = own == 0 ? 1 : own + static_cast<long long>(start);
    to = own == 0 ? 0 : own + static_cast<long long>(end);
  }
  std::vector<DownloadedEntry> got;
  const auto take = [&](std::size_t i) {
    const Entry& e = b->entries[i];
    // The rank comes from the place on the whole board, so a friends download may show gaps, such
    // as 2 and then 7. The details are copied, so later uploads do not change a downloaded set.
    got.push_back({{e.user, static_cast<int>(i) + 1, e.score}, e.details});
  };
  if (requestType == 2) {
    const std::uint64_t self = userId();
    std::vector<std::uint64_t> circle{self};
    for (int i = 0; i < friendCount(); ++i) circle.push_back(friendByIndex(i));
    for (std::size_t i = 0; i < b->entries.size() && got.size() < kEntriesPerDownload; ++i)
      if (std::find(circle.begin(), circle.end(), b->entries[i].user) != circle.end()) take(i);
  } else {
    from = std::max(from, 1LL);
    to = std::min(to, static_cast<long long>(b->entries.size()));
    for (long long r = from; r <= to && got.size() < kEntriesPerDownload; ++r)
      take(static_cast<std::size_t>(r - 1));
  }
  while (all.sets.size() >= kSetsKept) all.sets.erase(all.sets.begin());
  LeaderboardScoresDownloaded answer;
  answer.handle = newCall();
  answer.board = board;
  answer.entries = all.nextHandle++;
  answer.count = static_cast<int>(got.size());
  all.sets[answer.entries] = std::move(got);
  detail::post(LeaderboardScoresDownloaded::kId, answer);
  return answer.handle;
}

// A set stays readable until newer downloads push it out or the boards are cleared. Elements of
// details past those the entry holds are left untouched.
bool downloadedLeaderboardEntry(EntriesHandle entries, int index, LeaderboardEntry* entry, int* details,
                                int maxDetails) {
  const auto& sets = boards().sets;
  const auto it = sets.find(entries);
  if (it == sets.end() || index < 0 || static_cast<std::size_t>(index) >= it->second.size()) return false;
  const DownloadedEntry& d = it->second[static_cast<std::size_t>(index)];
  if (entry) *entry = d.entry;
  if (details)
    for (int i = 0; i < maxDetails && static_cast<std::size_t>(i) < d.details.size(); ++i)
      details[i] = d.details[i];
  return true;
}

namespace detail {
// The counters restart at 1 as well, so handles from before must not be used afterwards: they may
// come to name a different board.
void clearLeaderboards() { boards() = Boards(); }
}  // namespace detail
}  // namespace store

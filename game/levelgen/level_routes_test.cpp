// A level of every stage can be played from the players' start to its end
// room's stage selector: the level is generated as a run's levels are, over the installed
// level pieces, and a search walks its collision tiles with the
// moves the player's tuning allows (walking, a plain jump with the run
// speed's air control, falling, bumping a ceiling, landing on floors and on
// drop-through ledges, which the body rises through and cannot drop through).
// Every place the search reaches must keep a way to the exit open, and no
// move may carry the body out of the level's rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/level/level_services.h"
#include "game/level/tile_layout.h"
#include "game/levelgen/level_loading.h"
#include "game/levelgen/test_support.h"
#include "game/objects/machine.h"
#include "game/objects/room_objects.h"
#include "game/player/player_tuning.h"

namespace {

// What a tile cell is to the player's body.
enum Cell : std::uint8_t { kOpen, kSolid, kLedge, kHazard };

// The level's cells in world tiles (y up), open outside what was set, and
// which of them the level's rooms cover.
struct Grid {
  int left = 0, bottom = 0, width = 0, height = 0;
  std::vector<std::uint8_t> cells, covered;

  Grid(int left_, int bottom_, int width_, int height_)
      : left(left_),
        bottom(bottom_),
        width(width_),
        height(height_),
        cells(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kOpen),
        covered(cells.size(), 0) {}
  bool inside(int x, int y) const {
    return x >= left && y >= bottom && x < left + width && y < bottom + height;
  }
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>((y - bottom) * width + (x - left));
  }
  Cell at(int x, int y) const { return inside(x, y) ? static_cast<Cell>(cells[index(x, y)]) : kOpen; }
  // A spike's hurting box lies inside the solid box it stands on, and the
  // hazard is what the body meets there: it is no floor.
  void set(int x, int y, Cell c) {
    if (!inside(x, y)) return;
    std::uint8_t& cell = cells[index(x, y)];
    if (c == kHazard || (cell != kSolid && cell != kHazard)) cell = c;
  }
  void clear(int x, int y) {
    if (inside(x, y)) cells[index(x, y)] = kOpen;
  }
  // Marks the tiles of a room's rectangle as inside the level.
  void cover(int x0, int y0, int x1, int y1) {
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y)
        if (inside(x, y)) covered[index(x, y)] = 1;
  }
  bool isCovered(int x, int y) const { return inside(x, y) && covered[index(x, y)] != 0; }
};

struct Box {
  float left = 0, bottom = 0, right = 0, top = 0;
};

// A place of the body: its column and the height of its feet.
struct Place {
  int column;
  double feet;
};

// What the search found: whether the exit is reached, the standing places
// it reaches from which no way leads to the exit any more, and the places
// from which a move carries the body out of every room.
struct Routes {
  bool reached = false;
  std::vector<Place> traps, escapes;
};

// The search over the body's places. Time runs in steps of the time the run
// speed takes to cross one tile, so that each step the body moves one column
// left or right or stays in its column while its feet follow the jump's (or
// a fall's) curve; a step is taken only when both columns are clear of solid
// tiles over the whole height the body sweeps in it. Falling, the feet land
// on the first floor or ledge top they cross; rising, they pass ledges, and
// a solid tile over the head stops the rise there: the body falls from rest
// from the highest place its column leaves it. The body stands one column
// wide, as high as the tuning says. The exit and the space outside the
// rooms end a way: the level is over, or the body is lost.
class RouteSearch {
 public:
  RouteSearch(const Grid& grid, const PlayerTuning& t)
      : grid_(grid), bodyHeight_(2 * t.halfHeight), halfWidth_(t.halfWidth) {
    const double g = jumpGravity(t), dt = 1.0 / t.runSpeed;
    const double lowest = -(grid.height + 8.0);
    for (int mode = 0; mode < 2; ++mode) {
      const double v0 = mode == 0 ? t.jumpSpeed : 0;
      const double capAt = (v0 + t.maxFallSpeed) / g;  // when the fall reaches its cap
      for (int k = 0;; ++k) {
        const double time = k * dt;
        const double y = time <= capAt ? v0 * time - g * time * time / 2
                                       : v0 * capAt - g * capAt * capAt / 2 - t.maxFallSpeed * (time - capAt);
        curve_[mode].push_back(y);
        if (y < lowest) break;
      }
    }
  }

  bool reaches(TilePoint start, const Box& exit) const { return explore(start, exit).reached; }

  // Every way from a body dropped with its feet at `start`.
  Routes explore(TilePoint start, const Box& exit) const {
    std::unordered_map<std::uint64_t, int> known;
    std::vector<State> states;
    std::vector<std::pair<int, int>> moves;  // (from, to) between state numbers
    std::deque<int> open;
    const auto push = [&](int from, const State& s) {
      const auto [it, fresh] = known.emplace(s.key(), static_cast<int>(states.size()));
      if (fresh) {
        states.push_back(s);
        open.push_back(it->second);
      }
      if (from >= 0) moves.emplace_back(from, it->second);
    };
    Routes out;
    const int column = static_cast<int>(std::floor(start.x));
    // A body put down partly inside a floor is pushed out of it upwards.
    int base = eighths(start.y);
    for (int up = 0; up <= bodyHeight_ + 1 && !clear(column, base / 8.0, base / 8.0); ++up)
      base = 8 * (base / 8 + 1);
    if (!clear(column, base / 8.0, base / 8.0)) return out;
    push(-1, standable(column, base) ? State{column, base, 0, kStanding} : State{column, base, 0, kFalling});
    std::vector<int> exits;
    while (!open.empty()) {
      const int n = open.front();
      open.pop_front();
      const State s = states[static_cast<std::size_t>(n)];
      const double y = feet(s);
      if (atExit(s, exit)) {
        exits.push_back(n);
        continue;
      }
      if (!covered(s)) continue;
      const std::size_t before = moves.size();
      successors(s, [&](const State& next) { push(n, next); });
      for (std::size_t m = before; m < moves.size(); ++m) {
        const State& to = states[static_cast<std::size_t>(moves[m].second)];
        if (!covered(to) && !atExit(to, exit)) {
          out.escapes.push_back({s.column, y});
          break;
        }
      }
    }
    out.reached = !exits.empty();
    // Back from the exit along the moves: what is left over is cut off.
    std::vector<std::vector<int>> into(states.size());
    for (const auto& [from, to] : moves) into[static_cast<std::size_t>(to)].push_back(from);
    std::vector<char> leads(states.size(), 0);
    std::deque<int> back(exits.begin(), exits.end());
    for (const int e : exits) leads[static_cast<std::size_t>(e)] = 1;
    while (!back.empty()) {
      const int n = back.front();
      back.pop_front();
      for (const int from : into[static_cast<std::size_t>(n)])
        if (!leads[static_cast<std::size_t>(from)])
          leads[static_cast<std::size_t>(from)] = 1, back.push_back(from);
    }
    for (std::size_t i = 0; i < states.size(); ++i)
      if (states[i].mode == kStanding && !leads[i] && covered(states[i]))
        out.traps.push_back({states[i].column, feet(states[i])});
    return out;
  }

 private:
  static constexpr double kEps = 1e-6;
  enum Mode : std::uint8_t { kStanding, kJumping, kFalling };
  // The curve's start height is kept in eighths of a tile, so that a fall
  // from a ceiling starts where the rise stopped.
  struct State {
    int column, base, step;
    Mode mode;
    std::uint64_t key() const {
      return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(column)) << 40) |
             (static_cast<std::uint64_t>(static_cast<std::uint16_t>(base)) << 24) |
             (static_cast<std::uint64_t>(static_cast<std::uint16_t>(step)) << 8) | mode;
    }
  };
  static int eighths(double y) { return static_cast<int>(std::floor(y * 8 + kEps)); }
  double feet(const State& s) const {
    return s.mode == kStanding
               ? s.base / 8.0
               : s.base / 8.0 + curve_[s.mode == kJumping ? 0 : 1][static_cast<std::size_t>(s.step)];
  }
  // The feet's tile lies in one of the level's rooms.
  bool covered(const State& s) const {
    return grid_.isCovered(s.column, static_cast<int>(std::floor(feet(s) + kEps)));
  }
  bool atExit(const State& s, const Box& exit) const {
    const double y = feet(s);
    return s.column + 0.5 + halfWidth_ > exit.left && s.column + 0.5 - halfWidth_ < exit.right &&
           y < exit.top && y + bodyHeight_ > exit.bottom;
  }

  template <class Push>
  void successors(const State& s, const Push& push) const {
    const double y = feet(s);
    if (s.mode == kStanding) {
      const int row = s.base / 8;
      push(State{s.column, s.base, 0, kJumping});
      for (const int dx : {-1, 1}) {
        const int c = s.column + dx;
        if (!clear(c, row, row)) continue;
        push(State{c, s.base, 0, standable(c, s.base) ? kStanding : kFalling});
      }
      return;
    }
    const auto& curve = curve_[s.mode == kJumping ? 0 : 1];
    if (static_cast<std::size_t>(s.step) + 1 >= curve.size()) return;
    const double next = s.base / 8.0 + curve[static_cast<std::size_t>(s.step) + 1];
    if (next >= y && !clear(s.column, y, next)) {
      // The head meets a solid tile: the rise ends below it.
      int r = static_cast<int>(std::ceil(y + bodyHeight_ - kEps));
      while (grid_.at(s.column, r) != kSolid && grid_.at(s.column, r) != kHazard) ++r;
      push(State{s.column, eighths(r - bodyHeight_), 0, kFalling});
      return;
    }
    for (const int dx : {-1, 0, 1}) {
      const int c = s.column + dx;
      if (next >= y) {
        if (clear(s.column, y, next) && clear(c, y, next)) push(State{c, s.base, s.step + 1, s.mode});
        continue;
      }
      // The first top the feet cross going down, in the column moved to.
      bool landed = false;
      for (int r = static_cast<int>(std::floor(y + kEps)); r >= static_cast<int>(std::ceil(next - kEps));
           --r) {
        const Cell under = grid_.at(c, r - 1);
        if (under != kSolid && under != kLedge) continue;
        if (clear(s.column, r, y) && clear(c, r, y) && standable(c, 8 * r))
          push(State{c, 8 * r, 0, kStanding});
        landed = true;
        break;
      }
      if (!landed && clear(s.column, next, y) && clear(c, next, y))
        push(State{c, s.base, s.step + 1, s.mode});
    }
  }
  // No solid tile in the column over the rows the body sweeps with its feet
  // between the two heights.
  bool clear(int column, double from, double to) const {
    const int low = static_cast<int>(std::floor(std::min(from, to) + kEps));
    const int high = static_cast<int>(std::ceil(std::max(from, to) + bodyHeight_ - kEps)) - 1;
    for (int r = low; r <= high; ++r) {
      const Cell c = grid_.at(column, r);
      if (c == kSolid || c == kHazard) return false;
    }
    return true;
  }
  bool standable(int column, int base) const {
    if (base % 8 != 0) return false;
    const Cell under = grid_.at(column, base / 8 - 1);
    return (under == kSolid || under == kLedge) && clear(column, base / 8.0, base / 8.0);
  }

  const Grid& grid_;
  double bodyHeight_, halfWidth_;
  std::vector<double> curve_[2];  // the feet's height by step: a jump, a fall from rest
};

// The grid of the level's rooms from the collision entries their layouts
// made: solid boxes, drop-through ledges, spikes and slopes (a slope's cells
// whose middle it covers); the rooms' rectangles are what the level covers.
Grid levelGrid() {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
  for (const RoomCell& c : roomGrid) {
    x0 = std::min(x0, c.column * 30), x1 = std::max(x1, (c.column + c.width) * 30);
    y0 = std::min(y0, c.row * 24), y1 = std::max(y1, (c.row + c.height) * 24);
  }
  Grid grid(x0 - 4, y0 - 4, x1 - x0 + 8, y1 - y0 + 8);
  for (const RoomCell& rc : roomGrid) {
    grid.cover(rc.column * 30, rc.row * 24, (rc.column + rc.width) * 30, (rc.row + rc.height) * 24);
    if (!rc.room->layout) continue;
    for (const SpawnEntry& e : rc.room->layout->objects) {
      if (!e.isObject || e.outline.empty()) continue;
      float l = e.outline[0].x, r = l, b = e.outline[0].y, t = b;
      for (const TilePoint& p : e.outline)
        l = std::min(l, p.x), r = std::max(r, p.x), b = std::min(b, p.y), t = std::max(t, p.y);
      const bool slope = e.outline.size() == 3;
      if (!slope && e.tiledId != 0 && e.tiledId != 39 && e.tiledId != 9008) continue;
      const Cell kind = slope ? kSolid : e.tiledId == 39 ? kLedge : e.tiledId == 9008 ? kHazard : kSolid;
      for (int x = static_cast<int>(std::lround(l)); x < static_cast<int>(std::lround(r)); ++x)
        for (int y = static_cast<int>(std::lround(b)); y < static_cast<int>(std::lround(t)); ++y) {
          if (slope) {
            // Inside the triangle by the signs of its three edges.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const auto side = [&](const TilePoint& a, const TilePoint& c) {
              return (c.x - a.x) * (py - a.y) - (c.y - a.y) * (px - a.x);
            };
            const float d0 = side(e.outline[0], e.outline[1]), d1 = side(e.outline[1], e.outline[2]),
                        d2 = side(e.outline[2], e.outline[0]);
            if ((d0 < 0 || d1 < 0 || d2 < 0) && (d0 > 0 || d1 > 0 || d2 > 0)) continue;
          }
          grid.set(x, y, kind);
        }
    }
  }
  return grid;
}

const int kClimb = static_cast<int>(jumpHeight(playerTuning));
const int kGap = static_cast<int>(jumpWidth(playerTuning));

// A small room for the search's own check: a floor from x 0 to 40 at row 0,
// walls at both ends, the start at x 2 and an exit box at x 36; between them
// a wall of the given height, a pit of the given width and depth (without a
// depth, a pit open to below) or a row of spikes on the floor, each a solid
// tile with the hazard inside it, as a chunk's spikes are.
Grid fixtureRoom(int wallHeight, int pitWidth, int pitDepth = 0, int spikes = 0) {
  Grid g(-2, -8, 46, 42);
  g.cover(-2, -8, 44, 34);
  for (int x = 0; x < 40; ++x) g.set(x, -1, kSolid);
  for (int y = -1; y < 30; ++y) g.set(0, y, kSolid), g.set(39, y, kSolid);
  for (int y = 0; y < wallHeight; ++y) g.set(20, y, kSolid);
  for (int x = 16; x < 16 + pitWidth; ++x) {
    for (int y = -8; y < 0; ++y) g.clear(x, y);
    if (pitDepth > 0) g.set(x, -pitDepth - 1, kSolid);
  }
  if (pitDepth > 0)
    for (int y = -pitDepth - 1; y < 0; ++y) g.set(15, y, kSolid), g.set(16 + pitWidth, y, kSolid);
  for (int x = 16; x < 16 + spikes; ++x) g.set(x, 0, kSolid), g.set(x, 0, kHazard);
  return g;
}

TEST(RouteSearch, AWallAPitOrSpikesPastTheJumpsReachCutTheWayToTheExit) {
  ASSERT_GE(kClimb, 1);
  ASSERT_GE(kGap, 1);
  // Spikes are no floor to walk on: a row of them is jumped like a pit.
  const struct {
    int wall, pit, spikes;
    bool reached;
  } cases[] = {
      {0, 0, 0, true},    {kClimb, 0, 0, true},    {kClimb + 1, 0, 0, false}, {kClimb + 3, 0, 0, false},
      {0, kGap, 0, true}, {0, kGap + 1, 0, false}, {0, 0, 1, true},           {0, 0, kGap + 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "wall " << c.wall << " pit " << c.pit << " spikes " << c.spikes);
    const Grid g = fixtureRoom(c.wall, c.pit, 0, c.spikes);
    EXPECT_EQ(RouteSearch(g, playerTuning).reaches({2.5f, 0}, {36, 0, 38, 6}), c.reached);
  }
  // The body rises through a drop-through ledge above its start and lands
  // on it, within the jump's height and no higher, and from there jumps onto
  // a block beside it; a solid ceiling in the ledge's place shuts it in.
  const struct {
    Cell kind;
    int row;
    bool reached;
  } shelves[] = {{kLedge, kClimb, true}, {kLedge, kClimb + 1, false}, {kSolid, kClimb, false}};
  for (const auto& c : shelves) {
    SCOPED_TRACE(::testing::Message() << "shelf " << int(c.kind) << " at " << c.row);
    Grid g = fixtureRoom(0, 0);
    for (int x = 1; x < 13; ++x) g.set(x, c.row - 1, c.kind);
    for (int x = 13; x < 39; ++x)
      for (int y = 0; y < 2 * kClimb; ++y) g.set(x, y, kSolid);
    const float top = 2.0f * static_cast<float>(kClimb);
    EXPECT_EQ(RouteSearch(g, playerTuning).reaches({2.5f, 0}, {36, top, 38, top + 4}), c.reached);
  }
}

// A place the body can get to and not back from is a trap, even where a
// jump past it reaches the exit: a pit deeper than the jump climbs, or a
// shelf of drop-through ledges that walls and a ceiling close in.
TEST(RouteSearch, APlaceWithNoWayBackToTheExitIsATrap) {
  const struct {
    const char* what;
    int pitDepth;
    bool shelf, walled, trapped;
  } cases[] = {
      {"a pit the jump climbs out of", kClimb, false, false, false},
      {"a pit one row deeper", kClimb + 1, false, false, true},
      {"a shelf open at its ends", 0, true, false, false},
      {"a shelf walled in", 0, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Grid g = fixtureRoom(0, c.pitDepth > 0 ? 2 : 0, c.pitDepth);
    if (c.shelf) {
      for (int x = 5; x < 10; ++x) g.set(x, kClimb - 1, kLedge);
      if (c.walled) {
        for (int y = kClimb; y < kClimb + 4; ++y) g.set(4, y, kSolid), g.set(10, y, kSolid);
        for (int x = 4; x <= 10; ++x) g.set(x, kClimb + 3, kSolid);
      }
    }
    const Routes r = RouteSearch(g, playerTuning).explore({2.5f, 0}, {36, 0, 38, 6});
    EXPECT_TRUE(r.reached);
    EXPECT_TRUE(r.escapes.empty());
    EXPECT_EQ(!r.traps.empty(), c.trapped);
  }
}

// Room A, 40 wide over a floor at row -1 and under a ceiling at row 22, may
// open a door in its right wall onto room B beside it or onto nothing, and a
// hole in its ceiling with a ladder of drop-through ledges up into room C
// above it or into nothing. The exit floats in the middle of A, or of C when
// there is one, where a jump touches it and a walk passes under it.
struct Neighbours {
  bool door, beside, ladder, above;
};
Grid roomsAround(const Neighbours& n) {
  Grid g(-4, -4, 128, 60);
  const auto room = [&](int x0, int y0) {
    g.cover(x0, y0 - 1, x0 + 40, y0 + 23);
    for (int x = x0; x < x0 + 40; ++x) g.set(x, y0 - 1, kSolid), g.set(x, y0 + 22, kSolid);
    for (int y = y0 - 1; y < y0 + 23; ++y) g.set(x0, y, kSolid), g.set(x0 + 39, y, kSolid);
  };
  room(0, 0);
  if (n.door)
    for (int y = 0; y < 22; ++y) g.clear(39, y);
  if (n.beside) {
    room(40, 0);
    for (int y = 0; y < 22; ++y) g.clear(40, y);
  }
  if (n.above) room(0, 24);
  if (n.ladder) {
    for (int x = 20; x < 24; ++x) g.clear(x, 22), g.clear(x, 23);
    for (int top = kClimb; top <= 24; top += kClimb)
      for (int x = 20; x < 24; ++x) g.set(x, top - 1, kLedge);
  }
  return g;
}

TEST(RouteSearch, AMoveOutOfEveryRoomIsAnEscape) {
  ASSERT_EQ(24 % kClimb, 0) << "the ladder's top ledge is the upper room's floor";
  const struct {
    const char* what;
    Neighbours n;
    bool escapes;
  } cases[] = {
      {"a closed room", {false, false, false, false}, false},
      {"a door onto nothing", {true, false, false, false}, true},
      {"a door into the room beside", {true, true, false, false}, false},
      {"a ladder up into nothing", {false, false, true, false}, true},
      {"a ladder up into the room above", {false, false, true, true}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Grid g = roomsAround(c.n);
    const float exitY = c.n.above ? 24 : 0;
    const Routes r = RouteSearch(g, playerTuning).explore({2.5f, 0}, {18, exitY + 2.5f, 20, exitY + 3});
    EXPECT_TRUE(r.reached);
    EXPECT_EQ(!r.escapes.empty(), c.escapes);
    // Where the way out leads nowhere, the places before it may be cut off too.
    if (!c.escapes) {
      EXPECT_TRUE(r.traps.empty());
    }
  }
}

// The rooms' files and places, and which room covers a place.
std::string roomList() {
  std::ostringstream out;
  for (const RoomCell& c : roomGrid)
    if (c.room->layout) out << c.room->layout->fileName() << " at " << c.column << "," << c.row << "; ";
  return out.str();
}
std::string roomAtPlace(const Place& p) {
  const int cx = static_cast<int>(std::floor(p.column / 30.0)),
            cy = static_cast<int>(std::floor(p.feet / 24));
  for (const RoomCell& c : roomGrid)
    if (c.room->layout && cx >= c.column && cx < c.column + c.width && cy >= c.row && cy < c.row + c.height)
      return c.room->layout->fileName();
  return "no room";
}
// The first few places, one per tile, each with its room.
std::string describe(const std::vector<Place>& places) {
  std::ostringstream out;
  std::vector<std::pair<int, int>> seen;
  for (const Place& p : places) {
    const std::pair<int, int> tile{p.column, static_cast<int>(std::floor(p.feet))};
    if (std::find(seen.begin(), seen.end(), tile) != seen.end()) continue;
    seen.push_back(tile);
    if (seen.size() <= 6) out << tile.first << "," << tile.second << " in " << roomAtPlace(p) << "; ";
  }
  out << seen.size() << " places";
  return out.str();
}

// One generated level a stage at a time; the loader puts back what it changed.
class FirstLevelRoutes : public ::testing::Test {
 protected:
  zarn::testing::FirstLevels levels;
};

TEST_F(FirstLevelRoutes, ALevelOfEveryStageAndTierLeadsFromTheStartToAStageSelectorAndNowhereElse) {
  // Levels 1, 2 and 6 are the first of the three tiers the phases count
  // their rooms by.
  for (int stage = 0; stage < 8; ++stage) {
    for (const auto& [seed, number] :
         {std::pair<std::int64_t, int>{3, 1}, {58, 1}, {4711, 1}, {3, 2}, {58, 2}, {4711, 6}, {3, 6}}) {
      SCOPED_TRACE(::testing::Message() << "stage " << stage << " seed " << seed << " level " << number);
      levels.load(stage, seed, number);
      EXPECT_EQ(currentLevel.themeNumber, zarn::testing::FirstLevels::kThemes[stage]);
      ASSERT_TRUE(levelLoad.explicitStart);
      ASSERT_TRUE(playerStart.playerStartSet);
      const Grid grid = levelGrid();
      // Nothing ends the level at a touch: such a pad is never drawn, so a
      // player walking on past the stage selectors would leave unawares.
      for (const RoomCell& c : roomGrid)
        for (const auto& list : c.room->objects)
          for (const sObj* o : list)
            if (const auto* pad = dynamic_cast<const Teleporter*>(o)) {
              EXPECT_FALSE(pad->flagWord & 0x20000) << "an exit pad in " << roomList();
            }
      // The way out is the end room's stage selector of the next stage,
      // which every level opens; the player uses it standing in its box.
      std::vector<Box> exits;
      for (const RoomCell& c : roomGrid) {
        if (c.room->chunkId != 407) continue;
        for (const auto& list : c.room->objects)
          for (const sObj* o : list) {
            const auto* m = dynamic_cast<const Machine*>(o);
            if (!m || m->machineKind != kMachineStageSelector || m->stageCount() != 1) continue;
            const auto& q = m->outlinePoints;
            ASSERT_GE(q.size(), 4u);
            exits.push_back({std::min(q[0].x, q[2].x), std::min(q[0].y, q[2].y), std::max(q[0].x, q[2].x),
                             std::max(q[0].y, q[2].y)});
          }
      }
      ASSERT_EQ(exits.size(), 1u) << roomList();
      // The players appear with their body's middle at the start point.
      const TilePoint start{playerStart.playerStartPoint.x,
                            playerStart.playerStartPoint.y - playerTuning.halfHeight};
      const Routes r = RouteSearch(grid, playerTuning).explore(start, exits[0]);
      EXPECT_TRUE(r.reached) << "from " << start.x << "," << start.y << " to " << exits[0].left << ","
                             << exits[0].bottom << " through " << roomList();
      EXPECT_TRUE(r.escapes.empty()) << "out of the rooms from " << describe(r.escapes) << " through "
                                     << roomList();
      EXPECT_TRUE(r.traps.empty()) << "no way on from " << describe(r.traps) << " through " << roomList();
    }
  }
}
}  // namespace

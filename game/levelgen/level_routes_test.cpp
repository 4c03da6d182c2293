// A first level of every stage can be played from the players' start to its
// exit pad: the level is generated as a run's first level is, over the
// installed level pieces, and a search walks its collision tiles with the
// moves the player's tuning allows (walking, a plain jump with the run
// speed's air control, falling, landing on floors and drop-through ledges).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/level/level_services.h"
#include "game/level/tile_layout.h"
#include "game/levelgen/level_loading.h"
#include "game/levelgen/test_support.h"
#include "game/player/player_tuning.h"

namespace {

// What a tile cell is to the player's body.
enum Cell : std::uint8_t { kOpen, kSolid, kLedge, kHazard };

// The level's cells in world tiles (y up), open outside what was set.
struct Grid {
  int left = 0, bottom = 0, width = 0, height = 0;
  std::vector<std::uint8_t> cells;

  Grid(int left_, int bottom_, int width_, int height_)
      : left(left_),
        bottom(bottom_),
        width(width_),
        height(height_),
        cells(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kOpen) {}
  Cell at(int x, int y) const {
    if (x < left || y < bottom || x >= left + width || y >= bottom + height) return kOpen;
    return static_cast<Cell>(cells[static_cast<std::size_t>((y - bottom) * width + (x - left))]);
  }
  void set(int x, int y, Cell c) {
    if (x < left || y < bottom || x >= left + width || y >= bottom + height) return;
    std::uint8_t& cell = cells[static_cast<std::size_t>((y - bottom) * width + (x - left))];
    if (cell != kSolid && cell != kHazard) cell = c;
  }
};

struct Box {
  float left = 0, bottom = 0, right = 0, top = 0;
};

// How high and how far a plain jump carries the body, in tiles, from the tuning.
struct JumpReach {
  double height, width;
};
JumpReach jumpReach(const PlayerTuning& t) {
  const double g = 9.8 * t.gravityScale;
  return {t.jumpSpeed * t.jumpSpeed / (2 * g), t.runSpeed * 2 * t.jumpSpeed / g};
}

// The search over the body's places. Time runs in steps of the time the run
// speed takes to cross one tile, so that each step the body moves one column
// left or right or stays in its column while its feet follow the jump's (or
// a fall's) curve; a step is taken only when both columns are clear of solid
// tiles over the whole height the body sweeps in it. Falling, the feet land
// on the first floor or ledge top they cross; rising, they pass ledges. The
// body stands one column wide, as high as the tuning says.
class RouteSearch {
 public:
  RouteSearch(const Grid& grid, const PlayerTuning& t) : grid_(grid), bodyHeight_(2 * t.halfHeight) {
    const double g = 9.8 * t.gravityScale, dt = 1.0 / t.runSpeed;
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

  // Whether a body dropped at `start` (its feet) reaches the box.
  bool reaches(TilePoint start, const Box& exit) const {
    std::unordered_set<std::uint64_t> seen;
    std::deque<State> open;
    const auto push = [&](const State& s) {
      if (seen.insert(s.key()).second) open.push_back(s);
    };
    const int column = static_cast<int>(std::floor(start.x));
    const int base = static_cast<int>(std::lround(start.y));
    if (!clear(column, base, base)) return false;
    push(standable(column, base) ? State{column, base, 0, kStanding} : State{column, base, 0, kFalling});
    while (!open.empty()) {
      const State s = open.front();
      open.pop_front();
      const double y = feet(s);
      if (s.column + 0.5 + 0.4 > exit.left && s.column + 0.5 - 0.4 < exit.right && y < exit.top &&
          y + bodyHeight_ > exit.bottom)
        return true;
      if (s.mode == kStanding) {
        push({s.column, s.base, 0, kJumping});
        for (const int dx : {-1, 1}) {
          const int c = s.column + dx;
          if (!clear(c, s.base, s.base)) continue;
          push({c, s.base, 0, standable(c, s.base) ? kStanding : kFalling});
        }
        continue;
      }
      const auto& curve = curve_[s.mode == kJumping ? 0 : 1];
      if (static_cast<std::size_t>(s.step) + 1 >= curve.size()) continue;
      const double next = s.base + curve[static_cast<std::size_t>(s.step) + 1];
      for (const int dx : {-1, 0, 1}) {
        const int c = s.column + dx;
        if (next >= y) {
          if (clear(s.column, y, next) && clear(c, y, next)) push({c, s.base, s.step + 1, s.mode});
          continue;
        }
        // The first top the feet cross going down, in the column moved to.
        bool landed = false;
        for (int r = static_cast<int>(std::floor(y + kEps)); r >= static_cast<int>(std::ceil(next - kEps));
             --r) {
          const Cell under = grid_.at(c, r - 1);
          if (under != kSolid && under != kLedge) continue;
          if (clear(s.column, r, y) && clear(c, r, y) && standable(c, r)) push({c, r, 0, kStanding});
          landed = true;
          break;
        }
        if (!landed && clear(s.column, next, y) && clear(c, next, y)) push({c, s.base, s.step + 1, s.mode});
      }
    }
    return false;
  }

 private:
  static constexpr double kEps = 1e-6;
  enum Mode : std::uint8_t { kStanding, kJumping, kFalling };
  struct State {
    int column, base, step;
    Mode mode;
    std::uint64_t key() const {
      return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(column)) << 40) |
             (static_cast<std::uint64_t>(static_cast<std::uint16_t>(base)) << 24) |
             (static_cast<std::uint64_t>(static_cast<std::uint16_t>(step)) << 8) | mode;
    }
  };
  double feet(const State& s) const {
    return s.mode == kStanding
               ? s.base
               : s.base + curve_[s.mode == kJumping ? 0 : 1][static_cast<std::size_t>(s.step)];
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
  bool standable(int column, int row) const {
    const Cell under = grid_.at(column, row - 1);
    return (under == kSolid || under == kLedge) && clear(column, row, row);
  }

  const Grid& grid_;
  double bodyHeight_;
  std::vector<double> curve_[2];  // the feet's height by step: a jump, a fall from rest
};

// The grid of the level's rooms from the collision entries their layouts
// made: solid boxes, drop-through ledges, spikes and slopes (a slope's cells
// whose middle it covers).
Grid levelGrid() {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
  for (const RoomCell& c : roomGrid) {
    x0 = std::min(x0, c.column * 30), x1 = std::max(x1, (c.column + c.width) * 30);
    y0 = std::min(y0, c.row * 24), y1 = std::max(y1, (c.row + c.height) * 24);
  }
  Grid grid(x0 - 4, y0 - 4, x1 - x0 + 8, y1 - y0 + 8);
  for (const RoomCell& rc : roomGrid) {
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

// A small room for the search's own check: a floor from x 0 to 40 at row 0,
// walls at both ends, the start at x 2 and an exit box at x 36; between them
// a wall of the given height or a pit of the given width.
Grid fixtureRoom(int wallHeight, int pitWidth) {
  Grid g(-2, -6, 46, 40);
  for (int x = 0; x < 40; ++x) g.set(x, -1, kSolid);
  for (int y = -1; y < 30; ++y) g.set(0, y, kSolid), g.set(39, y, kSolid);
  for (int y = 0; y < wallHeight; ++y) g.set(20, y, kSolid);
  for (int x = 16; x < 16 + pitWidth; ++x)
    for (int y = -6; y < 0; ++y) g.cells[static_cast<std::size_t>((y + 6) * g.width + (x + 2))] = kOpen;
  return g;
}

TEST(RouteSearch, AWallOrAPitPastTheJumpsReachCutsTheWayToTheExit) {
  const JumpReach reach = jumpReach(playerTuning);
  const int climb = static_cast<int>(std::floor(reach.height));
  const int gap = static_cast<int>(std::floor(reach.width));
  ASSERT_GE(climb, 1);
  ASSERT_GE(gap, 1);
  const struct {
    int wall, pit;
    bool reached;
  } cases[] = {
      {0, 0, true},          {climb, 0, true}, {climb + 1, 0, false},
      {climb + 3, 0, false}, {0, gap, true},   {0, gap + 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "wall " << c.wall << " pit " << c.pit);
    const Grid g = fixtureRoom(c.wall, c.pit);
    EXPECT_EQ(RouteSearch(g, playerTuning).reaches({2.5f, 0}, {36, 0, 38, 6}), c.reached);
  }
  // The body rises through a drop-through ledge above its start and lands
  // on it, within the jump's height and no higher, and from there jumps onto
  // a block beside it; a solid ceiling in the ledge's place shuts it in.
  const struct {
    Cell kind;
    int row;
    bool reached;
  } shelves[] = {{kLedge, climb, true}, {kLedge, climb + 1, false}, {kSolid, climb, false}};
  for (const auto& c : shelves) {
    SCOPED_TRACE(::testing::Message() << "shelf " << int(c.kind) << " at " << c.row);
    Grid g = fixtureRoom(0, 0);
    for (int x = 1; x < 13; ++x) g.set(x, c.row - 1, c.kind);
    for (int x = 13; x < 39; ++x)
      for (int y = 0; y < 2 * climb; ++y) g.set(x, y, kSolid);
    const float top = 2.0f * static_cast<float>(climb);
    EXPECT_EQ(RouteSearch(g, playerTuning).reaches({2.5f, 0}, {36, top, 38, top + 4}), c.reached);
  }
}

// One generated level a stage at a time; the loader puts back what it changed.
class FirstLevelRoutes : public ::testing::Test {
 protected:
  zarn::testing::FirstLevels levels;
};

TEST_F(FirstLevelRoutes, AFirstLevelOfEveryStageLeadsFromTheStartToTheExitPad) {
  for (int stage = 0; stage < 8; ++stage) {
    for (const std::int64_t seed : {3, 58, 4711}) {
      SCOPED_TRACE(::testing::Message() << "stage " << stage << " seed " << seed);
      levels.load(stage, seed);
      EXPECT_EQ(themeNumber, zarn::testing::FirstLevels::kThemes[stage]);
      ASSERT_TRUE(levelLoad.explicitStart);
      const Grid grid = levelGrid();
      std::vector<Box> exits;
      std::ostringstream rooms;
      for (const RoomCell& c : roomGrid) {
        if (c.room->layout) rooms << c.room->layout->fileName() << " at " << c.column << "," << c.row << "; ";
        if (!c.room->layout) continue;
        for (const SpawnEntry& e : c.room->layout->objects) {
          if (e.tiledId != 10003 || e.outline.size() < 4) continue;
          exits.push_back({std::min(e.outline[0].x, e.outline[2].x), std::min(e.outline[0].y, e.outline[2].y),
                           std::max(e.outline[0].x, e.outline[2].x),
                           std::max(e.outline[0].y, e.outline[2].y)});
        }
      }
      ASSERT_EQ(exits.size(), 1u) << rooms.str();
      EXPECT_TRUE(RouteSearch(grid, playerTuning).reaches({levelLoad.startX, levelLoad.startY}, exits[0]))
          << "from " << levelLoad.startX << "," << levelLoad.startY << " to " << exits[0].left << ","
          << exits[0].bottom << " through " << rooms.str();
    }
  }
}
}  // namespace

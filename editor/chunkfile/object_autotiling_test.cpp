// The pieces of row, column and two-way autotiling objects as placement,
// deletion and moving leave them, read as frames and as the piece codes the
// writer saves, and the same pieces after saving and loading.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "editor/builder/delete_asset.h"
#include "editor/builder/move_object_data.h"
#include "editor/builder/object_autotiler.h"
#include "editor/chunkfile/chunk_file_test_support.h"
#include "editor/common/ds_helpers.h"

namespace morvick {
namespace {

using gm::Value;
using testsupport::ChunkFileTest;

constexpr double kRow = 900, kRowN4 = 901, kWall = 902, kJoin = 903, kJoinOff = 904, kOther = 905;
constexpr double kTwoWay = 910, kTwoWayN2 = 911, kColumn = 920;

class ObjectAutotiling : public ChunkFileTest {
 protected:
  void SetUp() override {
    ChunkFileTest::SetUp();
    const Value rowFamily = Value::array({Value::array({3, kRow}), Value::array({3, kWall})});
    record(3, kRow, "TEST_ROW",
           {{"autotilableHor", Value::array({0, 2})}, {"autotilableWithHor", rowFamily}});
    record(3, kRowN4, "TEST_ROW4", {{"autotilableHor", Value::array({0, 4})}});
    // A family member that counts but is never re-pieced.
    record(3, kWall, "TEST_ROWWALL", {{"autotilableWithHor", rowFamily}, {"imgIndex", 7}});
    record(3, kJoin, "TEST_DROP", {{"autotilableHor", Value::array({1, 2})}, {"collisionType", "d"}});
    record(3, kJoinOff, "TEST_DROPOFF",
           {{"autotilableHor", Value::array({1, 2})}, {"collisionType", "d"}, {"maskOriginXOffset", 4}});
    record(3, kOther, "TEST_OTHER", {{"autotilableHor", Value::array({0, 2})}});
    record(3, kTwoWay, "TEST_TRACE", {{"autotilableHorVer", Value::array({0, 4})}});
    record(3, kTwoWayN2, "TEST_TRACE2", {{"autotilableHorVer", Value::array({0, 2})}});
    record(3, kColumn, "TEST_PILLAR", {{"autotilableVer", Value::array({0, 2})}});
    newChunk("Autotiling", 2, 2);
  }

  double put(double index, double x, double y) {
    double id = -4;
    gm::with(*builder_, [&](gm::Instance&) { id = builderPlaceAsset(x, y, 3, index); });
    EXPECT_GE(id, 0) << index << " at " << x << ", " << y;
    return id;
  }
  void remove(double id) {
    Value action;
    gm::with(*builder_, [&](gm::Instance&) { action = builderDeleteAsset(id); });
    freeUndoAction(action);
  }
  static objBuilderPlacedObject& obj(double id) { return *gm::instance<objBuilderPlacedObject>(id); }

  // A layout as text, one character a 16-pixel cell from (x0, y0): the
  // letters name assets, '#' a solid tile, anything else nothing. The
  // objects in reading order.
  std::vector<double> layout(const std::string& text, const std::map<char, double>& assets, double x0 = 0,
                             double y0 = 64) {
    std::vector<std::pair<double, double>> tiles;
    std::vector<std::tuple<double, double, double>> objects;
    double x = x0, y = y0;
    for (const char c : text) {
      if (c == '\n') {
        x = x0, y += 16;
        continue;
      }
      if (c == '#') tiles.emplace_back(x, y);
      if (assets.count(c)) objects.emplace_back(assets.at(c), x, y);
      x += 16;
    }
    for (const auto& [tx, ty] : tiles) tile(0, kSolid, tx, ty);
    std::vector<double> ids;
    // One placement a frame, as the editor makes them: a neighbour binds its
    // record in its first step, and only then does the retiling around a
    // later placement see it.
    for (const auto& [index, ox, oy] : objects) {
      ids.push_back(put(index, ox, oy));
      runner_->step();
    }
    return ids;
  }

  // The piece code the writer saves for the object.
  static std::string code(double id) {
    const double list = gm::ds_list_create(), entry = gm::ds_map_create();
    addSpecialParametersToMap(id, entry, list, "TEST_KEYS");
    const Value piece = gm::ds_map_find_value(entry, "tPiece");
    gm::ds_map_destroy(entry);
    gm::ds_list_destroy(list);
    return piece.isString() ? piece.asString() : "-";
  }
  static std::string frames(const std::vector<double>& ids) {
    std::string s;
    for (const double id : ids)
      s += (s.empty() ? "" : " ") + std::to_string(static_cast<int>(obj(id).image_index));
    return s;
  }
  static std::string codes(const std::vector<double>& ids) {
    std::string s;
    for (const double id : ids) s += (s.empty() ? "" : " ") + code(id);
    return s;
  }
  void clearObjects() {
    gm::with<objBuilderPlacedObject>([](objBuilderPlacedObject& o) { gm::instance_destroy(o); });
    newChunk("Autotiling", 2, 2);
  }
};

struct LayoutCase {
  const char* name;
  const char* text;
  std::map<char, double> assets;
  const char* frames;
  const char* codes;
};

void runLayouts(ObjectAutotiling& t, const std::vector<LayoutCase>& cases,
                const std::function<std::vector<double>(const LayoutCase&)>& lay,
                const std::function<std::string(const std::vector<double>&)>& frames,
                const std::function<std::string(const std::vector<double>&)>& codes,
                const std::function<void()>& clear) {
  (void)t;
  for (const LayoutCase& c : cases) {
    const std::vector<double> ids = lay(c);
    EXPECT_EQ(frames(ids), c.frames) << c.name;
    EXPECT_EQ(codes(ids), c.codes) << c.name;
    clear();
  }
}

#define RUN_LAYOUTS(cases)                                                         \
  runLayouts(                                                                      \
      *this, cases, [&](const LayoutCase& c) { return layout(c.text, c.assets); }, \
      [](const std::vector<double>& ids) { return frames(ids); },                  \
      [](const std::vector<double>& ids) { return codes(ids); }, [&] { clearObjects(); })

TEST_F(ObjectAutotiling, RowPiecesFromLayouts) {
  const std::map<char, double> a{{'a', kRow}}, w{{'a', kRow}, {'w', kWall}};
  const std::vector<LayoutCase> cases = {
      {"a run of four steps through the variants", "aaaa", a, "0 3 2 5", "L0 M1 M0 R1"},
      {"a lone object is a middle", "..a", a, "2", "M0"},
      {"a one-tile gap joins nothing", "a.a", a, "2 2", "M0 M0"},
      {"a neighbour one row off is none", "a\n.a", a, "2 3", "M0 M1"},
      {"a member without the key counts and keeps its frame", "awa", w, "0 7 4", "L0 - R0"},
      {"another family neither counts nor changes", "aoa", {{'a', kRow}, {'o', kOther}}, "2 3 2", "M0 M1 M0"},
      {"a solid tile beside a joining object counts", "#j", {{'j', kJoin}}, "5", "R1"},
      {"without the flag a tile is nothing", "#a", a, "3", "M1"},
      {"tiles on both sides: a middle", "#j#", {{'j', kJoin}}, "3", "M1"},
      {"a left edge off the grid never joins tiles", "#j.", {{'j', kJoinOff}}, "3", "M1"},
      {"but still joins objects", "jj", {{'j', kJoinOff}}, "0 5", "L0 R1"},
      {"n = 4", "bbbbb", {{'b', kRowN4}}, "0 5 6 7 8", "L0 M1 M2 M3 R0"},
  };
  RUN_LAYOUTS(cases);
}

TEST_F(ObjectAutotiling, TwoWayPiecesFromLayouts) {
  const std::vector<LayoutCase> cases = {
      {"a row of four with n = 4", "vvvv", {{'v', kTwoWay}}, "4 9 10 15", "LX0 HX1 HX2 RX3"},
      {"a square with n = 2", "vv\nvv", {{'v', kTwoWayN2}}, "14 17 19 20", "TL0 TR1 BL1 BR0"},
      {"diagonal objects are never neighbours", "v.\n.v", {{'v', kTwoWayN2}}, "0 0", "MX0 MX0"},
      {"a plus: the middle joins all four",
       ".v.\nvvv\n.v.",
       {{'v', kTwoWayN2}},
       "9 3 0 7 13",
       "TX1 LX1 MX0 RX1 BX1"},
  };
  RUN_LAYOUTS(cases);
}

TEST_F(ObjectAutotiling, ColumnPiecesFromLayouts) {
  const std::vector<LayoutCase> cases = {
      {"a column", "c\nc\nc", {{'c', kColumn}}, "0 3 4", "T0 M1 B0"},
      {"a gap", "c\n.\nc", {{'c', kColumn}}, "2 2", "M0 M0"},
      {"side by side is no neighbour", "cc", {{'c', kColumn}}, "2 2", "M0 M0"},
  };
  runLayouts(
      *this, cases, [&](const LayoutCase& c) { return layout(c.text, c.assets, 0, 0); },
      [](const std::vector<double>& ids) { return frames(ids); },
      [](const std::vector<double>& ids) { return codes(ids); }, [&] { clearObjects(); });
}

TEST_F(ObjectAutotiling, AStretchedColumnObjectTakesItsVariantFromTheRecordsHeight) {
  const double top = put(kColumn, 0, 64), below = put(kColumn, 0, 96);
  obj(top).maskHeight = 2;  // 64 to 96: the lower object now sits right under it
  autotileVerTile(top, false, -4);
  // floor(96 / 16) mod 2 = 0; the object's own height would give floor(96 / 32) mod 2 = 1.
  EXPECT_EQ(code(below), "B0");
  EXPECT_EQ(code(top), "T0");
}

TEST_F(ObjectAutotiling, NegativePositionsKeepTheirPiece) {
  // A chunk file may hold objects left of the chunk; their variant stays
  // within the piece's frames.
  auto& a = gm::instance_create_depth<objBuilderPlacedObject>(-16, 64, 0);
  a.category = 3, a.categorySelection = kRow;
  autotileHorTile(a.id(), false, -4);
  EXPECT_EQ(a.image_index, 3);  // the middle, variant 1, not frame 1 of the left end
  auto& v = gm::instance_create_depth<objBuilderPlacedObject>(-16, -32, 0);
  v.category = 3, v.categorySelection = kTwoWay;
  autotileHorVerTile(v.id(), false, -4);
  EXPECT_EQ(v.image_index, 1);  // column 3, row 2: variant (3 + 2) mod 4
  auto& c = gm::instance_create_depth<objBuilderPlacedObject>(400, -16, 0);
  c.category = 3, c.categorySelection = kColumn;
  autotileVerTile(c.id(), false, -4);
  EXPECT_EQ(c.image_index, 1 * 2 + 1);
}

TEST_F(ObjectAutotiling, DeletingTheMiddleOfARunLeavesTwoMiddles) {
  const std::vector<double> ids = layout("aaa", {{'a', kRow}});
  ASSERT_EQ(codes(ids), "L0 M1 R0");
  remove(ids[1]);
  EXPECT_EQ(codes({ids[0], ids[2]}), "M0 M0");
  // With excludeSelf the object that goes keeps its frame.
  const std::vector<double> more = layout("aaa", {{'a', kRow}}, 0, 128);
  autotileHorTile(more[1], true, -4);
  EXPECT_EQ(frames(more), "2 3 2");
}

// Random placements, deletions and moves: after each, every frame is what
// a saved and reloaded chunk shows once its objects have autotiled.
TEST_F(ObjectAutotiling, EditsGiveThePiecesOfTheReloadedChunk) {
  for (const double asset : {kRow, kTwoWayN2, kColumn}) {
    std::mt19937 random(static_cast<unsigned>(asset));
    std::vector<double> ids;
    const auto cellFree = [&](double x, double y) {
      for (const double id : ids)
        if (obj(id).x == x && obj(id).y == y) return false;
      return true;
    };
    const auto pick = [&](double& x, double& y) {
      x = 16.0 * static_cast<double>(random() % 8);
      y = 64 + 16.0 * static_cast<double>(random() % 6);
    };
    for (int edit = 0; edit < 80; ++edit) {
      const unsigned kind = ids.empty() ? 0 : random() % 3;
      double x, y;
      pick(x, y);
      if (kind == 0 && cellFree(x, y)) {
        ids.push_back(put(asset, x, y));
      } else if (kind == 1) {
        const std::size_t at = random() % ids.size();
        remove(ids[at]);
        ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
      } else if (kind == 2 && cellFree(x, y)) {
        auto& o = obj(ids[random() % ids.size()]);
        const double px = o.x, py = o.y;
        o.x = x, o.y = y;
        moveObjectData(px, py, o.id());
      }
      runner_->step();
      std::map<std::pair<double, double>, double> now;
      for (const double id : ids) now[{obj(id).x, obj(id).y}] = obj(id).image_index;
      ASSERT_TRUE(saveLevel("levelpieces/P.zrlv", true, true, false));
      ASSERT_TRUE(loadLevel("levelpieces/P.zrlv", true, false));
      runner_->step(2);
      std::map<std::pair<double, double>, double> loaded;
      gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& o) {
        loaded[{o.x, o.y}] = o.image_index;
      });
      ASSERT_EQ(now, loaded) << "asset " << asset << ", edit " << edit << " (kind " << kind << ")";
      ids.clear();
      gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& o) { ids.push_back(o.id()); });
    }
    clearObjects();
  }
}

// A load arms one autotiling pass for each of its objects, and the passes of
// one step share one snapshot of the objects: every object takes the piece
// that a pass of its own over a snapshot of its own gives it, in the same
// order. Hundreds of objects of every scheme, tiles beside the joining ones.
TEST_F(ObjectAutotiling, ALoadsSharedPassesGiveEachObjectsOwnPieces) {
  struct OwnSnapshots {
    using Scope = void (*)(const std::function<void()>&);
    Scope kept = objBuilderPlacedObject::type().alarmScope;
    OwnSnapshots() { gm::setAlarmScope(objBuilderPlacedObject::type(), nullptr); }
    ~OwnSnapshots() { gm::setAlarmScope(objBuilderPlacedObject::type(), kept); }
  };
  ASSERT_NE(objBuilderPlacedObject::type().alarmScope, nullptr);
  const auto loaded = [&] {
    EXPECT_TRUE(loadLevel("levelpieces/Many.zrlv", true, false));
    runner_->step(2);
    std::vector<std::tuple<double, double, double>> pieces;
    gm::with<objBuilderPlacedObject>(
        [&](objBuilderPlacedObject& o) { pieces.emplace_back(o.x, o.y, o.image_index); });
    return pieces;
  };
  const double assets[] = {kRow, kRowN4, kWall, kJoin, kOther, kTwoWay, kTwoWayN2, kColumn};
  for (const unsigned seed : {3u, 4u}) {
    std::mt19937 random(seed);
    for (int row = 0; row < 20; ++row)
      for (int column = 0; column < 40; ++column) {
        const double x = column * 16.0, y = 64 + row * 16.0;
        const unsigned pick = random() % 12;
        if (pick < 8) put(assets[pick], x, y);
        if (pick == 8) tile(0, kSolid, x, y);
      }
    runner_->step();
    ASSERT_TRUE(saveLevel("levelpieces/Many.zrlv", true, true, false));
    const auto shared = loaded();
    ASSERT_GT(shared.size(), std::size_t{400});
    std::set<double> frames;
    for (const auto& [x, y, frame] : shared) frames.insert(frame);
    EXPECT_GT(frames.size(), std::size_t{10}) << "seed " << seed;
    {
      const OwnSnapshots own;
      EXPECT_EQ(loaded(), shared) << "seed " << seed;
    }
    clearObjects();
  }
}

}  // namespace
}  // namespace morvick

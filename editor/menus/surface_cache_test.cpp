#include "editor/menus/surface_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/text/text_test_support.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

using gm::Value;

class SurfaceCache : public testsupport::TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    map_ = gm::ds_map_create();
    gm::graphics::setDrawObserver([this](const gm::graphics::DrawnPicture& p) { drawn_.push_back(p); });
  }
  void TearDown() override {
    gm::graphics::setDrawObserver({});
    gm::ds_map_destroy(map_);
    TextFixture::TearDown();
  }
  // A script that refills every key with fresh surfaces (or with dead handles).
  Value rebuild(std::vector<const char*> keys, bool dead = false) {
    return gm::method(Value(), [this, keys, dead](Value&, std::span<Value>) {
      ++rebuilds_;
      for (const char* k : keys) {
        double s = gm::surface_create(4, 4);
        if (dead) gm::surface_free(s);
        gm::ds_map_set(map_, k, s);
      }
      return Value();
    });
  }
  void draw(const char* key, const Value& script) {
    drawSurfaceFromMapRecreateExt(map_, key, 10, 20, 2, 3, 45, 255, 0.5, script);
  }
  double map_ = -1;
  int rebuilds_ = 0;
  std::vector<gm::graphics::DrawnPicture> drawn_;
};

TEST_F(SurfaceCache, FreeingTheSurfacesOfAMap) {
  freeSurfacesInMap(map_);
  EXPECT_EQ(gm::ds_map_size(map_), 0);
  const double a = gm::surface_create(4, 4), b = gm::surface_create(4, 4), lost = gm::surface_create(4, 4);
  gm::surface_free(lost);
  gm::ds_map_set(map_, "a", a);
  gm::ds_map_set(map_, 7, b);
  gm::ds_map_set(map_, "lost", lost);
  gm::ds_map_set(map_, "none", Value());
  gm::ds_map_set(map_, "again", a);  // one surface under two keys is freed once
  freeSurfacesInMap(map_);
  EXPECT_FALSE(gm::surface_exists(a) || gm::surface_exists(b));
  EXPECT_EQ(gm::ds_map_size(map_), 0);
  freeSurfacesInMap(map_);
  EXPECT_EQ(gm::ds_map_size(map_), 0);
  freeSurfacesInMap(-4);  // no map: nothing to do
}

TEST_F(SurfaceCache, DrawingFromTheMap) {
  const Value script = rebuild({"a", "b", "c"});
  // Nothing stored under the key: nothing drawn, no rebuild.
  draw("a", script);
  EXPECT_TRUE(drawn_.empty());
  EXPECT_EQ(rebuilds_, 0);
  // A live surface is drawn as asked.
  gm::script_execute(script);
  rebuilds_ = 0;
  const double a = gm::ds_map_find_value(map_, "a").asReal();
  draw("a", script);
  ASSERT_EQ(drawn_.size(), 1u);
  EXPECT_TRUE(drawn_[0].surface);
  EXPECT_EQ(drawn_[0].index, a);
  EXPECT_EQ(std::vector<double>({drawn_[0].x, drawn_[0].y, drawn_[0].xscale, drawn_[0].yscale,
                                 drawn_[0].rotation, drawn_[0].colour, drawn_[0].alpha}),
            std::vector<double>({10, 20, 2, 3, 45, 255, 0.5}));
  EXPECT_EQ(rebuilds_, 0);
  // Three lost labels in one frame: one rebuild, each drawn from its fresh surface.
  gm::graphics::loseSurfaces();
  drawn_.clear();
  for (const char* k : {"a", "b", "c"}) draw(k, script);
  EXPECT_EQ(rebuilds_, 1);
  ASSERT_EQ(drawn_.size(), 3u);
  EXPECT_EQ(drawn_[2].index, gm::ds_map_find_value(map_, "c").asReal());
  EXPECT_TRUE(gm::surface_exists(drawn_[0].index));
}

TEST_F(SurfaceCache, ARebuildThatStoresNothingUsableDrawsNothing) {
  gm::ds_map_set(map_, "a", gm::surface_create(4, 4));
  gm::graphics::loseSurfaces();
  // The key goes missing.
  draw("a", gm::method(Value(), [this](Value&, std::span<Value>) {
         gm::ds_map_delete(map_, "a");
         return Value();
       }));
  EXPECT_TRUE(drawn_.empty());
  // A dead handle comes back; the editor goes on.
  gm::ds_map_set(map_, "a", -1);
  draw("a", rebuild({"a"}, true));
  EXPECT_EQ(rebuilds_, 1);
  EXPECT_TRUE(drawn_.empty());
  // No script to rebuild with.
  draw("a", -4);
  EXPECT_TRUE(drawn_.empty());
}

}  // namespace
}  // namespace morvick

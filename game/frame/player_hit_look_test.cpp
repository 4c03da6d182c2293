// A foe's touch on the player shows: the figure drawn in the frames after
// the hit is the stand-in sheet's struck picture (a red body under a white
// rim), not the standing one, and the knock-back carries it off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "game/enemies/enemy_pattern.h"
#include "game/frame/chunk_room_harness.h"
#include "game/fx/fx_stand_ins.h"
#include "game/render/drawable.h"
#include "game/render/fx_catalogue.h"
#include "game/render/fx_registry.h"
#include "game/render/render_helpers.h"
#include "game/render/test_support.h"
#include "game/world/player.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/win32/test_folder.h"

namespace {

// A foe that stands still and hurts by touch alone.
class TouchingFoe : public EnemyUnit {
 public:
  TouchingFoe(float x, float y) : EnemyUnit(b2_staticBody, 13, x, y, 1, 1, {}, 0) {
    spawnTime = 0;
    addBox(0.5f, 0.5f, 1, 0x2);
  }
  void draw(double, int) override {}
  void setup() override {}
};

class PlayerHitLook : public zarn::testing::ChunkRoom {
 protected:
  // The sheet pixel at the middle of the frame the player's figure was last
  // drawn with: the texture coordinates of its quad mapped onto the picture.
  raster::Pixel drawnMiddle(sPlayer& p, const raster::Image& sheet) {
    for (Vertex& v : spineDraw::quadBatching.quadScratch) v.y = 1e9f;
    p.draw(gameClocks.gameClock, 1);
    float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
    for (const Vertex& v : spineDraw::quadBatching.quadScratch) {
      if (v.y > 1e8f) continue;
      u0 = std::min(u0, v.u), u1 = std::max(u1, v.u), v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
    }
    EXPECT_LT(u0, u1) << "nothing drawn";
    if (u0 >= u1) return 0;
    // The body's middle lies a little below the frame's.
    return sheet.at(static_cast<int>((u0 + u1) / 2 * sheet.width()),
                    static_cast<int>((v0 * 0.45f + v1 * 0.55f) * sheet.height()));
  }
};

TEST_F(PlayerHitLook, AFoesTouchShowsTheStruckFigure) {
  std::string chunk = zarn::testing::oneCellChunk();
  chunk.resize(chunk.size() - 2);  // the last entry's ", "
  chunk += "]";
  ASSERT_NO_FATAL_FAILURE(loadRoom("hit_look.zrlv", chunk));
  sPlayer* player = addPlayer(15, 2.6f);
  std::optional<render_testing::StandInFrames> art;
  art.emplace([&] {
    player->drawable.reset();
    fxRegistry.prototypes[424].reset();
  });
  writeFxStandIns(std::filesystem::current_path());
  fxRegistry.load(424);
  player->drawable = copyFx(424);
  ASSERT_TRUE(player->drawable) << "no figure of the first character";
  player->drawable->neverCull = true;
  const std::string bytes =
      win32::testing::TestFolder::read("data/spriteexports/" + fxCatalogueRow(424)->asset + ".png");
  const auto sheet =
      raster::decode_image(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(sheet);

  frames(20);  // standing on the floor
  const raster::Pixel standing = drawnMiddle(*player, *sheet);
  const std::int64_t hp = player->getHp();
  const float at = player->x();
  room->units.push_back(std::make_unique<TouchingFoe>(player->x(), player->y()));
  frames(3);
  ASSERT_LT(player->getHp(), hp) << "the foe's touch did not hit";
  const raster::Pixel shown = drawnMiddle(*player, *sheet);
  EXPECT_NE(shown, standing) << "the hit figure looks as the standing one";
  EXPECT_GT(raster::red(shown), 200) << "the figure shows no struck red";
  EXPECT_LT(raster::green(shown), 130) << "the figure shows no struck red";
  EXPECT_LT(raster::blue(shown), 130) << "the figure shows no struck red";
  // The knock-back carries the figure off, and once the stun is over and it
  // stands again it is drawn standing.
  frames(120);
  EXPECT_GT(std::abs(player->x() - at), 1.0f) << "no knock-back";
  EXPECT_EQ(drawnMiddle(*player, *sheet), standing) << "the struck figure stays after the stun";
  art.reset();
}

}  // namespace

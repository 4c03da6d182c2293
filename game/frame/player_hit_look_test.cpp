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
#include <utility>

#include "game/core/controls.h"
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

using zarn::testing::StillFoe;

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
  ASSERT_NO_FATAL_FAILURE(loadRoom("hit_look.zrlv", zarn::testing::floorOnlyChunk()));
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
  room->units.push_back(std::make_unique<StillFoe>(player->x(), player->y()));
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

// The characters drawn from skeletons show a hit as plainly: while the stun
// lasts the part drawn last, over the whole body, is the struck red of the
// rig's page, and once the player stands again it is gone.
TEST_F(PlayerHitLook, EverySkeletonCharacterShowsItsStruckFigure) {
  ASSERT_NO_FATAL_FAILURE(loadRoom("hit_look.zrlv", zarn::testing::floorOnlyChunk()));
  sPlayer* player = addPlayer(15, 2.6f);
  const struct { int character, fx; } characters[] = {{2, 446}, {3, 447}, {4, 453}, {5, 452}};
  std::optional<render_testing::StandInFrames> art;
  art.emplace([&] {
    player->drawable.reset();
    for (const auto& c : characters) fxRegistry.prototypes[static_cast<std::size_t>(c.fx)].reset();
  });
  writeFxStandIns(std::filesystem::current_path());
  for (const auto& c : characters) {
    SCOPED_TRACE(c.character);
    fxRegistry.load(c.fx);
    player->character = c.character;
    player->drawable = copyFx(c.fx);
    ASSERT_TRUE(player->drawable) << "no figure of the character";
    player->drawable->neverCull = true;
    player->animationIndex = -1;
    const std::string bytes =
        win32::testing::TestFolder::read("data/SpineExports/" + fxCatalogueRow(c.fx)->asset + "/page.png");
    const auto page =
        raster::decode_image(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(page);
    const auto struckRed = [](raster::Pixel p) {
      return raster::red(p) > 200 && raster::green(p) < 130 && raster::blue(p) < 130;
    };

    frames(20);  // standing on the floor
    EXPECT_FALSE(struckRed(drawnMiddle(*player, *page))) << "struck before any hit";
    const std::int64_t hp = player->getHp();
    StillFoe* foe = room->units.push_back(std::make_unique<StillFoe>(player->x(), player->y()));
    frames(3);
    room->units.erase(foe);
    ASSERT_LT(player->getHp(), hp) << "the foe's touch did not hit";
    EXPECT_TRUE(struckRed(drawnMiddle(*player, *page))) << "the figure shows no struck red";
    frames(120);
    EXPECT_FALSE(struckRed(drawnMiddle(*player, *page))) << "the struck figure stays after the stun";
    player->revive(player->maxHp);
  }
  art.reset();
}

// A foe's touch knocks the player back away from the way it faces, and the
// stun that follows keeps it so whatever is held: the key it ran with does
// not steer it back. A jump pressed during the stun and held on is made
// once the stun is over and the player is back on its feet; without one the
// player only lands.
TEST_F(PlayerHitLook, TheKnockBackOutlastsTheHeldKeysAndAJumpPressedInTheStunIsTaken) {
  ASSERT_NO_FATAL_FAILURE(loadRoom("hit_stun.zrlv", zarn::testing::floorOnlyChunk()));
  sPlayer* player = addPlayer(15, 2.6f);
  Controls& c = player->controls;
  // One frame with what is held now held before in the next.
  const auto frame = [&] {
    frames(1);
    for (const auto& [now, before] : {std::pair<int, int>{Controls::kLeft, Controls::kLeftBefore},
                                      {Controls::kRight, Controls::kRightBefore},
                                      {16, 17}})
      c.fields[static_cast<std::size_t>(before)] = c.fields[static_cast<std::size_t>(now)];
  };
  const struct {
    const char* name;
    int held;    // the key held through the hit and the stun
    float away;  // the way the knock-back goes: away from the way it faces
    bool jump;   // jump pressed in the stun and held on
  } cases[] = {
      {"running right", Controls::kRight, -1, false},
      {"running left", Controls::kLeft, 1, false},
      {"running right, jump pressed in the stun", Controls::kRight, -1, true},
      {"running left, jump pressed in the stun", Controls::kLeft, 1, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    c.clear();
    player->setPositionXY(15, 2.6f);
    player->body->SetLinearVelocity(b2Vec2(0, 0));
    for (int i = 0; i < 70; ++i) frame();  // standing, and past the last touch's grace
    ASSERT_TRUE(player->onGround);
    ASSERT_NE(player->status, 4);
    c.fields[static_cast<std::size_t>(k.held)] = true;
    for (int i = 0; i < 3; ++i) frame();
    const std::int64_t hp = player->getHp();
    StillFoe* foe =
        room->units.push_back(std::make_unique<StillFoe>(player->x() - k.away * 0.5f, player->y()));
    for (int i = 0; i < 5 && player->getHp() == hp; ++i) frame();
    room->units.erase(foe);
    ASSERT_LT(player->getHp(), hp) << "the foe's touch did not hit";
    const float hitAt = player->x();
    for (int i = 0; i < 60 && player->status == 4; ++i) {
      if (i == 4 && k.jump) c.fields[16] = true;
      frame();
    }
    ASSERT_NE(player->status, 4) << "the stun did not end";
    EXPECT_GT((player->x() - hitAt) * k.away, 1.0f) << "not knocked back through the stun";
    const float stunEnd = player->y();
    float highest = stunEnd;
    for (int i = 0; i < 45; ++i) {
      frame();
      highest = std::max(highest, player->y());
    }
    if (k.jump)
      EXPECT_GT(highest - stunEnd, 2.0f) << "the jump pressed in the stun was lost";
    else
      EXPECT_LT(highest - stunEnd, 0.5f) << "a jump nobody pressed";
  }
  c.clear();
}

}  // namespace

#include "game/world/player.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/sound_system.h"
#include "game/core/sound_tables.h"
#include "game/core/test_support.h"
#include "platform/win32/message_box.h"
#include "platform/win32/test_folder.h"

namespace {

constexpr int kChargeLoop = 2, kSlideLoop = 1;

using zarn::testing::eventOf;

class PlayerSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    win32::setHeadless(true);
    zarn::testing::startRecordingSound(dir, {kChargeLoop, kSlideLoop});
    ASSERT_NE(SoundSystem::studio(), nullptr);
  }
  void TearDown() override { SoundSystem::resetState(); }
  std::vector<audio::Call> callsOf(const std::string& action) const {
    std::vector<audio::Call> out;
    for (const auto& c : SoundSystem::studio()->calls())
      if (c.action == action) out.push_back(c);
    return out;
  }

  win32::testing::TestFolder dir;
  zarn::testing::LogCapture log;
  b2World world{b2Vec2(0, -9.8f)};
};

TEST_F(PlayerSounds, EachPlayerMovesItsOwnLoopsAndStopsThemWhenDeleted) {
  auto first = std::make_unique<sPlayer>(&world, 8, 12, 0.1f, 1, -1, 0);
  auto second = std::make_unique<sPlayer>(&world, 20, 5, 0.1f, 1, -1, 1);
  const auto charge = first->startLoopSound(kChargeLoop);
  const auto slide = second->startLoopSound(kSlideLoop);
  EXPECT_EQ(SoundSystem::positionalSounds().size(), 2u);

  first->chargeTime = 1500;
  second->setPosition(b2Vec2(21, 6));
  SoundSystem::studio()->clearCalls();
  first->updateLoopSounds();
  second->updateLoopSounds();
  const auto moves = callsOf("set3DAttributes");
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].target, eventOf(kChargeLoop));
  EXPECT_FLOAT_EQ(moves[0].position.x, 8);
  EXPECT_FLOAT_EQ(moves[0].position.y, 12);
  EXPECT_EQ(moves[1].target, eventOf(kSlideLoop));
  EXPECT_FLOAT_EQ(moves[1].position.x, 21);
  EXPECT_FLOAT_EQ(moves[1].position.y, 6);
  const auto params = callsOf("setParameter");
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(params[0].name, "weaponCharge");
  EXPECT_FLOAT_EQ(params[0].value, 1.5f);
  EXPECT_FLOAT_EQ(params[1].value, 0);

  // A stopped loop is no longer moved; the other player's loop is untouched.
  EXPECT_TRUE(first->stopLoopSound(charge));
  EXPECT_FALSE(first->stopLoopSound(slide));  // not its sound
  EXPECT_TRUE(isSoundPlaying(slide));
  SoundSystem::studio()->clearCalls();
  first->updateLoopSounds();
  EXPECT_TRUE(callsOf("set3DAttributes").empty());

  second.reset();
  EXPECT_FALSE(isSoundPlaying(slide));
  EXPECT_TRUE(SoundSystem::positionalSounds().empty());
}

TEST(Player, IsBuiltAsTheFrameAsksAndKeepsItsPlace) {
  b2World world(b2Vec2(0, -9.8f));
  sPlayer p(&world, 8, 12, 0.1f, 1, -1, 4);
  EXPECT_EQ(p.kind, 3);
  EXPECT_EQ(p.character, 4);
  EXPECT_EQ(p.pendingSwapCharacter, 6);
  EXPECT_FLOAT_EQ(p.getPosition().x, 8);
  EXPECT_FLOAT_EQ(p.getPosition().y, 12);
  ASSERT_NE(p.getBody(), nullptr);
  EXPECT_EQ(bodyObject(p.getBody()), &p);
  sPlayer bodiless(nullptr, 3, 4, 0.1f, 1, -1, 0);
  EXPECT_FLOAT_EQ(bodiless.getPosition().x, 3);
  EXPECT_EQ(bodiless.getBody(), nullptr);
}

}  // namespace

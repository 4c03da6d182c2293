// What a chunk file's object keys make of the room's objects, loaded as an
// editor test: a tutorial prompt's message from its "type", and a bolt
// pair's distance held to a beam the level can draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/frame/chunk_room_harness.h"
#include "game/objects/room_objects.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"

namespace {
std::string object(const std::string& id, int column, int row, const std::string& extra = "") {
  return R"({"cat": "o", "id": ")" + id + R"(", "x": )" + std::to_string(column * 16) + R"(, "y": )" +
         std::to_string(row * 16) + extra + "}";
}

class ChunkKeysRoom : public zarn::testing::ChunkRoom {
 protected:
  void TearDown() override {
    ChunkRoom::TearDown();
    fxRegistry.prototypes[339].reset();
  }
  template <class T>
  std::vector<T*> all() const {
    std::vector<T*> out;
    for (sObj* o : worldLists.machines)
      if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
    return out;
  }
};

TEST_F(ChunkKeysRoom, ATutorialPromptShowsTheMessageItsTypeNames) {
  const struct {
    const char* id;
    const char* keys;
    int action;  // the prompt's action shows which message it was given
  } cases[] = {
      {"TUTORIALPROMPT", R"(, "type": 3)", 9},
      {"TUTMSG", R"(, "type": 7)", 4},
      {"TUTORIALPROMPT", R"(, "direction": 3)", 1},  // the direction is no message: message 0
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + c.keys);
    ASSERT_NO_FATAL_FAILURE(loadRoom("prompt" + std::to_string(n++) + ".zrlv",
                                     zarn::testing::oneCellChunk() + object(c.id, 18, 16, c.keys) + "]"));
    const auto prompts = all<TutorialPrompt>();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0]->action, c.action);
    clearLevelWorld(0);
  }
}

TEST_F(ChunkKeysRoom, ABoltPairsPostsStandAtMostAHundredUnitsApart) {
  const struct {
    const char* distance;
    float apart;
    bool cut;
  } cases[] = {
      {"96", 6, false},          // 6 units
      {"256000000", 100, true},  // 16,000,000 units
      {"-1.0e30", 100, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    level.log.clear();
    const std::string keys = std::string(R"(, "period": 2000, "moveAngle": 0, "distance": )") + c.distance;
    ASSERT_NO_FATAL_FAILURE(loadRoom("bolt" + std::to_string(n++) + ".zrlv",
                                     zarn::testing::oneCellChunk() + object("BOLTPAIR", 4, 21, keys) + "]"));
    const auto posts = all<BoltPair>();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_NEAR(std::fabs(posts[1]->x() - posts[0]->x()), c.apart, 0.01f);
    const auto lines = level.log.lines();
    EXPECT_EQ(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("bolt pair distance "); }),
              c.cut);
    clearLevelWorld(0);
  }
}

}  // namespace

// Names and authors of any length, from a chunk file or from the service,
// keep every frame of the pages that show them short: the cut to a width or
// a height must not grow with the square of the text.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "editor/menus/obj_main_menu.h"
#include "editor/menus/online_chunk_list.h"
#include "editor/menus/service_test_support.h"
#include "editor/service/testing/stand_in_service.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"

namespace morvick {
namespace {

// Far above what a frame takes, even sanitised on a loaded machine, and far
// below what measuring the text once per dropped character takes.
constexpr std::chrono::milliseconds kFrameBudget{1000};

// 100,000 characters: words the wrap can break at, then a run it cannot.
std::string longName() {
  return std::string(50000, 'W') + std::string(10000, ' ') + "name " + std::string(39995, 'i');
}

// An author's name as long, beginning otherwise, so that a cut drawn of the
// chunk's name cannot be one of the author's.
std::string longAuthor() { return "Ada" + std::string(99997, 'W'); }

class LongNames : public testsupport::ChunkCardFixture {
 protected:
  // Frames of the page, each within the budget; the texts drawn by the last.
  void framesInTime(int count, const char* what) {
    for (int i = 0; i < count; ++i) {
      const auto start = std::chrono::steady_clock::now();
      step();
      const auto took = std::chrono::steady_clock::now() - start;
      EXPECT_LT(took, kFrameBudget) << what << ", frame " << i << ": "
                                    << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                                    << " ms";
    }
  }
  // Whether the last frame drew a cut of the long name: its beginning, the
  // dots behind it, and nothing of its end.
  bool drewACut() const {
    for (const auto& t : texts_)
      if (t.text.size() < 2000 && t.text.size() > 3 && t.text.compare(0, 3, "WWW") == 0 &&
          t.text.compare(t.text.size() - 3, 3, "...") == 0)
        return true;
    return false;
  }
};

TEST_F(LongNames, TheLoadPageAndItsCardDrawEachFrameInTime) {
  put(data_ / "levelpieces" / "Long.zrlv",
      "{ \"Data\": [ { \"difficulty\": 2.0, \"phase\": \"OPEN\", \"author\": \"" + longAuthor() +
          "\", \"chunk-width\": 2.0, \"chunk-height\": 1.0, \"theme\": \"BURNING_TEMPLE\", \"name\": \"" +
          longName() + "\" } ] }");
  objMainMenu& m = open();
  m.changeMenuPhase(2);
  ASSERT_EQ(gm::ds_list_size(m.levelList), 1);
  m.usingMouse = false;
  m.levelListKeyboardOption = 0;
  framesInTime(3, "load page");
  EXPECT_TRUE(drewACut());

  step([] { key(gm::vk_enter); });
  ASSERT_TRUE(m.chunkCardOpen);
  framesInTime(3, "card of the local chunk");
  EXPECT_TRUE(drewACut());
}

TEST_F(LongNames, TheOnlineListAndItsCardDrawEachFrameInTime) {
  standin::Chunk c;
  c.id = "Long0001";
  c.name = longName();
  c.author = longAuthor();
  service_->addChunk(c);
  objMainMenu& m = open();
  m.changeMenuPhase(12);
  answerAll();
  ASSERT_EQ(gm::ds_list_size(m.levelList), 1);
  framesInTime(3, "online list");
  EXPECT_TRUE(drewACut());

  m.chunkBrowsingTempSearchTerm = "Long0001";
  findChunkID(m);
  pumpUntil([&] { return m.chunkCardOpen; });
  answerAll();
  framesInTime(3, "card of the online chunk");
  EXPECT_TRUE(drewACut());
}

}  // namespace
}  // namespace morvick

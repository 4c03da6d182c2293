// Names and authors of any length, from a chunk file or from the service,
// are drawn cut to the width the pages give them (bench_long_names measures
// what such a frame costs).
#include <gtest/gtest.h>

#include <string>

#include "editor/menus/obj_main_menu.h"
#include "editor/menus/online_chunk_list.h"
#include "editor/menus/service_test_support.h"
#include "editor/service/testing/stand_in_service.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"

namespace morvick {
namespace {

// 100,000 characters: words the wrap can break at, then a run it cannot.
std::string longName() {
  return std::string(50000, 'W') + std::string(10000, ' ') + "name " + std::string(39995, 'i');
}

// An author's name as long, beginning otherwise, so that a cut drawn of the
// chunk's name cannot be one of the author's.
std::string longAuthor() { return "Ada" + std::string(99997, 'W'); }

class LongNames : public testsupport::ChunkCardFixture {
 protected:
  // Frames of the page; the texts drawn by the last.
  void frames(int count) {
    for (int i = 0; i < count; ++i) step();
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

TEST_F(LongNames, TheLoadPageAndItsCardDrawACutOfTheLongName) {
  put(data_ / "levelpieces" / "Long.zrlv",
      "{ \"Data\": [ { \"difficulty\": 2.0, \"phase\": \"OPEN\", \"author\": \"" + longAuthor() +
          "\", \"chunk-width\": 2.0, \"chunk-height\": 1.0, \"theme\": \"BURNING_TEMPLE\", \"name\": \"" +
          longName() + "\" } ] }");
  objMainMenu& m = open();
  m.changeMenuPhase(2);
  ASSERT_EQ(gm::ds_list_size(m.levelList), 1);
  m.usingMouse = false;
  m.levelListKeyboardOption = 0;
  frames(3);
  EXPECT_TRUE(drewACut());

  step([] { key(gm::vk_enter); });
  ASSERT_TRUE(m.chunkCardOpen);
  frames(3);
  EXPECT_TRUE(drewACut());
}

TEST_F(LongNames, TheOnlineListAndItsCardDrawACutOfTheLongName) {
  standin::Chunk c;
  c.id = "Long0001";
  c.name = longName();
  c.author = longAuthor();
  service_->addChunk(c);
  objMainMenu& m = open();
  m.changeMenuPhase(12);
  answerAll();
  ASSERT_EQ(gm::ds_list_size(m.levelList), 1);
  frames(3);
  EXPECT_TRUE(drewACut());

  m.chunkBrowsingTempSearchTerm = "Long0001";
  findChunkID(m);
  pumpUntil([&] { return m.chunkCardOpen; });
  answerAll();
  frames(3);
  EXPECT_TRUE(drewACut());
}

}  // namespace
}  // namespace morvick

// A person's keys take the editor, as the build installs it, to the pages
// that show chunk names: the "Load a chunk" page with a chunk in levelpieces/
// whose name is 100,000 characters long, that chunk's card, the online list
// with such a name from the stand-in service, and that chunk's card. Every
// frame on the way ends in time.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/menus/menu_message.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/service/server.h"
#include "editor/service/testing/stand_in_service.h"
#include "editor/shell/startup.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/http.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sandbox_test_support.h"

namespace morvick {
namespace {

// Far above what a frame takes, sanitised on a loaded machine, and far below
// what fitting the name takes when it grows with the square of the name.
constexpr std::chrono::seconds kFrameDeadline{2};

// 100,000 characters: words the wrap can break at, a run it cannot, a run of
// characters that take no room, and a byte that is no UTF-8.
std::string longName() {
  std::string name = std::string(40000, 'W') + std::string(10000, ' ') + "name ";
  for (int i = 0; i < 20000; ++i) name += "\xCC\x81";  // combining accents: no width
  return name + std::string(29994, 'i') + "\xFF";
}

// An author's name as long, beginning otherwise, so that a cut drawn of the
// chunk's name cannot be one of the author's.
std::string longAuthor() { return "Ada" + std::string(99997, 'W'); }

class LongNamesRoad : public gm::testsupport::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    // The bundled fonts, sprites and texts of the installed layout, read only.
    gm::setProgramFolder(ZARN_EDITOR_DIR);
    gm::setConsoleSink([](const std::string&) {});
    gm::http::reset();
    put(data_ / "settings" / "Profile.ini", "[Profile]\r\nName=ann\r\nIcon=3\r\n");
    put(data_ / "settings" / "Checks.ini", "[Checks]\r\nFirstTime=0\r\nFirstTimeEditor=0\r\n");
    put(data_ / "levelpieces" / "Long.zrlv",
        "{ \"Data\": [ { \"difficulty\": 2.0, \"phase\": \"OPEN\", \"author\": \"" + longAuthor() +
            "\", \"authorIcon\": 1.0, \"chunk-width\": 2.0, \"chunk-height\": 1.0, \"theme\": "
            "\"BURNING_TEMPLE\", \"name\": \"" +
            longName() + "\" } ] }");
    service_.emplace();
    standin::Account ann;
    ann.username = "ann";
    ann.password = "secretpw1";
    service_->addAccount(ann);
    standin::Chunk c;
    c.id = "Long0001";
    c.name = longName();
    c.author = longAuthor();
    service_->addChunk(c);
    ::setenv(kServiceUrlSetting, service_->baseUrl().c_str(), 1);
    gm::graphics::setTextObserver([this](const gm::graphics::DrawnText& t) { texts_.push_back(t.text); });
    registerEditorRooms();
  }
  void TearDown() override {
    runner_.reset();
    gm::graphics::setTextObserver({});
    gm::http::reset();
    service_.reset();
    ::unsetenv(kServiceUrlSetting);
    gm::room_clear_instances();
    gm::setConsoleSink({});
    SandboxTest::TearDown();
  }

  // One frame of the program, which must end within the deadline; the texts
  // it drew are kept.
  void frame() {
    texts_.clear();
    const gm::testsupport::HangGuard hang(60);
    const auto start = std::chrono::steady_clock::now();
    runner_->step();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, kFrameDeadline) << "frame " << runner_->frame() << ": "
                                    << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                                    << " ms";
    ASSERT_TRUE(runner_->error().empty()) << runner_->error();
  }
  // Frames, the service's answers arriving between them, until done() holds.
  void framesUntil(const std::function<bool()>& done, const char* what, int bound = 300) {
    for (int i = 0; i < bound && !done() && !HasFatalFailure(); ++i) {
      gm::http::wait(5);
      frame();
    }
    ASSERT_TRUE(done()) << what;
  }
  // A key pressed and let go, as a person does, and the frames after it.
  void press(int key) {
    runner_->keyPress(key, runner_->frame() + 1);
    for (int i = 0; i < 3; ++i) frame();
  }
  static objMainMenu& menu() { return *gm::instance_find<objMainMenu>(0); }
  // Whether the last frame drew a cut of the long name: its beginning and the
  // dots behind it, short.
  bool drewACut() const {
    for (const std::string& t : texts_)
      if (t.size() < 2000 && t.size() > 3 && t.compare(0, 3, "WWW") == 0 &&
          t.compare(t.size() - 3, 3, "...") == 0)
        return true;
    return false;
  }

  std::optional<gm::Runner> runner_;
  std::optional<standin::Service> service_;
  std::vector<std::string> texts_;
};

TEST_F(LongNamesRoad, KeysReachTheListsAndCardsOfALongNameAndEveryFrameEndsInTime) {
  runner_.emplace();
  runner_->start();
  framesUntil([] { return gm::instance_find<objMainMenu>(0) && menu().menuPhase == phase::mainMenu; },
              "the main menu");
  framesUntil([] { return true; }, "", 10);

  // The second button of the main menu opens the local chunks.
  press(gm::vk_down);
  press(gm::vk_enter);
  framesUntil([] { return menu().menuPhase == phase::loadChunk; }, "the load page");
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_TRUE(drewACut()) << "the load page";
  press(gm::vk_enter);
  framesUntil([] { return menu().chunkCardOpen; }, "the card of the local chunk");
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_TRUE(drewACut()) << "the card of the local chunk";

  // Back to the main menu, and on to the online chunks through the password.
  press(gm::vk_escape);
  EXPECT_FALSE(menu().chunkCardOpen);
  press(gm::vk_escape);
  framesUntil([] { return menu().menuPhase == phase::mainMenu; }, "the main menu again");
  // The third button opens the online chunks, through the password.
  press(gm::vk_down);
  press(gm::vk_down);
  ASSERT_EQ(menu().selection, 2);
  press(gm::vk_enter);
  // Typed text arrives with the keys that type it.
  runner_->keyPress('S', runner_->frame() + 1);
  runner_->typeText("secretpw1", runner_->frame() + 1);
  for (int i = 0; i < 3; ++i) frame();
  press(gm::vk_enter);
  framesUntil([] { return menu().menuPhase == phase::browseChunks; }, "the online list");
  framesUntil([&] { return drewACut(); }, "the long name in the online list");
  press(gm::vk_enter);
  framesUntil([] { return menu().chunkCardOpen; }, "the card of the online chunk");
  framesUntil([&] { return drewACut(); }, "the long name on the online card");
  for (int i = 0; i < 10; ++i) frame();
}

}  // namespace
}  // namespace morvick

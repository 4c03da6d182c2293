// The start-up's window retry, run in this process on a copy of the data set.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/options.h"
#include "game/frame/physics_debug_draw.h"
#include "game/fx/particle_burst.h"
#include "game/level/room_drawing.h"
#include "game/levelgen/level_loading.h"
#include "game/net/chunk_service_restore.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"
#include "game/platform/game_main.h"
#include "game/platform/test_support.h"
#include "game/render/background_set.h"
#include "game/render/mesh.h"
#include "game/render/render_context.h"
#include "game/render/render_state.h"
#include "game/saves/saves.h"
#include "game/saves/unlock_save.h"
#include "game/world/world_lists.h"
#include "game/world/world_object.h"
#include "platform/testing/restore.h"
#include "platform/win32/clock.h"
#include "platform/win32/clock_restore.h"
#include "platform/win32/message_box.h"
#include "platform/win32/window.h"

namespace {
namespace fs = std::filesystem;
using win32::testing::TestFolder;

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* part : {"data", "img", "snd", "tmx", "Mont-Bold.ttf", "Mont-Heavy.ttf",
                             "Mont-Regular.ttf", "SourceHanSans-Medium.ttc"})
      fs::copy(fs::path(ZARN_GAME_DIR) / part, game.game() / part,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    platform = nullptr;
    ASSERT_TRUE(win32::startVideo(true));
    win32::processClock().useSteppedTime(60);
    openLogs(game.game());
  }
  void TearDown() override {
    closeLogs();
    win32::stopVideo();
    // A start-up's shutdown destroys the physics world the lists made before
    // the game entry: the next test gets one again, as a fresh process has.
    if (!physicsWorld) createWorldLists();
  }
  std::string log() { return TestFolder::read(game.game() / "log.txt"); }

  zarn::testing::GameFolder game;
  // The death burst a start-up adds draws frames of this test's sheets and
  // context: it goes before them, so that no later frame draws it.
  class BurstsRestore {
   public:
    ~BurstsRestore() {
      auto& bursts = ParticleBurstList::bursts;
      bursts.erase(bursts.begin() + static_cast<std::ptrdiff_t>(std::min(found_, bursts.size())),
                   bursts.end());
    }

   private:
    std::size_t found_ = ParticleBurstList::bursts.size();
  } bursts_;
  // A start-up steps the clock, sizes the screen from the options and reads
  // them: all three go back as the test found them.
  win32::testing::ProcessClockRestore clock_;
  zarn::testing::ScreenRestore screen_;
  platform_testing::Restore<Options> options_{options};
  // The start-up builds both modes' upgrade lists before it reads the save.
  platform_testing::Restore<std::vector<UnlockEntry>, std::vector<UnlockEntry>> upgrades_{
      unlockState.standardUpgrades, unlockState.campaignUpgrades};
  // What a start-up and its frames set beyond those: the co-op binding, the
  // chunk service, the clocks and the frame step.
  zarn::testing::NetBindingRestore binding_;
  net_testing::ChunkServiceRestore chunkService_;
  platform_testing::Restore<double, double, double, double, double> clocks_{
      gameClocks.gameClock, gameClocks.realClock, gameClocks.stageClock, gameClocks.runStartClock,
      gameClocks.frameStep};
};

// A saved options file whose window mode is 0 (windowed): the defaults ask for
// mode 1, whose failure is fatal at once.
void saveWindowedOptions(const TestFolder& folder) {
  std::string image{0, 0, 0, 2};
  for (int id = 0; id <= 76; ++id)
    if (id != 62) image.push_back(0);
  image.push_back(0);  // the remembered character
  folder.write("docs/Zarn/Zarn_opt001.opt", image);
}

TEST_F(StartUp, AFailedWindowIsRetriedOnceAsBorderless) {
  saveWindowedOptions(game.folder);
  options = {};
  beforeFatalExit = nullptr;
  RenderContext_DX9::failNextInits(1);
  EXPECT_EQ(runGame("zarn -fmodliveupdate",
                    {.headless = true, .frames = 3, .screenshot = {}, .menuRecord = {}, .screenshotsAt = {}}),
            0);
  // The start-up that made the texture loader has the fatal exit stop it.
  EXPECT_EQ(beforeFatalExit, &stopTextureLoading);
  EXPECT_EQ(options.displayMode, 1);
  EXPECT_EQ(options.working[1], 1);
  EXPECT_TRUE(options.displayModeFallback);
  EXPECT_TRUE(musicProgress.soundLiveUpdate);
  closeLogs();
  const std::string text = log();
  const auto result = text.find("INITSEQ CV RESULT 0");
  ASSERT_NE(result, std::string::npos);
  EXPECT_NE(text.find("INITSEQ CV SUCCESS", result), std::string::npos);
  EXPECT_EQ(platform, nullptr);
}

TEST_F(StartUp, ASecondWindowFailureEndsWithTheD3DBox) {
  // A forked child would inherit an earlier start-up's worker pools without
  // their threads: the child runs the test afresh, in a folder of its own, and
  // shows its log on the error stream at the fatal exit.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        options = {};
        beforeFatalExit = [] {
          closeLogs();
          std::fputs(TestFolder::read("log.txt").c_str(), stderr);
        };
        RenderContext_DX9::failNextInits(2);
        runGame("", {.headless = true, .frames = 3, .screenshot = {}, .menuRecord = {}, .screenshotsAt = {}});
      },
      ::testing::ExitedWithCode(kFatalErrorStatus),
      "MSGBOX D3D Error \\| d3d->createDevice failed. Kelt will now exit :\\(.*"
      "ERROR: cDevice2 failed -- fullscreen mode is 1 -- exiting.*Exit game called.");
}

// An object of a kind, as a dynamic box at a point.
class Thing : public sObj {
 public:
  Thing(int k, float x) : sObj(physicsWorld, b2_dynamicBody, x, 0, 1, 1) { kind = k; }
  void draw(double, int) override {}
  void setup() override {}
};

TEST_F(StartUp, ThePhysicsWorldDrawsThroughTheDebugDrawAndKeepsTheContactRules) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    physicsDebugDraw->release();
    physicsDebugDraw = nullptr;
    platform = nullptr;
  });
  zarn::testing::deletePlayers();  // an earlier run's players go with their world
  createWorldLists();
  platform = &game.testPlatform();
  game.testPlatform().useContext();
  setupPhysicsHelpers();
  ASSERT_NE(physicsDebugDraw, nullptr);
  EXPECT_EQ(physicsDebugDraw->refCount, 1);
  EXPECT_EQ(physicsDebugDraw->GetFlags(), static_cast<uint32>(b2Draw::e_shapeBit));
  EXPECT_GE(worldLists.looseObjects.capacity(), 2048u);

  {
    Thing box(4, 0);
    physicsWorld->DebugDraw();
    const auto* mesh = dynamic_cast<const Mesh_DX9*>(physicsDebugDraw->mesh());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices().size(), 4u);
  }

  // Kinds 21 and 185 never touch; other overlapping pairs do.
  struct Case {
    int a, b;
    bool enabled;
  };
  for (const Case c : {Case{21, 185, false}, Case{185, 21, false}, Case{21, 22, true}}) {
    Thing a(c.a, 0), b(c.b, 0.5f);
    physicsWorld->Step(1 / 60.0f, 8, 3);
    const b2Contact* contact = physicsWorld->GetContactList();
    ASSERT_NE(contact, nullptr);
    EXPECT_TRUE(contact->IsTouching());
    EXPECT_EQ(contact->IsEnabled(), c.enabled) << c.a << " " << c.b;
  }
}

// The start-up hands the level backgrounds the menus' droplet bands: once a
// campaign has begun, the title's background makes six and draws them with
// its back layers.
TEST_F(StartUp, TheTitleBackgroundMakesItsDropletBandsOnceTheGameStarted) {
  using Maker = std::function<std::unique_ptr<BackgroundExtra>(int, int, int, float, float)>;
  const platform_testing::Restore<Maker, std::int32_t, bool> keep{
      BackgroundSet::makeTitleDroplet, playMode.campaignLevelIndex, renderFlags.extras};
  const platform_testing::AtScopeEnd cleanUp([] { platform = nullptr; });
  zarn::testing::deletePlayers();
  createWorldLists();
  options = {};
  BackgroundSet::makeTitleDroplet = nullptr;
  ASSERT_EQ(
      runGame("", {.headless = true, .frames = 3, .screenshot = {}, .menuRecord = {}, .screenshotsAt = {}}),
      0);
  platform = &game.testPlatform();
  RenderContext_DX9& rc = game.testPlatform().useContext();
  playMode.campaignLevelIndex = 1;
  BackgroundSet title;
  title.load(12, nullptr);
  EXPECT_EQ(title.extras.size(), 6u);
  BackgroundSet other;
  other.load(15, nullptr);
  EXPECT_TRUE(other.extras.empty());
  // The bands draw in the back pass while the extras are shown.
  const Matrix4 identity;
  rc.beginScene();
  const auto drawsOfBackPass = [&](bool extras) {
    renderFlags.extras = extras;
    const int before = rc.device()->drawCount();
    title.draw(identity.data(), identity.data(), 0, 0, false);
    return rc.device()->drawCount() - before;
  };
  EXPECT_EQ(drawsOfBackPass(true) - drawsOfBackPass(false), 6);
  rc.endScene();
}

TEST_F(StartUp, ShutdownDestroysThePhysicsWorldAndItsDebugDraw) {
  zarn::testing::deletePlayers();
  createWorldLists();
  auto survivor = std::make_unique<Thing>(4, 0);
  options = {};
  EXPECT_EQ(
      runGame("", {.headless = true, .frames = 3, .screenshot = {}, .menuRecord = {}, .screenshotsAt = {}}),
      0);
  EXPECT_EQ(physicsWorld, nullptr);
  EXPECT_EQ(survivor->getBody(), nullptr);  // so deleting it later is safe
  survivor.reset();
  // The first frame made the first player; the release at the end deleted it.
  EXPECT_TRUE(worldLists.players.empty());
  EXPECT_EQ(worldLists.firstPlayer, nullptr);
  EXPECT_EQ(physicsDebugDraw, nullptr);
  EXPECT_EQ(DDraw::texture, nullptr);
  // The shared tile meshes went before the render context.
  EXPECT_TRUE(sharedTileMeshes.base.empty());
  EXPECT_EQ(sharedTileMeshes.front, nullptr);
  EXPECT_EQ(sharedTileMeshes.fillers[0], nullptr);
}

}  // namespace

// A crash report names the game's wide build label as its version: a child
// installs the reporter as start-up does and crashes.
TEST(CrashReports, NameTheWideBuildLabel) {
  zarn::testing::GameFolder game;
  const platform_testing::Restore<std::u16string> label{buildTexts.buildTextW};
  buildTexts.buildTextW = u"v0.17.0, b4242";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!installCrashReporter()) _exit(3);
    raise(SIGABRT);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
  std::vector<fs::path> reports;
  for (const auto& e : fs::directory_iterator(game.game() / "crashreports")) reports.push_back(e.path());
  ASSERT_EQ(reports.size(), 1u);
  const std::string description = TestFolder::read(reports[0] / "description.txt");
  EXPECT_TRUE(description.starts_with("Zarn v0.17.0, b4242 crashed: SIGABRT")) << description;
}

TEST_F(StartUp, ASessionThatStartsOrEndsDropsTheReceivedSetUpLines) {
  const platform_testing::Restore<NetSkeletonCollection> kept(netSkeleton);
  zarn::testing::deletePlayers();
  createWorldLists();
  options = {};
  ASSERT_EQ(
      runGame("", {.headless = true, .frames = 1, .screenshot = {}, .menuRecord = {}, .screenshotsAt = {}}),
      0);
  const auto receive = [] {
    netSkeleton.pieces = {"li 0 1 12 "};
    netSkeleton.received = {true};
    netSkeleton.level = netSkeleton.count = netSkeleton.receivedCount = 1;
    netSkeleton.inProgress = netSkeleton.complete = true;
  };
  const auto emptied = [] {
    const NetSkeletonCollection& r = netSkeleton;
    return r.pieces.empty() && r.received.empty() && r.level == 0 && r.count == 0 && !r.inProgress &&
           !r.complete;
  };
  receive();
  netSession.reset(true);
  EXPECT_TRUE(emptied());
}

#include "game/platform/platform_dx9.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/core/log.h"
#include "game/menus/test_support.h"
#include "game/net/leaderboard_steam.h"
#include "game/net/network_steam.h"
#include "game/platform/game_main.h"
#include "game/platform/test_support.h"
#include "game/render/texture_loader.h"
#include "platform/input/scripted_devices.h"
#include "platform/store/broker.h"
#include "platform/store/store.h"
#include "platform/testing/restore.h"
#include "platform/win32/message_box.h"
#include "platform/win32/window.h"

namespace {
using win32::testing::TestFolder;
using zarn::testing::GameFolder;
using zarn::testing::LogCapture;

// Puts a store client on this machine for one test (none by default).
class StoreClient {
 public:
  // Declare it ahead of the platform: the platform then finds the client when it is constructed,
  // and the client is removed last, since locals are destroyed in reverse order.
  explicit StoreClient(std::optional<store::ClientSettings> settings) {
    store::setClient(std::move(settings));
  }
  ~StoreClient() { store::setClient(std::nullopt); }
};

// The fixed app id and server time let the tests use known values: an answer for app 2200 belongs
// to another game, and the expected server time can be written as a sum.
store::ClientSettings storeClient(int buildId, const char* language, bool utilities = true) {
  store::ClientSettings s;
  s.appId = 2100;
  s.buildId = buildId;
  s.language = language;
  s.utilities = utilities;
  s.serverTime = 1767225600;  // 2026-01-01 00:00:00 UTC
  return s;
}

TEST(Platform, NameModesAndScreenSize) {
  ASSERT_TRUE(win32::startVideo(true));
  GameFolder game;
  auto& p = game.testPlatform();
  EXPECT_STREQ(p.getName(), "Windows_DX9");
  EXPECT_FALSE(p.isSteamRunning());
  EXPECT_EQ(p.getBuildId(), 0);
  EXPECT_EQ(p.getNetwork(), nullptr);
  // The desktop's size, each out value on its own.
  const win32::Size desktop = win32::desktopSize();
  ASSERT_GT(desktop.width, 0);
  ASSERT_GT(desktop.height, 0);
  // One pointer is null in each call below, so a size still at -1 shows that the other value was
  // not written.
  int w = -1, h = -1;
  p.getScreenSize(&w, nullptr);
  p.getScreenSize(nullptr, &h);
  EXPECT_EQ(w, desktop.width);
  EXPECT_EQ(h, desktop.height);
  std::vector<std::string> entries;
  game.folder.write("game/d/a", "1");
  game.folder.write("game/d/b", "2");
  p.listDirectory("d", &entries);
  EXPECT_EQ(entries.size(), 2u);
  // A null list has nothing to compare; the test passes if the call returns.
  p.listDirectory("d", nullptr);
}

TEST(FatalExitDeathTest, StopsTheTextureThreadBeforeStaticDestructors) {
  // This style runs the test program afresh for the child process instead of carrying on from a
  // bare fork, which matters because the body starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child must end with the fatal status and print just "joined". That needs the hook to stop
  // the loader before the exit handlers run, and the exit to be one that runs them.
  EXPECT_EXIT(
      {
        // As the start-up does once it made the loader.
        textureLoader = new TextureLoader(nullptr);
        beforeFatalExit = stopTextureLoading;
        std::shared_ptr<Texture> none;
        textureLoader->requestTexture(none, "img/none.png", -1, false);
        std::atexit([] {
          // Runs before the destructors of statics built earlier.
          std::fputs(textureLoader->running() ? "still running" : "joined", stderr);
        });
        fatalExit();
      },
      ::testing::ExitedWithCode(kFatalErrorStatus), "^joined$");
}

TEST(PlatformInput, HeadlessRunsReadScriptedDevicesAndWindowedOnesTheSystems) {
  const platform_testing::AtScopeEnd cleanUp([&] { win32::setHeadless(false); });
  for (const bool headless : {true, false}) {
    SCOPED_TRACE(headless);
    win32::setHeadless(headless);
    // A new platform is built after the switch, so its devices are made under this round's
    // setting.
    Platform_Windows_DX9 p;
    auto* devices = dynamic_cast<InputDevices_DirectInput*>(p.getInput());
    ASSERT_NE(devices, nullptr);
    // The outer object has the same type in both rounds; the device set behind it is what differs,
    // being scripted exactly when headless.
    EXPECT_EQ(dynamic_cast<input::ScriptedDevices*>(&devices->devices()) != nullptr, headless);
  }
}

TEST(PlatformStore, RunningAndAbsentStoreAnswers) {
  const platform_testing::AtScopeEnd cleanUp([&] { unsetenv("LC_ALL"); });
  struct Case {
    const char* name;
    std::optional<store::ClientSettings> client;
    const char* locale;
    int buildId, language;
    std::optional<std::int64_t> serverTime;  // none: no answer
  };
  // A store word such as "brazilian" beats the locale and gives 4 under de_DE, while "english"
  // yields to it: fr_CA gives 2 and en_GB gives 0. With no store the language stays 0 even under
  // de_DE. The server time is moved back eight hours, 1767225600 - 28800 = 1767196800, which is
  // 16:00 on 31 December 2025.
  const Case cases[] = {
      {"NoStore", std::nullopt, "de_DE.UTF-8", 0, 0, std::nullopt},
      {"StoreWord", storeClient(4321, "brazilian"), "de_DE.UTF-8", 4321, 4, 1767225600 - 28800},
      {"OtherWordTakesTheLocale", storeClient(7, "english"), "fr_CA.UTF-8", 7, 2, 1767225600 - 28800},
      {"EnglishEverywhere", storeClient(7, "english"), "en_GB.UTF-8", 7, 0, 1767225600 - 28800},
      {"NoUtilities", storeClient(9, "koreana", false), "", 9, 9, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setenv("LC_ALL", c.locale, 1);
    StoreClient client(c.client);
    GameFolder game;
    auto& p = game.testPlatform();
    const bool running = c.client.has_value();
    EXPECT_EQ(p.isSteamRunning(), running);
    EXPECT_EQ(p.getBuildId(), c.buildId);
    EXPECT_EQ(p.getLanguage(), c.language);
    NetworkBase* network = p.getNetwork();
    ASSERT_EQ(network != nullptr, running);
    std::int64_t time = -1;
    // With no store the network is null and the left side is already false, which agrees with a
    // case that expects no time.
    EXPECT_EQ(network && network->getServerTime(time), c.serverTime.has_value());
    EXPECT_EQ(time, c.serverTime.value_or(-1));  // untouched without an answer

    p.openOverlay("Friends");
    p.openOverlayWebPage("https://store.invalid/app");
    // Neither reaches the store on this platform.
    p.fileServiceTick();
    p.presentHook();
    // The whole list is compared in order, so an extra request from the two calls above would fail
    // the test. The flag is true for a web page and false for a named overlay page.
    std::vector<store::OverlayRequest> expected;
    if (running) expected = {{false, "Friends"}, {true, "https://store.invalid/app"}};
    EXPECT_EQ(store::overlayRequests(), expected);
  }
}

TEST(PlatformStore, ShutsTheStoreDownWithThePlatform) {
  // The client outlives the inner scope, so the stop seen after it comes from the platform's
  // destructor and not from taking the client away.
  StoreClient client(storeClient(1, "english"));
  {
    Platform_Windows_DX9 p;
    EXPECT_TRUE(store::running());
  }
  EXPECT_FALSE(store::running());
}

// Counts the per-frame steps and notes them among the store's callbacks.
class StepNetwork : public NetworkBase {
 public:
  // Keeps a reference, so the list must outlive this object; the store callback in the test writes
  // to the same list, which is what shows their order.
  explicit StepNetwork(std::vector<std::string>& events) : events_(events) {}
  void update() override { events_.push_back("step"); }

 private:
  std::vector<std::string>& events_;
};

// The statistics answer arrives in the first of two pumps and the step follows in both, giving
// stats, step, step. Without a store nothing is noted, although a network object is set.
TEST(PlatformStore, ThePumpRunsStoreCallbacksThenTheNetworkStep) {
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running);
    StoreClient client(running ? std::optional(storeClient(1, "english")) : std::nullopt);
    GameFolder game;
    auto& p = game.testPlatform();
    std::vector<std::string> events;
    store::Callback<store::StatsReceived> seen(
        [&](const store::StatsReceived&) { events.push_back("stats"); });
    StepNetwork network(events);
    p.setNetwork(&network);
    // The platform's network object asked for the statistics when it was made.
    p.pumpMessages();
    p.pumpMessages();
    const std::vector<std::string> expected =
        running ? std::vector<std::string>{"stats", "step", "step"} : std::vector<std::string>{};
    EXPECT_EQ(events, expected);
    // The local network object is destroyed before the game folder declared above it, so the
    // platform must let go of the pointer first.
    p.setNetwork(nullptr);
  }
}

// A store user as the environment names one, meeting others through a broker
// of its own; the variables and the store's client go back at the end.
class StoreUserFromTheEnvironment : public menu_testing::MenuTest {
 protected:
  // The broker is opened before its port goes into the environment, and the old values are saved
  // before they are overwritten.
  void SetUp() override {
    MenuTest::SetUp();
    std::string error;
    ASSERT_TRUE(broker_.open(&error)) << error;
    broker_.start();
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // Copied into a string, because the setenv calls below may invalidate the pointer getenv
      // returned.
      kept_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("ZARN_STORE_USER", "1001", 1);
    setenv("ZARN_STORE_NAME", "Zo", 1);
    setenv("ZARN_STORE_BROKER", std::to_string(broker_.port()).c_str(), 1);
  }
  void TearDown() override {
    // Goes by the number of saved values, not of variables: GoogleTest calls TearDown even when
    // SetUp stopped early, and then nothing was saved or needs restoring.
    for (std::size_t i = 0; i < kept_.size(); ++i)
      if (kept_[i])
        setenv(kVariables[i], kept_[i]->c_str(), 1);
      else
        unsetenv(kVariables[i]);
    store::setClient(std::nullopt);
    broker_.stop();
    MenuTest::TearDown();
  }
  static constexpr const char* kVariables[] = {"ZARN_STORE_USER", "ZARN_STORE_NAME", "ZARN_STORE_BROKER"};
  store::Broker broker_{store::BrokerOptions{}};
  // In the order of kVariables; an empty entry means the variable was unset and is to be unset
  // again.
  std::vector<std::optional<std::string>> kept_;
};

// The daily board's name as the store keeps it, for the server's day (eight
// hours behind UTC) at `now`.
std::string dailyBoardOn(std::time_t now) {
  const std::time_t server = now - 28800;
  std::tm day{};
  gmtime_r(&server, &day);
  char name[64];
  std::snprintf(name, sizeof name, "MOSTNUTS%02d%02d%04d", day.tm_mday, day.tm_mon + 1, day.tm_year + 1900);
  return name;
}

TEST_F(StoreUserFromTheEnvironment, AsksForTodaysDailyBoard) {
  const menu_testing::KeyTexts texts{"msdaily", "mschallenge", "msscore"};
  GameFolder game;
  auto& p = game.testPlatform();
  ASSERT_TRUE(p.isSteamRunning());
  ASSERT_TRUE(store::brokerConnected()) << store::brokerError();
  auto* boards = dynamic_cast<Leaderboard_Steam*>(p.getNetwork()->getLeaderboard());
  ASSERT_NE(boards, nullptr);
  const std::string before = dailyBoardOn(std::time(nullptr));
  menu().openPage(92, false, true);
  // The answer may take several frames, the pump and the menu's poll taking turns. After 20 the
  // loop gives up, so a missing answer fails the size check below instead of hanging.
  for (int frame = 0; frame < 20 && boards->boardCache.empty(); ++frame) {
    p.pumpMessages();
    menu().pollLeaderboard();
  }
  // The day may turn while the page asks: either side of it is today.
  const std::set<std::string> today{before, dailyBoardOn(std::time(nullptr))};
  ASSERT_EQ(boards->boardCache.size(), 1u);
  EXPECT_TRUE(today.contains(boards->boardCache.begin()->first)) << boards->boardCache.begin()->first;
}

TEST(PlatformStore, AchievementsUnlockOnceTheStatisticsArrived) {
  LogCapture log;
  StoreClient client(storeClient(1, "english"));
  GameFolder game;
  auto& p = game.testPlatform();
  Achievements* achievements = p.getNetwork()->getAchievements();
  ASSERT_NE(achievements, nullptr);
  // Starts true so that the false expected below must have been written by the store.
  bool achieved = true;
  // Refused, as no pump has yet delivered the statistics.
  EXPECT_FALSE(achievements->unlock("ACH_PAYDAY", 0));
  p.pumpMessages();
  EXPECT_TRUE(log.contains("Received stats and achievements from Steam"));
  EXPECT_TRUE(store::achievement("ACH_PAYDAY", &achieved));
  EXPECT_FALSE(achieved);  // the early unlock did nothing

  EXPECT_TRUE(achievements->unlock("ACH_PAYDAY", 0));
  p.pumpMessages();
  EXPECT_TRUE(store::achievement("ACH_PAYDAY", &achieved));
  EXPECT_TRUE(achieved);
  EXPECT_TRUE(log.contains("Stored stats for Steam"));
  EXPECT_TRUE(log.contains("Stored Achievement for Steam"));
  // Set already: the statistics are still stored and the store's answer given.
  EXPECT_TRUE(achievements->unlock("ACH_PAYDAY", 0));
}

TEST(PlatformStore, AchievementsStayLockedWithoutTheirStatistics) {
  struct Case {
    const char* name;
    bool loggedOn;
    int statsResult;
    bool otherGame;  // the answer that arrives is another game's
    const char* logged;
  };
  // A result of 2 is logged as a failure. In the last case the user stays logged off while an
  // answer for app 2200 is posted by hand, so an unlock there would mean the app id, 2100 here,
  // was not checked.
  const Case cases[] = {
      {"Failed", true, 2, false, "RequestStats - failed, 2"},
      {"NotLoggedOn", false, 1, false, nullptr},
      {"AnotherGame", false, 1, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    auto settings = storeClient(1, "english");
    settings.loggedOn = c.loggedOn;
    settings.statsResult = c.statsResult;
    StoreClient client(settings);
    GameFolder game;
    auto& p = game.testPlatform();
    // Posted before the pump, which is what hands it to the game's callbacks.
    if (c.otherGame) store::detail::post(store::StatsReceived::kId, store::StatsReceived{2200, 1});
    p.pumpMessages();
    EXPECT_FALSE(p.getNetwork()->getAchievements()->unlock("ACH_CANDY", 0));
    EXPECT_FALSE(log.contains("Received stats and achievements from Steam"));
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged));
    }
  }
}

TEST(PlatformWindow, AFailedWindowOrDeviceLeavesNeitherBehind) {
  // Runs after the inner scope has ended the game folder, so the video is stopped last.
  const platform_testing::AtScopeEnd cleanUp([&] {
    win32::stopVideo();
    win32::setHeadless(false);
  });
  ASSERT_TRUE(win32::startVideo(true));
  {
    GameFolder game;
    auto& p = game.testPlatform();
    DisplayMode out;
    ASSERT_TRUE(p.createWindow({640, 480}, 0, out));
    EXPECT_NE(p.window(), nullptr);
    EXPECT_NE(p.getRenderContext(), nullptr);
    EXPECT_EQ(out, (DisplayMode{640, 480}));

    for (const bool windowFails : {true, false}) {
      SCOPED_TRACE(windowFails);
      // Puts a working window and context in place first, so the failure that follows has
      // something to remove. It comes before the failure is armed, which leaves that single
      // failure for the 800 by 600 call.
      ASSERT_TRUE(p.createWindow({640, 480}, 0, out));
      if (windowFails) {
        win32::Window::failNextCreations(1);
      } else {
        // Here createRenderContext returns false after dropping its context, and createWindow must
        // take the window away as well.
        RenderContext_DX9::failNextInits(1);
      }
      EXPECT_FALSE(p.createWindow({800, 600}, 0, out));
      EXPECT_EQ(p.window(), nullptr);
      EXPECT_EQ(p.getRenderContext(), nullptr);
    }
  }
}

}  // namespace

#include "platform/win32/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/message_box.h"
#include "platform/win32/processes.h"

namespace win32 {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(startVideo(false)); }
  static void TearDownTestSuite() { stopVideo(); }
  // The windows of earlier tests leave their events queued: each test starts
  // with none.
  void SetUp() override {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
};

TEST_F(WindowTest, ModesAndTheirClientSizes) {
  const Size desk = desktopSize();
  ASSERT_GT(desk.width, 0);
  Size out;
  auto w = Window::create(u"Zarn 0.17.0", {640, 400}, 0, out);
  ASSERT_TRUE(w);
  EXPECT_EQ(out, (Size{640, 400}));
  EXPECT_EQ(w->clientSize(), out);
  EXPECT_STREQ(SDL_GetWindowTitle(w->handle()), "Zarn 0.17.0");

  auto borderless = Window::create(u"Zarn", {640, 400}, 1, out);
  ASSERT_TRUE(borderless);
  EXPECT_EQ(out, desk);

  EXPECT_TRUE(w->setMode({320, 200}, 0, out).empty());
  EXPECT_EQ(out, (Size{320, 200}));
  EXPECT_EQ(w->clientSize(), out);
}

// The game draws its frames itself: the window's surface goes to the display as it is, with no OpenGL
// renderer behind it (on a display without a graphics card that starts a software rasteriser's threads
// in the process and draws every frame a second time).
TEST_F(WindowTest, TheWindowSurfaceHasNoRendererBehindIt) {
  Size out;
  auto w = Window::create(u"Zarn", {64, 48}, 0, out);
  ASSERT_TRUE(w);
  ASSERT_TRUE(SDL_GetWindowSurface(w->handle())) << SDL_GetError();
  EXPECT_EQ(SDL_GetRenderer(w->handle()), nullptr);
  // Without a display (the dummy driver) there is never a renderer: the setting says it for them all.
  const char* acceleration = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  EXPECT_STREQ(acceleration ? acceleration : "(unset)", "0");
}

TEST_F(WindowTest, AWindowIsShownOnlyWhenAsked) {
  Size out;
  auto w = Window::create(u"Zarn", {640, 400}, 0, out);
  ASSERT_TRUE(w);
  EXPECT_FALSE(SDL_GetWindowFlags(w->handle()) & SDL_WINDOW_SHOWN);
  w->show();
  EXPECT_TRUE(SDL_GetWindowFlags(w->handle()) & SDL_WINDOW_SHOWN);
}

TEST_F(WindowTest, ModeChangesReportTheStepsThatFailedInOrder) {
  using S = Window::ModeStep;
  Size out;
  auto w = Window::create(u"Zarn", {640, 400}, 0, out);
  ASSERT_TRUE(w);
  struct Case {
    int mode;
    std::vector<S> forced, expected;
  };
  const Case cases[] = {
      {0, {S::Repaint, S::Style}, {S::Style, S::Repaint}},
      {0,
       {S::Resize1, S::ClientRect1, S::ClientRect2, S::Resize2},
       {S::Resize1, S::ClientRect1, S::ClientRect2, S::Resize2}},
      // Mode 1 resizes twice after reading the frame.
      {1, {S::Resize2}, {S::Resize2, S::Resize2}},
      // Without a frame to fit, the exclusive modes read no rectangles.
      {2, {S::ClientRect1, S::Resize2, S::Repaint}, {S::Repaint}},
      {0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Window::failNextModeSteps(c.forced);
    EXPECT_EQ(w->setMode({320, 200}, c.mode, out), c.expected);
    EXPECT_EQ(out, (Size{320, 200}));
  }
  // A forced failure holds for the next change only.
  EXPECT_TRUE(w->setMode({320, 200}, 0, out).empty());
}

TEST_F(WindowTest, CreationCanBeMadeToFail) {
  Window::failNextCreations(1);
  Size out;
  EXPECT_FALSE(Window::create(u"Zarn", {640, 400}, 2, out));
  EXPECT_TRUE(Window::create(u"Zarn", {640, 400}, 1, out));
}

TEST_F(WindowTest, DisplayModesAreListed) {
  const auto devices = displayDevices();
  ASSERT_FALSE(devices.empty());
  EXPECT_EQ(devices[0].flags & kPrimaryDisplay, kPrimaryDisplay);
  EXPECT_EQ(devices[0].name, "\\\\.\\DISPLAY1");
  for (const Size& s : displaySettings(0)) EXPECT_GT(s.width * s.height, 0);
}

// The options' unchosen resolution takes the last mode, so the last must be the
// largest: a new player's window opens at the desktop's size, not the smallest mode.
TEST_F(WindowTest, TheModesComeSmallestFirst) {
  struct Case {
    std::vector<Size> reported, listed;
  };
  const Case cases[] = {
      {{}, {}},
      {{{1920, 1080}}, {{1920, 1080}}},
      {{{1920, 1080}, {1920, 1080}, {1280, 720}, {800, 600}, {640, 480}},
       {{640, 480}, {800, 600}, {1280, 720}, {1920, 1080}, {1920, 1080}}},
      {{{1280, 1024}, {1280, 720}, {1024, 768}}, {{1024, 768}, {1280, 720}, {1280, 1024}}},
  };
  for (const Case& c : cases) EXPECT_EQ(smallestFirst(c.reported), c.listed);
  const std::vector<Size> listed = displaySettings(0);
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(), [](const Size& a, const Size& b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
  }));
}

TEST_F(WindowTest, PumpSetsQuitForGoodAndReportsDeviceChangesOnce) {
  MessagePump pump;
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEADDED;
  SDL_PushEvent(&e);
  int seen = 0;
  pump.setEventHook([&](const SDL_Event&) { ++seen; });
  pump.pump();
  EXPECT_EQ(seen, 1);
  EXPECT_FALSE(pump.quitRequested());
  EXPECT_TRUE(pump.takeDevicesChanged());
  EXPECT_FALSE(pump.takeDevicesChanged());

  e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  pump.pump();
  EXPECT_TRUE(pump.quitRequested());
  pump.pump();
  EXPECT_TRUE(pump.quitRequested());
}

// The state letter of a process in the kernel's list; 0 once it is gone from it.
char processState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  const auto close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

TEST_F(WindowTest, AStartedProgramThatEndsIsCollectedByTheNextPump) {
  // Without its pipe the stand-in editor ends at once.
  const char* pipe = std::getenv("FAKE_EDITOR_FD");
  const std::string kept = pipe ? pipe : "";
  unsetenv("FAKE_EDITOR_FD");
  const struct Restore {
    bool had;
    std::string value;
    ~Restore() {
      if (had) setenv("FAKE_EDITOR_FD", value.c_str(), 1);
    }
  } restore{pipe != nullptr, kept};
  const pid_t pid = startProgram(FAKE_EDITOR_DIR, "Morvick.exe");
  ASSERT_GT(pid, 0);
  // Waits for its end without collecting it: it stays listed, ended.
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0);
  EXPECT_EQ(processState(pid), 'Z');
  MessagePump pump;
  pump.pump();
  EXPECT_EQ(processState(pid), 0);
  EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(MessageBoxTest, HeadlessBoxesAreRecordedAndAnsweredFromTheQueue) {
  setHeadless(true);
  clearShownMessageBoxes();
  queueMessageBoxAnswer(7);
  EXPECT_EQ(messageBox("Error getting input devices. :( :(", "Input error"), 7);
  EXPECT_EQ(messageBox("EGGG", "EGG."), kAnswerOk);
  const auto shown = shownMessageBoxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "Input error");
  EXPECT_EQ(shown[0].text, "Error getting input devices. :( :(");
  EXPECT_EQ(shown[1].caption, "EGG.");
}

}  // namespace
}  // namespace win32

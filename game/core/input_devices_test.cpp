/*
 * Checks the conversion rules on bare states, then runs whole scans and polls against scripted
 * devices. The fixture's make applies script step 0 before the scan, so step 1 takes effect in the
 * first poll, step 2 in the second, and so on. Expectations look at the listed names, the filled
 * states and the log lines, which show the path a scan took. The last test reads through the
 * platform object, as the game does.
 */
#include "game/core/input_devices.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/test_support.h"
#include "platform/input/key_codes.h"
#include "platform/input/scripted_devices.h"

namespace {

using input::JoystickState;
using input::PadButton;
using input::PadState;

constexpr std::uint8_t kOn = 0x80;

// Gives the indices in rising order, so expected lists must be sorted too. A button holding any
// value other than kOn is not counted.
std::vector<int> pressedButtons(const JoystickState& s) {
  std::vector<int> out;
  for (int b = 0; b < 32; ++b) {
    if (s.buttons[b] == kOn) out.push_back(b);
  }
  return out;
}

TEST(InputDevices, PadsReadAsJoysticks) {
  PadState pad;
  pad.thumbLX = -32768;
  pad.thumbLY = 32767;
  pad.thumbRX = 100;
  pad.thumbRY = -100;
  JoystickState s = input::JoystickState{};
  s = joystickFromPad(pad);
  // The ends of the range are not symmetrical: -32768 + 32767 is -1, while the inverted vertical
  // axis gives 32768 - 32767, which is 1.
  EXPECT_EQ(s.x, -1);
  EXPECT_EQ(s.y, 1);
  EXPECT_EQ(s.rx, 32867);
  EXPECT_EQ(s.ry, 32868);
  EXPECT_EQ(s.z, 0);
  EXPECT_EQ(s.pov[0], 0u);

  struct Case {
    std::vector<PadButton> buttons;
    std::uint8_t left, right;
    std::vector<int> pressed;
  };
  // The second case holds both sides of the trigger threshold, 127 on the left and 128 on the
  // right, so only 19 appears. Each directional button is expected twice, under its own number and
  // in 20 to 23.
  const Case cases[] = {
      {{PadButton::A, PadButton::Start}, 0, 0, {0, 7}},
      {{PadButton::Back, PadButton::RightThumb}, 127, 128, {6, 9, 19}},
      {{}, 255, 0, {18}},
      {{PadButton::DpadUp}, 0, 0, {10, 20}},
      {{PadButton::DpadDown}, 0, 0, {11, 22}},
      {{PadButton::DpadLeft}, 0, 0, {12, 21}},
      {{PadButton::DpadRight, PadButton::Y}, 0, 0, {3, 13, 23}},
  };
  for (const Case& c : cases) {
    PadState p;
    for (PadButton b : c.buttons) p.set(b, true);
    p.leftTrigger = c.left;
    p.rightTrigger = c.right;
    EXPECT_EQ(pressedButtons(joystickFromPad(p)), c.pressed);
  }
}

TEST(InputDevices, ControllerTriggerStickAndPointOfViewRules) {
  struct Case {
    std::uint32_t pov;
    std::int32_t z;
    std::vector<int> pressed;
  };
  // A z of 32768 keeps both triggers released while the angles are tried, and the centred point of
  // view does the same for the directions while z is tried at the edges of its two thresholds.
  const Case cases[] = {
      {0, 32768, {20}},
      {4500, 32768, {20, 23}},
      {9000, 32768, {23}},
      {13500, 32768, {22, 23}},
      {18000, 32768, {22}},
      {22500, 32768, {21, 22}},
      {27000, 32768, {21}},
      {31500, 32768, {20, 21}},
      {input::kPovCentred, 32768, {}},
      {1000, 32768, {}},
      {input::kPovCentred, 16181, {19}},
      {input::kPovCentred, 16182, {}},
      {input::kPovCentred, 48384, {}},
      {input::kPovCentred, 48385, {18}},
  };
  for (const Case& c : cases) {
    JoystickState s;
    s.pov[0] = c.pov;
    s.z = c.z;
    // Values far from the middle, so that the checks below prove the right stick is overwritten.
    s.rx = 1;
    s.ry = 65535;
    applyControllerRules(s);
    EXPECT_EQ(pressedButtons(s), c.pressed) << c.pov << " " << c.z;
    EXPECT_EQ(s.rx, 32767);
    EXPECT_EQ(s.ry, 32767);
  }
}

class InputDevicesTest : public ::testing::Test {
 protected:
  // Scripts are taken at the next update; the first one runs before the scan.
  InputDevices_DirectInput& make(std::function<void(input::ScriptState&)> first, bool openSucceeds = true) {
    auto scripted = std::make_unique<input::ScriptedDevices>(openSucceeds);
    // The plain pointer is taken before ownership moves into the device object, and it is valid
    // only as long as devices holds that object.
    script = scripted.get();
    script->at(0, std::move(first));
    script->update();
    devices = std::make_unique<InputDevices_DirectInput>(std::move(scripted));
    return *devices;
  }

  static input::ScriptedJoystick stick(int id, const std::u16string& name, bool isPad = false) {
    input::ScriptedJoystick j;
    j.info = {id, name, isPad};
    // A stick at rest needs both values set: a zero point of view would press button 20, and a
    // zero z button 19.
    j.state.pov[0] = input::kPovCentred;
    j.state.z = 32768;
    return j;
  }
  bool logged(const std::string& line) {
    const auto lines = log.lines();
    // Compares whole lines, so "Counting DI Devices" does not match the line that reports the
    // finished count.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  zarn::testing::LogCapture log;
  input::ScriptedDevices* script = nullptr;
  std::unique_ptr<InputDevices_DirectInput> devices;
};

TEST_F(InputDevicesTest, ScanListsPadsFirstAndXbox360NamedControllersBeforeOthers) {
  auto& in = make([](input::ScriptState& s) {
    s.pads[0] = PadState{};
    s.pads[2] = PadState{};
    s.joysticks = {stick(1, u"Pad One", true), stick(2, u"Generic Stick"),
                   stick(3, u"Controller (XBOX 360 For Windows)"), stick(4, u"Pad Two", true)};
  });
  ASSERT_TRUE(in.scanDevices());
  EXPECT_EQ(in.deviceCount(), 4);
  // The pads take the names of the first two pad entries. The Xbox 360 controller precedes the
  // generic stick, although the system lists it later, because its pass runs first. Index 4 is
  // past the end.
  const std::u16string names[] = {u"Pad One", u"Pad Two", u"Controller (XBOX 360 For Windows)",
                                  u"Generic Stick", u"ERROR MAYBE?"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(in.deviceName(i), names[i]) << i;
  EXPECT_EQ(in.controllerStates().size(), 4u);
  EXPECT_TRUE(logged("Counting DI Devices Finished: 4"));
  EXPECT_TRUE(logged("XInput detected, slot 2"));
  EXPECT_TRUE(logged("dinc size is now 1, added Controller (XBOX 360 For Windows)"));
  // Two pads already have states when the first controller is listed, so three are needed and one
  // is added.
  EXPECT_TRUE(logged("dinc size is 1, cont size is 2, fixing.."));
  EXPECT_FALSE(logged("No dincontrollers detected"));
}

TEST_F(InputDevicesTest, ScanFailsWithoutKeyboardAndMouse) {
  auto& in = make([](input::ScriptState&) {}, false);
  EXPECT_FALSE(in.scanDevices());
}

TEST_F(InputDevicesTest, PadsOnlySkipTheControllerCheck) {
  // One pad and one joystick entry are equal in number, so no enumeration runs.
  auto& in = make([](input::ScriptState& s) {
    s.pads[1] = PadState{};
    s.joysticks = {stick(1, u"Pad", true)};
  });
  ASSERT_TRUE(in.scanDevices());
  EXPECT_TRUE(logged("Skipping DI check - x controllers >= di controllers"));
  EXPECT_TRUE(logged("No dincontrollers detected"));
  EXPECT_EQ(in.deviceName(0), u"XInput Device");  // no enumeration lent it a name
}

TEST_F(InputDevicesTest, AFifthControllerIsNotListed) {
  auto& in = make([](input::ScriptState& s) {
    // No name matches the first pass, so all five sticks are left to the second, which lists four
    // and stops with the warning at the fifth.
    for (int i = 1; i <= 5; ++i) s.joysticks.push_back(stick(i, u"Stick " + std::u16string(1, u'0' + i)));
  });
  ASSERT_TRUE(in.scanDevices());
  EXPECT_EQ(in.deviceCount(), 4);
  EXPECT_EQ(in.deviceName(3), u"Stick 4");
  EXPECT_TRUE(logged("WARNING: too many controllers detected, max of 4 allowed"));
}

TEST_F(InputDevicesTest, PollFillsPadStatesInOrderAndMovesThemDownWhenOneGoes) {
  auto& in = make([](input::ScriptState& s) {
    s.pads[0] = PadState{};
    s.pads[2] = PadState{};
    // The system lists the pads among its controllers too.
    s.joysticks = {stick(1, u"Pad", true), stick(9, u"Wheel"), stick(2, u"Pad", true)};
    s.joysticks[1].state.x = 1234;
    s.joysticks[1].state.pov[0] = 9000;
    s.joysticks[1].state.rx = 5;
  });
  ASSERT_TRUE(in.scanDevices());
  script->at(1, [](input::ScriptState& s) {
    s.pads[0]->set(PadButton::A, true);
    s.pads[2]->set(PadButton::B, true);
    s.keyboard.keys[input::key::Space] = input::kDown;
  });
  // From the second poll on, user 0 no longer answers. No rescan is requested, so its record stays
  // in the list.
  script->at(2, [](input::ScriptState& s) { s.pads[0].reset(); });

  EXPECT_FALSE(in.poll());
  ASSERT_EQ(in.controllerStates().size(), 3u);
  EXPECT_EQ(pressedButtons(in.controllerStates()[0].current), std::vector<int>{0});
  EXPECT_EQ(pressedButtons(in.controllerStates()[1].current), std::vector<int>{1});
  EXPECT_EQ(in.controllerStates()[2].current.x, 1234);
  // The scripted value was 5; the controller rules replace it with the middle.
  EXPECT_EQ(in.controllerStates()[2].current.rx, 32767);
  EXPECT_EQ(pressedButtons(in.controllerStates()[2].current), std::vector<int>{23});
  EXPECT_TRUE(in.keyboard().down(input::key::Space));
  EXPECT_FALSE(in.previousKeyboard().down(input::key::Space));

  EXPECT_FALSE(in.poll());
  // User 2's state now lands in slot 0, while the previous state there still belongs to user 0. A
  // reader comparing the two sees A released and B pressed.
  EXPECT_EQ(pressedButtons(in.controllerStates()[0].current), std::vector<int>{1});
  EXPECT_EQ(pressedButtons(in.controllerStates()[0].previous), std::vector<int>{0});
  EXPECT_TRUE(in.previousKeyboard().down(input::key::Space));
}

TEST_F(InputDevicesTest, AFailedReadKeepsThePreviousStates) {
  auto& in = make([](input::ScriptState& s) { s.keyboard.keys[input::key::Q] = input::kDown; });
  ASSERT_TRUE(in.scanDevices());
  EXPECT_FALSE(in.poll());
  script->at(2, [](input::ScriptState& s) { s.readsFail = true; });
  EXPECT_TRUE(in.poll());
  EXPECT_TRUE(in.keyboard().down(input::key::Q));
  // The previous state was copied before the failed read, so both now show Q held from the first
  // poll.
  EXPECT_TRUE(in.previousKeyboard().down(input::key::Q));
}

TEST_F(InputDevicesTest, PadsAreReadBeforeTheKeyboardAndMouseAndStayWhenTheMouseFails) {
  auto& in = make([](input::ScriptState& s) {
    s.pads[0] = PadState{};
    s.mouse.buttons[0] = input::kDown;
  });
  ASSERT_TRUE(in.scanDevices());
  EXPECT_FALSE(in.poll());
  // Only the mouse fails in this step. The pad and the keyboard are read ahead of it and must show
  // their new values, while the released mouse button must not be seen.
  script->at(2, [](input::ScriptState& s) {
    s.pads[0]->set(PadButton::A, true);
    s.keyboard.keys[input::key::Space] = input::kDown;
    s.mouse.buttons[0] = 0;
    s.mouseFails = true;
  });
  EXPECT_TRUE(in.poll());
  EXPECT_EQ(pressedButtons(in.controllerStates()[0].current), std::vector<int>{0});
  EXPECT_TRUE(in.keyboard().down(input::key::Space));  // read before the failure
  EXPECT_EQ(in.mouse().buttons[0], input::kDown);      // the last good read
}

TEST_F(InputDevicesTest, TheNamingCounterIsNotResetByARescan) {
  auto& in = make([](input::ScriptState& s) {
    s.pads[0] = PadState{};
    s.joysticks = {stick(1, u"First Pad", true), stick(2, u"Stick")};
  });
  ASSERT_TRUE(in.scanDevices());
  EXPECT_EQ(in.deviceName(0), u"First Pad");

  script->at(1, [](input::ScriptState& s) {
    s.pads[1] = PadState{};
    // Inserted between the known pad and the stick, so the enumeration meets the two pads first
    // and in this order.
    s.joysticks.insert(s.joysticks.begin() + 1, stick(3, u"Second Pad", true));
  });
  EXPECT_FALSE(in.poll());  // the second pad arrives, as a device-change notice says
  in.requestRescan();
  EXPECT_FALSE(in.poll());
  EXPECT_FALSE(in.rescanRequested());
  EXPECT_EQ(script->rescans(), 1);
  ASSERT_EQ(in.deviceCount(), 3);
  // The first scan left the counter at 1, so the rescan's first pad entry names record 1. The
  // counter then equals the number of pads, and record 0 keeps the fallback name.
  EXPECT_EQ(in.deviceName(0), u"XInput Device");
  EXPECT_EQ(in.deviceName(1), u"First Pad");  // the first pad the enumeration meets
  EXPECT_EQ(in.deviceName(2), u"Stick");
}

TEST_F(InputDevicesTest, QuickRescanWithNothingChangedKeepsTheList) {
  auto& in = make([](input::ScriptState& s) { s.joysticks = {stick(1, u"Stick")}; });
  ASSERT_TRUE(in.scanDevices());
  // Emptied so that a counting line found below could only come from a second full scan.
  log.clear();
  in.requestRescan();
  in.poll();
  EXPECT_FALSE(logged("Counting DI Devices"));
  EXPECT_EQ(in.deviceCount(), 1);
}

TEST_F(InputDevicesTest, TheGamesReadsGoThroughThePlatformsDevices) {
  auto& in = make([](input::ScriptState& s) {
    s.pads[0] = PadState{};
    s.keyboard.keys[input::key::P] = input::kDown;
  });
  ASSERT_TRUE(in.scanDevices());
  zarn::testing::CoreFolder game;
  // The free functions find their devices through the platform object, so it must point at the
  // fixture's before any of them is called.
  game.testPlatform().inputOverride = &in;
  script->at(2, [](input::ScriptState& s) { s.pads[0]->thumbLX = 1000; });
  script->at(3, [](input::ScriptState& s) { s.pads[0]->thumbLX = 2001; });
  script->at(4, [](input::ScriptState& s) { s.pads[0]->set(PadButton::X, true); });

  in.poll();
  EXPECT_EQ(controllerCount(), 1);
  EXPECT_EQ(controllerName(0), u"XInput Device");
  std::uint8_t now[256] = {}, before[256] = {};
  copyKeyboardState(now, before);
  EXPECT_EQ(now[input::key::P], input::kDown);
  EXPECT_EQ(before[input::key::P], 0);
  // A null destination is skipped and the other is still filled.
  copyKeyboardState(nullptr, before);
  JoystickState cur, prev;
  copyControllerState(0, &cur, &prev);
  EXPECT_EQ(cur.x, 32767);

  // At rest x is 32767 and now it is 33767. The next poll gives 34768, which is 1001 further and
  // passes the threshold.
  in.poll();  // the stick moved by 1000: not a change
  EXPECT_FALSE(controllerChanged(0));
  in.poll();  // by 1001
  EXPECT_TRUE(controllerChanged(0));
  in.poll();  // a button
  EXPECT_TRUE(controllerChanged(0));
  in.poll();
  // Nothing changed in this poll. The button is still held, but it is in both states.
  EXPECT_FALSE(controllerChanged(0));
  EXPECT_FALSE(controllerChanged(5));
  copyControllerState(5, &cur, nullptr);
}

}  // namespace

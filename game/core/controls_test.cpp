/*
 * Checks the flags Controls derives from keyboard and controller states, mostly by building a
 * state by hand, running a read or accumulate method and comparing the full list of set fields
 * with the expected one. The expected numbers rest on kDefaultKeyBindings and, for axes, on the
 * fixture's 50% dead zone. The global options and the static axis centres outlive a test, so the
 * fixture resets both before each of its tests. The last test takes its states from scripted
 * devices through polling and the copy functions.
 */
#include "game/core/controls.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/core/input_devices.h"
#include "game/core/test_support.h"
#include "platform/input/key_codes.h"
#include "platform/input/scripted_devices.h"

namespace {

namespace key = input::key;
using input::JoystickState;

KeyBindings defaults() {
  KeyBindings b;
  for (auto& player : b.players) {
    for (int a = 0; a < KeyBindings::kActions; ++a)
      player[a] = {kDefaultKeyBindings[a][0], kDefaultKeyBindings[a][1]};
  }
  return b;
}

struct Keys {
  std::array<std::uint8_t, 256> now{}, before{};
  Keys(std::initializer_list<int> down, std::initializer_list<int> downBefore = {}) {
    for (int k : down) now[k] = input::kDown;
    for (int k : downBefore) before[k] = input::kDown;
  }
};

// All four axes must sit at the player's axis centre, or the stick alone would set direction flags
// that no case expects. Pass 0 for a player with the arcade controls switch on.
JoystickState centred(std::int32_t c = 32768) {
  JoystickState s;
  s.x = s.y = s.rx = s.ry = c;
  return s;
}

// The numbers come out in ascending order, so expected lists must be written that way. Comparing
// the whole list also catches flags set by mistake.
std::vector<int> setFields(const Controls& c) {
  std::vector<int> out;
  for (int i = 0; i < Controls::kFieldCount; ++i) {
    if (c[i]) out.push_back(i);
  }
  return out;
}

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The options go first: building a Controls copies the arcade switch into the static axis
    // centres, which undoes what an earlier test left there.
    options = Options{};
    options.deadZone = {50, 50};  // the thresholds below are those of a 50% dead zone
    controls = Controls();
  }
  const KeyBindings bindings = defaults();
  Controls controls;
};

TEST(AxisThresholds, FromTheDeadZone) {
  struct Case {
    int deadZone;
    std::int32_t t, t2, t3;
  };
  // 100% shows that t3 comes from the uncapped t. At 95%, 31129.6 is cut to 31129, t2 would be
  // 31948 and is capped, and t3 is (3 * 31129 + 32768) / 4 = 31538.
  const Case cases[] = {{50, 16384, 24576, 20480},
                        {100, 31129, 31129, 32768},
                        {0, 0, 16384, 8192},
                        {95, 31129, 31129, 31538},
                        {10, 3276, 18022, 10649}};
  for (const Case& c : cases) {
    const AxisThresholds th = axisThresholds(c.deadZone);
    EXPECT_EQ(th.t, c.t) << c.deadZone;
    EXPECT_EQ(th.t2, c.t2) << c.deadZone;
    EXPECT_EQ(th.t3, c.t3) << c.deadZone;
  }
}

TEST_F(ControlsTest, ControllerAxesAgainstTheThresholds) {
  struct Case {
    std::int32_t x, y;
    std::vector<int> fields;
  };
  // The comparisons are strict, so each limit is tried from both sides or just past it: left
  // starts below 32768 - 16384 = 16384, firm up below 12288 and firm down above 57344. The last
  // four rows add the diagonals 10 to 13.
  const Case cases[] = {
      {16383, 32768, {0}},           {16384, 32768, {}},
      {49153, 32768, {2}},           {49152, 32768, {}},
      {32768, 16383, {6}},           {32768, 12287, {6, 7}},
      {32768, 49153, {9}},           {32768, 57345, {8, 9}},
      {16000, 60000, {0, 8, 9, 10}}, {50000, 60000, {2, 8, 9, 11}},
      {16000, 10000, {0, 6, 7, 12}}, {50000, 10000, {2, 6, 7, 13}},
  };
  for (const Case& c : cases) {
    JoystickState now = centred();
    now.x = c.x;
    now.y = c.y;
    controls.readPad(now, centred(), bindings, 0);
    EXPECT_EQ(setFields(controls), c.fields) << c.x << ", " << c.y;
  }
}

TEST_F(ControlsTest, PreviousPollAndButtons) {
  JoystickState before = centred(), now = centred();
  // Both values lie past the limits for the previous frame. Down before is held against t2, so y
  // must exceed 57344; 50000 would leave field 5 false.
  before.x = 1000;
  before.y = 60000;
  before.buttons[0] = input::kDown;  // confirm, held before
  now.buttons[2] = now.buttons[4] = now.buttons[9] = input::kDown;
  controls.readPad(now, before, bindings, 0);
  // 1 left before, 5 down before, 14 attack (button 2), 19 slot 2 and 37 action 11
  // (both button 4), 24 and 62 button 4, 33 action 16 (button 9), 16/17 and 51 from button 0.
  EXPECT_EQ(setFields(controls), (std::vector<int>{1, 5, 14, 17, 19, 24, 33, 37, 51, 62}));
}

TEST_F(ControlsTest, TheArcadeControlsSwitchMeasuresTheAxesFromZero) {
  // The switch takes effect only through the constructor, hence the new Controls on the next line.
  // Player 1's limit then becomes 0 - 16384, so -16385 is left and -16384 is not.
  options.arcadeControls[1] = 1;
  controls = Controls();
  EXPECT_EQ(Controls::axisCentre[0], 32768);
  EXPECT_EQ(Controls::axisCentre[1], 0);
  JoystickState now = centred(0);
  now.x = -16385;
  controls.readPad(now, centred(0), bindings, 1);
  EXPECT_TRUE(controls[Controls::kLeft]);
  now.x = -16384;
  controls.readPad(now, centred(0), bindings, 1);
  EXPECT_FALSE(controls[Controls::kLeft]);
}

TEST_F(ControlsTest, RightStickAndDeflections) {
  struct Case {
    std::int32_t rx, ry;
    float x, y;
  };
  // The first row sits on the edge of the 6553 band, which still gives 0. 65535 is 32767 from the
  // centre, so it reaches 26214/26215 and not 1. The y result has the opposite sign, so ry 0 gives
  // +1.
  const Case cases[] = {{32768 + 6553, 32768 - 6553, 0, 0},
                        {32768 + 6554, 32768, 1 / 26215.0f, 0},
                        {65535, 0, 26214 / 26215.0f, 26215 / 26215.0f},
                        {0, 65535, -26215 / 26215.0f, -26214 / 26215.0f}};
  for (const Case& c : cases) {
    JoystickState now = centred();
    now.rx = c.rx;
    now.ry = c.ry;
    controls.readPad(now, centred(), bindings, 0);
    EXPECT_FLOAT_EQ(controls.rightStickX, c.x);
    EXPECT_FLOAT_EQ(controls.rightStickY, c.y);
  }

  JoystickState now = centred();
  now.x = 10000;  // left only: the deflections stay
  controls.readPad(now, centred(), bindings, 0);
  EXPECT_EQ(controls.horizontalDeflection, 0);
  now.y = 60000;  // and down
  controls.readPad(now, centred(), bindings, 0);
  EXPECT_EQ(controls.horizontalDeflection, 22768);
  EXPECT_EQ(controls.verticalDeflection, 27232);
  // The temporary Keys objects live until the end of the full statement, so the pointers stay
  // valid for the call. A keyboard read zeroes the right stick but keeps the deflections.
  controls.readKeyboard(Keys({}).now.data(), Keys({}).before.data(), bindings, 0);
  EXPECT_EQ(controls.rightStickX, 0);
  EXPECT_EQ(controls.horizontalDeflection, 22768);
}

TEST_F(ControlsTest, KeyboardFieldsAndChords) {
  struct Case {
    std::vector<int> now, before;
    std::vector<int> fields;
  };
  // Bound keys and chords overlap, so some rows list more than the chord: D is also action 4,
  // hence 14 beside 39. That row lacks 60 because 39 suppresses Ctrl+P, and lacks 43 because D is
  // down. Row 36, 48, 53 has the chord released this frame.
  const Case cases[] = {
      {{key::Up}, {}, {6, 7}},
      {{}, {key::Up}, {4}},
      {{key::Left, key::Down}, {}, {0, 8, 9, 10, 24}},
      {{key::Space}, {}, {16, 50}},  // actions 5 and 12 share the key
      {{key::Space}, {key::Space}, {16, 17, 51}},
      {{key::Z}, {}, {52}},
      {{key::Escape}, {}, {54}},
      {{key::Q, key::E}, {}, {18, 20, 62, 63}},
      {{key::Q}, {key::Q}, {18, 21}},
      {{key::LeftCtrl, key::P}, {}, {60}},
      {{key::LeftCtrl, key::P}, {key::LeftCtrl, key::P}, {60, 61}},
      {{key::LeftShift, key::LeftCtrl, key::P}, {}, {41, 60}},
      {{key::LeftShift, key::LeftCtrl, key::P}, {key::LeftShift, key::LeftCtrl, key::P}, {60, 61}},
      {{key::LeftShift, key::LeftCtrl, key::LeftAlt, key::D, key::K, key::P}, {}, {14, 39, 41}},
      {{key::LeftCtrl, key::LeftAlt, key::S}, {}, {40}},
      {{key::LeftShift, key::LeftCtrl, key::L}, {}, {35, 44}},
      {{key::LeftShift, key::LeftCtrl, key::LeftAlt, key::L}, {}, {35, 58}},
      {{}, {key::LeftShift, key::LeftCtrl, key::L}, {36, 48, 53}},
      {{key::LeftShift, key::LeftCtrl, key::J}, {key::LeftShift, key::LeftCtrl, key::J}, {42, 46}},
      {{key::LeftShift, key::LeftCtrl, key::K}, {}, {43}},
      {{key::LeftShift, key::LeftCtrl, key::I}, {}, {45}},
      {{key::LeftCtrl, key::Grave}, {}, {56}},
      {{key::Tab, key::T}, {}, {37}},  // action 16 is never read from the keyboard
  };
  for (const Case& c : cases) {
    Keys k({}, {});
    for (int code : c.now) k.now[code] = input::kDown;
    for (int code : c.before) k.before[code] = input::kDown;
    controls.clear();
    controls.readKeyboard(k.now.data(), k.before.data(), bindings, 0);
    EXPECT_EQ(setFields(controls), c.fields) << ::testing::PrintToString(c.now);
  }
}

TEST_F(ControlsTest, SlotAndAttackButtons) {
  // Sets flags directly, so bindings and devices play no part. slotLayout is read at each query,
  // so changing it below needs no rebuilt Controls.
  auto with = [](std::initializer_list<int> fields) {
    Controls c;
    for (int f : fields) c.fields[f] = true;
    return c;
  };
  EXPECT_EQ(with({31}).heldSlotButton(0, false, false, true), 3);
  EXPECT_EQ(with({31}).heldSlotButton(0, false, false, false), -1);
  EXPECT_EQ(with({19, 20}).heldSlotButton(0, false, false, false), 1);
  EXPECT_EQ(with({18, 9}).heldSlotButton(0, true, false, false), -1);
  EXPECT_EQ(with({18, 9}).heldSlotButton(0, false, false, false), 0);
  EXPECT_EQ(with({20}).heldSlotButton(0, false, true, false), 0);
  EXPECT_EQ(with({18}).heldSlotButton(0, false, true, false), -1);
  EXPECT_EQ(with({22}).prevHeldSlotButton(0, false, false), 1);
  EXPECT_EQ(with({32}).prevHeldSlotButton(0, false, true), 3);
  EXPECT_EQ(with({23}).prevHeldSlotButton(0, true, false), 0);
  EXPECT_EQ(with({14, 18}).heldAttackButton(0, true), 0);
  EXPECT_EQ(with({19}).heldAttackButton(0, true), 2);
  EXPECT_EQ(with({19}).heldAttackButton(0, false), -1);

  options.slotLayout[1] = 1;  // one slot button: only slot 0 counts
  EXPECT_EQ(with({19}).heldSlotButton(1, false, false, true), -1);
  EXPECT_EQ(with({18}).heldSlotButton(1, false, false, true), 0);
  EXPECT_EQ(with({18}).heldSlotButton(1, false, true, false), 0);
  EXPECT_EQ(with({21}).prevHeldSlotButton(1, true, false), 0);
  EXPECT_EQ(with({18}).heldAttackButton(1, true), -1);
  EXPECT_EQ(with({19}).heldSlotButton(0, false, false, true), 1);
}

TEST_F(ControlsTest, MenuInputCollectsPressesOfEveryDevice) {
  // Keyboard: only keys that went down this frame count; chords while held.
  Keys held({key::Space, key::Up}, {key::Space});
  controls.clear();
  // Space was already down, so it gives no press (16, 50) but does give 51. Up is new and sets
  // both 6 and 7.
  controls.accumulateKeyboard(held.now.data(), held.before.data(), bindings, 0);
  EXPECT_EQ(setFields(controls), (std::vector<int>{6, 7, 51}));
  Keys chord({key::LeftShift, key::LeftCtrl, key::L}, {key::LeftShift, key::LeftCtrl, key::L});
  // No clear() in between, so 6, 7 and 51 stay. The chord was held in both frames and still
  // counts.
  controls.accumulateKeyboard(chord.now.data(), chord.before.data(), bindings, 0);
  EXPECT_EQ(setFields(controls), (std::vector<int>{6, 7, 35, 44, 51}));

  // A controller adds its own; developer fields become false.
  JoystickState now = centred(), before = centred();
  now.x = 1000;
  now.y = 10000;
  before.y = 30000;
  now.buttons[0] = input::kDown;  // confirm pressed, and up by its button
  now.buttons[5] = input::kDown;
  // Button 0 serves actions 5 and 12, giving 16 and 50; button 5 serves action 9 and is also read
  // directly, giving 25 and 63. 51 is left from the keyboard.
  controls.accumulatePad(now, before, bindings, 0);
  EXPECT_EQ(setFields(controls),
            (std::vector<int>{0, 6, 7, 12, 16, 25, 35, 50, 51, 63}));  // 44 cleared, 35 kept
  EXPECT_EQ(controls.horizontalDeflection, 31768);

  // Firm up from the stick needs the previous y outside the firm zone.
  controls.clear();
  now = centred();
  // One below the firm limit 12288. The previous y must be at least 32768 - 24576 = 8192, so 8000
  // fails and 8192 passes.
  now.y = 12287;
  before = centred();
  before.y = 8000;
  controls.accumulatePad(now, before, bindings, 0);
  EXPECT_FALSE(controls[Controls::kUpFirm]);
  before.y = 8192;
  controls.accumulatePad(now, before, bindings, 0);
  EXPECT_TRUE(controls[Controls::kUpFirm]);
}

TEST_F(ControlsTest, ReadFromScriptedDevices) {
  auto scripted = std::make_unique<input::ScriptedDevices>();
  // Taken before the move: devices owns the object from then on, and this pointer is valid as long
  // as devices lives.
  auto* script = scripted.get();
  script->at(0, [](input::ScriptState& s) {
    s.pads[0] = input::PadState{};
    s.joysticks = {{{1, u"Pad", true}, {}}};
  });
  script->update();
  InputDevices_DirectInput devices(std::move(scripted));
  ASSERT_TRUE(devices.scanDevices());
  // Declared after devices and so destroyed first, which keeps the inputOverride pointer valid for
  // as long as game exists.
  zarn::testing::CoreFolder game;
  game.testPlatform().inputOverride = &devices;

  script->at(1, [](input::ScriptState& s) {
    s.keyboard.keys[key::LeftCtrl] = s.keyboard.keys[key::P] = input::kDown;
    s.pads[0]->thumbLX = -20000;
    s.pads[0]->set(input::PadButton::DpadUp, true);
  });
  devices.poll();
  std::uint8_t keys[256], before[256];
  copyKeyboardState(keys, before);
  controls.readKeyboard(keys, before, bindings, 0);
  EXPECT_TRUE(controls[Controls::kCtrlP]);
  EXPECT_FALSE(controls[Controls::kCtrlPBefore]);

  JoystickState pad, padBefore;
  copyControllerState(0, &pad, &padBefore);
  Controls player;
  player.readPad(pad, padBefore, bindings, 0);
  EXPECT_TRUE(player[Controls::kLeft]);
  EXPECT_TRUE(player[Controls::kUp]);  // the pad's up is button 20 by default
  // Left comes from the stick and up from a button; the diagonal is built from the flags, whatever
  // their source.
  EXPECT_TRUE(player[12]);

  // Nothing new is scripted, so the keys stay down and the second poll makes the chord part of the
  // previous state.
  devices.poll();
  copyKeyboardState(keys, before);
  controls.readKeyboard(keys, before, bindings, 0);
  EXPECT_TRUE(controls[Controls::kCtrlPBefore]);
}

}  // namespace

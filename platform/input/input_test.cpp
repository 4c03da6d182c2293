/*
 * Checks the key code table, the conversion of raw joystick readings, and two sources of device
 * state: one driven by a script, one by SDL. The scripted tests queue changes first and then step
 * through frames with update(), reading after each step. The SDL tests start video and events
 * themselves, because open() returns false while events are not up, and hand key events straight
 * to the device.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/input/devices.h"
#include "platform/input/key_codes.h"
#include "platform/input/scripted_devices.h"
#include "platform/testing/restore.h"

namespace input {
namespace {

TEST(KeyCodesTest, ScancodesGiveTheGamesKeyCodes) {
  // Codes without a name in key:: are written as numbers: keypad Enter is 0x9C, the 0x1C of Enter
  // (28) plus 0x80 for an extended key, and right Ctrl is 0x9D, likewise 0x1D plus 0x80.
  const std::pair<SDL_Scancode, int> cases[] = {
      {SDL_SCANCODE_UP, key::Up},
      {SDL_SCANCODE_DOWN, key::Down},
      {SDL_SCANCODE_LEFT, key::Left},
      {SDL_SCANCODE_RIGHT, key::Right},
      {SDL_SCANCODE_D, key::D},
      {SDL_SCANCODE_SPACE, key::Space},
      {SDL_SCANCODE_Q, key::Q},
      {SDL_SCANCODE_TAB, key::Tab},
      {SDL_SCANCODE_ESCAPE, key::Escape},
      {SDL_SCANCODE_LSHIFT, key::LeftShift},
      {SDL_SCANCODE_RSHIFT, key::RightShift},
      {SDL_SCANCODE_LCTRL, key::LeftCtrl},
      {SDL_SCANCODE_LALT, key::LeftAlt},
      {SDL_SCANCODE_GRAVE, key::Grave},
      {SDL_SCANCODE_RETURN, key::Enter},
      {SDL_SCANCODE_KP_ENTER, 0x9C},
      {SDL_SCANCODE_RCTRL, 0x9D},
      {SDL_SCANCODE_F12, 0x58},
      {SDL_SCANCODE_DELETE, 0xD3},
      {SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const auto& [sc, code] : cases) EXPECT_EQ(keyCodeFromScancode(sc), code) << SDL_GetScancodeName(sc);
  // No two keys share a code.
  std::set<int> seen;
  // Code 0 is left out because all scancodes without a code share it; for the rest,
  // insert().second turns false on the second scancode that yields a code already seen.
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    const int code = keyCodeFromScancode(static_cast<SDL_Scancode>(sc));
    if (code != 0) {
      EXPECT_TRUE(seen.insert(code).second) << "code " << code;
    }
  }
}

TEST(JoystickStateTest, AxesHatsAndButtons) {
  const std::int16_t axes[3] = {-32768, 0, 32767};
  const std::uint8_t hats[2] = {SDL_HAT_RIGHTUP, SDL_HAT_CENTERED};
  const std::uint8_t buttons[3] = {1, 0, 1};
  const JoystickState s = joystickStateFrom(axes, 3, hats, 2, buttons, 3);
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(s.y, 32768);
  EXPECT_EQ(s.z, 65535);
  EXPECT_EQ(s.rx, 32768);  // missing axes rest in the middle
  EXPECT_EQ(s.pov[0], 4500u);
  EXPECT_EQ(s.pov[1], kPovCentred);
  // Only two hats were passed. A slot without a hat must read as centred, as the field's default
  // of 0 would mean up.
  EXPECT_EQ(s.pov[3], kPovCentred);
  EXPECT_EQ(s.buttons[0], kDown);
  EXPECT_EQ(s.buttons[1], 0);
  EXPECT_EQ(s.buttons[2], kDown);
}

TEST(ScriptedDevicesTest, KeyAndPadEdgesFollowTheScript) {
  ScriptedDevices dev;
  ASSERT_TRUE(dev.open());
  dev.keyDown(1, key::Space);
  dev.keyUp(3, key::Space);
  dev.padButton(2, 1, PadButton::A, true);
  dev.padButton(4, 1, PadButton::A, false);
  dev.at(2, [](ScriptState& s) { s.mouse.x = 5; });
  dev.at(5, [](ScriptState& s) { s.pads[1].reset(); });

  std::string keys, pad, padPresent, mouse;
  KeyboardState kb;
  PadState p;
  MouseState m;
  for (int frame = 0; frame < 6; ++frame) {
    dev.update();
    ASSERT_EQ(dev.frame(), frame);
    ASSERT_TRUE(dev.readKeyboard(kb));
    keys += kb.down(key::Space) ? '1' : '0';
    const bool present = dev.readPad(1, p);
    padPresent += present ? '1' : '0';
    // A failed readPad leaves p as it was, so the button counts only while the pad is present;
    // otherwise values from an earlier frame would show.
    pad += present && p.pressed(PadButton::A) ? '1' : '0';
    ASSERT_TRUE(dev.readMouse(m));
    mouse += static_cast<char>('0' + m.x);
  }
  EXPECT_EQ(keys, "011000");
  EXPECT_EQ(pad, "001100");
  // The press at frame 2 plugs the pad in and its release at frame 4 leaves it there, so it is
  // present for frames 2, 3 and 4.
  EXPECT_EQ(padPresent, "001110");
  EXPECT_EQ(mouse, "005000");  // movement lasts its frame only
  EXPECT_FALSE(dev.readPad(0, p));
  EXPECT_FALSE(dev.readPad(kMaxPads, p));
}

TEST(ScriptedDevicesTest, JoysticksAndFailingReads) {
  ScriptedDevices dev;
  dev.at(0, [](ScriptState& s) {
    JoystickState js;
    js.z = 100;
    s.joysticks.push_back({{7, u"Pad", false}, js});
  });
  // The failure is set for frame 1 alone; update() clears the flag at frame 2, so the keyboard
  // reads again without a change that ends it.
  dev.at(1, [](ScriptState& s) { s.readsFail = true; });
  dev.update();
  ASSERT_EQ(dev.joysticks().size(), 1u);
  EXPECT_EQ(dev.joysticks()[0].productName, u"Pad");
  JoystickState js;
  ASSERT_TRUE(dev.readJoystick(7, js));
  EXPECT_EQ(js.z, 100);
  EXPECT_FALSE(dev.readJoystick(8, js));
  dev.update();
  KeyboardState kb;
  EXPECT_FALSE(dev.readKeyboard(kb));
  EXPECT_FALSE(dev.readJoystick(7, js));
  dev.update();
  EXPECT_TRUE(dev.readKeyboard(kb));
  EXPECT_FALSE(ScriptedDevices(false).open());
}

TEST(ScriptedDevicesTest, TextScripts) {
  ScriptedDevices dev;
  std::string error;
  // 57 is key::Space. Pad 2 has no connect line: its first button change, in frame 1, plugs it in,
  // which is why the read in frame 0 fails.
  ASSERT_TRUE(
      dev.loadScript("# start the run\n"
                     "0 key 57 down\n"
                     "1 key 57 up   # released\n"
                     "1 pad 2 A down\n"
                     "1 pad 2 stick left -100 32767\n"
                     "2 pad 2 trigger right 200\n"
                     "2 mouse move 3 -4\n"
                     "3 pad 2 disconnect\n"
                     "3 fail\n",
                     error))
      << error;
  KeyboardState kb;
  PadState p;
  MouseState m;
  dev.update();
  ASSERT_TRUE(dev.readKeyboard(kb));
  EXPECT_TRUE(kb.down(key::Space));
  EXPECT_FALSE(dev.readPad(2, p));
  dev.update();
  ASSERT_TRUE(dev.readKeyboard(kb));
  EXPECT_FALSE(kb.down(key::Space));
  ASSERT_TRUE(dev.readPad(2, p));
  EXPECT_TRUE(p.pressed(PadButton::A));
  EXPECT_EQ(p.thumbLX, -100);
  EXPECT_EQ(p.thumbLY, 32767);
  dev.update();
  ASSERT_TRUE(dev.readPad(2, p));
  EXPECT_EQ(p.rightTrigger, 200);
  ASSERT_TRUE(dev.readMouse(m));
  EXPECT_EQ(m.x, 3);
  EXPECT_EQ(m.y, -4);
  dev.update();
  EXPECT_FALSE(dev.readKeyboard(kb));

  ScriptedDevices other;
  for (const char* bad : {"key 57 down", "0 key 300 down", "0 pad 4 A down", "0 pad 0 Z down", "0 jump"}) {
    EXPECT_FALSE(other.loadScript(std::string("0 key 1 down\n") + bad, error)) << bad;
    EXPECT_EQ(error.rfind("input script line 2:", 0), 0u) << error;
  }
  // The good first line presses code 1, Escape, at frame 0; had a failed load kept it, this first
  // update would show the key down.
  other.update();
  ASSERT_TRUE(other.readKeyboard(kb));
  EXPECT_FALSE(kb.down(key::Escape));  // nothing of a wrong script is taken
}

TEST(SdlDevicesTest, OpensWithoutADisplayOrPads) {
  const platform_testing::AtScopeEnd cleanUp([&] { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); });
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  {
    // The inner scope destroys the device while SDL's subsystems are still up. The checks expect a
    // machine with no key held and no pad attached.
    auto dev = createSdlDevices();
    ASSERT_TRUE(dev->open());
    dev->update();
    KeyboardState kb;
    ASSERT_TRUE(dev->readKeyboard(kb));
    EXPECT_EQ(kb, KeyboardState{});
    MouseState m;
    EXPECT_TRUE(dev->readMouse(m));
    PadState p;
    EXPECT_FALSE(dev->readPad(0, p));
    JoystickState js;
    EXPECT_FALSE(dev->readJoystick(12345, js));
    dev->rescan();
  }
}

// A key pressed and let go again between two polls (a quick tap while a
// frame takes long) counts as down in the next poll, once; a held key stays
// down, and a key's repeats are no new presses.
TEST(SdlDevicesTest, AKeyTappedBetweenTwoPollsIsDownInTheNextOne) {
  const platform_testing::AtScopeEnd cleanUp([&] { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); });
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  auto dev = createSdlDevices();
  ASSERT_TRUE(dev->open());
  const auto keyEvent = [](Uint32 type, SDL_Scancode sc, bool repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  };
  const auto poll = [&] {
    dev->update();
    KeyboardState kb;
    EXPECT_TRUE(dev->readKeyboard(kb));
    return kb;
  };
  dev->handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_DOWN, false));
  dev->handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_DOWN, false));
  // No key-up follows for Z. The events go only to handleEvent and not into SDL's own keyboard
  // state, so both keys show up through the recorded press alone and are gone one poll later.
  dev->handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_Z, false));
  KeyboardState kb = poll();
  EXPECT_TRUE(kb.down(key::Down));
  EXPECT_TRUE(kb.down(key::Z));
  EXPECT_FALSE(kb.down(key::Up));
  // Two reads of one poll agree.
  KeyboardState again;
  ASSERT_TRUE(dev->readKeyboard(again));
  EXPECT_EQ(again, kb);
  // The next poll sees the keys as they are: up.
  kb = poll();
  EXPECT_FALSE(kb.down(key::Down));
  EXPECT_FALSE(kb.down(key::Z));
  // A repeat of a key is not a press of it.
  dev->handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT, true));
  EXPECT_FALSE(poll().down(key::Left));
}

}  // namespace
}  // namespace input

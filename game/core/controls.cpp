/*
 * Turns raw keyboard and controller states into the flags of Controls, looking actions up in the
 * player's bindings. The two read methods assign most flags afresh from one device; the two
 * accumulate methods OR into what is there and so need a clear() before each round. Controller
 * directions depend on the dead zone option and on the static axisCentre, which the constructor
 * fills. Diagonals are derived from direction flags already set. The slot and attack queries work
 * on the stored flags and the slotLayout option alone.
 */
#include "game/core/controls.h"

#include <cstdlib>

#include "platform/input/key_codes.h"

// Shared by every Controls object. These values hold until a constructor copies the option in, so
// a changed arcadeControls has no effect until a Controls is next built.
std::array<std::int32_t, 2> Controls::axisCentre{32768, 32768};

namespace {

namespace key = input::key;

bool down(const std::uint8_t* keys, int code) { return (keys[code & 0xFF] & input::kDown) != 0; }

// A binding outside the button range, such as a negative one, counts as not held instead of
// reading past the array.
bool button(const input::JoystickState& s, int b) {
  return b >= 0 && b < kControllerButtonCount && (s.buttons[b] & input::kDown) != 0;
}

// The player's bound keys and buttons of this and of the previous frame.
struct KeyReader {
  const std::uint8_t* now;
  const std::uint8_t* before;
  const KeyBindings& bindings;
  int player;

  bool held(int action) const { return down(now, bindings.key(player, action)); }
  bool heldBefore(int action) const { return down(before, bindings.key(player, action)); }
  bool pressed(int action) const { return held(action) && !heldBefore(action); }
};

struct PadReader {
  const input::JoystickState& now;
  const input::JoystickState& before;
  const KeyBindings& bindings;
  int player;

  bool held(int action) const { return button(now, bindings.button(player, action)); }
  bool heldBefore(int action) const { return button(before, bindings.button(player, action)); }
  bool pressed(int action) const { return held(action) && !heldBefore(action); }
};

// Developer chords on the left Shift, Ctrl and Alt keys.
struct Chords {
  const std::uint8_t* k;

  bool shiftCtrl() const { return down(k, key::LeftShift) && down(k, key::LeftCtrl); }
  bool alt() const { return down(k, key::LeftAlt); }
  bool dkp() const { return shiftCtrl() && alt() && down(k, key::D) && down(k, key::K) && down(k, key::P); }
  bool ctrlAltS() const { return down(k, key::LeftCtrl) && alt() && down(k, key::S); }
  bool shiftCtrlP() const { return shiftCtrl() && down(k, key::P); }
  bool shiftCtrlL() const { return shiftCtrl() && down(k, key::L); }
  bool shiftCtrlAltL() const { return shiftCtrlL() && alt(); }
  bool shiftCtrlJ() const { return shiftCtrl() && down(k, key::J); }
  // D is excluded so that the longer chord of dkp, which also holds Shift, Ctrl and K, does not
  // count here too.
  bool shiftCtrlKWithoutD() const { return shiftCtrl() && down(k, key::K) && !down(k, key::D); }
  bool shiftCtrlI() const { return shiftCtrl() && down(k, key::I); }
  bool ctrlGrave() const { return down(k, key::LeftCtrl) && down(k, key::Grave); }
  bool ctrlP() const { return down(k, key::LeftCtrl) && down(k, key::P); }
};

// Offsets up to 6553 give 0. Beyond that the band is subtracted, so the value starts near 0
// instead of jumping: 6554 gives 1/26215. The divisor is 32768 - 6553, which makes an offset of
// -32768 exactly -1.
float stickValue(std::int32_t value, std::int32_t centre) {
  const std::int32_t d = value - centre;
  if (std::abs(d) <= 6553) return 0;
  return static_cast<float>(d > 0 ? d - 6553 : d + 6553) / 26215.0f;
}

// The directional flags 0-13 by the controller rules.
void padDirections(std::array<bool, Controls::kFieldCount>& f, const PadReader& p, std::int32_t c,
                   const AxisThresholds& th) {
  const auto& n = p.now;
  const auto& b = p.before;
  f[Controls::kLeft] = n.x < c - th.t || p.held(2);
  f[Controls::kLeftBefore] = b.x < c - th.t || p.heldBefore(2);
  f[Controls::kRight] = n.x > c + th.t || p.held(3);
  f[Controls::kRightBefore] = b.x > c + th.t || p.heldBefore(3);
  f[Controls::kUpBefore] = b.y < c - th.t || p.heldBefore(0);
  // The previous down flag is held against t2, like kDownFirm, while the previous up flag uses t,
  // like kUp. At a 50% dead zone the earlier y must exceed 57344.
  f[Controls::kDownBefore] = b.y > c + th.t2 || p.heldBefore(1);
  f[Controls::kUp] = n.y < c - th.t || p.held(0);
  f[Controls::kUpFirm] = n.y < c - th.t3 || p.held(0);
  f[Controls::kDownFirm] = n.y > c + th.t2 || p.held(1);
  f[Controls::kDown] = n.y > c + th.t || p.held(1);
}

// The lower diagonals need firm down, the upper ones just plain up. At a 50% dead zone, stick left
// with y 50000 sets kDown but not field 10, which takes a y above 57344.
void combine(std::array<bool, Controls::kFieldCount>& f) {
  f[10] = f[Controls::kLeft] && f[Controls::kDownFirm];
  f[11] = f[Controls::kRight] && f[Controls::kDownFirm];
  f[12] = f[Controls::kLeft] && f[Controls::kUp];
  f[13] = f[Controls::kRight] && f[Controls::kUp];
}

// The action pairs {held field, held-before field, action} the readers share.
struct ActionPair {
  int held, before, action;
};
// The before field is not always held + 1: 18, 19 and 20 have theirs at 21, 22 and 23.
// accumulateKeyboard does not use this table but its own list, kPresses.
constexpr ActionPair kActionPairs[] = {{14, 15, 4}, {16, 17, 5},  {18, 21, 6},  {19, 22, 7}, {20, 23, 8},
                                       {25, 26, 9}, {29, 30, 10}, {31, 32, 15}, {37, 38, 11}};

}  // namespace

AxisThresholds axisThresholds(int deadZonePercent) {
  const auto t = static_cast<std::int32_t>(static_cast<float>(deadZonePercent) / 100.0f * 32768.0f);
  // t2 lies halfway from t to full deflection and t3 a quarter of the way: 50% gives 16384, 24576
  // and 20480. Both are derived before the caps below, so 100% still gives a t3 of 32768.
  AxisThresholds th{t, (t + 32768) / 2, (3 * t + 32768) / 4};
  if (static_cast<float>(th.t) > 31129.6f) th.t = 31129;
  if (static_cast<float>(th.t2) > 31129.6f) th.t2 = 31129;
  return th;
}

Controls::Controls() {
  for (int p = 0; p < 2; ++p) axisCentre[p] = options.arcadeControls[p] ? 0 : 32768;
  verticalDeflection = horizontalDeflection = 0;
  clear();
}

// Needed to reset the deflections between uses: readKeyboard leaves them alone, and the controller
// methods write them just for a diagonal.
void Controls::clear() {
  fields.fill(false);
  verticalDeflection = horizontalDeflection = 0;
  rightStickX = rightStickY = 0;
}

void Controls::readKeyboard(const std::uint8_t* current, const std::uint8_t* previous,
                            const KeyBindings& bindings, int player) {
  const KeyReader k{current, previous, bindings, player};
  const Chords now{current}, before{previous};
  auto& f = fields;
  f[kLeft] = k.held(2);
  f[kLeftBefore] = k.heldBefore(2);
  f[kRight] = k.held(3);
  f[kRightBefore] = k.heldBefore(3);
  f[kUpBefore] = k.heldBefore(0);
  f[kDownBefore] = k.heldBefore(1);
  f[kUp] = f[kUpFirm] = k.held(0);
  f[kDownFirm] = f[kDown] = k.held(1);
  combine(f);
  for (const ActionPair& a : kActionPairs) {
    f[a.held] = k.held(a.action);
    f[a.before] = k.heldBefore(a.action);
  }
  f[24] = down(current, key::Down);
  f[27] = f[28] = false;
  f[35] = now.shiftCtrlL();
  f[36] = before.shiftCtrlL();
  f[39] = now.dkp();
  f[40] = now.ctrlAltS();
  f[kShiftCtrlPPressed] = now.shiftCtrlP() && !before.shiftCtrlP();
  f[42] = now.shiftCtrlJ();
  f[46] = before.shiftCtrlJ();
  f[43] = now.shiftCtrlKWithoutD();
  f[47] = before.shiftCtrlKWithoutD();
  f[58] = now.shiftCtrlAltL();
  f[59] = before.shiftCtrlAltL();
  // Relies on f[58] and f[59] being set first: 44 is the chord without Alt, so adding Alt gives 58
  // and not 44.
  f[44] = now.shiftCtrlL() && !f[58];
  f[48] = before.shiftCtrlL() && !f[59];
  f[45] = now.shiftCtrlI();
  f[49] = before.shiftCtrlI();
  f[kConfirmPressed] = k.pressed(12);
  f[kConfirmBefore] = k.heldBefore(12);
  // Back follows its bound key here as on a controller (not the L key).
  f[kBackPressed] = k.pressed(13);
  f[53] = down(previous, key::L);
  f[kPausePressed] = k.pressed(14);
  f[56] = now.ctrlGrave();
  f[57] = before.ctrlGrave();
  f[kCtrlP] = now.ctrlP() && !f[39];
  f[kCtrlPBefore] = before.ctrlP();
  f[62] = down(current, key::Q) && !down(previous, key::Q);
  f[63] = down(current, key::E) && !down(previous, key::E);
  rightStickX = rightStickY = 0;
}

void Controls::readPad(const input::JoystickState& current, const input::JoystickState& previous,
                       const KeyBindings& bindings, int player) {
  const PadReader p{current, previous, bindings, player};
  const std::int32_t c = axisCentre[player & 1];
  const AxisThresholds th = axisThresholds(options.deadZone[player & 1]);
  auto& f = fields;
  padDirections(f, p, c, th);
  combine(f);
  // Without a diagonal the last deflections stay. With centre 32768, x 10000 and y 60000 store
  // 22768 horizontally and 27232 vertically.
  if ((f[kLeft] || f[kRight]) && (f[kUp] || f[kDownFirm])) {
    verticalDeflection = std::abs(current.y - c);
    horizontalDeflection = std::abs(current.x - c);
  }
  for (const ActionPair& a : kActionPairs) {
    f[a.held] = p.held(a.action);
    f[a.before] = p.heldBefore(a.action);
  }
  f[24] = button(current, 4);
  f[27] = f[28] = false;
  f[33] = p.held(16);
  f[34] = p.heldBefore(16);
  // Fields 39 to 49 are keyboard chords, which a controller cannot give. 35 and 36 lie outside
  // this range and keep their values.
  for (int i = 39; i <= 49; ++i) f[i] = false;
  f[kConfirmPressed] = p.pressed(12);
  f[kConfirmBefore] = p.heldBefore(12);
  f[kBackPressed] = p.pressed(13);
  f[kPausePressed] = p.pressed(14);
  f[56] = f[57] = f[58] = f[59] = f[kCtrlP] = f[kCtrlPBefore] = false;
  f[62] = button(current, 4) && !button(previous, 4);
  f[63] = button(current, 5) && !button(previous, 5);
  rightStickX = stickValue(current.rx, c);
  rightStickY = -stickValue(current.ry, c);
}

void Controls::accumulateKeyboard(const std::uint8_t* current, const std::uint8_t* previous,
                                  const KeyBindings& bindings, int player) {
  const KeyReader k{current, previous, bindings, player};
  const Chords now{current}, before{previous};
  auto& f = fields;
  constexpr std::pair<int, int> kPresses[] = {{0, 2},   {2, 3},   {6, 0},   {7, 0},   {8, 1},  {14, 4},
                                              {16, 5},  {18, 6},  {19, 7},  {20, 8},  {25, 9}, {29, 10},
                                              {31, 15}, {37, 11}, {50, 12}, {52, 13}, {54, 14}};
  // A flag is set here just in the frame its key goes down, so a held key does not repeat in a
  // record cleared each step.
  for (const auto& [field, action] : kPresses) f[field] = f[field] || k.pressed(action);
  f[39] = f[39] || now.dkp();
  f[40] = f[40] || now.ctrlAltS();
  f[35] = f[35] || now.shiftCtrlL();
  f[42] = f[42] || now.shiftCtrlJ();
  f[43] = f[43] || now.shiftCtrlKWithoutD();
  f[44] = f[44] || now.shiftCtrlL();
  f[45] = f[45] || now.shiftCtrlI();
  f[kShiftCtrlPPressed] = f[kShiftCtrlPPressed] || (now.shiftCtrlP() && !before.shiftCtrlP());
  f[kConfirmBefore] = f[kConfirmBefore] || k.heldBefore(12);
  f[62] = f[62] || (down(current, key::Q) && !down(previous, key::Q));
  f[63] = f[63] || (down(current, key::E) && !down(previous, key::E));
}

void Controls::accumulatePad(const input::JoystickState& current, const input::JoystickState& previous,
                             const KeyBindings& bindings, int player) {
  const PadReader p{current, previous, bindings, player};
  const std::int32_t c = axisCentre[player & 1];
  const AxisThresholds th = axisThresholds(options.deadZone[player & 1]);
  auto& f = fields;
  std::array<bool, kFieldCount> rule{};
  padDirections(rule, p, c, th);
  // 7 is missing because the next line has its own rule for it, and 10 to 13 because combine
  // derives them from the merged flags: up from the keyboard and left from the stick make a
  // diagonal.
  for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9}) f[i] = f[i] || rule[i];
  // The stick must be past t3 now and not past t2 in the previous frame, so one held hard up does
  // not repeat. At a 50% dead zone, y 12287 counts after 8192 but not after 8000.
  f[kUpFirm] = f[kUpFirm] || (current.y < c - th.t3 && previous.y >= c - th.t2) || p.pressed(0);
  combine(f);
  if ((f[kLeft] || f[kRight]) && (f[kUp] || f[kDownFirm])) {
    verticalDeflection = std::abs(current.y - c);
    horizontalDeflection = std::abs(current.x - c);
  }
  for (const ActionPair& a : kActionPairs) {
    f[a.held] = f[a.held] || p.held(a.action);
    f[a.before] = f[a.before] || p.heldBefore(a.action);
  }
  f[33] = f[33] || p.held(16);
  f[34] = f[34] || p.heldBefore(16);
  f[24] = f[24] || button(current, 4);
  f[kConfirmPressed] = f[kConfirmPressed] || p.pressed(12);
  f[kBackPressed] = f[kBackPressed] || p.pressed(13);
  f[kPausePressed] = f[kPausePressed] || p.pressed(14);
  f[kConfirmBefore] = f[kConfirmBefore] || p.heldBefore(12);
  f[62] = f[62] || (button(current, 4) && !button(previous, 4));
  f[63] = f[63] || (button(current, 5) && !button(previous, 5));
  f[27] = f[28] = false;
  // Assigned, not ORed: chords gathered by an accumulateKeyboard call before this one are dropped,
  // so the order of the devices matters.
  for (int i = 39; i <= 49; ++i) f[i] = false;
}

int Controls::heldSlotButton(int player, bool blocking, bool single, bool fourSlots) const {
  const auto& f = fields;
  // Plain down is enough to block, while up has to be firm. At a 50% dead zone that means y above
  // 49152 or below 12288.
  if (blocking && (f[kUpFirm] || f[kDown])) return -1;
  const bool layout = options.slotLayout[player & 1] != 0;
  // With a single slot the answer is 0 or -1, read from slot 1's flag when the layout is nonzero
  // and from slot 3's otherwise.
  if (single) return (layout ? f[kSlot1] : f[kSlot3]) ? 0 : -1;
  if (f[kSlot1]) return 0;
  if (layout) return -1;
  if (f[kSlot2]) return 1;
  if (f[kSlot3]) return 2;
  if (fourSlots && f[kSlot4]) return 3;
  return -1;
}

int Controls::prevHeldSlotButton(int player, bool single, bool fourSlots) const {
  const auto& f = fields;
  const bool layout = options.slotLayout[player & 1] != 0;
  if (single) return (layout ? f[kSlot1Before] : f[kSlot3Before]) ? 0 : -1;
  if (f[kSlot1Before]) return 0;
  if (layout) return -1;
  if (f[kSlot2Before]) return 1;
  if (f[kSlot3Before]) return 2;
  if (fourSlots && f[kSlot4Before]) return 3;
  return -1;
}

// Attack wins over the slots, a nonzero layout turns the slot answers off, and slot 3 is not
// reported.
int Controls::heldAttackButton(int player, bool withSlots) const {
  if (fields[kAttack]) return 0;
  if (withSlots && options.slotLayout[player & 1] == 0) {
    if (fields[kSlot1]) return 1;
    if (fields[kSlot2]) return 2;
  }
  return -1;
}

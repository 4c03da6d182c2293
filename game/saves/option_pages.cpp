// The option pages' side of the options: entry tables, the debug lists,
// stepping the working copy, and applying it with the change code the menu
// turns into a refresh.
#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/input_devices.h"
#include "game/core/log.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/saves/saves.h"

namespace {
// How adjust steps a numeric option: both ends are reachable values, and wrap decides whether a
// step past one end lands on the other or stops there.
struct Range {
  double low, high, step;
  bool wrap;
};

// Turns an option id into an index for working and applied. It checks nothing, so the id must
// already be in range, as adjust makes sure before it calls this.
std::size_t slot(int id) { return static_cast<std::size_t>(id); }

// The refresh an option needs when it changed; 0 for none.
int changeCode(int id) {
  // The same setting of the two players shares a code, such as 4 with 19 or 7 with 22. Zero can't
  // stand for a real refresh, because apply skips it.
  switch (id) {
    case 0:
    case 1: return 8;
    case 2:
    case 3: return 5;
    case 4:
    case 19: return 9;
    case 6:
    case 21: return 11;
    case 7:
    case 22: return 6;
    case 9:
    case 15:
    case 32:
    case 34: return 13;
    case 17:
    case 18: return 12;
    case 23: return 32;
    case 25:
    case 26: return 37;
    case 49: return 27;
    case 51: return 28;
    case 53: return 29;
    case 54:
    case 55: return 30;
    default: return 0;
  }
}

// The order in which apply looks at the options; the last changed one with a
// code gives the result.
constexpr int kApplyOrder[] = {0,  23, 1,  15, 16, 2,  3,  7,  4,  5,  6,  25, 17, 22, 19, 20, 21,
                               26, 18, 10, 8,  9,  40, 41, 39, 49, 51, 53, 48, 11, 12, 24, 54, 55,
                               27, 28, 29, 30, 31, 33, 32, 34, 35, 36, 63, 64, 65, 62, 67};

// Fills r and returns true for options that step through a plain numeric range. For other ids it
// returns false and leaves r unset, so the caller must not read it then.
bool rangeOf(int id, Range& r) {
  switch (id) {
    case 1: r = {0, 3, 1, true}; return true;
    case 2: r = {0, 200, 10, false}; return true;
    case 3:
    case 32: r = {0, 100, 10, false}; return true;
    case 7:
    case 22: r = {5, 95, 10, false}; return true;
    case 8: r = {0, 1, 0.1, false}; return true;
    case 9: r = {0.3, 2.5, 0.1, false}; return true;
    case 15:
    case 17:
    case 18:
    case 27:
    case 67: r = {0, 2, 1, true}; return true;
    // A step of 2 leaves just the values 0 and 2, so this option alternates between them and never
    // takes 1.
    case 16: r = {0, 2, 2, true}; return true;
    case 34: r = {0, 3, 1, true}; return true;
    case 39: r = {0, 10, 1, true}; return true;
    case 62: r = {1, 10, 1, false}; return true;
    default: return false;
  }
}

// Steps an index within 0 to count - 1, going round at both ends. fmod keeps the sign of its first
// argument, so stepping back from 0 with a count of 4 gives -1, and adding the count makes it 3. A
// count of zero, as from an empty list, returns the value unchanged instead of the NaN that fmod
// would give.
double stepWrapped(double v, int sign, double count) {
  if (count <= 0) return v;
  double n = std::fmod(v + sign, count);
  if (n < 0) n += count;
  return n;
}

OptionEntry entry(std::u16string label, int id, int widget, int parameter, int column, int row) {
  return OptionEntry{std::move(label), id, widget, parameter, column, row};
}
// A row whose label is the text of a registered key.
OptionEntry textEntry(std::string_view key, int id, int widget, int parameter, int column, int row) {
  // The text is looked up now, while the row is being built, not when it is shown.
  return entry(textByKey(key), id, widget, parameter, column, row);
}
}  // namespace

// The options that adjust flips between 0 and 1. They are handled before its switch, so an id
// listed here never reaches a case or a range there.
bool Options::isToggle(int id) {
  switch (id) {
    case 4:
    case 5:
    case 6:
    case 10:
    case 11:
    case 12:
    case 19:
    case 20:
    case 21:
    case 24:
    case 25:
    case 26:
    case 28:
    case 29:
    case 30:
    case 31:
    case 33:
    case 35:
    case 36:
    case 40:
    case 41:
    case 48:
    case 63:
    case 64:
    case 65: return true;
    default: return false;
  }
}

void Options::buildMenuEntries() {
  // Several tables below are filled with push_back, so without this clearing a second build would
  // append every row again.
  for (auto* table : {&mainEntries, &controlEntries[0], &controlEntries[1], &advancedEntries, &debugEntries,
                      &testChunkEntries, &spareEntries})
    table->clear();
  soundTests.clear();
  bossTests.clear();
  // The numbers after the key are id, widget, parameter, column and row. Rows count from 0 again
  // in each column.
  mainEntries = {textEntry("ossreso", 0, 4, 0, 0, 0),       textEntry("ossdisplaymode", 1, 1, 0, 0, 1),
                 textEntry("ossgfxq", 16, 1, 0, 0, 2),      textEntry("osslanguage", 23, 1, 0, 0, 3),
                 textEntry("ossmusic", 2, 2, 0, 1, 0),      textEntry("osssound", 3, 2, 0, 1, 1),
                 textEntry("ossccp1", 77, 0, 3, 2, 0),      textEntry("ossccp2", 78, 0, 4, 2, 1),
                 textEntry("osshidenums", 11, 1, 0, 2, 2),  textEntry("osshideitem", 12, 1, 0, 2, 3),
                 textEntry("osshdt", 15, 1, 0, 2, 4),       textEntry("ossshake", 8, 3, 0, 3, 0),
                 textEntry("ossruntime", 10, 1, 0, 3, 1),   textEntry("ossdefaults", 13, 0, 16, 3, 2),
                 textEntry("ossnukesave", 14, 0, 31, 3, 3), textEntry("ossadvancedoptions", 81, 0, 52, 3, 4),
                 textEntry("menu_unstuck", 68, 0, 39, 3, 5)};
  static constexpr std::pair<const char*, int> kAdvanced[] = {
      {"ossgfxbloom", 27},        {"ossgfxdistort", 28},     {"ossgfxbossfade", 29},
      {"osshidesplosions", 30},   {"osshideenemyparts", 31}, {"osshideforegrounds", 33},
      {"ossloadscreenspeed", 36}, {"ossmutevoices", 35},     {"ossdisabledracoupcharge", 63},
      {"ossautocharge", 64}};
  int row = 0;
  // These ten entries take rows 0 to 9. The four after them are placed by hand from row 11, which
  // leaves row 10 empty; an eleventh entry here would fill that gap and a twelfth would collide.
  for (const auto& [key, id] : kAdvanced) advancedEntries.push_back(textEntry(key, id, 2, 0, 0, row++));
  advancedEntries.push_back(textEntry("ossuiopacity", 32, 2, 0, 0, 11));
  advancedEntries.push_back(textEntry("ossuis", 9, 2, 0, 0, 12));
  advancedEntries.push_back(textEntry("osscontrollericontype", 34, 2, 0, 0, 13));
  advancedEntries.push_back(textEntry("ossmakermode", 67, 2, 0, 0, 14));
  // Both players get the same labels and layout but separate option ids, so player 0's 4, 5, 17, 7
  // and 6 correspond to player 1's 19, 20, 18, 22 and 21.
  for (int p = 0; p < 2; ++p)
    controlEntries[p] = {textEntry("ossquickdrop", p ? 19 : 4, 1, 0, 0, 0),
                         textEntry("ossdoubletapdash", p ? 20 : 5, 1, 0, 0, 1),
                         textEntry("osspowersel", p ? 18 : 17, 3, 0, 0, 2),
                         textEntry("ossdeadzone", p ? 22 : 7, 2, 0, 0, 3),
                         textEntry("ossarcadetest", p ? 21 : 6, 1, 0, 0, 4)};

  // A debug row either holds a value that adjust can step, with command 0, or carries a nonzero
  // command and an id that adjust leaves alone.
  struct Row {
    const char16_t* label;
    int id, widget, command;
  };
  // Id 45 is shared by several rows, so only the command tells them apart.
  static constexpr Row kDebug[] = {{u"Refill Energy/Health", 37, 0, 19},
                                   {u"Set Energy/Health to 1", 38, 0, 20},
                                   {u"Level Load Type", 39, 4, 0},
                                   {u"Invulnerability", 40, 1, 0},
                                   {u"Unlimited Jumps", 41, 1, 0},
                                   {u"Grant Nuts", 42, 0, 21},
                                   {u"Grant Soul Chips", 43, 0, 22},
                                   {u"Grant Godhood", 44, 0, 23},
                                   {u"Remove Nuts/Soul Chips", 45, 0, 24},
                                   {u"Finale Jump 9", 45, 0, 25},
                                   {u"Finale Jump 10", 45, 0, 26},
                                   {u"Boss Mode (short levels)", 48, 1, 0},
                                   {u"Sound Test", 49, 5, 0},
                                   {u"Repeat Last Sound Test", 50, 4, 27},
                                   {u"Boss Test", 51, 6, 0},
                                   {u"Repeat Last Boss Test", 52, 4, 28},
                                   {u"Scene Test", 53, 4, 0},
                                   {u"Reload HQ", 45, 0, 33},
                                   {u"Unlock Stuff", 45, 0, 34},
                                   {u"Force Level #", 62, 7, 0}};
  row = 0;
  for (const Row& r : kDebug) debugEntries.push_back(entry(r.label, r.id, r.widget, r.command, 4, row++));
  // Ids 56 to 61 each appear twice, so here too the command, 40 to 51, identifies the row.
  static constexpr Row kTestChunks[] = {{u"test flamelab/test.tmx", 56, 0, 40},
                                        {u"test spacejungle/test.tmx", 57, 0, 41},
                                        {u"test arctech/test.tmx", 58, 0, 42},
                                        {u"test skytemple/test.tmx", 59, 0, 43},
                                        {u"test nine/test.tmx", 60, 0, 44},
                                        {u"test glory/test.tmx (will crash)", 61, 0, 45},
                                        {u"test flamelab/test.tmx (godmode)", 56, 0, 46},
                                        {u"test spacejungle/test.tmx (godmode)", 57, 0, 47},
                                        {u"test arctech/test.tmx (godmode)", 58, 0, 48},
                                        {u"test skytemple/test.tmx (godmode)", 59, 0, 49},
                                        {u"test nine/test.tmx (godmode)", 60, 0, 50},
                                        {u"test glory/test.tmx (will crash)", 61, 0, 51}};
  row = 0;
  for (const Row& r : kTestChunks)
    testChunkEntries.push_back(entry(r.label, r.id, r.widget, r.command, 0, row++));
  // The value of option 49 is an index into this list, so reordering it changes what a given value
  // selects.
  soundTests = {
      {"tmx/test/bt_sound_test.zrlv", u"Zozazar Ozerev"}, {"tmx/test/ec_sound_test.zrlv", u"Vadudivi"},
      {"tmx/test/cz_sound_test.zrlv", u"Vazazidor"},      {"tmx/test/hv_sound_test.zrlv", u"Zezeziduz"},
      {"tmx/test/pn_sound_test.zrlv", u"Revuraza"},       {"tmx/test/dv_sound_test.zrlv", u"Rovarorev"}};
  // Option 51 indexes this list, and stepping goes through 1 to 11 without returning to entry 0. A
  // boss placed first could therefore not be reached by stepping.
  bossTests = {{0, u"BUGTOWN"},    {12, u"Zen"},      {14, u"Hoot"},      {15, u"Clock"},
               {13, u"Echo"},      {16, u"Revuraza"}, {17, u"Rovarorev"}, {19, u"Dustria"},
               {18, u"Watergrav"}, {9, u"Final"},     {10, u"Final"},     {11, u"Final"}};
  // One name for each value 0 to 10 of option 39; its range in rangeOf has to grow or shrink with
  // this list.
  levelLoadTypeNames = {"BTemple Only",          "Vadudivi Only",   "Zezeziduz Only", "Vazazidor Only",
                        "Revuraza Only",         "Rovarorev Only",  "NYI 7",          "NYI 8",
                        "Completed Levels Only", "WIP Levels Only", "All Levels"};
}

// Moves one option a step in the working copy only; the applied values stay as they are until
// apply runs. An id out of bounds is ignored.
void Options::adjust(int id, int direction) {
  if (id < 0 || id >= kOptionIds) return;
  double& w = working[slot(id)];
  // Directions 0 and 3 step back, anything else steps forward. The sound test below groups the
  // directions differently.
  const int sign = direction == 0 || direction == 3 ? -1 : 1;
  if (isToggle(id)) {
    w = w != 0 ? 0 : 1;
    return;
  }
  switch (id) {
    case 0: {
      // Without a platform the list counts as empty, so the option keeps its value and the error
      // is logged.
      const auto count = platform ? platform->getDisplayModes().size() : 0;
      if (count == 0) {
        logLine("ERROR: NO RESOLUTIONS DETECTED");
        return;
      }
      const auto n = static_cast<double>(count);
      // The stored index may come from a longer mode list, so it is pulled back to the last mode
      // first: 9 with four modes becomes 3, and a step forward then gives 0.
      w = stepWrapped(std::min(w, n - 1), sign, n);
      // This looks at the applied display mode, so a change still waiting in the working copy has
      // no effect on the search.
      if (applied[1] != 0) return;
      // Windowed: on in the same direction until a mode fits the desktop.
      const auto& modes = platform->getDisplayModes();
      const auto fits = [&](double i) {
        const auto& m = modes[static_cast<std::size_t>(i)];
        return m.width <= desktopWidth && m.height <= desktopHeight;
      };
      double i = w;
      // The search begins at the mode just stepped to, which is kept if it fits. With widths 800,
      // 1280 and 2560 on a desktop 1920 wide, going forward from 1280 passes over 2560 and ends at
      // 800. The limit on tries ends the loop when no mode fits, and the plain step then stands.
      for (int tries = 0; tries < 1000 && !fits(i); ++tries) i = stepWrapped(i, sign, n);
      if (fits(i)) w = i;
      return;
    }
    case 1:
      // In fallback just 0 and 1 are offered, and any other value goes to 0. Otherwise the option
      // uses its range of 0 to 3.
      if (displayModeFallback) {
        w = w == 0 ? 1 : 0;
        return;
      }
      break;
    case 23: w = stepWrapped(w, sign, static_cast<double>(languageNames.size())); return;
    case 54:
    // One more value than there are controllers, so 0 to controllerCount() are valid and with no
    // controller the result is 0.
    case 55: w = stepWrapped(w, sign, static_cast<double>(controllerCount() + 1)); return;
    case 49: {
      if (soundTests.empty()) {
        logLine("ERROR: NO CHUNKS DETECTED");
        return;
      }
      // Directions 0 and 2 go to the previous available entry, 1 and 3 to the next.
      const int step = direction == 0 || direction == 2 ? -1 : 1;
      const auto n = static_cast<double>(soundTests.size());
      double i = w;
      // One lap at most, ending on the starting entry. The option is written only when an
      // available entry turns up, so it keeps its value if there is none.
      for (std::size_t tries = 0; tries < soundTests.size(); ++tries) {
        i = stepWrapped(i, step, n);
        if (soundTests[static_cast<std::size_t>(i)].available) {
          w = i;
          break;
        }
      }
      return;
    }
    case 51: {
      if (bossTests.empty()) {
        logLine("ERROR: NO BOSSES DETECTED");
        return;
      }
      const double last = static_cast<double>(bossTests.size()) - 1;
      // From 11 forward goes to 1, and from 1 or 0 back goes to 11.
      if (sign > 0)
        w = w + 1 > last ? 1 : w + 1;
      else
        w = w <= 1 ? last : w - 1;
      return;
    }
    case 53:
      // Forward cycles through 1 to 6 and skips 0, while back goes from 1 to 0 and then to 6.
      if (sign > 0)
        w = w + 1 > 6 ? 1 : w + 1;
      else
        w = w <= 0 ? 6 : w - 1;
      return;
    default: break;
  }
  Range r;
  if (!rangeOf(id, r)) return;
  if (r.wrap) {
    // Wrapping is done on step numbers, not values. For option 16 there are 2 / 2 + 1 = 2
    // positions, so from value 2, position 1, a step forward gives position 0 and value 0.
    const double n = std::round((r.high - r.low) / r.step) + 1;
    w = r.low + stepWrapped(std::round((w - r.low) / r.step), sign, n) * r.step;
  } else {
    // Rounding to thousandths removes the drift of adding 0.1 in binary, which would otherwise
    // build up and count as a change in apply's exact comparison. The clamp then holds the ends:
    // 95 + 10 stays 95.
    w = std::clamp(std::round((w + sign * r.step) * 1000) / 1000, r.low, r.high);
  }
}

// Copies the changed options from working to applied and returns the refresh code, or 0 if no
// changed option has one.
int Options::apply() {
  int code = 0;
  for (const int id : kApplyOrder) {
    const auto i = slot(id);
    if (working[i] == applied[i]) continue;
    applied[i] = working[i];
    // A later option overrides an earlier one, but one without a code leaves the result alone. If
    // 0, 23 and 16 all change, 8 is replaced by 32, and 16 keeps it at 32.
    if (changeCode(id) != 0) code = changeCode(id);
    // Set only when the selection differs from the applied one, so applying the same boss again
    // requests nothing here.
    if (id == 51) bossTestRequested = true;
  }
  // The loop has already made applied and working equal for both volumes, so these lines bring
  // savedVolumes into step even when the option itself did not change.
  if (savedVolumes[0] != applied[2]) savedVolumes[0] = applied[2] = working[2];
  if (savedVolumes[1] != applied[3]) savedVolumes[1] = applied[3] = working[3];
  applied[32] = std::min(applied[32], 100.0);
  // The cast drops any fraction, so 47.5 becomes 47, and the value has to fit in 16 bits.
  applied[7] = static_cast<std::int16_t>(working[7]);
  applied[22] = static_cast<std::int16_t>(working[22]);
  // Needs the loop to be finished, since the resolution and the display mode must both be in
  // applied by now.
  if (applied[1] == 0) fitResolution();
  // Kept last because the cap and the casts above can leave applied different from working.
  syncWorking();
  return code;
}

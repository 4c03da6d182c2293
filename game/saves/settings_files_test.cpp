// The options file and the key bindings file: golden images built from their
// layouts, old and damaged files, stepping, applying and rebinding.
#include <gtest/gtest.h>

#include "game/core/controls.h"
#include "game/core/test_support.h"
#include "game/net/chunk_service.h"
#include "game/saves/saves.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class SettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    options = Options{};
    keyBindings = KeyBindings{};
    saveRecords.deferredActions = {};
    game.testPlatform().setDisplayModes({{800, 600}, {1280, 800}, {1920, 1080}, {2560, 1440}});
  }
  void TearDown() override {
    options = Options{};
    keyBindings = KeyBindings{};
    saveRecords.deferredActions = {};
  }
  std::filesystem::path zarn() const { return game.folder.path() / "docs/Zarn"; }
  void put(const char* name, const Bytes& b) {
    game.folder.write("docs/Zarn/" + std::string(name), std::string(b.begin(), b.end()));
  }
  Bytes get(const char* name) const {
    const std::string s = win32::testing::TestFolder::read(zarn() / name);
    return Bytes(s.begin(), s.end());
  }
  // The start-up steps of the options over the file as it is on disk.
  bool loadOptionsFile() {
    options.init(1920, 1080);
    EXPECT_TRUE(loadOptions_Check());
    const bool parsed = options.load();
    options.working = options.applied;
    return parsed;
  }

  zarn::testing::CoreFolder game;
  zarn::testing::LogCapture log;
};

// One byte per id 0-76 but 62, then the remembered character.
Bytes optionsImage(std::uint8_t version, const std::map<int, std::uint8_t>& bytes, std::uint8_t character) {
  Bytes out{0, 0, 0, version};
  for (int id = 0; id <= 76; ++id) {
    if (id == 62) continue;
    const auto it = bytes.find(id);
    out.push_back(it == bytes.end() ? 0 : it->second);
  }
  out.push_back(character);
  return out;
}

const std::map<int, std::uint8_t> kStored = {
    {0, 2},  {1, 0},  {2, 120}, {3, 70}, {4, 1},  {5, 1},  {6, 1},  {7, 35},  {8, 70}, {9, 130}, {10, 1},
    {11, 1}, {12, 1}, {15, 2},  {16, 0}, {17, 2}, {18, 1}, {19, 1}, {20, 1},  {21, 1}, {22, 85}, {23, 3},
    {25, 1}, {26, 1}, {27, 1},  {28, 0}, {29, 1}, {30, 1}, {31, 1}, {32, 80}, {33, 1}, {34, 2},  {35, 1},
    {36, 1}, {39, 4}, {40, 1},  {41, 1}, {48, 1}, {54, 1}, {55, 2}, {63, 0},  {64, 1}, {65, 1},  {67, 2}};

TEST_F(SettingsFiles, OptionsRoundTripTheGoldenImage) {
  const Bytes golden = optionsImage(2, kStored, 4);
  ASSERT_EQ(golden.size(), 81u);
  put("Zarn_opt001.opt", golden);
  ASSERT_TRUE(loadOptionsFile());
  EXPECT_TRUE(log.contains("Zarn_opt001.opt found!"));
  EXPECT_EQ(options.resolutionIndex, 2);
  EXPECT_EQ(options.displayMode, 0);
  EXPECT_EQ(options.musicVolume, 120);
  EXPECT_DOUBLE_EQ(options.applied[8], 0.7);
  EXPECT_DOUBLE_EQ(options.applied[9], 1.3);
  // The renderer, the effects and the shakes read these by name.
  EXPECT_FLOAT_EQ(options.screenShakeScale, 0.7f);
  EXPECT_EQ(options.postEffects, 0);
  EXPECT_EQ(options.effectsLevel, 0);
  EXPECT_EQ(options.deadZone, (std::array<std::int16_t, 2>{35, 85}));
  EXPECT_EQ(options.language, 3);
  EXPECT_EQ(options.rememberedCharacter, 4);
  // The level load type 4 starts every level in the fifth stage.
  EXPECT_TRUE(options.stageOverride);
  EXPECT_EQ(options.stageOverrideChoice, 4);
  // Values not stored: a sound test written as 0, the debug selections and
  // the button rows.
  EXPECT_EQ(options.applied[24], 0);  // cleared after every load
  options.applied[49] = 5;
  options.applied[13] = options.applied[14] = options.applied[51] = 1;
  std::filesystem::remove(zarn() / "Zarn_opt001.opt");
  saveopt();
  EXPECT_EQ(get("Zarn_opt001.opt"), golden);
  EXPECT_EQ(saveRecords.saveActivitySignal, 2);
}

// The level load type is the start-stage option: 0 to 7 choose a stage for
// every level, the other types (the default 8 among them) choose none.
TEST_F(SettingsFiles, TheLevelLoadTypeIsTheStartStageOption) {
  for (const std::uint8_t type : {0, 3, 7, 8, 9, 10}) {
    SCOPED_TRACE(type);
    std::map<int, std::uint8_t> bytes = kStored;
    bytes[39] = type;
    put("Zarn_opt001.opt", optionsImage(2, bytes, 0));
    ASSERT_TRUE(loadOptionsFile());
    EXPECT_EQ(options.stageOverride, type <= 7);
    if (type <= 7) {
      EXPECT_EQ(options.stageOverrideChoice, type);
    }
  }
  options.setDefaults(true);
  EXPECT_FALSE(options.stageOverride);
}

// A command that clears the start stage (an editor test run, a campaign)
// keeps it cleared when the options are published again, as opening an
// options page does, until the level load type itself changes.
TEST_F(SettingsFiles, AClearedStartStageStaysClearedUntilItsTypeChanges) {
  std::map<int, std::uint8_t> bytes = kStored;
  bytes[39] = 2;
  put("Zarn_opt001.opt", optionsImage(2, bytes, 0));
  ASSERT_TRUE(loadOptionsFile());
  ASSERT_TRUE(options.stageOverride);
  options.stageOverride = false;
  options.stageOverrideChoice = 0;
  options.publish();
  EXPECT_FALSE(options.stageOverride);
  options.applied[39] = 5;
  options.publish();
  EXPECT_TRUE(options.stageOverride);
  EXPECT_EQ(options.stageOverrideChoice, 5);
}

TEST_F(SettingsFiles, OptionsOldVersionsDamageAndMissingFiles) {
  // Version 1 turns the charge option on whatever its byte says.
  put("Zarn_opt001.opt", optionsImage(1, {{63, 0}, {64, 1}}, 0));
  ASSERT_TRUE(loadOptionsFile());
  EXPECT_EQ(options.applied[63], 1);
  EXPECT_EQ(options.applied[64], 1);

  // Out-of-range bytes: clamped, or their defaults where they index a list.
  put("Zarn_opt001.opt",
      optionsImage(2, {{0, 9}, {1, 7}, {7, 2}, {22, 200}, {23, 40}, {34, 4}, {39, 11}, {67, 3}}, 0));
  ASSERT_TRUE(loadOptionsFile());
  EXPECT_EQ(options.resolutionIndex, 3);
  EXPECT_EQ(options.displayMode, 1);
  EXPECT_EQ(options.deadZone, (std::array<std::int16_t, 2>{5, 95}));
  EXPECT_EQ(options.language, 0);
  EXPECT_EQ(options.applied[34], 0);
  EXPECT_EQ(options.applied[39], 8);
  EXPECT_EQ(options.applied[67], 0);

  // Version 0: the defaults. A file cut short: the options it holds (the
  // resolution and the display mode here), the defaults for the rest.
  const struct {
    const char* name;
    Bytes file;
    const char* line;
    bool parsed;
    int resolution, displayMode;
  } damaged[] = {
      {"version 0", optionsImage(0, kStored, 1),
       "Zarn_opt001.opt contains an old version save file (older than v001).  loading defaults...", false,
       1000, 1},
      {"cut short", Bytes{0, 0, 0, 2, 2, 0},
       "SAVEWARNING: Zarn_opt001.opt is cut short at 6 of 81 bytes: kept 2 of 77 parts (option 0 to option "
       "1), "
       "not read from option 2 on; its bytes are kept in Zarn_opt001.opt.bad",
       true, 2, 0},
  };
  for (const auto& c : damaged) {
    SCOPED_TRACE(c.name);
    log.clear();
    put("Zarn_opt001.opt", c.file);
    EXPECT_EQ(loadOptionsFile(), c.parsed);
    EXPECT_TRUE(log.contains(c.line));
    EXPECT_EQ(options.resolutionIndex, c.resolution);
    EXPECT_EQ(options.displayMode, c.displayMode);
    EXPECT_EQ(options.musicVolume, 50);
    EXPECT_EQ(options.applied[39], 8);
    EXPECT_EQ(options.applied[54], 255);
    EXPECT_EQ(options.applied[63], 1);
  }
  std::filesystem::remove(zarn() / "Zarn_opt001.opt");
  log.clear();
  options.init(1920, 1080);
  options.loadAndSync();
  EXPECT_TRUE(log.contains("Zarn_opt001.opt not found.  loading default options!"));
  EXPECT_EQ(options.resolutionIndex, 1000);
  EXPECT_EQ(options.working[62], 1);

  // Without a path nothing is written.
  options.path.clear();
  log.clear();
  saveopt();
  EXPECT_TRUE(log.contains("ERROR: saveopt called but save path has not been set :("));
  EXPECT_FALSE(std::filesystem::exists(zarn() / "Zarn_opt001.opt"));
}

TEST_F(SettingsFiles, OptionsCutAtEveryLengthOrFlippedLoadWithinTheirBytes) {
  const Bytes golden = optionsImage(2, kStored, 4);
  for (std::size_t n = 0; n <= golden.size(); ++n) {
    put("Zarn_opt001.opt", Bytes(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(n)));
    EXPECT_EQ(loadOptionsFile(), n >= 5) << n;  // from the first option's byte on
  }
  for (std::size_t i = 0; i < golden.size(); ++i) {
    Bytes flipped = golden;
    flipped[i] ^= 0xFF;
    put("Zarn_opt001.opt", flipped);
    loadOptionsFile();
    EXPECT_LE(options.displayMode, 3);
    EXPECT_LT(options.language, 10);
    EXPECT_LE(options.applied[39], 10);
  }
}

TEST_F(SettingsFiles, StepsWrapClampAndFitTheDesktop) {
  options.setDefaults(true);
  options.buildMenuEntries();
  options.languageNames = {u"a", u"b", u"c"};
  struct Case {
    int id;
    double from;
    int direction;
    double to;
  };
  const Case cases[] = {
      {2, 200, 1, 200}, {2, 0, 0, 0},      {2, 50, 1, 60},   {3, 100, 1, 100}, {7, 95, 1, 95},
      {7, 5, 0, 5},     {8, 1, 1, 1},      {8, 0.5, 0, 0.4}, {9, 2.5, 1, 2.5}, {9, 0.3, 0, 0.3},
      {15, 2, 1, 0},    {15, 0, 0, 2},     {16, 2, 1, 0},    {16, 0, 1, 2},    {23, 2, 1, 0},
      {23, 0, 0, 2},    {32, 100, 1, 100}, {32, 0, 0, 0},    {34, 3, 1, 0},    {39, 10, 1, 0},
      {39, 0, 0, 10},   {4, 0, 0, 1},      {4, 1, 1, 0},     {67, 2, 1, 0},    {51, 11, 1, 1},
      {51, 1, 0, 11},   {51, 0, 0, 11},    {51, 5, 0, 4},    {53, 6, 1, 1},    {53, 0, 0, 6},
      {62, 10, 1, 10},  {62, 2, 0, 1},     {62, 1, 0, 1},    {49, 5, 1, 0},    {49, 0, 0, 5},
      {1, 3, 1, 0},
  };
  for (const Case& c : cases) {
    options.working[static_cast<std::size_t>(c.id)] = c.from;
    options.adjust(c.id, c.direction);
    EXPECT_NEAR(options.working[static_cast<std::size_t>(c.id)], c.to, 1e-9) << c.id << " from " << c.from;
  }
  // Once the display-mode fallback is set, display mode toggles 0 and 1.
  options.displayModeFallback = true;
  options.working[1] = 1;
  options.adjust(1, 1);
  EXPECT_EQ(options.working[1], 0);
  options.adjust(1, 1);
  EXPECT_EQ(options.working[1], 1);

  // Windowed: the step never lands on a mode larger than the desktop while one fits.
  options.desktopWidth = 1920;
  options.desktopHeight = 1080;
  options.applied[1] = 0;
  options.working[0] = 2;
  options.adjust(0, 1);
  EXPECT_EQ(options.working[0], 0);
  options.adjust(0, 0);
  EXPECT_EQ(options.working[0], 2);
  // With every mode too large each step moves by one.
  options.desktopWidth = options.desktopHeight = 100;
  options.adjust(0, 1);
  EXPECT_EQ(options.working[0], 3);
  options.adjust(0, 1);
  EXPECT_EQ(options.working[0], 0);
  EXPECT_EQ(Options().soundTestPath(), "");
  options.applied[49] = 6;
  EXPECT_EQ(options.soundTestPath(), "");
  options.applied[49] = 2;
  EXPECT_EQ(options.soundTestPath(), "tmx/test/cz_sound_test.zrlv");
}

TEST_F(SettingsFiles, ApplyReportsTheLastChangedCodeAndKeepsVolumes) {
  options.setDefaults(true);
  const auto applyWith = [](std::initializer_list<std::pair<int, double>> changes) {
    options.syncWorking();
    for (const auto& [id, v] : changes) options.working[static_cast<std::size_t>(id)] = v;
    return options.apply();
  };
  EXPECT_EQ(applyWith({{2, 80}}), 5);
  EXPECT_EQ(options.musicVolume, 80);
  EXPECT_EQ(options.savedVolumes[0], 80);
  EXPECT_EQ(applyWith({{23, 1}, {0, 1}}), 32);
  EXPECT_EQ(applyWith({{0, 2}, {1, 2}}), 8);
  EXPECT_EQ(applyWith({{9, 1.5}, {5, 1}}), 13);  // a change without a code keeps the last code
  EXPECT_EQ(applyWith({{10, 1}}), 0);
  EXPECT_EQ(applyWith({{16, 0}, {8, 0.2}}), 0);
  EXPECT_EQ(options.postEffects, 0);
  EXPECT_FLOAT_EQ(options.screenShakeScale, 0.2f);
  EXPECT_EQ(applyWith({{51, 3}}), 28);
  EXPECT_TRUE(options.bossTestRequested);
  EXPECT_EQ(applyWith({}), 0);

  // A controls reset right after a load keeps the loaded volumes.
  put("Zarn_opt001.opt", optionsImage(2, kStored, 0));
  options.init(1920, 1080);
  options.loadAndSync();
  options.resetPlayerControls(1);
  EXPECT_EQ(options.musicVolume, 120);
  EXPECT_EQ(options.soundVolume, 70);
  EXPECT_EQ(options.applied[22], 45);
  EXPECT_EQ(options.applied[7], 35);
  // A previewed volume is undone by a sync without apply.
  options.working[2] = 10;
  EXPECT_TRUE(options.previewVolumes());
  EXPECT_EQ(options.musicVolume, 10);
  options.syncWorking();
  EXPECT_EQ(options.musicVolume, 120);
  options.setRememberedCharacter(3);
  EXPECT_EQ(saveRecords.deferredActions[2], 1);
}

TEST_F(SettingsFiles, MenuEntriesCarryTheirIdsAndTheDebugLists) {
  options.buildMenuEntries();
  EXPECT_EQ(options.mainEntries.size(), 17u);
  EXPECT_EQ(options.advancedEntries.back().id, 67);
  EXPECT_EQ(options.advancedEntries.back().row, 14);
  EXPECT_EQ(options.controlEntries[1][3].id, 22);
  ASSERT_EQ(options.debugEntries.size(), 20u);
  EXPECT_EQ(options.debugEntries[19].label, u"Force Level #");
  EXPECT_EQ(options.debugEntries[19].widget, 7);
  EXPECT_EQ(options.debugEntries[13].parameter, 27);
  EXPECT_EQ(options.testChunkEntries.size(), 12u);
  EXPECT_EQ(options.soundTests.size(), 6u);
  EXPECT_EQ(options.bossTests[1].name, u"Zen");
  EXPECT_EQ(options.levelLoadTypeNames[8], "Completed Levels Only");
  EXPECT_TRUE(options.spareEntries.empty());
}

// The 68-byte image of the given tables in the file's order.
Bytes bindingsImage(const std::array<KeyBindings::PlayerBindings, 2>& t) {
  Bytes out;
  for (int first : {0, 15})
    for (int p = 0; p < 2; ++p)
      for (int d = 0; d < 2; ++d)
        for (int a = first; a < (first == 0 ? 15 : 17); ++a)
          out.push_back(static_cast<std::uint8_t>(
              t[static_cast<std::size_t>(p)][static_cast<std::size_t>(a)][static_cast<std::size_t>(d)]));
  return out;
}

TEST_F(SettingsFiles, KeyBindingsRoundTripTheGoldenImageAndRejectZeroKeys) {
  std::array<KeyBindings::PlayerBindings, 2> table{};
  for (int p = 0; p < 2; ++p)
    for (int a = 0; a < 17; ++a)
      table[static_cast<std::size_t>(p)][static_cast<std::size_t>(a)] = {10 + a + 20 * p, a + 40 * p};
  const Bytes golden = bindingsImage(table);
  ASSERT_EQ(golden.size(), 68u);
  put("keltv103.key", golden);
  setKeyBindsPath();
  ASSERT_TRUE(loadBinds_Check());
  EXPECT_TRUE(loadBinds());
  EXPECT_EQ(keyBindings.players, table);  // controller code 0 of action 0 is a valid button
  std::filesystem::remove(zarn() / "keltv103.key");
  saveKeyBinds();
  EXPECT_EQ(get("keltv103.key"), golden);

  // A zero key anywhere, or a file cut short: both players get the defaults.
  for (std::size_t at : {std::size_t(3), std::size_t(33), std::size_t(61)}) {
    Bytes bad = golden;
    bad[at] = 0;
    put("keltv103.key", bad);
    setKeyBindsPath();
    saveRecords.deferredActions = {};
    EXPECT_TRUE(loadBinds());
    EXPECT_EQ(keyBindings.key(1, 0), 200) << at;
    EXPECT_EQ(keyBindings.button(0, 16), 9) << at;
    EXPECT_EQ(saveRecords.deferredActions[1], 1);
  }
  EXPECT_TRUE(
      log.contains("keltv73alpha.key contains bad keys. (maybe the version changed?) loading default keys! "
                   "(keltv103.key has keyboard code 0 at byte 61)"));
  for (std::size_t n = 0; n < golden.size(); ++n) {
    put("keltv103.key", Bytes(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(n)));
    setKeyBindsPath();
    loadBinds();
    EXPECT_EQ(keyBindings.key(0, 14), 1) << n;
  }
  std::filesystem::remove(zarn() / "keltv103.key");
  setKeyBindsPath();
  EXPECT_FALSE(loadBinds());
  EXPECT_TRUE(log.contains("keltv103.key not found.  loading default keys!"));
}

// Damage that the format lets through loads as the format says, with a line
// that names the file and the damage.
TEST_F(SettingsFiles, DamagedKeyBindingsLoadWithALineNamingTheDamage) {
  std::array<KeyBindings::PlayerBindings, 2> table{};
  for (int p = 0; p < 2; ++p)
    for (int a = 0; a < 17; ++a)
      table[static_cast<std::size_t>(p)][static_cast<std::size_t>(a)] = {10 + a, a};
  const Bytes golden = bindingsImage(table);
  Bytes strayButton = golden;
  strayButton[20] = 200;  // player 0's controller code of action 5
  Bytes longer = golden;
  longer.push_back(7);
  const struct {
    const char* name;
    Bytes file;
    const char* line;
  } cases[] = {
      {"a longer file", longer, "keltv103.key is longer than 68 bytes; its first 68 bytes are read"},
      {"a code no button has", strayButton,
       "keltv103.key has controller codes no button has (the first at byte 20); loaded as they are, rebind "
       "them "
       "on the controls page"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    put("keltv103.key", c.file);
    log.clear();
    setKeyBindsPath();
    EXPECT_TRUE(loadBinds());
    EXPECT_EQ(keyBindings.key(0, 4), 14);
    EXPECT_TRUE(log.contains(c.line));
  }
  EXPECT_EQ(keyBindings.button(0, 5), 200);
  put("keltv103.key", golden);
  log.clear();
  setKeyBindsPath();
  loadBinds();
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("keltv103.key"), std::string::npos) << line;
}

TEST_F(SettingsFiles, RebindingSwapsWithinItsGroup) {
  setDefaultKeyBinds(0);
  setDefaultKeyBinds(1);
  struct Case {
    const char* name;
    int action, device, code;
    bool accepted;
    std::vector<std::pair<int, int>> after;  // action, keyboard code
  };
  const Case cases[] = {
      {"jump to Z keeps back on Z", 5, 0, 44, true, {{5, 44}, {13, 44}}},
      {"move up to Escape is refused", 0, 0, 1, false, {{0, 200}, {14, 1}}},
      {"power 1 to W gives power 2 Q", 6, 0, 17, true, {{6, 17}, {7, 16}}},
      {"accept to an arrow is refused", 12, 0, 203, false, {{12, 57}}},
      {"back to space swaps with accept", 13, 0, 57, true, {{13, 57}, {12, 44}}},
      {"cycle is never swapped", 9, 0, 15, true, {{9, 15}, {11, 15}}},
      {"pause to R swaps with power 4", 14, 0, 19, true, {{14, 19}, {15, 1}}},
      {"a zero key is refused", 4, 0, 0, false, {{4, 32}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setDefaultKeyBinds(0);
    saveRecords.deferredActions = {};
    EXPECT_EQ(rebindKey(c.action, c.device, c.code, 0), c.accepted);
    for (const auto& [a, code] : c.after) EXPECT_EQ(keyBindings.key(0, a), code) << a;
    EXPECT_EQ(saveRecords.deferredActions[1], c.accepted ? 1 : 0);
    EXPECT_EQ(keyBindings.players[1], keyBindings.players[1]);
    EXPECT_EQ(keyBindings.key(1, 5), 57);  // the other player is untouched
  }
  // The controller side swaps the same way (power 2 and cycle share 4).
  setDefaultKeyBinds(0);
  EXPECT_TRUE(rebindKey(6, 1, 4, 0));
  EXPECT_EQ(keyBindings.button(0, 7), 3);
  EXPECT_EQ(keyBindings.button(0, 11), 4);
  EXPECT_EQ(&keyBindingTable(), &keyBindings);
}

TEST_F(SettingsFiles, TheChunkServiceFileSetsTheServicesAddressAndCredential) {
  // Without the file: the defaults.
  applyChunkServiceSettings({"http://stale:1", "stale"});
  loadChunkServiceSettings();
  EXPECT_EQ(chunkServiceSetup.chunkQueryEndpoint, "http://127.0.0.1:8088/chunk/query");
  EXPECT_EQ(chunkServiceSetup.chunkServiceCredential, "<zqx>");
  EXPECT_FALSE(log.contains("CHUNKSERVICE: settings read from Zarn_chunkservice.cfg"));

  const std::string text =
      "# where the chunks come "
      "from\nchunk_service_address=http://127.0.0.1:9/svc\nchunk_service_credential=pw-7\n";
  put("Zarn_chunkservice.cfg", Bytes(text.begin(), text.end()));
  loadChunkServiceSettings();
  EXPECT_TRUE(log.contains("CHUNKSERVICE: settings read from Zarn_chunkservice.cfg"));
  EXPECT_EQ(chunkServiceSetup.chunkQueryEndpoint, "http://127.0.0.1:9/svc/chunk/query");
  EXPECT_EQ(chunkServiceSetup.chunkPlaythroughEndpoint, "http://127.0.0.1:9/svc/chunk/playthrough");
  EXPECT_EQ(chunkServiceSetup.chunkServiceCredential, "pw-7");
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("pw-7"), std::string::npos) << line;

  // A file whose address is refused keeps that default and takes the rest.
  const std::string bad = "chunk_service_address=ftp://x\nchunk_service_credential=pw-8\n";
  put("Zarn_chunkservice.cfg", Bytes(bad.begin(), bad.end()));
  loadChunkServiceSettings();
  EXPECT_EQ(chunkServiceSetup.chunkQueryEndpoint, "http://127.0.0.1:8088/chunk/query");
  EXPECT_EQ(chunkServiceSetup.chunkServiceCredential, "pw-8");
  applyChunkServiceSettings({});
}

}  // namespace

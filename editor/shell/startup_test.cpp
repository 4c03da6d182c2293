/*
 * Runs the editor's start-up in a sandboxed folder and checks where it ends up: the room, the
 * phase the menu opens on, the phases left on the stack and the globals. The fixture writes the
 * program files that start-up reads and registers the rooms; a test then adds settings files or
 * removes a program file, steps a gm::Runner and reads the global state. Registration has to come
 * before a runner starts, and some tests look at what registration alone has bound. The state
 * lives in globals rather than in the runner, so it can be read after the steps.
 */
#include "editor/shell/startup.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/builder/builder_view.h"
#include "editor/catalogue/tables/level_object_tables.h"
#include "editor/catalogue/tables/tile_tables.h"
#include "editor/catalogue/themes.h"
#include "editor/common/game_link_flags.h"
#include "editor/library/game_link.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/service/accounts.h"
#include "editor/shell/dll_functions.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

class StartupTest : public gm::testsupport::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    // The fixture bundles no fonts; their load messages are expected.
    gm::setConsoleSink([](const std::string&) {});
    put(program_ / "Misc" / "Translations.txt",
        "# key|english\r\nunrecognizedAsset|Unknown thing|U1|U2|U3|U4|U5|U6|U7|U8|U9\r\n");
    // The content is no real library: it is enough that a file of this name is there, and a test
    // that removes it sees the start-up end.
    put(program_ / "DLL" / "RemoveSubstring.dll", "stand-in");
    registerEditorRooms();
  }
  void TearDown() override {
    // Instances go while the sandbox still stands, and the console sink stays silent until they
    // are gone.
    gm::room_clear_instances();
    gm::setConsoleSink({});
    SandboxTest::TearDown();
  }
  // Starts the program and runs it past the start-up; the runner is left running.
  void startUp(gm::Runner& runner) {
    runner.start();
    // The menu room is reached between the second and the fourth step, so six steps also leave the
    // menu time to open its phase.
    runner.step(6);
  }
  // A batch-mode start marks the editor as the thumbnail renderer, which
  // silences its music and sounds: later tests would play nothing.
  const platform_testing::Restore<GameLinkFlags> keptGameLinkFlags_{gameLinkFlags};
  // Reads the items without popping them, each followed by a space: a stack holding 5 gives "5 "
  // and an empty one gives "".
  static std::string stackText(double stack) {
    std::string s;
    for (const gm::Value& v : gm::stackFromHandle(stack)->items) s += gm::string(v) + " ";
    return s;
  }
};

TEST_F(StartupTest, TheSolidTileOperationsAreBoundBeforeAnyObjectRuns) {
  // SetUp registered the rooms and nothing has run yet.
  EXPECT_EQ(gm::instance_number<objMainMenu>(), 0);
  // These are values that hold functions, so a script that was not bound would show up here as
  // something other than a method.
  for (const gm::Value* v : {&scripts::initCategoryTiles, &scripts::initTileOrderRovarorev,
                             &scripts::initTilesZozazarOzerev, &scripts::initTilesVazazidor})
    EXPECT_TRUE(v->isMethod());
}

TEST_F(StartupTest, FirstScreen) {
  struct Case {
    const char* name;
    const char* checks;   // settings/Checks.ini, or "" for none
    const char* profile;  // settings/Profile.ini, or "" for none
    bool batchMarker;
    double room;
    // -1 stands for no menu object, as in the batch cases, which end in room 2.
    double menuPhase;         // the phase the menu opened on (menu room only)
    const char* leftOnStack;  // phases still on menuPhaseStack
  };
  // In the batch cases no menu touches the stack, so they show what start-up itself left there: 5
  // on a first run and nothing for a returning user. The "0 " of a returning user in the menu room
  // thus comes from the menu entering its phase.
  const Case cases[] = {
      // The menu takes its first phase off the stack and pushes it back when it enters it.
      {"first run", "", "", false, 1, 5, "5 "},
      {"pending validation on a first run", "[Checks]\r\nValidatingEmail=1\r\n", "", false, 1, 8, "8 "},
      {"a pending validation wins over working without an account",
       "[Checks]\r\nFirstTime=0\r\nValidatingEmail=1\r\nWithoutAccount=1\r\n", "", false, 1, 8, "8 "},
      {"returning user", "[Checks]\r\nFirstTime=0\r\n", "[Profile]\r\nName=\"Ada\"\r\n", false, 1, 0, "0 "},
      {"no profile, without account", "[Checks]\r\nFirstTime=0\r\nWithoutAccount=1\r\n", "", false, 1, 0,
       "0 "},
      {"no profile, no choice yet", "[Checks]\r\nFirstTime=0\r\n", "", false, 1, 5, "5 "},
      {"batch mode keeps the phase", "", "", true, 2, -1, "5 "},
      {"batch mode, returning user", "[Checks]\r\nFirstTime=0\r\n", "[Profile]\r\nName=\"Ada\"\r\n", true, 2,
       -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Settings and marker of the case before would otherwise decide this one: a first run is
    // recognised by files that are absent.
    std::filesystem::remove_all(data_);
    std::filesystem::remove(program_ / ".enable_batch_mode");
    if (*c.checks) put(data_ / "settings" / "Checks.ini", c.checks);
    if (*c.profile) put(data_ / "settings" / "Profile.ini", c.profile);
    if (c.batchMarker) put(program_ / ".enable_batch_mode", "");
    gm::Runner runner;
    startUp(runner);
    // A failed assertion returns from the whole test, so the cases after it are not run.
    ASSERT_TRUE(runner.error().empty()) << runner.error();
    EXPECT_EQ(gm::room(), c.room);
    const objMainMenu* menu = gm::instance_find<objMainMenu>(0);
    EXPECT_EQ(menu ? menu->menuPhase : -1, c.menuPhase);
    EXPECT_EQ(stackText(mainMenuState.menuPhaseStack), c.leftOnStack);
    EXPECT_EQ(gameLinkFlags.serverThumbnailGenerator, c.batchMarker);
  }
}

TEST_F(StartupTest, RunsOnceAfterThreeStepsAndSetsTheGlobals) {
  gm::Runner runner;
  runner.start();
  // Two steps still leave the start-up room current and two more bring the menu room, which
  // brackets the change at the third step without depending on the exact moment inside it.
  runner.step(2);
  EXPECT_EQ(gm::room(), 0);
  runner.step(2);
  EXPECT_EQ(gm::room(), 1);
  EXPECT_EQ(editorSettings.version, "0.8.0");
  ASSERT_EQ(themeCatalogue.phases.arrayLength(), 10u);
  // Index 9 is the last of the ten phases; its map exists but has no entries yet.
  EXPECT_EQ(gm::ds_map_size(themeCatalogue.phases.at(std::size_t{9}).asReal()), 0);
  EXPECT_EQ(gm::gridFromHandle(builderView.builderGrid)->width(), 0u);
  EXPECT_NE(gm::gridFromHandle(builderView.bgTileGrid), nullptr);
  EXPECT_TRUE(serverSession.incorrectPasswordCallback.isMethod());
  // Before anything sets a callback of its own, calling it must work and give undefined.
  EXPECT_TRUE(serverSession.incorrectPasswordCallback().isUndefined());
  EXPECT_FALSE(funcRemoveSubstring.isUndefined());
  const double record = assetCatalogue.unrecognizedAssetPropertiesMap;
  EXPECT_EQ(gm::ds_map_size(record), 10);
  EXPECT_EQ(gm::ds_map_find_value(record, "id"), gm::Value("UNRECOGNIZED_ASSET"));
  // The text comes from the first language column of the fixture's table, so the record is filled
  // after the translations are loaded.
  EXPECT_EQ(gm::ds_map_find_value(record, "name"), gm::Value("Unknown thing"));
  EXPECT_EQ(gm::ds_map_find_value(record, "description"), gm::Value("??unrecognizedAssetDesc"));
  EXPECT_EQ(gm::ds_map_find_value(record, "sprite"), gm::Value(735));
  EXPECT_EQ(gm::ds_map_find_value(record, "maskOriginYOffset"), gm::Value(-16));
  // Reading the settings of a first run creates nothing.
  EXPECT_FALSE(std::filesystem::exists(data_) && !std::filesystem::is_empty(data_)) << listing(data_);
}

TEST_F(StartupTest, TheLevelObjectOperationsAreCallableByNameBeforeAnyRoom) {
  gm::Value* const values[] = {&scripts::initCategoryLevelObjects,      &scripts::initLevelObjectsGeneral,
                               &scripts::initLevelObjectsZozazarOzerev, &scripts::initLevelObjectsVadudivi,
                               &scripts::initLevelObjectsVazazidor,     &scripts::initLevelObjectsZezeziduz,
                               &scripts::initLevelObjectsRevuraza,      &scripts::initLevelObjectsRovarorev};
  // SetUp has already bound these values. Emptying them first makes the second registration prove
  // that it binds them; without this the check would pass on the earlier binding.
  for (gm::Value* v : values) *v = gm::Value();
  registerEditorRooms();
  for (const gm::Value* v : values) EXPECT_TRUE(v->isMethod());
  // The start-up and the menu leave them as they are.
  gm::Runner runner;
  startUp(runner);
  EXPECT_EQ(gm::room(), 1);
  for (const gm::Value* v : values) EXPECT_TRUE(v->isMethod());
}

TEST_F(StartupTest, MissingTextLibraryEndsTheStartUp) {
  // SetUp wrote the file, so it is removed before the runner starts and only this one condition
  // differs from a normal start.
  std::filesystem::remove(program_ / "DLL" / "RemoveSubstring.dll");
  gm::Runner runner;
  runner.start();
  runner.step(6);
  EXPECT_TRUE(runner.ended());
  // The message has to name the file, and the room check below shows that the menu was never
  // entered.
  EXPECT_NE(runner.error().find("RemoveSubstring.dll"), std::string::npos) << runner.error();
  EXPECT_NE(gm::room(), 1);
}

}  // namespace
}  // namespace morvick

// The step records as the script makes them: the members of all 101, their
// arrows at the two window sizes, and the 13th step's phase names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/builder/builder_view.h"
#include "editor/catalogue/themes.h"
#include "editor/text/translations.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_steps_test_support.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/strings.h"

namespace morvick {
namespace {

// Checks the tutorial script's records against tables written by hand. Each test calls
// enterScript, which starts a new runner and brings up the builder room, then reads single records
// through at(t, index) without playing the tutorial. Indexes count from 0, so index 40 is the 41st
// step. What a record takes in while it is made, such as the loaded strings and the window size,
// has to be in place before enterScript. Each call replaces the runner, so a reference to the
// earlier tutorial must not be used past it.
class TutorialStepsTest : public testsupport::TutorialStepsFixture {};

// Turns the short notation of the tables into a sorted list of member names. T stands for three
// names, A for five, and other words pass through, so "T atTop A" gives 3 + 1 + 5 = 9 names and ""
// gives none. Only whole words count: the T inside "atTop" is left alone.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) {
    if (w == "T") {
      out.insert(out.end(), {"onStart", "onEnd", "checkCompletion"});
    } else if (w == "A") {
      out.insert(out.end(), {"arrow", "arrowX", "arrowY", "arrowAngle", "arrowCondition"});
    } else {
      out.push_back(w);
    }
  }
  // Sorting lets a row list its members in whatever order reads best.
  std::sort(out.begin(), out.end());
  return out;
}

// Compares the whole set of member names of each record, so a member too many fails just as a
// missing one does. Callbacks and arrow positions are checked here only for being present.
TEST_F(TutorialStepsTest, EveryStepHasTheMembersOfItsKind) {
  // key ("" for a step without one), sprite (0: a task), onRight, the members
  // besides text, sprite and onRight (T: the task's three callbacks, A: one
  // arrow's five members), forwardPhases (1 when absent).
  struct Row {
    const char* key;
    double sprite;
    bool onRight;
    const char* members;
    double forwardPhases;
  };
  // The row at index i describes record i and is marked with i + 1. A step put into the script
  // needs its row at the same place, or the rows after it are compared with the wrong records. The
  // indexes 40, 44, 61 and 100 singled out in the loop then shift too.
  const Row rows[] = {
      {"tutorialIntroZidi1", 505, false, "", 1},                            // 1st
      {"tutorialIntroSharp1", 950, true, "", 1},                            // 2nd
      {"tutorialIntroZidi2", 505, false, "", 1},                            // 3rd
      {"tutorialIntroSharp2", 950, true, "", 1},                            // 4th
      {"tutorialIntroZidi3", 505, false, "", 1},                            // 5th
      {"tutorialIntroSharp3", 950, true, "", 1},                            // 6th
      {"tutorialIntroZidi4", 505, false, "", 1},                            // 7th
      {"tutorialIntroSharp4", 950, true, "useTextColors", 1},               // 8th
      {"tutorialIntroZidi5", 505, false, "", 1},                            // 9th
      {"tutorialIntroSharp5", 950, true, "", 1},                            // 10th
      {"tutorialIntroZidi6", 505, false, "", 1},                            // 11th
      {"tutorialIntroSharp6", 950, true, "useTextColors", 1},               // 12th
      {"tutorialIntroSharp7", 950, true, "", 1},                            // 13th
      {"tutorialIntroZidi7", 505, false, "", 1},                            // 14th
      {"tutorialIntroZidi8", 505, false, "", 1},                            // 15th
      {"tutorialIntroSharp8", 950, true, "useTextColors", 1},               // 16th
      {"tutorialNarratorMoveScreen", 0, false, "T", 1},                     // 17th
      {"tutorialPlaceTilesSharp1", 950, true, "", 1},                       // 18th
      {"tutorialNarratorPlaceTiles", 0, false, "T endUponCompletion", 1},   // 19th
      {"tutorialShiftDrawSharp1", 950, true, "", 1},                        // 20th
      {"tutorialShiftDrawZidi1", 505, false, "", 1},                        // 21st
      {"tutorialShiftDrawSharp2", 950, true, "", 1},                        // 22nd
      {"tutorialShiftDrawSharp3", 950, true, "useTextColors", 1},           // 23rd
      {"tutorialNarratorShiftDraw", 0, false, "T", 1},                      // 24th
      {"tutorialDeleteTilesSharp1", 950, true, "", 1},                      // 25th
      {"tutorialDeleteTilesZidi1", 505, false, "", 1},                      // 26th
      {"tutorialNarratorDeleteTiles", 0, false, "T endUponCompletion", 1},  // 27th
      {"tutorialDragSelectZidi1", 505, false, "", 1},                       // 28th
      {"tutorialDragSelectSharp1", 950, true, "", 1},                       // 29th
      {"tutorialDragSelectSharp2", 950, true, "", 1},                       // 30th
      {"tutorialNarratorDragSelect", 0, false, "T useTextColors", 1},       // 31st
      {"tutorialBrushZidi1", 505, false, "", 1},                            // 32nd
      {"tutorialBrushSharp1", 950, true, "", 1},                            // 33rd
      {"tutorialNarratorBrush", 0, false, "T atTop A", 1},                  // 34th
      {"tutorialCopySharp1", 950, true, "", 1},                             // 35th
      {"tutorialCopyZidi1", 505, false, "", 1},                             // 36th
      {"tutorialNarratorCopy", 0, false, "T atTop A", 1},                   // 37th
      {"tutorialBuilderBarZidi1", 505, false, "A", 1},                      // 38th
      {"tutorialBuilderBarZidi2", 505, false, "A", 1},                      // 39th
      {"tutorialBuilderBarSharp1", 950, true, "", 1},                       // 40th
      {"", 950, true, "clearChunk onClearChunk", 1},                        // 41st
      {"tutorialBuilderBarSharp2", 950, true, "onStart", 1},                // 42nd
      {"tutorialBuilderBarSharp3", 950, true, "useTextColors", 1},          // 43rd
      {"tutorialNarratorPlaceSoundAlarm", 0, false,                         // 44th
       "T checkCompletionForce A placementHintPositions showPlacementHintCondition forwardPhases", 2},
      {"", 505, false, "forwardPhases", -1},                                               // 45th
      {"tutorialDrillFaceSharp1", 950, true, "", 1},                                       // 46th
      {"tutorialNarratorPlaceDrillFace", 0, false, "T endUponCompletion A", 1},            // 47th
      {"tutorialDestinationSharp1", 950, true, "", 1},                                     // 48th
      {"tutorialDestinationZidi1", 505, false, "", 1},                                     // 49th
      {"tutorialDestinationSharp2", 950, true, "", 1},                                     // 50th
      {"tutorialNarratorChangeDestination", 0, false, "T A arrowsUseFunctions", 1},        // 51st
      {"tutorialLavaSharp1", 950, true, "", 1},                                            // 52nd
      {"tutorialLavaSharp2", 950, true, "", 1},                                            // 53rd
      {"tutorialNarratorPlaceLava", 0, false, "T A", 1},                                   // 54th
      {"tutorialSettingsSharp1", 950, true, "", 1},                                        // 55th
      {"tutorialSettingsSharp2", 950, true, "", 1},                                        // 56th
      {"tutorialSettingsSharp3", 950, true, "A", 1},                                       // 57th
      {"tutorialSettingsSharp4", 950, true, "A", 1},                                       // 58th
      {"tutorialNarratorOpenSettings", 0, false, "T endUponCompletion A", 1},              // 59th
      {"tutorialChunkNameSharp1", 950, true, "A", 1},                                      // 60th
      {"tutorialNarratorChunkName", 0, false, "T A", 1},                                   // 61st
      {"tutorialChunkSizeSharp1", 950, true, "A", 1},                                      // 62nd
      {"tutorialNarratorChunkSize", 0, false, "T A forwardPhases", 2},                     // 63rd
      {"tutorialChunkSizeErrorSharp1", 950, true, "onEnd", 1},                             // 64th
      {"tutorialStartEndSharp1", 950, true, "A", 1},                                       // 65th
      {"tutorialNarratorStartEnd", 0, false, "T A arrowsUseFunctions", 1},                 // 66th
      {"tutorialDifficultySharp1", 950, true, "A", 1},                                     // 67th
      {"tutorialDifficultySharp2", 950, true, "", 1},                                      // 68th
      {"tutorialDifficultyZidi1", 505, false, "", 1},                                      // 69th
      {"tutorialDifficultySharp3", 950, true, "", 1},                                      // 70th
      {"tutorialNarratorDifficulty", 0, false, "T A", 1},                                  // 71st
      {"tutorialPlayFailSharp1", 950, true, "onStart A", 1},                               // 72nd
      {"tutorialPlayFailZidi1", 505, false, "", 1},                                        // 73rd
      {"tutorialNarratorPlayFail", 0, false, "T endUponCompletion atTop A", 1},            // 74th
      {"tutorialGreenZonesZidi1", 505, false, "", 1},                                      // 75th
      {"tutorialGreenZonesSharp1", 950, true, "", 1},                                      // 76th
      {"tutorialGreenZonesSharp2", 950, true, "useTextColors onStart", 1},                 // 77th
      {"tutorialGreenZonesZidi2", 505, false, "", 1},                                      // 78th
      {"tutorialGreenZonesSharp3", 950, true, "", 1},                                      // 79th
      {"tutorialNarratorGreenZones", 0, false, "T A arrowsUseFunctions", 1},               // 80th
      {"tutorialPlaySharp1", 950, true, "", 1},                                            // 81st
      {"tutorialPlayZidi1", 505, false, "", 1},                                            // 82nd
      {"tutorialPlaySharp2", 950, true, "", 1},                                            // 83rd
      {"tutorialNarratorPlay", 0, false, "T endUponCompletion atTop A forwardPhases", 1},  // 84th
      {"tutorialCouldNotPlaySharp1", 950, true, "", 1},                                    // 85th
      {"tutorialCouldNotPlaySharp2", 950, true, "", 1},                                    // 86th
      {"tutorialSaveSharp1", 950, true, "", 1},                                            // 87th
      {"tutorialSaveZidi1", 505, false, "", 1},                                            // 88th
      {"tutorialSaveSharp2", 950, true, "A", 1},                                           // 89th
      {"tutorialNarratorSave", 0, false, "T endUponCompletion A", 1},                      // 90th
      {"tutorialFinishSharp1", 950, true, "", 1},                                          // 91st
      {"tutorialFinishSharp2", 950, true, "", 1},                                          // 92nd
      {"tutorialFinishZidi1", 505, false, "", 1},                                          // 93rd
      {"tutorialFinishZidi2", 505, false, "", 1},                                          // 94th
      {"tutorialFinishSharp3", 950, true, "", 1},                                          // 95th
      {"tutorialFinishSharp4", 950, true, "", 1},                                          // 96th
      {"tutorialFinishSharp5", 950, true, "", 1},                                          // 97th
      {"tutorialFinishZidi3", 505, false, "", 1},                                          // 98th
      {"tutorialFinishSharp6", 950, true, "", 1},                                          // 99th
      {"tutorialFinishSharp7", 950, true, "", 1},                                          // 100th
      {"", 950, true, "onStart", 1},                                                       // 101st
  };
  objTutorial& t = enterScript();
  // Both lengths are asserted before the loop, which reads 101 entries from each and would run
  // past the end of a shorter list.
  ASSERT_EQ(t.phases.arrayLength(), 101u);
  ASSERT_EQ(std::size(rows), 101u);
  for (int index = 0; index < 101; ++index) {
    const Row& r = rows[index];
    SCOPED_TRACE("step " + std::to_string(index));
    const gm::Value s = testsupport::TutorialStepsFixture::at(t, index);
    // Sprite 0 exists only in the table. A task's record has no sprite member at all, so the 0 is
    // never compared with anything.
    const bool isTask = r.sprite == 0;
    // checkCompletion is what tells a task from a spoken step: tasks must have it and the others
    // must not.
    EXPECT_EQ(s.hasMember("checkCompletion"), isTask);
    std::vector<std::string> expected = words(r.members);
    // The names shared by whole kinds are left out of the rows and added here, which is why the
    // list is sorted a second time. The 1st step expects 0 + 1 + 2 = 3 names, the 17th 3 + 1 = 4.
    expected.push_back("text");
    if (!isTask) expected.insert(expected.end(), {"sprite", "onRight"});
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> names = s.memberNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected);
    if (!isTask) {
      EXPECT_EQ(s.member("sprite"), gm::Value(r.sprite));
      // Compared by truth rather than by value, so it does not matter whether the script stores a
      // boolean or a number. The onRight of a task's row is only a filler.
      EXPECT_EQ(s.member("onRight").truthy(), r.onRight);
    }
    // A missing member reads as 1, so a 1 in the table fits both a record without it and the 84th
    // step, which has it written out as 1. The comparison of names above keeps those two cases
    // apart.
    EXPECT_EQ(s.hasMember("forwardPhases") ? s.member("forwardPhases").asReal() : 1.0, r.forwardPhases);
    // With no texts loaded a key shows as itself behind "??".
    const gm::Value text = s.member("text");
    // Three rows have no key. The 41st and 101st steps have an empty text and the 45th a fixed
    // sentence, so their texts cannot be worked out from the row.
    if (index == 40 || index == 100) {
      EXPECT_EQ(text, gm::Value(""));
    } else if (index == 44) {
      EXPECT_EQ(text, gm::Value("You should not be able to see this!"));
    } else if (index == 61) {
      // The 62nd step gives its text as a method. This has to be an ASSERT, as the next line calls
      // the value.
      ASSERT_TRUE(text.isMethod());
      EXPECT_EQ(text(), gm::Value(std::string("??") + r.key));
    } else {
      EXPECT_EQ(text, gm::Value(std::string("??") + r.key));
    }
    // A flag that is present must be true; a record that does without it leaves the member out.
    // onRight is not in this list because it may be present and false.
    for (const char* flag :
         {"useTextColors", "endUponCompletion", "atTop", "arrow", "arrowsUseFunctions", "clearChunk"})
      if (s.hasMember(flag)) {
        EXPECT_TRUE(s.member(flag).truthy()) << flag;
      }
  }
}

// The names come from theme 1, the one enterScript selects. The 12th step gets a text with a
// similar placeholder to show that it passes through there unchanged.
TEST_F(TutorialStepsTest, TheThirteenthStepNamesTheFirstTwoPhasesOfTheTutorialsTheme) {
  // {phase1} stands here twice because only its first occurrence is replaced; the second must come
  // out as it went in. The strings are set before enterScript, since this text is already a
  // finished string in the record.
  gm::ds_map_set(textState.strings, "tutorialIntroSharp7", "Now {phase1}, then {phase2}; {phase1} once.");
  gm::ds_map_set(textState.strings, "tutorialIntroSharp6", "No names here: {phase}.");
  objTutorial& t = enterScript();
  // Entry 1 of phases is the handle of a map from phase id to name, and entry 1 of phaseIDs lists
  // the ids. The first and second phase are taken from the list, as the map by itself gives no
  // such order.
  const gm::Value names = morvick::themeCatalogue.phases.at(std::size_t{1});
  const gm::Value ids = themeCatalogue.phaseIDs.at(std::size_t{1});
  const std::string first = gm::string(gm::ds_map_find_value(names.asReal(), ids.at(std::size_t{0})));
  const std::string second = gm::string(gm::ds_map_find_value(names.asReal(), ids.at(std::size_t{1})));
  // With an empty name, or the same name twice, the comparison below could not tell a lost or
  // swapped name from a right one.
  ASSERT_FALSE(first.empty());
  ASSERT_NE(first, second);
  EXPECT_EQ(at(t, 12).member("text"), gm::Value("Now " + first + ", then " + second + "; {phase1} once."));
  EXPECT_EQ(at(t, 11).member("text"), gm::Value("No names here: {phase}."));
  // Without the placeholders the line is taken as it is.
  gm::ds_map_set(textState.strings, "tutorialIntroSharp7", "No names here: {phase}.");
  // The changed string reaches the record only because the script is entered anew. t belonged to
  // the runner this call throws away, so from here on only the new reference is read.
  objTutorial& again = enterScript();
  EXPECT_EQ(at(again, 12).member("text"), gm::Value("No names here: {phase}."));
}

// Runs the script with real texts in place of bare keys, and checks that each step finds its text
// and that the text suits the step's flags.
TEST_F(TutorialStepsTest, TheBundledTextsHaveEveryStepsKey) {
  // The stand-in translation file as the build makes it: key, then the languages.
  std::ifstream file(std::filesystem::path(ZARN_EDITOR_DIR) / "Misc" / "Translations.txt");
  // Stops here when the file cannot be opened; otherwise nearly every step below would fail for
  // that one reason.
  ASSERT_TRUE(file);
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    // Only the first language is loaded. For "k|Hello|Bonjour" bar is 1 and next is 7, so the text
    // starts at 2 and is 7 - 1 - 1 = 5 characters long. With a single language next is npos, the
    // length becomes huge, and substr cuts it off at the end of the line.
    const std::size_t bar = line.find('|'), next = line.find('|', bar + 1);
    gm::ds_map_set(textState.strings, line.substr(0, bar), line.substr(bar + 1, next - bar - 1));
  }
  objTutorial& t = enterScript();
  for (int index = 0; index < 101; ++index) {
    const gm::Value s = at(t, index);
    // The 62nd step's text has to be called first; the others are plain values.
    const std::string text = gm::string(s.member("text").isMethod() ? s.member("text")() : s.member("text"));
    EXPECT_NE(text.substr(0, 2), "??") << index;
    EXPECT_EQ(text.empty(), index == 40 || index == 100) << index;
    // Works in both directions: a text holding "[$=" in a step without the flag fails, and so does
    // a flag on a step whose text has none.
    EXPECT_EQ(text.find("[$=") != std::string::npos, tutorialStepFlag(s, "useTextColors")) << index;
  }
  // These lines read the raw texts. If a placeholder were missing from the file, the step would
  // still show a text and the loop above would not notice.
  EXPECT_NE(getTranslation("tutorialIntroSharp7").find("{phase1}"), std::string::npos);
  EXPECT_NE(getTranslation("tutorialIntroSharp7").find("{phase2}"), std::string::npos);
  EXPECT_NE(getTranslation("tutorialChunkSizeSharp1").find("<NAME>"), std::string::npos);
}

// Where every arrow given as numbers points, as [x, y, angle] per arrow.
struct Arrows {
  // Counted from 0, so it is one less than the ordinal used in the table of members.
  int index;
  // One inner list per arrow, in the order of the record's arrays.
  std::vector<std::vector<double>> at720, at1080;
};

// The stand-in sprites: the bar (1) 720 high with its origin at (480, 360),
// the buttons (4, 5, 8) 48 high, the brush icon (14) 32 high; the builder
// centres the 312-high brush bar on the 720-high panel (brushBarYOffset 60).
const std::vector<Arrows>& fixedArrows() {
  // The three steps with arrowsUseFunctions (50, 65 and 79) are absent, as their positions are not
  // numbers. The two columns show what each arrow holds on to. Step 33 keeps its distance from the
  // right and bottom edges: 1280 - 1188 = 1920 - 1828 = 92 and 720 - 605 = 1080 - 965 = 115. Step
  // 43 keeps its x and moves down by half the added height, 177 + 180 = 357, while step 56 moves
  // by all of it, 476 + 360 = 836.
  static const std::vector<Arrows> table = {
      {33, {{1188, 605, 0}}, {{1828, 965, 0}}},
      {36, {{1188, 455, 0}, {1188, 380, 0}}, {{1828, 815, 0}, {1828, 740, 0}}},
      {37, {{1188, 530, 0}}, {{1828, 890, 0}}},
      {38, {{1188, 530, 0}}, {{1828, 890, 0}}},
      {43, {{105, 177, 180}}, {{105, 357, 180}}},
      {46, {{105, 177, 180}, {158, 119, 90}}, {{105, 357, 180}, {158, 479, 90}}},
      {53, {{105, 245, 180}, {314, 119, 90}}, {{105, 425, 180}, {314, 479, 90}}},
      {56, {{105, 476, 180}}, {{105, 836, 180}}},
      {57, {{105, 544, 180}}, {{105, 904, 180}}},
      {58, {{105, 544, 180}}, {{105, 904, 180}}},
      {59, {{395, 91, 180}}, {{395, 451, 180}}},
      {60, {{395, 91, 180}}, {{395, 451, 180}}},
      {61, {{202, 194, 180}}, {{202, 554, 180}}},
      {62, {{202, 194, 180}}, {{202, 554, 180}}},
      {64, {{313, 310, 180}}, {{313, 670, 180}}},
      {66, {{324, 425, 180}}, {{324, 785, 180}}},
      {70, {{324, 425, 180}}, {{324, 785, 180}}},
      {71, {{105, 612, 180}}, {{105, 972, 180}}},
      {73, {{105, 612, 180}}, {{105, 972, 180}}},
      {83, {{105, 612, 180}}, {{105, 972, 180}}},
      {88, {{105, 408, 180}}, {{105, 768, 180}}},
      {89, {{105, 408, 180}}, {{105, 768, 180}}},
  };
  return table;
}

// Brings both forms of a record to one shape. A single arrow has plain numbers and becomes a list
// of one, several arrows have arrays and give one entry each. It is meant for arrows given as
// numbers, not for those whose members hold functions.
std::vector<std::vector<double>> arrowsOf(const gm::Value& s) {
  std::vector<std::vector<double>> out;
  if (!s.member("arrowX").isArray())
    return {{s.member("arrowX").asReal(), s.member("arrowY").asReal(), s.member("arrowAngle").asReal()}};
  // The three arrays run in parallel and arrowX sets the count, so arrowY and arrowAngle need at
  // least as many elements.
  for (std::size_t i = 0; i < s.member("arrowX").arrayLength(); ++i)
    out.push_back({s.member("arrowX").at(i).asReal(), s.member("arrowY").at(i).asReal(),
                   s.member("arrowAngle").at(i).asReal()});
  return out;
}

// After the records are made, the view is switched to the other window size and the bar is given
// another offset and width. An arrow worked out late would then land on different numbers from the
// column it is compared with.
TEST_F(TutorialStepsTest, ArrowsGivenAsNumbersAreWorkedOutOnceAtTheStart) {
  for (const bool large : {false, true}) {
    objTutorial& t = large ? enterScript(1920, 1080) : enterScript(1280, 720);
    // A later view size or bar layout leaves them where they were made.
    initCamera(large ? 1280 : 1920, large ? 720 : 1080, false);
    builder_->barYOffset = 40;
    builder_->barWidth = 140;
    for (const Arrows& a : fixedArrows()) {
      SCOPED_TRACE("step " + std::to_string(a.index) + (large ? " at 1080" : " at 720"));
      // Exact comparison of doubles is fine here, as the expected positions and angles are all
      // whole numbers.
      EXPECT_EQ(arrowsOf(at(t, a.index)), large ? a.at1080 : a.at720);
    }
  }
}

// Calls each listed function twice, first bare and then the way the tutorial calls it, and expects
// the same result. A callback that starts to use its argument no longer belongs in this table.
TEST_F(TutorialStepsTest, CallbacksThatIgnoreTheirArgumentRunWithoutIt) {
  // index, its key, the member, the element of an array of functions (-1: the
  // member itself).
  struct Row {
    int index;
    const char* key;
    const char* member;
    int element;
  };
  const Row rows[] = {
      {43, "tutorialNarratorPlaceSoundAlarm", "arrowCondition", -1},
      {50, "tutorialNarratorChangeDestination", "onStart", -1},
      {50, "tutorialNarratorChangeDestination", "onEnd", -1},
      {53, "tutorialNarratorPlaceLava", "onEnd", -1},
      {58, "tutorialNarratorOpenSettings", "onStart", -1},
      {58, "tutorialNarratorOpenSettings", "onEnd", -1},
      {58, "tutorialNarratorOpenSettings", "checkCompletion", -1},
      {58, "tutorialNarratorOpenSettings", "arrowCondition", -1},
      {60, "tutorialNarratorChunkName", "checkCompletion", -1},
      {60, "tutorialNarratorChunkName", "arrowCondition", -1},
      {62, "tutorialNarratorChunkSize", "onEnd", -1},
      {63, "tutorialChunkSizeErrorSharp1", "onEnd", -1},
      {65, "tutorialNarratorStartEnd", "onEnd", -1},
      {65, "tutorialNarratorStartEnd", "arrowX", 0},
      {65, "tutorialNarratorStartEnd", "arrowX", 1},
      {65, "tutorialNarratorStartEnd", "arrowX", 2},
      {65, "tutorialNarratorStartEnd", "arrowY", 0},
      {65, "tutorialNarratorStartEnd", "arrowY", 1},
      {65, "tutorialNarratorStartEnd", "arrowY", 2},
      {71, "tutorialPlayFailSharp1", "arrowCondition", -1},
  };
  // All rows share this one tutorial, so whatever an onStart or onEnd changes is still in force
  // for the rows after it. Reordering the rows can therefore change what a later callback sees.
  objTutorial& t = enterScript();
  chunkHeader.chunkWidth = 5;
  for (const Row& r : rows) {
    SCOPED_TRACE("step " + std::to_string(r.index) + " " + r.member + " " + std::to_string(r.element));
    const gm::Value s = at(t, r.index);
    // Ties the index to the step that is meant. If a step is added or removed earlier in the
    // script, this stops the test before a callback of another step runs.
    ASSERT_EQ(s.member("text"), gm::Value(getTranslation(r.key)));
    // Element -1 takes the member itself. With 0 or more the member is an array of functions, so
    // arrowY with element 2 is the function for the third arrow's y.
    const gm::Value fn = r.element < 0 ? s.member(r.member) : s.member(r.member).at(std::size_t(r.element));
    gm::Value without, with;
    // Called outside gm::with and without an argument, so neither the tutorial as the current
    // instance nor its id is supplied by this test.
    EXPECT_NO_THROW(without = fn());
    // The usual way of calling: the tutorial is the current instance and its id the argument, as
    // in the fixture's call().
    gm::with(t, [&](gm::Instance&) { with = fn(t.id()); });
    // The second call runs on the state the first one left, so a callback that gives another
    // answer when repeated would fail here too.
    EXPECT_EQ(without, with);
  }
}

}  // namespace
}  // namespace morvick

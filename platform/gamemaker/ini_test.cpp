/*
 * Each test drives the one open INI file through the same path: put bytes on disk when a start
 * state is needed, call ini_open, read or write keys, call ini_close, then compare the raw bytes
 * with slurp. Writes stay in memory until ini_close or the next ini_open, so the checks on disk
 * come after one of these. Two folders matter: data_ receives what is written, while program_
 * holds bundled files that are only read. The open file is shared by the whole process, so a test
 * that leaves one open affects whatever runs next.
 */
#include "platform/gamemaker/ini.h"

#include <gtest/gtest.h>

#include "platform/gamemaker/error.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/testing/restore.h"

namespace gm {
namespace {

namespace fs = std::filesystem;

class IniTest : public testsupport::SandboxTest {};

TEST_F(IniTest, MissingFileGivesDefaultsAndIsNotCreated) {
  ini_open("settings/Checks.ini");
  // The values expected here are just the defaults passed in, since no file stands behind them.
  EXPECT_EQ(ini_read_real("Checks", "FirstTime", 1), 1);
  EXPECT_EQ(ini_read_real("Checks", "ValidatingEmail", 0), 0);
  EXPECT_EQ(ini_read_string("Profile", "Name", ""), "");
  EXPECT_TRUE(ini_close());
  // The folder is checked rather than the file, so this also fails if opening or closing creates
  // an empty settings folder.
  EXPECT_FALSE(fs::exists(data_ / "settings"));
}

TEST_F(IniTest, WritesCreateTheFileInItsForm) {
  ini_open("settings/Checks.ini");
  ini_write_real("Checks", "WithoutAccount", 1);
  ini_write_real("Checks", "FirstTime", 0);
  // Text is stored as given, so "-4" gets no decimals, while the numbers around it do. New
  // sections follow in the order of their first write.
  ini_write_string("BURNING_TEMPLE", "Type0", "-4");
  ini_write_real("Settings", "MusicVolume", 0.05);
  ASSERT_TRUE(ini_close());
  EXPECT_EQ(slurp(data_ / "settings/Checks.ini"),
            "[Checks]\r\nWithoutAccount=\"1.000000\"\r\nFirstTime=\"0.000000\"\r\n"
            "[BURNING_TEMPLE]\r\nType0=\"-4\"\r\n[Settings]\r\nMusicVolume=\"0.050000\"\r\n");
}

TEST_F(IniTest, ReadingIsTolerant) {
  // The sample mixes LF and CR LF endings and its last line has no ending at all, so Icon also
  // proves that the end of the text ends a line.
  put(data_ / "settings/Settings.ini",
      "\xEF\xBB\xBF; hand edited\n"
      "  [ Settings ]  \n"
      "Language = 3\n"
      "Grid=\"0.000000\"\n"
      "\tMusicVolume  =  \"0.25\"  \n"
      "Resolution=2abc\n"
      "BackgroundMode=abc\n"
      "Quoted=\"say \"hi\"\"\n"
      "Empty=\n"
      "noequals\n"
      "Infinite=inf\n"
      "NotANumber=nan\n"
      "Signs=+-1\n"
      "Negative=-.5\n"
      "Hex=0x10\n"
      "Single='0.75'\n"
      "Commented=2.5 ; the old value was 3\n"
      "Hashed=word # note\n"
      "[Profile]\r\n"
      "Name=\"Ann\"\r\n"
      "Icon=\"+4.6\"");
  ini_open("settings/Settings.ini");
  struct Case {
    const char* section;
    const char* key;
    double expected;
  };
  const Case reals[] = {
      {"Settings", "Language", 3},
      {"settings", "LANGUAGE", 3},
      {"Settings", "Grid", 0},
      {"Settings", "MusicVolume", 0.25},
      {"Settings", "Resolution", 2},
      {"Settings", "BackgroundMode", 0},
      {"Settings", "Empty", 0},
      {"Settings", "Missing", 7},
      {"Settings", "noequals", 7},
      {"Profile", "Icon", 4.6},
      {"Profile", "Language", 7},
      {"Nowhere", "Language", 7},
      // Only text that begins with a decimal number is one.
      {"Settings", "Infinite", 0},
      {"Settings", "NotANumber", 0},
      {"Settings", "Signs", 0},
      {"Settings", "Negative", -0.5},
      {"Settings", "Hex", 0},
      {"Settings", "Single", 0.75},
      {"Settings", "Commented", 2.5},
  };
  // The default 7 is none of the stored values, which keeps two cases apart: BackgroundMode=abc
  // exists but is no number and gives 0, while Missing and the line without "=" give 7.
  // Resolution=2abc gives its leading 2.
  for (const auto& c : reals) EXPECT_DOUBLE_EQ(ini_read_real(c.section, c.key, 7), c.expected) << c.key;
  EXPECT_EQ(ini_read_string("Profile", "Name", "?"), "Ann");
  // Only the outer pair of quotes is taken off; the inner ones belong to the value.
  EXPECT_EQ(ini_read_string("Settings", "Quoted", "?"), "say \"hi\"");
  // A key with nothing after "=" exists, so its empty text wins over the default.
  EXPECT_EQ(ini_read_string("Settings", "Empty", "?"), "");
  EXPECT_EQ(ini_read_string("Settings", "Single", "?"), "0.75");
  // The blank before "#" is dropped along with the note.
  EXPECT_EQ(ini_read_string("Settings", "Hashed", "?"), "word");
  ini_close();
}

TEST_F(IniTest, AByteOrderMarkIsWrittenBackSoTheLinesKeepTheirMeaning) {
  // Dropping the first mark would make the second one go, and the line after
  // it a section, on the next read.
  put(data_ / "s.ini", "\xEF\xBB\xBF\xEF\xBB\xBF[Settings]\r\nVolume=1\r\n");
  ini_open("s.ini");
  // Reading skips one mark only, so the second still hides the "[" and no Settings section is
  // found. The write therefore adds a new section at the end, and the old Volume=1 line stays as
  // it was.
  ini_write_real("Settings", "Volume", 0.5);
  ASSERT_TRUE(ini_close());
  ini_open("s.ini");
  EXPECT_EQ(ini_read_real("Settings", "Volume", 7), 0.5);
  ini_close();
  EXPECT_TRUE(slurp(data_ / "s.ini").starts_with("\xEF\xBB\xBF\xEF\xBB\xBF[Settings]\r\nVolume=1\r\n"));
}

TEST_F(IniTest, UntouchedKeysAndSectionsStayAsTheyWere) {
  // Closes the file on every way out: an ASSERT that fails returns early, and the last reads below
  // leave the file open.
  const platform_testing::AtScopeEnd cleanUp([&] { ini_close(); });
  const std::string before =
      "[Settings]\r\nLanguage = 3\r\n; keep "
      "me\r\nGrid=\"1.000000\"\r\n\r\n[Checks]\r\nFirstTime=\"1.000000\"\r\n";
  put(data_ / "settings/Checks.ini", before);
  ini_open("settings/Checks.ini");
  ini_write_real("Checks", "firsttime", 0);        // the existing key, in its spelling
  ini_write_real("Settings", "MusicVolume", 0.5);  // a new key after the section's last
  ASSERT_TRUE(ini_close());
  // The new key lands right after Grid, ahead of the blank line that separates the sections, and
  // "; keep me" and the unquoted Language line survive unchanged.
  EXPECT_EQ(slurp(data_ / "settings/Checks.ini"),
            "[Settings]\r\nLanguage = 3\r\n; keep me\r\nGrid=\"1.000000\"\r\nMusicVolume=\"0.500000\"\r\n\r\n"
            "[Checks]\r\nFirstTime=\"0.000000\"\r\n");
  ini_open("settings/Checks.ini");
  EXPECT_EQ(ini_read_real("Settings", "Language", 0), 3);
  EXPECT_EQ(ini_read_real("Checks", "FirstTime", 1), 0);
}

TEST_F(IniTest, BundledDefaultsAreReadAndChangesGoToTheDataFolder) {
  put(program_ / "settings/Settings.ini", "[Settings]\nGrid=\"0.000000\"\n");
  ini_open("settings/Settings.ini");
  EXPECT_EQ(ini_read_real("Settings", "Grid", 1), 0);
  ini_write_real("Settings", "Grid", 1);
  ASSERT_TRUE(ini_close());
  EXPECT_EQ(slurp(program_ / "settings/Settings.ini"), "[Settings]\nGrid=\"0.000000\"\n");
  // The copy in data_ has CR LF on both lines although the bundled file used LF.
  EXPECT_EQ(slurp(data_ / "settings/Settings.ini"), "[Settings]\r\nGrid=\"1.000000\"\r\n");
}

TEST_F(IniTest, UnchangedFileIsNotRewritten) {
  put(data_ / "settings/Settings.ini", "[Settings]\nGrid=1\n");
  ini_open("settings/Settings.ini");
  // The text equals the value already stored, so it counts as no change. A rewrite would show up
  // as quotes around the 1 and CR LF endings.
  ini_write_string("Settings", "Grid", "1");
  ASSERT_TRUE(ini_close());
  EXPECT_EQ(slurp(data_ / "settings/Settings.ini"), "[Settings]\nGrid=1\n");
}

TEST_F(IniTest, FailedWriteKeepsTheOldFile) {
  put(data_ / "settings/Favorites.ini", "[A]\r\nCat0=\"x\"\r\n");
  ini_open("settings/Favorites.ini");
  ini_write_string("A", "Cat0", "a much longer replacement value");
  // Set only now because the disk is written during ini_close; the write above just changes
  // memory.
  simulateWriteFailureAfter(3);
  EXPECT_FALSE(ini_close());
  simulateWriteFailureAfter(std::nullopt);
  EXPECT_EQ(slurp(data_ / "settings/Favorites.ini"), "[A]\r\nCat0=\"x\"\r\n");
  // Nothing but the old file may remain, so a temporary file left by the failed write would be
  // caught here.
  EXPECT_EQ(listing(data_ / "settings"), "Favorites.ini\n");
}

TEST_F(IniTest, LineBreaksInAValueCannotAddKeysOrSections) {
  const platform_testing::AtScopeEnd cleanUp([&] { ini_close(); });
  ini_open("settings/Profile.ini");
  ini_write_string("Profile", "Name", "Ann\r\n[Checks]\nFirstTime=1\rx");
  ASSERT_TRUE(ini_close());
  // Each CR and each LF becomes one blank, so the CR LF after "Ann" gives two and the single LF
  // and CR give one each.
  EXPECT_EQ(slurp(data_ / "settings/Profile.ini"), "[Profile]\r\nName=\"Ann  [Checks] FirstTime=1 x\"\r\n");
  ini_open("settings/Profile.ini");
  EXPECT_EQ(ini_read_string("Profile", "Name", ""), "Ann  [Checks] FirstTime=1 x");
  // The result is the default 0; a 1 would mean that the text inside the name had been read as a
  // section and key.
  EXPECT_EQ(ini_read_real("Checks", "FirstTime", 0), 0);
}

TEST_F(IniTest, AFileThatCannotBeReadIsNotReplacedByTheWrites) {
  put(data_ / "settings/Favorites.ini", "[A]\r\nCat0=\"x\"\r\n");
  simulateReadFailure(true);
  ini_open("settings/Favorites.ini");
  // The failure is lifted before the first read, yet the value is still missing: the file's
  // content is taken in once, by ini_open.
  simulateReadFailure(false);
  EXPECT_EQ(ini_read_string("A", "Cat0", "none"), "none");
  // The write is accepted without an error and lost; only the false from ini_close tells the
  // caller.
  ini_write_string("A", "Cat1", "y");
  EXPECT_FALSE(ini_close());
  EXPECT_EQ(slurp(data_ / "settings/Favorites.ini"), "[A]\r\nCat0=\"x\"\r\n");
}

TEST_F(IniTest, UseWithoutAnOpenFileRaisesAnError) {
  EXPECT_THROW(ini_read_real("Settings", "Grid", 1), RuntimeError);
  EXPECT_THROW(ini_write_real("Settings", "Grid", 1), RuntimeError);
}

TEST_F(IniTest, OpeningAnotherFileClosesAndSavesTheFirst) {
  ini_open("settings/Profile.ini");
  ini_write_string("Profile", "Name", "Ann");
  ini_open("settings/Settings.ini");
  // The name just written belongs to the first file, so the second one must not know it.
  EXPECT_EQ(ini_read_string("Profile", "Name", ""), "");
  // This closes Settings.ini; Profile.ini was already saved by the second ini_open.
  ini_close();
  EXPECT_EQ(slurp(data_ / "settings/Profile.ini"), "[Profile]\r\nName=\"Ann\"\r\n");
}

}  // namespace
}  // namespace gm

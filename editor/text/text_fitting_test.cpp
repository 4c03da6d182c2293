/*
 * Checks the fitting functions in two ways: by hand-written cases, and by slow reference loops
 * that build the same result one character at a time and measure each candidate whole. Limits are
 * mostly taken from measurements in the loaded font, so that a case names its edge exactly instead
 * of relying on a pixel count. Measuring follows the current font, which is shared state: TextAuto
 * makes a monospaced face current, and its tests that need uneven widths set font_ again first.
 * Drawing is compared pixel by pixel with text whose breaks are written out by hand.
 */
#include "editor/text/text_fitting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/text/font_choice.h"

#include "editor/text/text_test_support.h"
#include "platform/gamemaker/strings.h"

namespace morvick {
namespace {

class TextFitting : public testsupport::TextFixture {};

TEST_F(TextFitting, ShortenedToAWidth) {
  const std::string text = "Hello there, world";
  const double w = gm::string_width(text);
  struct Case {
    const char* name;
    double limit;
  };
  // A limit equal to the width still fits, so the dots first appear at w - 1.
  const Case cases[] = {{"exactly the width", w}, {"one pixel short", w - 1}, {"half", w / 2}, {"tiny", 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string got = getTextShortened(text, true, c.limit);
    if (c.limit >= w) {
      EXPECT_EQ(got, text);
      continue;
    }
    // Stops the test on a result shorter than the dots, where the unsigned got.size() - 3 would
    // wrap round and substr would throw.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got.substr(got.size() - 3), "...");
    // Holds only while "..." fits by itself, so the smallest limit above must stay at least as
    // wide as the dots in the fixture's font.
    EXPECT_LE(gm::string_width(got), c.limit);
    const std::string kept = got.substr(0, got.size() - 3);
    // What stands before the dots must be an untouched beginning of the text. The next check adds
    // one byte to it, which is one character only because this text is ASCII.
    ASSERT_EQ(text.compare(0, kept.size(), kept), 0);
    // The longest beginning that fits: one more character would not.
    EXPECT_GT(gm::string_width(text.substr(0, kept.size() + 1) + "..."), c.limit);
  }
}

TEST_F(TextFitting, ShortenedKeepsASpaceAtTheCut) {
  // A cut that trimmed the space would give "ab..." here. The case needs "cd" to be wider than the
  // three dots, or the whole text would fit the limit.
  EXPECT_EQ(getTextShortened("ab cd", true, gm::string_width("ab ...")), "ab ...");
}

TEST_F(TextFitting, ShortenedToAHeight) {
  // The limit is two lines high. Any cut after the second line break leaves the dots on a third
  // line, so the cut falls just before that break. Dots add no height, hence nothing of "two" is
  // given up for them.
  EXPECT_EQ(getTextShortened("one\ntwo\nthree", false, gm::string_height("a\nb")), "one\ntwo...");
  EXPECT_EQ(getTextShortened("one\ntwo", false, gm::string_height("a\nb")), "one\ntwo");
}

TEST_F(TextFitting, ShortenedEndsWhenTheDotsAloneDoNotFit) {
  EXPECT_EQ(getTextShortened("Hello", true, 1), "...");
  EXPECT_EQ(getTextShortened("Hello", false, 1), "...");
  // An empty text measures 0, which is still over -1, so it too becomes the dots although there is
  // nothing to cut. The result may therefore be wider than the limit.
  EXPECT_EQ(getTextShortened("", true, -1), "...");
}

TEST_F(TextFitting, TrimStartKeepsTheEnd) {
  const gm::Value undefined;
  struct Case {
    const char* name;
    std::string text;
    double maxWidth;
    bool mask;
    std::string kept;
    bool exceeded;
  };
  // Masked rows are measured in stars, not in the text's own letters: "iiiiii" against three stars
  // keeps three, and "WW" against two stars counts as whole. The flag is true as soon as one
  // character is dropped, even when nothing is left, as with "abW" to 1.
  const Case cases[] = {
      {"empty", "", 50, false, "", false},
      {"fits whole", "abc", gm::string_width("abc"), false, "abc", false},
      {"keeps the end", "abcdef", gm::string_width("def"), false, "def", true},
      {"last character too wide", "abW", 1, false, "", true},
      {"masked", "iiiiii", gm::string_width("***"), true, "***", true},
      {"masked whole", "WW", gm::string_width("**"), true, "**", false},
      {"utf-8 by characters", "ääöö", gm::string_width("öö"), false, "öö", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const gm::Value r = stringTrimStart(c.text, c.maxWidth, undefined, c.mask, true);
    ASSERT_TRUE(r.isStruct());
    EXPECT_EQ(r.member("str"), gm::Value(c.kept));
    EXPECT_EQ(r.member("exceededBounds"), gm::Value(c.exceeded));
    // Without the record argument the same trim must come back as a bare string.
    const gm::Value plain = stringTrimStart(c.text, c.maxWidth, undefined, c.mask);
    ASSERT_TRUE(plain.isString());
    EXPECT_EQ(plain.asString(), c.kept);
  }
}

// The cut made one character at a time from the end, each candidate measured
// whole with its dots: the result every faster search must match.
std::string shortenedOneAtATime(const std::string& text, bool horizontal, double limit) {
  const auto measure = [horizontal](const std::string& s) {
    return horizontal ? gm::string_width(s) : gm::string_height(s);
  };
  if (!(measure(text) > limit)) return text;
  double length = gm::string_length(text);
  std::string candidate = text + "...";
  // Going from the longest candidate down makes the first fit the longest one. A search by halves
  // can't assume that shorter always fits better: with "abcd\nefghijkl" to the width of "abcd",
  // the cut "abcd\n..." can fit while the shorter "abcd..." does not. At length 0 the loop stops
  // with the dots alone, fitting or not.
  while (measure(candidate) > limit && length > 0) {
    --length;
    candidate = gm::string_copy(text, 1, length) + "...";
  }
  return candidate;
}

// The end kept by taking characters from the last one forwards until one
// does not fit.
std::pair<std::string, bool> trimmedOneAtATime(const std::string& text, double maxWidth, bool mask) {
  std::string kept;
  for (double pos = gm::string_length(text); pos >= 1; --pos) {
    // A mask replaces line breaks as well, so a masked text is measured as one line, while an
    // unmasked one counts its widest line.
    const std::string trial = (mask ? std::string("*") : gm::string_char_at(text, pos)) + kept;
    // Ends at the first character that does not fit, even if a narrower one stands before it, so
    // that what is kept is an unbroken end of the text.
    if (gm::string_width(trial) > maxWidth) return {kept, true};
    kept = trial;
  }
  return {kept, false};
}

struct FittingText {
  const char* name;
  std::string text;
};

// These texts upset a search that guesses from average widths or byte counts: narrow runs beside
// wide ones, characters without width, several lines and malformed UTF-8. Some literals are split
// after an escape because a hex escape takes in every hex digit that follows; "\x80" directly
// before "abcdef" would read as one escape.
std::vector<FittingText> fittingTexts() {
  return {
      {"one line", "The quick brown fox jumps over the lazy dog"},
      {"narrow and wide", "iiiiiiiiiiWWWWWWWWWWiiiiiiiiiiWWWWWWWWWW"},
      {"lines", "short\na much longer second line here\nthird\n\nfifth line"},
      {"long first line", "a first line longer than the rest by far\nab\ncd\nef"},
      {"ends in a line break", "abcdefghij\n"},
      {"only line breaks", "\n\n\n\n\n\n"},
      {"spaces at cuts", "ab cd ef gh ij kl mn op qr st uv wx yz"},
      {"control characters take no room", "abc\t\t\t\t\t\t\t\t\tdef\x01\x02ghijklmnop"},
      {"utf-8", "äöüßéèêáàâ ÄÖÜ ñ ç ø å"},
      {"bad utf-8", "ab\xC3\xC3\xFF\xE2\x82xyz\xF0\x9F\x98\x80tail\xC3\n\xC3"},
      {"overlong zero among narrow letters", "iiiiii\xC0\x80" + std::string(46, 'i')},
      {"overlong zeros before letters",
       "\xC0\x80\xC0\x80\xC0\x80\xC0\x80"
       "abcdef"},
      {"overlong zeros between wide letters", "W\xC0\x80W\xC0\x80W\xC0\x80W"},
      {"overlong three-byte zeros", "ab\xE0\x80\x80\xE0\x80\x80\xE0\x80\x80WWWW"},
      {"surrogates",
       "ab\xED\xA0\x80\xED\xBF\xBF"
       "cd\xED\xA0\x80" +
           std::string(20, 'i')},
      {"long", std::string(300, 'm') + "\n" + std::string(200, 'i')},
      {"colour markup", "[$=FF0000]red[$=00FF00] green and more"},
  };
}

TEST_F(TextFitting, ShortenedMatchesTheCutOneCharacterAtATime) {
  const double lineHeight = gm::string_height("a");
  for (const FittingText& t : fittingTexts()) {
    const double width = gm::string_width(t.text);
    const double height = gm::string_height(t.text);
    // The first line fits this exactly but not with the dots: a cut further on
    // can still fit when a later line is the widest.
    const double firstLine = gm::string_width(t.text.substr(0, t.text.find('\n')));
    // The limits cover nothing fitting, a few characters fitting, and both sides of the full
    // width. In a text without a line break find gives npos, so firstLine is the whole width
    // again.
    for (double limit : {-1.0,     0.0,   1.0,   5.0,       11.0,  12.0,      15.0,
                         16.0,     17.0,  18.0,  19.0,      20.0,  30.0,      43.0,
                         55.0,     100.0, 181.0, width - 1, width, width / 3, width / 2 + 0.5,
                         firstLine}) {
      SCOPED_TRACE(std::string(t.name) + " to width " + std::to_string(limit));
      EXPECT_EQ(getTextShortened(t.text, true, limit), shortenedOneAtATime(t.text, true, limit));
    }
    // Values just under a line, and between two line counts, catch a search that rounds the limit
    // to whole lines.
    for (double limit : {0.0, lineHeight - 1, lineHeight, lineHeight * 2, lineHeight * 2.5, lineHeight * 4,
                         height - 1, height}) {
      SCOPED_TRACE(std::string(t.name) + " to height " + std::to_string(limit));
      EXPECT_EQ(getTextShortened(t.text, false, limit), shortenedOneAtATime(t.text, false, limit));
    }
  }
}

TEST_F(TextFitting, TrimStartMatchesTheCharacterAtATimeTrim) {
  const gm::Value undefined;
  for (const FittingText& t : fittingTexts()) {
    const double width = gm::string_width(t.text);
    for (bool mask : {false, true}) {
      // The width is that of the unmasked text, so in the masked round width and width - 1 are
      // ordinary limits and not the edge of fitting.
      for (double limit : {-1.0, 0.0, 3.0, 12.0, 16.0, 40.0, 64.0, 100.0, width - 1, width, width / 2}) {
        SCOPED_TRACE(std::string(t.name) + (mask ? " masked" : "") + " to " + std::to_string(limit));
        const auto [kept, exceeded] = trimmedOneAtATime(t.text, limit, mask);
        const gm::Value r = stringTrimStart(t.text, limit, undefined, mask, true);
        ASSERT_TRUE(r.isStruct());
        EXPECT_EQ(r.member("str").asString(), kept);
        EXPECT_EQ(r.member("exceededBounds").truthy(), exceeded);
      }
    }
  }
}

TEST_F(TextFitting, TrimStartMeasuresInTheGivenFontAndRestoresTheCurrentOne) {
  const double big = gm::font_add("Font/Sans.ttf", 30, false, false, 32, 127);
  gm::draw_set_font(big);
  const double limit = gm::string_width("cd");
  // The limit was measured in the big font, but font_ is current during the call. The function has
  // to switch fonts itself to arrive at "cd", and then switch back.
  gm::draw_set_font(font_);
  EXPECT_EQ(stringTrimStart("abcd", limit, big).asString(), "cd");
  EXPECT_EQ(gm::draw_get_font(), font_);
  // The current font is smaller: more characters fit.
  EXPECT_GT(gm::string_length(stringTrimStart("abcd", limit).asString()), 2);
  EXPECT_EQ(gm::draw_get_font(), font_);
}

// A monospaced face, so that widths count characters.
class TextAuto : public testsupport::TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    // copy_file throws when the system has no such font, so these tests need DejaVu Sans Mono
    // installed at this path.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                               program_ / "Font" / "Mono.ttf");
    mono_ = gm::font_add("Font/Mono.ttf", 12, false, false, 32, 127);
    // A fatal failure in SetUp keeps the test body from running, so no case is measured in the
    // wrong font.
    ASSERT_GE(mono_, 0);
    gm::draw_set_font(mono_);
  }
  // The width of n characters.
  static double chars(double n) { return n * gm::string_width("x"); }
  double mono_ = -1;
};

TEST_F(TextAuto, BreaksAtTheLastSpaceOrBeforeTheOverflowingCharacter) {
  struct Case {
    const char* name;
    const char* text;
    double width;  // characters
    bool tags;
    const char* fitted;
  };
  // In "aa bb cc" to 5, the second space is the sixth character and overflows, and it becomes the
  // break itself. In "ab  cd" to 3 the first space fits and stays, the second turns into the
  // break. With a negative width even an empty line is too wide, so a space can't be replaced and
  // gets a line of its own.
  const Case cases[] = {
      {"empty", "", 5, false, ""},
      {"fits", "abc", 5, false, "abc"},
      {"exactly as wide", "abcde", 5, false, "abcde"},
      {"three words", "aa bb cc", 5, false, "aa bb\ncc"},
      {"the overflowing space becomes the break", "abcd efg", 4, false, "abcd\nefg"},
      {"a space at the very end", "abcd ", 4, false, "abcd\n"},
      {"two spaces keep one", "ab  cd", 3, false, "ab \ncd"},
      {"a long word moves, then splits", "ab cdefghij", 4, false, "ab\ncdef\nghij"},
      {"no spaces", "abcdefghij", 4, false, "abcd\nefgh\nij"},
      {"breaks in the text stay", "abc\nabcdef", 4, false, "abc\nabcd\nef"},
      {"a space of an earlier line is not used", "a b\ncdefg", 4, false, "a b\ncdef\ng"},
      {"hash is a character", "ab#cd", 4, false, "ab#c\nd"},
      {"utf-8 by characters", "\u00e9\u00e9\u00e9\u00e9\u00e9", 4, false, "\u00e9\u00e9\u00e9\u00e9\n\u00e9"},
      // Stray continuation bytes are characters of their own, as the
      // runtime's string functions count them.
      {"invalid bytes one by one", "\xa9\xa9\xa9\xa9\xa9", 4, false, "\xa9\xa9\xa9\xa9\n\xa9"},
      {"a complete tag is not measured", "[$=red]abcdef", 4, true, "[$=red]abcd\nef"},
      {"a tag inside a word", "ab[$=1]cd ef", 4, true, "ab[$=1]cd\nef"},
      {"tags measured without the flag", "[$=1]ab", 4, false, "[$=1\n]ab"},
      {"every character wider than the width", "abc", 0, false, "a\nb\nc"},
      {"a negative width ends", "ab c", -1, false, "a\nb\n \nc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(getTextAuto(c.text, chars(c.width), c.tags), c.fitted);
  }
}

TEST_F(TextAuto, ACharacterWiderThanTheWidthStandsAlone) {
  gm::draw_set_font(font_);  // proportional: W is wider than two i
  const double w = gm::string_width("ii");
  // The case means something only if W alone overflows. W then gets a break before it and another
  // before the next i, but no empty line.
  ASSERT_GT(gm::string_width("W"), w);
  EXPECT_EQ(getTextAuto("iiWii", w), "ii\nW\nii");
  EXPECT_EQ(getTextAuto("Wii", w), "W\nii");
}

TEST(RemoveColorTags, Cases) {
  // A tag ends at the first "]", whatever was opened inside it: "[$=a[$=b]c]" loses "[$=a[$=b]"
  // and keeps "c]". In "[$[$=x]=y]z" removing "[$=x]" leaves "[$=y]z", a new tag that goes too.
  const std::pair<const char*, const char*> cases[] = {
      {"a[$=red]b[$=1]c", "abc"},
      {"a[$=]b", "ab"},
      {"ab[$=red", "ab"},
      {"a]b", "a]b"},
      {"[$=a[$=b]c]", "c]"},
      {"[$ no tag", "[$ no tag"},
      {"", ""},
      // After a deletion the search starts again from the front: what stood
      // before a tag and what follows it can make the next one.
      {"[$[$=x]=y]z", "z"},
      {"a[[$=x]$=y]b", "ab"},
      {"[$=x]]", "]"},
  };
  for (auto [text, plain] : cases) EXPECT_EQ(removeColorTags(text), plain) << text;
}

// The fitted text as the character loop makes it: each character appended,
// then the last line (with colour tags left out of the measure) measured
// whole, the text's last space tried, else a break before the character.
std::string fittedOneAtATime(const std::string& text, double width, bool tags) {
  const auto tooWide = [&](const std::string& r) {
    // Tags go before the last line is looked for, because a line break inside a tag vanishes with
    // it and must not start a line in the measure.
    const std::string measured = tags ? removeColorTags(r) : r;
    const std::size_t lf = measured.rfind('\n');
    // Compares as gm::Value, so that the decision follows that type's own ordering and not that of
    // plain doubles.
    return gm::Value(gm::string_width(lf == std::string::npos ? measured : measured.substr(lf + 1))) >
           gm::Value(width);
  };
  std::string r;
  for (double pos = 1, n = gm::string_length(text); pos <= n; ++pos) {
    // Remembers the byte where the new character begins, the place for a break if no space serves.
    const std::size_t cut = r.size();
    r += gm::string_char_at(text, pos);
    if (!tooWide(r)) continue;
    // Looks through the whole text so far, so the space found may belong to an earlier line or
    // stand inside a tag.
    if (const std::size_t space = r.rfind(' '); space != std::string::npos) {
      std::string broken = r;
      broken[space] = '\n';
      // The copy is taken over only if its last line now fits. In "a b\ncdefg" to 4 the last space
      // is on the first line; replacing it leaves "cdefg" too wide, so r stays as it was and the
      // break goes before "g".
      if (!tooWide(broken)) {
        r = broken;
        continue;
      }
    }
    // The character already starts its line and is too wide by itself. Another break would only
    // add an empty line.
    if (cut == 0 || r[cut - 1] == '\n') continue;
    r.insert(cut, 1, '\n');
  }
  return r;
}

TEST_F(TextAuto, FittingMatchesTheCharacterLoop) {
  gm::draw_set_font(font_);  // proportional
  const std::string texts[] = {
      "The quick brown fox jumps over the lazy dog again and again",
      "[$=FF0000]red words[$=00FF00] and green words [$=FFFFFF]and white",
      "a tag [$=with spaces inside it] between words and more words",
      "an open tag [$=never closed, with words after it",
      "[$ is no tag, [$= one ] is; ]] stray brackets [[$=x]$=y] joined",
      "[$[$=x]=y]words after a tag made across a deleted one",
      "wide WWWWWWWWWWWWWWWWWWWWWWWWWWWW words [$=1]WWWW[$=2]WWWW",
      "lines\nof the text [$=1]stay\nwhere [$=2\n]they are\n\nand more",
      "zero\x01\x02\x03width\tcontrol e\xCC\x81\xCC\x81\xCC\x81 combining marks",
      "bad \xC0\x80\xC0\x80 bytes \xFF\xE2\x82 and \xED\xA0\x80 more",
      // Taking a tag out joins the bytes on either side into one character.
      "ab \xC3[$=x]\xA9 cd \xE2[$=1]\x82[$=2]\xAC ef \xF0\x9F[$=a]\x98\x80 gh \xC3\xA9\xC3[$=b]\xA9",
      "\xC3[$=x]\xA9\xC3[$=y]\xA9\xC3[$=z]\xA9\xC3[$=w]\xA9\xC3[$=v]\xA9 \xC3[[$=x]$=y]\xA9\xC3[$=\n]\xA9",
      "\xE2[$=1]\x82 \xC3[$=open to the end \xA9",
      "  leading and  double  spaces  ",
      "[$=1][$=2][$=3]",
      "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
  };
  for (const std::string& text : texts) {
    // From -1, where even an empty line overflows, to 1000, meant to leave room for whole lines.
    for (double width : {-1.0, 0.0, 3.0, 7.0, 12.0, 20.0, 33.0, 50.0, 80.0, 1000.0}) {
      for (bool tags : {false, true}) {
        SCOPED_TRACE(text + " to " + std::to_string(width) + (tags ? " with tags" : ""));
        EXPECT_EQ(getTextAuto(text, width, tags), fittedOneAtATime(text, width, tags));
      }
    }
  }
}

TEST_F(TextAuto, DrawnTextsAreTheFittedOnes) {
  const auto picture = [&](const std::function<void()>& draw) {
    const double s = blackTarget(120, 80);
    gm::draw_set_colour(gm::c_white);
    draw();
    gm::surface_reset_target();
    // The pixels must be read before the surface is freed, and drawing must be finished with the
    // target reset.
    raster::Image image = pixels(s);
    gm::surface_free(s);
    return image;
  };
  // std::equal is given no end for b, so both images must be the same size, as two results of
  // picture are.
  const auto same = [](const raster::Image& a, const raster::Image& b) {
    return std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin());
  };
  const double w = chars(2);
  EXPECT_TRUE(same(picture([&] { drawTextAuto(3, 3, "ab cd", w); }),
                   picture([&] { drawTextCustom(3, 3, "ab\ncd"); })));
  // No space breaks, and "#" is a line break for the measure only.
  EXPECT_TRUE(same(picture([&] { drawTextAutoNoSpace(3, 3, "ab c", w); }),
                   picture([&] { drawTextCustom(3, 3, "ab\n c"); })));
  // To a width of two, "#" splits the measure into "ab" and "cd", so no break is added. Counted as
  // a character it would overflow and get a break before it.
  EXPECT_TRUE(same(picture([&] { drawTextAutoNoSpace(3, 3, "ab#cd", w); }),
                   picture([&] { drawTextCustom(3, 3, "ab#cd"); })));
}

}  // namespace
}  // namespace morvick

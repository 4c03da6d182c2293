/*
 * Checks the atlas fonts in two ways. The Fonts tests build atlases from a real face file, then
 * inspect the files written, the glyph records, the log and the pixels of pages and frames. The
 * Layout tests bypass loading: they put a hand-made atlas into a font, draw a text and read the
 * quad positions back from the mesh the draw left in `textCache`. Both look cached texts up with
 * `textCacheKey`, so the arguments given to the draw and to the key have to agree.
 */
#include "game/render/text_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/core/game_globals.h"
#include "game/core/test_support.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/test_support.h"
#include "game/render/texture.h"
#include "game/render/texture_loader.h"
#include "platform/d3d9/device.h"
#include "platform/raster/color.h"
#include "platform/testing/restore.h"
#include "platform/win32/files.h"

namespace {

using render_testing::RenderFolder;
namespace fs = std::filesystem;

const fs::path kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Each test starts with its own loader, published through the global `textureLoader`, and two face
// files copied from the same source. Tests choose a character set by the language number: 0 and 1
// give the 95 printable ASCII characters here, 6 reads the Russian set.
class Fonts : public ::testing::Test {
 protected:
  // The loader is made before the skip because googletest still runs TearDown after a skipped
  // SetUp, and TearDown calls `loader->stop()`. With the skip first, that call would go through a
  // null pointer.
  void SetUp() override {
    rc = &game.testPlatform().useContext(64, 32);
    loader = std::make_unique<TextureLoader>(rc);
    textureLoader = loader.get();
    fs::create_directories("fonts");
    fs::create_directories("data");
    if (!fs::exists(kFace)) GTEST_SKIP() << "no face file";
    fs::copy_file(kFace, "Face.ttf");
    fs::copy_file(kFace, "SourceHanSans-Medium.ttc");
  }
  // The loader is stopped while the global still points at it; the global is cleared before the
  // loader itself is destroyed, so it is not left dangling for the next test.
  void TearDown() override {
    loader->stop();
    textureLoader = nullptr;
  }
  // Finished loads are uploaded on the calling thread until none is outstanding. Tests that look
  // at page pixels, a drawn frame or isReady() call this first.
  void drain() {
    while (loader->loadingCount > 0) loader->uploadFinished();
  }
  // Declared first and so destroyed last: the loader holds the context that came from here and
  // must go before it.
  RenderFolder game;
  RenderContext_DX9* rc = nullptr;
  std::unique_ptr<TextureLoader> loader;
};

TEST_F(Fonts, AnAtlasIsBuiltOnceAndThenReadFromItsCacheWithoutTheFaces) {
  TextFontImpl_FreeTypeAtlasDX9 font("Face", 16, 1, 1, 0, 0);
  // The scales are written as percentages, so 1 becomes 100, and language 0 becomes the word
  // default. This name is the key of the cache on disk: any argument that changes it leads to
  // another atlas.
  EXPECT_EQ(font.atlasBaseName(), "fonts/Face_16_100_100_0_default");
  ASSERT_TRUE(font.load());
  ASSERT_NE(font.atlas, nullptr);
  EXPECT_EQ(font.atlas->glyphs.size(), 95u);
  EXPECT_EQ(font.atlas->pageNames, std::vector<std::string>{"fonts/Face_16_100_100_0_default_p0"});
  EXPECT_TRUE(fs::exists("fonts/Face_16_100_100_0_default.font"));
  EXPECT_TRUE(fs::exists("fonts/Face_16_100_100_0_default_p0.png"));
  EXPECT_GT(font.atlas->lineHeight, 16);
  // A copy of the record, kept to compare with the one a second font reads back from the cache.
  const GlyphRecord a = font.atlas->glyphs.at(u'A');
  EXPECT_GT(a.width, 0);
  EXPECT_GT(a.advance, 0);
  drain();
  EXPECT_TRUE(font.isReady());
  // The page is an alpha texture of the atlas's size, the glyph's pixels inked.
  const auto& page = *static_cast<Texture_DX9&>(*font.pageTextures[0]).deviceTexture();
  EXPECT_EQ(page.format(), d3d9::Format::a8);
  EXPECT_EQ(page.width(), 4096);
  int inked = 0;
  for (int y = a.y; y < a.y + a.height; ++y)
    for (int x = a.x; x < a.x + a.width; ++x) inked += raster::alpha(page.image(0).at(x, y)) > 128;
  EXPECT_GT(inked, 10);

  // With both faces gone, the second font can only succeed by reading the cache file and page
  // written above. Size 17 has another base name, finds no cache and must fail.
  fs::remove("Face.ttf");
  fs::remove("SourceHanSans-Medium.ttc");
  TextFontImpl_FreeTypeAtlasDX9 again("Face", 16, 1, 1, 0, 0);
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.atlas->glyphs.size(), 95u);
  EXPECT_EQ(again.atlas->glyphs.at(u'A').advance, a.advance);
  EXPECT_EQ(again.atlas->kerning, font.atlas->kerning);
  TextFontImpl_FreeTypeAtlasDX9 other("Face", 17, 1, 1, 0, 0);
  EXPECT_FALSE(other.load());  // no cache and no face
  EXPECT_EQ(other.atlas, nullptr);
}

TEST_F(Fonts, OutlinedGlyphsAreTheStrokeBorderAndSizesWriteShortest) {
  TextFontImpl_FreeTypeAtlasDX9 plain("Face", 13.6f, 1, 1, 0, 0), outlined("Face", 13.6f, 1, 1, 2, 0);
  // The size is written with the fewest digits that give the float back: 13.6 and not 13.6000004.
  EXPECT_EQ(outlined.atlasBaseName(), "fonts/Face_13.6_100_100_2_default");
  ASSERT_TRUE(plain.load());
  ASSERT_TRUE(outlined.load());
  const GlyphRecord p = plain.atlas->glyphs.at(u'O'), o = outlined.atlas->glyphs.at(u'O');
  // Growth of 3 is more than an outline of 2 could add on one side alone, so the stroke has to
  // show on both.
  EXPECT_GE(o.width, p.width + 3);
  EXPECT_GE(o.height, p.height + 3);
  EXPECT_EQ(outlined.atlas->outline, 2);
  // The constructor already turns a negative outline into 0; no load is needed to see it.
  TextFontImpl_FreeTypeAtlasDX9 negative("Face", 12, 1, 1, -3, 0);
  EXPECT_EQ(negative.outline, 0);
}

TEST_F(Fonts, AnOutlinedShadowFontShowsItsOutlineAroundThePlainText) {
  // The screen size is global state. The restore is set up before the change so that it also
  // happens when an ASSERT leaves the test early.
  const platform_testing::AtScopeEnd cleanUp(
      [&] { screenState.screenWidth = 1280, screenState.screenHeight = 800; });
  screenState.screenWidth = 64, screenState.screenHeight = 32;
  TextFont plain("Face", 20, 1, 1, 0, 0), outlined("Face", 20, 1, 1, 2, 0);
  ASSERT_TRUE(plain.load());
  ASSERT_TRUE(outlined.load());
  drain();
  // Draws one white letter on black, over a red shadow text when a shadow font is given, and
  // returns the presented picture. The flags 0x06 are kTextCentre | kTextMiddle, which keeps the
  // letter away from the edges so its outline has room.
  const auto frame = [&](TextFont* shadow) {
    rc->clear(1, 0, 0, 0, 1, 1.0f, 0);
    rc->beginScene();
    drawWTextShadowed(u"I", &plain, shadow, {0, 0, 64, 32}, 0x06, textColour(255, 255, 255),
                      textColour(255, 0, 0));
    rc->endScene();
    EXPECT_TRUE(rc->present());
    return rc->device()->presentedFrame();
  };
  const raster::Image alone = frame(nullptr), shadowed = frame(&outlined);
  // Red only where the plain glyph leaves the screen black: the stroke border reaches past it.
  int ink = 0, outline = 0;
  for (int y = 0; y < alone.height(); ++y)
    for (int x = 0; x < alone.width(); ++x) {
      // Even the faintest red counts as ink, so the soft edge pixels of the plain letter are not
      // mistaken for outline.
      const bool inked = raster::red(alone.at(x, y)) > 0;
      ink += inked;
      // Green can only come from the white text, so red without green is a pixel the shadow font
      // alone has coloured.
      outline += !inked && raster::red(shadowed.at(x, y)) > 100 && raster::green(shadowed.at(x, y)) == 0;
    }
  EXPECT_GT(ink, 10);
  EXPECT_GT(outline, 10);
}

TEST_F(Fonts, NarrowTextStopsAtItsEndWhateverTheLengthAsked) {
  TextFontImpl_FreeTypeAtlasDX9 font("Face", 16, 1, 1, 0, 0);
  ASSERT_TRUE(font.load());
  // The length 400 is far beyond the two characters given. The entry must be filed under length 2,
  // which shows that the terminator ended the text before the cache key was made.
  EXPECT_TRUE(font.drawText("ab", 400, {0, 0, 64, 32}, 0, 0xFFFFFFFFu, -1, false));
  ASSERT_EQ(font.textCache.size(), 1u);
  EXPECT_EQ(font.textCache.count(textCacheKey(u"ab", 2, 64, 32, 0, -1)), 1u);
}

TEST_F(Fonts, AGlyphTallerThanAPageIsLeftOutWithALogLine) {
  ASSERT_TRUE(win32::writeTextFile("data/charset_russian.bnf", "|."));
  zarn::testing::LogCapture log;
  // At size 4400 the bar is taller than the 4096 limit of a page, while the full stop still fits.
  // One glyph that cannot be placed must not make the whole load fail.
  TextFontImpl_FreeTypeAtlasDX9 huge("Face", 4400, 1, 1, 0, 6);
  ASSERT_TRUE(huge.load());
  EXPECT_EQ(huge.atlas->glyphs.count(u'|'), 0u);
  EXPECT_EQ(huge.atlas->glyphs.count(u'.'), 1u);
  const auto lines = log.lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.starts_with("WARNING: glyph too large for a font page");
  }));
}

TEST_F(Fonts, ACharacterSetFileReplacesAsciiAndARepeatKeepsItsFirstRecord) {
  // The literal is split after \x96 because a hex escape takes every hex digit that follows, and
  // the next character, A, is one.
  ASSERT_TRUE(win32::writeTextFile("data/charset_russian.bnf",
                                   "AB\xD0\x96"
                                   "A\xF0\x9F\x98\x80"));
  TextFontImpl_FreeTypeAtlasDX9 ru("Face", 12, 1, 1, 0, 6);
  ASSERT_TRUE(ru.load());
  EXPECT_EQ(ru.atlasBaseName(), "fonts/Face_12_100_100_0_russian");
  ASSERT_EQ(ru.atlas->glyphs.size(), 3u);  // A, B and Zhe; the emoji is past 16 bits
  EXPECT_TRUE(ru.atlas->glyphs.count(u'\u0416'));
  // Glyphs are placed from x = 1 onwards. Had the second A replaced the first, its record would
  // lie further along the row.
  EXPECT_EQ(ru.atlas->glyphs.at(u'A').x, 1);  // the first A, placed first
  TextFontImpl_FreeTypeAtlasDX9 de("Face", 12, 1, 1, 0, 1);
  ASSERT_TRUE(de.load());
  EXPECT_EQ(de.atlas->glyphs.size(), 95u);
}

TEST_F(Fonts, LargeSetsContinueOnFurtherPages) {
  TextFontImpl_FreeTypeAtlasDX9 big("Face", 520, 1, 1, 0, 0);
  ASSERT_TRUE(big.load());
  const auto& names = big.atlas->pageNames;
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[1], "fonts/Face_520_100_100_0_default_p1");
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_TRUE(fs::exists(names[i] + ".png")) << i;
  EXPECT_LE(big.atlas->pageHeight, 4096);
  // The tilde, 0x7E, is the last printable ASCII character, so it is placed last and has to be on
  // the final page.
  const GlyphRecord tilde = big.atlas->glyphs.at(u'~');
  EXPECT_EQ(tilde.page, static_cast<std::int16_t>(names.size() - 1));
}

TEST_F(Fonts, ACacheThatNamesAMissingPageIsRebuiltFromTheFace) {
  {
    TextFontImpl_FreeTypeAtlasDX9 font("Face", 16, 1, 1, 0, 0);
    ASSERT_TRUE(font.load());
  }
  // Only the page is deleted. The .font file stays and still reads well, so the rebuild must be
  // triggered by the page it names being absent.
  fs::remove("fonts/Face_16_100_100_0_default_p0.png");
  zarn::testing::LogCapture log;
  TextFontImpl_FreeTypeAtlasDX9 font("Face", 16, 1, 1, 0, 0);
  ASSERT_TRUE(font.load());
  EXPECT_TRUE(fs::exists("fonts/Face_16_100_100_0_default_p0.png"));
  ASSERT_EQ(font.pageTextures.size(), 1u);
  EXPECT_NE(font.pageTextures[0], nullptr);
  EXPECT_TRUE(log.contains("WARNING: font page missing, rebuilding fonts/Face_16_100_100_0_default"));
  drain();
  EXPECT_TRUE(font.isReady());
}

TEST_F(Fonts, ACacheOfAnotherVersionOrTruncatedIsIgnored) {
  GlyphAtlas a;
  a.name = "x";
  // The values follow the field order of GlyphRecord and differ from one another, so a field saved
  // or read out of order shows up; advance is the final 7.
  a.glyphs[u'a'] = {97, 0, 1, 2, 3, 4, 5, 6, 7};
  // The right character is in the high half and the left in the low half: 0x0062 is b and 0x0061
  // is a, so this is the pair "ab" moved 2 closer.
  a.kerning[0x00620061] = -2;
  a.pageNames = {"fonts/x_p0"};
  ASSERT_TRUE(GlyphAtlasCache::save("fonts/x.font", a));
  auto back = GlyphAtlasCache::load("fonts/x.font");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->glyphs.at(u'a').advance, 7);
  EXPECT_EQ(back->kerning.at(0x00620061), -2);
  EXPECT_EQ(back->pageNames, a.pageNames);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(win32::readFile("fonts/x.font", bytes));
  bytes.resize(bytes.size() / 2);
  ASSERT_TRUE(win32::writeFileAtomically("fonts/x.font", bytes));
  EXPECT_EQ(GlyphAtlasCache::load("fonts/x.font"), nullptr);
  EXPECT_EQ(GlyphAtlasCache::load("fonts/none.font"), nullptr);
}

TEST_F(Fonts, AFaceThatIsNoRegularFileOfBoundedSizeIsRefusedAtOnce) {
  using K = win32::testing::FileKind;
  win32::testing::HangGuard guard;
  win32::testing::TestFolder outside;
  const fs::path outsideFace = outside / "Face.ttf";
  fs::copy_file(kFace, outsideFace);
  const fs::path face = fs::current_path() / "Face.ttf";
  // A link is followed as for every file of the game's folder: the face it
  // leads to is read.
  for (const K kind : {K::Fifo, K::Folder, K::Device, K::OverLimit, K::LinkToOutsideFile}) {
    SCOPED_TRACE(win32::testing::kindName(kind));
    // The previous round may have left a folder here, which a plain remove would refuse if it had
    // contents. For a link, remove_all deletes the link and not the face it leads to.
    fs::remove_all(face);
    win32::testing::makeFileKind(face, kind, win32::kMaxDataFileBytes, outsideFace);
    TextFontImpl_FreeTypeAtlasDX9 font("Face", 16, 1, 1, 0, 0);
    // The link has to stay the last kind in the list. Its load writes the cache, and with that in
    // place a later font of the same arguments could load without opening the face at all.
    const bool read = kind == K::LinkToOutsideFile;
    EXPECT_EQ(font.load(), read);
    EXPECT_EQ(fs::exists("fonts/Face_16_100_100_0_default.font"), read);
  }
  EXPECT_TRUE(fs::is_symlink(face));
  EXPECT_EQ(fs::file_size(outsideFace), fs::file_size(kFace));
}

// Layout on a made-up atlas: every glyph 8 wide and 10 high, advance 10,
// lines 20 apart, the baseline 15 down.
class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    game.testPlatform().useContext(64, 32);
    font = make(0);
  }
  // The atlas is assigned directly and load() is not called, so expected positions follow from
  // these numbers and not from a real face. The language still matters, as it sets the
  // line-breaking rules.
  static std::unique_ptr<TextFontImpl_FreeTypeAtlasDX9> make(int language) {
    auto f = std::make_unique<TextFontImpl_FreeTypeAtlasDX9>("L", 10, 1, 1, 0, language);
    auto a = std::make_unique<GlyphAtlas>();
    a->lineHeight = 20;
    a->ascender = 15;
    a->pageNames = {"p0"};
    a->pageHeight = 64;
    // The space is in the list with a record like the others, so it yields a quad of its own and
    // appears in the expected positions.
    for (char16_t c : std::u16string(u" abcdefghijklmnopqrstuvwxyzAB.,!\u4e00\u4e8c\u3002"))
      a->glyphs[c] = {static_cast<std::int16_t>(c), 0, 0, 0, 8, 10, 1, 10, 10};
    a->kerning[std::uint32_t(u'b') << 16 | u'a'] = -3;
    f->atlas = std::move(a);
    return f;
  }
  // The left x and top y of each drawn glyph (the texel offset taken off).
  std::vector<std::pair<float, float>> glyphs(TextFontImpl_FreeTypeAtlasDX9& f, std::u16string_view text,
                                              int w, int h, int flags, int maxChars = -1) {
    const TextBox box{0, 0, w, h};
    f.drawTextW(text.data(), static_cast<int>(text.size()), box, flags, 0xFFFFFFFF, maxChars, false);
    const auto it = f.textCache.find(textCacheKey(text.data(), int(text.size()), w, h, flags, maxChars));
    std::vector<std::pair<float, float>> out;
    if (it == f.textCache.end() || !it->second->meshes[0]) return out;
    const auto v = static_cast<Mesh_DX9&>(*it->second->meshes[0]).vertices();
    // A glyph has four vertices, the first at its top left. Undoing the half texel, the left
    // bearing of 1 and the top of 10 gives the pen position on the baseline: a first vertex at
    // (0.5, 4.5) reads as (0, 15).
    for (std::size_t i = 0; i < v.size(); i += 4) out.emplace_back(v[i].x + 0.5f - 1, v[i].y + 0.5f + 10);
    return out;
  }
  RenderFolder game;
  std::unique_ptr<TextFontImpl_FreeTypeAtlasDX9> font;
};

TEST_F(Layout, TableOfCases) {
  using G = std::vector<std::pair<float, float>>;
  struct Case {
    const char* name;
    std::u16string text;
    int w, h, flags, maxChars;
    G expected;
  };
  // Positions are the pen x and the baseline y. For the bottom block, 100 - 20 + 15 = 95; for
  // centred lines, "cc" is 20 wide and starts at (100 - 20) / 2 = 40. In "cc cc" at width 35 the
  // last c would start at 40, so its word moves down. Centred, the first line is 30 wide with its
  // space and starts at 2, since (35 - 30) / 2 drops the half.
  const Case cases[] = {
      {"one line", u"ab", 100, 100, 0, -1, {{0, 15}, {7, 15}}},  // kerning a->b: -3
      {"line feed", u"a\na", 100, 100, 0, -1, {{0, 15}, {0, 35}}},
      {"centred block", u"a\na", 100, 100, 0x04, -1, {{0, 45}, {0, 65}}},  // (100 - 40) / 2
      {"bottom block", u"c", 100, 100, 0x10, -1, {{0, 95}}},
      {"centred lines", u"cc\nc", 100, 100, 0x02, -1, {{40, 15}, {50, 15}, {45, 35}}},
      {"right lines", u"cc", 100, 100, 0x20, -1, {{80, 15}, {90, 15}}},
      {"wrap moves the word", u"cc cc", 35, 100, 0, -1, {{0, 15}, {10, 15}, {20, 15}, {0, 35}, {10, 35}}},
      {"long word stays",
       u"cccccc",
       35,
       100,
       0,
       -1,
       {{0, 15}, {10, 15}, {20, 15}, {30, 15}, {40, 15}, {50, 15}}},
      {"typed out", u"cc cc", 35, 100, 0, 3, {{0, 15}, {10, 15}, {20, 15}}},
      // The space before the moved word counts in the first line's width.
      {"wrapped and centred", u"cc cc", 35, 100, 0x02, -1, {{2, 15}, {12, 15}, {22, 15}, {7, 35}, {17, 35}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(glyphs(*font, c.text, c.w, c.h, c.flags, c.maxChars), c.expected);
  }
  EXPECT_TRUE(glyphs(*font, u"", 100, 100, 0).empty());
  EXPECT_TRUE(glyphs(*font, u"\u00e9\u00e9", 100, 100, 0).empty());  // no glyphs: nothing cached
  // The cases that share a text and box differ in flags or maxChars, so each has its own entry,
  // and the two texts without glyphs add none.
  EXPECT_EQ(font->textCache.size(), std::size(cases));
}

TEST_F(Layout, CjkBreaksAnywhereButNotBeforeForbiddenCharacters) {
  auto zh = make(7);
  ASSERT_TRUE(zh->breakAnywhere);
  EXPECT_EQ(zh->lineStartForbidden.size(), 121u);
  using G = std::vector<std::pair<float, float>>;
  // Each ideograph is a word of its own: the one before the overflow moves on.
  EXPECT_EQ(glyphs(*zh, u"\u4e00\u4e8c\u4e00", 15, 100, 0), (G{{0, 15}, {0, 35}, {10, 35}}));
  // A full stop that would start past the edge hangs there instead.
  EXPECT_EQ(glyphs(*zh, u"\u4e00\u4e8c\u4e00\u3002", 15, 100, 0), (G{{0, 15}, {0, 35}, {10, 35}, {20, 35}}));
  // The full stop would start at 20, past the width of 15, but may not begin a line. It therefore
  // stays, and the ideograph before it is not moved down either.
  EXPECT_EQ(glyphs(*zh, u"\u4e00\u4e8c\u3002", 15, 100, 0), (G{{0, 15}, {10, 15}, {20, 15}}));
  // Without the break-anywhere rule the three stay one word.
  EXPECT_EQ(glyphs(*font, u"\u4e00\u4e8c\u4e00", 15, 100, 0), (G{{0, 15}, {10, 15}, {20, 15}}));
}

// Drawing the same text twice in the same box reuses one entry. A clear keeps what was drawn since
// the clear before it and frees the rest, so an entry outlives its last draw by one clear.
TEST_F(Layout, EntriesLiveWhileDrawnEachFrame) {
  glyphs(*font, u"ab", 100, 100, 0);
  glyphs(*font, u"ab", 100, 100, 0);
  EXPECT_EQ(font->textCache.size(), 1u);
  font->clearGlyphCache();  // drawn this frame: kept
  EXPECT_EQ(font->textCache.size(), 1u);
  font->clearGlyphCache();  // not drawn since: freed
  EXPECT_TRUE(font->textCache.empty());
  EXPECT_NE(textCacheKey(u"ab", 2, 100, 100, 0, -1), textCacheKey(u"ab", 2, 100, 100, 2, -1));
  EXPECT_NE(textCacheKey(u"ab", 2, 100, 100, 0, -1), textCacheKey(u"ab", 2, 101, 100, 0, -1));
}

}  // namespace

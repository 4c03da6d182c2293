// The stand-in sheets a person sees in play (the machines, the creatures, the
// player's figure, the effects) show what they are: no frame is left blank and
// none is a number drawn in place of a picture.
#include "game/fx/fx_stand_ins.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "game/render/render_context.h"
#include "game/render/sprite_drawable.h"
#include "game/render/sprite_sheet.h"
#include "game/render/test_support.h"
#include "game/render/texture_loader.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"
#include "platform/win32/test_folder.h"

namespace {
namespace fs = std::filesystem;
using win32::testing::TestFolder;

// The 3 x 5 digits a numbered stand-in draws its id with, a row of three bits
// per entry, top row first.
constexpr std::uint8_t kDigitGlyphs[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

struct Frame {
  int x, y, width, height;
};

// A stand-in sheet as it was written: its picture (none when it does not
// decode) and the XML of its frames.
struct WrittenSheet {
  std::optional<raster::Image> picture;
  std::string xml;
};
WrittenSheet readSheet(const fs::path& base) {
  const std::string bytes = TestFolder::read(base.string() + ".png");
  return {raster::decode_image(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())),
          TestFolder::read(base.string() + ".xml")};
}

bool isInk(raster::Pixel p) {
  return raster::alpha(p) > 200 && raster::red(p) < 40 && raster::green(p) < 40 && raster::blue(p) < 40;
}

// Whether a digit stands in dark ink at (left, top) of the frame, clear of any
// other ink on the ring around it (a rim or a corner is not a digit).
bool digitAt(const raster::Image& sheet, const Frame& f, int left, int top) {
  for (const auto& glyph : kDigitGlyphs) {
    bool match = true;
    for (int dy = -1; dy <= 5 && match; ++dy)
      for (int dx = -1; dx <= 3 && match; ++dx) {
        const int x = left + dx, y = top + dy;
        const bool inside = x >= 0 && y >= 0 && x < f.width && y < f.height;
        const bool ink = inside && isInk(sheet.at(f.x + x, f.y + y));
        const bool wanted = dx >= 0 && dx < 3 && dy >= 0 && dy < 5 && (glyph[dy] >> (2 - dx) & 1);
        match = ink == wanted;
      }
    if (match) return true;
  }
  return false;
}

// What is wrong with a frame, or nothing: blank (too little drawn, or one flat
// colour) or a number.
std::string faultOf(const raster::Image& sheet, const Frame& f) {
  std::size_t drawn = 0;
  std::set<raster::Pixel> colours;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const raster::Pixel p = sheet.at(f.x + x, f.y + y);
      if (raster::alpha(p) < 128) continue;
      ++drawn;
      colours.insert(p);
    }
  if (drawn * 4 < static_cast<std::size_t>(f.width * f.height)) return "blank";
  for (int y = -1; y < f.height; ++y)
    for (int x = -1; x < f.width; ++x)
      if (digitAt(sheet, f, x, y)) return "a digit at " + std::to_string(x) + "," + std::to_string(y);
  if (colours.size() < 2) return "one flat colour";
  return {};
}

// The frames a sheet's atlas lists: each SubTexture's x, y, width and height.
std::vector<Frame> framesOf(const std::string& xml) {
  const auto attribute = [](const std::string& entry, const std::string& name) {
    const std::size_t at = entry.find(" " + name + "=\"");
    return at == std::string::npos ? -1 : std::atoi(entry.c_str() + at + name.size() + 3);
  };
  std::vector<Frame> out;
  for (std::size_t at = xml.find("<SubTexture"); at != std::string::npos;
       at = xml.find("<SubTexture", at + 1)) {
    const std::string entry = xml.substr(at, xml.find("/>", at) - at);
    out.push_back({attribute(entry, "x"), attribute(entry, "y"), attribute(entry, "width"),
                   attribute(entry, "height")});
  }
  return out;
}

class FxStandIns : public ::testing::Test {
 protected:
  TestFolder folder;
};

// A sheet drawn as a number, a blank frame and a flat one are told from a
// picture: the check itself sees each fault.
TEST_F(FxStandIns, TheFrameCheckSeesANumberABlankAndAFlatFrame) {
  raster::Image numbered(16, 16), blank(16, 16), flat(16, 16), drawn(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      flat.at(x, y) = raster::rgba(200, 120, 60, 255);
      numbered.at(x, y) = x == 0 || y == 0 || x == 15 || y == 15 ? raster::rgba(16, 16, 16, 255)
                                                                 : raster::rgba(200, 120, 60, 255);
      drawn.at(x, y) = raster::rgba(static_cast<std::uint8_t>(100 + 8 * x), 120, 60, 255);
    }
  // A "7" in the middle of the frame.
  for (int dy = 0; dy < 5; ++dy)
    for (int dx = 0; dx < 3; ++dx)
      if (kDigitGlyphs[7][dy] >> (2 - dx) & 1) numbered.at(5 + dx, 4 + dy) = raster::rgba(16, 16, 16, 255);
  const Frame whole{0, 0, 16, 16};
  EXPECT_EQ(faultOf(blank, whole), "blank");
  EXPECT_EQ(faultOf(flat, whole), "one flat colour");
  EXPECT_EQ(faultOf(numbered, whole), "a digit at 5,4");
  EXPECT_EQ(faultOf(drawn, whole), "");
}

TEST_F(FxStandIns, NoFrameOfAnySheetIsBlankOrANumber) {
  writeFxStandIns(folder.path());
  std::size_t sheets = 0, frames = 0;
  std::vector<std::string> faults;
  for (const auto& entry : fs::recursive_directory_iterator(folder / "data/spriteexports")) {
    if (entry.path().extension() != ".xml") continue;
    fs::path png = entry.path();
    png.replace_extension(".png");
    const std::string bytes = TestFolder::read(png);
    const auto sheet =
        raster::decode_image(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(sheet) << png;
    ++sheets;
    const std::string xml = TestFolder::read(entry.path());
    for (const Frame& f : framesOf(xml)) {
      ASSERT_GE(f.x, 0) << entry.path();
      ASSERT_GT(f.width, 0) << entry.path();
      ASSERT_LE(f.x + f.width, sheet->width()) << entry.path();
      ASSERT_LE(f.y + f.height, sheet->height()) << entry.path();
      ++frames;
      const std::string fault = faultOf(*sheet, f);
      if (!fault.empty() && faults.size() < 12)
        faults.push_back(fs::relative(entry.path(), folder.path()).string() + " at " + std::to_string(f.x) +
                         "," + std::to_string(f.y) + ": " + fault);
    }
  }
  // Every sheet of the catalogue, the machines' and the roller's among them.
  EXPECT_GT(sheets, 200u);
  EXPECT_GE(frames, 2 * sheets);
  EXPECT_TRUE(fs::exists(folder / "data/spriteexports/obj/teleporterstage.png"));
  EXPECT_TRUE(fs::exists(folder / "data/spriteexports/enemy/bt/rolly.png"));
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// The chest a room places reads as a chest, not as one more machine: each
// of its grades' frames is a box with a gold latch and none of the light
// screen a machine's cabinet shows. The sparkles it sheds all round itself
// play its sheet's "particle" frames: small sparks, clear at their corners
// and with no inked rim, not a crowd of small cabinets.
TEST_F(FxStandIns, TheChestIsABoxWithALatchAndItsSparklesAreSparks) {
  writeFxStandIns(folder.path());
  const auto isGold = [](raster::Pixel p) {
    return raster::alpha(p) > 200 && raster::red(p) > 200 && raster::green(p) > 150 &&
           raster::blue(p) < 180 && raster::red(p) > raster::blue(p) + 60;
  };
  // A machine's screen is its colour two thirds of the way to white: no
  // channel below 188, whatever the sheet's colour.
  const auto isLight = [](raster::Pixel p) {
    return raster::alpha(p) > 200 && raster::red(p) >= 180 && raster::green(p) >= 180 &&
           raster::blue(p) >= 180;
  };
  const struct {
    const char* sheet;
    bool chest;
  } cases[] = {{"obj/chest", true}, {"obj/healthmachine2", false}, {"obj/bloodmachine", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    const WrittenSheet written = readSheet(folder / "data/spriteexports" / c.sheet);
    const std::optional<raster::Image>& sheet = written.picture;
    ASSERT_TRUE(sheet);
    const std::string& xml = written.xml;
    std::size_t boxes = 0, sparks = 0;
    for (std::size_t at = xml.find("<SubTexture"); at != std::string::npos;
         at = xml.find("<SubTexture", at + 1)) {
      const std::string entry = xml.substr(at, xml.find("/>", at) - at);
      const Frame f = framesOf(entry + "/>").at(0);
      SCOPED_TRACE(entry);
      std::size_t light = 0, gold = 0, ink = 0;
      for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
          const raster::Pixel p = sheet->at(f.x + x, f.y + y);
          light += isLight(p);
          gold += isGold(p);
          ink += isInk(p);
        }
      if (!c.chest) {
        EXPECT_GT(light, 0u) << "a machine's screen";
        ++boxes;
      } else if (entry.find("_particle_") != std::string::npos) {
        const std::pair<int, int> corners[] = {
            {0, 0}, {f.width - 1, 0}, {0, f.height - 1}, {f.width - 1, f.height - 1}};
        for (const auto& [x, y] : corners)
          EXPECT_LT(raster::alpha(sheet->at(f.x + x, f.y + y)), 128) << "a corner at " << x << "," << y;
        EXPECT_EQ(ink, 0u) << "an inked rim";
        // Half the player's figure (16 texels) across at most: a spark shed
        // in front of the world may pass over the figure.
        EXPECT_LE(std::max(f.width, f.height), 8) << "a spark the figure's size";
        ++sparks;
      } else {
        EXPECT_EQ(light, 0u) << "a machine's screen";
        EXPECT_GE(gold, 4u) << "no latch";
        ++boxes;
      }
    }
    EXPECT_GE(boxes, c.chest ? 8u : 2u);  // the chest's four grades, two frames each
    EXPECT_EQ(sparks, c.chest ? 2u : 0u);
  }
}

// Each pickup's own frames say what it gives: a heart of health in red, a
// nut in gold with a hole through its middle, the armour a steel-blue
// shield, energy a cyan battery, the banked currencies a purple and a green
// gem and an orange orb, and the ring an item's icon lies in is open in the
// middle. A big one covers more than a small one; none is a machine's
// cabinet with its light screen.
TEST_F(FxStandIns, EachPickupIsPlainlyWhatItGives) {
  writeFxStandIns(folder.path());
  using Hue = bool (*)(int r, int g, int b);
  const Hue red = [](int r, int g, int b) { return r > 180 && g < 80 && b < 100; };
  const Hue gold = [](int r, int g, int b) { return r > 180 && g > 130 && b < 90; };
  const Hue steel = [](int r, int g, int b) { return b > 180 && b > r + 60 && g > r; };
  const Hue cyan = [](int r, int g, int b) { return r < 100 && g > 170 && b > 200; };
  const Hue purple = [](int r, int g, int b) { return r > 140 && b > 190 && g < 120; };
  const Hue green = [](int r, int g, int b) { return g > 180 && r < 100 && b < 140; };
  const Hue orange = [](int r, int g, int b) { return r > 220 && g > 110 && g < 170 && b < 80; };
  const struct {
    const char* sheet;
    const char* state;
    Hue hue;
    bool hollow;  // clear in its middle
  } cases[] = {
      {"obj/pickups", "healthsmall", red, false}, {"obj/pickups", "healthbig", red, false},
      {"obj/pickups", "nutsmall", gold, true},    {"obj/pickups", "nutbig", gold, true},
      {"obj/pickups", "armor", steel, false},     {"obj/nrgsmall", "loop", cyan, false},
      {"obj/nrgbig", "loop", cyan, false},        {"obj/memoria", "loop", purple, false},
      {"obj/potentia", "loop", green, false},     {"obj/orbia", "loop", orange, false},
      {"itemring/itemring", "glint", gold, true}, {"itemring/itemring", "off", gold, true},
  };
  std::map<std::string, std::size_t> covered;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sheet) + " " + c.state);
    const WrittenSheet written = readSheet(folder / "data/spriteexports" / c.sheet);
    const std::optional<raster::Image>& sheet = written.picture;
    ASSERT_TRUE(sheet);
    const std::string& xml = written.xml;
    const std::string key = "\"" + fxSheetObjectName(c.sheet) + "_" + c.state + "_20_000";
    std::size_t frames = 0;
    for (std::size_t at = xml.find(key); at != std::string::npos; at = xml.find(key, at + 1)) {
      const std::size_t open = xml.rfind("<SubTexture", at);
      const Frame f = framesOf(xml.substr(open, xml.find("/>", at) - open + 2)).at(0);
      std::size_t hue = 0, drawn = 0, ink = 0, light = 0;
      for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
          const raster::Pixel p = sheet->at(f.x + x, f.y + y);
          if (raster::alpha(p) < 128) continue;
          ++drawn;
          ink += isInk(p);
          hue += c.hue(raster::red(p), raster::green(p), raster::blue(p));
          light += raster::red(p) >= 180 && raster::green(p) >= 180 && raster::blue(p) >= 180;
        }
      EXPECT_GT(ink, 0u) << "an inked rim";
      EXPECT_GE(hue * 3, (drawn - ink) * 2) << "its colour";
      EXPECT_LT(light * 4, drawn) << "a machine's screen";
      const raster::Pixel middle = sheet->at(f.x + f.width / 2, f.y + f.height / 2);
      EXPECT_EQ(raster::alpha(middle) < 128, c.hollow) << "its middle";
      covered[c.state + std::string(c.sheet)] = drawn;
      ++frames;
    }
    EXPECT_EQ(frames, 2u);
  }
  EXPECT_GT(covered["healthbigobj/pickups"], covered["healthsmallobj/pickups"]);
  EXPECT_GT(covered["nutbigobj/pickups"], covered["nutsmallobj/pickups"]);
  EXPECT_GT(covered["loopobj/nrgbig"], covered["loopobj/nrgsmall"]);
}

// A keyed "stomp" shakes the camera and sounds at the place the tall walker
// last set, so only its skeleton keys stomps and cracks: on a boss's walk
// they would go off wherever that walker once stood.
TEST_F(FxStandIns, OnlyTheTallWalkersSkeletonKeysEvents) {
  writeFxStandIns(folder.path());
  std::set<std::string> keying;
  std::size_t skeletons = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder / "data/SpineExports")) {
    if (entry.path().filename() != "skeleton.json") continue;
    ++skeletons;
    rapidjson::Document d;
    d.Parse(TestFolder::read(entry.path()).c_str());
    ASSERT_FALSE(d.HasParseError()) << entry.path();
    ASSERT_TRUE(d.HasMember("animations")) << entry.path();
    for (const auto& a : d["animations"].GetObject())
      if (a.value.HasMember("events") && !a.value["events"].Empty())
        keying.insert(fs::relative(entry.path().parent_path(), folder / "data/SpineExports").string());
  }
  EXPECT_GT(skeletons, 50u);
  EXPECT_EQ(keying, std::set<std::string>{"TallBro"});
  // Its walk stomps and its attack cracks.
  rapidjson::Document tall;
  tall.Parse(TestFolder::read(folder / "data/SpineExports/TallBro/skeleton.json").c_str());
  ASSERT_TRUE(tall.IsObject());
  const auto& animations = tall["animations"];
  ASSERT_TRUE(animations.HasMember("walk") && animations.HasMember("attack"));
  EXPECT_STREQ(animations["walk"]["events"][0]["name"].GetString(), "stomp");
  EXPECT_STREQ(animations["attack"]["events"][0]["name"].GetString(), "crack");
}

// The game finds a frame's pixels at fractions of its sheet's picture that
// it takes from the frames' extent: every stand-in picture is the size those
// fractions assume, so that each frame shows the whole of itself and nothing
// of its neighbours (the stage selectors' wide frames among them).
TEST(FxStandInSheets, EveryFrameMapsOntoItsOwnTexels) {
  render_testing::RenderFolder game;
  RenderContext_DX9& rc = game.testPlatform().useContext(64, 32);
  TextureLoader loader(&rc);
  const platform_testing::Restore keep(textureLoader, spriteSheets.spriteMap, spriteSheets.stateInfoMap,
                                       spriteSheets.sheetDocuments);
  const platform_testing::AtScopeEnd stop([&] { loader.stop(); });
  textureLoader = &loader;
  writeFxStandIns(fs::current_path());
  std::size_t frames = 0;
  for (const auto& entry : fs::recursive_directory_iterator("data/spriteexports")) {
    if (entry.path().extension() != ".xml") continue;
    fs::path png = entry.path();
    png.replace_extension(".png");
    const std::string bytes = TestFolder::read(png);
    const auto picture =
        raster::decode_image(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(picture) << png;
    const auto W = static_cast<float>(picture->width()), H = static_cast<float>(picture->height());
    const spineDraw::SpriteDrawable sheet(entry.path().string(), png.string(), true);
    const std::string name = fs::relative(entry.path(), "data/spriteexports").replace_extension().string();
    for (const auto& [state, list] : spriteSheets.spriteMap[fxSheetObjectName(name)])
      for (const SpriteFrame& f : list) {
        SCOPED_TRACE(name + " " + state);
        EXPECT_FLOAT_EQ(f.uLeft * W, static_cast<float>(f.x));
        EXPECT_FLOAT_EQ(f.uRight * W, static_cast<float>(f.x + f.width));
        EXPECT_FLOAT_EQ(f.vTop * H, static_cast<float>(f.y));
        EXPECT_FLOAT_EQ(f.vBottom * H, static_cast<float>(f.y + f.height));
        ++frames;
      }
  }
  EXPECT_GT(frames, 400u);
}

}  // namespace

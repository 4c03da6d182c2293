// The stand-in pictures the build makes for the catalogue: a placed asset's
// picture covers the box that selects it, so a click on the picture picks the
// object up instead of placing a new one beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/builder/background_handler.h"
#include "editor/builder/brush_menu.h"
#include "editor/builder/builder_frame.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/delete_asset.h"
#include "editor/builder/palette_asset.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/asset_ids.h"
#include "editor/catalogue/backgrounds.h"
#include "editor/catalogue/basic_mode_options.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/sprite.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

namespace fs = std::filesystem;

// A colour no stand-in picture holds: their fills are translucent, their digits outlined in black.
constexpr std::uint32_t kBackground = 0x0A0A0A;
constexpr int kCell = 256;  // room pixels between two placed assets, wider than any stand-in box
constexpr int kColumns = 5, kRows = 3, kWidth = kColumns * kCell, kHeight = kRows * kCell;

class StandInPictures : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    const fs::path from = fs::path(ZARN_EDITOR_DIR) / "Sprites";
    ASSERT_TRUE(fs::exists(from / "sprites.txt")) << "no stand-in sprites under " << from;
    fs::copy(from, program_ / "Sprites", fs::copy_options::recursive);
    gm::sprites::reset();
    initAllowedOptionsBasicMode();
    initCategories();
    enterBuilder();
    // A placed object's picture alone: the selection's own marking is left out.
    builderFrame.builderHandleSelectedObject = [] {};
  }
  void TearDown() override {
    builderFrame = builderFrameHandlers();
    runner_.reset();
    gm::room_clear_instances();
    for (gm::Value* records :
         {&assetCatalogue.tilePropertiesMap, &assetCatalogue.BGFGTilePropertiesMap,
          &assetCatalogue.enemyPropertiesMap, &assetCatalogue.levelObjectPropertiesMap}) {
      for (const gm::Value& r : records->elements())
        if (r.isNumber() && gm::mapFromHandle(r.asReal())) gm::ds_map_destroy(r.asReal());
      *records = gm::Value::array();
    }
    for (const gm::Value& m : assetCatalogue.assetProperties.elements())
      if (m.isNumber() && gm::mapFromHandle(m.asReal())) gm::ds_map_destroy(m.asReal());
    assetCatalogue.assetProperties = gm::Value();
    for (double m : {assetCatalogue.tileIDMap, assetCatalogue.BGFGTileIDMap, assetCatalogue.enemyIDMap,
                     assetCatalogue.levelObjectIDMap, assetCatalogue.basicModeAllowedOptions})
      if (gm::mapFromHandle(m)) gm::ds_map_destroy(m);
    gm::sprites::reset();
    BuilderFixture::TearDown();
  }

  struct Box {
    int left, top, width, height;
  };
  static Box boxOf(const objBuilderPlacedObject& o) {
    return {int(o.x + o.maskOriginXOffset), int(o.y + o.maskOriginYOffset), int(o.maskWidth * 16),
            int(o.maskHeight * 16)};
  }
  // The sprites some frame of which shows the white, black-outlined digits
  // of an unmade picture, and those some frame of which shows nothing:
  // blank, or one flat colour.
  struct Unmade {
    std::set<int> numbered, plain;
  };
  Unmade unmade(const std::set<int>& sprites) {
    const auto isInk = [](std::uint32_t p) { return (p & 0x00FFFFFFu) == 0xFFFFFFu; };
    const auto isOutline = [](std::uint32_t p) { return (p & 0x00FFFFFFu) == 0; };
    Unmade found;
    for (int sprite : sprites) {
      const int w = int(gm::sprite_get_width(sprite)), h = int(gm::sprite_get_height(sprite));
      for (double frame = 0; frame < gm::sprite_get_number(sprite); ++frame) {
        const raster::Image image = renderAsBuilder(w, h, kBackground, [&] {
          gm::draw_sprite(sprite, frame, gm::sprite_get_xoffset(sprite), gm::sprite_get_yoffset(sprite));
        });
        bool digits = false;
        for (int y = 1; y + 1 < h && !digits; ++y)
          for (int x = 1; x + 1 < w && !digits; ++x)
            digits =
                isInk(image.at(x, y)) && (isOutline(image.at(x - 1, y)) || isOutline(image.at(x + 1, y)) ||
                                          isOutline(image.at(x, y - 1)) || isOutline(image.at(x, y + 1)));
        if (digits) found.numbered.insert(sprite);
        // Blank leaves the ground everywhere; a flat fill paints every pixel alike.
        const std::uint32_t first = image.at(0, 0) & 0x00FFFFFFu;
        bool drawn = false, varied = false;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const std::uint32_t p = image.at(x, y) & 0x00FFFFFFu;
            drawn = drawn || p != kBackground;
            varied = varied || p != first;
          }
        if (!(drawn && varied)) found.plain.insert(sprite);
      }
    }
    return found;
  }
  // Every frame of each sprite shows a picture: no digits of an unmade one,
  // and neither blank nor flat, unless the sprite is plain by design.
  void expectPictures(const std::set<int>& sprites) {
    const Unmade u = unmade(sprites);
    EXPECT_TRUE(u.numbered.empty()) << "sprites with numbers: " << listed(u.numbered);
    std::set<int> flat;
    for (int s : u.plain)
      if (!plainByDesign().count(s)) flat.insert(s);
    EXPECT_TRUE(flat.empty()) << "sprites with blank or flat frames: " << listed(flat);
  }
  static std::string listed(const std::set<int>& sprites) {
    std::string text;
    for (int s : sprites) text += std::to_string(s) + " ";
    return text;
  }

  // The pieces that are meant to be plain: each frame is laid stretched,
  // tinted or as a sheet over the view, so one colour is all it needs.
  struct Plain {
    const char* why;
    std::vector<int> sprites;
  };
  static const std::vector<Plain>& plainPictures() {
    static const std::vector<Plain> plain = {
        {"three-slice widgets: solid caps and a middle one pixel wide",
         {425, 965, 154, 906, 811, 943, 923, 380, 884}},
        {"the dropdowns' boxes, rows and selector and the browser's buttons: a middle one column wide",
         {772, 817, 770, 859, 226, 185, 368, 962}},
        {"dimming sheets laid over the whole view", {248, 827}},
        {"the menu message's tiles, the middle one the panel's plain ground", {835}},
        {"bars drawn tinted or stretched: the header bar, the browser's separator, the scroll track",
         {857, 744, 947}},
    };
    return plain;
  }
  static const std::set<int>& plainByDesign() {
    static const std::set<int> all = [] {
      std::set<int> s;
      for (const Plain& p : plainPictures()) s.insert(p.sprites.begin(), p.sprites.end());
      return s;
    }();
    return all;
  }

  using PlacedCheck = std::function<void(const raster::Image&, const objBuilderPlacedObject&, double type)>;
  void drawEachPlacedAsset(const PlacedCheck& check);

  // The share of the box's pixels that something was drawn on.
  static double covered(const raster::Image& image, const Box& b) {
    int drawn = 0, all = 0;
    for (int y = b.top; y < b.top + b.height; ++y)
      for (int x = b.left; x < b.left + b.width; ++x) {
        ++all;
        if (x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
            (image.at(x, y) & 0x00FFFFFFu) != kBackground)
          ++drawn;
      }
    return all ? double(drawn) / all : 0;
  }
};

// The records whose picture is their plain sprite, turned or not: the
// stretched and hand-drawn kinds draw by their box already, and the grid's
// tiles by their cells.
bool drawnBySprite(int category, double record) {
  for (const char* key : {"autotilable", "stretchableHor", "stretchableVer", "stretchableDiagonal"})
    if (recordHas(record, key)) return false;
  return !(category == 3 && (recordValue(record, "id") == gm::Value("LINPLAT") ||
                             recordValue(record, "id") == gm::Value("LAVA") ||
                             recordValue(record, "id") == gm::Value("LAVA_EC")));
}

// Each record's variants: its "type" entries, each with a picture of its own.
std::size_t variantCount(double record) {
  const gm::Value types = recordValue(record, "type");
  return types.isArray() && types.arrayLength() > 0 ? types.arrayLength() : 1;
}

bool turned(double record) {
  for (const char* key : {"fourDirections", "angleToSolid", "directionToWall"})
    if (recordHas(record, key)) return true;
  return false;
}

// Places every catalogue asset drawn by its sprite, each variant of it too,
// on the empty chunk in batches, each asset in a cell of its own (one larger
// than a cell goes alone); draws each batch as the builder draws placed
// objects and hands every placed asset with the picture to the check.
void StandInPictures::drawEachPlacedAsset(const PlacedCheck& check) {
  const gm::Value* kinds[] = {&assetCatalogue.tilePropertiesMap, &assetCatalogue.BGFGTilePropertiesMap,
                              &assetCatalogue.enemyPropertiesMap, &assetCatalogue.levelObjectPropertiesMap};
  struct Pick {
    double selection;
    double type;  // the variant placed
  };
  for (int category = 0; category < 4; ++category) {
    std::vector<Pick> picks;
    for (std::size_t i = 0; i < kinds[category]->arrayLength(); ++i) {
      const gm::Value r = kinds[category]->at(i);
      if (!r.isNumber() || !gm::mapFromHandle(r.asReal()) || !drawnBySprite(category, r.asReal())) continue;
      for (std::size_t k = 0; k < variantCount(r.asReal()); ++k) picks.push_back({double(i), double(k)});
    }
    const auto number = [&](double selection, const char* key) {
      const gm::Value v = recordValue(kinds[category]->at(std::size_t(selection)).asReal(), key);
      return v.isNumber() ? v.asReal() : 0.0;
    };
    const auto large = [&](const Pick& p) {
      return std::max(number(p.selection, "maskWidth"), number(p.selection, "maskHeight")) * 16 > kCell - 32;
    };
    std::vector<std::vector<Pick>> batches;
    for (const Pick& pick : picks) {
      if (large(pick)) {
        batches.push_back({pick});
      } else {
        if (batches.empty() || large(batches.back()[0]) ||
            batches.back().size() == std::size_t(kColumns * kRows))
          batches.emplace_back();
        batches.back().push_back(pick);
      }
    }
    for (const std::vector<Pick>& batch : batches) {
      std::vector<double> placed;
      for (std::size_t slot = 0; slot < batch.size(); ++slot) {
        // The position on the grid that puts the box inside its cell.
        const auto inset = [&](const char* key) {
          return 16 * std::ceil(std::max(0.0, -number(batch[slot].selection, key)) / 16) + 16;
        };
        const double x = double(slot % kColumns) * kCell + inset("maskOriginXOffset");
        const double y = double(slot / kColumns) * kCell + inset("maskOriginYOffset");
        builder_->selectedType = batch[slot].type;
        const double id = builderPlaceAsset(x, y, category, batch[slot].selection);
        ASSERT_NE(id, -4) << category << "/" << batch[slot].selection;
        placed.push_back(id);
      }
      runner_->step();  // records, layers and facing
      const raster::Image image =
          renderAsBuilder(kWidth, kHeight, kBackground, [] { builderDrawPlacedObjects(false); });
      for (std::size_t slot = 0; slot < placed.size(); ++slot) {
        const auto* o = gm::instance<objBuilderPlacedObject>(placed[slot]);
        ASSERT_NE(o, nullptr);
        check(image, *o, batch[slot].type);
      }
      for (double id : placed) builderDeleteAsset(id);
    }
  }
}

std::string described(const objBuilderPlacedObject& o, double type) {
  return "category " + gm::string(o.category) + " record " + gm::string(o.categorySelection) + " (" +
         gm::string(recordValue(o.propertiesMap, "id")) + ") variant " + gm::string(type) + ", sprite " +
         gm::string(o.sprite_index);
}

TEST_F(StandInPictures, APlacedAssetsPictureCoversTheBoxThatSelectsIt) {
  int checked[4] = {0, 0, 0, 0}, turnedChecked = 0, variantsChecked = 0;
  drawEachPlacedAsset([&](const raster::Image& image, const objBuilderPlacedObject& o, double type) {
    const Box b = boxOf(o);
    EXPECT_GE(covered(image, b), 0.95)
        << described(o, type) << ": box " << b.left << "," << b.top << " " << b.width << "x" << b.height;
    ++checked[std::size_t(o.category)];
    turnedChecked += turned(o.propertiesMap);
    variantsChecked += type > 0;
  });
  // Every kind has assets drawn by their sprite, among them turned ones and variants.
  for (int category = 0; category < 4; ++category) EXPECT_GT(checked[category], 0) << category;
  EXPECT_GT(turnedChecked, 0);
  EXPECT_GT(variantsChecked, 0);
}

// A colour's hue in degrees, with its chroma (largest channel less smallest).
double hueOf(double r, double g, double b, double* chroma) {
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
  *chroma = hi - lo;
  if (*chroma <= 0) return 0;
  double h = hi == r   ? std::fmod((g - b) / *chroma, 6.0)
             : hi == g ? (b - r) / *chroma + 2
                       : (r - g) / *chroma + 4;
  if (h < 0) h += 6;
  return h * 60;
}

// The builder fills a place it refuses with its error colour, half
// transparent (the cursor over a refused cell, a drag that cannot drop): no
// placed asset's picture is tinted alike, or a designer reads an asset that
// stands where it may as one that may not.
TEST_F(StandInPictures, NoPlacedAssetLooksRefused) {
  // The runtime's colours are 0xBBGGRR; the ground is a grey.
  const auto error = std::uint32_t(builder_->errorCol);
  const double ground = kBackground & 0xFF;
  const auto half = [&](int shift) { return ((error >> shift) & 0xFF) * 0.5 + ground * 0.5; };
  double refusedChroma = 0;
  const double refusedHue = hueOf(half(0), half(8), half(16), &refusedChroma);
  ASSERT_GT(refusedChroma, 60);
  std::set<std::string> looked;
  drawEachPlacedAsset([&](const raster::Image& image, const objBuilderPlacedObject& o, double type) {
    const Box b = boxOf(o);
    int alike = 0, all = 0;
    for (int y = b.top; y < b.top + b.height; ++y)
      for (int x = b.left; x < b.left + b.width; ++x) {
        ++all;
        double chroma = 0;
        const raster::Pixel p = image.at(x, y);
        const double h = hueOf(raster::red(p), raster::green(p), raster::blue(p), &chroma);
        const double off = std::min(std::abs(h - refusedHue), 360 - std::abs(h - refusedHue));
        alike += chroma >= refusedChroma / 3 && off <= 30;
      }
    EXPECT_LT(double(alike) / all, 0.5)
        << described(o, type) << ": " << alike << " of " << all << " pixels in the refusal's red";
    looked.insert(gm::string(recordValue(o.propertiesMap, "id")));
  });
  for (const char* id : {"HORPILLGEAR", "VERPILLGEAR"}) EXPECT_TRUE(looked.count(id)) << id;
}

// The placement cursor draws a record's preview sprite, where it has one, at
// the place the asset would take: that picture covers the box the placed
// asset will have.
TEST_F(StandInPictures, ACursorPreviewCoversTheBoxOfTheAssetItPlaces) {
  const gm::Value* kinds[] = {&assetCatalogue.tilePropertiesMap, &assetCatalogue.BGFGTilePropertiesMap,
                              &assetCatalogue.enemyPropertiesMap, &assetCatalogue.levelObjectPropertiesMap};
  int checked = 0;
  for (int category = 0; category < 4; ++category) {
    for (std::size_t i = 0; i < kinds[category]->arrayLength(); ++i) {
      const gm::Value r = kinds[category]->at(i);
      if (!r.isNumber() || !gm::mapFromHandle(r.asReal())) continue;
      const double record = r.asReal();
      if (!recordHas(record, "spritePreview") || !drawnBySprite(category, record)) continue;
      const auto number = [&](const char* key) {
        const gm::Value v = recordValue(record, key);
        return v.isNumber() ? v.asReal() : 0.0;
      };
      const double x = 16 * std::ceil(std::max(0.0, -number("maskOriginXOffset")) / 16) + 16;
      const double y = 16 * std::ceil(std::max(0.0, -number("maskOriginYOffset")) / 16) + 16;
      const double preview = number("spritePreview"), frame = number("imgIndex");
      const raster::Image image = renderAsBuilder(kCell * 2, kCell * 2, kBackground, [&] {
        gm::draw_sprite_ext(preview, frame, getXInBuilderSurface(x), getYInBuilderSurface(y),
                            builderView.builderViewZoom, builderView.builderViewZoom, 0, 16777215, 1);
      });
      const Box b{int(x + number("maskOriginXOffset")), int(y + number("maskOriginYOffset")),
                  int(number("maskWidth") * 16), int(number("maskHeight") * 16)};
      EXPECT_GE(covered(image, b), 0.95)
          << "category " << category << " record " << i << " (" << gm::string(recordValue(record, "id"))
          << "), preview sprite " << preview << ": box " << b.left << "," << b.top << " " << b.width << "x"
          << b.height;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0) << "no record has a preview sprite";
}

// The sprites the catalogue's records and tables name: each record's own
// sprite and preview, each variant's icon, sprite and preview, each
// alternative's sprite and the peak handle's; the record of an asset the
// catalogue does not know; the categories' icon strips and every layer of
// the themes' backgrounds.
std::set<int> spritesTheCatalogueNames() {
  std::set<int> sprites;
  const auto add = [&sprites](const gm::Value& v) {
    if (v.isNumber() && v.asReal() >= 0) sprites.insert(int(v.asReal()));
  };
  const auto at = [](const gm::Value& list, std::size_t k) {
    return list.isArray() && list.arrayLength() > k ? list.at(k) : gm::Value();
  };
  const auto addRecord = [&](double record) {
    add(recordValue(record, "sprite"));
    add(recordValue(record, "spritePreview"));
    const gm::Value types = recordValue(record, "type");
    for (std::size_t k = 0; types.isArray() && k < types.arrayLength(); ++k)
      for (std::size_t element : {1, 3, 5}) add(at(types.at(k), element));
    const gm::Value alts = recordValue(record, "alt");
    for (std::size_t k = 0; alts.isArray() && k < alts.arrayLength(); ++k) add(at(alts.at(k), 1));
    add(at(recordValue(record, "peak"), 0));
  };
  for (const gm::Value* kind : {&assetCatalogue.tilePropertiesMap, &assetCatalogue.BGFGTilePropertiesMap,
                                &assetCatalogue.enemyPropertiesMap, &assetCatalogue.levelObjectPropertiesMap})
    for (const gm::Value& r : kind->elements())
      if (r.isNumber() && gm::mapFromHandle(r.asReal())) addRecord(r.asReal());
  struct Record {
    double map = createUnrecognizedAssetPropertiesMap();
    ~Record() { gm::ds_map_destroy(map); }
  } unknown;
  addRecord(unknown.map);
  for (double category = 0; category < 4; ++category) add(getCategoryIconsSprite(category));
  for (double theme = 0; theme < double(themeCatalogue.phaseIDs.arrayLength()); ++theme)
    for (double phase = 0; phase < double(themeCatalogue.phaseIDs.at(std::size_t(theme)).arrayLength());
         ++phase)
      for (const gm::Value& layer : getBackgroundInfoArray(theme, phase).elements()) add(at(layer, 0));
  return sprites;
}

// The pictures of what the catalogue offers show what each asset is, not a
// number: no frame of a sprite the catalogue names (a record's sprite or
// preview, a variant's, an alternative's, the peak handle's, the unknown
// asset's) carries the white, black-outlined digits of an unmade picture,
// nor is it blank or one flat colour, which shows nothing either.
TEST_F(StandInPictures, TheCataloguesPicturesShowNoNumbers) {
  const std::set<int> sprites = spritesTheCatalogueNames();
  ASSERT_GT(sprites.size(), 100u);
  // A variant's preview, the peak handle and the unknown asset's placeholder are among them.
  for (int known : {642, 708, int(kUnrecognizedAssetSprite)})
    ASSERT_TRUE(sprites.count(known)) << known << " is not among the sprites the catalogue names";
  expectPictures(sprites);
}

bool wordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A word or a whole number of a piece of code, with the offset just past it.
struct Token {
  std::string text;
  std::size_t end;
  bool number;
};

// The words and whole numbers of a piece of code: "1.5", "0x10" and "2u" are none.
std::vector<Token> tokensOf(const std::string& code) {
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < code.size();) {
    if (!wordChar(code[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < code.size() && wordChar(code[j])) ++j;
    const std::string text = code.substr(i, j - i);
    const bool digits = std::all_of(text.begin(), text.end(),
                                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (!std::isdigit(static_cast<unsigned char>(code[i]))) {
      tokens.push_back({text, j, false});
    } else if (digits && text.size() <= 5 && (i == 0 || code[i - 1] != '.') &&
               (j == code.size() || code[j] != '.')) {
      tokens.push_back({text, j, true});
    }
    i = j;
  }
  return tokens;
}

// The offset of the single "=" after `at` (spaces between), or npos.
std::size_t assignmentAfter(const std::string& code, std::size_t at) {
  while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at]))) ++at;
  if (at >= code.size() || code[at] != '=' || (at + 1 < code.size() && code[at + 1] == '='))
    return std::string::npos;
  return at + 1;
}

// The arguments of the parenthesis opening at `open`, each as its text,
// split at the commas outside brackets and quotes.
std::vector<std::string> argumentsAt(const std::string& code, std::size_t open) {
  std::vector<std::string> args;
  int depth = 0;
  std::size_t from = open + 1;
  for (std::size_t k = open + 1; k < code.size(); ++k) {
    const char c = code[k];
    if (c == '"' || c == '\'') {
      for (++k; k < code.size() && code[k] != c; ++k)
        if (code[k] == '\\') ++k;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    if ((c == ')' || c == ']' || c == '}') && depth-- == 0) {
      args.push_back(code.substr(from, k - from));
      return args;
    }
    if (c == ',' && depth == 0) {
      args.push_back(code.substr(from, k - from));
      from = k + 1;
    }
  }
  return args;
}

// Where the parenthesis of a call or a declaration after `at` opens: right
// after the name, or after "= [...]" for a lambda bound to it; npos if none.
std::size_t parenthesisAfter(const std::string& code, std::size_t at) {
  const auto skip = [&code](std::size_t k) {
    while (k < code.size() && std::isspace(static_cast<unsigned char>(code[k]))) ++k;
    return k;
  };
  std::size_t k = skip(at);
  if (k < code.size() && code[k] == '=' && k + 1 < code.size() && code[k + 1] != '=') {
    k = skip(k + 1);
    if (k >= code.size() || code[k] != '[') return std::string::npos;
    k = code.find(']', k);
    if (k == std::string::npos) return k;
    k = skip(k + 1);
  }
  return k < code.size() && code[k] == '(' ? k : std::string::npos;
}

// The name a declared parameter takes ("const Foo& sprite = 2" gives
// "sprite"), or nothing when the text is not a declaration of one.
std::string parameterName(const std::string& text) {
  const std::string declared = text.substr(0, text.find('='));
  if (declared.find_first_not_of(
          " \t\n\r&*:<>_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") != std::string::npos)
    return {};
  const std::vector<Token> tokens = tokensOf(declared);
  if (tokens.size() < 2 || tokens.back().number) return {};
  return tokens.back().text;
}

// The editor's own sources, their tests left out.
std::vector<std::string> editorSources() {
  std::vector<std::string> sources;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(ZARN_SOURCE_DIR) / "editor")) {
    const std::string file = e.path().filename().string();
    if (!e.is_regular_file() || file.find("test") != std::string::npos ||
        (e.path().extension() != ".cpp" && e.path().extension() != ".h"))
      continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    sources.push_back(text.str());
  }
  return sources;
}

// The sprites the editor's own code names by number, outside the
// catalogue's records: every constant or literal number that stands where
// a sprite goes. That is the first argument of a call drawing or measuring
// a sprite; what a sprite variable or member is set to; the value after a
// "sprite" key; the argument a helper takes as a sprite (a parameter whose
// name says so); and every constant named for a sprite.
std::set<int> spritesTheCodeNames() {
  const std::vector<std::string> sources = editorSources();
  std::map<std::string, std::set<int>> constants;
  std::map<std::string, std::set<std::size_t>> helpers;  // a helper's sprite parameters, by position
  for (const std::string& code : sources) {
    std::string statement;
    std::stringstream text(code);
    while (std::getline(text, statement, ';')) {
      if (statement.find("constexpr") == std::string::npos) continue;
      for (const Token& word : tokensOf(statement)) {
        const std::size_t value = assignmentAfter(statement, word.end);
        if (word.number || value == std::string::npos) continue;
        std::size_t digits = value;
        while (digits < statement.size() && statement[digits] == ' ') ++digits;
        std::size_t last = digits;
        while (last < statement.size() && std::isdigit(static_cast<unsigned char>(statement[last]))) ++last;
        if (last > digits && last - digits <= 3 &&
            (last == statement.size() || (!wordChar(statement[last]) && statement[last] != '.')))
          constants[word.text].insert(std::stoi(statement.substr(digits, last - digits)));
      }
    }
    for (const Token& word : tokensOf(code)) {
      const std::size_t open = parenthesisAfter(code, word.end);
      if (word.number || open == std::string::npos) continue;
      const std::vector<std::string> params = argumentsAt(code, open);
      for (std::size_t k = 0; k < params.size(); ++k)
        if (parameterName(params[k]).find("prite") != std::string::npos) helpers[word.text].insert(k);
    }
  }
  std::set<int> sprites;
  const auto nameAll = [&](const std::string& code) {
    for (const Token& t : tokensOf(code)) {
      if (t.number) {
        sprites.insert(std::stoi(t.text));
      } else if (const auto c = constants.find(t.text); c != constants.end()) {
        sprites.insert(c->second.begin(), c->second.end());
      }
    }
  };
  for (const auto& [name, values] : constants)
    if (name.find("Sprite") != std::string::npos) sprites.insert(values.begin(), values.end());
  for (const std::string& code : sources) {
    std::string statement;
    std::stringstream text(code);
    while (std::getline(text, statement, ';')) {
      for (const Token& word : tokensOf(statement)) {
        if (word.number) continue;
        if (const std::size_t value = assignmentAfter(statement, word.end); value != std::string::npos) {
          // A sprite variable set: what it is set to.
          if (word.text.find("prite") != std::string::npos) nameAll(statement.substr(value));
          continue;
        }
        const std::size_t open = parenthesisAfter(statement, word.end);
        if (open == std::string::npos) continue;
        const std::vector<std::string> args = argumentsAt(statement, open);
        // A sprite call: its first argument.
        if ((word.text.rfind("draw_sprite", 0) == 0 || word.text.rfind("sprite_get_", 0) == 0) &&
            !args.empty())
          nameAll(args[0]);
        if (const auto helper = helpers.find(word.text); helper != helpers.end())
          for (std::size_t k : helper->second)
            if (k < args.size()) nameAll(args[k]);
      }
      // A value stored under a sprite key: what follows the key.
      for (std::size_t q = statement.find('"'); q != std::string::npos;) {
        const std::size_t close = statement.find('"', q + 1);
        if (close == std::string::npos) break;
        const std::string key = statement.substr(q + 1, close - q - 1);
        const std::size_t comma = statement.find_first_not_of(" \n", close + 1);
        if (key.find("prite") != std::string::npos && comma != std::string::npos && statement[comma] == ',') {
          const std::size_t end = statement.find_first_of(",)}", comma + 1);
          nameAll(
              statement.substr(comma + 1, end == std::string::npos ? std::string::npos : end - comma - 1));
        }
        q = statement.find('"', close + 1);
      }
    }
  }
  return sprites;
}

// Every picture the editor's code names shows what it is, not the number
// of an unmade stand-in: the handles, the option widgets' buttons, the bars'
// and the menus' pieces, the tutorial's speakers and what the builder draws
// beside or in place of an asset's own picture alike.
TEST_F(StandInPictures, ThePicturesTheCodeNamesShowNoNumbers) {
  const std::set<int> sprites = spritesTheCodeNames();
  // The scan finds the pieces of the handles and of the option widgets, and
  // what goes through helpers, members and keys: the speakers, the laser
  // platform's caps, the belt moving left, or it reads nothing.
  for (int known : {992, 993, 994, 43, 45, 1, 844, 505, 950, 526, 617, int(kUnrecognizedAssetSprite), 835})
    ASSERT_TRUE(sprites.count(known)) << known << " is not among the sprites the code names";
  std::set<int> generated;
  for (int s : sprites)
    if (gm::sprite_exists(s)) generated.insert(s);
  expectPictures(generated);
}

// The sprites of the data set that the editor never draws, which may stay
// unmade: no record or table of the catalogue and no code of the editor
// names them as a sprite.
struct NeverDrawn {
  const char* why;
  std::vector<int> sprites;
  bool namedNowhere;  // no number of the editor's sources is theirs at all
};
const NeverDrawn kNeverDrawn[] = {
    {"named by nothing in the editor",
     {359, 571, 578, 595, 633, 634, 635, 637, 648, 650, 651, 652,
      683, 686, 766, 809, 825, 989, 991, 995, 996, 997, 998},
     true},
    {"numbers the editor uses for other things only (sounds, cases, asset indexes, tile columns, depths, "
     "sizes)",
     {19, 38, 39, 41, 60, 110, 139, 204, 528, 990, 999},
     false},
};

// Only pictures the editor never draws are left unmade: every other sprite
// of the data set, whether a scan finds it or it reaches a draw some other
// way, shows a picture; each one left unmade is listed with its reason, and
// neither the catalogue nor the code names a listed one.
TEST_F(StandInPictures, OnlyPicturesTheEditorNeverDrawsAreLeftUnmade) {
  std::set<int> all, neverDrawn;
  for (int s = 0; gm::sprite_exists(s); ++s) all.insert(s);
  ASSERT_GE(all.size(), 1000u) << "the data set is not there whole";
  for (const NeverDrawn& group : kNeverDrawn) neverDrawn.insert(group.sprites.begin(), group.sprites.end());
  const Unmade u = unmade(all);
  std::set<int> numbered, flat, made;
  for (int s : u.numbered)
    if (!neverDrawn.count(s)) numbered.insert(s);
  for (int s : u.plain)
    if (!neverDrawn.count(s) && !plainByDesign().count(s)) flat.insert(s);
  for (int s : neverDrawn)
    if (!u.numbered.count(s) && !u.plain.count(s)) made.insert(s);
  EXPECT_TRUE(numbered.empty()) << "sprites with numbers: " << listed(numbered);
  EXPECT_TRUE(flat.empty()) << "sprites with blank or flat frames: " << listed(flat);
  EXPECT_TRUE(made.empty()) << "listed as never drawn but made: " << listed(made);

  const std::set<int> catalogue = spritesTheCatalogueNames(), code = spritesTheCodeNames();
  std::set<int> numbers;
  for (const std::string& source : editorSources())
    for (const Token& t : tokensOf(source))
      if (t.number) numbers.insert(std::stoi(t.text));
  for (const NeverDrawn& group : kNeverDrawn)
    for (int s : group.sprites) {
      SCOPED_TRACE(std::to_string(s) + ": " + group.why);
      EXPECT_FALSE(catalogue.count(s)) << "the catalogue names it";
      EXPECT_FALSE(code.count(s)) << "the code names it as a sprite";
      if (group.namedNowhere) {
        EXPECT_FALSE(numbers.count(s)) << "the editor's sources name its number";
      }
    }
}

// Each enemy kind shows a creature of its own shape, not one creature in
// other colours: of two kinds whose pictures are of one size, the shapes
// (the pixels a picture covers fully, over a black ground and a white one
// alike) differ in a visible share of the box: a few pixels of the
// smallest, more of the larger.
TEST_F(StandInPictures, EachEnemyKindHasAShapeOfItsOwn) {
  struct Shape {
    int sprite, width, height;
    std::vector<bool> solid;
    std::string id;
  };
  std::vector<Shape> shapes;
  std::set<int> seen;
  for (const gm::Value& r : assetCatalogue.enemyPropertiesMap.elements()) {
    if (!r.isNumber() || !gm::mapFromHandle(r.asReal())) continue;
    const gm::Value sprite = recordValue(r.asReal(), "sprite");
    if (!sprite.isNumber() || !seen.insert(int(sprite.asReal())).second) continue;
    const double s = sprite.asReal();
    Shape shape{int(s),
                int(gm::sprite_get_width(s)),
                int(gm::sprite_get_height(s)),
                {},
                gm::string(recordValue(r.asReal(), "id"))};
    const auto render = [&](std::uint32_t ground) {
      return renderAsBuilder(shape.width, shape.height, ground, [&] {
        gm::draw_sprite(s, 0, gm::sprite_get_xoffset(s), gm::sprite_get_yoffset(s));
      });
    };
    const raster::Image black = render(0x000000), white = render(0xFFFFFF);
    for (int y = 0; y < shape.height; ++y)
      for (int x = 0; x < shape.width; ++x)
        shape.solid.push_back((black.at(x, y) & 0x00FFFFFFu) == (white.at(x, y) & 0x00FFFFFFu));
    shapes.push_back(std::move(shape));
  }
  ASSERT_GT(shapes.size(), 20u);
  int sameSized = 0;
  for (std::size_t i = 0; i < shapes.size(); ++i)
    for (std::size_t j = i + 1; j < shapes.size(); ++j) {
      const Shape &a = shapes[i], &b = shapes[j];
      if (a.width != b.width || a.height != b.height) continue;
      ++sameSized;
      std::size_t differ = 0;
      for (std::size_t k = 0; k < a.solid.size(); ++k) differ += a.solid[k] != b.solid[k];
      EXPECT_GE(double(differ), std::max(4.0, 0.015 * double(a.solid.size())))
          << a.id << " and " << b.id << " look alike";
    }
  EXPECT_GT(sameSized, 0) << "no two kinds of one size: the check compares nothing";

  // The palette's icons (one frame per kind) show the kinds' creatures too,
  // not one face in many colours: the shape drawn on each plate (what
  // differs from the plate's face beside the creature) is its own, apart
  // from every other kind's by a visible share of the icon.
  const double icons = getCategoryIconsSprite(2);
  const int w = int(gm::sprite_get_width(icons)), h = int(gm::sprite_get_height(icons));
  struct Icon {
    std::string id;
    std::vector<bool> drawn;
  };
  std::vector<Icon> iconShapes;
  for (std::size_t k = 0;
       k < assetCatalogue.enemyPropertiesMap.arrayLength() && k < gm::sprite_get_number(icons); ++k) {
    const gm::Value r = assetCatalogue.enemyPropertiesMap.at(k);
    if (!r.isNumber() || !gm::mapFromHandle(r.asReal())) continue;
    const raster::Image icon =
        renderAsBuilder(w, h, kBackground, [&] { gm::draw_sprite(icons, double(k), 0, 0); });
    const std::uint32_t face = icon.at(3, h / 2) & 0x00FFFFFFu;
    Icon shape{gm::string(recordValue(r.asReal(), "id")), {}};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) shape.drawn.push_back((icon.at(x, y) & 0x00FFFFFFu) != face);
    iconShapes.push_back(std::move(shape));
  }
  ASSERT_GT(iconShapes.size(), 20u);
  for (std::size_t i = 0; i < iconShapes.size(); ++i)
    for (std::size_t j = i + 1; j < iconShapes.size(); ++j) {
      std::size_t differ = 0;
      for (std::size_t k = 0; k < iconShapes[i].drawn.size(); ++k)
        differ += iconShapes[i].drawn[k] != iconShapes[j].drawn[k];
      EXPECT_GE(double(differ), 0.015 * double(w * h))
          << "the icons of " << iconShapes[i].id << " and " << iconShapes[j].id << " look alike";
    }
}

// The level-object palette shows what each object is, not one chest in many
// colours: the objects a theme's palette offers side by side differ in the
// shape drawn on their plates by a visible share of the icon.
TEST_F(StandInPictures, TheLevelObjectIconsShowWhatEachObjectIs) {
  const double icons = getCategoryIconsSprite(3);
  const int w = int(gm::sprite_get_width(icons)), h = int(gm::sprite_get_height(icons));
  std::vector<std::pair<std::string, std::vector<bool>>> shapes;
  for (const char* id : {"WOODCHEST", "BELT", "LINPLAT", "FLAMEWALL", "LAVA"}) {
    double frame = -1;
    for (std::size_t k = 0; k < assetCatalogue.levelObjectPropertiesMap.arrayLength(); ++k) {
      const gm::Value r = assetCatalogue.levelObjectPropertiesMap.at(k);
      if (r.isNumber() && gm::mapFromHandle(r.asReal()) && gm::string(recordValue(r.asReal(), "id")) == id)
        frame = double(k);
    }
    ASSERT_GE(frame, 0) << id;
    ASSERT_LT(frame, gm::sprite_get_number(icons)) << id;
    const raster::Image icon =
        renderAsBuilder(w, h, kBackground, [&] { gm::draw_sprite(icons, frame, 0, 0); });
    const std::uint32_t face = icon.at(3, h / 2) & 0x00FFFFFFu;
    std::vector<bool> drawn;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) drawn.push_back((icon.at(x, y) & 0x00FFFFFFu) != face);
    shapes.emplace_back(id, std::move(drawn));
  }
  for (std::size_t i = 0; i < shapes.size(); ++i)
    for (std::size_t j = i + 1; j < shapes.size(); ++j) {
      std::size_t differ = 0;
      for (std::size_t k = 0; k < shapes[i].second.size(); ++k)
        differ += shapes[i].second[k] != shapes[j].second[k];
      EXPECT_GE(double(differ), 0.04 * double(w * h))
          << "the icons of " << shapes[i].first << " and " << shapes[j].first << " look alike";
    }
}

// The pictures of the builder's chunk list show what they are too: its rows,
// the theme icons in them and its scroll arrows; and so do the dropdowns'
// arrows and the button behind them.
TEST_F(StandInPictures, TheChunkListsAndDropdownsPicturesShowNoNumbers) {
  expectPictures({56, 59, 776, 606, 746, 937});
}

// The pieces the dropdowns and the browser's buttons lay side by side, a
// left end, a middle stretched by the width between the ends and a right
// end, make a box of that width: no middle runs on past the right end.
TEST_F(StandInPictures, StretchedBoxesEndAtTheirWidth) {
  struct Case {
    double sprite, left, middle, right;
  };
  const Case cases[] = {{772, 0, 1, 2}, {817, 0, 1, 2}, {770, 0, 1, 2}, {859, 0, 1, 2}, {368, 0, 1, 2},
                        {962, 0, 1, 2}, {962, 3, 4, 5}, {226, 0, 1, 3}, {226, 4, 6, 7}, {185, 8, 10, 11}};
  constexpr int kBox = 200, kSide = 400;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.sprite)) + " from frame " + std::to_string(int(c.left)));
    const double cap = gm::sprite_get_width(c.sprite), h = gm::sprite_get_height(c.sprite);
    const double y = gm::sprite_get_yoffset(c.sprite);
    const raster::Image image = renderAsBuilder(kSide, int(h) + 2, kBackground, [&] {
      gm::draw_sprite_ext(c.sprite, c.left, 0, y, 1, 1, 0, 16777215, 1);
      gm::draw_sprite_ext(c.sprite, c.right, kBox - cap, y, 1, 1, 0, 16777215, 1);
      gm::draw_sprite_ext(c.sprite, c.middle, cap, y, kBox - 2 * cap, 1, 0, 16777215, 1);
    });
    int outside = 0, inside = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < kSide; ++x) {
        const bool drawn = (image.at(x, y) & 0x00FFFFFFu) != kBackground;
        (x < kBox ? inside : outside) += drawn;
      }
    EXPECT_EQ(outside, 0) << "drawn past the box's right end";
    EXPECT_GT(inside, kBox * h / 2) << "the box is not filled";
  }
}

// A section heading's band, drawn as the wizard draws it (half as wide as
// tall at the heading's point, the label 30 pixels in), starts at that point
// and runs on under the label: nothing left of the point, the band behind
// the label's start and along the longest heading, and it ends before the
// next section's heading.
TEST_F(StandInPictures, ASectionHeadingsBandStandsBehindItsLabel) {
  constexpr double kSprite = 844, kMenuScale = 0.6, kX = 40, kLabelStart = 30;
  constexpr double kLongestLabel = 90;  // "Difficulty" in the menus' font, with room to spare
  constexpr double kNextSection = 208;  // from the theme section's heading to the phase section's
  const double w = gm::sprite_get_width(kSprite) * kMenuScale / 2,
               h = gm::sprite_get_height(kSprite) * kMenuScale;
  EXPECT_EQ(gm::sprite_get_xoffset(kSprite), 0) << "the band is not drawn from its left end";
  EXPECT_EQ(gm::sprite_get_yoffset(kSprite), 0) << "the band is not drawn from its top";
  ASSERT_GE(w, kLabelStart + kLongestLabel) << "the band is too short to hold a heading";
  EXPECT_LT(w, kNextSection) << "the band reaches into the next section";
  const raster::Image image = renderAsBuilder(int(kX + w) + 20, int(h) + 2, kBackground, [&] {
    gm::draw_sprite_ext(kSprite, 0, kX, 0, kMenuScale / 2, kMenuScale, 0, 16777215, 1);
  });
  const auto drawn = [&](double x, double y) {
    return (image.at(int(x), int(y)) & 0x00FFFFFFu) != kBackground;
  };
  const double middle = h / 2;
  EXPECT_FALSE(drawn(kX - 1, middle)) << "drawn left of the heading's point";
  EXPECT_FALSE(drawn(kX + w + 1, middle)) << "drawn past the band's end";
  for (double x = kX; x < kX + kLabelStart + kLongestLabel; ++x)
    ASSERT_TRUE(drawn(x, middle)) << "no band under the heading at " << x - kX << " pixels in";
}

// So do the parts the builder draws beside an asset's own picture: the
// links and end pieces of the gears' and pendulums' arms, and the lamps over
// two enemies.
TEST_F(StandInPictures, TheArmsAndOverlaysBesideAssetsShowNoNumbers) {
  expectPictures({304, 665, 666, 668, 669, 672, 897});
}

// The option widgets' arrows point where each widget means them to, as it
// draws them: the speed arrow as it stands is the down arrow and flipped the
// up arrow; the diagonal arrow points up and right, and its mirrors the
// other diagonals; the direction arrows as they stand point right (the
// vertical one down), mirrored or turned the other ways.
TEST_F(StandInPictures, TheOptionArrowsPointWhereTheirWidgetsMeanThem) {
  struct Case {
    const char* what;
    double sprite, xscale, yscale, angle;
    int dx, dy;  // screen directions, y growing downwards
  };
  const Case cases[] = {
      {"speed down", 33, 1, 1, 0, 0, 1},
      {"speed up", 33, 1, -1, 0, 0, -1},
      {"45", 37, 1, 1, 0, 1, -1},
      {"135", 37, -1, 1, 0, -1, -1},
      {"225", 37, -1, -1, 0, -1, 1},
      {"315", 37, 1, -1, 0, 1, 1},
      {"0", 35, 1, 1, 0, 1, 0},
      {"180", 35, -1, 1, 0, -1, 0},
      {"90", 35, 1, 1, 90, 0, -1},
      {"270", 35, 1, 1, 270, 0, 1},
      {"down", 36, 1, 1, 0, 0, 1},
      {"up", 36, 1, -1, 0, 0, -1},
      {"selection right", 32, 1, 1, 0, 1, 0},
      {"selection left", 32, -1, 1, 0, -1, 0},
  };
  constexpr int kSide = 64;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const raster::Image image = renderAsBuilder(kSide, kSide, kBackground, [&] {
      gm::draw_sprite_ext(c.sprite, 0, kSide / 2, kSide / 2, c.xscale, c.yscale, c.angle, 16777215, 1);
    });
    // The arrow's light ink on its dark ground, from the point it is drawn at.
    std::vector<std::pair<double, double>> ink;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const std::uint32_t p = image.at(x, y);
        if ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) > 600)
          ink.emplace_back(x + 0.5 - kSide / 2, y + 0.5 - kSide / 2);
      }
    if (ink.size() < 10) {
      ADD_FAILURE() << "no arrow to be seen: " << ink.size() << " pixels of ink";
      continue;
    }
    // The widgets put an arrow's tail or middle on that point: its tip is the
    // ink furthest from it, and it reaches well further that way than back.
    std::pair<double, double> tip{0, 0};
    for (auto [x, y] : ink)
      if (std::hypot(x, y) > std::hypot(tip.first, tip.second)) tip = {x, y};
    const double angle = std::atan2(-tip.second, tip.first) * 180 / 3.14159265358979;
    const int step = int(std::lround(angle / 45)) & 7;
    const int dirs[8][2] = {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    EXPECT_EQ(dirs[step][0], c.dx) << "tip at " << tip.first << "," << tip.second;
    EXPECT_EQ(dirs[step][1], c.dy) << "tip at " << tip.first << "," << tip.second;
    const auto reach = [&](int dx, int dy) {
      double most = 0;
      for (auto [x, y] : ink) most = std::max(most, (x * dx + y * dy) / std::hypot(dx, dy));
      return most;
    };
    EXPECT_GT(reach(c.dx, c.dy), 1.2 * reach(-c.dx, -c.dy));
    // A head without a shaft also leans that way about its own middle: it
    // reaches further from it towards its point than back to its base, for
    // its length across that way, more than along any other way.
    if (c.sprite == 37) continue;
    double mx = 0, my = 0;
    for (auto [x, y] : ink) mx += x, my += y;
    mx /= double(ink.size()), my /= double(ink.size());
    const auto lean = [&](int dx, int dy) {
      double ahead = 0, back = 0;
      for (auto [x, y] : ink) {
        const double along = ((x - mx) * dx + (y - my) * dy) / std::hypot(dx, dy);
        ahead = std::max(ahead, along), back = std::max(back, -along);
      }
      return (ahead - back) / (ahead + back);
    };
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if ((dx || dy) && (dx != c.dx || dy != c.dy)) {
          EXPECT_GT(lean(c.dx, c.dy), lean(dx, dy)) << "leans more towards " << dx << "," << dy;
        }
  }
}

// A run of each solid tile that fits itself to its neighbours, laid in one
// row: its top pieces draw two rows above it. The lower of the two is ground
// that the game makes solid and that things stand on, so it carries a bright
// line along its top; the upper is clear but for thin blades, so the run
// reads as one row of ground under a cell of grass rather than three.
TEST_F(StandInPictures, ASolidRunsTwoDrawnRowsAboveReadAsItsSurfaceAndClearGrass) {
  constexpr int kFirst = 10, kLast = 17, kRow = 16;  // the run's cells
  // Drawn one tile above its cell: the run, then the lower and upper rows over it.
  constexpr int kRunTop = (kRow - 1) * 16, kLowerTop = kRunTop - 16, kUpperTop = kRunTop - 32;
  const auto brightness = [](std::uint32_t p) { return (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF); };
  int checked = 0;
  for (std::size_t i = 0; i < assetCatalogue.tilePropertiesMap.arrayLength(); ++i) {
    const gm::Value r = assetCatalogue.tilePropertiesMap.at(i);
    if (!r.isNumber() || !gm::mapFromHandle(r.asReal()) || !recordHas(r.asReal(), "autotilable")) continue;
    const double record = r.asReal();
    SCOPED_TRACE(gm::string(recordValue(record, "id")));
    for (int c = kFirst; c <= kLast; ++c) builderPlaceTile(c * 16, kRow * 16, 0, double(i), record);
    const raster::Image image =
        renderAsBuilder(kWidth, kHeight, kBackground, [] { builderDrawTiles(false, false); });
    for (int c = kFirst; c <= kLast; ++c) deleteTile(c, kRow, false);
    // The ends of the run draw their own edges: the middle columns only.
    const int left = (kFirst + 1) * 16, width = (kLast - kFirst - 1) * 16;
    EXPECT_GE(covered(image, {left, kRunTop, width, 16}), 0.95);
    EXPECT_LE(covered(image, {left, kUpperTop, width, 16}), 0.2);
    // The lower row: its top line covered and brighter than what lies below it in the row.
    EXPECT_GE(covered(image, {left, kLowerTop, width, 2}), 0.95);
    double line = 0, below = 0;
    for (int x = left; x < left + width; ++x) {
      line += brightness(image.at(x, kLowerTop)) + brightness(image.at(x, kLowerTop + 1));
      for (int y = kLowerTop + 4; y < kLowerTop + 16; ++y) below += brightness(image.at(x, y));
    }
    EXPECT_GT(line / (2 * width), 1.5 * below / (12 * width));
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no solid tile fits itself to its neighbours";
}

// The theme's background behind the builder fills the chunk in the view,
// in every theme and phase: a layer drawn as a strip of small pictures along
// the view's top leaves the chunk bare under it, and the strip reads as a
// row of stray assets once the view scrolls down the chunk.
TEST_F(StandInPictures, TheThemesBackgroundFillsTheChunkInTheView) {
  const platform_testing::Restore<double, double, double, double, double> keep{
      themeCatalogue.selectedTheme, themeCatalogue.selectedPhase, editorSettings.backgroundDrawMode,
      chunkHeader.chunkWidth, chunkHeader.chunkHeight};
  editorSettings.backgroundDrawMode = 0;
  chunkHeader.chunkWidth = chunkHeader.chunkHeight = 1;
  const Box chunk{0, 0, int(getChunkRight()), int(getChunkBottom())};
  int checked = 0;
  for (double theme = 0; theme < 6; ++theme) {
    const gm::Value& phases = themeCatalogue.phaseIDs.at(static_cast<std::size_t>(theme));
    for (double phase = 0; phase < double(phases.arrayLength()); ++phase) {
      themeCatalogue.selectedTheme = theme, themeCatalogue.selectedPhase = phase;
      SCOPED_TRACE(std::to_string(int(theme)) + "/" + gm::string(phases.at(std::size_t(phase))));
      const raster::Image image =
          renderAsBuilder(kWidth, kHeight, kBackground, [] { builderDrawBackground(false, false); });
      EXPECT_GE(covered(image, chunk), 0.95);
      ++checked;
    }
  }
  EXPECT_GT(checked, 5);
}

// The layers of a theme's background repeat together along the way it
// scrolls, in the builder and in chunk pictures and thumbnails alike: a
// layer of another length repeats out of step with the rest, and the lower
// band of a longer picture shows between their repeats.
TEST_F(StandInPictures, TheLayersOfABackgroundRepeatTogether) {
  int checked = 0;
  for (double theme = 0; theme < 6; ++theme) {
    const gm::Value& phases = themeCatalogue.phaseIDs.at(static_cast<std::size_t>(theme));
    for (double phase = 0; phase < double(phases.arrayLength()); ++phase) {
      SCOPED_TRACE(std::to_string(int(theme)) + "/" + gm::string(phases.at(std::size_t(phase))));
      const gm::Value set = getBackgroundInfoArray(theme, phase);
      const bool vertical = getBackgroundUsesVerticalScrolling(theme, phase) > 0.5;
      // Per layer, the length of one repeat at the builder's scale and, in a
      // picture, fitted across the chunk (a unit chunk: only ratios matter).
      std::vector<std::pair<double, double>> repeats;
      for (const gm::Value& layer : set.elements()) {
        const double sprite = layer.at(std::size_t{0}).asReal();
        const double w = gm::sprite_get_width(sprite), h = gm::sprite_get_height(sprite);
        repeats.emplace_back(vertical ? h : w, vertical ? h / (w - gm::sprite_get_xoffset(sprite))
                                                        : w / (h - gm::sprite_get_yoffset(sprite)));
      }
      ASSERT_FALSE(repeats.empty());
      for (std::size_t k = 1; k < repeats.size(); ++k) {
        EXPECT_DOUBLE_EQ(repeats[k].first, repeats[0].first) << "layer " << k << " in the builder";
        EXPECT_DOUBLE_EQ(repeats[k].second, repeats[0].second) << "layer " << k << " in a picture";
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 5);
}

// An object stretched over its box is laid piece by piece along it, its ends
// on the box's first and last tile: every piece stays inside the box, which
// it covers, at its placed length and stretched further.
// A placed belt shows its band in the row the game stands it on: the lower
// row of its box, down to the floor under the box, not half a row above it.
// The cursor's preview shows it there too.
TEST_F(StandInPictures, ABeltsBandLiesOnTheFloorUnderItsBox) {
  const double belt = getSelectionFromAssetID(3, "BELT");
  ASSERT_GE(belt, 0);
  const double placedId = builderPlaceAsset(2 * kCell, kCell, 3, belt);
  ASSERT_NE(placedId, -4);
  runner_->step();
  auto* o = gm::instance<objBuilderPlacedObject>(placedId);
  ASSERT_NE(o, nullptr);
  builder_->selectedObject = 0;
  builder_->hoverAssetID = gm::noone;
  const double preview = recordNumber(getAssetPropertiesMap(3, belt), "spritePreview");
  const Box b = boxOf(*o);
  const double y = o->y;
  for (const bool placed : {true, false}) {
    SCOPED_TRACE(placed ? "placed" : "preview");
    const raster::Image image = renderAsBuilder(kWidth, kHeight, kBackground, [&] {
      if (placed)
        builderDrawPlacedObjects(false);
      else
        gm::draw_sprite(preview, 0, o->x, o->y);
    });
    // The box's faint fill, as in its top-left corner; the band and its rollers are what differ from it.
    const std::uint32_t fill = image.at(b.left, b.top) & 0x00FFFFFFu;
    int first = -1, last = -1;
    for (int row = b.top; row < b.top + b.height; ++row)
      for (int x = b.left; x < b.left + b.width; ++x)
        if ((image.at(x, row) & 0x00FFFFFFu) != fill) {
          if (first < 0) first = row;
          last = row;
        }
    EXPECT_GE(first, int(y)) << "the band begins above the belt's row";
    EXPECT_EQ(last, b.top + b.height - 1) << "the band ends above the floor";
  }
  builderDeleteAsset(placedId);
}

TEST_F(StandInPictures, AStretchedObjectsPiecesCoverItsBoxAndStayInside) {
  const gm::Value* kinds[] = {&assetCatalogue.tilePropertiesMap, &assetCatalogue.BGFGTilePropertiesMap,
                              &assetCatalogue.enemyPropertiesMap, &assetCatalogue.levelObjectPropertiesMap};
  int checked = 0;
  for (int category = 0; category < 4; ++category)
    for (std::size_t i = 0; i < kinds[category]->arrayLength(); ++i) {
      const gm::Value r = kinds[category]->at(i);
      if (!r.isNumber() || !gm::mapFromHandle(r.asReal())) continue;
      const double record = r.asReal();
      const bool across = recordHas(record, "stretchableHor"), upright = recordHas(record, "stretchableVer");
      if (!across && !upright) continue;
      const std::string id = gm::string(recordValue(record, "id"));
      if (id == "LINPLAT") continue;  // drawn by a case of its own
      for (double extra : {0.0, 3.0}) {
        SCOPED_TRACE(id + " stretched by " + std::to_string(int(extra)));
        const double placedId = builderPlaceAsset(2 * kCell, kCell, category, double(i));
        ASSERT_NE(placedId, -4);
        runner_->step();
        auto* o = gm::instance<objBuilderPlacedObject>(placedId);
        ASSERT_NE(o, nullptr);
        (across ? o->maskWidth : o->maskHeight) += extra;
        // The object's picture alone, without the outline of a chosen object.
        builder_->selectedObject = 0;
        builder_->hoverAssetID = gm::noone;
        const raster::Image image =
            renderAsBuilder(kWidth, kHeight, kBackground, [] { builderDrawPlacedObjects(false); });
        const Box b = boxOf(*o);
        builderDeleteAsset(placedId);
        EXPECT_GE(covered(image, b), 0.95) << b.left << "," << b.top << " " << b.width << "x" << b.height;
        int outside = 0;
        for (int y = 0; y < image.height(); ++y)
          for (int x = 0; x < image.width(); ++x)
            outside += (x < b.left || x >= b.left + b.width || y < b.top || y >= b.top + b.height) &&
                       (image.at(x, y) & 0x00FFFFFFu) != kBackground;
        EXPECT_EQ(outside, 0) << "drawn past the box " << b.left << "," << b.top << " " << b.width << "x"
                              << b.height;
        ++checked;
      }
    }
  EXPECT_GE(checked, 2 * 9);
}

// What a slope piece's name says of it: a floor's ramp (ground under it) or
// a ceiling's (ground over it), and the side where its ground reaches
// furthest into the ramp's row.
struct SlopeName {
  const char* suffix;
  bool floor, fullAtRight;
};
constexpr SlopeName kSlopeNames[] = {
    {"_SLOPE_RIGHT", true, false},      // high at the left, falling to the right
    {"_SLOPE_LEFT", true, true},        // high at the right
    {"_SLOPE_UP_RIGHT", false, false},  // a ceiling hanging lowest at the left
    {"_SLOPE_UP_LEFT", false, true},    // and at the right
};

const SlopeName* slopeNameOf(const std::string& id) {
  for (const SlopeName& n : kSlopeNames)
    if (id.ends_with(n.suffix)) return &n;
  return nullptr;
}

std::uint32_t mostCommonColour(const raster::Image& image, int left, int top, int width, int height) {
  std::map<std::uint32_t, int> counts;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) ++counts[image.at(x, y) & 0x00FFFFFFu];
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

class SlopePictures : public StandInPictures {
 protected:
  // The colour of the ground of the tileset a solid tile belongs to: of a
  // plain piece of its sheet, as the builder draws its tiles.
  std::uint32_t familyGround(double record) {
    double family = record;
    const gm::Value surrounding = recordValue(record, "autotileSurrounding");
    if (!recordHas(record, "autotilable") && surrounding.isArray() && surrounding.arrayLength() > 0)
      family = assetCatalogue.tilePropertiesMap
                   .at(std::size_t(surrounding.at(std::size_t{0}).at(std::size_t{1}).asReal()))
                   .asReal();
    const double sheet = recordValue(family, "sprite").asReal();
    const raster::Image piece =
        renderAsBuilder(16, 16, kBackground, [&] { gm::draw_sprite_part(sheet, 0, 16, 96, 16, 16, 0, 0); });
    return mostCommonColour(piece, 0, 0, 16, 16);
  }
};

// A placed slope shows its ramp where the game draws it and in its
// tileset's ground, so that it joins the tiles beside it: a floor's ramp in
// the row over its box, where the tiles beside it show their surface too,
// the box ground under it; a ceiling's box ground but for its lowest row,
// the ramp under that ground. Along the ramp the ground grows from its low
// end to its high end, the way the piece's name says.
TEST_F(SlopePictures, APlacedSlopeShowsItsRampInItsTilesetsGround) {
  constexpr std::uint32_t kLight = 0xF0F0F0;
  constexpr double kX = 64, kY = 96;  // the box from y - 16 to y + 16
  int checked[2] = {0, 0};
  for (std::size_t i = 0; i < assetCatalogue.tilePropertiesMap.arrayLength(); ++i) {
    const gm::Value r = assetCatalogue.tilePropertiesMap.at(i);
    if (!r.isNumber() || !gm::mapFromHandle(r.asReal())) continue;
    const std::string id = gm::string(recordValue(r.asReal(), "id"));
    const SlopeName* name = slopeNameOf(id);
    if (!name) continue;
    SCOPED_TRACE(id);
    const double placed = builderPlaceAsset(kX, kY, 0, double(i));
    ASSERT_NE(placed, -4);
    const platform_testing::AtScopeEnd remove([placed] { builderDeleteAsset(placed); });
    runner_->step();
    const auto draw = [] { builderDrawPlacedObjects(false); };
    const raster::Image dark = renderAsBuilder(256, 192, kBackground, draw);
    const raster::Image light = renderAsBuilder(256, 192, kLight, draw);
    // Opaque: the same over either ground.
    const auto opaque = [&](int left, int top, int width, int height) {
      int n = 0;
      for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
          n += (dark.at(x, y) & 0x00FFFFFFu) == (light.at(x, y) & 0x00FFFFFFu) &&
               (dark.at(x, y) & 0x00FFFFFFu) != kBackground;
      return double(n) / (width * height);
    };
    const auto* o = gm::instance<objBuilderPlacedObject>(placed);
    ASSERT_NE(o, nullptr);
    const Box b = boxOf(*o);
    const int groundHeight = name->floor ? b.height : b.height - 16;
    const int ramp = name->floor ? b.top - 16 : b.top + b.height - 16;
    EXPECT_GE(opaque(b.left, b.top, b.width, groundHeight), 0.95) << "the ground";
    if (name->floor) {
      EXPECT_LE(opaque(b.left, ramp - 16, b.width, 16), 0.05) << "over the ramp";
    }
    double previous = -1;
    for (int k = 0; k < 6; ++k) {
      const int from =
          name->fullAtRight ? b.left + k * b.width / 6 : b.left + b.width - (k + 1) * b.width / 6;
      const double fill = opaque(from, ramp, b.width / 6, 16);
      EXPECT_GT(fill, previous + 0.05) << "the ramp's sixth " << k << " from its low end";
      previous = fill;
      if (k == 0) {
        EXPECT_LE(fill, 0.25) << "the ramp's low end";
      } else if (k == 5) {
        EXPECT_GE(fill, 0.75) << "the ramp's high end";
      }
    }
    const double upper = opaque(b.left, ramp, b.width, 8), lower = opaque(b.left, ramp + 8, b.width, 8);
    if (name->floor) {
      EXPECT_GT(lower, upper + 0.2) << "a floor's ramp is ground under the diagonal";
    } else {
      EXPECT_GT(upper, lower + 0.2) << "a ceiling's ramp is ground over the diagonal";
    }
    EXPECT_EQ(mostCommonColour(dark, b.left, b.top, b.width, groundHeight), familyGround(r.asReal()))
        << "the ground of its tileset";
    ++checked[name->floor];
  }
  EXPECT_GT(checked[0], 0) << "no ceiling slope";
  EXPECT_GT(checked[1], 0) << "no floor slope";
}

// Each icon of the solid tiles' palette shows its piece: a tileset's and a
// slope's in their tileset's ground, a slope's ramp with its empty side
// where its name says; icons of pieces of different kinds differ in what is
// drawn on their plates, and those of one kind (the tilesets, or one slope
// in two tilesets) at least in colour.
TEST_F(SlopePictures, EachTileIconShowsItsPiece) {
  const double icons = getCategoryIconsSprite(0);
  const int w = int(gm::sprite_get_width(icons)), h = int(gm::sprite_get_height(icons));
  struct Icon {
    std::string id, kind;
    raster::Image image;
    std::vector<bool> drawn;
  };
  std::vector<Icon> shown;
  for (std::size_t k = 0;
       k < assetCatalogue.tilePropertiesMap.arrayLength() && k < gm::sprite_get_number(icons); ++k) {
    const gm::Value r = assetCatalogue.tilePropertiesMap.at(k);
    if (!r.isNumber() || !gm::mapFromHandle(r.asReal())) continue;
    const std::string id = gm::string(recordValue(r.asReal(), "id"));
    const SlopeName* name = slopeNameOf(id);
    if (!name && !recordHas(r.asReal(), "autotilable")) continue;
    SCOPED_TRACE(id);
    Icon icon{id,
              name ? name->suffix : "tileset",
              renderAsBuilder(w, h, kBackground, [&] { gm::draw_sprite(icons, double(k), 0, 0); }),
              {}};
    // The plate's face, left of the piece.
    const std::uint32_t face = icon.image.at(3, h / 2) & 0x00FFFFFFu;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) icon.drawn.push_back((icon.image.at(x, y) & 0x00FFFFFFu) != face);
    const std::uint32_t ground = familyGround(r.asReal());
    int inGround = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) inGround += (icon.image.at(x, y) & 0x00FFFFFFu) == ground;
    EXPECT_GE(inGround, w * h / 10) << "the icon shows its tileset's ground";
    if (name) {
      // Inside the plate's rim: the ground drawn in the outer thirds of the
      // piece, and where each third's ground begins and ends.
      const int inner = 4, third = (w - 2 * inner) / 3;
      struct Third {
        double mass = 0, top = 0, bottom = 0;
      };
      const auto measure = [&](int from) {
        Third t;
        for (int x = from; x < from + third; ++x) {
          int first = -1, last = -1;
          for (int y = inner; y < h - inner; ++y)
            if (icon.drawn[std::size_t(y * w + x)]) {
              if (first < 0) first = y;
              last = y;
              ++t.mass;
            }
          t.top += first, t.bottom += last;
        }
        t.top /= third, t.bottom /= third;
        return t;
      };
      const Third left = measure(inner), right = measure(w - inner - third);
      const Third& full = name->fullAtRight ? right : left;
      const Third& low = name->fullAtRight ? left : right;
      EXPECT_GT(full.mass, 1.15 * low.mass) << "the ramp's high side";
      if (name->floor) {
        EXPECT_GT(low.top, full.top + 3) << "a floor's empty side lies over its ramp's low end";
      } else {
        EXPECT_LT(low.bottom, full.bottom - 3) << "a ceiling's empty side lies under its ramp";
      }
    }
    shown.push_back(std::move(icon));
  }
  ASSERT_GT(shown.size(), 20u);
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Icon &a = shown[i], &b = shown[j];
      std::size_t differ = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          differ += a.kind == b.kind ? (a.image.at(x, y) & 0x00FFFFFFu) != (b.image.at(x, y) & 0x00FFFFFFu)
                                     : a.drawn[std::size_t(y * w + x)] != b.drawn[std::size_t(y * w + x)];
      EXPECT_GE(double(differ), 0.04 * double(w * h))
          << "the icons of " << a.id << " and " << b.id << " look alike";
    }
}

// The palettes the bar opens. Each menu's icons show their pieces, not one
// sign on plates of many colours: two icons whose drawings (what differs
// from the plate's face) are alike belong to pieces whose own pictures are
// alike in shape too, and where the icon is a picture of the piece it holds
// the colour the piece shows most.
struct Menu {
  const char* name;
  double category;
  const gm::Value* palettes;
  const gm::Value* records;
  bool showsThePiece;  // the level objects' icons are signs of what each is
};

TEST_F(StandInPictures, EachMenusIconsShowTheirPieces) {
  const Menu menus[] = {
      {"solid tiles", 0, &assetCatalogue.themeTiles, &assetCatalogue.tilePropertiesMap, true},
      {"background tiles", 1, &assetCatalogue.themeBGTiles, &assetCatalogue.BGFGTilePropertiesMap, true},
      {"foreground tiles", 1, &assetCatalogue.themeFGTiles, &assetCatalogue.BGFGTilePropertiesMap, true},
      {"enemies", 2, &assetCatalogue.themeEnemies, &assetCatalogue.enemyPropertiesMap, true},
      {"level objects", 3, &assetCatalogue.themeLevelObjects, &assetCatalogue.levelObjectPropertiesMap,
       false},
  };
  const auto colourOf = [](std::uint32_t p) { return p & 0x00FFFFFFu; };
  constexpr int kGrid = 16;  // a piece's shape, sampled on a grid whatever its size
  for (const Menu& menu : menus) {
    SCOPED_TRACE(menu.name);
    const double icons = getCategoryIconsSprite(menu.category);
    const int w = int(gm::sprite_get_width(icons)), h = int(gm::sprite_get_height(icons));
    // Every asset the menu offers in some theme.
    std::set<double> offered;
    for (const gm::Value& palette : menu.palettes->elements())
      for (std::size_t k = 0; palette.isArray() && k < palette.arrayLength(); ++k)
        offered.insert(palette.at(k).asReal());
    ASSERT_FALSE(offered.empty());
    struct Shown {
      std::string id;
      std::vector<bool> drawn, shape;
    };
    std::vector<Shown> shown;
    for (double index : offered) {
      const gm::Value r = menu.records->at(std::size_t(index));
      ASSERT_TRUE(r.isNumber() && gm::mapFromHandle(r.asReal()));
      Shown s{gm::string(recordValue(r.asReal(), "id")), {}, {}};
      SCOPED_TRACE(s.id);
      ASSERT_LT(index, gm::sprite_get_number(icons));
      const raster::Image icon =
          renderAsBuilder(w, h, kBackground, [&] { gm::draw_sprite(icons, index, 0, 0); });
      const std::uint32_t face = colourOf(icon.at(3, h / 2));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.drawn.push_back(colourOf(icon.at(x, y)) != face);
      // The piece's own picture: what it covers fully (the same over a black
      // ground and a white one), and the colour of most of that.
      const double sprite = recordValue(r.asReal(), "sprite").asReal();
      const gm::Value frame = recordValue(r.asReal(), "imgIndex");
      const int pw = int(gm::sprite_get_width(sprite)), ph = int(gm::sprite_get_height(sprite));
      const auto piece = [&](std::uint32_t ground) {
        return renderAsBuilder(pw, ph, ground, [&] {
          gm::draw_sprite(sprite, frame.isNumber() ? frame.asReal() : 0, gm::sprite_get_xoffset(sprite),
                          gm::sprite_get_yoffset(sprite));
        });
      };
      const raster::Image black = piece(0x000000), white = piece(0xFFFFFF);
      const auto covered = [&](int x, int y) { return colourOf(black.at(x, y)) == colourOf(white.at(x, y)); };
      std::map<std::uint32_t, int> counts;
      for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x)
          if (covered(x, y)) ++counts[colourOf(black.at(x, y))];
      // Its shape as an icon would show it: fitted to the grid, centred.
      const double fit = double(kGrid) / std::max(pw, ph);
      const int fw = std::max(1, int(pw * fit)), fh = std::max(1, int(ph * fit));
      for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
          const int fx = x - (kGrid - fw) / 2, fy = y - (kGrid - fh) / 2;
          s.shape.push_back(fx >= 0 && fy >= 0 && fx < fw && fy < fh &&
                            covered(std::min(pw - 1, int(fx / fit)), std::min(ph - 1, int(fy / fit))));
        }
      EXPECT_FALSE(counts.empty()) << "its picture covers nothing fully";
      if (menu.showsThePiece && !counts.empty()) {
        const std::uint32_t main = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                     return a.second < b.second;
                                   })->first;
        int inMain = 0;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) inMain += colourOf(icon.at(x, y)) == main;
        EXPECT_GE(inMain, w * h / 50) << "the icon does not show its piece's colour";
      }
      shown.push_back(std::move(s));
    }
    const auto differ = [](const std::vector<bool>& a, const std::vector<bool>& b) {
      std::size_t n = 0;
      for (std::size_t k = 0; k < a.size(); ++k) n += a[k] != b[k];
      return double(n) / double(a.size());
    };
    std::size_t compared = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        if (differ(shown[i].shape, shown[j].shape) < 0.1) continue;
        ++compared;
        EXPECT_GE(differ(shown[i].drawn, shown[j].drawn), 0.02)
            << "the icons of " << shown[i].id << " and " << shown[j].id << " look alike";
      }
    EXPECT_GE(compared, shown.size() - 1) << "pieces of different shapes: the check compares little";
  }

  // The layer bar's icons, one per layer, tell the layers apart in the same way.
  const double layers = kLayerIconsSprite;
  const int w = int(gm::sprite_get_width(layers)), h = int(gm::sprite_get_height(layers));
  std::vector<std::vector<bool>> drawn(5);
  for (int i = 0; i < 5; ++i) {
    const raster::Image icon = renderAsBuilder(w, h, kBackground, [&] { gm::draw_sprite(layers, i, 0, 0); });
    const std::uint32_t face = colourOf(icon.at(1, 1));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) drawn[std::size_t(i)].push_back(colourOf(icon.at(x, y)) != face);
  }
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j) {
      std::size_t differ = 0;
      for (std::size_t k = 0; k < drawn[0].size(); ++k)
        differ += drawn[std::size_t(i)][k] != drawn[std::size_t(j)][k];
      EXPECT_GE(double(differ), 0.04 * double(w * h))
          << "the layer icons " << i << " and " << j << " look alike";
    }
}

}  // namespace
}  // namespace morvick

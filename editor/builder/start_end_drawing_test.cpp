// The start and end areas as drawn: the draw calls per chunk kind, and spot
// checks of whole pixels in a rendered surface.
#include "editor/builder/start_end_drawing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/builder/builder_test_support.h"
#include "editor/builder/start_end_points.h"
#include "editor/catalogue/themes.h"
#include "platform/gamemaker/draw.h"
#include "platform/raster/image.h"

namespace morvick {
namespace {

using gm::Value;

// Shared by the recording functions, which are plain function pointers and so cannot carry a log
// of their own. It must be cleared before each recording.
std::vector<std::string> drawn;

// Ten significant digits print whole values such as 16777215 without an exponent or decimal point
// and keep halves such as 214.5.
std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.10g", v);
  return b;
}
void recColour(double c) { drawn.push_back("colour " + num(c)); }
void recAlpha(double a) { drawn.push_back("alpha " + num(a)); }
void recRect(double x1, double y1, double x2, double y2) {
  drawn.push_back("rect " + num(x1) + "," + num(y1) + " " + num(x2) + "," + num(y2));
}
void recSprite(double s, double f, double x, double y, double xs, double ys, double rot, double col,
               double alpha) {
  drawn.push_back("sprite " + num(s) + ":" + num(f) + " " + num(x) + "," + num(y) + " " + num(xs) + "x" +
                  num(ys) + " " + num(rot) + " " + num(col) + " " + num(alpha));
}
// The order must follow the fields of StartEndDrawCalls: colour, alpha, rectangle, sprite.
const StartEndDrawCalls kRecorder{recColour, recAlpha, recRect, recSprite};

const std::string kRed = "colour 3947747", kGreen = "colour 1616152", kHalf = "alpha 0.5";
const std::string kWhite = "colour 16777215", kOpaque = "alpha 1";

using testsupport::chunkKind;

class StartEndDrawing : public testsupport::BuilderFixture {
 protected:
  // Puts the runtime's drawing back even if a test stopped while the recorder was set, and undoes
  // theme changes before the base fixture goes down.
  void TearDown() override {
    setStartEndDrawCalls(nullptr);
    initThemes();
    BuilderFixture::TearDown();
  }
  // Sizes and positions count sections: w by h for the chunk, then column and row of the start
  // (sc, sr) and of the end (ec, er).
  void enter(double theme, const std::string& phase, double w, double h, double sc, double sr, double ec,
             double er) {
    runner_.reset();
    initThemes();
    chunkKind(theme, phase);
    chunkHeader.chunkWidth = w, chunkHeader.chunkHeight = h;
    enterBuilder();
    // Set a second time, like the positions after it, so the drawers see these values whatever
    // entering the builder left selected.
    chunkKind(theme, phase);
    builderSession.startChunkHor = sc, builderSession.startChunkVer = sr, builderSession.endChunkHor = ec,
    builderSession.endChunkVer = er;
    builder_->hideStartEndAreas = false;
    // At zoom 1 with the view at 0, surface pixels equal chunk pixels, so the expected corners can
    // be worked out as tile number times 16.
    builderView.builderViewZoom = 1;
    builderView.viewX = builderView.viewY = 0;
  }
  // The calls of one drawing as the builder object.
  std::vector<std::string> record(bool hideRedZone = false, bool deleteAreaTiles = false) {
    // Each recording starts from an empty log and hands back a copy, so an earlier result stays
    // valid after the next call.
    drawn.clear();
    setStartEndDrawCalls(&kRecorder);
    gm::with(*builder_, [&](gm::Instance&) { builderDrawStartEnd(hideRedZone, deleteAreaTiles); });
    setStartEndDrawCalls(nullptr);
    return drawn;
  }
  // Here r is the tile's grid row, one more than the picture row it fills: a tile at r = 37 covers
  // the cell at y 576 to 591. Switching off writes the -4 that the drawers read as no tile.
  static void solid(double c, double r, bool on = true) {
    gm::ds_grid_set(builderView.tileGrid, c, r,
                    on ? Value::array({c * 16, r * 16, 0, 900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) : Value(-4));
  }
  // The marks of a wholly empty wall, one 16-pixel cell per row from the top; x is the wall
  // column's left edge.
  static std::vector<std::string> wallMarks(double x, int rows) {
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r)
      out.push_back("rect " + num(x) + "," + num(r * 16) + " " + num(x + 15) + "," + num(r * 16 + 15));
    return out;
  }
};

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(StartEndDrawing, AnOrdinaryChunkOfFiveSections) {
  // Sections are 480 by 384 pixels here. The start in row 1 begins at y 384, so its zone runs from
  // 384 + 5 * 16 = 464 for 112 pixels, to 575. The end zone includes x 2400, which makes it 33
  // pixels wide against 32 for the start.
  enter(0, "OPEN", 5, 2, 0, 1, 4, 1);
  const std::vector<std::string> zones = {kRed, kHalf, "rect 0,464 31,575", "rect 2368,464 2400,575", kGreen};
  const std::vector<std::string> marks = {"rect 0,576 15,591", "rect 16,576 31,591", "rect 2368,576 2383,591",
                                          "rect 2384,576 2399,591"};
  const std::vector<std::string> marker = {kWhite, kOpaque, "sprite 741:0 16,560 1x1 0 16777215 1"};
  EXPECT_EQ(record(), join({zones, marks, marker}));
  // Floor tiles in row 37 take the marks away.
  for (double c : {0, 1, 148, 149}) solid(c, 37);
  EXPECT_EQ(record(), join({zones, marker}));
  // A chunk picture, or a custom phase: the marker alone.
  EXPECT_EQ(record(true), marker);
  chunkKind(0, "BOSS");
  EXPECT_EQ(record(), marker);
  chunkKind(0, "OPEN");
  // The drawn zone reaches further down than the no-build rectangle.
  EXPECT_EQ(getStartPointNoBuildCoordinates().at(std::size_t{3}), Value(560));

  // Deleting: the solid tiles of rows 30-37 go, background tiles stay, and the
  // marks show in the same call.
  for (double c : {0, 1, 148, 149})
    for (double r = 29; r <= 38; ++r) solid(c, r);
  // Lies in the same column and rows as the deleted solid tiles, so its survival shows that
  // deletion leaves the background grid alone.
  gm::ds_grid_set(builderView.bgTileGrid, 1, 33,
                  Value::array({16, 528, 1, 900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(record(false, true), join({zones, marks, marker}));
  // Rows 30 to 36 go with the zones and row 37 with the floor cells; 29 and 38 are the neighbours
  // that must stay on either side.
  for (double c : {0, 1, 148, 149}) {
    EXPECT_TRUE(gm::ds_grid_get(builderView.tileGrid, c, 29).isArray()) << c;
    for (double r = 30; r <= 37; ++r)
      EXPECT_FALSE(gm::ds_grid_get(builderView.tileGrid, c, r).isArray()) << c << "," << r;
    EXPECT_TRUE(gm::ds_grid_get(builderView.tileGrid, c, 38).isArray()) << c;
  }
  EXPECT_TRUE(gm::ds_grid_get(builderView.bgTileGrid, 1, 33).isArray());
  // Hidden areas and bonus chunks: nothing at all, nothing deleted.
  solid(0, 33);
  // The tile just placed at row 33 lies inside the start zone, so it would vanish if either early
  // return came after the deletion.
  builder_->hideStartEndAreas = true;
  EXPECT_TRUE(record(false, true).empty());
  builder_->hideStartEndAreas = false;
  chunkKind(0, "BONUS");
  EXPECT_TRUE(record(false, true).empty());
  EXPECT_TRUE(gm::ds_grid_get(builderView.tileGrid, 0, 33).isArray());
}

TEST_F(StartEndDrawing, ZoomRaiseAndTheStartMarker) {
  enter(0, "OPEN", 5, 2, 0, 1, 4, 1);
  builderView.builderViewZoom = 2;
  // Entry 2 is the start zone, after the colour and alpha calls. Edges double, then one pixel
  // comes off: 576 * 2 - 1 = 1151.
  EXPECT_EQ(record().at(2), "rect 0,928 63,1151");
  builderView.builderViewZoom = 1;
  // Raised three rows: taller at the top, the bottoms and the floor cells kept.
  chunkKind(4, "LEFTRIGHTFLAT");
  const std::vector<std::string> raised = record();
  EXPECT_EQ(raised.at(2), "rect 0,416 31,575");
  EXPECT_EQ(raised.at(3), "rect 2368,416 2400,575");
  // Entry 4 is the green colour, so 5 is the first floor mark, at the same y as without the raise.
  EXPECT_EQ(raised.at(5), "rect 0,576 15,591");
  chunkKind(0, "OPEN");
  struct Case {
    double width, column, row;
    std::string sprite;
  };
  // The middle cases pin where the marker turns round: with five columns 1 and 2 face right and 3
  // faces left, with four columns 1 faces right and 2 left. The one-section chunk is both first
  // and last column and counts as first.
  const Case cases[] = {
      {5, 4, 1, "sprite 741:0 2384,560 -1x1 0 16777215 1"},  // the section's last tile column, mirrored
      {1, 0, 1, "sprite 741:0 16,560 1x1 0 16777215 1"},
      {5, 1, 0, "sprite 745:0 720,0 1x1 0 16777215 1"},
      {5, 2, 1, "sprite 742:0 1200,768 1x1 0 16777215 1"},
      {5, 3, 1, "sprite 742:0 1680,768 -1x1 0 16777215 1"},
      {4, 1, 1, "sprite 742:0 720,768 1x1 0 16777215 1"},
      {4, 2, 1, "sprite 742:0 1200,768 -1x1 0 16777215 1"},
  };
  for (const Case& c : cases) {
    chunkHeader.chunkWidth = c.width;
    builderSession.startChunkHor = c.column, builderSession.startChunkVer = c.row;
    builderSession.endChunkHor = c.width - 1;
    // The marker is the last call of an ordinary chunk, so back() finds it however many floor
    // marks come before.
    EXPECT_EQ(record().back(), c.sprite) << c.width << " " << c.column;
  }
}

// At a zoom and a view whose edges un-zoom a hair short of a tile row, the
// rows under the zone still go.
TEST_F(StartEndDrawing, DeletingAtAZoomKeepsEveryRowOfTheZone) {
  enter(0, "OPEN", 5, 2, 0, 1, 4, 1);
  builderView.builderViewZoom = 2;
  // A lower edge that un-zooms slightly under 576 would fail an exact comparison and leave row 36
  // in place; row 29 staying shows that the tolerance does not take a row too many.
  builderView.viewY = 52.11;
  for (double c : {0, 1})
    for (double r = 29; r <= 38; ++r) solid(c, r);
  record(false, true);
  for (double c : {0, 1}) {
    EXPECT_TRUE(gm::ds_grid_get(builderView.tileGrid, c, 29).isArray()) << c;
    for (double r = 30; r <= 37; ++r)
      EXPECT_FALSE(gm::ds_grid_get(builderView.tileGrid, c, r).isArray()) << c << "," << r;
    EXPECT_TRUE(gm::ds_grid_get(builderView.tileGrid, c, 38).isArray()) << c;
  }
}

TEST_F(StartEndDrawing, ClockTowersFoyerAndVerticalChunks) {
  enter(2, "CLOCK_TOWER_LEFT", 1, 3, 0, 0, 0, 0);
  // A chunk of 480 by 1152 pixels. The start zone is at 9 * 16 = 144 and 1152 - 48 = 1104, the end
  // zone at 15 * 16 = 240 and the top. Each side is a complete sequence with its own colour reset,
  // and the top side has no marker.
  EXPECT_EQ(record(), join({{kRed, kHalf, "rect 144,1104 239,1151", kGreen},
                            wallMarks(0, 72),
                            {kWhite, kOpaque, "sprite 742:0 192,1152 1x1 0 16777215 1"},
                            {kRed, kHalf, "rect 240,0 335,47", kGreen},
                            wallMarks(464, 72),
                            {kWhite, kOpaque}}));
  // Filled walls but a gap at rows 10-12 of the left one.
  for (double r = 1; r <= 72; ++r) solid(0, r), solid(29, r);
  // Grid rows 11 to 13 are picture rows 10 to 12, so the marks start at y 160, 176 and 192.
  for (double r : {11, 12, 13}) solid(0, r, false);
  EXPECT_EQ(record(), (std::vector<std::string>{kRed, kHalf, "rect 144,1104 239,1151", kGreen,
                                                "rect 0,160 15,175", "rect 0,176 15,191", "rect 0,192 15,207",
                                                kWhite, kOpaque, "sprite 742:0 192,1152 1x1 0 16777215 1",
                                                kRed, kHalf, "rect 240,0 335,47", kGreen, kWhite, kOpaque}));
  // With the areas hidden the end side still resets the state, which gives the second white and
  // opaque pair.
  EXPECT_EQ(record(true), (std::vector<std::string>{kWhite, kOpaque, "sprite 742:0 192,1152 1x1 0 16777215 1",
                                                    kWhite, kOpaque}));
  // The same shapes from the combined drawer, in its own order.
  drawn.clear();
  // Called directly because builderDrawStartEnd uses the separate side drawers, so the log and the
  // recorder are handled by hand.
  setStartEndDrawCalls(&kRecorder);
  gm::with(*builder_, [&](gm::Instance&) { builderDrawStartEndVazazidorTower(); });
  setStartEndDrawCalls(nullptr);
  EXPECT_EQ(drawn,
            (std::vector<std::string>{kRed, kHalf, "rect 144,1104 239,1151", "rect 240,0 335,47", kGreen,
                                      "rect 0,160 15,175", "rect 0,176 15,191", "rect 0,192 15,207", kWhite,
                                      kOpaque, "sprite 742:0 192,1152 1x1 0 16777215 1"}));

  enter(2, "CLOCK_TOWER_RIGHT", 1, 3, 0, 0, 0, 0);
  const std::vector<std::string> right = record();
  EXPECT_EQ(right.at(2), "rect 144,0 239,47");
  // The end zone starts at 240 and its middle is 48 further, at 288; the scale is negative because
  // the marker stands on the end side.
  EXPECT_EQ(right.back(), "sprite 742:0 288,1152 -1x1 0 16777215 1");

  // Zoom 1.5 with the view at x 3: unrounded corners, the sprite's x rounded to even.
  enter(2, "CLOCK_TOWER_LEFT", 1, 3, 0, 0, 0, 0);
  builderView.builderViewZoom = 1.5;
  builderView.viewX = 3;
  const std::vector<std::string> zoomed = record();
  EXPECT_EQ(zoomed.at(2), "rect 214.5,1656 357.5,1727");
  // The index skips four calls up to the green colour, 72 wall marks and the white and opaque
  // pair. The marker's x is 214.5 + 3 * 24 = 286.5, a tie that goes to 286.
  EXPECT_EQ(zoomed.at(4 + 72 + 2), "sprite 742:0 286,1728 1.5x1.5 0 16777215 1");

  enter(2, "FOYER", 2, 1, 0, 0, 1, 0);
  // The end side comes first, in the second section: 480 + 240 = 720, with its wall at 944 over 24
  // rows. The ordinary part then adds the start zone, two floor marks and the marker, but no
  // second end zone.
  EXPECT_EQ(record(),
            join({{kRed, kHalf, "rect 720,0 815,47", kGreen},
                  wallMarks(944, 24),
                  {kWhite, kOpaque},
                  {kRed, kHalf, "rect 0,80 31,191", kGreen, "rect 0,192 15,207", "rect 16,192 31,207", kWhite,
                   kOpaque, "sprite 741:0 16,176 1x1 0 16777215 1"}}));

  enter(3, "FREEFALL", 2, 4, 1, 0, 1, 3);
  // The start section begins at x 480, and 12 columns further is 672. The log ends on the end
  // zone's rectangle, with no reset to white after it.
  EXPECT_EQ(record(false, true), (std::vector<std::string>{kRed, kHalf, "rect 672,0 767,47", kWhite, kOpaque,
                                                           "sprite 745:0 720,0 -1x1 0 16777215 1", kRed,
                                                           kHalf, "rect 672,1488 767,1535"}));
  EXPECT_EQ(record(true),
            (std::vector<std::string>{kWhite, kOpaque, "sprite 745:0 720,0 -1x1 0 16777215 1"}));
  enter(4, "ZIGZAGUP", 1, 4, 0, 3, 0, 0);
  EXPECT_EQ(record(), (std::vector<std::string>{kRed, kHalf, "rect 192,1488 287,1535", kWhite, kOpaque,
                                                "sprite 742:0 240,1536 1x1 0 16777215 1", kRed, kHalf,
                                                "rect 192,0 287,47"}));
}

// Rendered: the zones' colours at alpha 0.5 over black, and the colour and
// alpha each case leaves behind.
TEST_F(StartEndDrawing, PixelsAndTheDrawStateLeftBehind) {
  // Allows one step of rounding when a colour is blended at half alpha.
  const auto near = [](int a, int b) { return a - b <= 1 && b - a <= 1; };
  enter(0, "OPEN", 5, 2, 0, 1, 4, 1);
  double colour = 0, alpha = 0;
  // The surface is 16 pixels wider than the 2400-pixel chunk, so the end zone's inclusive right
  // corner at x 2400 can be sampled.
  const raster::Image im = renderAsBuilder(2416, 640, 0, [&] {
    builderDrawStartEnd();
    colour = gm::draw_get_colour(), alpha = gm::draw_get_alpha();
  });
  EXPECT_EQ(colour, 16777215);
  EXPECT_EQ(alpha, 1);
  const auto rgb = [&](int x, int y) {
    const raster::Pixel p = im.at(x, y);
    return std::vector<int>{raster::red(p), raster::green(p), raster::blue(p)};
  };
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 464}, {31, 575}, {2368, 464}, {2400, 575}}) {
    const std::vector<int> c = rgb(x, y);
    // The runtime keeps red in the lowest byte: 3947747 is red 227, green 60, blue 60, and half of
    // that over black is about 113, 30, 30.
    EXPECT_TRUE(near(c[0], 113) && near(c[1], 30) && near(c[2], 30))
        << x << "," << y << ": " << c[0] << " " << c[1];
  }
  // Points one pixel outside a zone's edges, and one below the floor marks, which end at y 591.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{32, 500}, {0, 463}, {2367, 500}, {20, 600}})
    EXPECT_EQ(rgb(x, y), (std::vector<int>{0, 0, 0})) << x << "," << y;
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 576}, {31, 591}, {2399, 591}}) {
    const std::vector<int> c = rgb(x, y);
    // The green 1616152 is 24, 169, 24, so half over black is about 12, 84, 12.
    EXPECT_TRUE(near(c[0], 12) && near(c[1], 84) && near(c[2], 12)) << x << "," << y << ": " << c[1];
  }
  const std::filesystem::path folder = std::filesystem::current_path() / "frames";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(raster::save_png(im, folder / "start_end_ordinary.png"));

  // A vertical chunk leaves its end zone's red at alpha 0.5.
  enter(3, "FREEFALL", 2, 4, 1, 0, 1, 3);
  // The picture is dropped here; the drawing runs for the state it leaves.
  renderAsBuilder(960, 1536, 0, [&] {
    builderDrawStartEnd();
    colour = gm::draw_get_colour(), alpha = gm::draw_get_alpha();
  });
  EXPECT_EQ(colour, 3947747);
  EXPECT_EQ(alpha, 0.5);
  // A tower ends white and opaque; hidden areas leave the state alone.
  enter(2, "CLOCK_TOWER_LEFT", 1, 3, 0, 0, 0, 0);
  const raster::Image tower = renderAsBuilder(480, 1152, 0, [&] {
    builderDrawStartEnd();
    colour = gm::draw_get_colour(), alpha = gm::draw_get_alpha();
  });
  EXPECT_EQ(colour, 16777215);
  EXPECT_EQ(alpha, 1);
  EXPECT_TRUE(near(raster::green(tower.at(8, 600)), 84));    // a wall mark in column 0
  EXPECT_TRUE(near(raster::green(tower.at(471, 600)), 84));  // and in column 29
  EXPECT_TRUE(near(raster::red(tower.at(144, 1104)), 113));  // the start zone's corner
  // One pixel left of the zone must still be black, which fixes its edge at exactly 144.
  EXPECT_EQ(raster::red(tower.at(143, 1104)), 0);
  EXPECT_TRUE(raster::save_png(tower, folder / "start_end_tower.png"));
  builder_->hideStartEndAreas = true;
  renderAsBuilder(16, 16, 0, [&] {
    // Neither value is one the drawers set, so finding both unchanged shows that the early return
    // comes before any colour or alpha call.
    gm::draw_set_colour(255);
    gm::draw_set_alpha(0.25);
    builderDrawStartEnd();
    colour = gm::draw_get_colour(), alpha = gm::draw_get_alpha();
  });
  EXPECT_EQ(colour, 255);
  EXPECT_EQ(alpha, 0.25);
}

}  // namespace
}  // namespace morvick

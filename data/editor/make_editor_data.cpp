// Writes the editor's stand-in bundled files into a folder:
//   Sprites/sprites.txt and Sprites/<index>.png  placeholder pictures: a coloured frame with the
//                                                asset number (and frame number) drawn in it; the
//                                                sprite of index n is named "spr<n>"
//   Sounds/sounds.txt and Sounds/<index>.wav     short tones; music tracks long enough to loop; the
//                                                sound of index n is named "snd<n>"
//   Font/...                                     the system's free faces under the editor's names
//   Misc/Translations.txt                        English texts for the keys in use
//   DLL/RemoveSubstring.dll                      stand-in file of the outside text library
//
//   make_editor_data OUTPUT_FOLDER
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/editor/level_object_stand_ins.h"
#include "data/editor/revuraza_stand_ins.h"
#include "data/editor/solid_tile_stand_ins.h"
#include "data/editor/tutorial_stand_ins.h"
#include "data/editor/vadudivi_stand_ins.h"
#include "data/editor/vazazidor_stand_ins.h"
#include "data/editor/zezeziduz_stand_ins.h"
#include "editor/catalogue/backgrounds.h"
#include "editor/catalogue/basic_mode_options.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/text/asset_descriptions.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/sprite.h"
#include "platform/raster/image.h"
#include "platform/raster/raster.h"

namespace {

namespace fs = std::filesystem;
using raster::Image;
using raster::Pixel;
using raster::rgba;

// --- Sprites --------------------------------------------------------------------------------------

struct SpriteFacts {
  int frames = 1, width = 32, height = 32, xorigin = 0, yorigin = 0;
};

const bgfg::StandIns kThemeStandIns[] = {vadudivi::kStandIns, vazazidor::kStandIns, zezeziduz::kStandIns,
                                         revuraza::kStandIns, solid_tiles::kStandIns};

// Every index below this is a sprite; those not listed get the default facts.
constexpr int kSpriteCount = 1000;

// The backdrop behind dialogs, and the menu message's tile sheet, drawn as one seamless panel.
// The menu background's layers, front to back (the builder's too in one theme's set), and
// the car strips between them: a town at night under falling snow.
constexpr int kMenuLayers[] = {787, 788, 789, 791, 793};
// The lanes of the road, and the pavements that the furthest lane carries
// above it and the nearest below it: they close the scene between the
// houses and the road while the houses slide in, and below the road.
constexpr int kLaneHeight = 40, kFarPavement = 24, kNearPavement = 25;
constexpr int kFarLane = 842, kNearLane = 834;
// The menus' large window, and the clear band below its panel.
constexpr int kLargeWindow = 830, kLargeWindowFoot = 64;
constexpr int kCarStrips[] = {832, 834, 836, 837, 839, 840, 842};
constexpr int kMessageBackdrop = 827, kMessageTiles = 835, kHeaderBar = 857, kFramePieces = 28;
constexpr int kThreeSlices[] = {425, 965, 154, 906, 811, 943, 923, 380, 884};
// Windows and panels that pages draw their contents on: opaque, with a thin rim and no number.
// The layer bar, the medium window, the account pages' error box, and two
// pictures the pages only measure (the card's title line, the list's name band).
constexpr int kPanels[] = {1, 2, 3, 236, 830, 957, 959, 55, 101, 647, 467, 936, 868, 421, 855, 982};
// The chunk card's pieces: the author's panel, the picture's frame and its
// stand-in, the row's buttons and the control that switches to the author.
// The builder's bars: the brush bar with its panel, the favourites bar's
// end and body, and the start markers.
constexpr int kBrushPanel = 13, kFavoritesBarEnd = 21, kFavoritesBarBody = 22;
constexpr int kStartEdgeMarker = 741, kStartBottomMarker = 742, kStartTopMarker = 745;
// The main menu's picture, its button plate and the glow over the selected
// one; the new-chunk wizard's plates (section headings, list rows, the create
// button), theme pictures, their frame and the list arrows.
constexpr int kTitlePicture = 826, kTitleGlow = 829;
// The parts of the gears and pendulums the builder draws beside their hub,
// and the lamps laid over two enemies as they are drawn.
constexpr int kPlatformEnd = 665, kPlatformLink = 666, kHazardLink = 668, kGearHazardEnd = 669,
              kPendulumHazardEnd = 672;
constexpr std::pair<int, int> kEnemyOverlays[] = {{304, 663}, {897, 65}};  // overlay, the enemy's sprite
// The dropdowns' arrows, pointing right as they stand (the dropdown turns
// them), and the button behind the menus' one.
constexpr int kDropdownArrows[] = {606, 937};
constexpr int kDropdownButton = 746;
// The ring the builder draws on each point of a placed object's path, over the object.
constexpr int kPathPoint = 42;
// The dropdowns' boxes, list rows (three kinds of left cap, middle,
// highlighted middle and right cap) and row selector: the dropdown stretches
// a middle piece by the width between the caps, so only its first column is
// drawn, which the stretch makes exactly that wide.
// The browser's search buttons are laid the same way: left end, middle and
// right end, then the three again under the mouse.
constexpr int kDropdownBoxes[] = {772, 817, 770, 859}, kDropdownRows[] = {226, 185}, kDropdownSelector = 368,
              kBrowserButtons = 962;
// The builder's chunk list: its rows and its scroll arrow (the lower one flipped).
constexpr int kChunkListRow = 56, kChunkListArrow = 59;
// The enemy palette's icon strip: one frame per enemy record.
constexpr int kEnemyIcons = 25;
// The solid tiles' palette icons: one frame per record, each showing its piece.
constexpr int kTileIcons = 23;
// The background and foreground tiles' palette icons: one frame per record, each showing its piece.
constexpr int kDecorIcons = 24;
// The layer bar's icons, one per edit layer, drawn tinted by the bar.
constexpr int kLayerIcons = 833;
constexpr int kLevelObjectIcons = 26;
// Plates of one colour, lighter when selected (the page buttons' sizing piece among them).
constexpr int kPlates[] = {828, 845, 850, kChunkListRow, 11};
// The band behind a section's heading in the wizard and the older pages:
// drawn from its left end at the heading's point, the label standing on it.
constexpr int kSectionHeadingBand = 844;
constexpr int kWizardThemePictures = 848, kWizardPictureFrame = 849, kWizardListArrows = 847;
// The chunk grid's picture of an entry without one, and the overlay over every real picture.
constexpr int kGridEmptyPicture = 851, kGridPictureOverlay = 853;
// The stretch handles: across, up and down, and at the corners.
constexpr int kHorStretchHandle = 992, kVerStretchHandle = 993, kCornerStretchHandle = 994;
// The option widgets' random button and rotation icon.
constexpr int kRandomButton = 43, kRotationIcon = 45;
// The chunk card's vote highlight (0 like, 1 dislike), and the bolt pair's picture across.
constexpr int kVoteHighlight = 597, kBoltPairAcross = 888;
constexpr int kPlaysBackdrop = 248, kAuthorPanel = 841, kPictureFrame = 119, kNoPicture = 322,
              kRowButton = 352, kSwitchControl = 102;
// Plain ornaments drawn under a dialog's texts: no number.
constexpr int kOrnaments[] = {942, 872};
// Buttons whose picture is the whole button: a plate with a sign, no number.
constexpr int kBackButtonOld = 831, kCreateButton = 908, kBackButton = 370;
// The tutorial's two speakers' portraits.
constexpr int kFirstSpeaker = 505, kSecondSpeaker = 950, kPortraitWidth = 200, kPortraitHeight = 300;
// The conveyor belt moving right (its record's sprite) and moving left.
constexpr int kBeltRight = 615, kBeltLeft = 617, kBeltPreview = 623;
// The laser platforms' caps (0 left or top, 1 right or bottom), the glitch
// arc's peak handle and the picture of an asset the catalogue does not know.
constexpr int kLaserCaps = 166, kVerticalLaserCaps = 526, kPeakHandle = 708, kUnknownAsset = 735;

// What the editor computes with: frame counts, sizes and origins. Everything else is free.
// A layer of the builder's theme backgrounds: its place in its set (0 the
// front) and the set's size.
struct BackdropLayer {
  int place, count;
};

// The layers of every theme's background sets, from the table the builder reads.
std::map<int, BackdropLayer> builderBackdropLayers() {
  morvick::initBackgrounds();
  std::map<int, BackdropLayer> layers;
  const auto isLayer = [](const gm::Value& v) {
    return v.isArray() && v.arrayLength() == 3 && v.at(std::size_t{0}).isNumber();
  };
  const auto addSet = [&](const gm::Value& set) {
    const std::size_t n = set.arrayLength();
    for (std::size_t k = 0; k < n; ++k)
      if (isLayer(set.at(k)))
        layers.emplace(int(set.at(k).at(std::size_t{0}).asReal()), BackdropLayer{int(k), int(n)});
  };
  for (const gm::Value& theme : morvick::themeCatalogue.backgroundInfo.elements()) {
    if (!theme.isArray() || theme.arrayLength() == 0) continue;
    if (isLayer(theme.at(std::size_t{0}))) {
      addSet(theme);
    } else {
      for (const gm::Value& set : theme.elements())
        if (set.isArray()) addSet(set);
    }
  }
  return layers;
}

std::map<int, SpriteFacts> spriteFacts() {
  std::map<int, SpriteFacts> f;
  // Asset menu panel, frames 0-8: its origin on its right edge, where the
  // bar begins, so that it slides in by its width; the 600-pixel bar stands
  // centred on its origin, so the brush bar's anchor sits 60 pixels above
  // the view's bottom.
  f[1] = {9, 480, 720, 480, 360};
  f[2] = {2, 101, 601, 0, 300};    // the asset bar about its anchor: 0 advanced, 1 basic mode
  f[3] = {1, 480, 360, 480, 360};  // above the panel on tall screens: origin bottom right
  for (int i : {4, 5, 8, 9}) f[i] = {1, 48, 48, 0, 0};  // save, load, settings and play
  f[6] = {2, 80, 32, 0, 0};                             // background/foreground toggle: 0 at rest, 1 hovered
  f[10] = {1, 48, 48, 0, 0};                            // the random type's icon
  // Sizes the page buttons by its width: 26 pixels with the margins, the room
  // left of the grid inside the panel.
  f[11] = {1, 6, 16, 0, 0};
  f[12] = {1, 24, 24, 0, 12};  // page arrow, pointing right
  // Brush bar and panel: the origin on the bottom edge at the seam between
  // the 87-pixel bar and the 400-pixel panel; 0 advanced, 1 basic mode.
  f[13] = {2, 487, 420, 86, 419};
  for (int i : {14, 15, 16, 17}) f[i] = {1, 32, 32, 0, 0};
  f[18] = {1, 16, 16, 8, 16};  // slider knob: its origin on the picture's bottom edge, drawn on the bar's top
  f[19] = {1, 32, 32, 0, 0};
  // Favourites bar: the end with its origin on its right edge (mirrored for
  // the right end), the body one pixel wide, stretched: 1 behind a slot, 0 between slots.
  f[21] = {1, 16, 56, 16, 0};
  f[22] = {2, 1, 56, 0, 0};
  // Category icon strips: one frame per record of the category.
  for (int i : {23, 24, 25, 26}) f[i] = {320, 48, 48, 0, 0};
  // The builder's frame pieces, laid 8 pixels apart between 16-pixel corners:
  // the top edge 8 wide, the left edge 8 tall.
  f[28] = {1, 8, 16, 0, 0};
  f[29] = {1, 16, 8, 0, 0};
  for (int i : {30, 31}) f[i] = {1, 16, 16, 0, 0};
  for (int i : {32, 35, 36, 37, 43}) f[i] = {2, 24, 24, 12, 12};  // arrows: 0 normal, 1 highlighted
  // The option widgets' arrows take their origin at the tail (left) or top edge.
  f[32] = {2, 24, 24, 0, 12};
  f[35] = {2, 24, 24, 0, 12};
  f[36] = {2, 24, 24, 12, 0};
  f[33] = {2, 16, 8, 8, 0};   // speed arrows
  f[34] = {6, 48, 12, 0, 0};  // option switch: off at 0, on at 5, the frames between animate
  f[42] = {1, 16, 16, 8, 8};
  f[44] = {5, 12, 12, 0, 0};    // speed bar segment, five frames
  f[45] = {3, 32, 32, 16, 16};  // rotation icon
  f[47] = {2, 32, 32, 16, 16};
  // Grid art at the zoom steps 1, 1.5, 2, 2.5 and 3: one section, origin top-left.
  const std::array<std::pair<int, double>, 5> grids{{{48, 1}, {50, 1.5}, {52, 2}, {53, 2.5}, {54, 3}}};
  for (auto [i, z] : grids) f[i] = {1, int(480 * z), int(384 * z), 0, 0};
  f[94] = {1, 500, 4, 250, 0};
  f[99] = {2, 32, 32, 0, 16};  // the checkmark and its highlight
  // The chunk cards (101 of the load page, 647 of the browser) about their
  // centre, where the large window puts them: wide enough for the 532 x 298
  // picture with the details column right of it, tall enough for the title
  // above it and the votes and buttons below, and inside a 1280 x 720 window.
  f[101] = {1, 900, 560, 450, 280};
  // Beside the chunk's card (0, 1 hovered) and beside the author's (2, 3).
  f[kSwitchControl] = {4, 48, 48, 24, 24};
  f[119] = {1, 532, 298, 266, 149};  // the card picture's frame, about the picture's centre
  f[120] = {2, 32, 32, 16, 16};
  // The horizontal laser platform's caps, each over the end tile of its
  // two-tile-high box, drawn from the box's left edge and its bottom.
  f[kLaserCaps] = {2, 16, 32, 0, 32};
  f[236] = {1, 700, 500, 350, 250};
  // The create-account page's create and back buttons (and the account page's
  // save and cancel): the page steps them w - 40 apart from 30 pixels inside
  // the panel's right edge and puts the spinner at (116, 38), so the plate
  // stands inside the picture's transparent margins, about that point.
  f[kCreateButton] = {4, 232, 76, 0, 0};  // 0/1 normal/selected, 2/3 busy
  f[kBackButton] = {2, 232, 76, 0, 0};
  // The card's play count backdrop, standing on the picture's lower-left corner.
  f[248] = {1, 100, 30, 0, 30};
  f[277] = {8, 32, 32, 16, 16};  // loading spinner
  f[322] = {1, 532, 298, 0, 0};  // the card picture's stand-in: a chunk picture's size, drawn by its corner
  // The card's row buttons, 0 normal, 1 selected, origin top-left: the
  // plate fills the hit box (half the height in from each end), where the
  // neighbours' clear ends overlap, and stops short of the 3 rows that hang
  // below the card; its label, centred 22 right of the middle, is up to 190 wide.
  f[kRowButton] = {2, 284, 48, 0, 0};
  f[365] = {1, 64, 64, 32, 32};  // the card's loading spinner, turned about the point it marks
  f[421] = {1, 420, 40, 0, 0};
  // The account pages' header icon: its origin on its left edge, level with the title.
  f[453] = {1, 48, 48, 0, 24};
  f[465] = {16, 96, 96, 48, 48};  // profile icons, one per frame
  f[467] = {1, 90, 140, 90, 0};   // layer bar: origin at its top right
  f[475] = {1, 500, 4, 250, 0};
  // The tutorial's speakers: the portraits stand on the view's bottom edge
  // in its lower corners, 10 pixels in, their heads above the text box. The
  // tutorial draws the first at 150 pixels left of the view and the second
  // (mirrored) 100 pixels right of it, both 300 pixels below its bottom.
  f[kFirstSpeaker] = {1, kPortraitWidth, kPortraitHeight, -160, 300 + kPortraitHeight};
  // The vertical laser platform's caps, each over one tile: the top cap drawn
  // from a tile below the mask's top, the bottom one from the mask's bottom.
  f[kVerticalLaserCaps] = {2, 16, 16, 0, 16};
  f[585] = {1, 32, 32, 16, 16};
  f[597] = {8, 64, 64, 0, 0};
  f[615] = {4, 32, 32, 16, 16};
  f[617] = {4, 32, 32, 16, 16};
  f[647] = {1, 900, 560, 450, 280};
  f[664] = {1, 32, 32, 16, 16};
  // The gears' and pendulums' arms: links drawn from the hub outwards along
  // the arm, centred on it, and the end pieces centred on the arm's end.
  f[kPlatformEnd] = {1, 32, 32, 16, 16};
  for (int i : {kPlatformLink, kHazardLink}) f[i] = {1, 16, 8, 0, 4};
  for (int i : {kGearHazardEnd, kPendulumHazardEnd}) f[i] = {1, 32, 32, 16, 16};
  for (int i : {741, 742, 745}) f[i] = {1, 32, 32, 16, 32};
  f[744] = {1, 220, 2, 110, 1};  // the browser's row separator, centred on its origin
  // The menu background: five layers taller than 400 design pixels once
  // doubled, all of one size, since the builder shows them as one of its
  // theme's backgrounds too; and seven car strips. The furthest lane's
  // pavement stands above its origin, up to the further houses' lowest
  // row as they begin to slide in; the nearest lane's reaches the view's bottom.
  for (int i : kMenuLayers) f[i] = {1, 640, 360, 0, 0};
  for (int i : kCarStrips) f[i] = {1, 400, kLaneHeight, 0, 0};
  f[kFarLane] = {1, 400, kFarPavement + kLaneHeight, 0, kFarPavement};
  f[kNearLane] = {1, 400, kLaneHeight + kNearPavement, 0, 0};
  // Dropdown: three-slice boxes and row selector, list rows of three kinds
  // (left cap, middle, highlighted middle, right cap each), the arrow and its button.
  for (int i : {772, 817, 770, 859}) f[i] = {3, 16, 40, 0, 0};
  f[368] = {3, 8, 24, 0, 12};
  for (int i : {226, 185}) f[i] = {12, 8, 32, 0, 0};
  f[746] = {2, 32, 32, 16, 16};
  for (int i : {606, 937}) f[i] = {1, 16, 16, 8, 8};
  // The main menu's picture: wide enough that the button column, centred
  // 10 pixels right of its origin, stands on it.
  f[826] = {1, 440, 240, 220, 120};
  // The backdrop behind dialogs and windows, centred on the view: it dims
  // the whole view at the larger resolution too.
  f[kMessageBackdrop] = {1, 1920, 1080, 960, 540};
  f[828] = {2, 340, 64, 170, 32};  // button plate: 0 normal, 1 selected; holds the longest label
  f[829] = {1, 340, 64, 170, 32};
  // The older large window, centred on its origin: drawn at the menus' scale
  // of 0.6 it holds the settings rows and the new-chunk wizard's columns,
  // which lie at unscaled offsets up to some 830 pixels right of its left edge
  // and 380 below its top.
  f[830] = {1, 1500, 900, 750, 450};
  f[831] = {2, 48, 48, 0, 0};            // the older window's back button: origin top-left
  f[833] = {5, 32, 32, 0, 0};            // one layer icon per layer
  f[kMessageTiles] = {9, 32, 32, 0, 0};  // menu message tiles: corners, edges and the middle
  // The menu message's top and bottom pieces, centred on the point they are drawn at.
  for (int i : {942, 872}) f[i] = {1, 200, 12, 100, 6};
  // The author's panel, centred on the point the author's block is centred on.
  f[kAuthorPanel] = {1, 560, 300, 280, 150};
  // The settings page's header bar, tinted when drawn: behind a section's
  // title, ending before the rows' stripes begin.
  f[kHeaderBar] = {1, 200, 20, 0, 0};
  // A section's heading band, from its left end: the pages draw it at half
  // width (180 pixels at the menus' scale), which holds the longest heading
  // begun 30 pixels in and ends before the next section's heading.
  f[kSectionHeadingBand] = {1, 600, 48, 0, 0};
  // The new-chunk wizard: list rows (0 plain, 1 chosen), theme icons with
  // their origin on the right edge, list arrows (0 up, 1 down), the theme
  // pictures in their frame and the create button about its centre.
  f[845] = {2, 180, 28, 0, 0};
  f[846] = {10, 24, 24, 24, 12};
  f[847] = {2, 32, 16, 16, 8};
  f[848] = {10, 240, 136, 0, 0};
  f[849] = {1, 244, 140, 0, 0};
  f[850] = {2, 300, 64, 150, 32};
  // The chunk grid: empty picture and overlay centred on the picture area,
  // the name band, the count pill (ends and middle) standing on its point,
  // its icons, the verified badge, and the scroll track and thumb (three
  // pieces each, the thumb's again highlighted).
  f[851] = {1, 240, 135, 120, 67};
  f[853] = {1, 240, 135, 120, 67};
  f[855] = {1, 244, 36, 0, 0};
  f[843] = {3, 8, 24, 0, 24};
  for (int i : {924, 930, 938}) f[i] = {1, 16, 16, 0, 8};
  f[941] = {1, 24, 24, 12, 12};
  f[947] = {3, 12, 1, 0, 0};
  f[979] = {6, 12, 8, 0, 0};
  // The older chunk list: entry frame (0 normal, 1 selected), the scroll
  // arrow button and the two arrows drawn over it.
  f[982] = {2, 374, 72, 0, 0};
  for (int i : {986, 987, 988}) f[i] = {2, 24, 24, 0, 0};
  // The builder's chunk list: panel, rows (0 at rest, 1 hovered), half-size
  // theme icons and the scroll arrows (0 normal, 1 hovered, 2 cannot
  // scroll); the panel is taller than two arrows.
  f[55] = {1, 400, 300, 200, 150};
  f[56] = {2, 340, 56, 0, 0};
  f[59] = {3, 24, 24, 0, 0};
  f[776] = {10, 64, 64, 0, 0};
  f[868] = {1, 64, 16, 32, 0};
  f[888] = {2, 32, 32, 16, 16};
  // Stretch handles: across (x origin on its left edge), up and down (x
  // origin centred), and the corner handle centred on its origin.
  f[992] = {1, 16, 32, 0, 16};
  f[993] = {1, 32, 16, 16, 0};
  f[994] = {1, 22, 22, 11, 11};
  f[904] = {1, 100, 100, 50, 50};
  f[918] = {1, 32, 32, 16, 16};
  f[936] = {1, 700, 500, 350, 0};
  f[kSecondSpeaker] = {1, kPortraitWidth, kPortraitHeight, -110, 300 + kPortraitHeight};
  f[kPeakHandle] = {1, 16, 16, 8, 8};  // centred on the arc's apex
  // The unknown asset's placeholder covers its one-tile box above its position.
  f[kUnknownAsset] = {1, 16, 16, 0, 16};
  // The card's like and dislike buttons: 0 not voted, 1 voted.
  for (int i : {952, 913}) f[i] = {2, 48, 48, 0, 24};
  // The large window, centred: wide enough for the chunk grid's four
  // columns of 244-pixel boxes with its scroll bar beside them, and for the
  // browser's filter column, panel and scroll bar side by side; tall enough
  // for the grid's three rows below the header's divider.
  f[957] = {1, 1100, 660, 550, 330};
  // The browser panel, centred: it holds the three-column card grid under
  // its bar, clear of the filter column on its left.
  f[959] = {1, 744, 452, 372, 226};
  f[962] = {6, 10, 30, 0, 0};   // the browser's buttons: frames 0-5
  f[966] = {1, 48, 48, 0, 24};  // the chunk lists' header icon, placed like the account icon
  f[972] = {1, 500, 4, 250, 0};
  f[975] = {1, 700, 4, 350, 0};
  // Three-slice buttons and fields: frame 0 left cap, 1 middle, 2 right cap,
  // one pixel wide each: their middle is stretched by the width left between
  // the caps, which it fills exactly at that width.
  for (int i : kThreeSlices) f[i] = {3, 1, 48, 0, 0};
  // Back buttons: image 1 under the mouse.
  for (int i : {456, 678}) f[i] = {2, 48, 48, 24, 24};
  // Background and foreground pieces: one frame per variant, autotiled pieces times their variants.
  for (int i : {40,  64,  131, 180, 208, 265, 281, 282, 283, 303, 323, 324, 325, 328, 340, 341, 435, 487,
                509, 515, 612, 620, 654, 673, 747, 781, 806, 883, 885, 909, 921, 925, 956, 967, 974})
    f[i] = {2, 32, 32, 0, 0};
  for (int i : {0,   82,  249, 251, 252, 253, 256, 257, 258, 260, 261, 263, 268, 270, 272,
                273, 280, 286, 326, 330, 331, 332, 333, 339, 343, 374, 503, 546, 577, 590,
                649, 715, 732, 771, 792, 812, 886, 892, 895, 905, 922, 935, 963})
    f[i] = {3, 32, 32, 0, 0};
  for (int i : {158, 161, 181, 229, 246, 266, 276, 312, 319, 329, 338, 495, 524, 538, 660, 985})
    f[i] = {4, 32, 32, 0, 0};
  for (int i : {274, 275, 335, 337}) f[i] = {5, 32, 32, 0, 0};
  for (int i : {317, 318, 544, 548}) f[i] = {6, 32, 32, 0, 0};
  for (int i : {247, 250, 284, 320, 321}) f[i] = {9, 32, 32, 0, 0};
  f[873] = {32, 32, 32, 0, 0};
  f[363] = {64, 32, 32, 0, 0};
  // Pictures placed by their own metrics: the statue by its origin, the trees by their y origin,
  // the boss room pieces by their height (a few pixels more than their masks).
  f[232] = {1, 80, 120, 40, 112};
  f[233] = {6, 48, 118, 0, 110};
  f[234] = {6, 48, 117, 0, 109};
  f[287] = {1, 208, 133, 0, 0};
  f[288] = {1, 96, 70, 0, 0};
  f[289] = {1, 208, 135, 0, 0};
  f[292] = {1, 96, 69, 0, 0};
  f[293] = {1, 144, 118, 0, 0};
  f[294] = {1, 128, 39, 0, 0};
  f[296] = {1, 144, 132, 0, 0};
  f[297] = {1, 80, 69, 0, 0};
  f[298] = {1, 144, 118, 0, 0};
  f[299] = {1, 80, 39, 0, 0};
  f[300] = {1, 16, 115, 0, 0};
  f[301] = {1, 32, 116, 0, 0};
  f[302] = {1, 128, 21, 0, 0};
  f[305] = {1, 128, 35, 0, 0};
  f[306] = {1, 128, 20, 0, 0};
  f[308] = {1, 128, 38, 0, 0};
  f[309] = {1, 32, 55, 0, 0};
  f[310] = {1, 64, 67, 0, 0};
  f[311] = {1, 16, 68, 0, 0};
  f[313] = {1, 32, 70, 0, 0};
  f[314] = {1, 64, 71, 0, 0};
  f[254] = {3, 32, 32, 0, 0};
  // The pieces of the themes and the solid tiles listed in their own files.
  for (const bgfg::StandIns& theme : kThemeStandIns) {
    for (auto [sprite, frames] : theme.frames) f[sprite].frames = std::max(f[sprite].frames, frames);
    for (auto [sprite, width, height] : theme.sizes) {
      f[sprite].width = width;
      f[sprite].height = height;
    }
  }
  for (const auto [sprite, frames] : standins::kLevelObjectSpriteFrames)
    f[sprite].frames = std::max(f[sprite].frames, frames);
  // The builder's backgrounds: each layer one picture of the window's height
  // at the reference size, as the menu's layers are, so that it fills the
  // view wherever the view scrolls instead of standing as a strip of small
  // pictures along the view's top.
  for (const auto& [sprite, layer] : builderBackdropLayers())
    if (!f.count(sprite)) f[sprite] = {1, 640, 360, 0, 0};
  return f;
}

// Digits, "." and nothing else: 3 x 5 cells, one row per byte, high bit left.
constexpr std::array<std::array<std::uint8_t, 5>, 11> kGlyphs{{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
    {0, 0, 0, 0, 2},
}};

void fillRect(Image& image, int x0, int y0, int w, int h, Pixel p) {
  for (int y = std::max(0, y0); y < std::min(image.height(), y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(image.width(), x0 + w); ++x) image.at(x, y) = p;
}

// A text of digits and dots at (x, y) in cells of `scale` pixels, with a dark outline.
void drawDigits(Image& image, int x, int y, const std::string& text, int scale, Pixel ink) {
  for (int pass = 0; pass < 2; ++pass) {
    int cx = x;
    for (char ch : text) {
      const auto& g = kGlyphs[ch == '.' ? 10 : ch - '0'];
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g[row] >> (2 - col) & 1) {
            if (pass == 0) {
              fillRect(image, cx + col * scale - 1, y + row * scale - 1, scale + 2, scale + 2, rgba(0, 0, 0));
            } else {
              fillRect(image, cx + col * scale, y + row * scale, scale, scale, ink);
            }
          }
      cx += 4 * scale;
    }
  }
}

Pixel hue(int index) {
  const double h = std::fmod(index * 0.618033988749895, 1.0) * 6;
  const double f = h - std::floor(h);
  const auto b = [](double v) { return std::uint8_t(80 + v * 175); };
  switch (int(h)) {
    case 0: return rgba(b(1), b(f), b(0));
    case 1: return rgba(b(1 - f), b(1), b(0));
    case 2: return rgba(b(0), b(1), b(f));
    case 3: return rgba(b(0), b(1 - f), b(1));
    case 4: return rgba(b(f), b(0), b(1));
    default: return rgba(b(1), b(0), b(1 - f));
  }
}

// The builder fills a place it refuses in red, half transparent (the cursor
// over a refused cell, a drag that cannot drop). A catalogue picture in a red
// of its own, over its faint fill, reads the same: an asset that stands where
// it may looks refused. Such a colour turns a third of the way round, to the
// blues; the channels of these colours trade places for that.
Pixel clearOfRefusalRed(Pixel c) {
  const int r = raster::red(c), g = raster::green(c), b = raster::blue(c);
  const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
  if (hi != r || hi == lo) return c;
  // Within 45 degrees of red: the middle channel lies at most three quarters of the way from the
  // least to the most.
  if (std::max(g, b) - lo > (hi - lo) * 3 / 4) return c;
  return rgba(std::uint8_t(g), std::uint8_t(b), std::uint8_t(r), raster::alpha(c));
}

// One frame: a border in the sprite's colour over a faint fill, the number in the middle.
void drawFrame(Image& strip, int left, int index, int frame, const SpriteFacts& f, bool grid) {
  const Pixel colour = hue(index);
  Image cell(f.width, f.height, grid ? 0 : (colour & 0x00FFFFFFu) | 0x50000000u);
  const int border = std::max(1, std::min(f.width, f.height) / 24);
  fillRect(cell, 0, 0, f.width, border, colour);
  fillRect(cell, 0, f.height - border, f.width, border, colour);
  fillRect(cell, 0, 0, border, f.height, colour);
  fillRect(cell, f.width - border, 0, border, f.height, colour);
  std::string label = std::to_string(index);
  if (f.frames > 1) label += "." + std::to_string(frame);
  const int textWidth = int(label.size()) * 4 - 1;
  // Plates, rows and bars carry the menus' captions in their middle: their
  // number stays small, in the top-left corner, out of the caption's way.
  const bool band = f.width >= 3 * f.height && f.height <= 72;
  int scale = std::max(1, std::min((f.width - 2) / textWidth, (f.height - 2) / 5));
  scale = band ? 1 : std::min(scale, 4);
  const int x = band ? border + 2 : (f.width - textWidth * scale) / 2;
  const int y = band ? border + 2 : (f.height - 5 * scale) / 2;
  if (x + textWidth * scale <= f.width && y + 5 * scale <= f.height)
    drawDigits(cell, x, y, label, scale, rgba(255, 255, 255));
  raster::copy_pixels(strip, left, 0, cell, cell.bounds());
}

// A grid image: one section at its zoom step (480 x zoom by 384 x zoom), a
// light grey line on each tile's right and bottom edge and the section's half
// of the 4-pixel border bar along each edge, at alpha 0.5.
void drawGridImage(Image& strip, const SpriteFacts& f) {
  const Pixel line = rgba(200, 200, 200, 128);
  const double tile = 16.0 * f.width / 480;
  for (int k = 1; k < 30; ++k) fillRect(strip, int(std::lround(k * tile)) - 1, 0, 1, f.height, line);
  for (int k = 1; k < 24; ++k) fillRect(strip, 0, int(std::lround(k * tile)) - 1, f.width, 1, line);
  fillRect(strip, 0, 0, 2, f.height, line);
  fillRect(strip, f.width - 2, 0, 2, f.height, line);
  fillRect(strip, 0, 0, f.width, 2, line);
  fillRect(strip, 0, f.height - 2, f.width, 2, line);
}

// The menu message's nine tiles, 0-2 the top row, 3-5 the middle, 6-8 the
// bottom: one opaque panel with a rim along the outer sides of the edge and
// corner tiles, and no number, so that the dialog's texts stand on a plain ground.
void drawMessageTile(Image& strip, int left, int index, int frame, const SpriteFacts& f) {
  const Pixel rim = hue(index);
  const Pixel ground = rgba(34, 40, 58);
  const int border = 3;
  Image cell(f.width, f.height, ground);
  const int row = frame / 3, column = frame % 3;
  if (row == 0) fillRect(cell, 0, 0, f.width, border, rim);
  if (row == 2) fillRect(cell, 0, f.height - border, f.width, border, rim);
  if (column == 0) fillRect(cell, 0, 0, border, f.height, rim);
  if (column == 2) fillRect(cell, f.width - border, 0, border, f.height, rim);
  raster::copy_pixels(strip, left, 0, cell, cell.bounds());
}

// A three-slice widget one pixel wide: the caps solid, the middle a band
// with the caps' colour along its top and bottom over a darker fill.
void drawThreeSliceFrame(Image& strip, int left, int index, int frame, const SpriteFacts& f) {
  const Pixel edge = hue(index);
  const auto dark = [](std::uint8_t c) { return std::uint8_t(c * 2 / 5); };
  const Pixel fill = rgba(dark(raster::red(edge)), dark(raster::green(edge)), dark(raster::blue(edge)));
  for (int y = 0; y < f.height; ++y) {
    const bool rim = frame != 1 || y < 2 || y >= f.height - 2;
    for (int x = 0; x < f.width; ++x) strip.at(left + x, y) = rim ? edge : fill;
  }
}

// The builder's framed boxes (its message box, the options window) are laid
// from 16-pixel pieces 8 pixels apart, drawn mirrored on the far sides: 28
// the top edge, 29 the left edge, 30 the top-left corner, 31 the pointer
// under the options window. Each carries its stretch of one frame line, so
// the pieces join into a single outline.
void drawFramePiece(Image& strip, int index, const SpriteFacts& f) {
  const Pixel line = rgba(170, 200, 230);
  if (index == 28 || index == 30) fillRect(strip, index == 30 ? 3 : 0, 3, f.width, 3, line);
  if (index == 29 || index == 30) fillRect(strip, 3, index == 30 ? 3 : 0, 3, f.height, line);
  if (index == 31)
    for (int y = 0; y < f.height / 2; ++y) fillRect(strip, y, y, f.width - 2 * y, 1, line);
}

// A plain bar in the sprite's colour, a shade darker inside.
void drawOrnament(Image& strip, int index, const SpriteFacts& f) {
  const Pixel edge = hue(index);
  strip.fill(edge);
  const auto dark = [](std::uint8_t c) { return std::uint8_t(c / 2); };
  fillRect(strip, 1, 1, f.width - 2, f.height - 2,
           rgba(dark(raster::red(edge)), dark(raster::green(edge)), dark(raster::blue(edge))));
}

// A button plate inside the frame's box (left, top, width, height), lighter
// when selected and dimmed while busy, with its sign: a left-pointing
// triangle for going back, a tick for confirming.
void drawSignedButton(Image& strip, int left, int index, int frame, const SpriteFacts& f, int boxLeft,
                      int boxTop, int boxWidth, int boxHeight, bool back) {
  const Pixel base = hue(index);
  const bool selected = frame % 2 == 1, busy = frame >= 2;
  const auto shade = [&](std::uint8_t c) {
    const int v = busy ? c / 3 : selected ? c : c * 3 / 5;
    return std::uint8_t(v);
  };
  const Pixel fill = rgba(shade(raster::red(base)), shade(raster::green(base)), shade(raster::blue(base)));
  fillRect(strip, left + boxLeft, boxTop, boxWidth, boxHeight, base);
  fillRect(strip, left + boxLeft + 2, boxTop + 2, boxWidth - 4, boxHeight - 4, fill);
  if (busy) return;  // the page turns its spinner there
  const Pixel ink = rgba(255, 255, 255);
  const int cx = left + boxLeft + boxWidth / 2, cy = boxTop + boxHeight / 2, r = boxHeight / 4;
  (void)f;
  if (back) {
    for (int dx = 0; dx <= 2 * r; ++dx) {
      const int half = dx / 2;
      fillRect(strip, cx - r + dx, cy - half, 1, 2 * half + 1, ink);
    }
  } else {
    for (int d = 0; d < r; ++d) fillRect(strip, cx - r + d, cy + d - r / 2, 3, 3, ink);
    for (int d = 0; d < 2 * r; ++d) fillRect(strip, cx + d - 1, cy + r / 2 - d, 3, 3, ink);
  }
}

// A layer of a builder background, without a number (it lies behind the
// whole chunk): the back layer a dark sky in the sprite's hue, each nearer
// layer a dark range of hills along the bottom, lower the nearer it stands,
// clear above them.
void drawBackdropLayer(Image& strip, int index, const BackdropLayer& layer, const SpriteFacts& f) {
  const Pixel colour = hue(index);
  const auto shade = [&](int part, int alpha) {
    const auto channel = [&](int shift) { return int((colour >> shift) & 0xFF) * part / 8; };
    return rgba(channel(0), channel(8), channel(16), alpha);
  };
  if (layer.place == layer.count - 1) {
    for (int y = 0; y < f.height; ++y) fillRect(strip, 0, y, f.width, 1, shade(1 + 2 * y / f.height, 255));
    return;
  }
  const int base = f.height / 4 + (f.height / 2) * layer.place / std::max(1, layer.count);
  for (int x = 0; x < f.width; ++x) {
    // Whole waves across the width, so that the layer tiles without a seam.
    const double wave = std::sin(2 * 3.14159265358979 * (layer.place + 2) * x / f.width);
    const int top = f.height - base - int(wave * f.height / 16);
    fillRect(strip, x, top, 1, f.height - top, shade(1 + layer.place % 2, 200));
  }
}

// A dimming sheet: translucent black, no frame.
void drawBackdrop(Image& strip, const SpriteFacts& f) {
  fillRect(strip, 0, 0, f.width, f.height, rgba(0, 0, 0, 110));
}

// --- Shapes for the pictures that show what they are --------------------------------------------

Pixel shaded(Pixel c, int num, int den, int alpha = 255) {
  const auto ch = [&](std::uint8_t v) { return std::uint8_t(std::min(255, v * num / den)); };
  return rgba(ch(raster::red(c)), ch(raster::green(c)), ch(raster::blue(c)), alpha);
}

// The pixels whose centres lie inside the circle.
void fillCircle(Image& image, double cx, double cy, double r, Pixel p) {
  for (int y = int(std::floor(cy - r)); y <= int(std::ceil(cy + r)); ++y)
    for (int x = int(std::floor(cx - r)); x <= int(std::ceil(cx + r)); ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) fillRect(image, x, y, 1, 1, p);
    }
}

// The pixels whose centres lie inside the triangle, either winding.
void fillTriangle(Image& image, double ax, double ay, double bx, double by, double cx, double cy, Pixel p) {
  const auto side = [](double x0, double y0, double x1, double y1, double x, double y) {
    return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
  };
  for (int y = int(std::floor(std::min({ay, by, cy}))); y <= int(std::ceil(std::max({ay, by, cy}))); ++y)
    for (int x = int(std::floor(std::min({ax, bx, cx}))); x <= int(std::ceil(std::max({ax, bx, cx}))); ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double d0 = side(ax, ay, bx, by, px, py), d1 = side(bx, by, cx, cy, px, py),
                   d2 = side(cx, cy, ax, ay, px, py);
      if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) fillRect(image, x, y, 1, 1, p);
    }
}

// A thick straight stroke from (x0, y0) to (x1, y1).
void stroke(Image& image, double x0, double y0, double x1, double y1, double width, Pixel p) {
  const int steps = int(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)))) + 1;
  for (int k = 0; k <= steps; ++k) {
    const double t = double(k) / steps;
    fillCircle(image, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, p);
  }
}

// A small repeatable scatter: the same numbers on every build.
struct Scatter {
  std::uint32_t state;
  int next(int bound) {
    state = state * 1664525u + 1013904223u;
    return int((state >> 8) % std::uint32_t(std::max(1, bound)));
  }
};

// The signs drawn on buttons and icons, each inside a box of side `size` at (x, y).
enum class Sign {
  none,
  arrowRight,
  arrowLeft,
  arrowUp,
  arrowDown,
  cross,
  tick,
  play,
  plus,
  ring,
  person,
  thumbUp,
  thumbDown,
  disk,
  folder,
  gear,
  brush,
  undo,
  copy,
  paste,
  dice,
  flag,
  block,
  bush,
  face,
  chest,
  layers,
  belt,
  platform,
  flame,
  lava,
  spike,
  laser
};

// Cut-outs of a sign take `hole`, the ground it stands on.
void drawSign(Image& image, Sign sign, double x, double y, double size, Pixel ink, Pixel hole = 0) {
  const double c = size / 2, w = std::max(2.0, size / 7);
  switch (sign) {
    case Sign::none: break;
    case Sign::arrowRight:
      fillTriangle(image, x + size * 0.3, y + size * 0.2, x + size * 0.3, y + size * 0.8, x + size * 0.75,
                   y + c, ink);
      break;
    case Sign::arrowLeft:
      fillTriangle(image, x + size * 0.7, y + size * 0.2, x + size * 0.7, y + size * 0.8, x + size * 0.25,
                   y + c, ink);
      break;
    case Sign::arrowUp:
      fillTriangle(image, x + size * 0.2, y + size * 0.7, x + size * 0.8, y + size * 0.7, x + c,
                   y + size * 0.25, ink);
      break;
    case Sign::arrowDown:
      fillTriangle(image, x + size * 0.2, y + size * 0.3, x + size * 0.8, y + size * 0.3, x + c,
                   y + size * 0.75, ink);
      break;
    case Sign::cross:
      stroke(image, x + size * 0.28, y + size * 0.28, x + size * 0.72, y + size * 0.72, w, ink);
      stroke(image, x + size * 0.72, y + size * 0.28, x + size * 0.28, y + size * 0.72, w, ink);
      break;
    case Sign::tick:
      stroke(image, x + size * 0.25, y + size * 0.52, x + size * 0.42, y + size * 0.7, w, ink);
      stroke(image, x + size * 0.42, y + size * 0.7, x + size * 0.76, y + size * 0.3, w, ink);
      break;
    case Sign::play:
      fillTriangle(image, x + size * 0.34, y + size * 0.25, x + size * 0.34, y + size * 0.75, x + size * 0.76,
                   y + c, ink);
      break;
    case Sign::plus:
      fillRect(image, int(x + size * 0.25), int(y + c - w / 2), int(size * 0.5), int(w), ink);
      fillRect(image, int(x + c - w / 2), int(y + size * 0.25), int(w), int(size * 0.5), ink);
      break;
    case Sign::ring:
      for (int k = 0; k < 8; ++k) {
        const double a = k * 3.14159265358979 / 4;
        fillCircle(image, x + c + std::cos(a) * size * 0.32, y + c + std::sin(a) * size * 0.32,
                   size * (0.03 + 0.01 * k), shaded(ink, 1, 1, 80 + 22 * k));
      }
      break;
    case Sign::person:
      fillCircle(image, x + c, y + size * 0.36, size * 0.17, ink);
      fillCircle(image, x + c, y + size * 0.9, size * 0.33, ink);
      break;
    case Sign::disk:
      fillRect(image, int(x + size * 0.22), int(y + size * 0.22), int(size * 0.56), int(size * 0.56), ink);
      fillRect(image, int(x + size * 0.32), int(y + size * 0.22), int(size * 0.3), int(size * 0.16), hole);
      fillRect(image, int(x + size * 0.3), int(y + size * 0.5), int(size * 0.4), int(size * 0.22), hole);
      break;
    case Sign::folder:
      fillRect(image, int(x + size * 0.2), int(y + size * 0.28), int(size * 0.25), int(size * 0.1), ink);
      fillRect(image, int(x + size * 0.2), int(y + size * 0.36), int(size * 0.6), int(size * 0.38), ink);
      break;
    case Sign::gear:
      for (int k = 0; k < 8; ++k) {
        const double a = k * 3.14159265358979 / 4;
        fillCircle(image, x + c + std::cos(a) * size * 0.25, y + c + std::sin(a) * size * 0.25, size * 0.08,
                   ink);
      }
      fillCircle(image, x + c, y + c, size * 0.24, ink);
      fillCircle(image, x + c, y + c, size * 0.1, hole);
      break;
    case Sign::brush:
      stroke(image, x + size * 0.72, y + size * 0.24, x + size * 0.45, y + size * 0.55, w, ink);
      fillCircle(image, x + size * 0.36, y + size * 0.66, size * 0.14, ink);
      break;
    case Sign::undo:
      for (int k = 0; k <= 12; ++k) {
        const double a = 3.14159265358979 * (1.0 + k / 12.0);
        fillCircle(image, x + c + std::cos(a) * size * 0.22, y + size * 0.58 - std::sin(a) * size * 0.22,
                   w / 2, ink);
      }
      fillTriangle(image, x + size * 0.14, y + size * 0.42, x + size * 0.42, y + size * 0.42, x + size * 0.28,
                   y + size * 0.66, ink);
      break;
    case Sign::copy:
      fillRect(image, int(x + size * 0.22), int(y + size * 0.22), int(size * 0.38), int(size * 0.42),
               shaded(ink, 3, 4));
      fillRect(image, int(x + size * 0.4), int(y + size * 0.36), int(size * 0.38), int(size * 0.42), ink);
      break;
    case Sign::paste:
      fillRect(image, int(x + size * 0.26), int(y + size * 0.26), int(size * 0.48), int(size * 0.54), ink);
      fillRect(image, int(x + size * 0.38), int(y + size * 0.2), int(size * 0.24), int(size * 0.12),
               shaded(ink, 3, 4));
      fillRect(image, int(x + size * 0.34), int(y + size * 0.42), int(size * 0.32), int(w / 2), hole);
      fillRect(image, int(x + size * 0.34), int(y + size * 0.56), int(size * 0.32), int(w / 2), hole);
      break;
    case Sign::dice:
      fillRect(image, int(x + size * 0.2), int(y + size * 0.2), int(size * 0.6), int(size * 0.6), ink);
      for (auto [dx, dy] : {std::pair{0.33, 0.33}, std::pair{0.5, 0.5}, std::pair{0.67, 0.67},
                            std::pair{0.67, 0.33}, std::pair{0.33, 0.67}})
        fillCircle(image, x + size * dx, y + size * dy, size * 0.06, hole);
      break;
    case Sign::flag:
      fillRect(image, int(x + size * 0.3), int(y + size * 0.12), int(std::max(2.0, size * 0.08)),
               int(size * 0.8), ink);
      fillTriangle(image, x + size * 0.36, y + size * 0.12, x + size * 0.36, y + size * 0.48, x + size * 0.8,
                   y + size * 0.3, ink);
      break;
    case Sign::block:
      fillRect(image, int(x + size * 0.2), int(y + size * 0.3), int(size * 0.6), int(size * 0.5),
               shaded(ink, 3, 5));
      fillRect(image, int(x + size * 0.2), int(y + size * 0.22), int(size * 0.6), int(size * 0.12), ink);
      break;
    case Sign::bush:
      fillCircle(image, x + size * 0.36, y + size * 0.58, size * 0.18, ink);
      fillCircle(image, x + size * 0.62, y + size * 0.56, size * 0.2, ink);
      fillCircle(image, x + size * 0.5, y + size * 0.4, size * 0.2, ink);
      break;
    case Sign::face:
      fillCircle(image, x + c, y + c, size * 0.3, ink);
      fillRect(image, int(x + size * 0.36), int(y + size * 0.4), int(w), int(w), hole);
      fillRect(image, int(x + size * 0.58), int(y + size * 0.4), int(w), int(w), hole);
      fillRect(image, int(x + size * 0.38), int(y + size * 0.62), int(size * 0.26), int(w / 2), hole);
      break;
    case Sign::chest:
      fillRect(image, int(x + size * 0.2), int(y + size * 0.34), int(size * 0.6), int(size * 0.42), ink);
      fillRect(image, int(x + size * 0.2), int(y + size * 0.46), int(size * 0.6), int(w / 2), hole);
      fillRect(image, int(x + size * 0.46), int(y + size * 0.44), int(size * 0.08), int(size * 0.12),
               shaded(ink, 1, 2));
      break;
    case Sign::belt:
      // Two rollers under a band that runs right.
      fillRect(image, int(x + size * 0.22), int(y + size * 0.4), int(size * 0.56), int(size * 0.2), ink);
      fillCircle(image, x + size * 0.24, y + c, size * 0.13, ink);
      fillCircle(image, x + size * 0.76, y + c, size * 0.13, ink);
      fillCircle(image, x + size * 0.24, y + c, size * 0.05, hole);
      fillCircle(image, x + size * 0.76, y + c, size * 0.05, hole);
      fillTriangle(image, x + size * 0.44, y + size * 0.43, x + size * 0.44, y + size * 0.57, x + size * 0.56,
                   y + c, hole);
      break;
    case Sign::platform:
      // A slab with a track under it.
      fillRect(image, int(x + size * 0.18), int(y + size * 0.36), int(size * 0.64), int(size * 0.16), ink);
      fillRect(image, int(x + size * 0.16), int(y + size * 0.66), int(size * 0.68), int(std::max(1.0, w / 3)),
               shaded(ink, 3, 5));
      fillTriangle(image, x + size * 0.16, y + size * 0.6, x + size * 0.16, y + size * 0.76, x + size * 0.06,
                   y + size * 0.68, ink);
      fillTriangle(image, x + size * 0.84, y + size * 0.6, x + size * 0.84, y + size * 0.76, x + size * 0.94,
                   y + size * 0.68, ink);
      break;
    case Sign::flame:
      // A tongue of fire with a bright heart.
      fillCircle(image, x + c, y + size * 0.62, size * 0.2, rgba(255, 150, 40));
      fillTriangle(image, x + size * 0.31, y + size * 0.58, x + size * 0.69, y + size * 0.58, x + c,
                   y + size * 0.14, rgba(255, 150, 40));
      fillCircle(image, x + c, y + size * 0.66, size * 0.1, rgba(255, 236, 120));
      break;
    case Sign::lava:
      // A glowing pool with a wavy surface and a bubble.
      fillRect(image, int(x + size * 0.16), int(y + size * 0.5), int(size * 0.68), int(size * 0.3),
               rgba(236, 90, 30));
      for (int k = 0; k < 3; ++k)
        fillCircle(image, x + size * (0.27 + 0.23 * k), y + size * 0.5, size * 0.1, rgba(236, 90, 30));
      fillRect(image, int(x + size * 0.16), int(y + size * 0.62), int(size * 0.68), int(size * 0.06),
               rgba(255, 200, 80));
      fillCircle(image, x + size * 0.6, y + size * 0.3, size * 0.06, rgba(255, 150, 40));
      break;
    case Sign::spike:
      // Points hanging from a ceiling.
      fillRect(image, int(x + size * 0.18), int(y + size * 0.2), int(size * 0.64), int(size * 0.1), ink);
      for (int k = 0; k < 3; ++k)
        fillTriangle(image, x + size * (0.18 + 0.213 * k), y + size * 0.3, x + size * (0.393 + 0.213 * k),
                     y + size * 0.3, x + size * (0.287 + 0.213 * k), y + size * 0.75, ink);
      break;
    case Sign::laser:
      // An emitter and its beam.
      fillRect(image, int(x + size * 0.16), int(y + size * 0.36), int(size * 0.18), int(size * 0.28), ink);
      fillRect(image, int(x + size * 0.34), int(y + c - w / 3), int(size * 0.5),
               int(std::max(1.0, w * 2 / 3)), rgba(255, 90, 90));
      break;
    case Sign::layers:
      for (int k = 0; k < 3; ++k)
        fillRect(image, int(x + size * (0.2 + 0.1 * k)), int(y + size * (0.5 - 0.14 * k)), int(size * 0.4),
                 int(size * 0.24), shaded(ink, 3 + k, 5));
      break;
    case Sign::thumbUp:
    case Sign::thumbDown: {
      const bool up = sign == Sign::thumbUp;
      const double tip = up ? y + size * 0.2 : y + size * 0.8, base = up ? y + size * 0.55 : y + size * 0.45;
      fillTriangle(image, x + size * 0.2, base, x + size * 0.8, base, x + c, tip, ink);
      fillRect(image, int(x + size * 0.38), int(up ? base : y + size * 0.2), int(size * 0.24),
               int(size * 0.27), ink);
      break;
    }
  }
}

// The sign of a level object's palette icon, from its record's id; none
// where no sign tells it from the others, and its own picture shows instead.
Sign levelObjectSign(const std::string& id) {
  const auto has = [&id](const char* part) { return id.find(part) != std::string::npos; };
  if (has("CHEST")) return Sign::chest;
  if (id == "BELT") return Sign::belt;
  if (has("LAVA")) return Sign::lava;
  if (has("FLAME")) return Sign::flame;
  if (has("LASERPLAT") || has("LOGPLAT") || has("WINDLAUNCHER")) return Sign::none;
  if (has("ARROWPLAT")) return Sign::arrowRight;
  if (has("LASER")) return Sign::laser;
  if (has("GEAR")) return Sign::gear;
  if (has("SPIKE")) return Sign::spike;
  if (has("PLAT")) return Sign::platform;
  if (has("TELEPORTER")) return Sign::ring;
  if (has("SPAWN")) return Sign::person;
  if (has("BARRIER")) return Sign::cross;
  if (has("WIND") || has("GEYSER")) return Sign::arrowUp;
  if (has("ROOMCENTER")) return Sign::plus;
  if (has("CAMERA")) return Sign::flag;
  if (has("TRIGGER")) return Sign::tick;
  return Sign::none;
}

// A round button or icon: a disc in the sprite's colour, lighter when lit, with its sign.
void drawRoundIcon(Image& strip, int left, Pixel base, const SpriteFacts& f, Sign sign, bool lit) {
  const double size = std::min(f.width, f.height), cx = left + f.width / 2.0, cy = f.height / 2.0;
  fillCircle(strip, cx, cy, size / 2 - 0.5, shaded(base, lit ? 5 : 3, 5));
  const Pixel face = shaded(base, lit ? 3 : 2, 5);
  fillCircle(strip, cx, cy, size / 2 - 2.5, face);
  drawSign(strip, sign, cx - size / 2, cy - size / 2, size, rgba(255, 255, 255), face);
}

// A button plate in the box (x, y, w, h) of a strip: the sprite's colour
// along a rim over a darker face, lighter when selected.
void drawPlate(Image& strip, int x, int y, int w, int h, Pixel base, bool selected) {
  fillRect(strip, x, y, w, h, shaded(base, selected ? 5 : 3, 5));
  fillRect(strip, x + 2, y + 2, w - 4, h - 4, shaded(base, 3, selected ? 5 : 10));
  fillRect(strip, x + 2, y + 2, w - 4, 2, shaded(base, selected ? 6 : 4, 5));  // the light along its top
}

// A section heading's band: a gold cap at its left end, before the label
// begins, then a blue band with a light top edge that fades out towards its
// right end, so that a label of any length stands on it.
void drawHeadingBand(Image& strip, const SpriteFacts& f) {
  const int cap = f.width / 15, fade = f.width * 2 / 3;
  const Pixel gold = rgba(232, 192, 96), deep = rgba(150, 104, 40);
  for (int x = cap; x < f.width; ++x) {
    const int alpha = x < fade ? 220 : 220 * (f.width - x) / (f.width - fade);
    fillRect(strip, x, 2, 1, f.height - 4, rgba(44, 70, 128, alpha));
    fillRect(strip, x, 2, 1, 3, rgba(110, 144, 210, alpha));
  }
  fillRect(strip, 0, 0, cap, f.height, deep);
  fillRect(strip, 4, 3, cap - 8, f.height - 6, gold);
}

// A square button or icon: a plate in the sprite's colour, lighter when lit, with its sign.
void drawSquareIcon(Image& strip, int left, int index, const SpriteFacts& f, Sign sign, bool lit) {
  drawPlate(strip, left, 0, f.width, f.height, hue(index), lit);
  const double size = std::min(f.width, f.height);
  drawSign(strip, sign, left + (f.width - size) / 2, (f.height - size) / 2, size, rgba(255, 255, 255),
           shaded(hue(index), 3, lit ? 5 : 10));
}

// The square buttons and icons of the builder's bars: their sign per frame
// (a category strip: one sign for all its records, each in its own colour)
// and the frames drawn lit.
struct SquareIcon {
  Sign sign;
  unsigned litFrames = 0;
  bool hueByFrame = false;
};
const std::map<int, SquareIcon> kSquareIcons = {
    {4, {Sign::disk}},          // save
    {5, {Sign::folder}},        // load
    {8, {Sign::gear}},          // settings
    {9, {Sign::play}},          // play
    {10, {Sign::dice}},         // the random type
    {14, {Sign::brush}},        // the brush menu
    {15, {Sign::undo}},         // undo
    {16, {Sign::copy}},         // copy
    {17, {Sign::paste}},        // paste
    {6, {Sign::layers, 0b10}},  // the background/foreground toggle: 1 hovered
    {47, {Sign::block, 0b10}},  // one of the four platforms: 0 off, 1 on
    {99, {Sign::tick, 0b10}},   // the checkmark and its highlight
    {986, {Sign::none, 0b10}},  // behind the old list's arrows: 1 under the mouse
    {987, {Sign::arrowUp}},     // and its arrows
    {988, {Sign::arrowDown}},   //   down
};

// The round buttons and icons: their sign (another from frame 2 on), the
// frames drawn lit (a bit per frame) and whether each frame takes its own colour.
struct RoundIcon {
  Sign sign;
  Sign lateSign = Sign::none;
  unsigned litFrames = 0;
  bool hueByFrame = false;
};
const std::map<int, RoundIcon> kRoundIcons = {
    {kSwitchControl, {Sign::arrowRight, Sign::arrowLeft, 0b1010}},  // to the author's card and back
    {456, {Sign::cross, Sign::none, 0b10}},                         // the card's close control
    {678, {Sign::arrowLeft, Sign::none, 0b10}},
    {585, {Sign::tick}},                                // the verified badge
    {12, {Sign::play}},                                 // the plays icon and page arrow
    {365, {Sign::ring}},                                // the card's spinner
    {952, {Sign::thumbUp, Sign::none, 0b10}},           // like: 1 voted
    {913, {Sign::thumbDown, Sign::none, 0b10}},         // dislike: 1 voted
    {904, {Sign::none}},                                // behind the profile icon
    {846, {Sign::none, Sign::none, 0, true}},           // one theme icon per theme
    {776, {Sign::none, Sign::none, 0, true}},           // the same, in the builder's chunk list
    {kDropdownButton, {Sign::none, Sign::none, 0b01}},  // behind a dropdown's arrow: 0 normal, 1 disabled
    {966, {Sign::folder}},                              // the chunk lists' header icon
    {453, {Sign::person}},                              // the account pages' header icon
    {465, {Sign::person, Sign::none, 0, true}},         // one profile icon per frame
    {18, {Sign::none, Sign::none, 0b1}},                // the sliders' knob
    {kPathPoint, {Sign::ring}},                         // a path's point
    {277, {Sign::ring}},                                // the lists' loading spinner
    {918, {Sign::arrowRight}},                          // the tutorial's pointer, turned where it points
    {924, {Sign::arrowDown}},                           // downloads
    {930, {Sign::thumbUp}},                             // likes
    {938, {Sign::thumbDown}},                           // dislikes
    {941, {Sign::tick}},                                // the list's verified badge
};

// The card's row button: the plate inside the hit box, a sign in the room
// left of the label. The card lays the row's top half the button's height
// and 20 pixels above its own last row and the label's middle half the
// height and 2 pixels below that top: the plate stands on the label's middle
// and ends 5 pixels above the card's last row, clear of the card's rim.
void drawRowButton(Image& strip, int left, int index, int frame, const SpriteFacts& f) {
  const int inset = f.height / 2, cardBottom = f.height / 2 + 20, labelMiddle = f.height / 2 + 2;
  const int plateBottom = cardBottom - 5, plateTop = 2 * labelMiddle - plateBottom;
  const int plateHeight = plateBottom - plateTop, signSize = plateHeight - 6;
  drawPlate(strip, left + inset, plateTop, f.width - 2 * inset, plateHeight, hue(index), frame == 1);
  drawSign(strip, Sign::arrowRight, left + inset + 6, plateTop + (plateHeight - signSize) / 2.0, signSize,
           rgba(255, 255, 255, 200));
}

// A window or panel: an opaque ground with a thin rim in the sprite's colour.
void drawPanelOn(Image& strip, int left, int index, const SpriteFacts& f, Pixel ground) {
  fillRect(strip, left, 0, f.width, f.height, ground);
  const Pixel rim = hue(index);
  const int border = 3;
  fillRect(strip, left, 0, f.width, border, rim);
  fillRect(strip, left, f.height - border, f.width, border, rim);
  fillRect(strip, left, 0, border, f.height, rim);
  fillRect(strip, left + f.width - border, 0, border, f.height, rim);
}

// A stretch handle: a light grip with a dark rim, so that it reads over any
// object, pointing outwards as it stands (the handles mirror it for the other
// edge): across, a bar along its right edge with an arrow towards it; up and
// down, the same turned to point down; at the corners, an arrow towards the
// upper right corner with the corner's bracket.
void drawStretchHandle(Image& strip, int index, const SpriteFacts& f) {
  const Pixel rim = rgba(30, 30, 40), face = rgba(245, 225, 130), ink = rgba(60, 50, 30);
  const int w = f.width, h = f.height;
  if (index == kCornerStretchHandle) {
    fillCircle(strip, w / 2.0, h / 2.0, w / 2.0, rim);
    fillCircle(strip, w / 2.0, h / 2.0, w / 2.0 - 2, face);
    fillTriangle(strip, w * 0.78, h * 0.22, w * 0.36, h * 0.3, w * 0.7, h * 0.64, ink);
    stroke(strip, w * 0.55, h * 0.45, w * 0.28, h * 0.72, std::max(2.0, w / 7.0), ink);
    return;
  }
  fillRect(strip, 0, 0, w, h, rim);
  fillRect(strip, 1, 1, w - 2, h - 2, face);
  if (index == kHorStretchHandle) {
    fillRect(strip, w - 4, 2, 2, h - 4, ink);
    fillTriangle(strip, 3, h * 0.3, 3, h * 0.7, w - 6, h / 2.0, ink);
  } else {
    fillRect(strip, 2, h - 4, w - 4, 2, ink);
    fillTriangle(strip, w * 0.3, 3, w * 0.7, 3, w / 2.0, h - 6, ink);
  }
}

// A round arrow about the centre of a box of side `size` at (x, y), three
// quarters of a turn, its head at the end: clockwise or not, as seen on screen.
void drawTurnArrow(Image& strip, double x, double y, double size, bool clockwise, Pixel ink) {
  const double cx = x + size / 2, cy = y + size / 2, r = size * 0.3, w = std::max(2.0, size / 8);
  constexpr double kPi = 3.14159265358979;
  // Screen angles, y downwards: clockwise runs from the top through the right.
  const double start = -kPi / 2, sweep = (clockwise ? 1 : -1) * 1.5 * kPi;
  const int steps = 24;
  for (int k = 0; k < steps; ++k) {
    const double a0 = start + sweep * k / steps, a1 = start + sweep * (k + 1) / steps;
    stroke(strip, cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1),
           w, ink);
  }
  // The head at the end, pointing along the turn.
  const double end = start + sweep, ex = cx + r * std::cos(end), ey = cy + r * std::sin(end);
  const double tx = -std::sin(end) * (clockwise ? 1 : -1), ty = std::cos(end) * (clockwise ? 1 : -1);
  const double nx = std::cos(end), ny = std::sin(end), head = size * 0.18;
  fillTriangle(strip, ex + tx * head, ey + ty * head, ex + nx * head - tx * head * 0.3,
               ey + ny * head - ty * head * 0.3, ex - nx * head - tx * head * 0.3,
               ey - ny * head - ty * head * 0.3, ink);
}

// The frame laid over the card's picture: a rim, clear inside.
void drawPictureFrame(Image& strip, int index, const SpriteFacts& f) {
  const Pixel rim = hue(index);
  for (int k = 0; k < 6; ++k) {
    const Pixel p = shaded(rim, 6 - k / 2, 6);
    fillRect(strip, k, k, f.width - 2 * k, 1, p);
    fillRect(strip, k, f.height - 1 - k, f.width - 2 * k, 1, p);
    fillRect(strip, k, k, 1, f.height - 2 * k, p);
    fillRect(strip, f.width - 1 - k, k, 1, f.height - 2 * k, p);
  }
}

// A chunk without a picture: a dim ground with a small landscape in the middle.
void drawNoPicture(Image& strip, const SpriteFacts& f) {
  strip.fill(rgba(44, 48, 62));
  const double cx = f.width / 2.0, cy = f.height / 2.0, s = std::min(f.width, f.height) / 3.0;
  const Pixel ink = rgba(90, 98, 120);
  fillCircle(strip, cx + s * 0.45, cy - s * 0.35, s * 0.16, ink);
  fillTriangle(strip, cx - s, cy + s * 0.5, cx - s * 0.25, cy - s * 0.3, cx + s * 0.4, cy + s * 0.5, ink);
  fillTriangle(strip, cx - s * 0.1, cy + s * 0.5, cx + s * 0.4, cy, cx + s, cy + s * 0.5, ink);
}

// The picture above the main menu's buttons: a chunk in small, blocks of
// ground with a platform, a coin row and the goal's flag, on a framed panel.
void drawTitlePicture(Image& strip, int index, const SpriteFacts& f) {
  drawPanelOn(strip, 0, index, f, rgba(24, 30, 54));
  const int cell = f.height / 8, ground = f.height - cell - 6;
  const Pixel earth = rgba(120, 84, 52), grass = rgba(90, 170, 70);
  for (int x = 6; x + cell <= f.width - 6; x += cell) {
    fillRect(strip, x, ground, cell - 1, cell, earth);
    fillRect(strip, x, ground, cell - 1, cell / 4, grass);
  }
  for (int k = 0; k < 4; ++k) {
    const int x = f.width / 4 + k * cell;
    fillRect(strip, x, ground - 3 * cell, cell - 1, cell / 2, rgba(160, 150, 140));
    fillCircle(strip, x + cell / 2.0, ground - 4.2 * cell, cell / 4.0, rgba(240, 200, 60));
  }
  drawSign(strip, Sign::flag, f.width - 3 * cell, ground - 2 * cell, 2 * cell, rgba(255, 255, 255));
  drawSign(strip, Sign::face, cell, ground - 1.5 * cell, 1.5 * cell, rgba(230, 120, 90), rgba(24, 30, 54));
}

// A glow laid additively over the selected plate: bright along the edges,
// fading to nothing inside.
void drawGlow(Image& strip, int index, const SpriteFacts& f) {
  const Pixel colour = hue(index);
  const int reach = std::max(2, f.height / 5);
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const int edge = std::min({x, y, f.width - 1 - x, f.height - 1 - y});
      if (edge < reach) strip.at(x, y) = shaded(colour, reach - edge, reach, 255 * (reach - edge) / reach);
    }
}

// A sky from top to bottom between two colours.
void fillSky(Image& cell, Pixel top, Pixel bottom) {
  const int h = cell.height();
  for (int y = 0; y < h; ++y) {
    const auto mix = [&](std::uint8_t a, std::uint8_t b) {
      return std::uint8_t(a + (b - a) * y / std::max(1, h - 1));
    };
    fillRect(cell, 0, y, cell.width(), 1,
             rgba(mix(raster::red(top), raster::red(bottom)), mix(raster::green(top), raster::green(bottom)),
                  mix(raster::blue(top), raster::blue(bottom))));
  }
}

// A flame: a tall orange tongue with a yellow core.
void drawFlame(Image& cell, double x, double base, double size) {
  fillTriangle(cell, x - size * 0.5, base, x, base - size * 1.6, x + size * 0.5, base, rgba(230, 90, 30));
  fillTriangle(cell, x - size * 0.25, base, x, base - size, x + size * 0.25, base, rgba(255, 210, 70));
}

// A gear: a disc with square teeth and a hole.
void drawGear(Image& cell, double cx, double cy, double r, Pixel metal, Pixel hole) {
  for (int k = 0; k < 8; ++k) {
    const double a = k * 3.14159265358979 / 4;
    const int t = std::max(2, int(r * 0.45));
    fillRect(cell, int(cx + std::cos(a) * r) - t / 2, int(cy + std::sin(a) * r) - t / 2, t, t, metal);
  }
  fillCircle(cell, cx, cy, r, metal);
  fillCircle(cell, cx, cy, r * 0.35, hole);
}

// A theme's picture in the new-chunk wizard: a small scene of what its
// description tells, so that picture and text name the same place.
void drawThemePicture(Image& strip, int left, int theme, const SpriteFacts& f) {
  // Drawn on its own cell, so that nothing spills onto the next frame.
  Image cell(f.width, f.height);
  const int w = f.width, h = f.height;
  switch (theme) {
    case 0: {  // a burning temple on a mountain side
      fillSky(cell, rgba(60, 14, 20), rgba(200, 80, 30));
      fillTriangle(cell, -w * 0.2, h, w * 0.45, h * 0.12, w * 1.1, h, rgba(70, 50, 45));
      const double tx = w * 0.58, ty = h * 0.55, tw = w * 0.28;
      const Pixel stone = rgba(150, 135, 120);
      fillRect(cell, int(tx - tw / 2), int(ty), int(tw), int(h * 0.06), stone);
      for (int k = 0; k < 4; ++k)
        fillRect(cell, int(tx - tw / 2 + 3 + k * (tw - 8) / 3), int(ty + h * 0.06), 4, int(h * 0.16), stone);
      fillRect(cell, int(tx - tw / 2), int(ty + h * 0.22), int(tw), int(h * 0.05), stone);
      fillTriangle(cell, tx - tw * 0.6, ty, tx, ty - h * 0.14, tx + tw * 0.6, ty, rgba(120, 100, 90));
      for (const double x : {0.1, 0.25, 0.42, 0.8, 0.93}) drawFlame(cell, w * x, h, h * 0.14);
      drawFlame(cell, tx - tw * 0.3, ty - 2, h * 0.08);
      drawFlame(cell, tx + tw * 0.25, ty - 2, h * 0.1);
      break;
    }
    case 1: {  // echoing caves where crystals sing
      fillSky(cell, rgba(20, 12, 40), rgba(50, 30, 80));
      const Pixel rock = rgba(35, 25, 55);
      for (int k = 0; k < 8; ++k) {
        const double x = w * (k + 0.5) / 8;
        fillTriangle(cell, x - w / 16.0, 0, x, h * (0.2 + 0.12 * (k % 3)), x + w / 16.0, 0, rock);
      }
      fillRect(cell, 0, int(h * 0.82), w, h, rock);
      for (const auto& [x, size] :
           {std::pair{0.2, 0.35}, {0.28, 0.22}, {0.55, 0.45}, {0.63, 0.28}, {0.85, 0.3}}) {
        fillTriangle(cell, w * x - 6, h * 0.84, w * x, h * (0.84 - size), w * x + 6, h * 0.84,
                     rgba(120, 230, 240));
        fillTriangle(cell, w * x - 2, h * 0.84, w * x + 1, h * (0.84 - size * 0.8), w * x + 5, h * 0.84,
                     rgba(200, 140, 250));
      }
      break;
    }
    case 2: {  // a clock tower of gears and chains
      fillSky(cell, rgba(30, 40, 80), rgba(120, 110, 140));
      const Pixel brick = rgba(95, 75, 60), metal = rgba(190, 160, 90);
      fillRect(cell, int(w * 0.38), int(h * 0.18), int(w * 0.24), h, brick);
      fillTriangle(cell, w * 0.34, h * 0.18, w * 0.5, 0, w * 0.66, h * 0.18, rgba(70, 55, 50));
      fillCircle(cell, w * 0.5, h * 0.38, h * 0.12, rgba(235, 225, 200));
      fillRect(cell, int(w * 0.5) - 1, int(h * 0.28), 2, int(h * 0.1), rgba(30, 30, 30));
      fillRect(cell, int(w * 0.5), int(h * 0.38) - 1, int(w * 0.05), 2, rgba(30, 30, 30));
      drawGear(cell, w * 0.18, h * 0.62, h * 0.16, metal, rgba(40, 40, 60));
      drawGear(cell, w * 0.82, h * 0.7, h * 0.12, metal, rgba(40, 40, 60));
      for (int y = 0; y < int(h * 0.46); y += 5)
        fillRect(cell, int(w * 0.18) - 1, y, 3, 3, rgba(150, 150, 160));
      break;
    }
    case 3: {  // rooftops high above a sleeping town
      fillSky(cell, rgba(10, 14, 40), rgba(40, 50, 90));
      fillCircle(cell, w * 0.82, h * 0.2, h * 0.09, rgba(250, 240, 200));
      for (int k = 0; k < 6; ++k) {
        const int x = k * w / 6, bw = w / 6 + 1, top = int(h * (0.55 + 0.08 * ((k * 5) % 3)));
        fillRect(cell, x, top, bw, h, rgba(30, 30, 50));
        fillTriangle(cell, x, top, x + bw / 2.0, top - h * 0.14, x + bw, top, rgba(60, 40, 45));
        if (k % 2 == 0) fillRect(cell, x + bw / 3, top + 8, 5, 6, rgba(240, 210, 110));
      }
      break;
    }
    case 4: {  // a spire of stone and metal
      fillSky(cell, rgba(90, 120, 160), rgba(200, 210, 220));
      fillTriangle(cell, w * 0.36, h, w * 0.5, 0, w * 0.64, h, rgba(120, 115, 110));
      for (int k = 1; k < 5; ++k) {
        const double y = h * k / 5.0, half = w * 0.14 * y / h;
        fillRect(cell, int(w * 0.5 - half), int(y), int(2 * half), 3, rgba(170, 180, 195));
      }
      fillRect(cell, 0, int(h * 0.9), w, h, rgba(80, 75, 70));
      break;
    }
    case 5: {  // circuits and wires deep inside a machine
      fillSky(cell, rgba(10, 40, 30), rgba(20, 60, 40));
      const Pixel copper = rgba(200, 150, 70), chip = rgba(30, 30, 35);
      for (int k = 0; k < 5; ++k) fillRect(cell, 0, int(h * (0.12 + 0.19 * k)), w, 2, copper);
      for (int k = 0; k < 7; ++k) fillRect(cell, int(w * (0.07 + 0.14 * k)), 0, 2, h, shaded(copper, 2, 3));
      for (const auto& [x, y] : {std::pair{0.2, 0.3}, {0.55, 0.5}, {0.78, 0.2}, {0.35, 0.72}}) {
        fillRect(cell, int(w * x), int(h * y), int(w * 0.14), int(h * 0.16), chip);
        fillCircle(cell, w * x + 4, h * y + 4, 2, rgba(120, 240, 120));
      }
      break;
    }
    default: {  // a theme not offered yet: hills under a sky of its colour
      const Pixel sky = hue(900 + theme);
      for (int y = 0; y < h; ++y) fillRect(cell, 0, y, w, 1, shaded(sky, 2 + 3 * y / h, 8));
      const double s = h / 3.0;
      const Pixel hill = shaded(sky, 1, 4);
      fillTriangle(cell, -s, h, w * 0.3, h - 2 * s, w * 0.7, h, hill);
      fillTriangle(cell, w * 0.4, h, w * 0.75, h - 1.5 * s, w + s, h, hill);
      fillCircle(cell, w * 0.8, s * 0.7, s * 0.3, rgba(250, 240, 200));
    }
  }
  raster::copy_pixels(strip, left, 0, cell, cell.bounds());
}

// The main menu's scene. The back layer is the night sky; the two middle
// layers rows of houses, the further lower and paler, clear along their
// lowest rows where the road's strips run; the two front layers falling
// snow, seamless from top to bottom as they scroll without end.
void drawMenuLayer(Image& strip, int index, const SpriteFacts& f) {
  Scatter random{std::uint32_t(index) * 2654435761u};
  const int w = f.width, h = f.height;
  switch (index) {
    case 793: {
      for (int y = 0; y < h; ++y) {
        const int t = 255 * y / h;
        fillRect(strip, 0, y, w, 1, rgba(10 + t / 5, 14 + t / 10, 40 + t / 6));
      }
      // The menu shows the layer's lower part: the moon and stars stand there.
      // Opaque, dimmer or brighter: the sky hides what lies behind the scene.
      for (int k = 0; k < 120; ++k)
        fillRect(strip, random.next(w), h / 3 + random.next(h / 2), 1, 1,
                 shaded(rgba(230, 230, 255), 5 + random.next(5), 10));
      // A crescent: the moon's disc less a disc a little off its centre.
      const double mx = w * 0.78, my = h * 0.55;
      for (int y = int(my) - 21; y <= int(my) + 21; ++y)
        for (int x = int(mx) - 21; x <= int(mx) + 21; ++x) {
          const auto within = [x, y](double cx, double cy, double r) {
            return (x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r;
          };
          if (within(mx, my, 20) && !within(mx + 8, my - 5, 17))
            fillRect(strip, x, y, 1, 1, rgba(235, 230, 200));
        }
      break;
    }
    case 789:
    case 791: {
      // The nearer row stands back from the picture's bottom, where the
      // road's further lanes pass behind it; the further row reaches down to
      // it, so that in the builder's column of this set the rows of houses
      // stack without a gap.
      const bool near = index == 789;
      const int road = near ? h - 16 : h;
      const Pixel wall = near ? rgba(24, 22, 42) : rgba(46, 40, 78),
                  light = near ? rgba(235, 200, 120) : rgba(150, 130, 110);
      for (int x = 0; x < w;) {
        const int width = std::min(w - x, 24 + random.next(near ? 40 : 28));
        const int top = near ? 200 + random.next(90) : 150 + random.next(100);
        fillRect(strip, x, top, width, road - top, wall);
        for (int wy = top + 6; wy + 5 < road; wy += 12)
          for (int wx = x + 4; wx + 4 < x + width - 2; wx += 9)
            if (random.next(3) == 0) fillRect(strip, wx, wy, 4, 5, light);
        x += width;
      }
      break;
    }
    default: {  // snow, larger and fewer flakes in front
      const bool front = index == 787;
      const int flake = front ? 3 : 2;
      for (int k = 0; k < (front ? 60 : 140); ++k)
        fillRect(strip, random.next(w - flake), random.next(h - flake), flake, flake,
                 rgba(240, 244, 255, front ? 210 : 150));
    }
  }
}

// A lane of the road in front of the houses: asphalt, a dashed line that
// repeats with the strip, and a few cars with their lamps lit. The furthest
// and nearest lanes carry a pavement beside them, paved in slabs that repeat
// with the strip, a kerb along the lane.
void drawCarStrip(Image& strip, int index, const SpriteFacts& f) {
  Scatter random{std::uint32_t(index) * 40503u};
  const int lane = index == kFarLane ? kFarPavement : 0, below = lane + kLaneHeight;
  strip.fill(rgba(40, 40, 48));
  const auto pavement = [&](int top, int height, int kerb) {
    fillRect(strip, 0, top, f.width, height, rgba(58, 56, 68));
    for (int x = 0; x < f.width; x += 40) fillRect(strip, x, top, 1, height, rgba(44, 42, 52));
    for (int y = top + 12; y < top + height; y += 12) fillRect(strip, 0, y, f.width, 1, rgba(44, 42, 52));
    fillRect(strip, 0, kerb, f.width, 2, rgba(96, 96, 108));
  };
  if (lane > 0) pavement(0, lane, lane - 2);
  if (below < f.height) pavement(below, f.height - below, below);
  fillRect(strip, 0, lane, f.width, 2, rgba(70, 70, 80));
  for (int x = 0; x < f.width; x += 40)
    fillRect(strip, x + 10, lane + kLaneHeight / 2, 20, 2, rgba(200, 190, 120));
  for (int x = 10 + random.next(40); x + 50 < f.width; x += 90 + random.next(60)) {
    const Pixel body = hue(index * 7 + x);
    fillRect(strip, x, lane + 8, 44, 18, shaded(body, 3, 5));
    fillRect(strip, x + 10, lane + 4, 22, 8, shaded(body, 2, 5));
    fillRect(strip, x + 13, lane + 5, 7, 5, rgba(150, 190, 220));
    fillRect(strip, x + 22, lane + 5, 7, 5, rgba(150, 190, 220));
    fillRect(strip, x + 41, lane + 12, 3, 4, rgba(255, 240, 170));
    fillRect(strip, x, lane + 12, 3, 4, rgba(220, 40, 40));
    fillCircle(strip, x + 10, lane + 27, 4, rgba(16, 16, 16));
    fillCircle(strip, x + 34, lane + 27, 4, rgba(16, 16, 16));
  }
}

SpriteFacts factsOf(const std::map<int, SpriteFacts>& facts, int index) {
  const auto it = facts.find(index);
  return it == facts.end() ? SpriteFacts{} : it->second;
}

bool writeSpriteTable(const fs::path& out, const std::map<int, SpriteFacts>& facts) {
  fs::create_directories(out / "Sprites");
  std::string table =
      "# index frames width height xorigin yorigin name; the frames side by side in <index>.png\n";
  for (int i = 0; i < kSpriteCount; ++i) {
    const SpriteFacts f = factsOf(facts, i);
    table += std::to_string(i) + " " + std::to_string(f.frames) + " " + std::to_string(f.width) + " " +
             std::to_string(f.height) + " " + std::to_string(f.xorigin) + " " + std::to_string(f.yorigin) +
             " spr" + std::to_string(i) + "\n";
  }
  std::ofstream file(out / "Sprites" / "sprites.txt", std::ios::binary);
  file << table;
  return bool(file);
}

// The sheets of the solid tiles that fit themselves to their neighbours,
// read from the catalogue built last.
std::vector<int> autotiledSolidTileSheets() {
  using namespace morvick;
  std::vector<int> sheets;
  for (const gm::Value& entry : assetCatalogue.tilePropertiesMap.elements()) {
    if (!entry.isNumber() || !gm::mapFromHandle(entry.asReal())) continue;
    const double record = entry.asReal();
    const gm::Value sprite = recordValue(record, "sprite");
    if (recordHas(record, "autotilable") && sprite.isNumber()) sheets.push_back(int(sprite.asReal()));
  }
  return sheets;
}

// One 16-pixel piece of a solid tileset's ground, as its sheet draws every piece.
void drawGroundPiece(Image& image, int x, int y, Pixel colour) {
  constexpr int kCell = 16;
  fillRect(image, x, y, kCell, kCell, shaded(colour, 2, 5));
  fillRect(image, x, y, kCell, 1, shaded(colour, 4, 5));
  fillRect(image, x, y, 1, kCell, shaded(colour, 4, 5));
  fillRect(image, x, y + kCell - 1, kCell, 1, shaded(colour, 1, 5));
  fillRect(image, x + kCell - 1, y, 1, kCell, shaded(colour, 1, 5));
  fillRect(image, x + 5 + (y / kCell) % 3 * 2, y + 6, 2, 2, shaded(colour, 3, 5));
}

// The colour of a tileset's ground. A theme's two solid tilesets have sheets
// a few numbers apart, whose colours by number may lie close together; the
// first set takes the opposite colour, so that the palette and the chunk
// tell the two apart.
Pixel tilesetColour(int sheet) {
  using namespace morvick;
  const Pixel c = hue(sheet);
  for (const gm::Value& entry : assetCatalogue.tilePropertiesMap.elements()) {
    if (!entry.isNumber() || !gm::mapFromHandle(entry.asReal())) continue;
    const double record = entry.asReal();
    if (recordValue(record, "sprite") == gm::Value(sheet) && recordHas(record, "autotilable") &&
        recordValue(record, "tileLookup") == gm::Value(1))
      return clearOfRefusalRed(rgba(335 - raster::red(c), 335 - raster::green(c), 335 - raster::blue(c)));
  }
  return clearOfRefusalRed(c);
}

// A solid tile sheet. The pieces of a run's top edge (sheet rows 64 and 288)
// bring the two sheet rows 32 and 64 pixels above them along, drawn over the
// two cells above the tile: the lower of the two is ground that things stand
// on, the upper only grass over it. So the lower band carries a bright line
// along its top, where a standing asset's feet go, and the upper band is
// clear but for a few blades, so that a run does not read as three rows of
// ground.
void drawSolidTileSheet(Image& strip, int index, const SpriteFacts& f) {
  const Pixel colour = tilesetColour(index);
  // Every piece a block of the tileset's ground, lit along its top and left
  // and shaded along its bottom and right, so that a run reads as tiles.
  constexpr int kCell = 16;
  for (int y = 0; y < f.height; y += kCell)
    for (int x = 0; x < f.width; x += kCell) drawGroundPiece(strip, x, y, colour);
  const Pixel blade = (colour & 0x00FFFFFFu) | 0xA0000000u;
  constexpr int kPiece = 16;
  for (int band : {0, 224}) {
    if (band + 4 * kPiece > f.height) continue;
    fillRect(strip, 0, band, f.width, 2 * kPiece, rgba(0, 0, 0, 0));
    for (int y = band; y < band + 2 * kPiece; y += kPiece)
      for (int x = 0; x < f.width; x += kPiece)
        for (auto [dx, h] : {std::pair{3, 4}, std::pair{8, 6}, std::pair{12, 3}})
          fillRect(strip, x + dx, y + kPiece - h, 1, h, blade);
    for (int y = band + 2 * kPiece; y < band + 4 * kPiece; y += kPiece)
      fillRect(strip, 0, y, f.width, 2, colour);
  }
}

// What a catalogue sprite shows: its record's kind, or a variant's icon.
enum class Pictured { solid, decor, enemy, object, platform, block, variant };

// A variant's placement preview, by the variant's own sprite: it shows that
// variant as it will be placed.
std::map<int, int> variantPreviews() {
  using namespace morvick;
  std::map<int, int> previews;
  for (const gm::Value* kind : {&assetCatalogue.tilePropertiesMap, &assetCatalogue.BGFGTilePropertiesMap,
                                &assetCatalogue.enemyPropertiesMap, &assetCatalogue.levelObjectPropertiesMap})
    for (const gm::Value& entry : kind->elements()) {
      if (!entry.isNumber() || !gm::mapFromHandle(entry.asReal())) continue;
      const gm::Value types = recordValue(entry.asReal(), "type");
      for (std::size_t k = 0; types.isArray() && k < types.arrayLength(); ++k) {
        const gm::Value v = types.at(k);
        if (v.isArray() && v.arrayLength() > 5 && v.at(std::size_t{3}).isNumber() &&
            v.at(std::size_t{5}).isNumber())
          previews.emplace(int(v.at(std::size_t{5}).asReal()), int(v.at(std::size_t{3}).asReal()));
      }
    }
  return previews;
}

// The sprites the catalogue's records show, by what they show: each record's
// own sprite and preview, its variants' sprites and their icons. The first
// record to name a sprite decides.
std::map<int, Pictured> catalogueSprites() {
  using namespace morvick;
  std::map<int, Pictured> found;
  const gm::Value* kinds[] = {&assetCatalogue.tilePropertiesMap, &assetCatalogue.BGFGTilePropertiesMap,
                              &assetCatalogue.enemyPropertiesMap, &assetCatalogue.levelObjectPropertiesMap};
  const auto add = [&found](const gm::Value& sprite, Pictured what) {
    if (sprite.isNumber() && sprite.asReal() >= 0 && sprite.asReal() < kSpriteCount)
      found.emplace(int(sprite.asReal()), what);
  };
  for (int category = 0; category < 4; ++category)
    for (const gm::Value& entry : kinds[category]->elements()) {
      if (!entry.isNumber() || !gm::mapFromHandle(entry.asReal())) continue;
      const double record = entry.asReal();
      const std::string id = gm::string(recordValue(record, "id"));
      Pictured what = category == 0 ? Pictured::solid : category == 1 ? Pictured::decor : Pictured::enemy;
      // A drop-through piece is a ledge to jump up through, as the game draws it.
      if (category == 0 && recordValue(record, "collisionType") == gm::Value("d")) what = Pictured::platform;
      if (category == 3)
        what = id.find("PLAT") != std::string::npos    ? Pictured::platform
               : id.find("BLOCK") != std::string::npos ? Pictured::block
                                                       : Pictured::object;
      add(recordValue(record, "sprite"), what);
      add(recordValue(record, "spritePreview"), what);
      const gm::Value types = recordValue(record, "type");
      for (std::size_t k = 0; types.isArray() && k < types.arrayLength(); ++k) {
        const gm::Value t = types.at(k);
        if (!t.isArray()) continue;
        if (t.arrayLength() > 3) add(t.at(std::size_t{3}), what);
        if (t.arrayLength() > 1) add(t.at(std::size_t{1}), Pictured::variant);
      }
    }
  return found;
}

// How an enemy's picture tells its kind from the others, taken from its
// catalogue row: what it stands on or how it moves, whether it shoots, and
// a body and a crest that no other kind of its box's size has.
struct EnemyLook {
  enum class Moves { walks, flies, clings } moves = Moves::walks;
  bool shoots = false;
  int body = 0, crest = 0;  // 0 round, 1 box, 2 cone, 3 diamond; 0 none, 1 horns, 2 spikes, 3 ears
};

std::map<int, EnemyLook> enemyLooks() {
  using namespace morvick;
  std::map<int, EnemyLook> found;
  // Kinds so far that move alike: each takes the next body and crest, so
  // that no two kinds anywhere share a shape, on the canvas or in the
  // palette's icons (a gun alone tells too little).
  std::map<EnemyLook::Moves, int> alike;
  for (const gm::Value& entry : assetCatalogue.enemyPropertiesMap.elements()) {
    if (!entry.isNumber() || !gm::mapFromHandle(entry.asReal())) continue;
    const double record = entry.asReal();
    EnemyLook look;
    look.moves = recordHas(record, "angleToSolid") ? EnemyLook::Moves::clings
                 : recordHas(record, "anchorPointType") || !recordHas(record, "placeCondition")
                     ? EnemyLook::Moves::flies
                     : EnemyLook::Moves::walks;
    look.shoots = recordHas(record, "frequency") || recordHas(record, "eightDirections") ||
                  recordHas(record, "fourDirections");
    const gm::Value sprite = recordValue(record, "sprite");
    if (!sprite.isNumber() || found.count(int(sprite.asReal()))) continue;
    const int n = alike[look.moves]++;
    look.body = n % 4;
    look.crest = n / 4 % 4;
    // A record's preview shows the same creature.
    for (const char* key : {"sprite", "spritePreview"}) {
      const gm::Value s = recordValue(record, key);
      if (s.isNumber() && s.asReal() >= 0 && s.asReal() < kSpriteCount) found.emplace(int(s.asReal()), look);
    }
  }
  return found;
}

// How a slope piece of the solid tiles looks: a floor's ramp with ground
// under it ("lu", "ru") or a ceiling's with ground over it ("ld", "rd"), the
// side where its ground reaches furthest into the ramp's row, and the sheet
// of the tileset it joins, whose ground it shows.
struct SlopeLook {
  bool floor = true;
  bool fullAtRight = true;
  int sheet = -1;
};

// The slope pieces' sprites, from the catalogue built last.
std::map<int, SlopeLook> slopeLooks() {
  using namespace morvick;
  std::map<int, SlopeLook> found;
  for (const gm::Value& entry : assetCatalogue.tilePropertiesMap.elements()) {
    if (!entry.isNumber() || !gm::mapFromHandle(entry.asReal())) continue;
    const double record = entry.asReal();
    const gm::Value coll = recordValue(record, "collisionType"), sprite = recordValue(record, "sprite");
    if (!coll.isString() || !sprite.isNumber()) continue;
    const std::string code = coll.asString();
    if (code != "lu" && code != "ru" && code != "ld" && code != "rd") continue;
    SlopeLook look;
    look.floor = code == "lu" || code == "ru";
    // "lu" rises to the right; "ld" hangs lowest at the right.
    look.fullAtRight = code == "lu" || code == "ld";
    const gm::Value family = recordValue(record, "autotileSurrounding");
    if (family.isArray() && family.arrayLength() > 0) {
      const gm::Value ref = family.at(std::size_t{0});
      if (ref.isArray() && ref.arrayLength() == 2 && ref.at(std::size_t{0}) == gm::Value(0)) {
        const double index = ref.at(std::size_t{1}).asReal();
        if (index >= 0 && index < double(assetCatalogue.tilePropertiesMap.arrayLength())) {
          const gm::Value familyRecord = assetCatalogue.tilePropertiesMap.at(std::size_t(index));
          if (familyRecord.isNumber() && gm::mapFromHandle(familyRecord.asReal())) {
            const gm::Value sheet = recordValue(familyRecord.asReal(), "sprite");
            if (sheet.isNumber()) look.sheet = int(sheet.asReal());
          }
        }
      }
    }
    found.emplace(int(sprite.asReal()), look);
  }
  return found;
}

// A slope piece as the game draws it: the tileset's ground, and one row of
// ramp across the piece's width. A floor's ramp is the row above its box,
// where the surface of the tiles beside it is drawn too (a run's top face
// stands in the two cells over its top tiles), so that the ramp leads from
// one run's surface to the other's; the box below it is ground. A
// ceiling's ramp is the box's lowest row, under its ground; what lies under
// that diagonal keeps a faint fill, so that the picture still covers the box
// (an icon, which selects nothing, leaves it clear).
void drawSlopePicture(Image& cell, int index, const SlopeLook& look, bool coverBox = true) {
  constexpr int kRow = 16;
  const Pixel colour = look.sheet >= 0 ? tilesetColour(look.sheet) : clearOfRefusalRed(hue(index));
  const int w = cell.width(), h = cell.height();
  cell.fill(rgba(0, 0, 0, 0));
  for (int y = 0; y < h; y += kRow)
    for (int x = 0; x < w; x += kRow) drawGroundPiece(cell, x, y, colour);
  const int ramp = look.floor ? 0 : h - kRow;
  const Pixel under = (colour & 0x00FFFFFFu) | 0x50000000u;
  for (int x = 0; x < w; ++x) {
    // The ramp's reach at this column: 0 at its low end, 1 at its high end.
    const double reach = ((look.fullAtRight ? x : w - 1 - x) + 0.5) / w;
    int edge = -1;  // the ramp row's ground pixel next to the open side
    for (int py = 0; py < kRow; ++py) {
      const bool ground = look.floor ? (kRow - py - 0.5) / kRow < reach : (py + 0.5) / kRow < reach;
      if (!ground) {
        cell.at(x, ramp + py) = look.floor || !coverBox ? rgba(0, 0, 0, 0) : under;
      } else if (look.floor ? edge < 0 : true) {
        edge = py;
      }
    }
    // Lit along a floor's ramp as along a run's top, shaded along a ceiling's.
    if (edge >= 0 && look.floor) fillRect(cell, x, ramp + edge, 1, 2, colour);
    if (edge >= 0 && !look.floor) fillRect(cell, x, ramp + edge, 1, 1, shaded(colour, 1, 5));
  }
}

// The picture `from` laid over `strip` at (left, top), made smaller by
// whole-pixel sampling to fit in a box of `size` and centred in it; its
// translucent pixels are blended over what lies below.
void layFitted(Image& strip, int left, int top, int size, const Image& from) {
  const double scale = std::min(1.0, double(size) / std::max(from.width(), from.height()));
  const int w = std::max(1, int(from.width() * scale)), h = std::max(1, int(from.height() * scale));
  const int x0 = left + (size - w) / 2, y0 = top + (size - h) / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Pixel p =
          from.at(std::min(from.width() - 1, int(x / scale)), std::min(from.height() - 1, int(y / scale)));
      const int a = raster::alpha(p);
      if (a == 0 || x0 + x < 0 || y0 + y < 0 || x0 + x >= strip.width() || y0 + y >= strip.height()) continue;
      Pixel& d = strip.at(x0 + x, y0 + y);
      const auto mix = [a](int over, int below) {
        return std::uint8_t((over * a + below * (255 - a)) / 255);
      };
      d = rgba(mix(raster::red(p), raster::red(d)), mix(raster::green(p), raster::green(d)),
               mix(raster::blue(p), raster::blue(d)), std::max(a, int(raster::alpha(d))));
    }
}

// A piece's picture as a palette icon shows it: without the faint ground
// that makes it cover its box, and a small piece made larger, so that its
// shape reads in a box of `size`.
Image iconPicture(const Image& picture, int size) {
  const double scale = std::max(1.0, double(size) / std::max(picture.width(), picture.height()));
  Image shown(std::max(1, int(picture.width() * scale)), std::max(1, int(picture.height() * scale)));
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const Pixel p = picture.at(std::min(picture.width() - 1, int(x / scale)),
                                 std::min(picture.height() - 1, int(y / scale)));
      if (raster::alpha(p) > 0x50) shown.at(x, y) = p;
    }
  return shown;
}

// A line one pixel wide from (x0, y0) to (x1, y1).
void drawLine(Image& image, double x0, double y0, double x1, double y1, int width, Pixel p) {
  const int steps = std::max(1, int(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)))));
  for (int k = 0; k <= steps; ++k)
    fillRect(image, int(x0 + (x1 - x0) * k / steps), int(y0 + (y1 - y0) * k / steps), width, width, p);
}

// A lit block that fills the frame: light along its top and left, shade
// along its bottom and right.
void drawBlockShape(Image& cell, Pixel colour) {
  const int w = cell.width(), h = cell.height(), edge = std::max(1, std::min(w, h) / 8);
  cell.fill(shaded(colour, 3, 4));
  fillRect(cell, 0, 0, w, edge, shaded(colour, 6, 5));
  fillRect(cell, 0, 0, edge, h, shaded(colour, 6, 5));
  fillRect(cell, 0, h - edge, w, edge, shaded(colour, 2, 5));
  fillRect(cell, w - edge, 0, edge, h, shaded(colour, 2, 5));
}

// What a background or foreground piece shows, read from the words of the
// id of the first record that names its sprite, so that a wall, a window, a
// pillar and a plant differ in the chunk and in the palette.
enum class DecorShape {
  leaves,
  wall,
  slopeFullLeft,
  slopeFullRight,
  ceilingFullLeft,
  ceilingFullRight,
  window,
  column,
  band,
  gear,
  light,
  rocks
};

DecorShape decorShapeOfId(const std::string& id) {
  const auto any = [&id](std::initializer_list<const char*> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&id](const char* part) { return id.find(part) != std::string::npos; });
  };
  if (any({"SLOPE"})) {
    // Named as the solid tiles' slopes: "_SLOPE_LEFT" is high at the right.
    const bool right = any({"LEFT"});
    if (any({"_UP_"})) return right ? DecorShape::ceilingFullRight : DecorShape::ceilingFullLeft;
    return right ? DecorShape::slopeFullRight : DecorShape::slopeFullLeft;
  }
  if (any({"GEAR"})) return DecorShape::gear;
  if (any({"LIGHTST"})) return DecorShape::light;
  if (any({"WIN", "VENT", "SPEAKER", "MONITOR", "COMPUTER", "DOOR", "SOUNDPLATE", "EYE", "LENSE"}))
    return DecorShape::window;
  if (any({"PILLAR", "POLE", "POST", "STATUE", "PIPEV", "_VER", "ANTENNA", "BANNER", "LAMP", "CHAIN", "SHAFT",
           "INCENSE", "BUDDHA", "POINTER"}))
    return DecorShape::column;
  if (any({"FLOOR", "CEILING", "LEDGE", "RAIL", "STRIP", "STIP", "CABLE", "PIPE", "ARCH", "BENCH", "TABLE",
           "ROOF", "TRACE", "_TOP", "_BOTTOM"}))
    return DecorShape::band;
  if (any({"ROCK", "CRACK", "CRYSTAL", "STONE", "CUBES", "HEX", "SPIKE", "GEMS", "CAPACITOR"}))
    return DecorShape::rocks;
  if (any({"WALL", "BRICK", "PLATE", "TILE", "FILLER", "CORNER", "BOSSBG", "ROOM", "MAIN", "TOWER",
           "DETAIL"}))
    return DecorShape::wall;
  return DecorShape::leaves;
}

DecorShape decorShapeOf(int sprite) {
  static const std::map<int, DecorShape> shapes = [] {
    using namespace morvick;
    std::map<int, DecorShape> found;
    for (const gm::Value& entry : assetCatalogue.BGFGTilePropertiesMap.elements()) {
      if (!entry.isNumber() || !gm::mapFromHandle(entry.asReal())) continue;
      const gm::Value s = recordValue(entry.asReal(), "sprite");
      if (s.isNumber())
        found.emplace(int(s.asReal()), decorShapeOfId(gm::string(recordValue(entry.asReal(), "id"))));
    }
    return found;
  }();
  const auto shape = shapes.find(sprite);
  return shape == shapes.end() ? DecorShape::leaves : shape->second;
}

// A background or foreground piece's shape in its colour, over the faint
// fill the cell already holds.
void drawDecorShape(Image& cell, DecorShape shape, Pixel colour) {
  const int w = cell.width(), h = cell.height(), small = std::min(w, h);
  const Pixel body = shaded(colour, 4, 5), deep = shaded(colour, 2, 5), lit = shaded(colour, 6, 5);
  switch (shape) {
    case DecorShape::leaves:
      // Leaves in front of or behind the ground: a few soft shapes.
      for (int k = 0; k < 3; ++k)
        fillCircle(cell, w * (0.25 + 0.25 * k), h * (0.45 + 0.15 * (k % 2)), small * 0.18, colour);
      break;
    case DecorShape::wall: {
      // Courses of bricks, each course's joints half a brick along.
      const int course = std::clamp(small / 4, 4, 16);
      fillRect(cell, 0, 0, w, h, body);
      for (int y = 0, row = 0; y < h; y += course, ++row) {
        fillRect(cell, 0, y + course - 1, w, 1, deep);
        for (int x = (row % 2) * course; x < w; x += 2 * course) fillRect(cell, x, y, 1, course, deep);
      }
      break;
    }
    case DecorShape::slopeFullLeft: fillTriangle(cell, 0, 0, 0, h, w, h, body); break;
    case DecorShape::slopeFullRight: fillTriangle(cell, w, 0, w, h, 0, h, body); break;
    case DecorShape::ceilingFullLeft: fillTriangle(cell, 0, 0, w, 0, 0, h, body); break;
    case DecorShape::ceilingFullRight: fillTriangle(cell, 0, 0, w, 0, w, h, body); break;
    case DecorShape::window: {
      // A frame round four panes.
      const int edge = std::max(2, small / 8);
      fillRect(cell, 0, 0, w, h, colour);
      fillRect(cell, edge, edge, w - 2 * edge, h - 2 * edge, rgba(120, 160, 210));
      fillRect(cell, w / 2 - edge / 2, 0, edge, h, colour);
      fillRect(cell, 0, h / 2 - edge / 2, w, edge, colour);
      break;
    }
    case DecorShape::column: {
      // A shaft standing between a capital and a base.
      const int shaft = std::max(2, int(w * 0.4)), cap = std::max(2, h / 10);
      fillRect(cell, (w - shaft) / 2, 0, shaft, h, body);
      fillRect(cell, (w - shaft) / 2, 0, std::max(1, shaft / 4), h, lit);
      fillRect(cell, 0, 0, w, cap, colour);
      fillRect(cell, 0, h - cap, w, cap, colour);
      break;
    }
    case DecorShape::band: {
      // A bar along the piece and a thinner one under it.
      const int bar = std::max(2, h / 4);
      fillRect(cell, 0, h / 5, w, bar, body);
      fillRect(cell, 0, h / 5, w, std::max(1, bar / 3), lit);
      fillRect(cell, 0, h * 3 / 5, w, std::max(1, bar / 2), deep);
      break;
    }
    case DecorShape::light:
      // A lit strip along the middle of the piece, brightest in its core.
      fillRect(cell, 0, h / 3, w, std::max(2, h / 3), colour);
      fillRect(cell, 0, h / 2 - std::max(1, h / 12), w, std::max(1, h / 6), shaded(colour, 8, 5));
      break;
    case DecorShape::gear: drawGear(cell, w / 2.0, h / 2.0, small * 0.36, body, deep); break;
    case DecorShape::rocks:
      // Three crystals or stones of their own heights standing on the bottom.
      for (int k = 0; k < 3; ++k)
        fillTriangle(cell, w * k / 3.0, h, w * (k + 1) / 3.0, h, w * (k + 0.5) / 3.0,
                     h * (0.1 + 0.3 * (k % 2)), k == 1 ? lit : body);
      break;
  }
}

// One frame of a catalogue sprite as a picture of its kind in the sprite's
// colour, over a faint fill of that colour so that it covers its whole box.
// The frames of an animated sprite differ a little (a creature looks about).
void drawCataloguePicture(Image& strip, int left, int index, int frame, const SpriteFacts& f, Pictured what,
                          const EnemyLook& look = {}) {
  const Pixel colour = clearOfRefusalRed(hue(what == Pictured::variant ? index * 17 + frame : index));
  const int w = f.width, h = f.height, small = std::min(w, h);
  Image cell(w, h, (colour & 0x00FFFFFFu) | 0x50000000u);
  const Pixel dark = rgba(20, 20, 30), light = rgba(240, 240, 232);
  switch (what) {
    case Pictured::solid: drawBlockShape(cell, colour); break;
    case Pictured::decor: drawDecorShape(cell, decorShapeOf(index), colour); break;
    case Pictured::enemy: {
      // A creature: its body, crest, legs or wings, and gun after its row;
      // the frames of one differ by where it looks.
      const double r = small * 0.34, cx = w / 2.0, cy = h * 0.56;
      const Pixel deep = shaded(colour, 2, 5);
      switch (look.moves) {
        case EnemyLook::Moves::walks: {
          const int foot = std::max(2, int(r / 2.5));
          for (double side : {-1.0, 1.0})
            fillRect(cell, int(cx + side * r * 0.7 - (side > 0 ? foot : 0)), int(cy + r * 0.7), foot,
                     int(h - cy - r * 0.7), deep);
          break;
        }
        case EnemyLook::Moves::flies:
          for (double side : {-1.0, 1.0})
            fillTriangle(cell, cx + side * r * 0.6, cy - r * 0.2, cx + side * std::min(w / 2.0 - 1, r * 1.45),
                         cy - r * 0.9, cx + side * r * 0.6, cy + r * 0.5, shaded(colour, 6, 5, 220));
          break;
        case EnemyLook::Moves::clings:
          fillRect(cell, int(cx - r * 1.1), int(cy + r * 0.6), int(r * 2.2),
                   std::max(2, int(h - cy - r * 0.6)), deep);
          break;
      }
      if (look.shoots)
        fillRect(cell, int(cx + r * 0.5), int(cy - r * 0.1), int(std::min(w - cx - r * 0.5, r * 1.1)),
                 std::max(2, int(r * 0.35)), shaded(colour, 1, 4));
      switch (look.crest) {
        case 1:  // horns
          for (double side : {-1.0, 1.0})
            fillTriangle(cell, cx + side * r * 0.15, cy - r * 0.7, cx + side * r * 0.8, cy - r * 0.5,
                         cx + side * r * 0.8, cy - r * 1.6, light);
          break;
        case 2:  // a row of spikes
          for (int k = -2; k <= 2; ++k)
            fillTriangle(cell, cx + (k - 0.5) * r * 0.4, cy - r * 0.8, cx + (k + 0.5) * r * 0.4, cy - r * 0.8,
                         cx + k * r * 0.4, cy - r * 1.55, deep);
          break;
        case 3:  // round ears
          for (double side : {-1.0, 1.0})
            fillCircle(cell, cx + side * r * 0.8, cy - r * 0.85, r * 0.45, deep);
          break;
        default: break;
      }
      switch (look.body) {
        case 1:  // a box
          fillRect(cell, int(cx - r), int(cy - r), int(2 * r), int(2 * r), colour);
          break;
        case 2:  // a cone on a round body
          fillCircle(cell, cx, cy, r, colour);
          fillTriangle(cell, cx - r * 0.95, cy - r * 0.3, cx + r * 0.95, cy - r * 0.3, cx, cy - r * 1.7,
                       colour);
          break;
        case 3:  // a diamond standing on its point
          fillTriangle(cell, cx - r * 1.2, cy, cx + r * 1.2, cy, cx, cy - r * 1.25, colour);
          fillTriangle(cell, cx - r * 1.2, cy, cx + r * 1.2, cy, cx, cy + r * 1.25, colour);
          break;
        default: fillCircle(cell, cx, cy, r, colour); break;
      }
      fillCircle(cell, cx - r * 0.3, cy - r * 0.3, r * 0.35, shaded(colour, 6, 5));
      const double gaze = (frame % 3 - 1) * r * 0.08;
      for (double side : {-1.0, 1.0}) {
        fillCircle(cell, cx + side * r * 0.38, cy - r * 0.15, r * 0.24, light);
        fillCircle(cell, cx + side * r * 0.38 + gaze, cy - r * 0.12, r * 0.11, dark);
      }
      fillRect(cell, int(cx - r * 0.3), int(cy + r * 0.4), std::max(1, int(r * 0.6)), std::max(1, int(r / 8)),
               dark);
      break;
    }
    case Pictured::platform: {
      const int slab = std::clamp(h / 3, 4, 16);
      fillRect(cell, 0, 0, w, slab, shaded(colour, 4, 5));
      fillRect(cell, 0, 0, w, std::max(1, slab / 4), shaded(colour, 6, 5));
      fillRect(cell, 0, slab - 1, w, 1, shaded(colour, 2, 5));
      for (int x = 2; x + 2 < w; x += 8)
        fillRect(cell, x, slab, 2, std::max(0, h - slab), shaded(colour, 3, 5, 160));
      break;
    }
    case Pictured::block: {
      drawBlockShape(cell, colour);
      const int inset = std::max(2, small / 4);
      fillRect(cell, inset, inset, w - 2 * inset, h - 2 * inset, shaded(colour, 4, 5));
      fillCircle(cell, w / 2.0, h / 2.0, std::max(1.5, small * 0.12), shaded(colour, 6, 5));
      break;
    }
    case Pictured::object: {
      // A crate: a frame with its boards crossed.
      drawBlockShape(cell, shaded(colour, 4, 5));
      const int board = std::max(1, small / 10);
      drawLine(cell, board, board, w - 2 * board, h - 2 * board, board, shaded(colour, 2, 5));
      drawLine(cell, w - 2 * board, board, board, h - 2 * board, board, shaded(colour, 2, 5));
      break;
    }
    case Pictured::variant: {
      // A small sign: a disc with a diamond, its colour the variant's own.
      const double cx = w / 2.0, cy = h / 2.0, r = small * 0.45;
      fillCircle(cell, cx, cy, r, shaded(colour, 2, 5));
      fillCircle(cell, cx, cy, r * 0.85, colour);
      fillTriangle(cell, cx - r * 0.5, cy, cx, cy - r * 0.55, cx + r * 0.5, cy, light);
      fillTriangle(cell, cx - r * 0.5, cy, cx, cy + r * 0.55, cx + r * 0.5, cy, light);
      break;
    }
  }
  raster::copy_pixels(strip, left, 0, cell, cell.bounds());
}

// A speaker of the tutorial from the chest up, turned to the right (the
// second is drawn mirrored, so both face the view's middle): shoulders in a
// work jacket, the head with its hair and an eye; the first wears a hard
// hat, the second a cap over longer hair and goggles.
void drawPortrait(Image& strip, const SpriteFacts& f, bool second) {
  const double w = f.width, h = f.height, cx = w * 0.46, headY = h * 0.36, r = w * 0.2;
  const Pixel skin = second ? rgba(196, 142, 104) : rgba(232, 188, 150);
  const Pixel jacket = second ? rgba(176, 58, 52) : rgba(48, 92, 168);
  const Pixel hair = second ? rgba(40, 30, 28) : rgba(150, 92, 40);
  const Pixel rim = rgba(24, 22, 30), eye = rgba(30, 30, 44), light = rgba(236, 236, 228);
  // Shoulders and chest, rounded at the top, to the picture's bottom edge.
  fillCircle(strip, cx, h * 0.78, w * 0.44, rim);
  fillRect(strip, int(cx - w * 0.44), int(h * 0.78), int(w * 0.88), f.height - int(h * 0.78), rim);
  fillCircle(strip, cx, h * 0.78, w * 0.42, jacket);
  fillRect(strip, int(cx - w * 0.42), int(h * 0.78), int(w * 0.84), f.height - int(h * 0.78), jacket);
  // The collar and a zip down the middle, a badge on the chest.
  fillTriangle(strip, cx - w * 0.14, h * 0.6, cx + w * 0.14, h * 0.6, cx, h * 0.72, light);
  fillRect(strip, int(cx - 1), int(h * 0.72), 3, f.height - int(h * 0.72), shaded(jacket, 2, 5));
  fillRect(strip, int(cx + w * 0.12), int(h * 0.8), int(w * 0.12), int(h * 0.06),
           second ? rgba(240, 200, 70) : rgba(240, 240, 240));
  // Neck and head.
  fillRect(strip, int(cx - r * 0.45), int(headY + r * 0.6), int(r * 0.9), int(h * 0.6 - headY - r * 0.4),
           shaded(skin, 4, 5));
  if (second) fillRect(strip, int(cx - r * 1.15), int(headY - r * 0.2), int(r * 1.2), int(r * 1.7), hair);
  fillCircle(strip, cx, headY, r + 2, rim);
  fillCircle(strip, cx, headY, r, skin);
  fillCircle(strip, cx + r * 0.95, headY + r * 0.15, r * 0.2, skin);                // the nose, turned right
  fillCircle(strip, cx - r * 0.55, headY + r * 0.1, r * 0.22, shaded(skin, 4, 5));  // the ear
  fillCircle(strip, cx + r * 0.45, headY - r * 0.1, r * 0.16, light);
  fillCircle(strip, cx + r * 0.52, headY - r * 0.08, r * 0.09, eye);
  stroke(strip, cx + r * 0.25, headY + r * 0.55, cx + r * 0.65, headY + r * 0.5, 2, shaded(skin, 2, 5));
  // A dome over the head down to a line above the eye.
  const auto dome = [&](double r2, double cy, double lowest, Pixel p) {
    for (int y = 0; y < f.height && y < lowest; ++y)
      for (int x = 0; x < f.width; ++x)
        if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) < r2) strip.at(x, y) = p;
  };
  const double brim = headY - r * 0.3;
  if (second) {
    // A cap with its peak forward, goggles pushed up on it.
    dome(r * 1.04, headY, brim, jacket);
    fillRect(strip, int(cx), int(brim), int(r * 1.5), int(r * 0.2), shaded(jacket, 3, 5));
    fillCircle(strip, cx - r * 0.1, brim - r * 0.3, r * 0.2, rgba(120, 200, 230));
    fillCircle(strip, cx + r * 0.45, brim - r * 0.3, r * 0.2, rgba(120, 200, 230));
    stroke(strip, cx - r * 0.95, brim - r * 0.3, cx + r * 0.7, brim - r * 0.3, 2, rgba(60, 60, 70));
  } else {
    // Hair under a hard hat with a brim all round and a ridge over the top.
    fillRect(strip, int(cx - r * 0.95), int(brim), int(r * 0.5), int(r * 0.6), hair);
    dome(r * 1.05, headY, brim, rgba(240, 196, 40));
    fillRect(strip, int(cx - r * 1.25), int(brim), int(r * 2.5), int(r * 0.18), rgba(200, 150, 20));
    fillRect(strip, int(cx - r * 0.1), int(headY - r * 1.0), int(r * 0.2), int(brim - headY + r * 1.0),
             rgba(255, 222, 90));
  }
}

// A conveyor belt: a dark band round two rollers, its chevrons pointing the
// way it runs and moving along it frame by frame, on a faint ground over
// its whole box.
void drawBelt(Image& strip, int left, int frame, const SpriteFacts& f, bool towardsLeft) {
  const int w = f.width, h = f.height;
  fillRect(strip, left, 0, w, h, rgba(90, 90, 100, 90));
  // The band fills the lower half of the box, its bottom on the box's: the
  // game stands a belt on the row its entry names, on the floor below it.
  const int band = h / 2, top = h - band, roller = band / 2;
  fillRect(strip, left + roller, top, w - 2 * roller, band, rgba(44, 44, 52));
  fillRect(strip, left + roller, top, w - 2 * roller, 2, rgba(110, 110, 120));
  // Chevrons 12 pixels apart, shifted 3 pixels a frame the belt's way.
  const double dir = towardsLeft ? -1 : 1, cy = top + band / 2.0, arm = band * 0.3;
  const double shift = dir * ((frame * 3) % 12);
  for (int k = -1; k * 12 < w + 12; ++k) {
    const double x = left + roller + 6 + k * 12 + shift;
    if (x - arm < left + roller || x + arm > left + w - roller) continue;
    fillTriangle(strip, x + dir * arm, cy, x - dir * arm * 0.4, cy - arm, x - dir * arm * 0.4, cy + arm,
                 rgba(240, 200, 60));
    fillTriangle(strip, x + dir * arm * 0.1, cy, x - dir * arm * 0.7, cy - arm * 0.6, x - dir * arm * 0.7,
                 cy + arm * 0.6, rgba(44, 44, 52));
  }
  // The rollers over the band's ends.
  for (double x : {double(left + roller), double(left + w - roller)}) {
    fillCircle(strip, x, top + band / 2.0, roller, rgba(150, 150, 160));
    fillCircle(strip, x, top + band / 2.0, roller / 3.0, rgba(70, 70, 80));
  }
}

// One of the vertical laser platform's caps: a metal housing with a red
// lens on the side the beam runs from, the top cap's at its bottom, the
// bottom cap's at its top.
void drawLaserCap(Image& strip, int left, const SpriteFacts& f, bool bottom) {
  const int w = f.width, h = f.height;
  fillRect(strip, left, 0, w, h, rgba(70, 72, 86));
  fillRect(strip, left + 1, 1, w - 2, h - 2, rgba(130, 134, 150));
  fillRect(strip, left + 1, bottom ? h - 3 : 1, w - 2, 2, rgba(90, 92, 106));  // the mounting plate
  const int lens = bottom ? 1 : h - 5;
  fillRect(strip, left + w / 4, lens, w / 2, 4, rgba(230, 50, 40));
  fillRect(strip, left + w / 4 + 1, bottom ? lens : lens + 2, w / 2 - 2, 2, rgba(255, 150, 120));
}

// One of the horizontal laser platform's caps, the same housing turned: the
// left cap's lens on its right side, the right cap's on its left.
void drawSideLaserCap(Image& strip, int left, const SpriteFacts& f, bool right) {
  const int w = f.width, h = f.height;
  fillRect(strip, left, 0, w, h, rgba(70, 72, 86));
  fillRect(strip, left + 1, 1, w - 2, h - 2, rgba(130, 134, 150));
  fillRect(strip, left + (right ? w - 3 : 1), 1, 2, h - 2, rgba(90, 92, 106));  // the mounting plate
  const int lens = right ? 1 : w - 5;
  fillRect(strip, left + lens, h / 4, 4, h / 2, rgba(230, 50, 40));
  fillRect(strip, left + (right ? lens : lens + 2), h / 4 + 1, 2, h / 2 - 2, rgba(255, 150, 120));
}

// The peak handle: a round grip, light with a dark rim so that it reads
// over any chunk, with two ridges across it to take hold of.
void drawPeakHandle(Image& strip, const SpriteFacts& f) {
  const double c = f.width / 2.0, r = std::min(f.width, f.height) / 2.0;
  fillCircle(strip, c, f.height / 2.0, r, rgba(30, 30, 40));
  fillCircle(strip, c, f.height / 2.0, r - 1.5, rgba(250, 214, 92));
  for (double dx : {-r * 0.3, r * 0.3})
    fillRect(strip, int(c + dx - 0.5), int(f.height / 2.0 - r * 0.5), 1, int(r), rgba(150, 110, 30));
}

// An asset the catalogue does not know: a dark crate with a yellow question mark.
void drawUnknownAsset(Image& strip, const SpriteFacts& f) {
  const int w = f.width, h = f.height;
  fillRect(strip, 0, 0, w, h, rgba(200, 40, 170));
  fillRect(strip, 1, 1, w - 2, h - 2, rgba(70, 24, 70));
  // The mark in cells of an eighth of the picture, five across and seven down.
  constexpr std::array<const char*, 7> kMark = {".###.", "#...#", "....#", "...#.",
                                                "..#..", ".....", "..#.."};
  const int cell = std::max(1, std::min(w, h) / 8), x0 = (w - 5 * cell) / 2, y0 = (h - 7 * cell) / 2;
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 5; ++col)
      if (kMark[std::size_t(row)][col] == '#')
        fillRect(strip, x0 + col * cell, y0 + row * cell, cell, cell, rgba(250, 220, 60));
}

// A double arrow in the lower right corner of an icon: across for an
// anchor that moves horizontally (1), up and down for one that moves
// vertically (2), aslant for one at any angle (3).
void drawTravelMark(Image& strip, int left, const SpriteFacts& f, int way) {
  const double size = f.width * 0.3, cx = left + f.width - size / 2 - 3, cy = f.height - size / 2 - 3;
  const double dx = way == 2 ? 0 : way == 3 ? 0.7 : 1, dy = way == 1 ? 0 : way == 3 ? -0.7 : 1;
  const double half = size / 2, head = size * 0.3;
  const Pixel ink = rgba(236, 236, 222), rim = rgba(20, 20, 30);
  for (const auto& [p, width] : {std::pair{rim, 4.0}, std::pair{ink, 2.0}}) {
    stroke(strip, cx - dx * half, cy - dy * half, cx + dx * half, cy + dy * half, width, p);
    for (double end : {-1.0, 1.0}) {
      const double tx = cx + end * dx * half, ty = cy + end * dy * half;
      const double bx = tx - end * dx * head, by = ty - end * dy * head;
      const double grow = width > 3 ? 1.5 : 0;
      fillTriangle(strip, tx + end * dx * grow, ty + end * dy * grow, bx - dy * (head + grow),
                   by + dx * (head + grow), bx + dy * (head + grow), by - dx * (head + grow), p);
    }
  }
}

// The sprites of the objects stretched along their length, by whether they
// run across (true) or upright (false), their variants' with them and the
// belt turned left with the belt.
std::map<int, bool> stretchedSprites() {
  using namespace morvick;
  std::map<int, bool> found;
  const gm::Value* kinds[] = {&assetCatalogue.tilePropertiesMap, &assetCatalogue.BGFGTilePropertiesMap,
                              &assetCatalogue.enemyPropertiesMap, &assetCatalogue.levelObjectPropertiesMap};
  for (const gm::Value* kind : kinds)
    for (const gm::Value& entry : kind->elements()) {
      if (!entry.isNumber() || !gm::mapFromHandle(entry.asReal())) continue;
      const double record = entry.asReal();
      const bool across = recordHas(record, "stretchableHor");
      if ((!across && !recordHas(record, "stretchableVer")) ||
          recordValue(record, "id") == gm::Value("LINPLAT"))
        continue;
      const gm::Value sprite = recordValue(record, "sprite");
      if (sprite.isNumber()) found.emplace(int(sprite.asReal()), across);
      const gm::Value types = recordValue(record, "type");
      for (std::size_t k = 0; types.isArray() && k < types.arrayLength(); ++k)
        if (const gm::Value t = types.at(k);
            t.isArray() && t.arrayLength() > 3 && t.at(std::size_t{3}).isNumber())
          found.emplace(int(t.at(std::size_t{3}).asReal()), across);  // a variant's own pieces
    }
  if (const auto belt = found.find(kBeltRight); belt != found.end()) found.emplace(kBeltLeft, belt->second);
  return found;
}

// A stretched object's pieces: its picture drawn three tiles long and cut
// into its first tile (frame 0), a middle one (1) and its last (2), so that
// the pieces laid side by side join into one object.
void drawStretchedPieces(Image& strip, int index, const SpriteFacts& f, bool across,
                         const std::map<int, Pictured>& catalogue) {
  SpriteFacts whole = f;
  whole.frames = 1;
  (across ? whole.width : whole.height) = 3 * 16;
  Image picture(whole.width, whole.height);
  if (index == kBeltRight || index == kBeltLeft) {
    drawBelt(picture, 0, 0, whole, index == kBeltLeft);
  } else if (const auto pictured = catalogue.find(index); pictured != catalogue.end()) {
    drawCataloguePicture(picture, 0, index, 0, whole, pictured->second);
  } else {
    drawFrame(picture, 0, index, 0, whole, false);
  }
  for (int frame = 0; frame < f.frames; ++frame) {
    const int piece = std::min(frame, 2) * 16;
    raster::copy_pixels(
        strip, frame * f.width, 0, picture,
        across ? raster::RectI{piece, 0, f.width, f.height} : raster::RectI{0, piece, f.width, f.height});
  }
}

// What a solid tile's palette icon shows, as the builder draws the piece: a
// tileset's run (its top face over a top tile), a slope's ramp, or any other
// piece's own picture; nothing for a frame without a record.
std::optional<Image> solidTilePicture(const gm::Value& entry, const std::map<int, SpriteFacts>& facts,
                                      const std::map<int, Pictured>& catalogue,
                                      const std::map<int, SlopeLook>& slopes) {
  using namespace morvick;
  if (!entry.isNumber() || !gm::mapFromHandle(entry.asReal())) return std::nullopt;
  const double record = entry.asReal();
  const gm::Value value = recordValue(record, "sprite");
  if (!value.isNumber() || value.asReal() < 0 || value.asReal() >= kSpriteCount) return std::nullopt;
  const int sprite = int(value.asReal());
  const SpriteFacts f = factsOf(facts, sprite);
  if (recordHas(record, "autotilable")) {
    // The sheet rows the builder draws for a tile with open space above it,
    // from the top: the grass over its face, the face, the top tile itself.
    constexpr int kPiece = 16;
    if (f.width < 4 * kPiece || f.height < 5 * kPiece) return std::nullopt;
    Image sheet(f.width, f.height);
    drawSolidTileSheet(sheet, sprite, f);
    Image run(3 * kPiece, 3 * kPiece);
    const int rows[] = {0, 2 * kPiece, 4 * kPiece};
    for (int r = 0; r < 3; ++r)
      raster::copy_pixels(run, 0, r * kPiece, sheet, {kPiece, rows[r], 3 * kPiece, kPiece});
    return run;
  }
  Image cell(f.width, f.height);
  if (const auto slope = slopes.find(sprite); slope != slopes.end()) {
    drawSlopePicture(cell, sprite, slope->second, false);
    return cell;
  }
  const auto pictured = catalogue.find(sprite);
  if (pictured == catalogue.end()) return std::nullopt;
  const gm::Value frame = recordValue(record, "imgIndex");
  drawCataloguePicture(cell, 0, sprite, frame.isNumber() ? int(frame.asReal()) : 0, f, pictured->second);
  return cell;
}

bool writeSpritePictures(const fs::path& out, const std::map<int, SpriteFacts>& facts) {
  const std::vector<int> tileSheets = autotiledSolidTileSheets();
  const std::map<int, Pictured> catalogue = catalogueSprites();
  const std::map<int, bool> stretched = stretchedSprites();
  const std::map<int, int> previews = variantPreviews();
  const std::map<int, EnemyLook> enemies = enemyLooks();
  const std::map<int, BackdropLayer> backdrop = builderBackdropLayers();
  const std::map<int, SlopeLook> slopes = slopeLooks();
  for (int i = 0; i < kSpriteCount; ++i) {
    const SpriteFacts f = factsOf(facts, i);
    const bool grid = i == 48 || i == 50 || i == 52 || i == 53 || i == 54;
    Image strip(f.width * f.frames, f.height);
    const bool threeSlice =
        std::find(std::begin(kThreeSlices), std::end(kThreeSlices), i) != std::end(kThreeSlices);
    if (const auto piece = stretched.find(i); piece != stretched.end()) {
      drawStretchedPieces(strip, i, f, piece->second, catalogue);
    } else if (const auto slope = slopes.find(i); slope != slopes.end()) {
      // One frame per piece the autotiler picks; the game draws the three alike.
      for (int frame = 0; frame < f.frames; ++frame) {
        Image cell(f.width, f.height);
        drawSlopePicture(cell, i, slope->second);
        raster::copy_pixels(strip, frame * f.width, 0, cell, cell.bounds());
      }
    } else if (grid) {
      drawGridImage(strip, f);
    } else if (f.frames == 1 && std::find(tileSheets.begin(), tileSheets.end(), i) != tileSheets.end()) {
      drawSolidTileSheet(strip, i, f);
    } else if (i == kMessageBackdrop) {
      drawBackdrop(strip, f);
    } else if (const auto layer = backdrop.find(i);
               layer != backdrop.end() && f.frames == 1 && f.width == 640 && f.height == 360 &&
               std::find(std::begin(kMenuLayers), std::end(kMenuLayers), i) == std::end(kMenuLayers)) {
      drawBackdropLayer(strip, i, layer->second, f);
    } else if (i >= kFramePieces && i < kFramePieces + 4) {
      drawFramePiece(strip, i, f);
    } else if (std::find(std::begin(kMenuLayers), std::end(kMenuLayers), i) != std::end(kMenuLayers)) {
      drawMenuLayer(strip, i, f);
    } else if (std::find(std::begin(kCarStrips), std::end(kCarStrips), i) != std::end(kCarStrips)) {
      drawCarStrip(strip, i, f);
    } else if (i == kVoteHighlight) {
      // A glow ring laid over a vote button: warm for the like, cool for the dislike.
      for (int frame = 0; frame < f.frames; ++frame) {
        const double cx = frame * f.width + f.width / 2.0, cy = f.height / 2.0, r = f.width / 2.0;
        const Pixel glow = frame % 2 == 0 ? rgba(250, 210, 90, 150) : rgba(120, 170, 250, 150);
        fillCircle(strip, cx, cy, r - 1, glow);
        fillCircle(strip, cx, cy, r - 6, rgba(0, 0, 0, 0));
      }
    } else if (i == kBoltPairAcross) {
      // Two posts with a bolt of lightning between them, brighter when lit, on a
      // faint ground.
      for (int frame = 0; frame < f.frames; ++frame) {
        const int left = frame * f.width;
        const Pixel post = rgba(150, 150, 165), bolt = frame == 1 ? rgba(255, 250, 150) : rgba(200, 190, 90);
        // A faint ground over the whole box, so the box that selects the pair shows.
        fillRect(strip, left, 0, f.width, f.height, rgba(90, 90, 140, 110));
        fillRect(strip, left + 1, 4, 5, f.height - 8, post);
        fillRect(strip, left + f.width - 6, 4, 5, f.height - 8, post);
        const double y = f.height / 2.0, step = (f.width - 12) / 4.0;
        for (int k = 0; k < 4; ++k)
          stroke(strip, left + 6 + k * step, y + (k % 2 ? 4 : -4), left + 6 + (k + 1) * step,
                 y + (k % 2 ? -4 : 4), 2, bolt);
      }
    } else if (i == kHorStretchHandle || i == kVerStretchHandle || i == kCornerStretchHandle) {
      drawStretchHandle(strip, i, f);
    } else if (i == kFirstSpeaker || i == kSecondSpeaker) {
      drawPortrait(strip, f, i == kSecondSpeaker);
    } else if (i == kBeltRight || i == kBeltLeft) {
      for (int frame = 0; frame < f.frames; ++frame)
        drawBelt(strip, frame * f.width, frame, f, i == kBeltLeft);
    } else if (i == kBeltPreview) {
      // The cursor shows the belt it places, where it will lie.
      drawBelt(strip, 0, 0, f, false);
    } else if (i == kVerticalLaserCaps) {
      for (int frame = 0; frame < f.frames; ++frame) drawLaserCap(strip, frame * f.width, f, frame == 1);
    } else if (i == kLaserCaps) {
      for (int frame = 0; frame < f.frames; ++frame) drawSideLaserCap(strip, frame * f.width, f, frame == 1);
    } else if (i == kPeakHandle) {
      drawPeakHandle(strip, f);
    } else if (i == kUnknownAsset) {
      drawUnknownAsset(strip, f);
    } else if (i == kRandomButton || i == kRotationIcon) {
      // The random button (lit when chosen) and the rotation icon, a frame
      // per value: 1 clockwise, 0 and 2 the other way.
      for (int frame = 0; frame < f.frames; ++frame) {
        const int left = frame * f.width, size = std::min(f.width, f.height);
        const bool lit = i == kRandomButton && frame == 1;
        const Pixel ink = lit ? rgba(250, 230, 140) : rgba(220, 220, 230);
        fillRect(strip, left, 0, f.width, f.height, lit ? rgba(70, 90, 140) : rgba(40, 50, 80));
        if (i == kRandomButton) {
          drawSign(strip, Sign::dice, left + (f.width - size) / 2.0, (f.height - size) / 2.0, size, ink,
                   lit ? rgba(70, 90, 140) : rgba(40, 50, 80));
        } else {
          drawTurnArrow(strip, left + (f.width - size) / 2.0, (f.height - size) / 2.0, size, frame == 1, ink);
        }
      }
    } else if (i == 32 || i == 33 || i == 35 || i == 36 || i == 37) {
      // The option widgets' arrows as they stand, before the widgets mirror
      // or turn them: the speed arrow is the down arrow, flipped for the up
      // one; the diagonal arrow points up and right, mirrored for the other
      // diagonals; the vertical arrow points down and the rest right. The
      // second frame lit.
      for (int frame = 0; frame < f.frames; ++frame) {
        const double left = frame * f.width;
        const Pixel ink = frame == 1 ? rgba(250, 230, 140) : rgba(220, 220, 230);
        fillRect(strip, int(left), 0, f.width, f.height, frame == 1 ? rgba(70, 90, 140) : rgba(40, 50, 80));
        if (i == 33) {
          // Its back along the top row, its point on the bottom row.
          fillTriangle(strip, left + 3, 0, left + f.width - 3, 0, left + f.width / 2.0, f.height, ink);
        } else if (i == 37) {
          // An arrow turned up and right about the sprite's centre: its head
          // in the upper right corner, a short shaft behind it.
          const double w = f.width, h = f.height;
          fillTriangle(strip, left + w * 0.85, h * 0.15, left + w * 0.4, h * 0.25, left + w * 0.75, h * 0.6,
                       ink);
          stroke(strip, left + w * 0.6, h * 0.4, left + w * 0.3, h * 0.7, std::max(2.0, w / 7), ink);
        } else {
          const int size = std::min(f.width, f.height);
          drawSign(strip, i == 36 ? Sign::arrowDown : Sign::arrowRight, left + (f.width - size) / 2.0,
                   (f.height - size) / 2.0, size, ink);
        }
      }
    } else if (i == 34) {
      // The option switch: a track whose knob moves from off (left, dark) to on (right, lit).
      for (int frame = 0; frame < f.frames; ++frame) {
        const int left = frame * f.width;
        const double on = frame / double(std::max(1, f.frames - 1));
        fillRect(strip, left, 0, f.width, f.height, on > 0.5 ? rgba(40, 120, 60) : rgba(60, 60, 70));
        fillRect(strip, left + int(on * (f.width - f.height)), 0, f.height, f.height, rgba(225, 225, 232));
      }
    } else if (i == kLargeWindow) {
      // The new-chunk wizard's create button is centred 10 pixels (at the
      // window's scale of 0.6) above the picture's bottom: the window ends
      // above it, so that the button stands whole under the window's edge.
      SpriteFacts window = f;
      window.height = f.height - kLargeWindowFoot;
      drawPanelOn(strip, 0, i, window, rgba(28, 32, 46));
    } else if (std::find(std::begin(kPanels), std::end(kPanels), i) != std::end(kPanels)) {
      // A second frame is the panel selected: a lighter ground.
      for (int frame = 0; frame < f.frames; ++frame)
        drawPanelOn(strip, frame * f.width, i, f, frame == 1 ? rgba(52, 60, 86) : rgba(28, 32, 46));
    } else if (i == kAuthorPanel) {
      drawPanelOn(strip, 0, i, f, rgba(40, 46, 66));  // a shade lighter than the card it lies on
    } else if (i == kTitlePicture) {
      drawTitlePicture(strip, i, f);
    } else if (i == kTitleGlow) {
      drawGlow(strip, i, f);
    } else if (std::find(std::begin(kPlates), std::end(kPlates), i) != std::end(kPlates)) {
      for (int frame = 0; frame < f.frames; ++frame)
        drawPlate(strip, frame * f.width, 0, f.width, f.height, hue(i), frame == 1);
    } else if (i == kSectionHeadingBand) {
      drawHeadingBand(strip, f);
    } else if (i == kWizardThemePictures) {
      for (int frame = 0; frame < f.frames; ++frame) drawThemePicture(strip, frame * f.width, frame, f);
    } else if (i == kWizardListArrows) {
      for (int frame = 0; frame < f.frames; ++frame)
        drawSign(strip, frame == 0 ? Sign::arrowUp : Sign::arrowDown,
                 frame * f.width + (f.width - f.height) / 2.0, 0, f.height, rgba(255, 255, 255));
    } else if (i == kPictureFrame || i == kWizardPictureFrame || i == kGridPictureOverlay) {
      drawPictureFrame(strip, i, f);
    } else if (i == kNoPicture || i == kGridEmptyPicture) {
      drawNoPicture(strip, f);
    } else if (i == kRowButton) {
      for (int frame = 0; frame < f.frames; ++frame) drawRowButton(strip, frame * f.width, i, frame, f);
    } else if (i == kPlatformEnd) {
      // A short platform across the arm's end.
      fillRect(strip, 2, 10, f.width - 4, 12, rgba(150, 120, 80));
      fillRect(strip, 2, 10, f.width - 4, 3, rgba(200, 170, 110));
    } else if (i == kPlatformLink || i == kHazardLink) {
      // A chain link along the arm; the hazards' links darker.
      const Pixel metal = i == kHazardLink ? rgba(110, 100, 100) : rgba(170, 170, 180);
      fillRect(strip, 1, 1, f.width - 2, f.height - 2, metal);
      fillRect(strip, 4, 3, f.width - 8, f.height - 6, rgba(0, 0, 0, 0));
    } else if (i == kGearHazardEnd || i == kPendulumHazardEnd) {
      // A spiked ball.
      const double c = f.width / 2.0;
      const Pixel steel = rgba(150, 150, 160);
      for (int k = 0; k < 8; ++k) {
        const double a = k * 3.14159265358979 / 4;
        fillTriangle(strip, c + std::cos(a) * (c - 1), c - std::sin(a) * (c - 1),
                     c + std::cos(a + 0.5) * c * 0.5, c - std::sin(a + 0.5) * c * 0.5,
                     c + std::cos(a - 0.5) * c * 0.5, c - std::sin(a - 0.5) * c * 0.5, steel);
      }
      fillCircle(strip, c, c, c * 0.55, i == kPendulumHazardEnd ? rgba(120, 60, 60) : rgba(90, 90, 100));
    } else if (std::any_of(std::begin(kEnemyOverlays), std::end(kEnemyOverlays),
                           [i](const auto& o) { return o.first == i; })) {
      // A lamp's glow, laid on additively: strongest in the middle.
      const double cx = f.width / 2.0, cy = f.height / 2.0, r = std::max(2.0, std::min(cx, cy));
      for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
          const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
          if (d < 1) strip.at(x, y) = rgba(int(120 * (1 - d)), int(100 * (1 - d)), int(40 * (1 - d)), 255);
        }
    } else if (std::find(std::begin(kDropdownArrows), std::end(kDropdownArrows), i) !=
               std::end(kDropdownArrows)) {
      drawSign(strip, Sign::arrowRight, 0, 0, std::min(f.width, f.height), rgba(255, 255, 255));
    } else if (std::find(std::begin(kDropdownBoxes), std::end(kDropdownBoxes), i) !=
                   std::end(kDropdownBoxes) ||
               std::find(std::begin(kDropdownRows), std::end(kDropdownRows), i) != std::end(kDropdownRows) ||
               i == kDropdownSelector || i == kBrowserButtons) {
      const bool rows =
          std::find(std::begin(kDropdownRows), std::end(kDropdownRows), i) != std::end(kDropdownRows);
      for (int frame = 0; frame < f.frames; ++frame) {
        // 0 left, 1 middle, 2 highlighted middle, 3 right
        const int third = frame % 3, piece = rows ? frame % 4 : third == 0 ? 0 : third == 1 ? 1 : 3;
        const bool lit = (rows && piece == 2) || (i == kBrowserButtons && frame >= 3);
        SpriteFacts one = f;
        if (piece == 1 || piece == 2) one.width = 1;
        Image cell(one.width, f.height);
        drawThreeSliceFrame(cell, 0, lit ? i + 7 : i, piece == 0 || piece == 3 ? 0 : 1, one);
        raster::copy_pixels(strip, frame * f.width, 0, cell, cell.bounds());
      }
    } else if (i == kChunkListArrow) {
      // Pointing up as it stands: 0 normal, 1 hovered, 2 dimmed when the list cannot scroll that way.
      for (int frame = 0; frame < f.frames; ++frame) {
        if (frame < 2) {
          drawSquareIcon(strip, frame * f.width, i, f, Sign::arrowUp, frame == 1);
        } else {
          drawPlate(strip, frame * f.width, 0, f.width, f.height, rgba(90, 90, 100), false);
          drawSign(strip, Sign::arrowUp, frame * f.width, 0, std::min(f.width, f.height),
                   rgba(120, 120, 130));
        }
      }
    } else if (i == kTileIcons) {
      // The solid tiles' icons: each piece as the builder draws it, on a plate of its colour.
      const auto& records = morvick::assetCatalogue.tilePropertiesMap.elements();
      for (int frame = 0; frame < f.frames; ++frame) {
        const gm::Value record =
            std::size_t(frame) < records.size() ? records[std::size_t(frame)] : gm::Value();
        const std::optional<Image> picture = solidTilePicture(record, facts, catalogue, slopes);
        if (!picture) {
          drawSquareIcon(strip, frame * f.width, i * 17 + frame, f, Sign::block, false);
          continue;
        }
        const gm::Value sprite = morvick::recordValue(record.asReal(), "sprite");
        const auto slope = slopes.find(int(sprite.asReal()));
        const int colour =
            slope != slopes.end() && slope->second.sheet >= 0 ? slope->second.sheet : int(sprite.asReal());
        drawPlate(strip, frame * f.width, 0, f.width, f.height,
                  morvick::recordHas(record.asReal(), "autotilable") || slope != slopes.end()
                      ? tilesetColour(colour)
                      : hue(colour),
                  false);
        const int inner = std::min(f.width, f.height) - 8;
        layFitted(strip, frame * f.width + 4, 4, inner, iconPicture(*picture, inner));
      }
    } else if (i == kDecorIcons) {
      // The background and foreground tiles' icons: each piece as the chunk
      // shows it, without its faint ground, on a plate of its colour.
      const auto& records = morvick::assetCatalogue.BGFGTilePropertiesMap.elements();
      for (int frame = 0; frame < f.frames; ++frame) {
        const gm::Value record =
            std::size_t(frame) < records.size() ? records[std::size_t(frame)] : gm::Value();
        const gm::Value sprite = record.isNumber() && gm::mapFromHandle(record.asReal())
                                     ? morvick::recordValue(record.asReal(), "sprite")
                                     : gm::Value();
        const auto pictured = sprite.isNumber() ? catalogue.find(int(sprite.asReal())) : catalogue.end();
        if (pictured == catalogue.end()) {
          drawSquareIcon(strip, frame * f.width, i * 17 + frame, f, Sign::bush, false);
          continue;
        }
        const int index = int(sprite.asReal());
        const SpriteFacts piece = factsOf(facts, index);
        const gm::Value image = morvick::recordValue(record.asReal(), "imgIndex");
        Image cell(piece.width, piece.height);
        drawCataloguePicture(cell, 0, index, image.isNumber() ? int(image.asReal()) : 0, piece,
                             pictured->second);
        const int inner = std::min(f.width, f.height) - 8;
        drawPlate(strip, frame * f.width, 0, f.width, f.height, shaded(clearOfRefusalRed(hue(index)), 2, 5),
                  false);
        layFitted(strip, frame * f.width + 4, 4, inner, iconPicture(cell, inner));
      }
    } else if (i == kLayerIcons) {
      // One sign per layer, light on a dark plate so that the bar's tint
      // shows: solid tiles, background tiles (a bush behind a block),
      // foreground tiles (a bush in front of one), enemies, level objects.
      for (int frame = 0; frame < f.frames; ++frame) {
        const int left = frame * f.width, size = std::min(f.width, f.height);
        const Pixel ink = rgba(255, 255, 255), dim = rgba(130, 130, 130), ground = rgba(60, 60, 60);
        fillRect(strip, left, 0, f.width, f.height, ground);
        const double x = left + (f.width - size) / 2.0, y = (f.height - size) / 2.0;
        switch (frame) {
          case 1:
            drawSign(strip, Sign::bush, x - size * 0.12, y - size * 0.12, size, dim, ground);
            drawSign(strip, Sign::block, x + size * 0.1, y + size * 0.1, size * 0.9, ink, ground);
            break;
          case 2:
            drawSign(strip, Sign::block, x - size * 0.1, y - size * 0.1, size * 0.9, dim, ground);
            drawSign(strip, Sign::bush, x + size * 0.1, y + size * 0.08, size, ink, ground);
            break;
          default:
            drawSign(strip,
                     frame == 0   ? Sign::block
                     : frame == 3 ? Sign::face
                                  : Sign::chest,
                     x, y, size, ink, ground);
            break;
        }
      }
    } else if (i == kEnemyIcons) {
      // The enemy palette's icons: each enemy's own creature on its plate,
      // so that the palette tells the kinds apart as the canvas does.
      const auto& records = morvick::assetCatalogue.enemyPropertiesMap.elements();
      for (int frame = 0; frame < f.frames; ++frame) {
        const gm::Value record =
            std::size_t(frame) < records.size() ? records[std::size_t(frame)] : gm::Value();
        const gm::Value sprite =
            record.isNumber() ? morvick::recordValue(record.asReal(), "sprite") : gm::Value();
        const auto look = sprite.isNumber() ? enemies.find(int(sprite.asReal())) : enemies.end();
        if (look == enemies.end()) {
          drawSquareIcon(strip, frame * f.width, i * 17 + frame, f, Sign::face, false);
          continue;
        }
        const int index = int(sprite.asReal());
        drawPlate(strip, frame * f.width, 0, f.width, f.height, clearOfRefusalRed(hue(index)), false);
        Image creature(f.width, f.height);
        drawCataloguePicture(creature, 0, index, 0, f, Pictured::enemy, look->second);
        for (int y = 0; y < f.height; ++y)
          for (int x = 0; x < f.width; ++x)
            // The creature and its wings, without the faint ground behind it.
            if (raster::alpha(creature.at(x, y)) > 160) strip.at(frame * f.width + x, y) = creature.at(x, y);
        // Kinds that travel to an anchor show the way in the corner: two
        // kinds of one creature differ only in that.
        const gm::Value anchor = morvick::recordValue(record.asReal(), "anchorPointType");
        if (anchor.isNumber()) drawTravelMark(strip, frame * f.width, f, int(anchor.asReal()));
      }
    } else if (i == kLevelObjectIcons) {
      // The level-object palette's icons: a sign of what each object is, on
      // a plate of its own colour.
      const auto& records = morvick::assetCatalogue.levelObjectPropertiesMap.elements();
      for (int frame = 0; frame < f.frames; ++frame) {
        const gm::Value record =
            std::size_t(frame) < records.size() ? records[std::size_t(frame)] : gm::Value();
        const std::string id = record.isNumber() && gm::mapFromHandle(record.asReal())
                                   ? gm::string(morvick::recordValue(record.asReal(), "id"))
                                   : std::string();
        const Sign sign = levelObjectSign(id);
        const gm::Value sprite = id.empty() ? gm::Value() : morvick::recordValue(record.asReal(), "sprite");
        const auto pictured = sprite.isNumber() ? catalogue.find(int(sprite.asReal())) : catalogue.end();
        if (sign == Sign::none && pictured != catalogue.end()) {
          // No sign says what it is: the object's own picture instead.
          const int index = int(sprite.asReal());
          const SpriteFacts piece = factsOf(facts, index);
          Image cell(piece.width, piece.height);
          drawCataloguePicture(cell, 0, index, 0, piece, pictured->second);
          const int inner = std::min(f.width, f.height) - 8;
          drawPlate(strip, frame * f.width, 0, f.width, f.height, hue(i * 17 + frame), false);
          layFitted(strip, frame * f.width + 4, 4, inner, iconPicture(cell, inner));
          continue;
        }
        drawSquareIcon(strip, frame * f.width, i * 17 + frame, f, sign == Sign::none ? Sign::block : sign,
                       false);
        if (id.find("VER") != std::string::npos) {
          // An upright one: its sign turned a quarter round.
          const int left = frame * f.width, size = std::min(f.width, f.height);
          Image turned(size, size);
          for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) turned.at(x, y) = strip.at(left + y, x);
          raster::copy_pixels(strip, left, 0, turned, turned.bounds());
        }
      }
    } else if (const auto square = kSquareIcons.find(i); square != kSquareIcons.end()) {
      for (int frame = 0; frame < f.frames; ++frame) {
        const SquareIcon& q = square->second;
        drawSquareIcon(strip, frame * f.width, q.hueByFrame ? i * 17 + frame : i, f, q.sign,
                       frame < 32 && (q.litFrames >> frame & 1));
      }
    } else if (i == kStartEdgeMarker || i == kStartBottomMarker || i == kStartTopMarker) {
      // White, with a dark outline so that it reads over any background.
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) drawSign(strip, Sign::flag, dx, dy, f.width, rgba(20, 20, 30));
      drawSign(strip, Sign::flag, 0, 0, f.width, rgba(255, 255, 255));
    } else if (i == kBrushPanel) {
      for (int frame = 0; frame < f.frames; ++frame) {
        drawPanelOn(strip, frame * f.width, i, f, rgba(28, 32, 46));
        fillRect(strip, frame * f.width + f.xorigin - 1, 0, 3, f.height,
                 hue(i));  // the seam between bar and panel
      }
    } else if (i == kFavoritesBarEnd || i == kFavoritesBarBody) {
      for (int frame = 0; frame < f.frames; ++frame) {
        const int left = frame * f.width;
        fillRect(strip, left, 0, f.width, f.height, frame == 1 ? rgba(44, 50, 70) : rgba(28, 32, 46));
        fillRect(strip, left, 0, f.width, 3, hue(kFavoritesBarEnd));
        fillRect(strip, left, f.height - 3, f.width, 3, hue(kFavoritesBarEnd));
        if (i == kFavoritesBarEnd) fillRect(strip, left, 0, 3, f.height, hue(kFavoritesBarEnd));
      }
    } else if (const auto icon = kRoundIcons.find(i); icon != kRoundIcons.end()) {
      for (int frame = 0; frame < f.frames; ++frame) {
        const RoundIcon& r = icon->second;
        const Sign sign = r.lateSign != Sign::none && frame >= 2 ? r.lateSign : r.sign;
        const Pixel base = hue(r.hueByFrame ? i + 3 * frame : i);
        // A path's points lie over placed objects, which must not look refused.
        drawRoundIcon(strip, frame * f.width, i == kPathPoint ? clearOfRefusalRed(base) : base, f, sign,
                      frame < 32 && (r.litFrames >> frame & 1));
      }
    } else if (i == kPlaysBackdrop) {
      strip.fill(rgba(0, 0, 0, 150));
    } else if (std::find(std::begin(kOrnaments), std::end(kOrnaments), i) != std::end(kOrnaments)) {
      drawOrnament(strip, i, f);
    } else if (i == kCreateButton || i == kBackButton) {
      // Inside the hit box the page keeps (half the height in from each
      // end), and short of the panel's bottom edge.
      for (int frame = 0; frame < f.frames; ++frame)
        drawSignedButton(strip, frame * f.width, i, frame, f, f.height / 2, 16, f.width - f.height, 42,
                         i == kBackButton);
    } else if (i == kBackButtonOld) {
      for (int frame = 0; frame < f.frames; ++frame)
        drawSignedButton(strip, frame * f.width, i, frame, f, 0, 0, f.width, f.height, true);
    } else if (i == kHeaderBar) {
      strip.fill(rgba(255, 255, 255));
    } else if (i == kMessageTiles || threeSlice) {
      for (int frame = 0; frame < f.frames; ++frame) {
        if (threeSlice) {
          drawThreeSliceFrame(strip, frame * f.width, i, frame, f);
        } else {
          drawMessageTile(strip, frame * f.width, i, frame, f);
        }
      }
    } else if (const auto pictured = catalogue.find(i); pictured != catalogue.end()) {
      const auto enemy = enemies.find(i);
      for (int frame = 0; frame < f.frames; ++frame)
        drawCataloguePicture(strip, frame * f.width, i, frame, f, pictured->second,
                             enemy != enemies.end() ? enemy->second : EnemyLook{});
    } else if (const auto preview = previews.find(i);
               preview != previews.end() && catalogue.count(preview->second)) {
      // In the variant's own colour, as the variant's sprite shows it.
      const auto enemy = enemies.find(preview->second);
      for (int frame = 0; frame < f.frames; ++frame)
        drawCataloguePicture(strip, frame * f.width, preview->second, frame, f, catalogue.at(preview->second),
                             enemy != enemies.end() ? enemy->second : EnemyLook{});
    } else {
      for (int frame = 0; frame < f.frames; ++frame) drawFrame(strip, frame * f.width, i, frame, f, false);
    }
    std::string why;
    if (!raster::save_png(strip, out / "Sprites" / (std::to_string(i) + ".png"), &why)) {
      std::cerr << "make_editor_data: sprite " << i << ": " << why << '\n';
      return false;
    }
  }
  return true;
}

// The catalogue, built over the sprite table already written to `out` (a few
// records take their offsets from their sprites).
void buildCatalogue(const fs::path& out) {
  using namespace morvick;
  gm::setProgramFolder(out.string());
  gm::sprites::reset();
  textState.strings = gm::ds_map_create();
  initAssetDescriptionLookups();
  assetCatalogue.unrecognizedAssetPropertiesMap = createUnrecognizedAssetPropertiesMap();
  assetCatalogue.tilePropertiesMap = assetCatalogue.BGFGTilePropertiesMap =
      assetCatalogue.enemyPropertiesMap = assetCatalogue.levelObjectPropertiesMap = gm::Value::array();
  initThemes();
  editorSettings.advancedMode = 0;
  initAllowedOptionsBasicMode();
  initCategories();
}

// A placed asset is drawn at its position through its sprite's origin, and
// selected by its mask: the box of maskWidth x maskHeight tiles whose corner
// lies maskOriginXOffset, maskOriginYOffset from that position. So that the
// picture covers that box, each sprite a placed record shows (its own and
// its variants') starts at the box's corner (its origin the negated offsets)
// and has the box's size; so does the preview the placement cursor shows.
void fitSpritesToMasks(std::map<int, SpriteFacts>& facts) {
  using namespace morvick;
  constexpr int kTile = 16;
  std::map<int, std::string> fittedBy;
  const gm::Value* kinds[] = {&assetCatalogue.tilePropertiesMap, &assetCatalogue.BGFGTilePropertiesMap,
                              &assetCatalogue.enemyPropertiesMap, &assetCatalogue.levelObjectPropertiesMap};
  for (int category = 0; category < 4; ++category)
    for (const gm::Value& entry : kinds[category]->elements()) {
      if (!entry.isNumber()) continue;
      const double record = entry.asReal();
      if (!gm::mapFromHandle(record)) continue;
      // A tile that fills the grid is drawn by its cells: only the cursor's preview shows its box.
      const bool cells = recordHas(record, "autotilable");
      const auto number = [&](const char* key, double otherwise) {
        const gm::Value v = recordValue(record, key);
        return v.isNumber() ? v.asReal() : otherwise;
      };
      const int width = int(number("maskWidth", 1)) * kTile, height = int(number("maskHeight", 1)) * kTile;
      const int xorigin = -int(number("maskOriginXOffset", 0)),
                yorigin = -int(number("maskOriginYOffset", 0));
      const std::string id = gm::string(recordValue(record, "id"));
      const gm::Value coll = recordValue(record, "collisionType");
      const bool floorSlope = category == 0 && (coll == gm::Value("lu") || coll == gm::Value("ru"));
      std::vector<double> sprites{number("spritePreview", -1)};
      // A stretched object is laid piece by piece, a tile apart along its
      // length: its first piece, the middle ones and its last (frames 0, 1
      // and 2), each a tile long and as deep as the box. Across, the pieces
      // stand where the box does; a row starts at the box's left edge, a
      // column a tile below its top, so that each piece is drawn from the
      // tile above its point.
      const bool across = recordHas(record, "stretchableHor"), upright = recordHas(record, "stretchableVer");
      const bool pieces = (across || upright) && recordValue(record, "id") != gm::Value("LINPLAT");
      std::vector<double> pieceSprites;
      if (pieces) {
        pieceSprites.push_back(number("sprite", -1));
      } else if (!cells) {
        sprites.push_back(number("sprite", -1));
      }
      const gm::Value types = recordValue(record, "type");
      if (!cells && types.isArray())
        for (const gm::Value& t : types.elements())
          for (std::size_t k : {3, 5})  // a variant's sprite and its preview
            if (t.isArray() && t.arrayLength() > k && t.at(k).isNumber())
              (pieces && k == 3 ? pieceSprites : sprites).push_back(t.at(k).asReal());
      for (double sprite : pieceSprites) {
        if (sprite < 0 || sprite >= kSpriteCount || !fittedBy.emplace(int(sprite), id).second) continue;
        SpriteFacts& f = facts[int(sprite)];
        f.frames = std::max(f.frames, 3);
        f.width = across ? kTile : width;
        f.height = across ? height : kTile;
        f.xorigin = across ? 0 : xorigin;
        f.yorigin = across ? yorigin : kTile;
      }
      // A preview that is also a piece stays a piece: the cursor shows the first.
      std::erase_if(sprites, [&](double sprite) {
        return std::find(pieceSprites.begin(), pieceSprites.end(), sprite) != pieceSprites.end();
      });
      for (double sprite : sprites) {
        if (sprite < 0 || sprite >= kSpriteCount) continue;
        const int index = int(sprite);
        SpriteFacts& f = facts[index];
        // A picture made a few pixels larger than its box keeps its size (it
        // still covers the box); any other takes the box's.
        const auto keeps = [](int size, int box) { return size >= box && size < box + kTile; };
        const bool fits = keeps(f.width, width) && keeps(f.height, height);
        const auto [first, added] = fittedBy.emplace(index, id);
        if (!added) {
          // A sprite that two records show keeps the first record's box.
          if (first->second != id && (!fits || f.xorigin != xorigin || f.yorigin != yorigin))
            std::cerr << "make_editor_data: sprite " << index << " of " << id << " keeps the box of "
                      << first->second << '\n';
          continue;
        }
        if (!fits) {
          f.width = width;
          f.height = height;
        }
        f.xorigin = xorigin;
        f.yorigin = yorigin;
        // A floor slope's ramp stands in the row over its box, as the game draws it.
        if (floorSlope && sprite == number("sprite", -1)) {
          f.height = height + kTile;
          f.yorigin = yorigin + kTile;
        }
      }
    }
  // An overlay lies over its enemy's picture, box for box.
  for (auto [overlay, enemy] : kEnemyOverlays) {
    const SpriteFacts e = factsOf(facts, enemy);
    facts[overlay] = {1, e.width, e.height, e.xorigin, e.yorigin};
  }
  // A belt turned left swaps its sprite and keeps its box.
  facts[kBeltLeft] = factsOf(facts, kBeltRight);
}

bool writeSprites(const fs::path& out) {
  std::map<int, SpriteFacts> facts = spriteFacts();
  if (!writeSpriteTable(out, facts)) return false;
  // Records that take an offset from their sprite move with it: refit until the boxes hold still.
  for (int pass = 0; pass < 4; ++pass) {
    buildCatalogue(out);
    const std::map<int, SpriteFacts> before = facts;
    fitSpritesToMasks(facts);
    if (!writeSpriteTable(out, facts)) return false;
    if (std::equal(before.begin(), before.end(), facts.begin(), facts.end(),
                   [](const auto& a, const auto& b) {
                     return a.first == b.first && a.second.width == b.second.width &&
                            a.second.height == b.second.height && a.second.xorigin == b.second.xorigin &&
                            a.second.yorigin == b.second.yorigin;
                   }))
      return writeSpritePictures(out, facts);
  }
  std::cerr << "make_editor_data: the sprites' boxes do not settle on the catalogue's masks\n";
  return false;
}

// --- Sounds ----------------------------------------------------------------------------------------

constexpr int kSoundCount = 40;
// Music tracks loop; the medley tracks must run past the medley's transition point (99 s).
const std::vector<int> kThemeTracks{37, 10, 25, 32, 24, 28, 13};
const std::vector<int> kMedleyTracks{15, 2, 31, 38, 17, 34};

bool writeSounds(const fs::path& out) {
  fs::create_directories(out / "Sounds");
  std::string table = "# index name, one sound per line; its samples in <index>.wav\n";
  for (int i = 0; i < kSoundCount; ++i) {
    const bool medley = std::find(kMedleyTracks.begin(), kMedleyTracks.end(), i) != kMedleyTracks.end();
    const bool theme = std::find(kThemeTracks.begin(), kThemeTracks.end(), i) != kThemeTracks.end();
    const double seconds = medley ? 110 : theme ? 8 : 0.15;
    const int rate = medley || theme ? 8000 : 22050;
    const gm::audio::Sound sound =
        gm::audio::tone(220.0 * std::pow(2.0, (i % 24) / 12.0), seconds, rate, 0.2);
    std::ofstream wav(out / "Sounds" / (std::to_string(i) + ".wav"), std::ios::binary);
    wav << gm::audio::encodeWav(sound);
    if (!wav) {
      std::cerr << "make_editor_data: cannot write sound " << i << '\n';
      return false;
    }
    table += std::to_string(i) + " snd" + std::to_string(i) + "\n";
  }
  std::ofstream(out / "Sounds" / "sounds.txt", std::ios::binary) << table;
  return true;
}

// --- Fonts -------------------------------------------------------------------------------------------

bool copyFonts(const fs::path& out) {
  const std::pair<const char*, const char*> faces[] = {
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "Prototype_Kelt.ttf"},
      // The bold texts centred on a point are drawn from their line's top half
      // the point size above it: a face with a short ascent, so that they stand
      // on that point, not below it.
      {"/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf", "Mont-Heavy.ttf"},
      {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "SourceHanSans-Medium.ttc"},
  };
  fs::create_directories(out / "Font");
  for (auto [from, to] : faces) {
    std::error_code ec;
    fs::copy_file(from, out / "Font" / to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      std::cerr << "make_editor_data: cannot copy " << from << ": " << ec.message() << '\n';
      return false;
    }
  }
  return true;
}

// --- Translations -------------------------------------------------------------------------------------

// key, English text ("\n" in the text is written as the file's escape). Add the keys of new code here.
const std::pair<const char*, const char*> kTranslations[] = {
    {"couldNotLoadChunk", "Could not load the chunk."},
    {"unrecognizedAsset", "Unrecognized asset"},
    {"unrecognizedAssetDesc", "This asset is not known to this version of the editor."},
    // The menu's pages and buttons.
    {"mainMenuCreateChunk", "Create chunk"},
    {"mainMenuLoadChunk", "Load chunk"},
    {"mainMenuOnline", "Online"},
    {"mainMenuSettings", "Settings"},
    {"mainMenuTutorial", "Tutorial"},
    {"mainMenuMyAccount", "My account"},
    {"subMenuCreateChunk", "Create a chunk"},
    {"subMenuLoadChunk", "Load a chunk"},
    {"subMenuSettings", "Settings"},
    {"subMenuCreateAccount", "Create an account"},
    {"subMenuMyAccount", "My account"},
    {"subMenuBrowseChunks", "Browse chunks"},
    {"version", "Version"},
    // The new-chunk wizard.
    {"theme", "Theme"},
    {"phase", "Phase"},
    {"size", "Size"},
    {"difficulty", "Difficulty"},
    {"create", "Create"},
    {"chunkEasy", "Easy"},
    {"chunkNormal", "Normal"},
    {"chunkHard", "Hard"},
    {"zozazarOzerevMenu", "Zozazar Ozerev"},
    {"vadudiviMenu", "Vadudivi"},
    {"vazazidorMenu", "Vazazidor"},
    {"zezeziduzMenu", "Zezeziduz"},
    {"revurazaMenu", "Revuraza"},
    {"rovarorevMenu", "Rovarorev"},
    {"watergravMenu", "Watergrav"},
    {"dustriaMenu", "Dustria"},
    {"pyramidMenu", "Pyramid"},
    {"finalZoneMenu", "Final zone"},
    {"zozazarOzerevUpper", "ZOZAZAR OZEREV"},
    {"vadudiviUpper", "VADUDIVI"},
    {"vazazidorUpper", "VAZAZIDOR"},
    {"zezeziduzUpper", "ZEZEZIDUZ"},
    {"revurazaUpper", "REVURAZA"},
    {"rovarorevUpper", "ROVAROREV"},
    {"watergravUpper", "WATERGRAV"},
    {"dustriaUpper", "DUSTRIA"},
    {"pyramidUpper", "PYRAMID"},
    {"finalZoneUpper", "FINAL ZONE"},
    {"zozazarOzerevDesc", "A burning temple on a mountain side, full of fire and old stone."},
    {"vadudiviDesc", "Echoing caves where crystals sing."},
    {"vazazidorDesc", "A clock tower of gears and chains."},
    {"zezeziduzDesc", "Rooftops high above a sleeping town."},
    {"revurazaDesc", "A spire of stone and metal."},
    {"rovarorevDesc", "Circuits and wires deep inside a machine."},
    {"watergravDesc", "Not offered yet."},
    {"dustriaDesc", "Not offered yet."},
    {"pyramidDesc", "Not offered yet."},
    {"finalZoneDesc", "Not offered yet."},
    // Phase names.
    {"zozazarOzerevPhaseOpen", "Open"},
    {"zozazarOzerevPhaseChase", "Chase"},
    {"zozazarOzerevPhaseTemple", "Temple"},
    {"vadudiviPhaseMouth", "Mouth"},
    {"vadudiviPhaseCrystalZone", "Crystal zone"},
    {"vadudiviPhaseDeepcave", "Deep cave"},
    {"vazazidorPhaseStairs", "Stairs"},
    {"vazazidorPhasePuzzle", "Puzzle"},
    {"vazazidorPhaseClockTowerLeft", "Clock tower left"},
    {"vazazidorPhaseClockTowerRight", "Clock tower right"},
    {"zezeziduzPhaseRooftops", "Rooftops"},
    {"zezeziduzPhaseAscent", "Ascent"},
    {"zezeziduzPhaseFreefall", "Freefall"},
    {"zezeziduzPhaseOpen", "Open"},
    {"revurazaPhaseLeftRightFlat", "Left right flat"},
    {"revurazaPhaseZigZagUpDown", "Zigzag up and down"},
    {"revurazaPhaseZigZagUp", "Zigzag up"},
    {"revurazaPhaseSpire", "Spire"},
    {"rovarorevPhaseZigZag", "Zigzag"},
    {"rovarorevPhaseDPads", "D-pads"},
    {"rovarorevPhaseMainFrame", "Mainframe"},
    {"zozazarOzerevPhaseMiniboss", "Miniboss"},
    {"zozazarOzerevPhaseBoss", "Boss"},
    {"vadudiviPhaseMiniboss", "Miniboss"},
    {"vadudiviPhaseBoss", "Boss"},
    {"vazazidorPhaseGate", "Gate"},
    {"vazazidorPhaseFoyer", "Foyer"},
    {"vazazidorPhaseMiniboss", "Miniboss"},
    {"vazazidorPhaseBoss", "Boss"},
    {"zezeziduzPhaseRest", "Rest"},
    {"zezeziduzPhaseMiniboss", "Miniboss"},
    {"zezeziduzPhaseBoss", "Boss"},
    {"revurazaPhaseMiniboss", "Miniboss"},
    {"revurazaPhaseBoss", "Boss"},
    {"rovarorevPhaseMiniboss", "Miniboss"},
    {"rovarorevPhaseBoss", "Boss"},
    {"phaseBonus", "Bonus"},
    // The builder's messages.
    {"exitEditor", "Leave the builder? Changes since the last save are lost."},
    {"enterNameBeforeSaving",
     "Give the chunk a name before saving it: its Name in the chunk settings (Ctrl+M)."},
    {"savingChunk", "Saving the chunk..."},
    {"enterNameBeforePlaying",
     "Give the chunk a name before playing it: its Name in the chunk settings (Ctrl+M)."},
    {"chunkNameNotAllowed",
     "The chunk's name holds characters that a file name cannot hold: rename it first."},
    // The chunk settings page.
    {"chunkName", "Name"},
    {"chunkNameLower", "name of the chunk"},
    {"chunkCustomPhaseName", "Phase name"},
    {"chunkCustomPhaseNameLower", "name of the phase"},
    {"chunkUsesUpwardWind", "Upward wind"},
    {"chunkSize", "Size"},
    {"chunkIntendedDifficulty", "Intended difficulty"},
    {"chunkSelectedSize", "Size"},
    {"chunkSizeLimit", "A chunk holds at most 30 sections."},
    {"chunkExceedsPhaseSize", "This phase does not allow that size."},
    {"chunkMakeSmaller", "Make the chunk smaller? What lies outside the new size is lost."},
    {"chunkStart", "Start"},
    {"chunkEnd", "End"},
    // The builder's saves, backups, play-tests, resaves and first start, and the box's buttons.
    {"couldNotSaveChunk", "Could not save the chunk."},
    {"tilesInGreenArea", "Fill the green cells with solid tiles before playing."},
    {"needStartEndBonusTeleporters", "A bonus chunk needs its start and end bonus teleporters to be played."},
    {"communicatingWithGame", "Starting the chunk in the game..."},
    {"creatingBackup", "Creating a backup..."},
    {"loadBackup", "There is a backup of this chunk. Load it?"},
    {"loadingChunk", "Loading the chunk..."},
    {"askResaveAllChunks", "Load and save every chunk again?"},
    {"resavingAllChunks", "Resaving every chunk..."},
    {"startTutorial", "Welcome to the builder! Start the tutorial?"},
    {"resaveAllChunksSuccessful", "Every chunk has been resaved."},
    {"resaveAllChunksCouldNotReload",
     "Every chunk has been resaved, but the open chunk could not be reopened."},
    {"resaveAllChunksCouldNotStart", "The open chunk could not be set aside, so no chunk was resaved."},
    {"playSuccessful", "The chunk is running in the game."},
    {"playFileNotFound", "The game could not find the chunk's file."},
    {"playCannotCopyFile", "The game could not copy the chunk's file."},
    {"cantCommunicate", "The game did not answer. Is it running?"},
    {"ok", "OK"},
    // The asset menu, its favourites and the brush menu.
    {"favorites", "Favorites"},
    {"type", "Type"},
    {"random", "Random"},
    {"brushSize", "Brush size"},
    {"brushDensity", "Brush density"},
    {"shiftDrawing", "Hold Shift and drag to fill a rectangle."},
    {"yes", "Yes"},
    {"no", "No"},
    // The object options window's button and the slider's unit.
    {"change", "Change"},
    {"milliseconds", "milliseconds"},
    // The object options window's rows.
    {"alwaysSpawn", "Always spawn"},
    {"direction", "Direction"},
    {"destination", "Destination"},
    {"speed", "Speed"},
    {"rotationSpeed", "Rotation speed"},
    {"typeLowercase", "Type"},
    {"duration", "Duration"},
    {"waitTime", "Wait time"},
    {"frequency", "Frequency"},
    {"timeOffset", "Time offset"},
    {"distance", "Distance"},
    {"rotatingDirection", "Rotating direction"},
    {"platforms", "Platforms"},
    {"mayBecomeBonusTeleporter", "May become a bonus teleporter"},
    // The options menu's switches.
    {"on", "On"},
    {"off", "Off"},
    // The settings menu: its pages, rows and choices.
    {"settingsVideo", "Video"},
    {"settingsResolution", "Resolution"},
    {"settingsLanguage", "Language"},
    {"english", "English"},
    {"spanish", "Spanish"},
    {"french", "French"},
    {"german", "German"},
    {"portuguese", "Portuguese"},
    {"italian", "Italian"},
    {"russian", "Russian"},
    {"chinese", "Chinese"},
    {"japanese", "Japanese"},
    {"korean", "Korean"},
    {"settingsAudio", "Audio"},
    {"settingsMusicMode", "Music"},
    {"settingsMusicModeTheme", "Theme track"},
    {"settingsMusicModeMedley", "Medley"},
    {"settingsMusicVolume", "Music volume"},
    {"settingsSFXVolume", "Sound volume"},
    {"settingsEditor", "Editor"},
    {"settingsAdvancedMode", "Advanced mode"},
    {"settingsBackupFrequency", "Backup every"},
    {"disabled", "Never"},
    {"1min", "1 minute"},
    {"2min", "2 minutes"},
    {"5min", "5 minutes"},
    {"10min", "10 minutes"},
    {"20min", "20 minutes"},
    {"30min", "30 minutes"},
    {"60min", "60 minutes"},
    {"settingsGrid", "Grid"},
    {"settingsBackground", "Background"},
    {"settingsBackgroundNormal", "Normal"},
    {"settingsBackgroundBlack", "Black"},
    {"settingsBackgroundGray", "Gray"},
    {"settingsEditorAdvancedMode", "Advanced mode"},
    {"settingsDisabledLayerMode", "Other layers"},
    {"grayscale", "Grayscale"},
    {"transparent", "Transparent"},
    {"invisible", "Invisible"},
    {"visible", "Visible"},
    {"askEnableAdvancedMode", "Your chunk is uploaded! Switch on advanced mode for every asset and option?"},
    {"dontAskAgain", "Don't ask again"},
    // The load menu, the chunk card and the user card.
    {"loadMenuNoChunks", "No chunks yet. Create one first!"},
    {"browseChunksNoChunks", "No chunks found."},
    {"chunkCardLoad", "Edit"},
    {"chunkCardUpload", "Upload"},
    {"chunkCardPlay", "Play"},
    {"chunkCardDelete", "Delete"},
    {"chunkCardDate", "Date"},
    {"chunkCardTheme", "Theme"},
    {"chunkCardPhase", "Phase"},
    {"chunkCardDifficulty", "Difficulty"},
    {"chunkCardID", "ID"},
    {"chunkCardUnknownAuthor", "Unknown author"},
    {"chunkCardPlaySuccess", "The chunk is running in the game."},
    {"phaseCustom", "Custom"},
    {"chunkDeleteConfirm", "Delete this chunk? It cannot be brought back."},
    {"chunkDeleteConfirmOnline", "Delete this chunk from the online service?"},
    {"deletingChunk", "Deleting the chunk..."},
    {"downloadingChunk", "Downloading the chunk..."},
    {"cantDownloadChunk", "The chunk could not be downloaded."},
    {"chunkDoesntExist", "This chunk does not exist."},
    {"chunkUploadBeatChunk", "Play your chunk through in the game before it is uploaded. Play it now?"},
    {"chunkUploadConfirm", "Upload this chunk for everyone to play?"},
    {"chunkUploading", "Uploading the chunk..."},
    {"chunkUploaded", "The chunk has been uploaded."},
    {"chunkUploadLimitReached", "You have uploaded enough chunks for now. Try again in {minutes} minutes."},
    {"chunkAlreadyInDatabase", "This chunk has been uploaded already."},
    {"chunkNameForbidden", "The chunk's name is not allowed. Rename it first."},
    {"userCardUsersChunks", "Their chunks"},
    {"numberAbbreviationThousand", "K"},
    {"numberAbbreviationMillion", "M"},
    {"generalError", "Something went wrong. Please try again."},
    {"featureRequiresAccount", "This needs an account. Log in or register now?"},
    // Browsing online chunks.
    {"chunkBrowsingShow", "Show"},
    {"chunkBrowsingSearch", "Search"},
    {"chunkBrowsingSearchHint", "name of a chunk"},
    {"chunkBrowsingSearchButton", "Search"},
    {"chunkBrowsingUsernameButton", "Find user"},
    {"chunkBrowsingIDButton", "Find ID"},
    {"chunkBrowsingStatus", "Status"},
    {"chunkBrowsingTheme", "Theme"},
    {"chunkBrowsingPhase", "Phase"},
    {"chunkBrowsingDifficulty", "Difficulty"},
    {"chunkBrowsingSort", "Sort by"},
    {"chunkBrowsingChunkDoesntExist", "No chunk has that ID."},
    {"menuSelectionAll", "All"},
    {"browseChunksAllChunks", "All chunks"},
    {"browseChunksMyChunks", "My chunks"},
    {"browseChunksUserChunks", "A user's chunks"},
    {"browseChunksVerifiedOnly", "Verified only"},
    {"browseChunksUnverifiedOnly", "Unverified only"},
    {"chunkSortPopular_b", "Popular"},
    {"chunkSortNewest", "Newest"},
    {"chunkSortMostPlayed", "Most played"},
    {"chunkSortBestRating", "Best rating"},
    {"chunkSortWorstRating", "Worst rating"},
    {"chunkSortRandom", "Random"},
    // Accounts: logging in, registering and the account page.
    {"loginOrRegister", "Log in or register to share chunks online."},
    {"logInMessage", "Log in with your username and password."},
    {"menuMessageLogIn", "Log in"},
    {"menuMessageRegister", "Register"},
    {"menuProceedWithoutAccount", "Go on without an account"},
    {"menuProceedWithoutAccountConfirm",
     "Without an account you can still browse chunks online, but you cannot download, share or vote on them. "
     "Go on?"},
    {"username", "Username"},
    {"email", "Email"},
    {"password", "Password"},
    {"createAccountRepeatPassword", "Repeat password"},
    {"menuMessageEnterPassword", "Enter your password."},
    {"incorrectPassword", "That password is not right."},
    {"forgotPassword", "Forgot password"},
    {"forgotPasswordEnterUsername", "Enter your username to reset your password."},
    {"forgotPasswordConfirm", "Send a password reset email to this account's address?"},
    {"passwordResetComplete", "Check your email to reset your password."},
    {"menuButtonSubmitLower", "submit"},
    {"menuButtonCancelLower", "cancel"},
    {"menuButtonCancel", "Cancel"},
    {"menuButtonEdit", "Edit"},
    {"menuButtonSaveChanges", "Save changes"},
    {"serverCommunicating", "Talking to the server..."},
    {"createAccountSuccess", "Your account has been made."},
    {"createAccountValidateEmail", "Confirm your email address with the link we sent you."},
    {"resendValidationEmailText", "Your email address is not confirmed yet."},
    {"resendValidationEmailButton", "Send the email again"},
    {"backToLoginButton", "Back to log in"},
    {"createAccountGeneralError", "The account could not be made. Please try again."},
    {"createAccountUsernameTaken", "That username is taken."},
    {"createAccountUsernameTooLong", "That username is too long."},
    {"createAccountUsernameEmpty", "Enter a username."},
    {"usernameForbidden", "That username is not allowed."},
    {"createAccountInvalidEmail", "That is not an email address."},
    {"createAccountEmailTaken", "That email address has an account already."},
    {"createAccountEmailEmpty", "Enter an email address."},
    {"createAccountPasswordsDontMatch", "The passwords do not match."},
    {"createAccountPasswordTooShort", "That password is too short."},
    {"createAccountPasswordEmpty", "Enter a password."},
    {"invalidUsernamePassword", "Wrong username or password."},
    {"myAccountCurrentPasswordIncorrect", "Your current password is not right."},
    {"myAccountNewPassword", "New password"},
    {"myAccountCurrentPassword", "Current password"},
    {"myAccountButtonLogOut", "Log out"},
    {"menuMessageLogOut", "Log out of your account?"},
    {"myAccountChunks", "Chunks"},
    {"myAccountTotalPlays", "Total plays"},
    {"myAccountTotalLikes", "Total likes"},
    {"myAccountTotalDislikes", "Total dislikes"},
    {"myAccountLikePercentage", "Likes"},
    {"myAccountAverageScore", "Average score"},
    {"myAccountAveragePlays", "Average plays"},
    // The chunk service's errors.
    {"couldNotConnectToServer", "Could not connect to the server."},
    {"serverStatusCodeError", "The server answered with an error ({code})."},
    {"userBanned", "You are banned until {date}. {note}"},
    // The catalogue's categories.
    {"tiles", "Tiles"},
    {"bgTiles", "Background tiles"},
    {"fgTiles", "Foreground tiles"},
    {"enemies", "Enemies"},
    {"levelObjects", "Level objects"},
    // The catalogue's records.
    {"btBench", "Bench"},
    // Background and foreground pieces, their variants and the variant words.
    {"bottom", "Bottom"},
    {"btBannerLarge", "Banner large"},
    {"btBannerSmall", "Banner small"},
    {"btBrickWallDecorationLarge", "Brick wall decoration large"},
    {"btBrickWallDecorationLargeType1", "Brick wall decoration large, type 1"},
    {"btBrickWallDecorationLargeType2", "Brick wall decoration large, type 2"},
    {"btBrickWallDecorationSmall", "Brick wall decoration small"},
    {"btBrickWallDecorationSmallType1", "Brick wall decoration small, type 1"},
    {"btBrickWallDecorationSmallType2", "Brick wall decoration small, type 2"},
    {"btBrickWallDecorationSmallType3", "Brick wall decoration small, type 3"},
    {"btBrickWallDecorationSmallType4", "Brick wall decoration small, type 4"},
    {"btBrickWallTile", "Brick wall tile"},
    {"btBrickWallTower", "Brick wall tower"},
    {"btCherryLeaves", "Cherry leaves"},
    {"btCherryLeavesType1", "Cherry leaves, type 1"},
    {"btCherryLeavesType2", "Cherry leaves, type 2"},
    {"btCherryLeavesType3", "Cherry leaves, type 3"},
    {"btCornerPlate", "Corner plate"},
    {"btCornerPlateDesc", "A corner plate."},
    {"btFloorDecoration", "Floor decoration"},
    {"btFloorDecorationType1", "Floor decoration, type 1"},
    {"btFloorDecorationType2", "Floor decoration, type 2"},
    {"btFloorDecorationType3", "Floor decoration, type 3"},
    {"btFlower", "Flower"},
    {"btFlowerBall", "Flower ball"},
    {"btFlowerType1", "Flower, type 1"},
    {"btFlowerType2", "Flower, type 2"},
    {"btFlowerType3", "Flower, type 3"},
    {"btFlowerType4", "Flower, type 4"},
    {"btFlowerType5", "Flower, type 5"},
    {"btFlowerType6", "Flower, type 6"},
    {"btGrassWallDecorationLarge", "Grass wall decoration large"},
    {"btGrassWallDecorationLargeType1", "Grass wall decoration large, type 1"},
    {"btGrassWallDecorationLargeType2", "Grass wall decoration large, type 2"},
    {"btGrassWallDecorationLargeType3", "Grass wall decoration large, type 3"},
    {"btGrassWallDecorationSmall", "Grass wall decoration small"},
    {"btGrassWallDecorationSmallType1", "Grass wall decoration small, type 1"},
    {"btGrassWallDecorationSmallType2", "Grass wall decoration small, type 2"},
    {"btGrassWallDecorationSmallType3", "Grass wall decoration small, type 3"},
    {"btGreenTree", "Green tree"},
    {"btGreenTreeType1", "Green tree, type 1"},
    {"btGreenTreeType1Temple", "Green tree, type 1 (temple)"},
    {"btGreenTreeType2", "Green tree, type 2"},
    {"btGreenTreeType2Temple", "Green tree, type 2 (temple)"},
    {"btGreenTreeType3", "Green tree, type 3"},
    {"btGreenTreeType3Temple", "Green tree, type 3 (temple)"},
    {"btIncense", "Incense"},
    {"btLamp", "Lamp"},
    {"btLaserWall", "Laser wall"},
    {"btMetalPipeHor", "Metal pipe hor"},
    {"btMetalPipeVer", "Metal pipe ver"},
    {"btMetalPole", "Metal pole"},
    {"btMetalPoleType1", "Metal pole, type 1"},
    {"btMetalPoleType2", "Metal pole, type 2"},
    {"btMetalPoleType3", "Metal pole, type 3"},
    {"btMetalPoleType4", "Metal pole, type 4"},
    {"btMetalPoleType5", "Metal pole, type 5"},
    {"btMetalPoleType6", "Metal pole, type 6"},
    {"btMetalPoleType7", "Metal pole, type 7"},
    {"btMetalPoleType8", "Metal pole, type 8"},
    {"btMetalPoleType9", "Metal pole, type 9"},
    {"btPillar", "Pillar"},
    {"btPillarConnection", "Pillar connection"},
    {"btPinkTree", "Pink tree"},
    {"btPinkTreeType1", "Pink tree, type 1"},
    {"btPinkTreeType1Temple", "Pink tree, type 1 (temple)"},
    {"btPinkTreeType2", "Pink tree, type 2"},
    {"btPinkTreeType2Temple", "Pink tree, type 2 (temple)"},
    {"btPinkTreeType3", "Pink tree, type 3"},
    {"btPinkTreeType3Temple", "Pink tree, type 3 (temple)"},
    {"btRailMiddle", "Rail middle"},
    {"btRailMiddleType1", "Rail middle, type 1"},
    {"btRailMiddleType2", "Rail middle, type 2"},
    {"btRailPost", "Rail post"},
    {"btRailSlope", "Rail slope"},
    {"btStatue", "Statue"},
    {"btTable", "Table"},
    {"btTemplePipeCeiling", "Temple pipe ceiling"},
    {"btTemplePipeCorner", "Temple pipe corner"},
    {"btTemplePipeCornerType1", "Temple pipe corner, type 1"},
    {"btTemplePipeCornerType2", "Temple pipe corner, type 2"},
    {"btTemplePipeCornerType3", "Temple pipe corner, type 3"},
    {"btTemplePipeCornerType4", "Temple pipe corner, type 4"},
    {"btTemplePipeFloor", "Temple pipe floor"},
    {"btTemplePipeHor", "Temple pipe hor"},
    {"btTemplePipeHorType1", "Temple pipe hor, type 1"},
    {"btTemplePipeHorType2", "Temple pipe hor, type 2"},
    {"btTemplePipeHorType3", "Temple pipe hor, type 3"},
    {"btTemplePipeHorType4", "Temple pipe hor, type 4"},
    {"btTemplePipeHorType5", "Temple pipe hor, type 5"},
    {"btTemplePipeVer", "Temple pipe ver"},
    {"btTemplePipeVerType1", "Temple pipe ver, type 1"},
    {"btTemplePipeVerType2", "Temple pipe ver, type 2"},
    {"btTemplePipeVerType3", "Temple pipe ver, type 3"},
    {"btTemplePipeVerType4", "Temple pipe ver, type 4"},
    {"btTemplePipeVerType5", "Temple pipe ver, type 5"},
    {"btTempleWall", "Temple wall"},
    {"btTempleWallPlateLarge", "Temple wall plate large"},
    {"btTempleWallPlateLargeType1", "Temple wall plate large, type 1"},
    {"btTempleWallPlateLargeType2", "Temple wall plate large, type 2"},
    {"btTempleWallPlateLargeType3", "Temple wall plate large, type 3"},
    {"btTempleWallPlateSmall", "Temple wall plate small"},
    {"btTempleWallPlateSmallType1", "Temple wall plate small, type 1"},
    {"btTempleWallPlateSmallType2", "Temple wall plate small, type 2"},
    {"btTempleWallPlateSmallType3", "Temple wall plate small, type 3"},
    {"btTempleWallType1", "Temple wall, type 1"},
    {"btTempleWallType2", "Temple wall, type 2"},
    {"btTempleWallType3", "Temple wall, type 3"},
    {"btTempleWallType4", "Temple wall, type 4"},
    {"btWallArmor", "Wall armor"},
    {"btWallArmorDesc", "A wall armor."},
    {"btWallEye", "Wall eye"},
    {"btWoodenPole", "Wooden pole"},
    {"btWoodenPoleType1", "Wooden pole, type 1"},
    {"btWoodenPoleType2", "Wooden pole, type 2"},
    {"btWoodenPoleType3", "Wooden pole, type 3"},
    {"btWoodenPoleType4", "Wooden pole, type 4"},
    {"btWoodenPoleType5", "Wooden pole, type 5"},
    {"btWoodenPoleType6", "Wooden pole, type 6"},
    {"btWoodenPoleType7", "Wooden pole, type 7"},
    {"btWoodenPoleType8", "Wooden pole, type 8"},
    {"btWoodenPoleType9", "Wooden pole, type 9"},
    {"down", "Down"},
    {"dvBackgroundWallHexagonOne", "Background wall hexagon one"},
    {"dvBackgroundWallHexagonOneType1", "Background wall hexagon one, type 1"},
    {"dvBackgroundWallHexagonOneType2", "Background wall hexagon one, type 2"},
    {"dvBackgroundWallHexagonOneType3", "Background wall hexagon one, type 3"},
    {"dvBackgroundWallHexagonThree", "Background wall hexagon three"},
    {"dvBackgroundWallHexagonThreeType1", "Background wall hexagon three, type 1"},
    {"dvBackgroundWallHexagonThreeType2", "Background wall hexagon three, type 2"},
    {"dvBackgroundWallHexagonThreeType3", "Background wall hexagon three, type 3"},
    {"dvBackgroundWallHexagonTwo", "Background wall hexagon two"},
    {"dvBackgroundWallHexagonTwoType1", "Background wall hexagon two, type 1"},
    {"dvBackgroundWallHexagonTwoType2", "Background wall hexagon two, type 2"},
    {"dvBackgroundWallHexagonTwoType3", "Background wall hexagon two, type 3"},
    {"dvBackgroundWallLight", "Background wall light"},
    {"dvBackgroundWallTile", "Background wall tile"},
    {"dvBlueCeilingDetail", "Blue ceiling detail"},
    {"dvBlueCeilingDetailType1", "Blue ceiling detail, type 1"},
    {"dvBlueCeilingDetailType2", "Blue ceiling detail, type 2"},
    {"dvBlueCeilingDetailType3", "Blue ceiling detail, type 3"},
    {"dvBlueFloorDetailBack", "Blue floor detail back"},
    {"dvBlueFloorDetailFront", "Blue floor detail front"},
    {"dvBlueFloorDetailLarge", "Blue floor detail large"},
    {"dvBlueWallDetail", "Blue wall detail"},
    {"dvBlueWallDetailLeft", "Blue wall detail left"},
    {"dvBlueWallDetailLeftType1", "Blue wall detail left, type 1"},
    {"dvBlueWallDetailLeftType2", "Blue wall detail left, type 2"},
    {"dvBlueWallDetailLeftType3", "Blue wall detail left, type 3"},
    {"dvBlueWallDetailRight", "Blue wall detail right"},
    {"dvBlueWallDetailRightType1", "Blue wall detail right, type 1"},
    {"dvBlueWallDetailRightType2", "Blue wall detail right, type 2"},
    {"dvBlueWallDetailRightType3", "Blue wall detail right, type 3"},
    {"dvBlueWallDetailType1", "Blue wall detail, type 1"},
    {"dvBlueWallDetailType2", "Blue wall detail, type 2"},
    {"dvBlueWallDetailType3", "Blue wall detail, type 3"},
    {"dvBlueWallDetailType4", "Blue wall detail, type 4"},
    {"dvBlueWallLense", "Blue wall lense"},
    {"dvBlueWallLenseType1", "Blue wall lense, type 1"},
    {"dvBlueWallLenseType2", "Blue wall lense, type 2"},
    {"dvBlueWallTrace", "Blue wall trace"},
    {"dvBlueWallTraceCeiling", "Blue wall trace ceiling"},
    {"dvBlueWallTraceFloor", "Blue wall trace floor"},
    {"dvBlueWallTraceWall", "Blue wall trace wall"},
    {"dvCeilingSpike", "Ceiling spike"},
    {"dvCeilingSpikeType1", "Ceiling spike, type 1"},
    {"dvCeilingSpikeType2", "Ceiling spike, type 2"},
    {"dvCeilingSpikeType3", "Ceiling spike, type 3"},
    {"dvCubesBack", "Cubes back"},
    {"dvCubesBackType1", "Cubes back, type 1"},
    {"dvCubesBackType2", "Cubes back, type 2"},
    {"dvCubesFront", "Cubes front"},
    {"dvCubesFrontType1", "Cubes front, type 1"},
    {"dvCubesFrontType2", "Cubes front, type 2"},
    {"dvFloorSpike", "Floor spike"},
    {"dvFloorSpikeType1", "Floor spike, type 1"},
    {"dvFloorSpikeType2", "Floor spike, type 2"},
    {"dvFloorSpikeType3", "Floor spike, type 3"},
    {"dvGreenCeilingDetail", "Green ceiling detail"},
    {"dvGreenCeilingDetailType1", "Green ceiling detail, type 1"},
    {"dvGreenCeilingDetailType2", "Green ceiling detail, type 2"},
    {"dvGreenCeilingDetailType3", "Green ceiling detail, type 3"},
    {"dvGreenFloorDetailBack", "Green floor detail back"},
    {"dvGreenFloorDetailFront", "Green floor detail front"},
    {"dvGreenFloorDetailLarge", "Green floor detail large"},
    {"dvGreenWallDetail", "Green wall detail"},
    {"dvGreenWallDetailLeft", "Green wall detail left"},
    {"dvGreenWallDetailLeftType1", "Green wall detail left, type 1"},
    {"dvGreenWallDetailLeftType2", "Green wall detail left, type 2"},
    {"dvGreenWallDetailLeftType3", "Green wall detail left, type 3"},
    {"dvGreenWallDetailRight", "Green wall detail right"},
    {"dvGreenWallDetailRightType1", "Green wall detail right, type 1"},
    {"dvGreenWallDetailRightType2", "Green wall detail right, type 2"},
    {"dvGreenWallDetailRightType3", "Green wall detail right, type 3"},
    {"dvGreenWallDetailType1", "Green wall detail, type 1"},
    {"dvGreenWallDetailType2", "Green wall detail, type 2"},
    {"dvGreenWallDetailType3", "Green wall detail, type 3"},
    {"dvGreenWallDetailType4", "Green wall detail, type 4"},
    {"dvGreenWallTrace", "Green wall trace"},
    {"dvGreenWallTraceCeiling", "Green wall trace ceiling"},
    {"dvGreenWallTraceFloor", "Green wall trace floor"},
    {"dvGreenWallTraceWall", "Green wall trace wall"},
    {"dvHexagonBack", "Hexagon back"},
    {"dvHexagonBackType1", "Hexagon back, type 1"},
    {"dvHexagonBackType2", "Hexagon back, type 2"},
    {"dvHexagonFront", "Hexagon front"},
    {"dvHexagonFrontType1", "Hexagon front, type 1"},
    {"dvHexagonFrontType2", "Hexagon front, type 2"},
    {"dvPalmTreeLarge", "Palm tree large"},
    {"dvPalmTreeLargeType1", "Palm tree large, type 1"},
    {"dvPalmTreeLargeType2", "Palm tree large, type 2"},
    {"dvPalmTreeSmall", "Palm tree small"},
    {"dvPalmTreeSmallType1", "Palm tree small, type 1"},
    {"dvPalmTreeSmallType2", "Palm tree small, type 2"},
    {"dvRailMiddle", "Rail middle"},
    {"dvRailMiddleType1", "Rail middle, type 1"},
    {"dvRailMiddleType2", "Rail middle, type 2"},
    {"dvRailPost", "Rail post"},
    {"dvRailSlope", "Rail slope"},
    {"dvSmallCapacitor", "Small capacitor"},
    {"dvSmallCapacitorType1", "Small capacitor, type 1"},
    {"dvSmallCapacitorType2", "Small capacitor, type 2"},
    {"dvSmallCapacitorType3", "Small capacitor, type 3"},
    {"dvSmallCapacitorType4", "Small capacitor, type 4"},
    {"ecCeilingCables", "Ceiling cables"},
    {"ecCeilingCablesDesc", "A ceiling cables."},
    {"ecCeilingCablesType1", "Ceiling cables, type 1"},
    {"ecCeilingCablesType2", "Ceiling cables, type 2"},
    {"ecSoundPlateLarge", "Sound plate large"},
    {"ecSoundPlateLargeDesc", "A sound plate large."},
    {"ecSoundPlateLargeType1", "Sound plate large, type 1"},
    {"ecSoundPlateLargeType2", "Sound plate large, type 2"},
    {"ecSoundPlateLargeType3", "Sound plate large, type 3"},
    {"ecSoundPlateLargeType4", "Sound plate large, type 4"},
    {"ecSoundPlateSmall", "Sound plate small"},
    {"ecSoundPlateSmallDesc", "A sound plate small."},
    {"ecSoundPlateSmallType1", "Sound plate small, type 1"},
    {"ecSoundPlateSmallType2", "Sound plate small, type 2"},
    {"ecSoundPlateSmallType3", "Sound plate small, type 3"},
    {"ecSoundPlateSmallType4", "Sound plate small, type 4"},
    {"left", "Left"},
    {"middle", "Middle"},
    {"right", "Right"},
    {"top", "Top"},
    {"up", "Up"},
    {"bossGeneric", "Boss"},
    {"bossGenericDesc", "Stands for the boss of the chunk."},
    {"snake", "Snake"},
    {"snakeDesc", "Slithers along the floor."},
    {"bat", "Bat"},
    {"batDesc", "Swoops at the player."},
    {"rolly", "Rolly"},
    {"rollyDesc", "Rolls towards the player."},
    {"turret", "Turret"},
    {"turretDesc", "Shoots at the player."},
    {"bee", "Bee"},
    {"beeDesc", "Flies in circles."},
    {"fireShooter", "Fire shooter"},
    {"fireShooterDesc", "Spits fire from a solid now and then."},
    {"giantRolly", "Giant rolly"},
    {"giantRollyDesc", "Rolls after the player in a chase."},
    {"soundAlarm", "Sound alarm"},
    {"soundAlarmDesc", "Calls enemies when it hears the player."},
    {"crystalElemental", "Crystal elemental"},
    {"crystalElementalDesc", "Walks the floor and throws crystals."},
    {"drillFace", "Drill face"},
    {"drillFaceDesc", "Drills towards its anchor point."},
    {"trapMole", "Trap mole"},
    {"trapMoleDesc", "Hides in the floor and snaps at the player."},
    {"gearElemental", "Gear elemental"},
    {"gearElementalDesc", "Walks to and fro."},
    {"clockTurret", "Clock turret"},
    {"clockTurretDesc", "Turns like a clock hand and fires."},
    {"gearRollyHor", "Gear rolly"},
    {"gearRollyHorDesc", "Rolls back and forth between its points."},
    {"gearRollyVer", "Vertical gear rolly"},
    {"gearRollyVerDesc", "Rolls up and down along a wall."},
    {"gearDumper", "Gear dumper"},
    {"gearDumperDesc", "Drops gears from above."},
    {"boltPatrol", "Bolt patrol"},
    {"boltPatrolDesc", "Patrols and throws bolts."},
    {"whirlBot", "Whirl bot"},
    {"whirlBotDesc", "Spins up a whirlwind."},
    {"whirlBotHor", "Horizontal whirl bot"},
    {"whirlBotHorDesc", "Blows a whirlwind sideways."},
    {"stinger", "Stinger"},
    {"stingerDesc", "Dives at the player."},
    {"voidOrb", "Void orb"},
    {"voidOrbDesc", "Floats towards the player."},
    {"megaVoidOrb", "Mega void orb"},
    {"megaVoidOrbDesc", "A large orb that lasts a while."},
    {"voidOrbSpawnerWall", "Wall void orb spawner"},
    {"voidOrbSpawnerWallDesc", "Sends out void orbs from a wall."},
    {"voidOrbSpawnerFloor", "Floor void orb spawner"},
    {"voidOrbSpawnerFloorDesc", "Sends out void orbs from the floor."},
    {"sunburstSphere", "Sunburst sphere"},
    {"sunburstSphereDesc", "Bursts with light inside solid ground."},
    {"holyElemental", "Holy elemental"},
    {"holyElementalDesc", "Walks the floor and casts light."},
    {"wallBeamer", "Wall beamer"},
    {"wallBeamerDesc", "Fires a beam from a solid now and then."},
    {"bouncy", "Bouncy"},
    {"bouncyDesc", "Bounces inside solid ground."},
    {"patroller", "Patroller"},
    {"patrollerDesc", "Patrols to its anchor point and back."},
    {"patrolTurret", "Patrol turret"},
    {"patrolTurretDesc", "Shoots from the solid it sits on."},
    {"laserSnake", "Laser snake"},
    {"laserSnakeDesc", "Crawls through solid ground with a laser body."},
    {"bodyCount", "Body parts"},
    {"bossGate", "Boss gate"},
    // The version text of chunk pictures, joined to the version by "space".
    {"version", "Version"},
    // Descriptions of tiles, composed from these pieces; "space" joins them.
    {"space", " "},
    {"assetDescTileset", "A tile set."},
    {"assetDescBGTileset", "A background tile set."},
    {"assetDescSlope", "A slope."},
    {"assetDescDropPlatform", "A platform you can drop through."},
    {"assetDescSpike", "A spike that hurts on touch."},
    {"assetDescDeco", "A decoration."},
    {"assetDescDecoLong", "A long decoration."},
    {"assetDescSolid", "A solid block."},
    {"assetDescAutotiles", "Fits itself to its neighbours."},
    {"assetDescFloor", "Stands on a floor."},
    {"assetDescInFloor", "Sits inside a floor."},
    {"assetDescWall", "Hangs on a wall."},
    {"assetDescInWall", "Sits inside a wall."},
    {"assetDescCeiling", "Hangs from a ceiling."},
    {"assetDescInCeiling", "Sits inside a ceiling."},
    {"assetDescFloorCeiling", "Stands on a floor or hangs from a ceiling."},
    {"assetDescInFloorCeiling", "Sits inside a floor or a ceiling."},
    {"assetDescAnySolid", "Sticks to any solid."},
    {"assetDescInAnySolid", "Sits inside any solid."},
    {"assetDescUseBGTileset", "Use with the background tile set."},
    {"assetDescFadesIntoBGTileset", "Fades into the background tile set."},
    {"assetDescUseBTGrass", "Use with the grass tiles."},
    {"assetDescUseBTTemple", "Use with the temple tiles."},
    {"assetDescUseBTPillar", "Use with the pillar tiles."},
    {"assetDescUseBTPole", "Use with the pole tiles."},
    {"assetDescUseECCave", "Use with the cave tiles."},
    {"assetDescUseECSound", "Use with the sound tiles."},
    {"assetDescUseECCylinder", "Use with the cylinder tiles."},
    {"assetDescUseECLightStrip", "Use with the light strips."},
    {"assetDescUseCZTower", "Use with the tower tiles."},
    {"assetDescUseCZMechanical", "Use with the mechanical tiles."},
    {"assetDescUseCZCylinder", "Use with the cylinder tiles."},
    {"assetDescUseCZTallClock", "Use with the tall clock."},
    {"assetDescUseCZChain", "Use with the chain."},
    {"assetDescUseCZTowerWallPillar", "Use with the tower wall pillars."},
    {"assetDescUseCZGearShaft", "Use with the gear shafts."},
    {"assetDescUseHVDark", "Use with the dark tiles."},
    {"assetDescUseHVLight", "Use with the light tiles."},
    {"assetDescUseHVBackgroundWallLedge", "Use with the background wall ledges."},
    {"assetDescUseHVDarkLedge", "Use with the dark ledges."},
    {"assetDescUseHVLightLedge", "Use with the light ledges."},
    {"assetDescUseHVDarkWindow", "Use with the dark windows."},
    {"assetDescUseHVLightWindow", "Use with the light windows."},
    {"assetDescUsePNStone", "Use with the stone tiles."},
    {"assetDescUsePNMetal", "Use with the metal tiles."},
    {"assetDescUsePNPillar", "Use with the pillar tiles."},
    {"assetDescUsePNLightStrip", "Use with the light strips."},
    {"assetDescUsePNBackgroundPillar", "Use with the background pillars."},
    {"assetDescUseDVBlue", "Use with the blue tiles."},
    {"assetDescUseDVGreen", "Use with the green tiles."},
    {"assetDescUseDVBlueWallTrace", "Use with the blue wall traces."},
    {"assetDescUseDVGreenWallWires", "Use with the green wall wires."},
};

std::vector<std::pair<const char*, const char*>> allTranslations() {
  std::vector<std::pair<const char*, const char*>> all(std::begin(kTranslations), std::end(kTranslations));
  for (const bgfg::StandIns& theme : kThemeStandIns)
    all.insert(all.end(), theme.texts.begin(), theme.texts.end());
  all.insert(all.end(), std::begin(standins::kLevelObjectTranslations),
             std::end(standins::kLevelObjectTranslations));
  all.insert(all.end(), std::begin(standins::kTutorialTranslations),
             std::end(standins::kTutorialTranslations));
  return all;
}

bool writeTranslations(const fs::path& out) {
  fs::create_directories(out / "Misc");
  std::string text =
      "# key|english|spanish|french|german|portuguese|italian|russian|chinese|japanese|korean\r\n";
  for (auto [key, english] : allTranslations()) {
    std::string escaped;
    for (const char* c = english; *c; ++c) escaped += *c == '\n' ? std::string("\\n") : std::string(1, *c);
    // The stand-in has English only; every language shows it.
    text += key;
    for (int language = 0; language < 10; ++language) text += "|" + escaped;
    text += "\r\n";
  }
  std::ofstream file(out / "Misc" / "Translations.txt", std::ios::binary);
  file << text;
  return bool(file);
}

// --- The outside text library ---------------------------------------------------------------------

// The runtime provides the library's function itself; the file stands for the
// library in the installed layout.
bool writeTextLibrary(const fs::path& out) {
  fs::create_directories(out / "DLL");
  std::ofstream file(out / "DLL" / "RemoveSubstring.dll", std::ios::binary);
  file << "stand-in: remove_substring is provided by the editor's runtime\n";
  return bool(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_editor_data OUTPUT_FOLDER\n";
    return 2;
  }
  const fs::path out = argv[1];
  if (!writeSprites(out) || !writeSounds(out) || !copyFonts(out) || !writeTranslations(out) ||
      !writeTextLibrary(out))
    return 1;
  return 0;
}

#include "game/fx/fx_stand_ins.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "game/render/fx_catalogue.h"
#include "platform/spine/stand_in_rig.h"

namespace fs = std::filesystem;

namespace {
constexpr int kFrame = 16;  // pixels a frame
constexpr int kFramesPerState = 2;
constexpr int kStatesPerRow = 8;

void writeWhole(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  const fs::path temp = path.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + temp.string());
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) throw std::runtime_error("cannot write " + path.string());
}

void appendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// 3 x 5 digits, one row of three bits per entry, top row first.
constexpr std::uint8_t kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                         {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                         {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

// A frame of one colour with a dark frame, the id in dark digits and a bar
// that moves with the frame number.
void paintFrame(std::vector<std::uint8_t>& px, int width, int left, int top, int w, int h, std::uint32_t rgb,
                int id, int frame) {
  const std::string digits = std::to_string(id);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool dark = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const int d = (x - 2) / 4, dx = (x - 2) % 4, dy = y - 3;
      if (x >= 2 && d < static_cast<int>(digits.size()) && dx < 3 && dy >= 0 && dy < 5)
        dark = dark || (kDigits[digits[static_cast<std::size_t>(d)] - '0'][dy] >> (2 - dx) & 1);
      if (y >= 11 && y <= 12 && x >= 2 + frame * 6 && x < 8 + frame * 6) dark = true;
      std::uint8_t* p = &px[static_cast<std::size_t>(((top + y) * width + left + x) * 4)];
      p[0] = dark ? 16 : static_cast<std::uint8_t>(rgb >> 16);
      p[1] = dark ? 16 : static_cast<std::uint8_t>(rgb >> 8);
      p[2] = dark ? 16 : static_cast<std::uint8_t>(rgb);
      p[3] = 255;
    }
}

std::uint32_t colourOf(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return 0x404040u | (h & 0xBFBFBFu);
}

// Names a sheet row can show: what it registers and plays.
void addNames(const FxRow& row, std::vector<std::string>& names, std::set<std::string>& seen) {
  auto add = [&](const std::string& n) {
    if (n.empty() || n == "hold" || n == "destroy" || n.find_first_of("_.") != std::string::npos) return;
    if (seen.insert(n).second) names.push_back(n);
  };
  for (const FxEntry& e : row.entries) add(e.name);
  if (row.defaultKind == FxRow::Default::Name) add(row.defaultName);
  if (row.autoStates) add("idle"), add("glow");
}

// The machines draw these sheets a few tiles above the foot of their box,
// the room their label takes; these frames hang that far below their draw
// point, so that the machine stands on the floor behind its label.
int standInOriginY(int id) {
  switch (id) {
    case 13:                      // stage selectors and the run's machines
    case 14:                      // shop teleporter, campaign shop
    case 15:                      // bonus teleporter
    case 16:                      // prototype teleporter
    case 378:                     // memory index
    case 379: return 3 * kFrame;  // a stage selector's icon
    case 25:                      // slot machine
    case 371:                     // health machine
    case 374:
      return 2 * kFrame;  // blood machine
    // The roller stands on its draw point (the foot of its body) and is drawn
    // centred there: its frame is lifted half its height.
    case 263:
    case 264: return -kFrame / 2;
    default: break;
  }
  // The player characters' sheets (bodies, overlays, legs) are drawn centred
  // on the body, which stands a little over 0.9 of a tile above the floor: a
  // frame hanging 7 pixels lower (a tile is 16) ends 15 pixels below the
  // centre, within a screen pixel of the floor's top.
  return id >= 424 && id <= 445 ? 7 : 0;
}

struct FrameSize {
  int width = kFrame, height = kFrame, originY = 0;
};

// The size of one state's frames. The vote stand is drawn 4 tiles above the
// floor at its foot's middle, with its like and dislike icons 4.5 to 6.5
// tiles up and 2.5 tiles either side: its stand-in is a desk that reaches
// from the floor to the icons and is as wide as they are. Its thumbs-up,
// drawn 3 tiles up, is a small frame on the desk's face.
FrameSize standInFrame(int id, const std::string& name) {
  if (id == 380 && name != "thumbsup") return {5 * kFrame, 9 * kFrame / 2, 4 * kFrame};
  return {kFrame, kFrame, standInOriginY(id)};
}

void writeSheet(const fs::path& root, const std::string& exportName, const std::vector<std::string>& names,
                int id) {
  const std::string object = fxSheetObjectName(exportName);
  // Every cell takes the largest frame of the sheet.
  int cellW = kFrame, cellH = kFrame;
  for (const std::string& n : names) {
    const FrameSize size = standInFrame(id, n);
    cellW = std::max(cellW, size.width), cellH = std::max(cellH, size.height);
  }
  const int rows = (static_cast<int>(names.size()) + kStatesPerRow - 1) / kStatesPerRow;
  const int width = kStatesPerRow * kFramesPerState * cellW, height = std::max(1, rows) * cellH;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width * height * 4));
  std::string xml =
      "<TextureAtlas imagePath=\"" + fs::path(exportName).filename().string() + ".png\" fps=\"20\">\n";
  const std::uint32_t rgb = colourOf(exportName);
  for (std::size_t s = 0; s < names.size(); ++s) {
    const FrameSize size = standInFrame(id, names[s]);
    const std::string origin = size.originY ? " originY=\"" + std::to_string(size.originY) + "\"" : "";
    for (int f = 0; f < kFramesPerState; ++f) {
      const int left = (static_cast<int>(s) % kStatesPerRow * kFramesPerState + f) * cellW;
      const int top = static_cast<int>(s) / kStatesPerRow * cellH;
      paintFrame(px, width, left, top, size.width, size.height, rgb, id, f);
      xml += "  <SubTexture name=\"" + object + "_" + names[s] + "_20_000" + std::to_string(f) +
             ".png\" x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
             std::to_string(size.width) + "\" height=\"" + std::to_string(size.height) + "\"" + origin +
             "/>\n";
    }
  }
  xml += "</TextureAtlas>\n";
  std::string png;
  if (!stbi_write_png_to_func(appendBytes, &png, width, height, 4, px.data(), width * 4))
    throw std::runtime_error("cannot encode the sheet " + exportName);
  writeWhole(root / ("data/spriteexports/" + exportName + ".png"), png);
  writeWhole(root / ("data/spriteexports/" + exportName + ".xml"), xml);
}
}  // namespace

std::string fxSheetObjectName(const std::string& exportName) {
  std::string out;
  for (const char c : exportName)
    if (std::isalnum(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string writeFxStandIns(const fs::path& root) {
  // Rows sharing a sheet or a folder share its art: gather every name first.
  std::map<std::string, std::pair<int, std::vector<std::string>>> sheets, rigs;
  std::map<std::string, std::set<std::string>> seen;
  for (int id = 0; id < kFxIdCount; ++id) {
    const FxRow* row = fxCatalogueRow(id);
    if (!row) continue;
    if (!row->skeleton) {
      auto& names = sheets.try_emplace(row->asset, id, std::vector<std::string>{}).first->second.second;
      addNames(*row, names, seen["s:" + row->asset]);
      continue;
    }
    for (const std::string& folder : {row->asset, row->jsonFolder}) {
      auto& names = rigs.try_emplace(folder, id, std::vector<std::string>{}).first->second.second;
      std::set<std::string>& known = seen["k:" + folder];
      for (const FxEntry& e : row->entries)
        if (known.insert(e.name).second) names.push_back(e.name);
      if (row->asset == row->jsonFolder) break;
    }
  }
  for (const auto& [name, sheet] : sheets) writeSheet(root, name, sheet.second, sheet.first);
  std::string dims;
  for (const auto& [folder, rig] : rigs) {
    const fs::path at = root / ("data/SpineExports/" + folder);
    std::vector<std::string> animations = rig.second;
    if (animations.empty()) animations = spine::standInAnimations();
    const spine::StandInRig written = spine::writeStandInRig(at, "page", animations);
    dims += "data/SpineExports/" + folder + "/" + written.pagePath.filename().string() + "\n" +
            std::to_string(written.pageWidth) + " " + std::to_string(written.pageHeight) + "\n";
  }
  return dims;
}

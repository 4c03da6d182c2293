// Writes the game's stand-in data set into the installed layout: the text
// tables, the texture size table, the start-up images, the fonts (DejaVu
// under the face names the game opens), the sound bank manifests, the effect's
// pass list, a small skeleton rig, the stand-in art of every FX id and the
// level pieces.
//   zarn_data_gen OUTPUT_FOLDER FONT_FOLDER
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/sound_tables.h"
#include "game/fx/fx_stand_ins.h"
#include "platform/d3d9/effect.h"
#include "platform/spine/stand_in_rig.h"
#include "tools/data_gen/level_pieces.h"

namespace fs = std::filesystem;

namespace {
bool failed = false;

void write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) {
    std::cerr << "zarn_data_gen: cannot write " << path << '\n';
    failed = true;
  }
}

void put32be(std::string& s, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put32le(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void chunk(std::string& png, const char* type, const std::string& data) {
  put32be(png, static_cast<std::uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  png += body;
  put32be(png,
          static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// An RGBA image of one colour with a darker frame.
std::string png(int width, int height, std::uint32_t rgba) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    for (int x = 0; x < width; ++x) {
      const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      const std::uint32_t c = edge ? (rgba & 0x000000FFu) : rgba;
      for (int i = 3; i >= 0; --i) raw += static_cast<char>((c >> (8 * i)) & 0xFF);
    }
  }
  uLongf size = compressBound(raw.size());
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            raw.size(), 9);
  packed.resize(size);
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  put32be(ihdr, static_cast<std::uint32_t>(width));
  put32be(ihdr, static_cast<std::uint32_t>(height));
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", "");
  return out;
}

// A DXT1 texture of one RGB565 colour, without mip levels.
std::string dds(int width, int height, std::uint16_t colour) {
  std::string out = "DDS ";
  put32le(out, 124);
  put32le(out, 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000);
  put32le(out, static_cast<std::uint32_t>(height));
  put32le(out, static_cast<std::uint32_t>(width));
  const int blocks = ((width + 3) / 4) * ((height + 3) / 4);
  put32le(out, static_cast<std::uint32_t>(blocks * 8));
  put32le(out, 0);
  put32le(out, 1);
  for (int i = 0; i < 11; ++i) put32le(out, 0);
  put32le(out, 32);
  put32le(out, 0x4);
  out += "DXT1";
  for (int i = 0; i < 5; ++i) put32le(out, 0);
  put32le(out, 0x1000);
  for (int i = 0; i < 4; ++i) put32le(out, 0);
  for (int b = 0; b < blocks; ++b) {
    for (int k = 0; k < 2; ++k)
      out += static_cast<char>(colour & 0xFF), out += static_cast<char>(colour >> 8);
    put32le(out, 0);
  }
  return out;
}

const char* kLanguages =
    "KEY|English|Spanish|French|German|Portuguese|Italian|Russian|Chinese|Japanese|Korean\n";

std::string textTable(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out = kLanguages;
  for (const auto& [key, text] : entries) out += key + "|" + text + "\n";
  return out;
}

std::string bank(const std::vector<std::string>& lines) {
  std::string out = "zarn-bank 1\n";
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// One event line per distinct path of a table; the entries that name no
// event (empty, or the bare prefix) are left out, as the game looks them up
// and finds nothing.
template <typename Table>
std::vector<std::string> eventLines(const Table& table, std::string_view sample, std::string_view bus,
                                    bool alwaysLoop) {
  constexpr std::string_view kPrefix = "event:/";
  std::set<std::string> seen;
  std::vector<std::string> lines;
  for (const char* registered : table) {
    if (!registered) continue;
    std::string path = registered;
    if (!path.starts_with(kPrefix)) path.insert(0, kPrefix);
    if (path == kPrefix || !seen.insert(path).second) continue;
    const bool loop = alwaysLoop || path.ends_with("_lp");
    lines.push_back("event | " + path + " | sample=" + std::string(sample) + (loop ? " | loop" : "") +
                    " | bus=" + std::string(bus));
  }
  return lines;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zarn_data_gen OUTPUT_FOLDER FONT_FOLDER\n";
    return 2;
  }
  const fs::path root = argv[1];
  const fs::path fonts = argv[2];

  write(root / "data/txt.bin", textTable({{"GAMETITLE", "Zarn"},
                                          {"MENU_PLAY", "Play"},
                                          {"MENU_OPTIONS", "Options"},
                                          {"MENU_QUIT", "Quit"},
                                          {"SAVING", "Saving..."},
                                          {"LOADING", "Loading"}}));
  write(root / "data/dia.bin", textTable({{"DIA_WELCOME", "Welcome back.#The hub is quiet today."}}));
  write(root / "data/c.bin", std::string("KEY|English\n") + "ITEM_0|Spark|A small spark.|It hums.\n");
  write(root / "data/sku.bin", std::string("KEY|English\n") + "SKULL_0|Haste|Everything moves faster.\n");
  write(root / "data/tip.bin", "Jump twice to reach higher ledges.\nRooms remember what you broke.\n");
  std::string effectError;
  if (!d3d9::writeStandInEffectFile(root / "shaders/hlsl/effect_dx9.fx", &effectError)) {
    std::cerr << "zarn_data_gen: " << effectError << '\n';
    failed = true;
  }
  std::string dims = "img/Zarn_start.png\n320 180\nimg/particle.dds\n16 16\n";
  try {
    const char* rigFolder = "data/SpineExports/boxman";
    const spine::StandInRig rig = spine::writeStandInRig(root / rigFolder, "boxman");
    dims += std::string(rigFolder) + "/" + rig.pagePath.filename().string() + "\n" +
            std::to_string(rig.pageWidth) + " " + std::to_string(rig.pageHeight) + "\n";
    dims += writeFxStandIns(root);
  } catch (const std::exception& e) {
    std::cerr << "zarn_data_gen: " << e.what() << '\n';
    failed = true;
  }
  write(root / "data/dims.bin", dims);

  write(root / "img/Zarn_start.png", png(320, 180, 0x203040FFu));
  write(root / "img/UI/menu_d/menu_logo.png", png(128, 48, 0xE0C050FFu));
  write(root / "img/black.dds", dds(4, 4, 0x0000));
  write(root / "img/particle.dds", dds(16, 16, 0xFFFF));
  fs::create_directories(root / "tmx/test");
  writeLevelPieces(root);

  const std::pair<const char*, const char*> kFonts[] = {{"DejaVuSans-Bold.ttf", "Mont-Bold.ttf"},
                                                        {"DejaVuSans-Bold.ttf", "Mont-Heavy.ttf"},
                                                        {"DejaVuSans.ttf", "Mont-Regular.ttf"},
                                                        {"DejaVuSans.ttf", "SourceHanSans-Medium.ttc"}};
  for (const auto& [from, to] : kFonts) {
    std::error_code ec;
    fs::copy_file(fonts / from, root / to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      std::cerr << "zarn_data_gen: cannot copy " << (fonts / from) << ": " << ec.message() << '\n';
      failed = true;
    }
  }

  write(root / "snd/Desktop/Master.bank", bank({"bus | bus:/Priority_4", "bus | bus:/SFX"}));
  write(root / "snd/Desktop/Master.strings.bank", bank({}));
  write(root / "snd/Desktop/Music.bank",
        bank(eventLines(sound_tables::kMusicPaths, "tone:220:2.0", "bus:/Priority_4", true)));
  write(root / "snd/Desktop/SFX.bank",
        bank(eventLines(sound_tables::kSoundPaths, "tone:880:0.08", "bus:/SFX", false)));
  return failed ? 1 : 0;
}

// Writes the game's stand-in data set into the installed layout: the text
// tables, the texture size table, the start-up images, the fonts (DejaVu
// under the face names the game opens), the sound bank manifests, the effect's
// pass list, a small skeleton rig, the stand-in art of every FX id and the
// level pieces.
//   zarn_data_gen OUTPUT_FOLDER FONT_FOLDER
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "editor/catalogue/tables/tile_table_rows.h"
#include "game/core/sound_tables.h"
#include "game/core/text_key_list.h"
#include "game/fx/fx_stand_ins.h"
#include "game/level/theme_sheets.h"
#include "game/menus/menu_texture_paths.h"
#include "game/run/item_data.h"
#include "game/run/item_kinds.h"
#include "game/run/run_icons.h"
#include "platform/d3d9/effect.h"
#include "platform/gamemaker/value.h"
#include "platform/spine/stand_in_rig.h"
#include "platform/theoraplay/test_video.h"
#include "tools/data_gen/level_chunks.h"
#include "tools/data_gen/stand_in_texts.h"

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

// An RGBA image whose pixel (x, y) is `pixel(x, y)` (0xRRGGBBAA).
std::string png(int width, int height, const std::function<std::uint32_t(int, int)>& pixel) {
  std::string raw;
  raw.reserve(static_cast<std::size_t>(height) * (1 + 4 * static_cast<std::size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = pixel(x, y);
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

// An RGBA image of one colour with a darker frame.
std::string png(int width, int height, std::uint32_t rgba) {
  return png(width, height, [&](int x, int y) {
    const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
    return edge ? (rgba & 0x000000FFu) : rgba;
  });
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

// A DXT1 texture of two RGB565 colours: `ink(x, y)` picks the second. The
// first colour must be the greater so that the block stays in four-colour mode.
std::string dds(int width, int height, std::uint16_t paper, std::uint16_t inkColour,
                const std::function<bool(int, int)>& ink) {
  std::string out = dds(width, height, paper);
  out.resize(out.size() - static_cast<std::size_t>(((width + 3) / 4) * ((height + 3) / 4)) * 8);
  for (int by = 0; by < (height + 3) / 4; ++by)
    for (int bx = 0; bx < (width + 3) / 4; ++bx) {
      out += static_cast<char>(paper & 0xFF), out += static_cast<char>(paper >> 8);
      out += static_cast<char>(inkColour & 0xFF), out += static_cast<char>(inkColour >> 8);
      std::uint32_t indices = 0;
      for (int py = 0; py < 4; ++py)
        for (int px = 0; px < 4; ++px)
          if (ink(bx * 4 + px, by * 4 + py)) indices |= 1u << (2 * (py * 4 + px));
      put32le(out, indices);
    }
  return out;
}

// A DXT1 texture in its three-colour mode, whose fourth index is clear:
// `pick(x, y)` gives 0 for clear, 1 for `a` and 2 for `b`.
std::string clearDds(int width, int height, std::uint16_t a, std::uint16_t b,
                     const std::function<int(int, int)>& pick) {
  std::string out = dds(width, height, 0);
  out.resize(out.size() - static_cast<std::size_t>(((width + 3) / 4) * ((height + 3) / 4)) * 8);
  // The smaller colour first selects the mode; the indices follow the order.
  const std::uint16_t c0 = std::min(a, b), c1 = std::max(a, b);
  const std::uint32_t indexOfA = a == c0 ? 0 : 1, indexOfB = 1 - indexOfA;
  for (int by = 0; by < (height + 3) / 4; ++by)
    for (int bx = 0; bx < (width + 3) / 4; ++bx) {
      out += static_cast<char>(c0 & 0xFF), out += static_cast<char>(c0 >> 8);
      out += static_cast<char>(c1 & 0xFF), out += static_cast<char>(c1 >> 8);
      std::uint32_t indices = 0;
      for (int py = 0; py < 4; ++py)
        for (int px = 0; px < 4; ++px) {
          const int v = pick(bx * 4 + px, by * 4 + py);
          const std::uint32_t index = v == 0 ? 3 : v == 1 ? indexOfA : indexOfB;
          indices |= index << (2 * (py * 4 + px));
        }
      put32le(out, indices);
    }
  return out;
}

// A small 5 x 7 pixel font for the stand-in pictures that carry a name: each
// row of a glyph is five bits, the leftmost pixel the highest.
struct PixelGlyph {
  char c;
  std::uint8_t rows[7];
};
constexpr PixelGlyph kPixelFont[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},
    {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
    {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'?', {14, 17, 1, 2, 4, 0, 4}},      {'-', {0, 0, 0, 31, 0, 0, 0}},
    {'/', {1, 1, 2, 4, 8, 16, 16}},      {'*', {0, 4, 21, 14, 21, 4, 0}},
    {'[', {14, 8, 8, 8, 8, 8, 14}},      {']', {14, 2, 2, 2, 2, 2, 14}},
    {';', {0, 12, 12, 0, 12, 4, 8}},     {'^', {4, 14, 21, 4, 4, 4, 4}},
    {'v', {4, 4, 4, 4, 21, 14, 4}},      {'<', {0, 4, 8, 31, 8, 4, 0}},
    {'>', {0, 4, 2, 31, 2, 4, 0}},
};

// Whether the pixel (x, y) lies on a stroke of `text` drawn with its top-left
// corner at (left, top), each font pixel `scale` pixels wide and a one-pixel
// gap between glyphs.
bool onText(std::string_view text, int left, int top, int scale, int x, int y) {
  if (x < left || y < top || y >= top + 7 * scale) return false;
  const int column = (x - left) / scale, row = (y - top) / scale;
  const std::size_t index = static_cast<std::size_t>(column / 6);
  if (index >= text.size() || column % 6 == 5) return false;
  for (const PixelGlyph& g : kPixelFont)
    if (g.c == text[index]) return (g.rows[row] >> (4 - column % 6)) & 1;
  return false;
}
int textWidth(std::string_view text, int scale) {
  return text.empty() ? 0 : (static_cast<int>(text.size()) * 6 - 1) * scale;
}

// The game's name in gold letters with a dark rim, centred on (cx, cy); the
// paper's pixel where the letters are not.
std::uint32_t namePixel(int x, int y, int cx, int cy, int scale, std::uint32_t paper) {
  const int left = cx - textWidth("ZARN", scale) / 2, top = cy - 7 * scale / 2;
  if (onText("ZARN", left, top, scale, x, y)) return y - top < 7 * scale / 2 ? 0xF8E070FFu : 0xE0A030FFu;
  const int rim = std::max(1, scale / 3);
  for (int dy = -rim; dy <= rim; ++dy)
    for (int dx = -rim; dx <= rim; ++dx)
      if (onText("ZARN", left, top, scale, x + dx, y + dy)) return 0x201008FFu;
  if (onText("ZARN", left, top, scale, x - rim * 2, y - rim * 2))
    return ((paper >> 1) & 0x7F7F7F00u) | 0xFFu;  // shadow
  return paper;
}

const char* kLanguages =
    "KEY|English|Spanish|French|German|Portuguese|Italian|Russian|Chinese|Japanese|Korean\n";
constexpr int kLanguageCount = 10;

// A line's cells once for every language the settings offer: we have only
// English, and a language without its cell would show every text empty.
std::string inEveryLanguage(const std::string& cells) {
  std::string out;
  for (int i = 0; i < kLanguageCount; ++i) out += (i ? "|" : "") + cells;
  return out;
}

std::string textTable(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out = kLanguages;
  for (const auto& [key, text] : entries) out += key + "|" + inEveryLanguage(text) + "\n";
  return out;
}

// Our own English wording of more registered keys the pages show (the menu
// texts above hold the rest they show); the stand-in table holds more, and
// every other registered key gets its word after the family prefix.
std::string registeredKeyText(std::string_view key) {
  static const std::pair<const char*, const char*> kWords[] = {
      // The labels of the machines a run's levels and its hub hold.
      // With the price the run rules charge for a use.
      {"odhealthmachine", "Health machine (3 nuts)"},
      {"odcheaphealthmachine", "Cheap health machine"},
      {"odnrgmachine", "Energy machine (1 nut)"},
      {"odbloodmachine", "Blood machine"},
      {"odplaynormal", "Play"},
      {"odplaycasual", "Play casual"},
      {"odplaydefiant", "Play defiant"},
      {"odreplaytutorial", "Replay the tutorial"},
      {"odnextlevel", "Next level"},
      {"odbacktolevel", "Back to the level"},
      {"odoutoforder", "Out of order"},
      {"odslotma", "Slot machine"},
      {"ovswindowed", "Windowed"},
      {"ovsbwin", "Borderless window"},
      {"ovsfsv", "Full screen (vsync)"},
      {"ovsfsnov", "Full screen"},
      {"ovshybrid", "Hybrid"},
      {"ovsbars", "Bars"},
      {"ovsnumbers", "Numbers"},
      {"ovshigh", "High"},
      {"ovsnormal", "Normal"},
      {"ovscycle", "Cycle"},
      {"ovswheel", "Wheel"},
      {"ovskeyboard", "Keyboard"},
      {"ovsenglish", "English"},
      {"ovsspanish", "Spanish"},
      {"ovsgerman", "German"},
      {"ovsfrench", "French"},
      {"ovsportuguese", "Portuguese"},
      {"ovschinese", "Chinese"},
      {"ovsrussian", "Russian"},
      {"ovskorean", "Korean"},
      {"ovsjapanese", "Japanese"},
      {"rnslevel", "Level"},
      {"rnskills", "Kills"},
      {"rnstime", "Time"},
      {"rnsbiggesthit", "Biggest hit"},
      {"rnsdamagedealt", "Damage dealt"},
      {"rnsdamagetaken", "Damage taken"},
      {"rnsscore", "Score"},
      {"sssruns", "Runs"},
      {"ssswins", "Wins"},
      {"sssnotwins", "Losses"},
      {"ssstotalgametime", "Total play time"},
      {"ssshighhp", "Highest health"},
      {"ssshighnrg", "Highest energy"},
      {"ssshighnuts", "Most nuts"},
      {"sssnutsspent", "Nuts spent"},
      {"sssnutsfound", "Nuts found"},
      {"sssscfound", "Soul chips found"},
      {"sssbestattack", "Best attack"},
      {"sssbestpwr", "Best power"},
      {"sssbestspeed", "Best speed"},
      {"sssbestjump", "Best jump"},
      {"ogssaving", "Saving..."},
      {"ogsloading", "Loading"},
      {"ogspressanykey", "Press any key"},
      {"gvsgeneratinglevel", "Generating level"},
      {"mssavequit", "Save and quit"},
      {"msnewgame", "New game"},
      {"msstats", "Statistics"},
  };
  for (const auto& [k, text] : kWords)
    if (key == k) return text;
  for (const auto& [k, text] : registeredTexts())
    if (key == k) return std::string(text);
  return derivedKeyText(key);
}

// A text for every registered key that `texts` does not hold yet.
void addRegisteredKeyTexts(std::vector<std::pair<std::string, std::string>>& texts) {
  std::set<std::string> held;
  for (const auto& entry : texts) held.insert(entry.first);
  for (const auto& [key, id] : kTextKeyList)
    if (held.insert(key).second) texts.emplace_back(key, registeredKeyText(key));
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
// The English texts the menu pages quote, by key; texts looked up by id
// are stored under the id's number.
std::vector<std::pair<std::string, std::string>> menuTexts() {
  return {{"msplay", "Play"},
          {"mssettings", "Settings"},
          {"msset1", "Options"},
          {"msset2", "Preferences"},
          {"msset3", "Setup"},
          {"msset4", "Configuration"},
          {"menu_tutorial", "Tutorial"},
          {"menu_editorlink", "Chunk editor"},
          {"mscommunity", "Community"},
          {"msexit", "Exit"},
          {"mstocontinue", "Press to continue"},
          {"mscontinue", "Continue"},
          {"msendrun", "End run"},
          // The end-run prompt puts one of "msrq1" to "msrq5" under its question,
          // above "No" and "Yes": each says what the yes does, none asks another
          // question that the buttons would answer the other way. "msrq3"
          // is also the quit button of the signed-out and lost-controller
          // pages, so it reads as a button too.
          {"msreallyquit", "End the run?"},
          {"msrq1", "Ending it leaves this run for good."},
          {"msrq2", "What was found stays found."},
          {"msrq3", "Quit and leave the run"},
          {"msrq4", "Leave this run behind?"},
          {"msrq5", "You can always try again."},
          {"msnonotreally", "No, go back"},
          {"msyesreallyquit", "Yes, really"},
          // The answers of the yes/no prompts, each drawn from five: "msrr" keeps
          // away from what was asked (the fifth also stands alone as the plain
          // "No"), "msry" starts the new run, "msrn" goes back to play and
          // "msyy" says yes (the fourth and second also stand alone).
          {"msrr1", "No, go back"},
          {"msrr2", "Not now"},
          {"msrr3", "Take me back"},
          {"msrr4", "Better not"},
          {"msrr5", "No"},
          {"msry1", "Yes, start anew"},
          {"msry2", "Yes, a new run"},
          {"msry3", "Start it"},
          {"msry4", "Yes, begin"},
          {"msry5", "Yes"},
          {"msrn1", "No, play on"},
          {"msrn2", "Not yet"},
          {"msrn3", "Keep playing"},
          {"msrn4", "Back to the run"},
          {"msrn5", "No"},
          {"msyy1", "Yes, do it"},
          {"msyy2", "Yes"},
          {"msyy3", "Yes, save and quit"},
          {"msyy4", "Yes"},
          {"msyy5", "Yes, sure"},
          {"msback", "Back"},
          {"msvideo", "Video"},
          {"select_mode", "Select mode"},
          {"standard_mode", "Standard"},
          {"standard_mode_desc", "A run through the levels, new every time."},
          {"mega_mode", "Campaign"},
          {"mega_mode_desc", "A long run kept in one of three files."},
          {"menu_modedesc", "Mode"},
          {"menu_newfile", "New file"},
          {"vcr_title", "Tapes"},
          {"menu_tapedesc", "Tape"},
          {"menu_chunktestcomplete", "Chunk test complete"},
          {"menu_replay", "Replay"},
          {"menu_editorlink_waiting", "Waiting for the chunk editor..."},
          {"menu_editorlink_failed", "The chunk editor could not be started."},
          {"ms_makerwarntitle", "Warning"},
          {"menu_ui_powers", "Powers"},
          {"menu_ui_powerdesc", "Use by key"},
          {"menu_ui_fusions", "Fusions"},
          {"menu_ui_fusiondesc", "Two powers at once"},
          {"menu_ui_reserve", "Reserve"},
          {"menu_ui_reserve_desc", "Held back; swap them in"},
          {"menu_ui_aceweapon", "Weapon"},
          {"menu_ui_aceweapondesc", "On attack"},
          {"menu_ui_techs", "Techs"},
          {"menu_ui_techdesc", "Abilities on the weapon"},
          {"victory_ea", "Thanks for playing"},
          {"victory_ea_desc", "That is every level of this campaign for now."},
          {"arcade_check_save_title", "Saved run found"},
          {"arcade_check_save_desc", "Continue the saved run or start a new one?"},
          {"ms_makerwarn", "Chunks made by players may be unfair or broken. Play them?"},
          {"msaudio", "Audio"},
          {"msgamestuff", "Game"},
          {"msmiscellany", "Miscellany"},
          {"ossadvancedoptions", "Advanced options"},
          {"mskeybinds", "Key bindings"},
          {"msplayer", "Player"},
          {"msinput", "Input"},
          {"msresetcontrols", "Reset controls"},
          {"ossreso", "Resolution"},
          {"ossdisplaymode", "Display mode"},
          {"ossgfxq", "Graphics quality"},
          {"osslanguage", "Language"},
          {"ossmusic", "Music volume"},
          {"osssound", "Sound volume"},
          {"ossccp1", "Player 1 controls"},
          {"ossccp2", "Player 2 controls"},
          {"osshidenums", "Hide damage numbers"},
          {"osshideitem", "Hide item notices"},
          {"osshdt", "HUD layout"},
          {"ossshake", "Screen shake"},
          {"ossruntime", "Show run time"},
          {"ossdefaults", "Defaults"},
          {"ossnukesave", "Delete save"},
          {"menu_unstuck", "Unstuck"},
          {"ossquickdrop", "Quick drop"},
          {"ossdoubletapdash", "Double-tap dash"},
          {"osspowersel", "Power selection"},
          {"ossdeadzone", "Dead zone"},
          {"ossarcadetest", "Arcade controls"},
          {"ossgfxbloom", "Bloom"},
          {"ossgfxdistort", "Distortion"},
          {"ossgfxbossfade", "Boss fade"},
          {"osshidesplosions", "Hide explosions"},
          {"osshideenemyparts", "Hide enemy parts"},
          {"osshideforegrounds", "Hide foregrounds"},
          {"ossloadscreenspeed", "Fast loading screen"},
          {"ossmutevoices", "Mute voices"},
          {"ossdisabledracoupcharge", "No charge on hold"},
          {"ossautocharge", "Auto charge"},
          {"ossuiopacity", "HUD opacity"},
          {"ossuis", "HUD scale"},
          {"osscontrollericontype", "Button icons"},
          {"ossmakermode", "Online chunks"},
          {"ossoff", "Off"},
          {"ossmakerverifiedonly", "Verified only"},
          {"ossmakerwildwest", "Everything"},
          {"kbsmoveup", "Move up"},
          {"kbsmovedown", "Move down"},
          {"kbsmoveleft", "Move left"},
          {"kbsmoveright", "Move right"},
          {"kbsprimaryatk", "Attack"},
          {"kbsjump", "Jump"},
          {"kbspower1", "Power 1"},
          {"kbspower2", "Power 2"},
          {"kbspower3", "Power 3"},
          {"kbsdash", "Dash"},
          {"kbsactivate", "Activate"},
          {"kbscycle", "Cycle"},
          {"kbsaccept", "Accept"},
          {"kbsback", "Back"},
          {"kbspause", "Pause"},
          {"kbspower4", "Power 4"},
          {"kbsset", "Press a key for"},
          {"kbskey", "Esc keeps the old one"},
          {"mslobbyjoinonly", "This lobby takes joins only."},
          {"msconnectionlostduringmenu", "The connection was lost."},
          {"mshostfailed", "The lobby could not be made."},
          {"msjoinfailed", "The lobby could not be joined."},
          {"msjoinfailedfull", "The lobby is full."},
          {"msjoinfailedlobbynotfound", "The lobby is gone."},
          {"ms_versionmismatch", "The versions differ."},
          {"22", "On"},
          {"23", "Off"},
          {"48", "Windowed"},
          {"49", "Borderless"},
          {"50", "Full screen"},
          {"51", "Full screen (no vsync)"},
          {"52", "?"},
          {"53", "Hybrid"},
          {"54", "Bars"},
          {"55", "Numbers"},
          {"56", "High"},
          {"57", "Almost high"},
          {"58", "Less high"},
          {"59", "Normal"},
          {"60", "Cycle"},
          {"61", "Wheel"},
          {"62", "Keyboard"},
          {"63", "Keyboard (controller gone)"},
          {"86", "Accept"},
          {"87", "Back"}};
}

// A 16 x 16 picture of one colour: DXT1 (5:6:5) for ".dds" paths, else PNG.
void writeSolidPicture(const fs::path& path, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  if (path.extension() == ".dds") {
    const auto c565 = static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    write(path, dds(16, 16, c565));
  } else {
    write(path, png(16, 16, (r << 24) | (g << 16) | (b << 8) | 0xFFu));
  }
}

// The giant rolly's two pictures, each over the same quad of 6 x 6 tiles
// whose middle is the point the body turns about: the body a ball with a
// dark rim and a cross that shows it turning, the head (not turned) its eyes
// on the side it rolls to and its feet on the floor. Round and about as big
// as its body, so that a player sees the wall he will meet; clear elsewhere.
void writeGiantRollyPictures(const fs::path& root) {
  constexpr int kSize = 64;
  constexpr double kPixelsPerTile = kSize / 6.0;
  constexpr std::uint32_t kClear = 0;
  // A pixel's middle in tiles from the quad's middle, y up.
  const auto tiles = [](int x, int y) {
    return std::pair{(x + 0.5) / kPixelsPerTile - 3, 3 - (y + 0.5) / kPixelsPerTile};
  };
  const auto rgba = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (r << 24) | (g << 16) | (b << 8) | 0xFFu;
  };
  // The ball is about the body: over the octagon a player walks into and
  // stands on (4.6 high, 3.7 wide), a little past the larger one his touch
  // sensor meets (5.3 high, 4.3 wide) at its sides, under the one his shots
  // meet (6.1 high).
  constexpr double kRadius = 2.3, kRim = 0.15, kBand = 0.3;
  write(root / "data/SpriteExports/enemy/giantrollybody.png", png(kSize, kSize, [&](int px, int py) {
          const auto [x, y] = tiles(px, py);
          const double r = std::hypot(x, y);
          if (r > kRadius) return kClear;
          if (r > kRadius - kRim) return rgba(16, 16, 16);
          if (std::abs(x) < kBand || std::abs(y) < kBand) return rgba(100, 70, 35);
          return r < kRadius * 0.55 ? rgba(175, 135, 80) : rgba(150, 110, 60);
        }));
  write(root / "data/SpriteExports/enemy/giantrollyhead.png", png(kSize, kSize, [&](int px, int py) {
          const auto [x, y] = tiles(px, py);
          for (const double eyeX : {0.7, 1.55}) {
            const double dx = x - eyeX, dy = y - 0.8;
            if (std::hypot(dx - 0.15, dy) < 0.2) return rgba(16, 16, 16);
            if (std::hypot(dx, dy) < 0.45) return rgba(240, 240, 230);
          }
          // The feet reach from under the ball down to the floor the body
          // stands on (3 tiles below the middle).
          for (const double footX : {-1.1, 1.1}) {
            const double dx = (x - footX) / 0.55, dy = (y + 2.5) / 0.5;
            if (y > -3 && dx * dx + dy * dy < 1) return rgba(220, 190, 120);
          }
          return kClear;
        }));
}

// One picture per texture the menus request, each of its own colour so that
// rendered pages tell the textures apart.
void writeMenuTextures(const fs::path& root) {
  // The menu texture set, then the element kinds' own pictures.
  std::vector<const char*> kPaths(std::begin(kMenuTexturePaths), std::end(kMenuTexturePaths));
  for (const char* path : {"img/UI/menu_d/menu_bg_panel.png",
                           "img/UI/menu_d/bg_menu_menubutton.png",
                           "img/UI/menu_d/bg_menu_menubutton_selected.png",
                           "img/UI/menu_d/menu_menubutton_long.png",
                           "img/UI/menu_d/menu_menubutton_long_selected.png",
                           "img/UI/menu_d/menu_menubutton_longer.png",
                           "img/UI/menu_d/menu_menubutton_longer_selected.png",
                           "img/UI/cbutton/btn_left.png",
                           "img/UI/cbutton/btn_active_left.png",
                           "img/UI/cbutton/btn_right.png",
                           "img/UI/cbutton/btn_active_right.png",
                           "img/UI/cbutton/btn_middle.png",
                           "img/UI/cbutton/btn_active_middle.png",
                           "img/UI/cbutton/ui_buttonhighlight.png",
                           "img/UI/toggle_pressed.dds",
                           "img/UI/toggle_active.dds",
                           "img/UI/menu/menu_panel_tab.dds",
                           "img/UI/menu/menu_header.png",
                           "img/UI/menu/menu_middle.png",
                           "img/Menu/droplets2.dds",
                           "img/Menu/droplets3.dds",
                           "img/UI/black.dds",
                           "img/Keys/Keyboard_White_Question.dds",
                           "img/Keys/360_A.dds",
                           "img/Keys/360_B.dds"})
    kPaths.push_back(path);
  std::uint32_t n = 0;
  for (const char* path : kPaths) {
    ++n;
    const std::string name = path;
    if (name.ends_with(".jpg")) continue;  // no JPEG writer here: those holders stay empty
    // Colours spread over the hue circle by the entry's number.
    const std::uint32_t r = (n * 97) % 256, g = (n * 57 + 80) % 256, b = (n * 151 + 40) % 256;
    writeSolidPicture(root / path, r, g, b);
  }
  // The buttons read at a glance: the one the cursor is on is bright, the
  // others dark, in one family of colours.
  for (const char* path : {"img/UI/menu_d/bg_menu_menubutton.png", "img/UI/menu_d/menu_menubutton_long.png",
                           "img/UI/menu_d/menu_menubutton_longer.png"})
    writeSolidPicture(root / path, 36, 44, 60);
  for (const char* path :
       {"img/UI/menu_d/bg_menu_menubutton_selected.png", "img/UI/menu_d/menu_menubutton_long_selected.png",
        "img/UI/menu_d/menu_menubutton_longer_selected.png"})
    writeSolidPicture(root / path, 60, 110, 190);
  // The pause page's power cards likewise: dark at rest, bright under the
  // cursor, and the card being swapped in a warm colour of its own.
  for (const char* path :
       {"img/UI/menu_d/menu_power_primary_unlit.png", "img/UI/menu_d/menu_power_power_unlit.png",
        "img/UI/menu_d/menu_power_fusion_unlit.png"})
    writeSolidPicture(root / path, 48, 56, 76);
  for (const char* path :
       {"img/UI/menu_d/menu_power_primary_lit.png", "img/UI/menu_d/menu_power_power_selected.png",
        "img/UI/menu_d/menu_power_fusion_lit.png"})
    writeSolidPicture(root / path, 70, 130, 220);
  for (const char* path : {"img/UI/menu_d/menu_power_power_eq.png", "img/UI/menu_d/menu_power_fusion_eq.png"})
    writeSolidPicture(root / path, 200, 150, 60);
  // The core and augment holders are dark plates with a light rim, and their
  // cards slots with a rim of their own: a fresh run's one empty card reads
  // as a place to fill on the plate, not as one flat square. A chosen card is
  // bright; an active core's rim is warm.
  const auto framed = [](int w, int h, std::uint32_t rim, std::uint32_t inside) {
    return png(w, h, [=](int x, int y) -> std::uint32_t {
      return x < 2 || y < 2 || x >= w - 2 || y >= h - 2 ? rim : inside;
    });
  };
  for (const char* path : {"img/UI/menu_d/menu_aug_holder_box.png", "img/UI/menu_d/menu_core_holder_box.png"})
    write(root / path, framed(112, 48, 0x8CA0C0FFu, 0x1C2430C8u));
  for (const char* path : {"img/UI/menu_d/menu_aug_unlit.png", "img/UI/menu_d/menu_core_unlit_uneq.png"})
    write(root / path, framed(35, 42, 0x7A88A0FFu, 0x3A4660FFu));
  write(root / "img/UI/menu_d/menu_core_unlit_eq.png", framed(35, 42, 0xC8963CFFu, 0x3A4660FFu));
  for (const char* path : {"img/UI/menu_d/menu_aug_lit.png", "img/UI/menu_d/menu_core_lit_uneq.png"})
    write(root / path, framed(35, 42, 0xE8ECF4FFu, 0x4682DCFFu));
  write(root / "img/UI/menu_d/menu_core_lit_eq.png", framed(35, 42, 0xF0C870FFu, 0x4682DCFFu));
  // The selection glow lies behind a cell over twice its size, the cell in
  // its middle half: clear there, so that the cell's picture stays in sight,
  // and only a thin green ring round the cell, bright at its edge and dim just
  // outside, so that the labels beside the cell (a page's heading over the
  // first row) stay in sight too.
  constexpr int kGlow = 128, kCellFrom = kGlow / 4, kCellTo = kGlow * 3 / 4;
  write(root / "img/UI/greenpart.dds", clearDds(kGlow, kGlow, 0x07E0, 0x03E0, [=](int x, int y) {
          const int dx = std::max({kCellFrom - x, x - (kCellTo - 1), 0}),
                    dy = std::max({kCellFrom - y, y - (kCellTo - 1), 0});
          if ((dx == 0 && dy == 0) || dx * dx + dy * dy > 6 * 6) return 0;
          return std::max(dx, dy) <= 3 ? 1 : 2;
        }));
  // The pause page draws its large divider after the power and fusion rows,
  // over the right part of their last cards: a clear picture with a thin
  // light line near its right edge, so that the line parts the rows from the
  // reserve and those cards and their highlight stay in sight.
  write(root / "img/UI/menu_d/menu_vertical_large_divider.png",
        png(32, 64, [](int x, int y) -> std::uint32_t {
          if (x < 28 || x > 29 || y < 2 || y > 61) return 0;
          return 0x8CA0C0FFu;
        }));
  // An options switch shows its "off" picture, and the "on" one over it while
  // the option is on: a white check mark on green and a white cross on red,
  // each inside a light rim, so that the shape says which one shows, not
  // only the colour.
  const auto switchPicture = [](std::uint16_t ground, bool checked) {
    constexpr int kSide = 64, kRim = 3;
    constexpr double kHalfStroke = 4.5;
    const auto nearSegment = [](double x, double y, double ax, double ay, double bx, double by) {
      const double dx = bx - ax, dy = by - ay;
      const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
      return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) <= kHalfStroke;
    };
    return clearDds(kSide, kSide, ground, 0xFFFF, [=](int px, int py) {
      if (px < kRim || py < kRim || px >= kSide - kRim || py >= kSide - kRim) return 2;
      const double x = px + 0.5, y = py + 0.5;
      const bool mark = checked ? nearSegment(x, y, 14, 34, 27, 47) || nearSegment(x, y, 27, 47, 50, 17)
                                : nearSegment(x, y, 17, 17, 47, 47) || nearSegment(x, y, 47, 17, 17, 47);
      return mark ? 2 : 1;
    });
  };
  write(root / "img/UI/toggle_pressed.dds", switchPicture(0x1BC5, true));  // (30, 120, 40)
  write(root / "img/UI/toggle_active.dds", switchPicture(0x7924, false));  // (120, 36, 32)
  // A choice's description is white text on this pane (the mode choice's
  // and the other text panes'): a dark blue one.
  writeSolidPicture(root / "img/UI/menu/menu_panel.dds", 28, 40, 72);
  // The pause page's power and fusion rows carry their small grey notes on
  // this plate: a pale one, so that the dark grey text stands out on it.
  writeSolidPicture(root / "img/UI/menu_d/menu_zidi_power_shadow.png", 200, 206, 214);
  // The chat logo is drawn twice its row's width and a row and a half high
  // over the empty button of its row: a small mark in the middle of a clear
  // picture, so that it stays inside that button and leaves the rows above
  // and below it readable.
  write(root / "img/UI/menu/menu_community_chat.png", png(64, 32, [](int x, int y) -> std::uint32_t {
          const bool corner = (x == 22 || x == 41) && (y == 10 || y == 19);
          const bool bubble = x >= 22 && x < 42 && y >= 10 && y < 20 && !corner;
          const bool tail = y >= 20 && y < 23 && x >= 25 && x < 29 - (y - 20);
          if (!bubble && !tail) return 0;
          const bool dot =
              y >= 14 && y < 16 && (x == 26 || x == 27 || x == 31 || x == 32 || x == 36 || x == 37);
          return dot ? 0x303848FFu : 0xE8ECF4FFu;
        }));
  // The credits' closing picture after the game's end, as wide for its height
  // as the page draws it: a dusk sky over a dark hill with the end flag.
  write(root / kCreditsEndPicturePath, png(128, 70, [](int x, int y) -> std::uint32_t {
          const int hill = 52 + (x - 64) * (x - 64) / 400;
          if (y >= hill) return 0x1A2230FFu;
          const bool pole = x == 64 && y >= 20 && y < hill;
          const bool flag = x > 64 && x < 80 && y >= 20 && y < 30 - (x - 64) / 3;
          if (pole) return 0xE8ECF4FFu;
          if (flag) return 0xE04040FFu;
          const auto t = static_cast<std::uint32_t>(y * 255 / 52);
          return ((40 + t * 180 / 255) << 24) | ((40 + t * 60 / 255) << 16) | ((110 - t * 60 / 255) << 8) |
                 0xFFu;
        }));
  // The tutorial's hint panel, drawn six tiles by three behind the buttons
  // of a hint: a dark, slightly clear plate with a light rim and round
  // corners, so that the buttons stand out on any room.
  write(root / "img/UI/menu_d/tutorialpopup_1.png", png(96, 48, [](int x, int y) -> std::uint32_t {
          const int dx = std::max({5 - x, x - 90, 0}), dy = std::max({5 - y, y - 42, 0});
          const int d2 = dx * dx + dy * dy;
          if (d2 > 25) return 0;
          if (d2 > 9 || x < 2 || y < 2 || x > 93 || y > 45) return 0xE8ECF4FFu;
          return 0x1C2430C8u;
        }));
  // The keyboard glyphs: a light key cap with a dark rim and the key's name
  // for every key a binding can name, so that a prompt tells which key to
  // press. The name is drawn as large as the cap holds (a single letter at
  // most six pixels a font pixel, three letters three): a prompt shows the
  // cap a tile or so across over the bright world, whose glow greys thin
  // strokes.
  const std::pair<const char*, const char*> kKeyLabels[] = {
      {"Esc", "ESC"},        {"Minus", "-"},         {"Backspace", "BKSP"}, {"Tab", "TAB"},
      {"Bracket_Left", "["}, {"Bracket_Right", "]"}, {"Enter", "ENT"},      {"Ctrl", "CTRL"},
      {"Semicolon", ";"},    {"Shift", "SHFT"},      {"Slash", "/"},        {"Asterisk", "*"},
      {"Alt", "ALT"},        {"Space", "SPC"},       {"Caps_Lock", "CAPS"}, {"Home", "HOME"},
      {"Arrow_Up", "^"},     {"Arrow_Left", "<"},    {"Arrow_Right", ">"},  {"End", "END"},
      {"Arrow_Down", "v"},   {"Insert", "INS"},      {"Del", "DEL"}};
  auto keyCap = [&](const std::string& name, std::string_view label) {
    constexpr int kCap = 64, kRim = 4;
    const int scale = std::min(6, (kCap - 3 * kRim) / textWidth(label, 1)), w = textWidth(label, scale);
    const int left = (kCap - w) / 2, top = (kCap - 7 * scale) / 2;
    // Four letters do not fit three pixels a font pixel: they are drawn two
    // wide and three high with every stroke widened by a pixel, so that
    // their strokes are as thick as the shorter names'.
    constexpr int kNarrowX = 2, kNarrowY = 3, kNarrowGap = 3;
    const int cell = 5 * kNarrowX + kNarrowGap, count = static_cast<int>(label.size());
    const int narrowLeft = (kCap - (count * cell - kNarrowGap + 1)) / 2,
              narrowTop = (kCap - 7 * kNarrowY) / 2;
    const auto narrowInk = [=](int x, int y) {
      if (x < narrowLeft || y < narrowTop || y >= narrowTop + 7 * kNarrowY) return false;
      const int index = (x - narrowLeft) / cell, within = (x - narrowLeft) % cell;
      if (index >= count || within >= 5 * kNarrowX) return false;
      for (const PixelGlyph& g : kPixelFont)
        if (g.c == label[static_cast<std::size_t>(index)])
          return ((g.rows[(y - narrowTop) / kNarrowY] >> (4 - within / kNarrowX)) & 1) != 0;
      return false;
    };
    const bool narrow = scale < 3;
    write(root / ("img/Keys/Keyboard_White_" + name + ".dds"),
          dds(kCap, kCap, 0xFFFF, 0x0000, [=](int x, int y) {
            if (x < kRim || y < kRim || x >= kCap - kRim || y >= kCap - kRim) return true;
            return narrow ? narrowInk(x, y) || narrowInk(x - 1, y) : onText(label, left, top, scale, x, y);
          }));
  };
  for (const auto& [name, label] : kKeyLabels) keyCap(name, label);
  for (char c = '0'; c <= 'Z'; ++c)
    if (std::isalnum(static_cast<unsigned char>(c))) keyCap(std::string(1, c), std::string(1, c));
  // The controls pages draw a pad glyph as a square a tenth of a binding
  // row's width, nearly twice the row's height: the pad's pictures keep to
  // the middle half of their square, clear around it, so that the rows'
  // glyphs stand apart. The face buttons: the button's letter on its colour.
  constexpr int kPad = 64, kPadRadius = 17;
  for (const auto& [file, letter, colour] : {std::tuple{"img/Keys/360_A.dds", "A", std::uint16_t{0x2E45}},
                                             std::tuple{"img/Keys/360_B.dds", "B", std::uint16_t{0xC904}}})
    // The letter is captured by name: clang 14, which the dead-ends check
    // parses with, takes no structured binding into a default capture.
    write(root / file, clearDds(kPad, kPad, 0xFFFF, colour, [=, letter = letter](int x, int y) {
            const int dx = 2 * x - (kPad - 1), dy = 2 * y - (kPad - 1);
            if (dx * dx + dy * dy > 4 * kPadRadius * kPadRadius) return 0;
            return onText(letter, (kPad - 15) / 2, (kPad - 21) / 2, 3, x, y) ? 1 : 2;
          }));
  // The question mark stands for every pad button without a picture of its
  // own: a small light cap in the same middle half.
  write(root / "img/Keys/Keyboard_White_Question.dds",
        clearDds(kPad, kPad, 0xFFFF, 0x0000, [=](int x, int y) {
          const int low = kPad / 2 - kPadRadius, high = kPad / 2 + kPadRadius;
          if (x < low || y < low || x >= high || y >= high) return 0;
          if (x < low + 3 || y < low + 3 || x >= high - 3 || y >= high - 3) return 2;
          return onText("?", (kPad - 15) / 2, (kPad - 21) / 2, 3, x, y) ? 2 : 1;
        }));
}

struct Rgb {
  std::uint32_t r, g, b;
};

std::uint32_t rgba(Rgb c, double f = 1.0) {
  const auto k = [f](std::uint32_t v) {
    return std::min<std::uint32_t>(255, static_cast<std::uint32_t>(v * f));
  };
  return (k(c.r) << 24) | (k(c.g) << 16) | (k(c.b) << 8) | 0xFFu;
}

// A white hand with its thumb up (or, turned over, down) on the picture's
// colour: the vote stand's prompt says which key likes and which dislikes.
std::string thumbPicture(Rgb ground, bool down) {
  static constexpr const char* kHand[] = {
      "................", "........##......", ".......###......", ".......###......",
      "......###.......", ".....##########.", "###.###########.", "###.##########..",
      "###.###########.", "###.##########..", "###.###########.", "###.##########..",
      "###.#########...", "................", "................", "................",
  };
  return png(32, 32, [=](int x, int y) {
    if (x == 0 || y == 0 || x == 31 || y == 31) return 0x000000FFu;
    // The hand's twelve rows, centred; turned over for the thumb down.
    const int row = down ? 14 - y / 2 : y / 2 - 1;
    const bool ink = row >= 0 && row < 16 && kHand[row][x / 2] == '#';
    return ink ? 0xFFFFFFFFu : rgba(ground);
  });
}

// The HUD's pictures, each of its own colour, so that a headless frame shows
// every piece and tells them apart.
void writeHudTextures(const fs::path& root) {
  static constexpr const char* kPaths[] = {
      "img/UI/player_b/hud_health_lit.png",
      "img/UI/player_b/hud_health_unlit.png",
      "img/UI/player_b/hud_energy_lit.png",
      "img/UI/player_b/hud_energy_unlit.png",
      "img/UI/player_b/hud_unit_armor_lit.png",
      "img/UI/player_b/hud_armor_lit.png",
      "img/UI/player_b/hud_zidi_main.png",
      "img/UI/player_b/hud_ace_main.png",
      "img/UI/player_b/hud_zidi_powers.png",
      "img/UI/player_b/hud_ace_powers.png",
      "img/UI/player_b/hud_stretch_bg.png",
      "img/UI/player_b/hud_stretch_bg_ace.png",
      "img/UI/player_b/hud_zidi_right_endcap.png",
      "img/UI/player_b/hud_ace_right_endcap.png",
      "img/Icons/multiplayer/check.dds",
      "img/Icons/multiplayer/redX.dds",
      "img/UI/boss/bossBar_bot.png",
      "img/UI/boss/bossBar_mid.png",
      "img/UI/boss/bossBar_top_2.png",
      "img/UI/boss/bossBar_notch_red.png",
      "img/UI/boss/bossBar_notch_yellow.png",
      "img/UI/item_pickup.dds",
      "img/UI/player/seq/hud_icon_nut.png",
      "img/UI/player/seq/hud_icon_memoria.png",
      "img/Icons/seq/potentia.png",
      "img/Icons/seq/token.png",
      "img/UI/menu_d/hud_cash_panel_full.png",
      "img/UI/menu_d/hud_cash_panel_long.png",
      "img/UI/menu_d/hud_cash_panel_longback.png",
      "img/Icons/seq/entropy/entropycluster_imminentrapture.png",
      "img/Icons/signals/indicator.dds",
      "img/Icons/signals/signal_0.dds",
      "img/Icons/signals/signal_1.dds",
      "img/Icons/signals/signal_2.dds",
      "img/Icons/signals/signal_3.dds",
      "img/Icons/signals/signal_4.dds",
      "img/Icons/signals/signal_5.dds",
      "img/Icons/signals/signal_6.dds",
      "img/Icons/signals/signal_7.dds",
      "img/Icons/seq/getitemnina.png",
      "img/Icons/seq/getitemace.png",
      "img/Icons/seq/memoryindex_salvager.png",
      "img/Icons/seq/memory/memoryindex_itemreroll.png",
      "img/Icons/seq/like.png",
      "img/Icons/seq/dislike.png",
      "img/Icons/heartcontainer.dds",
      "img/Icons/cores/mobibody.dds",
      "img/Icons/fam_dragon.dds",
      "img/Icons/cursebrilliance.dds",
      "img/Icons/weapons/n-buster.dds",
      "img/Icons/nova.dds",
      "img/Icons/enemies/enemy_bat.dds",
      "img/Icons/enemies/boss_lotus.dds",
  };
  std::uint32_t n = 0;
  for (const char* path : kPaths) {
    ++n;
    const std::uint32_t r = (n * 71 + 30) % 256, g = (n * 113 + 60) % 256, b = (n * 37 + 150) % 256;
    const std::string_view name = path;
    if (name.ends_with("/like.png") || name.ends_with("/dislike.png"))
      write(root / path, thumbPicture({r, g, b}, name.ends_with("/dislike.png")));
    else if (name.ends_with("_unlit.png"))
      // Grey: the low-health colour shift that the pips are drawn with moves
      // a colour's hue, and an unlit pip of a hue could take the lit one's.
      writeSolidPicture(root / path, 40 + n * 8, 40 + n * 8, 40 + n * 8);
    else
      writeSolidPicture(root / path, r, g, b);
  }
  // The lava pools' colour, which their pass lays over each pool.
  writeSolidPicture(root / "img/lava4.png", 235, 95, 25);
}

// The currency panels' icons say what each row counts: a nut is a hex nut
// with its hole, a token a gold coin marked T, memoria a blue gem marked M,
// potentia a red orb marked P, each on a clear ground so that the panel
// shows around it.
void writeCurrencyIcons(const fs::path& root) {
  constexpr int kSize = 64, kCentre = kSize / 2, kRadius = 28, kScale = 5;
  constexpr int kLetterLeft = (kSize - 5 * kScale) / 2, kLetterTop = (kSize - 7 * kScale) / 2;
  enum class Shape { Nut, Coin, Gem };
  const struct {
    const char* path;
    Shape shape;
    Rgb body;
    const char* letter;
  } kIcons[] = {
      {"img/UI/player/seq/hud_icon_nut.png", Shape::Nut, {200, 170, 90}, ""},
      {"img/Icons/seq/token.png", Shape::Coin, {240, 200, 60}, "T"},
      {"img/UI/player/seq/hud_icon_memoria.png", Shape::Gem, {90, 170, 240}, "M"},
      {"img/Icons/seq/potentia.png", Shape::Coin, {220, 70, 60}, "P"},
  };
  for (const auto& icon : kIcons)
    write(root / icon.path, png(kSize, kSize, [&](int x, int y) -> std::uint32_t {
            const double dx = x + 0.5 - kCentre, dy = y + 0.5 - kCentre;
            const double r = std::sqrt(dx * dx + dy * dy);
            // How far inside the outline a pixel is, in pixels.
            double inside = 0;
            switch (icon.shape) {
              case Shape::Nut: {
                // A hexagon with flat top and bottom, and the round hole.
                const double hex = std::min(kRadius * 0.866 - std::abs(dy),
                                            (kRadius * 0.866 - (std::abs(dx) * 0.866 + std::abs(dy) * 0.5)));
                if (r < 11) return 0;
                inside = std::min(hex, r - 11);
                break;
              }
              case Shape::Coin: inside = kRadius - r; break;
              case Shape::Gem: inside = (kRadius - std::abs(dx) - std::abs(dy)) * 0.707; break;
            }
            if (inside < 0) return 0;
            if (inside < 3) return rgba(icon.body, 0.55);
            if (onText(icon.letter, kLetterLeft, kLetterTop, kScale, x, y)) return 0x201810FFu;
            return rgba(icon.body);
          }));
}

// A boss portrait as the level banner shows it, in the left 184 x 252
// texels of its picture: the head and shoulders of a figure, with two eyes,
// over a backdrop that lightens upwards, in a dark frame.
std::uint32_t portraitPixel(int x, int y, Rgb figure, Rgb backdrop) {
  constexpr int kWidth = 184, kHeight = 252;
  if (x >= kWidth || y >= kHeight) return 0;
  if (x < 5 || y < 5 || x >= kWidth - 5 || y >= kHeight - 5) return 0x181820FFu;
  const double cx = kWidth / 2.0;
  const auto inside = [](double dx, double dy, double rx, double ry) {
    return (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1;
  };
  const bool head = inside(x - cx, y - 105, 46, 54), shoulders = inside(x - cx, y - 262, 86, 92);
  const bool neck = std::abs(x - cx) < 20 && y > 140 && y < 180;
  if (head && y > 90 && y < 106 && (std::abs(x - (cx - 18)) < 7 || std::abs(x - (cx + 18)) < 7))
    return 0x101018FFu;
  if (head || neck) return rgba(figure);
  if (shoulders) return rgba(figure, 0.75);
  return rgba(backdrop, 1.6 - 0.6 * y / kHeight);
}

// The pictures of the boss displays, the dialogue box and the speech
// bubbles, each of its own colour.
void writeSceneTextures(const fs::path& root) {
  static constexpr const char* kPaths[] = {
      "img/UI/bp/Zidi.dds",
      "img/UI/bp/Ruz.dds",
      "img/UI/bp/Rollster.dds",
      "img/UI/bp/Turret.dds",
      "img/UI/bp/Lotus.dds",
      "img/UI/bp/Gorilla.dds",
      "img/UI/bp/G2.dds",
      "img/UI/bp/Penguin.dds",
      "img/UI/bp/Spider.dds",
      "img/UI/bp/Kur.dds",
      "img/UI/bp/Bat.dds",
      "img/UI/dialog.dds",
      "img/UI/speechbubbletemp_small_2.png",
      "img/UI/speechbubbletemp_big_2.png",
      "data/SpriteExports/ui/ui_bossdrama_gradientoverlay.png",
      "data/SpriteExports/ui/ui_bossdrama_panel.png",
      "data/SpriteExports/ui/ui_bossdrama_namehighlight.png",
  };
  std::uint32_t n = 0;
  for (const char* path : kPaths) {
    ++n;
    const std::uint32_t r = (n * 53 + 90) % 256, g = (n * 97 + 20) % 256, b = (n * 29 + 200) % 256;
    writeSolidPicture(root / path, r, g, b);
  }
  // The level banner: a gold plate with a dark rim, its right part under the
  // stage's boss portrait. The plate takes the texture's left 540 x 252
  // texels, a portrait the left 184 x 252 of its own.
  write(root / "img/UI/bp/Portrait.dds",
        dds(1024, 256, 0xD5A6, 0x2104, [](int x, int y) { return x < 6 || y < 6 || x >= 534 || y >= 246; }));
  const struct {
    const char* path;
    Rgb figure, backdrop;
  } kPortraits[] = {
      {"img/UI/bp/zp.png", {230, 200, 120}, {70, 40, 30}},
      {"img/UI/bp/echo.png", {120, 210, 230}, {20, 40, 70}},
      {"img/UI/bp/hoot.png", {200, 160, 230}, {40, 30, 70}},
      {"img/UI/bp/tempo.png", {240, 150, 90}, {70, 30, 50}},
      {"img/UI/bp/absol.png", {150, 230, 140}, {30, 60, 40}},
      {"img/UI/bp/legacy.png", {230, 230, 230}, {50, 50, 60}},
  };
  for (const auto& p : kPortraits)
    write(root / p.path,
          png(256, 256, [&p](int x, int y) { return portraitPixel(x, y, p.figure, p.backdrop); }));
}

// Our own scenes: the fallback every missing script plays, the character
// machine's and the mini tutorial's.
void writeSceneScripts(const fs::path& root) {
  write(root / "data/scripts/fallback.ssc",
        "// Played in place of a script that is missing.\n"
        "nil|play|0|0|nil|0|0\n"
        "nil|exit|500|0|nil|0|0\n");
  write(root / "data/scripts/sample_sharp.ssc",
        "// The character machine greets the player.\n"
        "ALEXIA|setanim|0|0|idle|0|0\n"
        "ALEXIA|talk|200|0|scene_sharp_hello|0|0\n"
        "ALEXIA|talk|300|0|scene_sharp_bye|0|0\n"
        "ALEXIA|playfx|200|0|teleportout|0|0\n"
        "nil|exit|2500|0|nil|0|0\n");
  write(root / "data/scripts/tutorial_mini.ssc",
        "// The mini tutorial: the guide walks in and explains the gates.\n"
        "DALLY|setanim|0|0|walk|0|0\n"
        "DALLY|move|0|0|idle|6|0|1000\n"
        "DALLY|talk|1200|0|scene_tutorial_gates|0|0\n"
        "DALLY|talk|300|0|scene_tutorial_go|0|0\n"
        "nil|exit|2500|0|nil|0|0\n");
}

// The loading screen's art (the motion lines are the boss drama's too): a
// backdrop per character, two sets of light streaks that let the backdrop
// through as they scroll, and a soft beam the runners run on.
void writeLoadingScreenArt(const fs::path& root) {
  const auto backdrop = [](Rgb top, Rgb bottom) {
    return [top, bottom](int, int y) {
      const double f = y / 63.0;
      const auto mix = [f](std::uint32_t a, std::uint32_t b) {
        return static_cast<std::uint32_t>(a + (static_cast<double>(b) - a) * f);
      };
      return rgba({mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b)});
    };
  };
  write(root / "data/SpriteExports/ui/loadingbg_zidi.png",
        png(64, 64, backdrop({24, 28, 70}, {70, 40, 110})));
  write(root / "data/SpriteExports/ui/loadingbg_ace.png", png(64, 64, backdrop({70, 24, 30}, {120, 50, 40})));
  const auto streaks = [](int every, int length, std::uint32_t alpha) {
    return [=](int x, int y) -> std::uint32_t {
      if (y % every != every / 2) return 0;
      return (x + y * 37) % 128 < length ? 0xFFFFFF00u | alpha : 0;
    };
  };
  write(root / "data/SpriteExports/ui/ui_bossdrama_motionlineset.png", png(128, 64, streaks(8, 40, 0x50)));
  write(root / "data/SpriteExports/ui/ui_bossdrama_motionlinethinset.png",
        png(128, 64, streaks(5, 24, 0x30)));
  write(root / "data/SpriteExports/ui/loading_beam.png", png(64, 16, [](int, int y) {
          const double edge = 1 - std::abs(y - 7.5) / 8;
          return 0xC8DCFF00u | static_cast<std::uint32_t>(150 * edge * edge);
        }));
}

// The stand-in colour of a theme's tiles, each theme's its own and the
// hub's unlike them all, so that a person knows by its floor which level
// they are in. Every tile the pieces use is this colour scaled, and no hue
// of the theme's background, the fillers or the player's figure is near
// it, so a frame tells the tiles apart by hue.
Rgb themeColour(std::int32_t theme) {
  switch (theme) {
    case 1: return {200, 170, 110};
    case 5: return {70, 150, 130};
    case 6: return {140, 90, 170};
    case 7: return {90, 160, 70};
    case 8: return {80, 200, 120};
    case 9: return {90, 110, 220};
    case 10: return {100, 170, 200};
    case 11: return {210, 210, 60};
    case 14: return {160, 210, 70};
    default: return {128, 128, 128};
  }
}
constexpr Rgb kHubColour = {210, 80, 70};

// The colour of each row of a sheet that the stand-in pieces draw from:
// every theme's own row, and the hub's on the sheet of theme 10.
std::map<int, Rgb> standInRowColours(const ThemeSheet& sheet) {
  std::map<int, Rgb> out;
  for (const ThemeSheet& s : kThemeSheets)
    if (std::string_view(s.path) == sheet.path) {
      out.emplace(standInTileRow(s.theme), themeColour(s.theme));
      if (s.theme == 10) out.emplace(kHubTileRow, kHubColour);
    }
  return out;
}

// A sheet row's row within its family's band of 20 (the first family's
// band at the top, the others below the theme's offset), or -1 for a row
// between the first band and the others.
int bandRow(std::int32_t theme, int row) {
  if (row < 20) return row;
  const int offset = theme == 1 ? 32 : theme == 10 ? 15 : theme == 11 ? 10 : 0;
  return row >= offset + 20 ? (row - offset) % 20 : -1;
}

std::uint32_t powerOfTwoAtLeast(std::uint32_t n) {
  std::uint32_t p = 1;
  while (p < n) p *= 2;
  return p;
}

// The slope pieces of a theme's catalogue, by the top-left sheet cell the
// game draws each from: a floor slope is three columns by four rows (the
// row over the ramp, the ramp, two rows of ground), a ceiling slope three
// by two (ground, then the ramp under it).
enum class Slope : std::uint8_t { risesRight, risesLeft, lowAtRight, lowAtLeft };
struct SlopePiece {
  int column, row;
  Slope slope;
};

std::vector<std::span<const morvick::tables::Record>> themeTileTables(std::int32_t theme) {
  using namespace morvick::tables;
  switch (theme) {
    case 1: return {zozazarOzerevTileRecords()};
    case 5:
    case 14: return {vadudiviTileRecords()};
    case 6:
    case 8:
    case 9: return {revurazaTileRecords()};
    case 7: return {rovarorevTileRecords()};
    case 10: return {zezeziduzTileRecords()};
    case 11: return {vazazidorTileRecords()};
    default: return {};
  }
}

std::vector<SlopePiece> slopePieces(std::int32_t theme) {
  std::vector<SlopePiece> out;
  for (const auto table : themeTileTables(theme))
    for (const morvick::tables::Record& record : table) {
      std::string coll;
      gm::Value xs, ys;
      for (const morvick::tables::Field& f : record.fields) {
        const std::string_view key = f.key;
        if (key == "collisionType") coll = f.value.make().asString();
        if (key == "tileX") xs = f.value.make();
        if (key == "tileY") ys = f.value.make();
      }
      if ((coll != "lu" && coll != "ru" && coll != "ld" && coll != "rd") || !xs.isArray() || !ys.isArray())
        continue;
      const Slope slope = coll == "lu"   ? Slope::risesRight
                          : coll == "ru" ? Slope::risesLeft
                          : coll == "ld" ? Slope::lowAtRight
                                         : Slope::lowAtLeft;
      for (std::size_t i = 0; i < xs.arrayLength() && i < ys.arrayLength(); ++i)
        out.push_back(
            {static_cast<int>(xs.at(i).asReal()) / 16, static_cast<int>(ys.at(i).asReal()) / 16, slope});
    }
  return out;
}

// A theme's tile sheet. The game reads a sheet as cells of 24 texels with a
// border of 4 texels around each tile, in a texture padded to powers of
// two; only the proportions matter to it, so the stand-in is drawn at half
// that size (cells of 12, borders of 2). Row `kStandInTileRow`, from
// column `kStandInTileColumn`, holds the tiles the stand-in pieces use: a
// floor's top (a light band above), the ground under it, a ledge and a dim
// wall for behind the room. A drop-through ledge is drawn as two tiles, its
// own above the cell it stands in and the one under it (the next row) over
// that cell, whose top is where a body lands: the upper tile stays clear and
// the lower one is a thin board at its top, so that a ledge reads as a
// platform to jump up through rather than a block.
// The cells of the catalogue's slope pieces show their ramps; every other
// cell a catalogue piece may name is ground, so that it draws as a block.
// Each family's band of 20 rows holds the top pieces of a run in its rows 4,
// 5, 18 and 19, and the two rows each brings along above it two and four
// rows up: the lower of those (band rows 2, 3, 16 and 17) is ground that a
// body stands on, lit along its top; the upper (0, 1, 14 and 15) has no
// ground under it, so it is clear but for a few blades of grass.
// The bands go on past the sheet's listed rows into the texture's padding:
// the game reads a tile's row there as well, and the back walls' band of
// the 64-row sheets (rows 60 to 79) lies mostly in it, so every row the
// padded picture holds is drawn.
std::string tileSheet(const ThemeSheet& sheet) {
  constexpr int kCell = 12, kBorder = 2;
  constexpr int kLedgeBoard = 3;  // of the tile's 8 texel rows
  const Rgb base = themeColour(sheet.theme);
  const std::map<int, Rgb> rowColours = standInRowColours(sheet);
  const Rgb ledge = {240, 200, 120};
  const auto width = static_cast<int>(powerOfTwoAtLeast(static_cast<std::uint32_t>(sheet.columns) * 24) / 2);
  const auto height = static_cast<int>(powerOfTwoAtLeast(static_cast<std::uint32_t>(sheet.rows) * 24) / 2);
  // Each slope cell: which piece it belongs to, and its column (0 to 2) and row in it.
  struct SlopeCell {
    Slope slope;
    int along, row;
  };
  std::map<std::pair<int, int>, SlopeCell> slopeCells;
  for (const SlopePiece& p : slopePieces(sheet.theme)) {
    const bool floor = p.slope == Slope::risesRight || p.slope == Slope::risesLeft;
    for (int j = 0; j < (floor ? 4 : 2); ++j)
      for (int i = 0; i < 3; ++i) slopeCells.insert({{p.column + i, p.row + j}, {p.slope, i, j}});
  }
  return png(width, height, [&](int x, int y) {
    const int tc = x / kCell, tr = y / kCell;
    if (tc >= sheet.columns) return 0u;
    // The border repeats the tile's edge, so that filtering never reaches a neighbour.
    const int px = std::clamp(x % kCell - kBorder, 0, kCell - 2 * kBorder - 1);
    const int py = std::clamp(y % kCell - kBorder, 0, kCell - 2 * kBorder - 1);
    const int last = kCell - 2 * kBorder - 1;
    const bool edge = px == 0 || py == 0 || px == last || py == last;
    double f = 1.0 - 0.08 * ((tc + tr) % 3);
    Rgb c = base;
    // A pieces' row, and the ledge's lower tile under it; `piece` counts from the first of the four.
    const int piece = tc - kStandInTileColumn;
    auto row = rowColours.find(tr);
    if (row == rowColours.end()) row = rowColours.find(tr - 1);
    const bool used = row != rowColours.end() && piece >= 0 && piece < 4;
    const bool topRow = used && tr == row->first;
    if (used) c = row->second;
    if (const auto slope = slopeCells.find({tc, tr}); slope != slopeCells.end()) {
      // A ramp's height over its three columns, rising or falling the slope's way.
      const SlopeCell& s = slope->second;
      const int along = s.along * (last + 1) + px, span = 3 * (last + 1);
      const bool toRight = s.slope == Slope::risesRight || s.slope == Slope::lowAtRight;
      const double reach = ((toRight ? along : span - 1 - along) + 0.5) / span;
      const bool floor = s.slope == Slope::risesRight || s.slope == Slope::risesLeft;
      if (floor && s.row == 0) return 0u;
      // A floor's ramp is ground under the diagonal, a ceiling's ground over it.
      if (floor && s.row == 1 && (last - py + 0.5) / (last + 1) >= reach) return 0u;
      if (!floor && s.row == 1 && (py + 0.5) / (last + 1) >= reach) return 0u;
    } else if (const int band = bandRow(sheet.theme, tr); band >= 0 && tr >= 20 && tc < 12) {
      if (band % 14 < 2) {
        const int blade = px == 1 ? 2 : px == 4 ? 3 : px == 6 ? 1 : 0;
        return py > last - blade ? (rgba(c, 1.1) & 0xFFFFFF00u) | 0xA0u : 0u;
      }
      if (band % 14 < 4 && py < 2) return rgba(c, 1.35);
    }
    if (used && piece == 2) {
      if (topRow || py >= kLedgeBoard) return 0u;
      return rgba(ledge, py == 0 ? 1.25 : py == kLedgeBoard - 1 ? 0.6 : 1.0);
    }
    // The floor's top keeps one shade wherever its cell lies, so that moving
    // the four tiles never changes how a room looks.
    if (topRow && piece == 0) f = py < 3 ? 1.35 : 0.92;
    if (used && piece == 1) f = 0.75;
    if (used && piece == 3) f = 0.22;  // well under the ground's shaded edge, so a frame tells them apart
    return rgba(c, edge ? f * 0.6 : f);
  });
}

// A background's two layers: a sky from `top` to `bottom` behind, and a
// row of hills of `hills` in front of it.
void writeBackground(const fs::path& root, const std::string& file, Rgb top, Rgb bottom, Rgb hills) {
  const std::string name = fs::path(file).stem().string();
  const std::string sky = "img/bg/" + name + "_sky.png", front = "img/bg/" + name + "_hills.png";
  write(root / sky, png(64, 64, [&](int, int y) {
          const double t = y / 63.0;
          const auto mix = [t](std::uint32_t a, std::uint32_t b) {
            return static_cast<std::uint32_t>(a + (static_cast<double>(b) - a) * t);
          };
          return rgba({mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b)});
        }));
  write(root / front, png(128, 64, [&](int x, int y) {
          const double ridge = 24 + 10 * std::sin(x * 0.098) + 6 * std::sin(x * 0.23);
          return y >= ridge ? rgba(hills, 1.0 - 0.3 * (y - ridge) / 64.0) : 0u;
        }));
  write(root / file,
        "/ the stand-in background: one set, a sky and hills\n"
        "p|0|all|x|0\n"
        "1|x|" +
            sky +
            "|1920|1080|1.0|0|0\n"
            "2|x|" +
            front + "|1920|540|0.6|0|0\n");
}

// The level art: every theme's tile sheet, the filler pictures between
// rooms and every background file the loader names.
void writeWorldArt(const fs::path& root) {
  std::set<std::string> sheets;
  for (const ThemeSheet& sheet : kThemeSheets)
    if (sheets.insert(sheet.path).second) write(root / sheet.path, tileSheet(sheet));
  // The void around the rooms: dark bedrock in wavy strata with a little
  // grain, seamless when tiled, so that it reads as rock behind the level
  // and not as a picture that failed to load.
  const auto bedrock = [](Rgb base) {
    return png(64, 64, [base](int x, int y) {
      constexpr double kTau = 6.283185307179586;
      const double strata = std::sin(kTau * (y / 16.0 + 0.25 * std::sin(kTau * x / 64.0)));
      std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
      h ^= h >> 13;
      h *= 0x5bd1e995u;
      h ^= h >> 15;
      const double grain = static_cast<double>(h & 0xFFu) / 255.0 - 0.5;
      return rgba(base, 0.9 + 0.12 * strata + 0.08 * grain);
    });
  };
  write(root / "img/filler.png", bedrock({48, 38, 38}));
  write(root / "img/fillerb.png", bedrock({54, 44, 42}));
  write(root / "img/fillerc.png", bedrock({34, 38, 50}));
  const struct {
    const char* file;
    Rgb top, bottom, hills;
  } kBackgrounds[] = {
      {"data/bg/zozazarozerev.bg", {60, 30, 40}, {150, 80, 70}, {80, 40, 40}},
      {"data/bg/spacejungle.bg", {20, 40, 30}, {60, 110, 80}, {30, 60, 40}},
      {"data/bg/arctech.bg", {30, 40, 60}, {120, 150, 180}, {60, 70, 90}},
      {"data/bg/skytemple.bg", {60, 90, 140}, {170, 190, 220}, {90, 100, 130}},
      {"data/bg/vadudivi.bg", {20, 20, 50}, {70, 60, 120}, {35, 30, 70}},
      {"data/bg/revuraza.bg", {20, 40, 40}, {70, 110, 100}, {30, 55, 50}},
      {"data/bg/rovarorev.bg", {60, 30, 20}, {170, 110, 70}, {90, 50, 30}},
      {"data/bg/zezeziduz_phase_breakout.bg", {30, 30, 40}, {110, 110, 130}, {55, 55, 70}},
      {"data/bg/vazazidor.bg", {60, 40, 70}, {160, 120, 150}, {80, 55, 80}},
      {"data/bg/zezeziduz_title.bg", {20, 24, 50}, {90, 70, 120}, {40, 35, 60}},
      {"data/bg/hq.bg", {30, 30, 40}, {90, 90, 110}, {45, 45, 60}},
  };
  for (const auto& bg : kBackgrounds) writeBackground(root, bg.file, bg.top, bg.bottom, bg.hills);
}

// English texts of the keys the HUD pieces show.
std::vector<std::pair<std::string, std::string>> hudTexts() {
  // The panel counts down to a fixed date that has passed, so its count
  // stands at zero: the words say the update is out rather than coming.
  return {{"menu_main_welcome", "Welcome to Zarn!"},
          {"menu_main_eadesc", "The game is still growing."},
          {"menu_main_nextupdate", "This update is out! Left to wait:"},
          {"menu_main_days", "days"},
          {"menu_main_hours", "hours"},
          {"menu_main_minutes", "minutes"},
          {"menu_main_seconds", "seconds"},
          // The labels of the machines named by key: the vote stand at a
          // tested chunk's end, the co-op set-up, the hub's two upgrade
          // stations, the choice ball and the contemplation stand.
          {"machine_endtestchunk", "End of the test"},
          {"machine_coopsetup", "Co-op set-up"},
          {"machine_memoryindexpopup", "Memory index"},
          {"machine_entropypopup", "Entropy cluster"},
          {"machine_choiceballpopup", "Choice ball"},
          {"machine_contemplatepopup", "Contemplate"},
          // The level banner's lines: each stage's guardian and its area, and
          // the tutorial's two lines. At 720 pixels the banner wraps a line
          // after 13 characters, and a guardian's name follows the level's
          // number and a line break that the wrap counts as the new line's
          // start, then two blanks: behind a number of two digits its two
          // words keep to 8 letters together. The area is the theme's name,
          // as the editor and the stage selectors call it; the longest takes
          // the area box's two lines at 720 pixels, one from 768 up.
          {"scslevel", "Level"},
          {"scsorientation", "Training run"},
          {"scsjourneyrise", "First steps"},
          {"odbosszen", "Still Zen"},
          {"odbossecho", "Twin Echo"},
          {"odbosshoot", "Old Hoot"},
          {"odbossclock", "Tick Tock"},
          {"odbosschurch", "Bell Lord"},
          {"odbosscyber", "Core Mind"},
          {"odbtemple", "Zozazar Ozerev"},
          {"odvadudivi", "Vadudivi"},
          {"odhighvault", "Zezeziduz"},
          {"odvazazidor", "Vazazidor"},
          {"odpenumbra", "Revuraza"},
          {"odrovarorev", "Rovarorev"},
          {"scsstationthegateway", "The Gate"},
          {"scsgetsrs", "Get serious"},
          {"scsdeepstation", "Deep Base"},
          {"scsnotoveryet", "Not over yet"},
          {"odhq", "Headquarters"},
          {"scsbonus", "BONUS"},
          {"scstimeleft", "TIME LEFT"},
          {"scsnodamage", "NO DAMAGE"},
          {"scsnopowers", "NO POWERS"},
          {"scsdontattack", "DON'T ATTACK"},
          {"scspowersareokay", "powers are okay"},
          {"scsflee", "FLEE"},
          {"scssuccess", "SUCCESS"},
          {"scsfailed", "FAILED"},
          {"scslight", "LIGHT"},
          {"scstraps", "TRAPS"},
          {"scsdestroy", "DESTROY"},
          {"scslock", "LOCK"},
          {"scsswift", "SWIFT"},
          {"scsfinesse", "FINESSE"},
          {"ogshostwaiting", "Waiting for a partner"},
          {"ogshostwaitingb", "Your lobby is open"},
          {"ogsjoinwaiting", "Joining a partner"},
          {"ogsjoinwaitingb", "Looking for the lobby"},
          {"gvsplayerjoining", "A partner is joining"},
          {"pmhp", "HP"},
          {"pmnrg", "ENERGY"},
          {"helpfree", "FREE"},
          {"scene_sharp_hello", "Oh! A visitor. Mind the wires."},
          {"scene_sharp_bye", "I have work to do. Off you go."},
          {"scene_tutorial_gates", "These gates stay shut until the guardian falls."},
          {"scene_tutorial_go", "Go on. I will wait here."},
          {"hlp_rerollused", "Rerolled!"},
          {"maker_votesent", "Vote sent"},
          {"pickup_potentia", "Potentia"},
          {"choiceball_title", "Choice ball"},
          {"choiceball_desc", "Pick one of the items to keep."},
          {"menu_memoryindex", "Memory index"},
          {"menu_maxed", "Maxed"},
          {"menu_entropycluster", "Entropy cluster"},
          {"menu_foedesc", "Foes"},
          {"omsbold", "Bold"}};
}

std::string capitalised(std::string word) {
  if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  return word;
}

// The pickups the machines pay out, by what they give, and the foe notice's
// item: their names, their descriptions, and the letter and colours of their
// icons.
struct NamedPickup {
  int id;
  const char* name;
  const char* description;
  char letter;
  std::uint32_t paper, ink;
};
constexpr NamedPickup kNamedPickups[] = {
    {1, "Small health", "Gives back a little health.", 'H', 0xF4F4F4FFu, 0xD02020FFu},
    {3, "Small energy", "Gives back a little energy.", 'E', 0x203060FFu, 0xF0D030FFu},
    {5, "Small bolt", "Adds to the nuts the machines take.", 'B', 0x707880FFu, 0xF0F0F0FFu},
    // Not a pickup a player holds: the notice a kill shows for a foe met the first time.
    {850, "New foe logged", "Its entry waits in the data bank.", 'F', 0x80C040FFu, 0x203010FFu},
};
const NamedPickup* namedPickup(int id) {
  for (const NamedPickup& p : kNamedPickups)
    if (p.id == id) return &p;
  return nullptr;
}

// The item texts in English: one line per id of the pickup kinds, of the
// empty slot and of the set bonuses, and one per foe variant, keyed by the
// number the game looks them up by.
std::string itemTexts() {
  std::string out = "KEY|English\n";
  for (const ItemKindRange& r : kItemKindRanges)
    for (int id = r.first; id <= r.last; ++id) {
      const std::string n = std::to_string(id);
      if (const NamedPickup* p = namedPickup(id)) {
        out += "ITEM_" + n + "|" +
               inEveryLanguage(std::string(p->name) + "|" + p->description + "|" + p->name +
                               " waits for its story.") +
               "\n";
        continue;
      }
      out += "ITEM_" + n + "|" +
             inEveryLanguage(capitalised(r.kind) + " " + n + "|A stand-in " + r.kind + ".|Item " + n +
                             " waits for its story.") +
             "\n";
    }
  out += "ITEM_" + std::to_string(kEmptyItem) + "|" +
         inEveryLanguage("Empty|Nothing is held here.|An empty slot waits for an item.") + "\n";
  for (int k = 0; k < kSetBonusCount; ++k) {
    const std::string n = std::to_string(kFirstSetBonus + k), group = std::to_string(k + 1);
    out += "ITEM_" + n + "|" +
           inEveryLanguage("Set bonus " + group + "|The four parts of armour set " + group +
                           " worn together.|A stand-in set bonus.") +
           "\n";
  }
  for (int foe = 1; foe <= kFoeTextCount; ++foe) {
    const std::string n = std::to_string(foe);
    out += "FOE_" + n + "|" +
           inEveryLanguage("Foe " + n + "|A stand-in foe.|Foe " + n + " waits for its story.") + "\n";
  }
  return out;
}

// An item's icon says what it is: the letter of its kind (of what a named
// pickup gives) large over its number, on its category's colour.
std::string itemIcon(int id, const ItemKindRange& r) {
  const NamedPickup* named = namedPickup(id);
  const std::uint32_t paper =
      named ? named->paper : 0x60A0E0FFu + static_cast<std::uint32_t>(r.category) * 0x100000u;
  const std::uint32_t ink = named ? named->ink : 0x202848FFu;
  const std::string letter(1, named ? named->letter : static_cast<char>(std::toupper(r.kind[0])));
  const std::string number = std::to_string(id);
  constexpr int kSize = 32;
  return png(kSize, kSize, [&](int x, int y) {
    if (x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1) return 0x101010FFu;
    if (onText(letter, (kSize - textWidth(letter, 2)) / 2, 3, 2, x, y)) return ink;
    if (onText(number, (kSize - textWidth(number, 1)) / 2, 21, 1, x, y)) return ink;
    return paper;
  });
}

// Small stand-in icons for every item kind, memory-index slot and run modifier.
void writeRunIcons(const fs::path& root) {
  for (const ItemKindRange& r : kItemKindRanges)
    for (int id = r.first; id <= r.last; ++id) write(root / itemIconPath(id), itemIcon(id, r));
  for (int slot = 0; slot < 20; ++slot) write(root / memoryIconPath(slot), png(16, 16, 0xE0C060FFu));
  for (int i = 0; i < 17; ++i) write(root / skullIconPath(i), png(16, 16, 0xC04060FFu));
  for (const char* container : kItemRingContainers) write(root / container, png(32, 32, 0x405070FFu));
  for (int foe = 1; foe <= 24; ++foe) write(root / foeIconPath(foe), png(16, 16, 0x80C040FFu));
}

// The 17 run modifiers' names and descriptions in English, each saying what
// the modifier does in a run. Two of them do nothing but count towards the
// memoria the modifiers bring, and their texts say so.
std::string skullTexts() {
  static constexpr std::pair<const char*, const char*> kSkulls[17] = {
      {"Higher tier", "Levels are built from the rooms of a higher tier."},
      {"No healing", "No health drops, health machines or health in chests."},
      {"Inflation", "Everything in the shops costs more."},
      {"Banned items", "Some items never turn up in this run."},
      {"Fast forward", "The whole world runs one and a half times as fast."},
      {"Sharp hazards",
       "Hazards and falls into pits hurt three times as much, six times at rank two, and "
       "kill at once at rank three."},
      {"Crowds", "Rooms hold up to two and a half times as many enemies."},
      {"Toxin", "A toxin clock runs in every level and hurts you each time it runs out."},
      {"No treasure", "Item chests stay empty and levels have no chance slots."},
      {"Quick foes", "Enemies act one and a half times as fast."},
      {"Heavy blows", "The enemies' boosted attacks hit two or more times as hard."},
      {"Tough foes", "Enemies have more hit points."},
      {"Light weight", "Counts towards the memoria the modifiers bring."},
      {"Past eight", "The run goes on past level eight, where enemies grow ever tougher and hit harder."},
      {"Steep climb", "Each rank makes every level as hard as one two levels further on."},
      {"One way", "Each level offers only one way on."},
      {"Plain weight", "Does nothing but count towards the memoria the modifiers bring."},
  };
  std::string out = "KEY|English\n";
  for (int i = 0; i < 17; ++i) {
    const auto& [name, description] = kSkulls[i];
    out += "SKULL_" + std::to_string(i) + "|" + inEveryLanguage(std::string(name) + "|" + description) + "\n";
  }
  return out;
}
}  // namespace

std::uint32_t read32be(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
  return v;
}
void write16be(std::string& s, std::size_t at, std::uint16_t v) {
  s[at] = static_cast<char>(v >> 8), s[at + 1] = static_cast<char>(v & 0xFF);
}
void write32be(std::string& s, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * (3 - i))) & 0xFF);
}
std::uint32_t tableSum(const std::string& s, std::size_t at, std::size_t length) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < (length + 3) / 4; ++i) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const std::size_t j = at + 4 * i + k;
      word = word << 8 | (j < at + length ? static_cast<unsigned char>(s[j]) : 0u);
    }
    sum += word;
  }
  return sum;
}

// The stand-in faces' lines are taller than their em (ascent and descent
// together about 1.16 em), so a text set at a size stood lower in its box
// than that size leaves room for, and a heading ran into what lies under
// it. Their horizontal header is given an ascent of 0.8 em and a descent of
// 0.2 em without a line gap, so that a line is one em high; the glyphs keep
// their shapes and widths. False when the face has no such header.
bool fitLineToEm(std::string& face) {
  if (face.size() < 12) return false;
  const std::size_t tables = static_cast<unsigned char>(face[4]) << 8 | static_cast<unsigned char>(face[5]);
  if (face.size() < 12 + 16 * tables) return false;
  std::size_t head = 0, hhea = 0, hheaLength = 0, hheaRecord = 0;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t record = 12 + 16 * i;
    const std::string tag = face.substr(record, 4);
    const std::size_t at = read32be(face, record + 8), length = read32be(face, record + 12);
    if (at + length > face.size()) return false;
    if (tag == "head" && length >= 54) head = at;
    if (tag == "hhea" && length >= 36) hhea = at, hheaLength = length, hheaRecord = record;
  }
  if (!head || !hhea) return false;
  const std::uint32_t em =
      static_cast<unsigned char>(face[head + 18]) << 8 | static_cast<unsigned char>(face[head + 19]);
  if (em == 0) return false;
  const auto ascent = static_cast<std::uint16_t>(em * 4 / 5);
  write16be(face, hhea + 4, ascent);
  write16be(face, hhea + 6, static_cast<std::uint16_t>(-static_cast<std::int32_t>(em - ascent)));
  write16be(face, hhea + 8, 0);
  write32be(face, hheaRecord + 4, tableSum(face, hhea, hheaLength));
  // The whole file's sum, taken with the adjustment at 0, then set so that
  // the file sums to the magic number.
  write32be(face, head + 8, 0);
  write32be(face, head + 8, 0xB1B0AFBAu - tableSum(face, 0, face.size()));
  return true;
}

// The cutscenes: two seconds each, a colour of its own rising out of black,
// in both of the player's lists.
void writeCutsceneVideos(const fs::path& root) {
  const std::pair<const char*, theoraplay::Rgb> kVideos[] = {
      {"intro", {200, 170, 90}}, {"4f", {90, 160, 210}},   {"4p", {110, 200, 120}}, {"8f", {200, 100, 90}},
      {"8p", {170, 110, 200}},   {"en1", {230, 210, 140}}, {"en2", {140, 210, 230}}};
  fs::create_directories(root / "img/ogv");
  for (const auto& [name, colour] : kVideos) {
    std::vector<theoraplay::Rgb> frames;
    for (int i = 0; i < 60; ++i) {
      const int k = std::min(i, 20);
      frames.push_back({static_cast<std::uint8_t>(colour.r * k / 20),
                        static_cast<std::uint8_t>(colour.g * k / 20),
                        static_cast<std::uint8_t>(colour.b * k / 20)});
    }
    for (const char* list : {"_tn", "_sm"}) {
      const fs::path path = root / "img/ogv" / (std::string(name) + list + ".ogv");
      if (!theoraplay::writeTestVideo(path, 64, 48, frames)) {
        std::cerr << "zarn_data_gen: cannot write " << path << '\n';
        failed = true;
      }
    }
  }
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zarn_data_gen OUTPUT_FOLDER FONT_FOLDER\n";
    return 2;
  }
  const fs::path root = argv[1];
  const fs::path fonts = argv[2];

  std::vector<std::pair<std::string, std::string>> texts = {
      {"GAMETITLE", "Zarn"}, {"MENU_PLAY", "Play"},   {"MENU_OPTIONS", "Options"},
      {"MENU_QUIT", "Quit"}, {"SAVING", "Saving..."}, {"LOADING", "Loading"}};
  for (auto& entry : menuTexts()) texts.push_back(std::move(entry));
  for (auto& entry : hudTexts()) texts.push_back(std::move(entry));
  for (const StandInTape& tape : kStandInTapes) {
    texts.emplace_back(tape.titleKey, tape.title);
    texts.emplace_back(tape.descriptionKey, tape.description);
  }
  addRegisteredKeyTexts(texts);
  write(root / "data/txt.bin", textTable(texts));
  writeMenuTextures(root);
  writeHudTextures(root);
  writeCurrencyIcons(root);
  writeSceneTextures(root);
  writeLoadingScreenArt(root);
  writeSceneScripts(root);
  writeGiantRollyPictures(root);
  write(root / "data/dia.bin", textTable({{"DIA_WELCOME", "Welcome back.#The hub is quiet today."}}));
  write(root / "data/c.bin", itemTexts());
  writeRunIcons(root);
  write(root / "data/sku.bin", skullTexts());
  // A tip tells what every character can do: the air jump is one character's own.
  write(root / "data/tip.bin", inEveryLanguage("Shoot a chest open to take what it holds.") + "\n" +
                                   inEveryLanguage("Rooms remember what you broke.") + "\n");
  std::string effectError;
  if (!d3d9::writeStandInEffectFile(root / "shaders/hlsl/effect_dx9.fx", &effectError)) {
    std::cerr << "zarn_data_gen: " << effectError << '\n';
    failed = true;
  }
  std::string dims = "img/Zarn_start.png\n320 320\nimg/particle.dds\n16 16\n";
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

  // The title picture is drawn as a square the screen's width across, so only
  // its middle band shows on a wide screen: the name sits there, over a night
  // sky that lightens towards the foot.
  write(root / "img/Zarn_start.png", png(320, 320, [](int x, int y) {
          const std::uint32_t shade = static_cast<std::uint32_t>(y) * 60 / 320;
          const std::uint32_t sky =
              ((20 + shade) << 24) | ((24 + shade / 2) << 16) | ((48 + shade) << 8) | 0xFF;
          // The title waits for a menu input: the line under the name names
          // the accept key (keys bound to no action, Enter among them, do not
          // leave it).
          const std::string_view line = "PRESS SPACE";
          if (onText(line, 160 - textWidth(line, 2) / 2, 212, 2, x, y)) return 0xE8E0C8FFu;
          return namePixel(x, y, 160, 160, 8, sky);
        }));
  // The menu's logo: the name on a deep blue plate with a gold rim.
  write(root / "img/UI/menu_d/menu_logo.png", png(256, 124, [](int x, int y) {
          if (x < 4 || y < 4 || x >= 252 || y >= 120) return 0xC09030FFu;
          if (x < 6 || y < 6 || x >= 250 || y >= 118) return 0x201008FFu;
          return namePixel(x, y, 128, 62, 8, 0x283468FFu);
        }));
  write(root / "img/black.dds", dds(4, 4, 0x0000));
  write(root / "img/particle.dds", dds(16, 16, 0xFFFF));
  writeCutsceneVideos(root);
  fs::create_directories(root / "tmx/test");
  writeLevelPieces(root);
  writeWorldArt(root);

  const std::pair<const char*, const char*> kFonts[] = {{"DejaVuSans-Bold.ttf", "Mont-Bold.ttf"},
                                                        {"DejaVuSans-Bold.ttf", "Mont-Heavy.ttf"},
                                                        {"DejaVuSans.ttf", "Mont-Regular.ttf"},
                                                        {"DejaVuSans.ttf", "SourceHanSans-Medium.ttc"}};
  for (const auto& [from, to] : kFonts) {
    std::ifstream in(fonts / from, std::ios::binary);
    std::string face((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) face.clear();
    if (face.empty() || !fitLineToEm(face)) {
      std::cerr << "zarn_data_gen: cannot use the face " << (fonts / from) << '\n';
      failed = true;
      continue;
    }
    write(root / to, face);
  }
  // The game keeps the glyph atlases it built from the faces in "fonts/",
  // named by face and size: built from the faces before, they would keep
  // their old lines.
  std::error_code cacheError;
  fs::remove_all(root / "fonts", cacheError);

  write(root / "snd/Desktop/Master.bank", bank({"bus | bus:/Priority_4", "bus | bus:/SFX"}));
  write(root / "snd/Desktop/Master.strings.bank", bank({}));
  write(root / "snd/Desktop/Music.bank",
        bank(eventLines(sound_tables::kMusicPaths, "tone:220:2.0", "bus:/Priority_4", true)));
  write(root / "snd/Desktop/SFX.bank",
        bank(eventLines(sound_tables::kSoundPaths, "tone:880:0.08", "bus:/SFX", false)));
  return failed ? 1 : 0;
}

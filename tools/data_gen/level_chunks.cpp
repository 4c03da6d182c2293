// The stand-in level pieces: every theme's phase lists ("phaselist" and the
// campaign's "phaselist_mm"), a few chunk files per phase and difficulty,
// each theme's bonus chunks and the special pieces the game loads by name
// (start, boss sequence, end, shop, prototype room, hub and title), so that
// a level of every theme generates. Every chunk enters on its left column
// and leaves on its right one; the falling and climbing phases leave on
// their bottom or top row, so that the chain never runs back into itself.
#include "tools/data_gen/level_chunks.h"

#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
void write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Sections wide and high, and the entry and exit rows counted from the
// bottom section.
struct Shape {
  int width, height, yEnter, yExit;
};

// A chunk file: its header (rows counted from the top, as the editor
// writes them) and a floor of solid tiles along its bottom.
std::string chunkText(const Shape& s, const std::string& phase, bool bonusEligible) {
  std::string text = "[{\"chunk-width\": " + std::to_string(s.width) +
                     ", \"chunk-height\": " + std::to_string(s.height) +
                     ", \"xEnter\": 0, \"xExit\": " + std::to_string(s.width - 1) +
                     ", \"yEnter\": " + std::to_string(s.height - 1 - s.yEnter) +
                     ", \"yExit\": " + std::to_string(s.height - 1 - s.yExit) + ", \"phase\": \"" + phase +
                     "\", \"bonusEligible\": " + (bonusEligible ? "1" : "0") + "}";
  const int rows = s.height * 24;
  for (int x = 0; x < s.width * 30; x += 2)
    text += ", {\"cat\": \"t\", \"id\": \"A\", \"x\": " + std::to_string(x * 16) +
            ", \"y\": " + std::to_string((rows - 1) * 16) + ", \"tX\": 16, \"tY\": 64, \"coll\": \"s\"}";
  return text + "]";
}

// How a phase's chunks may bend the chain: free chunks go right, flat ones
// leave on their entry row (a fall may follow), falling ones enter on the
// top row and leave on the bottom one, climbing ones leave on the top row.
// Transitions and towers are one section high, so that the rooms around them
// stay clear of each other when the generator stacks them.
enum class Bend { Free, Flat, Fall, Climb, Low };

std::vector<Shape> shapesFor(Bend bend) {
  switch (bend) {
    case Bend::Flat: return {{1, 1, 0, 0}, {2, 1, 0, 0}, {2, 2, 0, 0}};
    case Bend::Fall: return {{1, 1, 0, 0}, {2, 1, 0, 0}, {1, 2, 1, 0}, {2, 2, 1, 0}};
    case Bend::Climb: return {{1, 1, 0, 0}, {1, 2, 0, 1}, {2, 2, 0, 1}};
    case Bend::Low: return {{1, 1, 0, 0}, {2, 1, 0, 0}};
    default: return {{1, 1, 0, 0}, {2, 1, 0, 0}, {2, 2, 0, 1}, {2, 2, 1, 0}, {3, 1, 0, 0}};
  }
}

struct Phase {
  const char* name;
  const char* type;  // the chunk header's phase word
  const char* counts;
  Bend bend;
};

struct Theme {
  const char* folder;
  std::vector<Phase> phases;
};

void writePhaseFolder(const fs::path& tmx, const std::string& folder, const Phase& p) {
  static const char* const kSuffixes[] = {"_easy", "_normal", "_hard", ""};
  const auto shapes = shapesFor(p.bend);
  for (int i = 0; i < 4; ++i) {
    const Shape& s = shapes[static_cast<std::size_t>(i) % shapes.size()];
    const std::string base = std::string(p.name).substr(std::string(p.name).find('_') + 1);
    // Two chunks per difficulty, of different shapes.
    write(tmx / folder / (base + "a" + kSuffixes[i] + ".zrlv"), chunkText(s, p.type, i % 2 == 0));
    write(tmx / folder / (base + "b" + kSuffixes[i] + ".zrlv"),
          chunkText(shapes[(static_cast<std::size_t>(i) + 1) % shapes.size()], p.type, true));
  }
}
}  // namespace

void writeLevelPieces(const fs::path& root) {
  const fs::path tmx = root / "tmx";
  const std::vector<Theme> themes = {
      {"bt",
       {{"A1_rngforest", "OPEN", "2|3|4", Bend::Free},
        {"A4_chase", "CHASE", "1|2|2", Bend::Free},
        {"A5_transition", "TRANSITION", "1|1|1", Bend::Low},
        {"A8_temple", "TEMPLE", "2|2|3", Bend::Free}}},
      {"vadudivi",
       {{"A1_mouth", "MOUTH", "2|3|3", Bend::Free},
        {"A2_czone", "CRYSTAL_ZONE", "1|2|3", Bend::Free},
        {"A4_peaceful", "PEACEFUL", "1|1|1", Bend::Low},
        {"A5_deep", "DEEPCAVE", "2|2|2", Bend::Free}}},
      {"vazazidor",
       {{"A1_stairs", "STAIRS", "2|3|3", Bend::Free},
        {"A3_puzzle", "PUZZLE", "1|2|2", Bend::Free},
        {"A4_climb", "CLIMB", "1|1|2", Bend::Climb},
        {"A5_towerl", "CLOCK_TOWER_LEFT", "1|1|1", Bend::Low}}},
      {"zezeziduz",
       {{"A1_rndtops", "ROOFTOPS", "2|2|3", Bend::Free},
        {"A6_ascent", "ASCENT", "1|2|2", Bend::Flat},
        {"A11_freefall", "FREEFALL", "2|2|3", Bend::Fall},
        {"A12_open_transition", "TRANSITION", "1|1|1", Bend::Low}}},
      {"revuraza",
       {{"A1_leftrightflat", "LEFTRIGHTFLAT", "2|2|3", Bend::Free},
        {"A4_zigzagupdown", "ZIGZAGUPDOWN", "1|2|2", Bend::Climb},
        {"A6_challenge", "CHALLENGE", "1|1|1", Bend::Climb},
        {"A9_spire", "SPIRE", "2|2|2", Bend::Climb}}},
      {"rovarorev",
       {{"A1_zigzag", "ZIGZAG", "2|3|3", Bend::Free},
        {"A3_dpad", "DPADS", "1|2|2", Bend::Free},
        {"A6_mainframe", "MAINFRAME", "2|2|3", Bend::Free}}},
      {"tutorial", {{"1_basics", "TUTORIAL", "2", Bend::Free}, {"2_jumps", "TUTORIAL", "1", Bend::Free}}},
  };
  for (const Theme& t : themes) {
    std::string list = "/ code|phase|rooms at tier 0|tier 1|tier 2\n";
    std::string campaign = "/ the campaign's phases\n";
    int code = 1;
    for (const Phase& p : t.phases) {
      list += std::to_string(code) + "|" + p.name + "|" + p.counts + "\n";
      campaign += std::to_string(code) + "|" + p.name + "|1\n";
      ++code;
      writePhaseFolder(tmx, std::string(t.folder) + "/" + p.name, p);
    }
    write(tmx / t.folder / "phaselist", list);
    write(tmx / t.folder / "phaselist_mm", campaign);
    if (std::string(t.folder) != "tutorial") {
      write(tmx / t.folder / "bonus/bonusa.zrlv", chunkText({1, 1, 0, 0}, "BONUS", false));
      write(tmx / t.folder / "bonus/bonusb_hard.zrlv", chunkText({2, 1, 0, 0}, "BONUS", false));
    }

    // The pieces loaded by name from the theme's "std" folder.
    const fs::path std = tmx / t.folder / "std";
    const bool hv = std::string(t.folder) == "zezeziduz";
    write(std / "start.zrlv", chunkText({1, 1, 0, 0}, "START", true));
    write(std / "endchunk.zrlv", chunkText({2, 1, 0, 0}, "END", false));
    write(std / "shop.zrlv", chunkText({4, 4, 0, 0}, "SHOP", false));
    write(std / "proto.zrlv", chunkText({3, 3, 0, 0}, "PROTO", false));
    write(std / (hv ? "hv_bosspreload.zrlv" : "bosspreload.zrlv"), chunkText({1, 1, 0, 0}, "BOSS", false));
    write(std / (hv ? "hv_bossload.zrlv" : "bossload.zrlv"), chunkText({1, 1, 0, 0}, "BOSS", false));
    write(std / "bosschunk.zrlv", chunkText({2, 2, 0, 0}, "BOSS", false));
    if (hv) {
      write(std / "hv_bossstart.zrlv", chunkText({2, 1, 0, 0}, "BOSS", false));
      write(std / "hv_bossend.zrlv", chunkText({2, 1, 0, 0}, "BOSS", false));
      write(std / "hq_hk.zrlv", chunkText({4, 4, 0, 0}, "HQ", false));
      write(std / "hq_mmd_hk.zrlv", chunkText({4, 4, 0, 0}, "HQ", false));
    }
  }
  // The final boss phase of the Zezeziduz boss stage.
  writePhaseFolder(tmx, "zezeziduz/f_boss", {"f_boss", "BOSS", "3", Bend::Free});
  // The title row's map file.
  write(tmx / "bt/std/menu.tmx",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" "
        "width=\"30\" height=\"24\" tilewidth=\"16\" tileheight=\"16\">\n <properties>\n"
        "  <property name=\"mapWidth\" value=\"1\"/>\n  <property name=\"mapHeight\" value=\"1\"/>\n"
        " </properties>\n</map>\n");
}

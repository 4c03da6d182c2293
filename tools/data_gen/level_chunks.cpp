// The stand-in level pieces: every theme's phase lists ("phaselist" and the
// campaign's "phaselist_mm"), a few chunk files per phase and difficulty,
// each theme's bonus chunks and the special pieces the game loads by name
// (start, boss sequence, end, shop, prototype room, hub and title), so that
// a level of every theme generates. Every chunk enters on its left column
// and leaves on its right one; the falling and climbing phases leave on
// their bottom or top row, so that the chain never runs back into itself,
// and a side that no room joins is a wall.
#include "tools/data_gen/level_chunks.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/player/player_tuning.h"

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

// A block of cells a piece adds to its walls and floors: columns c0 to c1
// and rows r0 to r1 (from the top), solid (1) or drop-through ledges (2).
struct Cells {
  int c0, c1, r0, r1, v;
};

// What a piece holds besides its walls and floors.
struct Fill {
  bool closedLeft = false;        // nothing lies before the piece (the start)
  bool closedRight = false;       // nothing follows it (the end, the side rooms)
  std::string objects;            // further entries, each beginning with ", "
  int chests = 0;                 // wooden chests on the entry floor
  std::vector<Cells> cells;       // further solid tiles and ledges
  int tileRow = kStandInTileRow;  // the sheet row of the four tiles it is built of
  // Where the generator stacks the rooms around a piece: the way into a
  // room below (a pit in the exit section's floor), out to a room above (a
  // ladder of drop-through ledges through the ceiling of the exit section,
  // or of the first section column when `upFirst`), in from above (a hole
  // in the entry section's ceiling) or from below (a ledge in a hole of the
  // entry section's floor, a jump above the ledge in the ceiling of the
  // room below).
  bool down = false, up = false, upFirst = false, fromAbove = false, fromBelow = false;
};

// Sheet pixels of the tiles the stand-in pieces use: a floor's top, the
// ground under it, a drop-through ledge and a wall behind the room.
constexpr int kTileY = 16 * kStandInTileRow;
constexpr int kSurfaceX = 16 * kStandInTileColumn, kGroundX = kSurfaceX + 16, kLedgeX = kSurfaceX + 32,
              kBackX = kSurfaceX + 48;

// Rows between the ledges of a climbing piece: as many as a standing jump
// lifts the feet above the floor, by the player's tuning.
constexpr int kLedgeStep = static_cast<int>(jumpHeight(playerTuning));
static_assert(kLedgeStep >= 2, "a player standing on a ledge fits under the next one");

std::string at(int column, int row) {
  return "[" + std::to_string(column * 16) + ", " + std::to_string(row * 16) + "]";
}

// One entry (x, y in pixels from the chunk's top left).
std::string entry(const char* cat, const std::string& id, int column, int row, const std::string& more = "") {
  return ", {\"cat\": \"" + std::string(cat) + "\", \"id\": \"" + id +
         "\", \"x\": " + std::to_string(column * 16) + ", \"y\": " + std::to_string(row * 16) + more + "}";
}

// A chunk file: its header (rows counted from the top, as the editor writes
// them), then its tiles as the editor's tile groups: solid walls, ceiling and
// floors under the entry and the exit, drop-through ledges up to a higher
// exit, pillars of background tiles, and what `fill` adds.
std::string chunkText(const Shape& s, const std::string& phase, bool bonusEligible, const Fill& fill = {}) {
  std::string text = "[{\"chunk-width\": " + std::to_string(s.width) +
                     ", \"chunk-height\": " + std::to_string(s.height) +
                     ", \"xEnter\": 0, \"xExit\": " + std::to_string(s.width - 1) +
                     ", \"yEnter\": " + std::to_string(s.height - 1 - s.yEnter) +
                     ", \"yExit\": " + std::to_string(s.height - 1 - s.yExit) + ", \"phase\": \"" + phase +
                     "\", \"bonusEligible\": " + (bonusEligible ? "1" : "0") + "}";
  const int columns = s.width * 30, rows = s.height * 24;
  // 0 empty, 1 solid, 2 ledge, 3 background.
  std::vector<int> cells(static_cast<std::size_t>(columns * rows), 0);
  const auto put = [&](int c0, int c1, int r0, int r1, int v) {
    for (int c = std::max(c0, 0); c <= std::min(c1, columns - 1); ++c)
      for (int r = std::max(r0, 0); r <= std::min(r1, rows - 1); ++r) {
        int& cell = cells[static_cast<std::size_t>(r * columns + c)];
        if (cell == 0 || v == 1) cell = v;
      }
  };
  // Section k counted from the bottom: its top row and the first row of its floor.
  const auto sectionTop = [&](int k) { return (s.height - 1 - k) * 24; };
  const auto floorRow = [&](int k) { return sectionTop(k) + 21; };
  put(0, columns - 1, 0, 0, 1);  // the ceiling
  // The side walls, open above the floor of the entry and of the exit up to
  // the section's top: a wall left standing over the way through would hang
  // from the ceiling and end in mid-air, beside the next room's.
  const auto wall = [&](int column, int k, bool door) {
    if (!door) return put(column, column, sectionTop(k), sectionTop(k) + 23, 1);
    put(column, column, floorRow(k), sectionTop(k) + 23, 1);
  };
  for (int k = 0; k < s.height; ++k) {
    wall(0, k, k == s.yEnter && !fill.closedLeft);
    wall(columns - 1, k, k == s.yExit && !fill.closedRight);
  }
  const int middle = columns / 2;
  if (s.yEnter == s.yExit) {
    put(0, columns - 1, floorRow(s.yEnter), floorRow(s.yEnter) + 2, 1);
  } else if (s.yEnter > s.yExit) {
    // A ledge to walk off, then the floor of the exit below.
    put(0, middle - 1, floorRow(s.yEnter), floorRow(s.yEnter) + 2, 1);
    put(0, columns - 1, floorRow(s.yExit), floorRow(s.yExit) + 2, 1);
  } else {
    // Ledges up to the floor of the exit on the right half, a standing
    // jump's height apart.
    put(0, columns - 1, floorRow(s.yEnter), floorRow(s.yEnter) + 2, 1);
    put(middle, columns - 1, floorRow(s.yExit), floorRow(s.yExit) + 2, 1);
    for (int r = floorRow(s.yEnter) - kLedgeStep, i = 0; r > floorRow(s.yExit) - 2; r -= kLedgeStep, ++i) {
      const int c = i % 2 == 0 ? middle - 12 : middle - 6;
      put(c, c + 4, r, r, 2);
    }
  }
  // The shafts to the rooms above and below, four columns wide at the same
  // place in every section, so that they meet where the rooms are stacked.
  const auto open = [&](int section, int r0, int r1) {
    for (int c = section * 30 + 20; c <= section * 30 + 23; ++c)
      for (int r = r0; r <= r1; ++r) cells[static_cast<std::size_t>(r * columns + c)] = 0;
  };
  const auto ledge = [&](int section, int r) { put(section * 30 + 20, section * 30 + 23, r, r, 2); };
  if (fill.down) open(s.width - 1, floorRow(s.yExit), floorRow(s.yExit) + 2);
  if (fill.fromAbove) open(0, sectionTop(s.yEnter), sectionTop(s.yEnter));
  if (fill.fromBelow) {
    open(0, floorRow(s.yEnter), floorRow(s.yEnter) + 2);
    ledge(0, floorRow(s.yEnter));
  }
  if (fill.up) {
    const int section = fill.upFirst ? 0 : s.width - 1;
    open(section, sectionTop(s.yExit), sectionTop(s.yExit));
    for (int r = floorRow(s.yExit) - kLedgeStep; r >= sectionTop(s.yExit); r -= kLedgeStep) ledge(section, r);
  }

  for (const Cells& e : fill.cells) put(e.c0, e.c1, e.r0, e.r1, e.v);

  // Pillars behind the room, two tiles wide, every eight columns.
  for (int c = 4; c + 1 < columns - 1; c += 8) put(c, c + 1, 1, rows - 1, 3);

  // The chests on the entry floor, three columns apart, each where the
  // bonus teleporter that may take its place (two columns wide, three rows
  // high, standing where the chest stands) finds no ledge or wall, so that
  // it neither hides a ledge nor stands in one, and on solid floor, never
  // over a shaft. They stand from column 7 on before the middle, where a
  // falling piece's ledge ends; in a climbing piece past the middle, clear
  // of the foot of its ledges, where a player jumps for the first one.
  std::string chestEntries;
  const int chestRow = floorRow(s.yEnter) - 1;
  const bool climbing = s.yExit > s.yEnter;
  const int firstChest = climbing ? middle : 7, lastChest = climbing ? columns - 2 : middle - 1;
  for (int c = firstChest, placed = 0; placed < fill.chests && c + 1 <= lastChest; ++c) {
    bool clear = true;
    for (int x = c; x <= c + 1; ++x) {
      for (int r = chestRow - 2; r <= chestRow; ++r) {
        const int v = cells[static_cast<std::size_t>(r * columns + x)];
        clear = clear && (v == 0 || v == 3);
      }
      clear = clear && cells[static_cast<std::size_t>((chestRow + 1) * columns + x)] == 1;
    }
    if (!clear) continue;
    chestEntries += entry("e", "WOODCHEST", c, chestRow);
    ++placed;
    c += 2;
  }

  // Solid tiles as two groups (the top of a floor and the ground below),
  // background tiles as one; ledges are single entries.
  std::string surface, ground, back, ledges;
  const int tileY = 16 * fill.tileRow;
  const auto add = [](std::string& list, int c, int r) { list += (list.empty() ? "" : ", ") + at(c, r); };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const int v = cells[static_cast<std::size_t>(r * columns + c)];
      const bool open = r == 0 || cells[static_cast<std::size_t>((r - 1) * columns + c)] != 1;
      if (v == 1) add(open ? surface : ground, c, r);
      if (v == 3) add(back, c, r);
      if (v == 2)
        ledges += entry("t", "LEDGE", c, r,
                        ", \"tX\": " + std::to_string(kLedgeX) + ", \"tY\": " + std::to_string(tileY) +
                            ", \"coll\": \"d\"");
    }
  const auto group = [tileY](const char* cat, int sheetX, const std::string& list, const char* coll) {
    if (list.empty()) return std::string();
    return ", {\"cat\": \"" + std::string(cat) + "\", \"id\": \"GROUND\", \"tXY\": {\"" +
           std::to_string(sheetX) + "," + std::to_string(tileY) + "\": [" + list + "]}" +
           (*coll ? ", \"coll\": \"" + std::string(coll) + "\"" : "") + "}";
  };
  text += group("b", kBackX, back, "");
  text += group("t", kSurfaceX, surface, "s");
  text += group("t", kGroundX, ground, "s");
  text += ledges;
  return text + fill.objects + chestEntries + "]";
}

// How a phase's chunks may bend the chain: free chunks go right, flat ones
// leave on their entry row (a fall may follow), falling ones enter on the
// top row and leave on the bottom one, climbing ones leave on the top row.
// Where the generator puts the next room above or below the exit, the
// phase's `joins` give its pieces the shafts between them. The generator
// stacks a room on the one before by the next room's phase (or, in the
// falling theme, below it), so a phase whose rooms follow each other to the
// right but whose last room has the next phase's room stacked on it would
// leave one way open onto nothing in every piece: those phases hold one
// room, and their pieces close the side they do not leave by.
// Transitions and towers are one section high, so that the rooms around them
// stay clear of each other when the generator stacks them.
// The tutorial's pieces are all one section, so that its run is the same
// length whichever pieces it draws.
enum class Bend { Free, Flat, Fall, Climb, Low, Single };

std::vector<Shape> shapesFor(Bend bend) {
  switch (bend) {
    case Bend::Flat: return {{1, 1, 0, 0}, {2, 1, 0, 0}, {2, 2, 0, 0}};
    case Bend::Fall: return {{1, 1, 0, 0}, {2, 1, 0, 0}, {1, 2, 1, 0}, {2, 2, 1, 0}};
    case Bend::Climb: return {{1, 1, 0, 0}, {1, 2, 0, 1}, {2, 2, 0, 1}};
    case Bend::Low: return {{1, 1, 0, 0}, {2, 1, 0, 0}};
    case Bend::Single: return {{1, 1, 0, 0}};
    default: return {{1, 1, 0, 0}, {2, 1, 0, 0}, {2, 2, 0, 1}, {2, 2, 1, 0}, {3, 1, 0, 0}};
  }
}

enum Join : unsigned {
  kDown = 1,
  kUp = 2,
  kUpFirst = 4,
  kFromAbove = 8,
  kFromBelow = 16,
  kClosedLeft = 32,
  kClosedRight = 64
};
Fill joined(unsigned joins) {
  Fill f;
  f.down = joins & kDown, f.up = joins & kUp, f.upFirst = joins & kUpFirst;
  f.fromAbove = joins & kFromAbove, f.fromBelow = joins & kFromBelow;
  f.closedLeft = joins & kClosedLeft, f.closedRight = joins & kClosedRight;
  return f;
}

struct Phase {
  const char* name;
  const char* type;  // the chunk header's phase word
  const char* counts;
  Bend bend;
  unsigned joins = 0;  // the shafts its pieces have and the sides they close (Join bits)
};

struct Theme {
  const char* folder;
  std::vector<Phase> phases;
};

// The row above the floor of section k (from the bottom) of a piece.
int standRow(const Shape& s, int k) { return (s.height - 1 - k) * 24 + 20; }

// The row of the players' spawn marker on that floor: the game puts the
// middle of a player's body at the foot of the marker's one-tile box, so the
// marker stands a row up, and the body (under a tile tall) drops the little
// way onto the floor rather than starting half inside it.
int spawnRow(const Shape& s, int k) { return standRow(s, k) - 1; }

// A foe past the middle of the piece: on the entry floor, or, in a
// climbing piece, on the floor of the exit, away from the foot of the ledges
// and the chests there.
Fill withFoe(const Shape& s, const char* foe = "ROLLY") {
  Fill f;
  f.objects = entry("e", foe, s.width * 15 + 4, standRow(s, s.yExit > s.yEnter ? s.yExit : s.yEnter));
  return f;
}

// Two wooden chests on the entry floor (chunkText places them), before the
// middle where a falling piece's ledge ends (past it in a climbing piece),
// beside the pillars behind the room so that they hide little of its tiles. A level's bonus teleporter
// takes the place of a plain chest in a bonus-marked room (or, when that
// room has none, in a following one), so every room it may be given to
// holds some; two, because one chest in ten opens as another kind that the
// teleporter cannot replace.
constexpr int kChests = 2;

// The foes of a theme's rooms, the theme's own kinds: those that walk, fly,
// roll and shoot, without its mini-bosses and the wall-mounted kinds that
// need a wall of their own.
const std::vector<const char*>& foesOf(const std::string& theme) {
  static const std::vector<const char*> kWalker = {"ROLLY"};
  static const std::vector<std::pair<std::string, std::vector<const char*>>> kFoes = {
      {"bt", {"ROLLY", "TURRET", "SNAKE", "BAT", "BEE"}},
      {"vadudivi", {"SHIELDFACE", "EARTHELE", "TRAPMOLE", "ROLLY"}},
      {"vazazidor", {"GEARTURRET", "GEARELE", "ROLLY"}},
      {"zezeziduz", {"BOLTTHROWER", "STINGER", "TORNADO", "ROLLY"}},
      {"revuraza", {"ACOLYTE", "VOIDORB", "SUNBURST", "ROLLY"}},
      {"rovarorev", {"PATROLTURRET", "LASERSNAKE", "DVPATROLLER", "BOUNCY"}},
  };
  for (const auto& [folder, foes] : kFoes)
    if (folder == theme) return foes;
  return kWalker;
}

// `shootersFirst`: the phase's easy pieces meet the theme's foes as its other
// pieces do; otherwise they hold only the walker, so that the rooms a first
// level opens with can be run through before its shooters come.
void writePhaseFolder(const fs::path& tmx, const std::string& folder, const Phase& p, bool foes,
                      bool shootersFirst = true) {
  static const char* const kSuffixes[] = {"_easy", "_normal", "_hard", ""};
  const auto shapes = shapesFor(p.bend);
  const auto& kinds = foesOf(folder.substr(0, folder.find('/')));
  for (int i = 0; i < 4; ++i) {
    const Shape& s = shapes[static_cast<std::size_t>(i) % shapes.size()];
    const Shape& t = shapes[(static_cast<std::size_t>(i) + 1) % shapes.size()];
    const std::string base = std::string(p.name).substr(std::string(p.name).find('_') + 1);
    // Two chunks per difficulty, of different shapes, each with a foe of the
    // theme, so that the pieces of a phase meet its kinds in turn.
    Fill first = joined(p.joins), second = joined(p.joins);
    if (foes && i == 0 && !shootersFirst) {
      first.objects = withFoe(s).objects;
      first.chests = second.chests = kChests;
    } else if (foes) {
      first.objects = withFoe(s, kinds[static_cast<std::size_t>(2 * i) % kinds.size()]).objects;
      second.objects = withFoe(t, kinds[static_cast<std::size_t>(2 * i + 1) % kinds.size()]).objects;
      first.chests = second.chests = kChests;
    }
    write(tmx / folder / (base + "a" + kSuffixes[i] + ".zrlv"), chunkText(s, p.type, i % 2 == 0, first));
    write(tmx / folder / (base + "b" + kSuffixes[i] + ".zrlv"), chunkText(t, p.type, true, second));
  }
}

// The start piece: closed behind, the players appear on its floor.
Fill startFill() {
  Fill f;
  f.closedLeft = true;
  f.objects = entry("o", "PLAYERSPAWN", 5, spawnRow({1, 1, 0, 0}, 0));
  return f;
}

// A piece nothing follows, with a machine on its floor (`word`, its type
// `type`) `fromWall` columns before the right wall.
Fill exitFill(const Shape& s, const char* word, int type, int fromWall = 12) {
  Fill f;
  f.closedRight = true;
  f.objects =
      entry("o", word, s.width * 30 - fromWall, standRow(s, s.yExit), ", \"type\": " + std::to_string(type));
  return f;
}

// The level's end: a stage selector for each of the three next stages the
// level offers (its number says which), against the right wall. A level is
// left only at a selector, by its use key: an exit pad here would end the
// level at a touch, unseen (the pad is never drawn), and skip the choice of
// the next stage.
Fill levelEndFill(const Shape& s) {
  Fill f;
  f.closedRight = true;
  for (int number = 1; number <= 3; ++number)
    f.objects += entry("o", "NEXTLEVELTELEPORTER", s.width * 30 - 36 + 8 * number, standRow(s, s.yExit),
                       ", \"pairID\": " + std::to_string(number));
  return f;
}

// A closed room (shop, prototype, boss, bonus): walls all round.
Fill closedFill() {
  Fill f;
  f.closedLeft = f.closedRight = true;
  return f;
}

// A bonus side room is marked for the bonus teleporter, which stands in
// place of one of its chests.
void writeBonusPieces(const fs::path& folder, int tileRow = kStandInTileRow) {
  for (const auto& [name, shape] : {std::pair<const char*, Shape>{"bonusa.zrlv", {1, 1, 0, 0}},
                                    std::pair<const char*, Shape>{"bonusb_hard.zrlv", {2, 1, 0, 0}}}) {
    Fill f = closedFill();
    f.chests = kChests;
    f.tileRow = tileRow;
    write(folder / name, chunkText(shape, "BONUS", false, f));
  }
}

// The hub's challenge machines, in the order a player walking in meets
// them: the daily, the hard daily, the weekly and the hard weekly. The boss
// rush and the seeded run open their pages when used, so they stand behind
// the players' spawn, off the way to the run's machine. (The casual and the
// defiant teleporters would not stand: the hub's load drops every teleporter
// word but the run's own.)
constexpr const char* kHubChallengeWords[] = {"DAILYCHALLENGE", "DAILYCHALLENGEHARD", "WEEKLYCHALLENGE",
                                              "WEEKLYCHALLENGEHARD"};
constexpr const char* kHubPageMachineWords[] = {"BOSSRUSH", "SEED"};
// The upgrade stations (the memory index and the entropy cluster) stand in
// both hubs, where a player with memoria to spend finds them: in the
// standard hub between the boss rush and the seeded run, in the campaign's
// on the way from the spawn. They open their pages only when used.
constexpr const char* kHubUpgradeWords[] = {"PERMMACHINE", "ENTROPYMACHINE"};

// The pieces loaded by name from a theme's "std" folder (`hv` the Zezeziduz
// names of its boss sequence and its hub); `foes` puts a walker into each
// room of the boss sequence.
void writeNamedPieces(const fs::path& std, bool hv, bool foes, int tileRow = kStandInTileRow) {
  const auto onRow = [tileRow](Fill f) {
    f.tileRow = tileRow;
    return f;
  };
  // Those levels have no phase rooms, so the boss sequence's rooms also hold
  // the chests a bonus teleporter may take the place of.
  const auto room = [foes, &onRow](const Shape& s) {
    Fill f = foes ? withFoe(s) : Fill{};
    if (foes) f.chests = kChests;
    return onRow(f);
  };
  write(std / "start.zrlv", chunkText({1, 1, 0, 0}, "START", true, onRow(startFill())));
  // Every level ends at a stage selector; the tutorial's leads to the hub.
  write(std / "endchunk.zrlv", chunkText({2, 1, 0, 0}, "END", false, onRow(levelEndFill({2, 1, 0, 0}))));
  write(std / "shop.zrlv", chunkText({4, 4, 0, 0}, "SHOP", false, onRow(closedFill())));
  write(std / "proto.zrlv", chunkText({3, 3, 0, 0}, "PROTO", false, onRow(closedFill())));
  // The Zezeziduz boss sequence lies below the open transition before it,
  // which the players drop out of.
  Fill preload = room({1, 1, 0, 0});
  preload.fromAbove = preload.closedLeft = hv;
  write(std / (hv ? "hv_bosspreload.zrlv" : "bosspreload.zrlv"),
        chunkText({1, 1, 0, 0}, "BOSS", false, preload));
  write(std / (hv ? "hv_bossload.zrlv" : "bossload.zrlv"),
        chunkText({1, 1, 0, 0}, "BOSS", false, room({1, 1, 0, 0})));
  write(std / "bosschunk.zrlv", chunkText({2, 2, 0, 0}, "BOSS", false, room({2, 2, 0, 0})));
  if (!hv) return;
  write(std / "hv_bossstart.zrlv", chunkText({2, 1, 0, 0}, "BOSS", false));
  write(std / "hv_bossend.zrlv", chunkText({2, 1, 0, 0}, "BOSS", false));
  // The hub: the players appear at its left, the run starts at its right;
  // on the way stand the challenge machines and behind the spawn the boss
  // rush and the seeded run, each on the floor and apart from the next, so
  // that a player stands at one at a time. The campaign's hub has none of
  // them: each starts a run of its own mode, which leaves the campaign.
  for (const char* hub : {"hq_hk.zrlv", "hq_mmd_hk.zrlv"}) {
    const Shape hq{4, 4, 0, 0};
    const bool campaign = std::string(hub) == "hq_mmd_hk.zrlv";
    Fill f = exitFill(hq, "VISIBLELEVELTELEPORTER", 0);
    f.closedLeft = true;
    f.objects += entry("o", "PLAYERSPAWN", campaign ? 5 : 29, spawnRow(hq, 0));
    const auto place = [&](const char* word, int column) {
      f.objects += entry("o", word, column, standRow(hq, 0) - 1, ", \"width\": 3, \"height\": 2");
    };
    if (!campaign) {
      int column = 5;
      for (const char* word : kHubPageMachineWords) place(word, column), column += 12;
      column = 41;
      for (const char* word : kHubChallengeWords) place(word, column), column += 12;
    }
    int column = campaign ? 17 : 11;
    for (const char* word : kHubUpgradeWords) place(word, column), column += 12;
    f.tileRow = kHubTileRow;
    write(std / hub, chunkText(hq, "HQ", false, f));
  }
}

// The tutorial's hints: prompts on a piece's floor that show, above it, the
// button of an action on the device in use (the entry's type says which), or
// a marker over a machine to use. Prompts near each other share one pop-up
// panel behind them.
enum Hint { kHintLeft = 1, kHintRight = 2, kHintJump = 5, kHintMarker = 9 };

std::string hint(Hint type, int column, int row) {
  return entry("o", "TUTMSG", column, row, ", \"type\": " + std::to_string(type));
}

// The tutorial's phase pieces, all one section. Each shows a new player the
// next thing to learn, in the run's order: the first phase a low wall to jump
// over, the second drop-through ledges to jump up through; the jump hint
// stands a few steps before them, its panel clear of them.
void writeTutorialPhase(const fs::path& folder, const Phase& p) {
  static const char* const kSuffixes[] = {"_easy", "_normal", "_hard", ""};
  const Shape s = shapesFor(p.bend).front();
  const int floor = standRow(s, s.yEnter) + 1;
  const bool ledges = std::string(p.name).ends_with("jumps");
  const std::string base = std::string(p.name).substr(std::string(p.name).find('_') + 1);
  for (int i = 0; i < 4; ++i)
    for (const bool second : {false, true}) {
      Fill f;
      if (!ledges) {
        // A wall two tiles high, or a step up to one.
        if (second) f.cells.push_back({14, 15, floor - 1, floor - 1, 1});
        f.cells.push_back({16, 17, floor - 2, floor - 1, 1});
      } else {
        // Ledges climbing to the right, each a standing jump (three rows)
        // above the one before.
        f.cells.push_back({12, 16, floor - 3, floor - 3, 2});
        f.cells.push_back({18, 22, floor - 6, floor - 6, 2});
        if (second) f.cells.push_back({23, 26, floor - 9, floor - 9, 2});
      }
      f.objects = hint(kHintJump, ledges ? 7 : 9, floor - 1);
      f.tileRow = standInTileRow(14);
      write(folder / (base + (second ? "b" : "a") + kSuffixes[i] + ".zrlv"),
            chunkText(s, p.type, second || i % 2 == 0, f));
    }
}

// The tutorial's start and end: the players appear beside the hint to move
// left and right, and the end marks its first stage selector, which leads on
// to the hub.
void writeTutorialEnds(const fs::path& std) {
  const Shape start{1, 1, 0, 0}, end{2, 1, 0, 0};
  Fill first = startFill();
  first.tileRow = standInTileRow(14);
  first.objects += hint(kHintLeft, 8, standRow(start, 0)) + hint(kHintRight, 11, standRow(start, 0));
  write(std / "start.zrlv", chunkText(start, "START", true, first));
  Fill last = levelEndFill(end);
  last.tileRow = standInTileRow(14);
  // The first selector's box starts a column before its entry's: the
  // marker's column is its middle.
  last.objects += hint(kHintMarker, end.width * 30 - 36 + 8 + 1, standRow(end, end.yExit));
  write(std / "endchunk.zrlv", chunkText(end, "END", false, last));
}

// The title row's map file, one section: a tile layer of floor, a layer of
// pillars behind it and the floor's collision box, on the Temple theme's
// sheet, whose ids are the chunk files' ones.
void writeTitleMap(const fs::path& path) {
  const auto layer = [](const char* name, const std::function<int(int, int)>& gid) {
    std::string out = " <layer name=\"" + std::string(name) + "\" width=\"30\" height=\"24\">\n  <data>\n";
    for (int r = 0; r < 24; ++r)
      for (int c = 0; c < 30; ++c) out += "   <tile gid=\"" + std::to_string(gid(c, r)) + "\"/>\n";
    return out + "  </data>\n </layer>\n";
  };
  // Sheet tile (x, y) is id 1 + 55 y + x.
  const int row = 55 * (kTileY / 16) + 1;
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" "
      "width=\"30\" height=\"24\" tilewidth=\"16\" tileheight=\"16\">\n <properties>\n"
      "  <property name=\"mapWidth\" value=\"1\"/>\n  <property name=\"mapHeight\" value=\"1\"/>\n"
      " </properties>\n"
      " <tileset firstgid=\"1\" name=\"temple\" tilewidth=\"16\" tileheight=\"16\">\n"
      "  <image source=\"../../../img/background_firetemple_tilesheet_b.png\" width=\"880\" "
      "height=\"2048\"/>\n"
      " </tileset>\n";
  text +=
      layer("BG", [row](int c, int r) { return r < 21 && c % 8 >= 4 && c % 8 <= 5 ? row + kBackX / 16 : 0; });
  text += layer("Tiles", [row](int, int r) {
    return r == 21 ? row + kSurfaceX / 16 : r > 21 ? row + kGroundX / 16 : 0;
  });
  text +=
      " <objectgroup name=\"collision\">\n"
      "  <object id=\"1\" type=\"NORMAL\" x=\"0\" y=\"336\" width=\"480\" height=\"48\"/>\n"
      " </objectgroup>\n</map>\n";
  write(path, text);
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
        {"A4_climb", "CLIMB", "1|1|1", Bend::Climb, kUp | kUpFirst | kClosedRight},
        {"A5_towerl", "CLOCK_TOWER_LEFT", "1|1|1", Bend::Low, kClosedLeft | kFromBelow}}},
      {"zezeziduz",
       {{"A1_rndtops", "ROOFTOPS", "2|2|3", Bend::Free},
        {"A6_ascent", "ASCENT", "1|1|1", Bend::Flat, kDown | kClosedRight},
        {"A11_freefall", "FREEFALL", "2|2|3", Bend::Fall, kClosedLeft | kClosedRight | kDown | kFromAbove},
        {"A12_open_transition", "TRANSITION", "1|1|1", Bend::Low,
         kClosedLeft | kClosedRight | kDown | kFromAbove}}},
      {"revuraza",
       {{"A1_leftrightflat", "LEFTRIGHTFLAT", "2|2|3", Bend::Free},
        {"A4_zigzagupdown", "ZIGZAGUPDOWN", "1|1|1", Bend::Climb, kUp | kClosedRight},
        {"A6_challenge", "CHALLENGE", "1|1|1", Bend::Climb, kClosedLeft | kClosedRight | kUp | kFromBelow},
        {"A9_spire", "SPIRE", "1|1|1", Bend::Climb, kClosedLeft | kFromBelow}}},
      {"rovarorev",
       {{"A1_zigzag", "ZIGZAG", "2|3|3", Bend::Free},
        {"A3_dpad", "DPADS", "1|2|2", Bend::Free},
        {"A6_mainframe", "MAINFRAME", "2|2|3", Bend::Free}}},
      {"tutorial", {{"1_basics", "TUTORIAL", "2", Bend::Single}, {"2_jumps", "TUTORIAL", "1", Bend::Single}}},
  };
  for (const Theme& t : themes) {
    std::string list = "/ code|phase|rooms at tier 0|tier 1|tier 2\n";
    std::string campaign = "/ the campaign's phases\n";
    int code = 1;
    for (const Phase& p : t.phases) {
      list += std::to_string(code) + "|" + p.name + "|" + p.counts + "\n";
      campaign += std::to_string(code) + "|" + p.name + "|1\n";
      ++code;
      if (std::string(t.folder) == "tutorial")
        writeTutorialPhase(tmx / t.folder / p.name, p);
      else
        // A first level's shooters wait in its last phase.
        writePhaseFolder(tmx, std::string(t.folder) + "/" + p.name, p, true, &p == &t.phases.back());
    }
    write(tmx / t.folder / "phaselist", list);
    write(tmx / t.folder / "phaselist_mm", campaign);
    if (std::string(t.folder) != "tutorial") writeBonusPieces(tmx / t.folder / "bonus");

    writeNamedPieces(tmx / t.folder / "std", std::string(t.folder) == "zezeziduz", false,
                     std::string(t.folder) == "tutorial" ? standInTileRow(14) : kStandInTileRow);
    if (std::string(t.folder) == "tutorial") writeTutorialEnds(tmx / t.folder / "std");
  }
  // The stages of themes 8 and 9 have no phase list: their levels run from
  // the start piece through the boss sequence to the end, all read from the
  // theme's own "std" folder, so those pieces hold the level's walkers.
  for (const auto& [folder, theme] : {std::pair<const char*, int>{"dustria", 8}, {"watergrav", 9}}) {
    writeNamedPieces(tmx / folder / "std", false, true, standInTileRow(theme));
    writeBonusPieces(tmx / folder / "bonus", standInTileRow(theme));
  }
  // The final boss phase of the Zezeziduz boss stage.
  writePhaseFolder(tmx, "zezeziduz/f_boss", {"f_boss", "BOSS", "3", Bend::Free}, false);
  writeTitleMap(tmx / "bt/std/menu.tmx");
}

/*
 * Maps a decoration id and its short piece code to a sprite frame number. The id picks one of four
 * rule sets, and the last set also takes ids outside the list, because the frame lookup does not
 * consult the id test. Nothing here keeps state, so calls may come in any order.
 */
#include "game/level/decor_pieces.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array<std::string_view, 18> kPieceDecor = {
    "EC_LIGHTSTRIP",   "CZ_CLOCK",      "CZ_CYLINDER",  "CZ_GEARSHAFT",    "HV_DLEDGE",
    "HV_LLEDGE",       "HV_DWIN",       "HV_LWIN",      "HV_BGWALLLEDGER", "HV_BGWALLLEDGEL",
    "HV_BGWALLPILLAR", "PN_PILLAR",     "PN_BGPILLAR",  "PN_STONEPLATE",   "PN_RAILM",
    "PN_LIGHTSTIP",    "DV_BWALLTRACE", "DV_GWALLTRACE"};

struct CodeFrame {
  std::string_view code;
  std::int32_t frame;
};
// Two letters compare the code's first two characters, three the whole code.
constexpr CodeFrame kStripFrames[] = {
    {"MX", 0},  {"LX", 1},  {"HX0", 2}, {"HX1", 3},  {"HX2", 4},  {"HX3", 5}, {"RX", 6},
    {"TX", 7},  {"VX0", 8}, {"VX1", 9}, {"VX2", 10}, {"VX3", 11}, {"BX", 12}, {"TL", 13},
    {"TR", 14}, {"BL", 15}, {"BR", 16}, {"CT", 17},  {"CB", 18},  {"CR", 19}, {"CL", 20}};
}  // namespace

bool isPieceDecor(std::string_view id) {
  return std::find(kPieceDecor.begin(), kPieceDecor.end(), id) != kPieceDecor.end();
}

std::int32_t decorPieceFrame(std::string_view id, std::string_view code) {
  if (id == "CZ_CLOCK") {
    if (code == "B0") return 0;
    if (code == "T0" || code == "T1") return 1;
    if (code == "M0") return 2;
    if (code == "M1") return 3;
    return 0;
  }
  if (id == "HV_BGWALLLEDGEL" || id == "HV_BGWALLLEDGER") {
    if (code.size() == 2 && code[0] == 'L' && code[1] >= '0' && code[1] <= '3') return 0;
    if (code == "M0") return 3;
    if (code == "M1") return 1;
    if (code == "M2") return 4;
    if (code == "M3") return 2;
    if (code.size() == 2 && code[0] == 'R' && code[1] >= '0' && code[1] <= '3') return 5;
    return 0;
  }
  if (id == "EC_LIGHTSTRIP" || id == "CZ_GEARSHAFT" || id == "DV_GWALLTRACE" || id == "DV_BWALLTRACE") {
    // Two-letter entries match by prefix, so MX0 and MX3 both give 0, while HX2 needs its own
    // entry and gives 4. A bare HX matches no entry and falls to 0.
    for (const CodeFrame& e : kStripFrames)
      if (e.code.size() == 2 ? code.starts_with(e.code) : code == e.code) return e.frame;
    return 0;
  }
  // An empty code is not one the editor writes; it takes the first frame.
  if (code.empty()) return 0;
  switch (code[0]) {
    case 'T':
    case 'L': return 0;
    case 'B':
    case 'R': return 1;
    // Other letters start at frame 2, so M0 gives 2 and M3 gives 5. A missing or non-digit second
    // character counts as 0.
    default: return (code.size() > 1 && code[1] >= '0' && code[1] <= '9' ? code[1] - '0' : 0) + 2;
  }
}

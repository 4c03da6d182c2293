// The crystal cluster: pieces that light up while a player stands among them.
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"

namespace {
struct PieceType {
  float y;
  const char* suffix;
};
// A type outside 0 to 6 falls back to the first entry.
PieceType pieceType(int type) {
  static constexpr PieceType kTypes[] = {{1.0f, "1"}, {1.5f, "2"}, {2.0f, "3"}, {4.0f, "4"},
                                         {3.0f, "5"}, {8.0f, "6"}, {8.0f, "7"}};
  return type >= 0 && type < 7 ? kTypes[type] : kTypes[0];
}
struct Piece {
  float x;
  int type;
};
// Gives the x offset and type of each piece. The first piece of variant 0, {2, 3}, stands at x 2
// with height offset 4 and suffix "4". An unknown variant gives an empty list, so the cluster has
// no pieces and draws nothing.
const std::vector<Piece>& variantPieces(std::int32_t variant) {
  static const std::vector<Piece> kVariants[4] = {
      {{2, 3}, {-1, 2}, {-3, 1}, {4, 1}, {5, 0}, {-4, 0}},
      {{2, 2}, {-3, 1}, {-1, 1}, {4, 1}, {5, 0}, {-4, 0}},
      {{-3, 1}, {-1, 1}, {0, 0}, {-4, 0}, {1, 0}, {-5, 0}},
      {{-1, 3}, {2, 2}, {-4, 1}, {3, 1}, {4, 0}, {-5, 0}, {-6, 0}, {-7, 0}, {5, 0}, {6, 0}}};
  static const std::vector<Piece> kNone;
  return variant >= 0 && variant < 4 ? kVariants[variant] : kNone;
}
}  // namespace

ECCrystal::ECCrystal(std::uint32_t flagWord, const SpawnEntry& entry)
    : Machine(physicsWorld, static_cast<std::int32_t>(flagWord), 33, false, entry) {
  pieces.reserve(16);
  // The pieces must exist before playAll, which reaches only those already added.
  for (const Piece& p : variantPieces(entry.param)) addPiece(p.x, p.type);
  playAll("off");
}

ECCrystal::~ECCrystal() = default;

// Pieces, offsets and suffixes grow together and share one index. A failed copy is stored as null
// to keep them in step.
void ECCrystal::addPiece(float x, int type) {
  pieces.push_back(copyFx(109));
  pieceCount = static_cast<int>(pieces.size());
  const PieceType t = pieceType(type);
  offsets.emplace_back(x, t.y);
  suffixes.emplace_back(t.suffix);
}

// Joins prefix and suffix, so "off" becomes "off4" on a piece with suffix "4".
void ECCrystal::playAll(const std::string& prefix) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(pieceCount) && i < suffixes.size(); ++i)
    if (pieces[i]) pieces[i]->playAnimation(prefix + suffixes[i], false);
}

void ECCrystal::draw(double clock, int) {
  // The first piece speaks for the cluster, since playAll starts all of them together. Without it
  // the name is empty, neither branch matches, and the clips stay as they are.
  const std::string name = !pieces.empty() && pieces[0] ? pieces[0]->currentAnimationName() : std::string();
  // Prefixes are compared because the names end in the piece's suffix. Each branch moves the name
  // out of its own test, so a clip is not restarted on every draw.
  if (playerAt == -1 && (name.starts_with("lightup") || name.starts_with("on"))) {
    playAll("deactivate");
  } else if (!inRange && playerAt != -1 && (name.starts_with("off") || name.starts_with("deact"))) {
    playAll("lightup");
  }
  // Too short an outline stops only the drawing; the clip changes above have already been made.
  if (outlinePoints.size() < 3) return;
  const float x = anchor.x, y = anchor.y;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i]) continue;
    pieces[i]->update(clock);
    pieces[i]->draw(x + offsets[i].x, y + offsets[i].y, false, false, false,
                    labelState != kLabelOpen ? 0.5f : 1.0f, false, true, false, 0, -1);
  }
}

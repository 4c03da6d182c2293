// The prototype room's screen: what it shows of the room's offer.
#include <array>

#include "game/core/game_globals.h"
#include "game/fx/fx_registry.h"
#include "game/objects/object_services.h"
#include "game/render/drawable.h"
#include "game/saves/text_tables.h"
#include "platform/win32/crt.h"

namespace {
struct BonusKind {
  const char* key;
  std::int32_t icon, factor;
};
constexpr std::array<BonusKind, 7> kBonusKinds = {{{"pmmaxhp", 406, 1},
                                                   {"pmnuts", 5, 5},
                                                   {"pmatkstr", 466, 1},
                                                   {"pmpwrstr", 404, 1},
                                                   {"helpsoulchip", 7, 5},
                                                   {"pickup_potentia", 852, 2},
                                                   {nullptr, 0, 1}}};
constexpr std::int32_t kLastItemId = 1022;
}  // namespace

ProtoScreen::ProtoScreen(const SpawnEntry& entry) {
  kind = 202;
  if (entry.outline.size() >= 4)
    anchor.Set((entry.outline[0].x + entry.outline[1].x) / 2, entry.outline[0].y);
  storedX = spawnX = anchor.x;
  storedY = spawnY = anchor.y;
  // The room never culls the screen.
  floatValue50 = 9999;
  drawable = copyFx(17);
}

void ProtoScreen::setOffer(std::int32_t top, std::int32_t middle, std::int32_t value,
                           std::int32_t bonusKind) {
  offer = {top, middle, value, bonusKind};
  offerSet = true;
  middleItem = middle;
  topItem = top;
  std::int32_t v = value < 0 ? 2 * value : value;
  std::u16string stat;
  if (bonusKind >= 0 && bonusKind <= 6) {
    const BonusKind& k = kBonusKinds[static_cast<std::size_t>(bonusKind)];
    if (k.key) stat = textByKey(k.key);
    bonusIcon = k.icon;
    v *= k.factor;
  }
  bonusText = crt::wformat(u"%ls%d %ls", value >= 1 ? u"+" : u"", v, stat.c_str());
}

void ProtoScreen::draw(double clock, int) {
  if (!drawable) return;
  drawable->update(clock);
  drawable->draw(anchor.x, anchor.y, false, facingFlag, false, 1.0f, false, false, false, 0, -1);
}

ProtoOffer checkedProtoOffer(std::int32_t first, std::int32_t second, std::int32_t bonusKind,
                             std::int32_t difference) {
  // A peer's ids index the icon and item tables: outside them they show nothing.
  const auto item = [](std::int32_t id) { return id < 0 || id > kLastItemId ? 0 : id; };
  return {item(first), item(second), bonusKind < 0 || bonusKind > 5 ? 6 : bonusKind, difference};
}

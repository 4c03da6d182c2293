// The prototype room's screen: what it shows of the room's offer.
#include <array>

#include "game/core/game_globals.h"
#include "game/core/text_tables.h"
#include "game/objects/level_object.h"
#include "game/objects/object_services.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/render/ui_element.h"
#include "game/run/item_records.h"
#include "platform/win32/crt.h"

namespace {
// One row of the bonus table: the text key for the stat's name, an index into
// uiTextures.itemIcons, and the multiplier setOffer applies to the value.
struct BonusKind {
  const char* key;
  std::int32_t icon, factor;
};
// Indexed directly by bonusKind, so the order of rows is significant. The last row, 6, is the
// blank one: its null key leaves the stat name empty and its icon 0 makes draw skip the bonus row.
constexpr std::array<BonusKind, 7> kBonusKinds = {{{"pmmaxhp", 406, 1},
                                                   {"pmnuts", 5, 5},
                                                   {"pmatkstr", 466, 1},
                                                   {"pmpwrstr", 404, 1},
                                                   {"helpsoulchip", 7, 5},
                                                   {"pickup_potentia", 852, 2},
                                                   {nullptr, 0, 1}}};
constexpr std::int32_t kLastItemId = 1022;

// A 2 x 2 icon square, x from x0, y from y0, relative to the anchor.
std::unique_ptr<Mesh> iconSquare(float x0, float y0) {
  // The corners run around the square from (x0, y0), and v falls from 1 to 0 as y rises. With (-4,
  // 1.5) the square covers x -4 to -2 and y 1.5 to 3.5.
  const float xs[4] = {x0, x0, x0 + 2, x0 + 2}, ys[4] = {y0, y0 + 2, y0 + 2, y0};
  const float us[4] = {0, 0, 1, 1}, vs[4] = {1, 0, 0, 1};
  return makeFlatQuad(xs, ys, us, vs, -1);
}

std::unique_ptr<FloatingText> label(float x, float y) {
  auto t = std::make_unique<FloatingText>(x, y, 1000.0f, u"", 99, 1);
  t->x = x;  // exact, as the screen lays them out
  t->red = t->green = t->blue = 255;
  t->fade = 0;
  t->mayExpire = false;
  t->duration = 1000;
  t->endTime = t->startTime + 1000;
  return t;
}

// Gives a null texture for an id outside the icon list, so callers need no range check of their
// own.
std::shared_ptr<Texture> iconOf(std::int32_t id) {
  return id >= 0 && static_cast<std::size_t>(id) < uiTextures.itemIcons.size()
             ? uiTextures.itemIcons[static_cast<std::size_t>(id)]
             : nullptr;
}

void drawIcon(Mesh* m, std::int32_t id) {
  if (!m) return;
  setSamplerTexture(0, iconOf(id));
  m->draw("", -1, 0);
}
}  // namespace

ProtoScreen::ProtoScreen() { kind = 202; }
ProtoScreen::~ProtoScreen() = default;

ProtoScreen::ProtoScreen(const SpawnEntry& entry) {
  kind = 202;
  // The anchor is midway between the first two outline points in x, at the first point's y: x
  // values of 10 and 14 give 12. With fewer than four points the anchor is left as it was.
  if (entry.outline.size() >= 4)
    anchor.Set((entry.outline[0].x + entry.outline[1].x) / 2, entry.outline[0].y);
  storedX = spawnX = anchor.x;
  storedY = spawnY = anchor.y;
  // The room never culls the screen.
  floatValue50 = 9999;
  drawable = copyFx(17);
  // Rows are 2.5 apart. Icon squares are relative to the anchor and get moved in draw, while
  // labels take absolute positions here, so a later change of anchor would not move the labels.
  topIcon = iconSquare(-4, 1.5f);
  middleIcon = iconSquare(-4, -1);
  bonusIconMesh = iconSquare(-4, -3.5f);
  topLabel = label(anchor.x + 2, anchor.y + 3.0f);
  middleLabel = label(anchor.x + 2, anchor.y + 0.5f);
  bonusLabel = label(anchor.x + 2, anchor.y - 2.0f);
}

void ProtoScreen::setOffer(std::int32_t top, std::int32_t middle, std::int32_t value,
                           std::int32_t bonusKind) {
  middleItem = middle;
  if (middleLabel) middleLabel->text = itemDisplayName(middle);
  topItem = top;
  if (topLabel) topLabel->text = itemDisplayName(top);
  // Negative values count double before the factor: -3 with kind 1 becomes -6, then -30. A value
  // of 3 with kind 5 gives "+6".
  std::int32_t v = value < 0 ? 2 * value : value;
  std::u16string stat;
  if (bonusKind >= 0 && bonusKind <= 6) {
    const BonusKind& k = kBonusKinds[static_cast<std::size_t>(bonusKind)];
    if (k.key) stat = textByKey(k.key);
    bonusIcon = k.icon;
    v *= k.factor;
  }
  bonusText = crt::wformat(u"%ls%d %ls", value >= 1 ? u"+" : u"", v, stat.c_str());
  if (bonusLabel) bonusLabel->text = bonusText;
}

void ProtoScreen::draw(double clock, int) {
  if (drawable) {
    drawable->update(clock);
    drawable->draw(anchor.x, anchor.y, false, facingFlag, false, 1.0f, false, false, false, 0, -1);
  }
  // The icon meshes hold anchor-relative corners, so this translation must be set before they are
  // drawn.
  setShaderMatrix("World", Matrix4::translation(anchor.x, anchor.y, 0).data());
  drawIcon(middleIcon.get(), middleItem);
  drawIcon(topIcon.get(), topItem);
  if (bonusIcon != 0) drawIcon(bonusIconMesh.get(), bonusIcon);
  if (middleLabel) middleLabel->draw(999, -1, 0);
  if (topLabel) topLabel->draw(999, -1, 0);
  if (bonusIcon != 0 && bonusLabel) bonusLabel->draw(999, -1, 0);
}

ProtoOffer checkedProtoOffer(std::int32_t first, std::int32_t second, std::int32_t bonusKind,
                             std::int32_t difference) {
  // A peer's ids index the icon and item tables: outside them they show nothing.
  const auto item = [](std::int32_t id) { return id < 0 || id > kLastItemId ? 0 : id; };
  // Kinds outside 0 to 5 become 6, the blank row; the difference passes through unchanged.
  return {item(first), item(second), bonusKind < 0 || bonusKind > 5 ? 6 : bonusKind, difference};
}

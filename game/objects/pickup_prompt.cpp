// How a pickup shows: its own picture (a nut, a heart, a shield...) or an
// item's icon in its ring, whose it is when reserved, and the take-or-reroll
// prompt of an item a local player touches.
#include <string>

#include "game/objects/level_object.h"
#include "game/objects/world_objects.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/render/text_font.h"
#include "game/render/ui_element.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

void Pickup::setReservedFor(std::int64_t netId) {
  reservedFor = netId;
  reservedPrompt.clear();
  if (netId < 0) return;
  for (const sPlayer* p : worldLists.players)
    if (p && p->netId == netId) {
      reservedPrompt = p->index == 0 ? u"P1" : u"P2";
      return;
    }
}

Pickup::~Pickup() {
  if (peerMade_) --peerMadeAlive_;
}

namespace {
// The picture of a pickup: the effect sheet it copies and what it plays
// there, a name or a number (0 for none). Items show their icon in the ring;
// the rest of the basic pickups have no picture of their own.
struct PickupLook {
  int fx = 0;
  const char* name = nullptr;
  int number = 0;
};
constexpr int kPickupsFx = 381, kItemRingFx = 397;

PickupLook pickupLook(int itemId) {
  switch (itemId) {
    case 1: return {kPickupsFx, "healthsmall"};
    case 2: return {kPickupsFx, "healthbig"};
    case 3: return {382, nullptr, 2};  // energy, small and big
    case 4: return {383, nullptr, 2};
    case 5: return {kPickupsFx, "nutsmall"};
    case 6: return {kPickupsFx, "nutbig"};
    case 7: return {384, "loop"};  // the banked currencies: memoria, potentia, the third
    case 851: return {kPickupsFx, "armor"};
    case 852: return {385, "loop"};
    case 853: return {386, "loop"};
    default: return isItemPickup(itemId) ? PickupLook{kItemRingFx, "glint"} : PickupLook{};
  }
}
}  // namespace

void Pickup::updateLook() {
  if (lookItem == itemId) return;
  lookItem = itemId;
  drawable.reset();
  const PickupLook look = pickupLook(itemId);
  if (look.fx == 0) return;
  drawable = copyFx(look.fx);
  if (!drawable) return;
  const bool playing = look.name ? drawable->playAnimation(look.name, false)
                                 : drawable->playAnimationIndex(look.number, false, 0);
  // A sheet without the frame (not loaded, or another set of art) leaves the
  // pickup to its icon.
  if (!playing) drawable.reset();
}

void Pickup::draw(double clock, int) {
  if (!visible) return;
  const b2Vec2 at = getPosition();
  updateLook();  // a reroll changes the item, and with it the picture
  const bool ring = drawable && pickupLook(itemId).fx == kItemRingFx;
  if (drawable) {
    drawable->update(clock);
    drawable->draw(at.x, at.y, true, false, false, 1, false, false, false, 0, 0);
  }
  const auto id = static_cast<std::size_t>(itemId);
  if ((!drawable || ring) && itemId >= 0 && id < uiTextures.itemIcons.size() && uiTextures.itemIcons[id]) {
    if (!iconMesh) {
      const float xs[4] = {-0.5f, -0.5f, 0.5f, 0.5f}, ys[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
      const float us[4] = {0, 0, 1, 1}, vs[4] = {1, 0, 0, 1};
      iconMesh = makeFlatQuad(xs, ys, us, vs, -1);
    }
    if (iconMesh) {
      setShaderMatrix("World", Matrix4::translation(at.x, at.y, 0).data());
      setSamplerTexture(0, uiTextures.itemIcons[id]);
      iconMesh->draw("", -1, 0);
    }
  }
  // The level rules renew the touch every frame, drawn or not.
  if (promptPlayer >= 0) {
    if (!prompt && makeObjectPrompt) prompt = makeObjectPrompt(2, false, nullptr, at.x, at.y);
    // A pickup's own free rerolls make it the free kind of prompt.
    if (prompt) prompt->draw(1, freeRerolls > 0 ? 4 : 2, promptPlayer, 0, 500, at.x, at.y);
  }
  if (reservedPrompt.empty()) return;
  FontSlot& slot = fontSlots.activeFonts[0];
  drawWText(reservedPrompt, slot.plain.get(), slot.outlined.get(), TextBox{at.x, at.y + 1.5, 256, 256}, 6,
            textColour(255, 255, 255, 255), textColour(32, 32, 32, 255), true);
}

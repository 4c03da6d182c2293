// How a pickup shows: its item's icon, whose it is when reserved, and the
// take-or-reroll prompt of an item a local player touches.
#include <string>

#include "game/objects/level_object.h"
#include "game/objects/world_objects.h"
#include "game/render/draw_state.h"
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

Pickup::~Pickup() = default;

void Pickup::draw(double, int) {
  if (!visible) return;
  const b2Vec2 at = getPosition();
  const auto id = static_cast<std::size_t>(itemId);
  if (itemId >= 0 && id < uiTextures.itemIcons.size() && uiTextures.itemIcons[id]) {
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

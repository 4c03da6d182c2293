// The prompt a reserved pickup shows: whose it is.
#include <string>

#include "game/objects/world_objects.h"
#include "game/render/draw_state.h"
#include "game/render/text_font.h"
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

void Pickup::draw(double, int) {
  if (reservedPrompt.empty() || !visible) return;
  const b2Vec2 at = getPosition();
  FontSlot& slot = activeFonts[0];
  drawWText(reservedPrompt, slot.plain.get(), slot.outlined.get(), TextBox{at.x, at.y + 1.5, 256, 256}, 6,
            textColour(255, 255, 255, 255), textColour(32, 32, 32, 255), true);
}

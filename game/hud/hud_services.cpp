#include "game/hud/hud_services.h"

#include "game/core/game_globals.h"
#include "game/render/render_helpers.h"
#include "game/run/run_rules.h"
#include "game/world/world_object.h"
#include "platform/win32/crt.h"

void ScreenFade::init(int, int) { loadTexture(black, "img/black.dds"); }

void BossBanner::show(int, int) { ++shows; }

void LevelChallenge::rollDeck() {
  deck.clear();
  while (deck.size() < 50) deck.push_back(crt::rand());
}

namespace {
int takeDeckValue() {
  auto& deck = LevelChallenge::deck;
  if (deck.empty()) return crt::rand();
  const int r = deck.back();
  deck.pop_back();
  return r;
}
}  // namespace

void LevelChallenge::choose(int kind_, int subKind_, int param_) {
  kind = kind_, subKind = subKind_, param = param_;
  breachTime = 0;
  breachPending = breachLocal = false;
  if (kind != 0) return;
  subKind = takeDeckValue() % 5;
  if (subKind == 3 && difficultyLevel() < 3) subKind = 0;
  switch (subKind) {
    case 0: kind = takeDeckValue() % 2 ? 1 : 2; break;
    case 1: kind = 2; break;
    case 2: kind = 7; break;
    case 3: kind = 1; break;
    default: kind = 1; param = crt::rand() % 4;
  }
}

void setFlashUntil(sUnit& unit, double time) { unit.flashUntil = time; }

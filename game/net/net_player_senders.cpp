#include "game/net/net_player_senders.h"

#include <string>

#include "game/core/game_globals.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"

namespace {
bool inSession() { return netSession.isHost() || netSession.isClient(); }
std::string number(long long n) { return std::to_string(n); }
// The gone effect of a group's other pickups, as the claim's answer shows it.
constexpr int kGoneEffect = 73, kGoneFlags = 0x4000;
}  // namespace

// No caller yet: the player's controls have no trade of maximum energy.
void sendEnergyTrade(int player, int n) {
  if (inSession()) netSession.queueMessage("insan " + number(player) + " " + number(n));
}

void sendEnergyCost(int amount) {
  if (amount != 0 && netSession.isClient()) netSession.queueMessage("memen " + number(amount));
}

// No caller yet: no input of the player's ends or sets off one of its own shots.
void sendShotDismissed(int unitId) {
  if (inSession()) netSession.queueMessage("aprojk " + number(unitId));
}

// No caller yet either, for the same reason: the input that sets off a shot
// of the player's before it hits (running its impact first) is not built.
void sendShotSetOff(int unitId) {
  if (inSession()) netSession.queueMessage("aprojt " + number(unitId));
}

// The direct choice of a weapon ("sw" with 0 and the chosen entry) has no
// writer: the player's controls have no key that chooses an entry, only the
// cycle key; the pause menu's swap writes its own "sw".
void sendWeaponCycle(int player, bool previous) {
  if (inSession()) netSession.queueMessage("cycl " + number(player) + (previous ? " 1" : " 0"));
}

// No caller yet: no item of the item tables grants further items.
void sendGrantedItems(int player, const std::vector<int>& items) {
  if (!inSession() || items.empty()) return;
  std::string line = "protoga " + number(player) + " " + number(static_cast<long long>(items.size()));
  for (std::size_t i = 0; i < 3; ++i) line += " " + number(i < items.size() ? items[i] : 0);
  netPump.requests.levelOutbox.push_back(line);
}

// Not called yet: a player's shot that smashes a vending machine (the shots'
// contact rules) breaks it on this machine only, and announces none of its
// pickups; until that rule sends this line a partner does not see the break.
void sendMachineBroken(int machineId) {
  if (netSession.isHost()) netSession.queueMessage("amt " + number(machineId));
}

void sendFall(int player) {
  if (inSession())
    netSession.queueMessage("tf " + number(player) + " " +
                            number(static_cast<long long>(netPump.stateLineCounter)));
}

void sendCampaignMapRequest() {
  if (netSession.isClient()) netSession.queueMessage("csreq");
}

void sendCharacterTaken(std::uint64_t userId) {
  if (!inSession()) return;
  netSession.queueMessage("ccn " + number(static_cast<long long>(userId)) + " 1");
  if (!netWorld) return;
  for (NetPlayer* p : netWorld->players())
    if (p->userId() == userId) {
      const auto [x, y] = p->position();
      netWorld->addEffect(459, x, y, p);
      return;
    }
}

bool sendPickupClaim(int resultCode, int saleKind, int player, int pickupId, int slotChoice, bool energy) {
  if (resultCode != 14 || saleKind == 3 || saleKind == 4 || !netSession.isClient()) return false;
  netSession.queueMessage("qi " + number(player) + " " + number(pickupId) + " " + number(slotChoice) +
                          (energy ? " 1" : " 0"));
  return true;
}

void sendRerollRequest(int pickupId) {
  if (netSession.isClient()) netSession.queueMessage("rerollreq " + number(pickupId));
}

void removeTakenPickupGroup(int pickupId, int group) {
  if (netSession.isHost()) removePickupGroupOthers(pickupId, group);
}

void removePickupGroupOthers(int pickupId, int group) {
  if (group == 0 || !netWorld) return;
  for (NetPickup* p : netWorld->pickups()) {
    if (p->group() != group || p->dead() || p->pickupId() == pickupId) continue;
    p->markDead(gameClocks.gameClock);
    p->setVelocity(0, 0);
    p->setGravityScale(0);
    const auto [x, y] = p->position();
    netWorld->addEffect(kGoneEffect, x, y, nullptr, kGoneFlags);
    netSession.queueMessage("di " + number(p->pickupId()));
  }
}

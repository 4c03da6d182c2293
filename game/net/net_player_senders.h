// The lines a machine sends about its own players' play: what they traded,
// spent, fired, cycled, were granted, broke open, fell into, asked for and
// took. Each sends only in a co-op session, and only where its receiver
// expects it (host, client or either).
#pragma once
#include <cstdint>
#include <vector>

// "insan %d %d": the local player traded n units of maximum energy.
void sendEnergyTrade(int player, int n);
// "memen %d": a client reports the currency its energy use cost since the
// last report; nothing when it is 0.
void sendEnergyCost(int amount);
// "aprojk %d" / "aprojt %d": the local player ended, or set off, one of its
// own projectiles.
void sendShotDismissed(int unitId);
void sendShotSetOff(int unitId);
// "cycl %d 0" (next weapon) / "cycl %d 1" (previous weapon).
void sendWeaponCycle(int player, bool previous);
// "protoga %d %d %d %d %d" through the level's outbox: the player number,
// the count and the first three items an item granted (0 past the count).
void sendGrantedItems(int player, const std::vector<int>& items);
// "amt %d": the host broke a machine open.
void sendMachineBroken(int machineId);
// "tf %d %d": the local player fell into a pit, with the state line counter.
void sendFall(int player);
// "csreq": a client's player used the campaign-map machine.
void sendCampaignMapRequest();
// "ccn %lld 1": a player took a character at a pod; the pod's effect (459)
// shows at the player.
void sendCharacterTaken(std::uint64_t userId);
// "qi %d %d %d %d": a client's player touched a pickup the host decides
// (result code 14), unless it is a sale of kind 3 or 4; true when it went out.
bool sendPickupClaim(int resultCode, int saleKind, int player, int pickupId, int slotChoice, bool energy);
// "rerollreq %d": a client's player used a reroll on a pickup.
void sendRerollRequest(int pickupId);
// The host took a pickup of a group: the group's other pickups stop where
// they lie, show they are gone and each is sent as "di %d".
void removeTakenPickupGroup(int pickupId, int group);
// The same for whoever decides the claim: the host's claim handler too.
void removePickupGroupOthers(int pickupId, int group);

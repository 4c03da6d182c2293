// The pickup, shop and campaign-map lines. The host decides every claim;
// clients only ask ("qi", "qci") and apply the answers.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/net/net_cmd_support.h"
#include "game/net/net_commands.h"
#include "game/net/net_player_senders.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"

namespace {

// No host writes more cells than a campaign map holds.
constexpr int kCampaignCellLimit = 256;
// The flash of an alternative that went because another of its group was taken.
constexpr int kAlternativeGoneFlags = 0x4000;

// Both -1 and 9999 leave the pickup open to anyone. Any other value is a single player's number:
// 10 admits player 10 alone.
bool reservationAllows(int reservedFor, int number) {
  return reservedFor == -1 || reservedFor == 9999 || reservedFor == number;
}

void queueLine(const std::string& line) { netSession.queueMessage(line); }

// The fields in order are x, y, x speed, y speed, item, pickup id, price, reservation, group,
// sale, personal and reroll seed. Positions and speeds come in hundredths, so 150 is 1.5.
void onCreatePickup(NetCommandLine& line) {
  int f[12] = {};
  bool present[12] = {};
  for (int i = 0; i < 12; ++i) {
    const char* w = line.word();
    // Past the end of a short line the word is empty. The personal flag below counts only if its
    // word was really there.
    present[i] = *w != 0;
    f[i] = NetCommandLine::toInt(w);
  }
  // The item number is checked before anything is built from it, since it comes straight from a
  // peer.
  if (!netInRange(f[4], kNetItemLimit)) {
    netDropLine("item out of range", line);
    return;
  }
  if (!netWorld) return;
  // A pickup already here is ignored before the limit is asked, so a line
  // sent again at the limit is no dropped line.
  if (netWorld->findPickup(f[5])) return;
  if (!netRoomForPeerPickup("ci")) return;
  NetPickup* p =
      netWorld->makePeerPickup(f[4], static_cast<float>(f[0]) / 100.0f, static_cast<float>(f[1]) / 100.0f);
  if (!p) return;
  netWorld->addPickup(p);
  p->setPickupId(f[5]);
  // Everything but category 0 gets a claim time 1000 ahead: at clock 5000 that is 6000, while
  // category 0 gets 5000.
  p->setClaimTime(p->category() != 0 ? gameClocks.gameClock + 1000 : gameClocks.gameClock);
  p->setPrice(f[6]);
  p->setReservedFor(f[7]);
  p->setGroup(f[8]);
  if (f[9] != 0) p->setSale(true);
  p->setPersonal(present[10] && f[10] != 0);
  p->setRerollSeed(f[11]);
  p->setVelocity(static_cast<float>(f[2]) / 100.0f, static_cast<float>(f[3]) / 100.0f);
}

// Removes each pickup with this id. One that belongs to a group flashes first, and an id that
// isn't here does nothing.
void onDeletePickup(NetCommandLine& line) {
  const int id = line.readInt();
  if (!netWorld) return;
  for (NetPickup* p : netWorld->pickups()) {
    if (p->pickupId() != id) continue;
    if (p->group() != 0) {
      const auto [x, y] = p->position();
      netWorld->addEffect(73, x, y, nullptr, kAlternativeGoneFlags);
    }
    // Must come before the destroy, because it still reads the item from the pickup. It ends the
    // wait of any player whose claim on this id was pending.
    for (NetPlayer* pl : netWorld->players()) pl->settlePendingPickup(id, p->itemId());
    netWorld->destroyPickup(p);
  }
}

// Hands `pickup` to `player` from the host's decision; the second pickup
// that equipment and swapped powers leave goes to `replacements`.
struct ClaimResult {
  // swappedItem holds the item just claimed, not the one given back; it is what the pending item
  // sync is told about.
  bool granted = false, swapped = false;
  int swappedItem = 0;
};

// Announces the new pickup to the peers at once but doesn't add it to this world; the caller keeps
// it and adds it later. Its claim time lies 2000 ahead of the game clock. Returns null, with
// nothing announced, if none could be made.
NetPickup* replacementPickup(int itemId, float x, float y, int reservedFor) {
  NetPickup* copy = netWorld->makePickup(itemId, x, y);
  if (!copy) return nullptr;
  copy->setClaimTime(gameClocks.gameClock + 2000);
  copy->setReservedFor(reservedFor);
  queueLine(copy->spawnCommand());
  return copy;
}

// The host's decision on a "qi" line. It finds the live pickup, lets the numbered player claim it,
// puts down copies or the swapped-out item, and then queues "gi" so that the clients repeat the
// result in onClaimGranted. currency is spent only once the claim has succeeded.
void onClaimPickup(NetCommandLine& line) {
  const int number = line.readInt();
  const int id = line.readInt();
  const int slot = line.readInt();
  const int energy = line.readInt();
  if (!netWorld) return;
  const int mode = slot != 0 ? 1 : 2;
  ClaimResult r;
  std::vector<NetPickup*> replacements;

  NetPickup* pickup = nullptr;
  for (NetPickup* p : netWorld->pickups())
    if (p->pickupId() == id && !p->dead()) {
      pickup = p;
      break;
    }
  if (!pickup) {
    // The pickup is already gone, perhaps to an earlier claim, so "di" makes the asking client
    // drop its copy as well.
    queueLine("di " + std::to_string(id));
    return;
  }
  // Only the host sells at these; a client never claims one.
  if (pickup->saleKind() == 3 || pickup->saleKind() == 4) {
    netDropLine("a host-only sale", line);
    return;
  }
  // Copied now because the pickup is destroyed before the group is used for the last time.
  const int group = pickup->group(), category = pickup->category(), item = pickup->itemId();
  const auto [px, py] = pickup->position();
  for (NetPlayer* player : netWorld->players()) {
    if (player->number() != number) continue;
    if (!reservationAllows(pickup->reservedFor(), number)) continue;
    const NetPickupOutcome outcome = player->claimPickup(*pickup, mode, pickup->saleKind(), slot);
    // A result of 0 is a refusal: nothing is spent, and the pickup stays where it is.
    if (outcome.result == 0) continue;
    r.granted = true;
    netWorld->spendCurrency(pickup->effectivePrice());
    // Categories 4 to 8 are equipped straight away, and so is category 3 unless the player's
    // character is 4; that character goes through the swap below instead.
    if ((category >= 4 && category <= 8) || (category == 3 && player->character() != 4)) {
      player->equipAt(gameClocks.gameClock, category, item);
      // Bought equipment is copied for each other present player, reserved for that player and
      // placed 2 higher: a pickup at y 10 leaves copies at y 12. Free equipment leaves none.
      if (pickup->effectivePrice() >= 1)
        for (NetPlayer* other : netWorld->players())
          if (other->isPresent() && other->number() != number)
            if (NetPickup* copy = replacementPickup(item, px, py + 2.0f, other->number()))
              replacements.push_back(copy);
      break;
    }
    if (category == 2 || category == 3) {
      // The player holds one such thing at a time. What was held goes back into the world under
      // the same reservation, after its slot has been emptied; with nothing held there is no swap.
      const int held = category == 2 ? player->heldPower() : player->heldItem();
      if (held == 0) break;
      if (category == 2)
        player->setHeldPower(0);
      else
        player->setHeldItem(0);
      if (NetPickup* copy = replacementPickup(held, px, py, pickup->reservedFor()))
        replacements.push_back(copy);
      r.swapped = true;
      r.swappedItem = item;
      break;
    }
    // Reached only by the categories not handled above, since those leave the loop. Code 3 passes
    // true and code 4 false.
    if (outcome.unitCode == 3 || outcome.unitCode == 4) netWorld->boostKindThreeUnits(outcome.unitCode == 3);
  }
  if (r.granted) {
    // A shared item reaches every player the reservation allows, whatever
    // the run holds once the claimant has paid: the guests' grant gives it
    // to the same players.
    if ((category == 1 || netWorld->isBankItem(item)) && !netWorld->isInstantItem(item) &&
        !pickup->personal())
      for (NetPlayer* other : netWorld->players())
        if (other->number() != number && reservationAllows(pickup->reservedFor(), other->number()))
          other->collectPickup(*pickup, mode, 0, -1);
    // Comes after the sharing above, which still reads the pickup.
    netWorld->destroyPickup(pickup);
    // The energy field is reduced to 0 or 1, whatever number the client sent.
    queueLine("gi " + std::to_string(number) + " " + std::to_string(id) + " " + std::to_string(slot) + " " +
              std::to_string(energy != 0 ? 1 : 0));
    if (r.swapped && netPeerHooks.addPendingItemSync) netPeerHooks.addPendingItemSync(number, r.swappedItem);
    // Uses the saved id and group, because the pickup itself no longer exists.
    removePickupGroupOthers(id, group);
  }
  // Added last, once the taken pickup and the others of its group are gone.
  for (NetPickup* p : replacements) netWorld->addPickup(p);
}

// Returns null if no player has the number, which a grant can meet when the claimant isn't known
// here. The world must exist.
NetPlayer* firstNumbered(int number) {
  for (NetPlayer* p : netWorld->players())
    if (p->number() == number) return p;
  return nullptr;
}

// Applies the host's decision from "gi" without judging it again. The item's category picks one of
// five paths, and each ends with the pickup being destroyed. The effects must match onClaimPickup,
// or this machine's players and currency drift from the host's.
void onClaimGranted(NetCommandLine& line) {
  const int number = line.readInt();
  const int id = line.readInt();
  int slot = line.readInt();
  const bool energy = line.readInt() != 0;
  if (!netWorld) return;
  // Taken from the slot as sent, before the range check. Slot 9 therefore gives mode 1 with slot
  // 0.
  const int mode = slot != 0 ? 1 : 2;
  if (slot < 0 || slot > 8) slot = 0;
  for (NetPickup* p : netWorld->pickups()) {
    if (p->pickupId() != id) continue;
    const int category = p->category(), item = p->itemId();
    const bool bank = netWorld->isBankItem(item);
    NetPlayer* claimant = firstNumbered(number);
    if ((category == 0 || category >= 9) && !bank && item != 432) {
      if (claimant) {
        // If a pending claim on this id was dropped, the pickup is not collected a second time.
        if (!claimant->dropPendingPickup(id)) claimant->collectPickup(*p, mode, 0, -1);
        netWorld->showPickup(item, claimant->isInBossPiece(), p->saleKind());
        if (p->effectivePrice() >= 1) netWorld->spendCurrency(p->effectivePrice());
        if (energy) claimant->spendEnergy(-1000);
      }
      // Runs for every player, even when the claimant isn't here, so that no pending claim on the
      // destroyed pickup is left over.
      for (NetPlayer* pl : netWorld->players()) pl->settlePendingPickup(id, item);
    } else if (category == 2) {
      if (claimant) {
        const NetPickupOutcome o = claimant->collectPickup(*p, mode, p->saleKind(), slot);
        netWorld->showPickup(item, claimant->isInBossPiece(), p->saleKind());
        claimant->setStateId(gameClocks.gameClock, o.itemId);
      }
    } else if (category >= 3 && category <= 8) {
      if (claimant) {
        // Character 4 keeps category 3 to 8 pickups tied to a slot, so the slot and sale kind are
        // passed on only for it; others get 0 and -1.
        const bool four = claimant->character() == 4;
        const NetPickupOutcome o =
            claimant->collectPickup(*p, mode, four ? p->saleKind() : 0, four ? slot : -1);
        netWorld->showPickup(item, claimant->isInBossPiece(), p->saleKind());
        claimant->equipNow(o.result, o.itemId);
      }
    } else if (bank || netWorld->isInstantItem(item)) {
      // Counted once on each machine, for its own player.
      if (item != 432 && item != 433)
        if (NetPlayer* local = netWorld->localPlayer()) local->collectPickup(*p, mode, 0, -1);
      netWorld->showPickup(item, false, p->saleKind());
    } else {
      for (NetPlayer* pl : netWorld->players()) {
        const bool isClaimant = pl == claimant;
        // A personal pickup goes to the claimant alone, a shared one to each player the
        // reservation allows. With reservation 10 only player 10 gets it; with -1 everybody does.
        if (!(isClaimant || !p->personal()) || !reservationAllows(p->reservedFor(), pl->number())) continue;
        const NetPickupOutcome o = pl->collectPickup(*p, mode, 0, -1);
        if (o.unitCode == 3 || o.unitCode == 4) netWorld->boostKindThreeUnits(o.unitCode == 3);
        // Paid once, on the claimant's turn, however many players receive the item.
        if (isClaimant && p->effectivePrice() >= 1) netWorld->spendCurrency(p->effectivePrice());
      }
    }
    netWorld->destroyPickup(p);
  }
}

// Builds "+", the amount, a space, the name and the suffix, cut to 64 UTF-16 units. Copying byte
// by byte works because the number part is plain ASCII.
std::u16string gainText(int amount, const std::u16string& name, const char16_t* suffix) {
  const std::string n = "+" + std::to_string(amount) + " ";
  std::u16string text(n.begin(), n.end());
  text += name;
  text += suffix;
  return text.substr(0, 64);
}

// Kind 0 adds memoria and kind 1 potentia. Another kind only updates the time of the last gain and
// then leaves without text, gain or statistic.
void onBankGain(NetCommandLine& line) {
  line.beginExact();
  const int kind = line.exactInt();
  const int amount = line.exactInt();
  if (!netWorld) return;
  netWorld->setLastBankGain(gameClocks.gameClock);
  std::u16string text;
  // An amount of 1 gets its own text and the sad suffix, 2 to 4 get no suffix, and 5 or more get
  // the exclamation marks.
  if (kind == 0) {
    if (amount == 1)
      text = gainText(amount, netWorld->textById(553), u". :(");
    else
      text = gainText(amount, netWorld->textById(554), amount >= 5 ? u"!!" : u"");
  } else if (kind == 1) {
    text = gainText(amount, netWorld->textByKey("pickup_potentia"), u"!!");
  } else {
    return;
  }
  // The text floats only above this machine's own player, while the gain below is counted
  // regardless of who is here.
  for (NetPlayer* p : netWorld->players())
    if (p->isLocal()) {
      const auto [x, y] = p->position();
      netWorld->addFloatingText(x, y + p->height() + 1.0f, text);
    }
  if (kind == 0)
    netWorld->addMemoria(amount);
  else
    netWorld->addPotentia(amount);
  // Statistic 13 counts both kinds together.
  netWorld->addStat(13, amount);
}

void onCampaignRequest(NetCommandLine&) {
  if (netWorld) queueLine(netWorld->campaignSyncMessage());
}

// Reads and checks all the cells before touching the world, so a line with a bad item number
// leaves the old map standing instead of half a new one.
void onCampaignMap(NetCommandLine& line) {
  line.beginExact();
  const int count = line.exactInt();
  // Forced into 3 to 6: 2 becomes 3 and 9 becomes 6. The count is checked only after this read,
  // but before any cell is read.
  const int columns = std::clamp(line.exactInt(), 3, 6);
  if (count < 0 || count > kCampaignCellLimit) {
    netDropLine("cell count out of range", line);
    return;
  }
  std::vector<std::pair<int, bool>> cells;
  for (int i = 0; i < count; ++i) {
    const int kind = line.exactInt();
    const bool cleared = line.exactInt() != 0;
    if (!netInRange(kind, kNetItemLimit)) {
      netDropLine("item out of range", line);
      return;
    }
    cells.push_back({kind, cleared});
  }
  if (!netWorld) return;
  netWorld->beginCampaignMirror(columns);
  // A cell's number is its place in the line, and its price is looked up here because the line
  // doesn't carry it.
  for (int i = 0; i < count; ++i)
    netWorld->addCampaignCell(i, cells[i].first, netWorld->itemBasePrice(cells[i].first), cells[i].second);
  netWorld->openPage(80, 0, 1);
}

// Gives the cell's item to every player. The host calls it on buying and the clients on "gci", so
// both sides hand out the same things.
void grantCell(const NetCampaignCell& cell) {
  NetPickup* temp = netWorld->makePickup(cell.kind, 0, 0);
  if (temp) {
    temp->setPrice(static_cast<int>(cell.value));
    temp->setSaleKind(6);
    temp->setCampaignCell(cell.number);
  }
  bool first = true;
  for (NetPlayer* p : netWorld->players()) {
    // An instant item takes effect once, through the first player in the list; the pick-up itself
    // is still recorded for each of them.
    if (!(netWorld->isInstantItem(cell.kind) && !first)) p->applyPickupEffect(cell.kind);
    p->pickUpItem(cell.kind, netWorld->itemCategory(cell.kind));
    first = false;
  }
  if (temp) netWorld->destroyPickup(temp);
}

void onCampaignCellWanted(NetCommandLine& line) {
  line.beginExact();
  chooseCampaignCell(line.exactInt(), false);
}

// The host has already decided, so the price isn't checked here. The cell is copied before it is
// cleared, since grantCell still needs its contents, and "csreq" then asks the host for the map as
// it now stands.
void onCampaignCellBought(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  if (!netWorld) return;
  const NetCampaignCell cell = netWorld->campaignCell(number);
  netWorld->clearCampaignCell(cell.row, cell.column);
  grantCell(cell);
  queueLine("csreq");
}

void onCampaignCellRefused(NetCommandLine&) {
  if (netWorld) queueSound(161);
}

// Only a client ignores this; the host and a local game both carry it out.
void onTransmuteRequest(NetCommandLine&) {
  if (netWorld && !netSession.isClient()) netWorld->transmuteBasicPickups();
}

// Changes the item of the first pickup with this id, once the item number has been checked. An
// unknown id does nothing.
void onTransmute(NetCommandLine& line) {
  line.beginExact();
  const int id = line.exactInt();
  const int item = line.exactInt();
  if (!netInRange(item, kNetItemLimit)) {
    netDropLine("item out of range", line);
    return;
  }
  if (!netWorld) return;
  for (NetPickup* p : netWorld->pickups())
    if (p->pickupId() == id) {
      p->setItemId(item);
      return;
    }
}

}  // namespace

// Shared by the menu and by the host's handling of "qci". A client only sends the question and
// changes nothing until "gci" or "dci" comes back. The host and a local game decide here.
void chooseCampaignCell(int cellNumber, bool fromMenu) {
  if (netSession.isClient()) {
    queueLine("qci " + std::to_string(cellNumber));
    return;
  }
  if (!netWorld) return;
  const NetCampaignCell cell = netWorld->campaignCell(cellNumber);
  // A cell that is absent or already cleared is refused with a sound, and the host also sends
  // "dci" to the peers. One with kind 0 or too high a price falls through both branches and
  // changes nothing.
  if (!cell.present || cell.cleared) {
    queueSound(161);
    if (netSession.isHost()) queueLine("dci " + std::to_string(cellNumber));
  } else if (cell.kind != 0 && netWorld->currency() >= cell.value) {
    // Buying a cell opens two in the next row, in the same column and the one after: row 2, column
    // 1 opens row 3, columns 1 and 2. The local copy of the cell stays valid for the steps after
    // the clear.
    netWorld->clearCampaignCell(cell.row, cell.column);
    netWorld->openCampaignCell(cell.row + 1, cell.column);
    netWorld->openCampaignCell(cell.row + 1, cell.column + 1);
    netWorld->spendCurrency(static_cast<int>(cell.value));
    grantCell(cell);
    if (netSession.isHost()) {
      queueLine("gci " + std::to_string(cellNumber));
      // Captured after the purchase has been paid for and granted, so the stored run includes
      // both.
      netWorld->captureCampaignRun();
    }
  }
  // Redraws the map page after a refusal as well. For a peer's request this happens only if the
  // page is already showing, so the host isn't pulled out of something else.
  if (fromMenu || netWorld->currentPage() == 80) netWorld->openPage(80, 0, 1);
}

// Every machine registers both the questions and the answers; the role is checked inside handlers
// such as onTransmuteRequest, not here.
void registerItemCommands() {
  netRegister("ci", onCreatePickup);
  netRegister("di", onDeletePickup);
  netRegister("qi", onClaimPickup);
  netRegister("gi", onClaimGranted);
  netRegister("scp", onBankGain);
  netRegister("csreq", onCampaignRequest);
  netRegister("csresp", onCampaignMap);
  netRegister("qci", onCampaignCellWanted);
  netRegister("gci", onCampaignCellBought);
  netRegister("dci", onCampaignCellRefused);
  netRegister("transreq", onTransmuteRequest);
  netRegister("transmute", onTransmute);
}

// The co-op lines' view of a player bound to the game's sPlayer: the
// character, motion, stats, loadouts, resync records and campaign details.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/frame/net_world_binding.h"
#include "game/render/drawable.h"
#include "game/run/run_rules.h"
#include "game/world/floating_text.h"
#include "game/world/player.h"

namespace {

// The stage value of the attached units a resync counts and marks.
constexpr std::int16_t kResyncStage = 6;

// The stat line the changes are counted from.
void takeStatLine(sPlayer& p) {
  p.statLine.maxHp = p.maxHp;
  p.statLine.maxEnergy = p.maxEnergy;
  p.statLine.statArray = p.statArray;
}

// Stat indexes of the notices beside the stat array's: the two maxima.
constexpr int kMaxHpNotice = -1, kMaxEnergyNotice = -2;

// Records what changed since the last stat line and shows each change over
// the player; hit points and energy in whole points.
void changeStat(sPlayer& p) {
  std::vector<std::pair<int, std::int64_t>> changes;
  if (p.maxHp != p.statLine.maxHp) changes.emplace_back(kMaxHpNotice, (p.maxHp - p.statLine.maxHp) / 1000);
  if (p.maxEnergy != p.statLine.maxEnergy)
    changes.emplace_back(kMaxEnergyNotice, (p.maxEnergy - p.statLine.maxEnergy) / 1000);
  for (std::size_t i = 0; i < p.statArray.size(); ++i)
    if (p.statArray[i] != p.statLine.statArray[i])
      changes.emplace_back(static_cast<int>(i), p.statArray[i] - p.statLine.statArray[i]);
  float raise = p.textHeight;
  for (const auto& [stat, change] : changes) {
    p.statNotices.emplace_back(stat, change);
    const std::string text = (change > 0 ? "+" : "") + std::to_string(change);
    addWorldFloatingText(std::u16string(text.begin(), text.end()), p.x(), p.y() + raise, 2000);
    raise += 0.5f;
  }
  takeStatLine(p);
}

}  // namespace

void GameNetPlayer::setCharacter(int character) {
  // The peer's player takes the character, and its look follows at the
  // drawables' rebuild; its items, stats and body stay: the peer's own lines
  // carry those.
  p_->character = character;
  p_->builtCharacter = character;
}

void GameNetPlayer::resetMotion() {
  sPlayer& p = *p_;
  p.trail.clear();
  p.groundVelocity = b2Vec2(0, 0);
  p.timers.clear();
  p.moveFlag = false;
  p.jumpHeld = false;
  p.onGround = false;
  p.actionTimes.fill(0);
  if (p.body) {
    // Upright where it stands, at rest and awake for the next step.
    p.body->SetTransform(p.body->GetPosition(), 0);
    p.body->SetLinearVelocity(b2Vec2(0, 0));
    p.body->SetAngularVelocity(0);
    p.body->SetAwake(true);
  }
}

void GameNetPlayer::settlePendingPickup(int pickupId, int itemId) {
  if (!dropPendingPickup(pickupId)) return;
  // The basic pickups the host granted heal and refill: a negative hit and
  // a negative spend, as the host's own take gives them.
  switch (itemId) {
    case 1: p_->applyHit(-1000, true, false, false); break;
    case 2: p_->applyHit(-3000, true, false, false); break;
    case 3: p_->spendEnergy(-2000); break;
    case 4: p_->spendEnergy(-5000); break;
    default: break;
  }
}

void GameNetPlayer::collectStats(bool) {
  takeStatLine(*p_);
  p_->collectStats();
}

void GameNetPlayer::playPartAnimations(const std::array<std::string, 5>& names) {
  for (int part = 0; part < 5; ++part) playPartAnimation(part, names[static_cast<std::size_t>(part)]);
}

std::string GameNetPlayer::partAnimationName(int part) const { return p_->partAnimationName(part); }

void GameNetPlayer::playPartAnimation(int part, const std::string& name) {
  if (p_->character != 1 || part < 0 || part >= 5 || name.empty() || name == "na") return;
  std::string& current = p_->partAnimations[static_cast<std::size_t>(part)];
  if (current == name) return;
  current = name;
  // The body is the main drawable; the other four parts have none of their own yet.
  if (part == 0 && p_->drawable) p_->drawable->playAnimation(name.c_str(), false);
}

// The partner's three power slots go to the entries of its power list that
// its HUD panel shows for its character.
void GameNetPlayer::setPowerSlots(int a, int b, int c) {
  const auto at = p_->powerSlotEntries();
  p_->powerList[at[0]] = a, p_->powerList[at[1]] = b, p_->powerList[at[2]] = c;
}
int GameNetPlayer::heldPower() const { return p_->heldPower; }
void GameNetPlayer::setHeldPower(int itemId) { p_->heldPower = itemId; }
int GameNetPlayer::heldItem() const { return p_->heldItem; }
void GameNetPlayer::setHeldItem(int itemId) { p_->heldItem = itemId; }

bool GameNetPlayer::takePendingStart(float& x, float& y) {
  if (!p_->pendingStart) return false;
  p_->pendingStart = false;
  x = p_->pendingStartPoint.x;
  y = p_->pendingStartPoint.y;
  return true;
}

bool GameNetPlayer::canPayWithoutCounter() const { return p_->payWithoutCounter; }
bool GameNetPlayer::rollsRandomOutcome() const { return p_->randomOutcome; }

NetGainState GameNetPlayer::gainState() const {
  const sPlayer& p = *p_;
  NetGainState s;
  s.hp = p.hp;
  s.maxHp = p.maxHp;
  s.energy = p.energy;
  s.maxEnergy = p.maxEnergy;
  s.armour = p.shield;
  s.stats = p.statArray;
  s.pendingGains = p.pendingGains;
  s.runTotals = p.runChangeTotals;
  s.curse = p.curseRecord;
  s.blessing = p.blessingAndCurse;
  s.curseToo = p.curseFlag;
  s.character = p.character;
  return s;
}

void GameNetPlayer::setGainState(const NetGainState& s) {
  sPlayer& p = *p_;
  // The maxima first, so that the current values are capped by the new ones.
  p.setMaxHpRaw(std::max<std::int64_t>(1000, s.maxHp));
  p.setMaxEnergy(std::max<std::int64_t>(0, s.maxEnergy));
  p.setHp(s.hp);
  p.setEnergy(s.energy);
  p.shield = s.armour;
  p.statArray = s.stats;
  p.pendingGains = s.pendingGains;
  p.runChangeTotals = s.runTotals;
  p.curseRecord = s.curse;
  p.blessingAndCurse = s.blessing;
  p.curseFlag = s.curseToo;
}

void GameNetPlayer::showStatChanges() { changeStat(*p_); }

void GameNetPlayer::setChallengeLoadout(int weaponKind, std::int64_t energy) {
  sPlayer& p = *p_;
  // A second loadout before the restore keeps the first snapshot: the
  // player's own stats and weapons are what the restore must give back.
  if (!p.snapshot.saved) {
    p.snapshot.saved = true;
    p.snapshot.hp = p.hp;
    p.snapshot.maxHp = p.maxHp;
    p.snapshot.energy = p.energy;
    p.snapshot.maxEnergy = p.maxEnergy;
    p.snapshot.stats = p.stats;
    p.snapshot.weaponSlots = p.weaponSlots;
  }
  p.weaponSlots.fill(0);
  std::fill_n(p.weaponSlots.begin(), 4, weaponKind);
  p.currentWeapon = weaponKind;
  p.maxEnergy = std::max<std::int64_t>(0, energy);
  p.energy = p.maxEnergy;
}

void GameNetPlayer::restoreSnapshot() {
  sPlayer& p = *p_;
  if (!p.snapshot.saved) return;
  p.maxHp = p.snapshot.maxHp;
  p.hp = std::min(p.snapshot.hp, p.maxHp);
  p.maxEnergy = p.snapshot.maxEnergy;
  p.energy = std::min(p.snapshot.energy, p.maxEnergy);
  p.stats = p.snapshot.stats;
  p.weaponSlots = p.snapshot.weaponSlots;
  p.currentWeapon = p.weaponSlots[0];
  p.snapshot = {};
}

NetPlayerResync GameNetPlayer::resyncState() const {
  const sPlayer& p = *p_;
  NetPlayerResync r;
  r.userId = p.userId;
  r.number = p.index;
  r.character = p.character;
  const b2Vec2 at = p.getPosition();
  r.x = at.x;
  r.y = at.y;
  std::copy_n(p.statBonus.begin(), r.totals.size(), r.totals.begin());
  r.weapon = p.weaponSlots[0];
  r.equipment = p.equipment;
  r.hp = p.hp;
  r.energy = p.energy;
  r.armour = p.shield;
  return r;
}

bool GameNetPlayer::takeRejoinPosition() { return std::exchange(p_->rejoinPosition, false); }

void GameNetPlayer::applyResync(const NetPlayerResync& r, bool keepCharacter) {
  sPlayer& p = *p_;
  p.setNumber(r.number);
  if (!keepCharacter) p.character = r.character;
  rebuildDrawables();
  std::copy(r.totals.begin(), r.totals.end(), p.statBonus.begin());
  p.raiseMaxHealth(r.totals[0]);
  p.raiseMaxEnergy(r.totals[1]);
  std::copy(r.totals.begin() + 2, r.totals.end(), p.bonusStats.begin());
  p.weaponSlots[0] = r.weapon;
  p.equipment = r.equipment;
  p.setHp(r.hp);
  p.setEnergy(r.energy);
  p.shield = r.armour;
  if (std::isfinite(r.x) && std::isfinite(r.y)) {
    p.setPosition(b2Vec2(r.x, r.y));
    p.rejoinPosition = true;
    p.rejoinPoint = b2Vec2(r.x, r.y);
  }
}

void GameNetPlayer::clearStatNotices() { p_->statNotices.clear(); }

int GameNetPlayer::markedAttachedUnits() const {
  return static_cast<int>(
      std::count_if(p_->attachedUnits.begin(), p_->attachedUnits.end(),
                    [](const sUnit* u) { return u && u->kindWord == kResyncStage && u->resyncMarked; }));
}

int GameNetPlayer::markAttachedUnits(int count) {
  for (sUnit* u : p_->attachedUnits) {
    if (count <= 0) break;
    if (!u || u->kindWord != kResyncStage || u->resyncMarked) continue;
    u->resyncMarked = true;
    --count;
  }
  return count;
}

void GameNetPlayer::tradeMaxEnergy(int n) {
  sPlayer& p = *p_;
  const std::int64_t amount = static_cast<std::int64_t>(n) * 1000;
  p.setMaxEnergy(std::max<std::int64_t>(0, p.maxEnergy - amount));
  p.energyReserve -= amount;
  for (std::int64_t& c : p.tradeCounters) c += n;
  collectStats(true);
  changeStat(p);
  collectStats(true);
}

void GameNetPlayer::setPowerList(const std::array<int, 12>& powers) {
  std::copy(powers.begin(), powers.end(), p_->powerList.begin());
}

void GameNetPlayer::applyCampaignDetails(const NetCampaignDetails& d) {
  sPlayer& p = *p_;
  p.setMaxHpRaw(std::max<std::int64_t>(1000, addSaturated(p.maxHp, d.maxHpChange)));
  p.setMaxEnergy(std::max<std::int64_t>(0, addSaturated(p.maxEnergy, d.maxEnergyChange)));
  for (std::size_t i = 0; i < p.bonusStats.size(); ++i)
    p.bonusStats[i] = addSaturated(p.bonusStats[i], d.statChanges[i]);
  addHeld(p.bonusCounter, d.statChanges[4]);
}

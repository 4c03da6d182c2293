#include "game/frame/net_world_binding.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include "game/bosses/lotus_boss.h"
#include "game/bosses/lotus_plants.h"
#include "game/bosses/rolly_boss.h"
#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/loop_state.h"
#include "game/core/math_util.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/core/shot_kinds.h"
#include "game/core/sound_system.h"
#include "game/core/stage_records.h"
#include "game/core/text_tables.h"
#include "game/core/unit_kinds.h"
#include "game/enemies/enemy_services.h"
#include "game/enemies/spirit.h"
#include "game/enemies/tornado_shot.h"
#include "game/frame/game_helpers.h"
#include "game/frame/world_update.h"
#include "game/fx/fx.h"
#include "game/fx/vfx.h"
#include "game/hud/boss_banner.h"
#include "game/hud/boss_intro.h"
#include "game/hud/currency_hud.h"
#include "game/hud/hud_services.h"
#include "game/hud/level_challenge.h"
#include "game/hud/level_timer.h"
#include "game/hud/screen_overlays.h"
#include "game/level/chunk_choice.h"
#include "game/level/chunk_exchange.h"
#include "game/level/level_services.h"
#include "game/level/room_kinds.h"
#include "game/level/shop_offers.h"
#include "game/level/tile_layout.h"
#include "game/levelgen/enemy_placement.h"
#include "game/levelgen/level_loading.h"
#include "game/levelgen/level_passes.h"
#include "game/levelgen/level_rules_hazards.h"
#include "game/levelgen/machine_rules.h"
#include "game/levelgen/room_object_pass.h"
#include "game/menus/menu_container.h"
#include "game/net/net_session.h"
#include "game/objects/bullet.h"
#include "game/objects/gate_rules.h"
#include "game/objects/machine.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/objects/world_objects.h"
#include "game/player/player_services.h"
#include "game/player/player_tuning.h"
#include "game/render/start_splash.h"
#include "game/run/challenge_kinds.h"
#include "game/run/item_effects.h"
#include "game/run/loading_start.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/saves/campaign.h"
#include "game/saves/unlock_save.h"
#include "game/world/floating_text.h"
#include "game/world/machine_request.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

// Players.

int GameNetPlayer::number() const { return p_->index; }
void GameNetPlayer::setNumber(int number) { p_->setNumber(number); }
std::uint64_t GameNetPlayer::userId() const { return p_->userId; }
bool GameNetPlayer::isLocal() const { return p_->isLocal(); }
int GameNetPlayer::character() const { return p_->character; }
void GameNetPlayer::rebuildDrawables() { p_->rebuildDrawables(); }
void GameNetPlayer::pushTrail(std::uint32_t key, double time, float x, float y) {
  // The copy follows its trail into the physics world: a point that is not
  // a finite number would poison the body.
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  p_->pushTrail(key, time, x, y);
}

std::pair<float, float> GameNetPlayer::position() const {
  const b2Vec2 at = p_->getPosition();
  return {at.x, at.y};
}

std::pair<float, float> GameNetPlayer::bodyPosition() const {
  const b2Vec2 at = p_->body ? p_->body->GetPosition() : p_->getPosition();
  return {at.x, at.y};
}

std::pair<float, float> GameNetPlayer::eyePosition() const {
  const b2Vec2 at = p_->getPosition() + p_->eyeOffset();
  return {at.x, at.y};
}

void GameNetPlayer::placeBody(float x, float y) {
  if (std::isfinite(x) && std::isfinite(y)) p_->setPosition(b2Vec2(x, y));
}
void GameNetPlayer::setFacingLeft(bool left) { p_->facing = left ? MathUtil::kPi : 0.0f; }
int GameNetPlayer::trackAnimation(int track) const { return track == 0 ? p_->currentAnimationIndex() : 0; }
void GameNetPlayer::setAnimationState(int animation) { p_->setAnimationState(animation); }
void GameNetPlayer::setTimer(int key, double time) { p_->setTimer(key, time); }
std::int64_t GameNetPlayer::hp() const { return p_->getHp(); }
void GameNetPlayer::setHp(std::int64_t hp) { p_->setHp(hp); }
std::int64_t GameNetPlayer::energy() const { return p_->energy; }
void GameNetPlayer::setEnergy(std::int64_t energy) { p_->setEnergy(energy); }
std::int64_t GameNetPlayer::maxEnergy() const { return p_->maxEnergy; }
void GameNetPlayer::setMaxHpRaw(std::int64_t maxHp) { p_->setMaxHpRaw(maxHp); }
void GameNetPlayer::setMaxEnergy(std::int64_t maxEnergy) { p_->setMaxEnergy(maxEnergy); }
std::int64_t GameNetPlayer::maxHp() const { return p_->maxHp; }
// The player pass takes the player down as the host's did: its save item,
// its death bursts, the revive machine.
// Only a standing player is taken down: a fall line for one already down
// must not wait to take it down again once it is revived.
void GameNetPlayer::setKilled() {
  if (p_->isActive()) p_->forcedDown = true;
}
int GameNetPlayer::statusCode() const { return p_->status; }
void GameNetPlayer::setStatus(int status, double durationMs) { p_->setStatus(status, durationMs); }

std::string GameNetPlayer::applyHit(std::int64_t amount, bool takeHp, bool react, bool report) {
  return p_->applyHit(amount, takeHp, react, !report);
}

int GameNetPlayer::lastHitAmount() const { return p_->shownDamage; }
bool GameNetPlayer::isPresent() const { return p_->secondVisible; }
bool GameNetPlayer::isAlive() const { return p_->isAlive(); }
bool GameNetPlayer::characterChanging() const { return p_->characterChanging(); }
void GameNetPlayer::startCharacterChange(double time) { p_->startCharacterChange(time); }
bool GameNetPlayer::isActive() const { return p_->sUnit::isActive(); }

NetPickupOutcome GameNetPlayer::collectPickup(NetPickup& pickup, int /*mode*/, int saleKind, int /*slot*/) {
  auto* bound = dynamic_cast<GameNetPickup*>(&pickup);
  if (!bound) return {};
  // The line already carries the host's decision, so the take is not asked
  // again: not refused for a pickup the claimant's take of the same line has
  // marked taken (a shared item reaches every player), nor for the claim
  // time its client moved on when it asked, nor for a price: the claimant
  // paid it, and a share must not hang on what the run holds after that.
  Pickup& object = *bound->object();
  if (object.reservedForOther(p_->netId)) return {object.itemId, 0, 0};
  const PickupOutcome got = p_->takeDecidedPickup(object, saleKind);
  return {got.itemId, got.resultCode, got.unitCode};
}

NetPickupOutcome GameNetPlayer::claimPickup(NetPickup& pickup, int mode, int saleKind, int slot) {
  auto* bound = dynamic_cast<GameNetPickup*>(&pickup);
  if (!bound) return {};
  // The host's own copy keeps its claim time: a fresh drop, or what a swap
  // or a bought copy left, is not taken before it. The take does not pay:
  // the claim's handler pays once.
  const Pickup& object = *bound->object();
  const std::int32_t price = object.effectivePrice(), reference = object.reference();
  if (gameClocks.gameClock < object.collectableAt ||
      (price > 0 && runCounters[4].value() - runMarks.currencyFloor < price))
    return {object.itemId, 0, 0};
  const NetPickupOutcome outcome = collectPickup(pickup, mode, saleKind, slot);
  // A shop item the guest bought is not offered again, as one the host's
  // own player bought: not after a retry, not in the next shop's carried row.
  if (outcome.result != 0 && price > 0) markOfferBought(reference);
  return outcome;
}

bool GameNetPlayer::dropPendingPickup(int pickupId) {
  auto& pending = p_->pendingPickups;
  const auto it = std::find(pending.begin(), pending.end(), pickupId);
  if (it == pending.end()) return false;
  pending.erase(it);
  return true;
}

void GameNetPlayer::setStateId(double time, int itemId) { p_->setStateId(itemId, time); }
void GameNetPlayer::spendEnergy(std::int64_t amount) { p_->spendEnergy(amount); }
void GameNetPlayer::applyPickupEffect(int itemId) { p_->applyPickupEffect(itemId); }
// The net handlers apply the effect themselves (some skip it for instant items), so only the item is added
// here.
void GameNetPlayer::pickUpItem(int itemId, int category) {
  p_->addItemByCategory(itemId, category);
  p_->recordPeaks();
}
float GameNetPlayer::height() const { return p_->height; }

void GameNetPlayer::revive(std::int64_t hp, double hitTime) {
  p_->revive(hp);
  p_->setLastHitTime(0, hitTime);
}

std::vector<int> GameNetPlayer::collectedItems() const { return p_->items; }

void GameNetPlayer::placeBodyAbove(float x, float y, float height) {
  // Up is +y in the world.
  if (std::isfinite(x) && std::isfinite(y + height)) p_->setPosition(b2Vec2(x, y + height));
}

void GameNetPlayer::playAnimationIndex(int animation) {
  if (p_->drawable) p_->drawable->playAnimationIndex(animation, false, 0);
}

int GameNetPlayer::actionAnimation() const { return p_->attackAnimation; }
void GameNetPlayer::setActionAnimation(int animation) { p_->attackAnimation = animation; }
void GameNetPlayer::setAttackEvent() {
  p_->attacking = true;
  p_->attackEvent = true;
}
// Armour points are the unit's shield.
void GameNetPlayer::setArmour(std::int64_t armour) { p_->shield = armour; }
void GameNetPlayer::showHit(double time) { p_->setLastHitTime(0, time); }
void GameNetPlayer::setFirstWeaponSlot(int weapon) { p_->weaponSlots[0] = weapon; }
int GameNetPlayer::roomPieceId() const { return p_->room ? p_->room->chunkId : -1; }
bool GameNetPlayer::isInBossPiece() const { return p_->isInBossPiece(); }
void GameNetPlayer::equipAt(double time, int category, int itemId) { p_->equipAt(time, category, itemId); }
// The lobby's ready mark ends with the run's first level.
void GameNetPlayer::setupForLevelStart() {
  p_->setup();
  p_->ready = 0;
}
void GameNetPlayer::hideForTeleportIn() { p_->visible = false; }
std::uint32_t GameNetPlayer::fallStamp() const { return fallStamp_; }
void GameNetPlayer::setFallStamp(std::uint32_t counter) { fallStamp_ = counter; }
// The peer's fall line pulls this machine's copy too, and its own player
// alike; the fall routine itself would tell the peer the fall once more.
void GameNetPlayer::startPullToRespawn() {
  const b2Vec2 at = p_->getPosition();
  p_->startPull(at.x, at.y, p_->returnPoint.x, p_->returnPoint.y, false, 0);
}

void GameNetPlayer::swapWeapons(int a, int b) {
  auto& slots = p_->weaponSlots;
  if (a >= 0 && b >= 0 && a < static_cast<int>(slots.size()) && b < static_cast<int>(slots.size()))
    std::swap(slots[static_cast<std::size_t>(a)], slots[static_cast<std::size_t>(b)]);
}

namespace {
constexpr std::size_t kWheelWeapons = 8;
}  // namespace

void GameNetPlayer::nextWeapon() { p_->nextWeapon(); }
void GameNetPlayer::previousWeapon() { p_->previousWeapon(); }

void GameNetPlayer::addWeaponIfMissing(int kind) {
  if (kind < kShotWeaponFirst || kind > kShotWeaponLast) return;
  auto& slots = p_->weaponSlots;
  if (std::find(slots.begin(), slots.end(), kind) != slots.end()) return;
  // The highest empty entry other than entry 8 takes it, when it is on the wheel.
  for (std::size_t i = slots.size(); i-- > 0;) {
    if (i == 8 || slots[i] != 0) continue;
    if (i < kWheelWeapons) slots[i] = kind;
    return;
  }
}

void GameNetPlayer::takeHealthFrom(NetPlayer& giver) {
  auto* bound = dynamic_cast<GameNetPlayer*>(&giver);
  sPlayer* from = bound ? bound->object() : nullptr;
  if (!from || !from->sUnit::isActive() || !from->isAlive() || (p_->sUnit::isActive() && p_->isAlive()))
    return;
  // Half the giver's health in whole thousands, and the giver keeps 3000.
  const std::int64_t amount =
      std::max<std::int64_t>(0, std::min(from->hp / 2 / 1000 * 1000, from->hp - 3000));
  p_->revive(amount);
  from->setHp(from->hp - amount);
}

void GameNetPlayer::teleportOut() { p_->teleportOut(false); }

void GameNetPlayer::setRespawnPoint(float x, float y) {
  if (std::isfinite(x) && std::isfinite(y)) p_->returnPoint = b2Vec2(x, y);
}

void GameNetPlayer::rebuildForCharacter(int character) {
  // The rebuild leaves the character field to its caller.
  p_->character = character;
  p_->setCharacter(character, 0, 0);  // the peer's player stays where its trail has it
}

// The dash shield's state line events: 1 starts it, any other ends it.
void GameNetPlayer::startDashShield() { p_->startDashShield(); }
void GameNetPlayer::endDashShield() { p_->endDashShield(); }
void GameNetPlayer::setActionValue(int value) { p_->actionValue = value; }
bool GameNetPlayer::specialState() const { return p_->specialMove[0] != 0; }
void GameNetPlayer::setSpecialState(bool on) { p_->specialMove[0] = on ? 1 : 0; }
void GameNetPlayer::setSpecialStateStart(double time) { p_->specialMoveTime[0] = time; }
void GameNetPlayer::setAttackLevel(int level) { p_->attackLevel = level; }
void GameNetPlayer::setMoveFlag() { p_->moveFlag = true; }
void GameNetPlayer::equipNow(int result, int itemId) { p_->equipAt(gameClocks.gameClock, result, itemId); }

void GameNetPlayer::takeFall(std::int64_t damage) {
  for (sObj* child : p_->attachedObjects) {
    const auto* unit = dynamic_cast<const sUnit*>(child);
    if (unit && unit->kindValue == 5) child->playAnimation(2);
  }
  // A fall inside the window after a hit costs nothing, as on the falling
  // player's own machine.
  if (gameClocks.gameClock < p_->lastHitTimeOf(-1) + playerTuning.hitInvulnerability) return;
  // Only this machine's own player loses the hit points; a peer's copy shows
  // the hit and its damage.
  applyHit(damage, p_->isLocal(), true, false);
  showHit(gameClocks.gameClock);
  p_->hitFacing = p_->facing;
  gameNetWorld().addFloatingNumber(*this, std::to_string(lastHitAmount()));
  gameNetWorld().sendPlayerDamage(*this);
}

// Units.

int GameNetUnit::unitId() const { return u_->unitNumber; }

void GameNetUnit::readSync(const std::string& fields) {
  // The unit's reader walks a writable line.
  std::string copy = fields;
  char* cursor = copy.data();
  u_->readSync(&cursor);
}

bool GameNetUnit::isActive() const { return u_->isActive(); }
// The enemy pass kills the unit as a kill here would: its blast, its score,
// its links.
void GameNetUnit::setKilled() { u_->killRequest = true; }

std::string GameNetUnit::applyHit(std::int64_t amount, bool takeHp, bool react, bool report) {
  return u_->applyHit(amount, takeHp, react, !report);
}

int GameNetUnit::typeId() const { return u_->kind; }
int GameNetUnit::variant() const { return u_->variant; }

void GameNetUnit::spawnVine(float x, float y, bool right) {
  // A vine grows along the physics world from the peer's point; a point
  // that is not a number or infinite would poison the bodies it makes.
  if (!std::isfinite(x) || !std::isfinite(y)) {
    netWarn("NETWARN: dropped sv: point not finite");
    return;
  }
  if (auto* spirit = dynamic_cast<Spirit*>(u_)) spirit->spawnVine(x, y, right);
}

void GameNetUnit::onEvent(int event) { u_->onEvent(event); }

// Pickups.

int GameNetPickup::itemId() const { return p_->itemId; }
void GameNetPickup::setItemId(int itemId) { p_->itemId = itemId; }
int GameNetPickup::pickupId() const { return p_->pickupId; }
void GameNetPickup::setPickupId(int id) { p_->pickupId = id; }
int GameNetPickup::category() const { return p_->category; }
int GameNetPickup::reservedFor() const { return static_cast<int>(p_->reservedFor); }
void GameNetPickup::setReservedFor(int number) { p_->setReservedFor(number); }
void GameNetPickup::setSale(bool on) { p_->onSale = on; }
int GameNetPickup::group() const { return p_->group; }
void GameNetPickup::setGroup(int group) { p_->group = group; }
bool GameNetPickup::personal() const { return p_->personal; }
void GameNetPickup::setPersonal(bool on) { p_->personal = on; }
int GameNetPickup::saleKind() const { return p_->saleKind; }
void GameNetPickup::setSaleKind(int kind) { p_->saleKind = kind; }
void GameNetPickup::setCampaignCell(int number) { p_->campaignCell = number; }
void GameNetPickup::setRerollSeed(int seed) { p_->rerollSeed = seed; }
// Touches before the claim time are not taken.
void GameNetPickup::setClaimTime(double time) { p_->collectableAt = time; }
void GameNetPickup::setPrice(int price) { p_->setPrice(price); }
int GameNetPickup::effectivePrice() const { return p_->effectivePrice(); }
bool GameNetPickup::dead() const { return p_->dead; }

std::pair<float, float> GameNetPickup::position() const {
  const b2Vec2 at = p_->getPosition();
  return {at.x, at.y};
}

void GameNetPickup::setVelocity(float vx, float vy) { p_->setBodyVelocity(vx, vy); }
void GameNetPickup::setGravityScale(float scale) {
  if (p_->body) p_->body->SetGravityScale(scale);
}
void GameNetPickup::markDead(double time) { p_->markDead(time); }
std::string GameNetPickup::spawnCommand() const { return p_->spawnCommand(); }

// Machines.

int GameNetMachine::machineId() const { return m_->machineId; }
int GameNetMachine::kind() const { return m_->machineKind; }

void GameNetMachine::hide() {
  m_->visible = false;
  m_->disabled = true;
}

bool GameNetMachine::used() const { return m_->used; }
bool GameNetMachine::disabled() const { return m_->disabled || m_->broken; }
void GameNetMachine::markUsed() { m_->used = true; }
void GameNetMachine::breakOpen() { m_->breakOpen(); }

void GameNetMachine::show() {
  m_->visible = true;
  m_->disabled = false;
}

void GameNetMachine::openPrompt() { m_->openPrompt(); }
void GameNetMachine::closePrompt() { m_->closePrompt(); }
int GameNetMachine::nextRandom() { return m_->nextRandom(); }
void GameNetMachine::playAnimation(int index) { m_->playAnimation(index); }
void GameNetMachine::setLabelFromPrompt() { m_->setLabelFromPrompt(); }

int GameNetMachine::optionId(int index) const {
  auto* ball = m_->machineKind == kMachineChoiceBall ? dynamic_cast<const ChoiceBall*>(m_) : nullptr;
  if (!ball || index < 0) return 0;
  return ball->optionId(static_cast<std::size_t>(index));
}

void GameNetMachine::destroyRemote() {
  if (auto* shrine = m_->machineKind == kMachineFightShrine ? dynamic_cast<FightShrine*>(m_) : nullptr)
    shrine->destroyRemote();
}

// Shots.

int GameNetShot::unitId() const { return s_->unitNumber; }
int GameNetShot::ownerIndex() const { return s_->ownerId; }
void GameNetShot::die(int deathKind) { s_->die(deathKind); }
void GameNetShot::impact() { s_->impact(); }
void GameNetShot::stop() { s_->setBodyVelocity(0, 0); }

// The world.

namespace {
// The spawn flag of a bonus challenge's targets.
constexpr std::int32_t kChallengeTargetFlag = 0x40000;

// The level's challenge room: the first room of the grid of kind 17.
Room* challengeRoom() {
  for (const RoomCell& cell : roomGrid)
    if (cell.room && cell.room->kind == kRoomCursed) return cell.room;
  return nullptr;
}

// A challenge target flashes, shows and collides with everything.
void revealTarget(sUnit& u) {
  const b2Vec2 at = u.getPosition();
  // Linked as the host's own reveal links it, so that it goes with the unit.
  auto* effect = worldLists.effectsFront.emplace_back<FX>(physicsWorld, 1, 73, 0, &u, at.x, at.y);
  linkMap1[effect] = &u;
  u.visible = true;
  if (u.body)
    for (b2Fixture* f = u.body->GetFixtureList(); f; f = f->GetNext()) setFixtureMask(f, 0xFFFFFFFF);
}
}  // namespace

template <typename View, typename Object>
View* GameNetWorld::viewOf(Views<View, Object>& views, Object* object) {
  if (!object) return nullptr;
  ViewSlot<View>& slot = views[object];
  if (!slot.view) {
    slot.view = std::make_unique<View>(object);
  } else if (slot.madeNumber != object->madeNumber) {
    // A new object where a deleted one was: a fresh view, in the old one's
    // place so that a pointer still held to it stays valid.
    *slot.view = View(object);
  }
  slot.madeNumber = object->madeNumber;
  return slot.view.get();
}

NetPlayer* GameNetWorld::view(sPlayer* player) { return viewOf(players_, player); }
NetUnit* GameNetWorld::view(sUnit* unit) { return viewOf(units_, unit); }
NetPickup* GameNetWorld::view(Pickup* pickup) { return viewOf(pickups_, pickup); }
NetMachine* GameNetWorld::view(Machine* machine) { return viewOf(machines_, machine); }
NetShot* GameNetWorld::view(sBullet* shot) { return viewOf(shots_, shot); }

void GameNetWorld::pruneViews() {
  const std::size_t total =
      players_.size() + units_.size() + pickups_.size() + machines_.size() + shots_.size();
  if (total < pruneAt_) return;
  // Only views of objects still in the lists stay; the others point at
  // objects the world has deleted (or whose memory now holds another).
  const auto keep = [](auto& views, const auto& live) {
    for (auto it = views.begin(); it != views.end();)
      it = live.count(it->first) ? std::next(it) : views.erase(it);
  };
  keep(players_, std::unordered_set<const sPlayer*>(worldLists.players.begin(), worldLists.players.end()));
  std::unordered_set<const sUnit*> units;
  for (const RoomCell& cell : roomGrid)
    if (cell.room) units.insert(cell.room->units.begin(), cell.room->units.end());
  keep(units_, units);
  // A pickup made for the peer and not yet listed is live too: its view is
  // about to be listed or destroyed.
  std::unordered_set<const Pickup*> pickups(worldLists.pickups.begin(), worldLists.pickups.end());
  pickups.insert(madePickups_.begin(), madePickups_.end());
  keep(pickups_, pickups);
  std::unordered_set<const Machine*> machines;
  for (sObj* o : worldLists.machines) machines.insert(dynamic_cast<const Machine*>(o));
  keep(machines_, machines);
  keep(shots_,
       std::unordered_set<const sBullet*>(worldLists.playerShots.begin(), worldLists.playerShots.end()));
  const std::size_t left =
      players_.size() + units_.size() + pickups_.size() + machines_.size() + shots_.size();
  pruneAt_ = std::max(kViewsBeforePrune, 2 * left);
}

std::vector<NetPlayer*> GameNetWorld::players() {
  pruneViews();
  std::vector<NetPlayer*> out;
  out.reserve(worldLists.players.size());
  for (sPlayer* p : worldLists.players)
    if (p) out.push_back(view(p));
  return out;
}

NetPlayer* GameNetWorld::localPlayer() {
  for (sPlayer* p : worldLists.players)
    if (p && p->isLocal()) return view(p);
  return nullptr;
}

NetUnit* GameNetWorld::findUnitById(int unitId) {
  pruneViews();
  for (const RoomCell& cell : roomGrid) {
    if (!cell.room) continue;
    for (sUnit* u : cell.room->units)
      if (u && u->unitNumber == unitId) return view(u);
  }
  return nullptr;
}

void GameNetWorld::setUnitTrailStamp(std::uint32_t key, double hostTime) {
  sUnit::syncKey = key;
  sUnit::syncTime = hostTime;
}

void GameNetWorld::spendCurrency(int amount) { ::spendCurrency(amount); }

std::vector<NetShot*> GameNetWorld::playerShots() {
  pruneViews();
  std::vector<NetShot*> out;
  out.reserve(worldLists.playerShots.size());
  for (sBullet* s : worldLists.playerShots)
    if (s) out.push_back(view(s));
  return out;
}

std::vector<NetPickup*> GameNetWorld::pickups() {
  pruneViews();
  std::vector<NetPickup*> out;
  out.reserve(worldLists.pickups.size());
  for (Pickup* p : worldLists.pickups)
    if (p) out.push_back(view(p));
  return out;
}

NetPickup* GameNetWorld::findPickup(int pickupId) {
  for (Pickup* p : worldLists.pickups)
    if (p && p->pickupId == pickupId) return view(p);
  return nullptr;
}

NetPickup* GameNetWorld::makePickup(int itemId, float x, float y) {
  return view(madePickups_.push_back(std::make_unique<Pickup>(physicsWorld, itemId, x, y)));
}

NetPickup* GameNetWorld::makePeerPickup(int itemId, float x, float y) {
  Pickup* made = madePickups_.push_back(std::make_unique<Pickup>(physicsWorld, itemId, x, y));
  made->markPeerMade();
  return view(made);
}

int GameNetWorld::peerPickupCount() const { return Pickup::peerMadeAlive(); }

void GameNetWorld::addPickup(NetPickup* pickup) {
  auto* bound = dynamic_cast<GameNetPickup*>(pickup);
  if (!bound) return;
  auto& list = worldLists.pickups;
  // The list takes over the pickup that makePickup made.
  if (std::find(list.begin(), list.end(), bound->object()) == list.end())
    list.push_back(madePickups_.take(bound->object()));
}

void GameNetWorld::destroyPickup(NetPickup* pickup) {
  auto* bound = dynamic_cast<GameNetPickup*>(pickup);
  if (!bound) return;
  auto& list = worldLists.pickups;
  const auto it = std::find(list.begin(), list.end(), bound->object());
  // One made for a moment and never listed (a granted cell's) goes too.
  if (it == list.end()) {
    madePickups_.erase(bound->object());
    return;
  }
  // The view stays until the next prune: the handler may still hold it.
  list.erase(it);
}

int GameNetWorld::itemCategory(int itemId) const { return ::itemCategory(itemId); }

std::vector<NetMachine*> GameNetWorld::machines() {
  pruneViews();
  std::vector<NetMachine*> out;
  for (Machine* m : levelMachines()) out.push_back(view(m));
  return out;
}

// Objects the peer made.

namespace {
bool finitePoint(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

// The points a peer sends go into the physics world.
bool finiteShot(const NetShotSpawn& s) {
  return finitePoint(s.x, s.y) && finitePoint(s.vx, s.vy) && std::isfinite(s.angle) &&
         std::isfinite(s.parameterX) && std::isfinite(s.parameterY);
}

sUnit* objectOf(NetPlayer* p) {
  auto* bound = dynamic_cast<GameNetPlayer*>(p);
  return bound ? bound->object() : nullptr;
}

sUnit* objectOf(NetUnit* u) {
  auto* bound = dynamic_cast<GameNetUnit*>(u);
  return bound ? bound->object() : nullptr;
}

// The size a skeleton line gives the host's rolly boss, 0 to build it at the
// size its stage value gives. The line carries the host's size cut to a whole
// number, and the stage value the spawner's exact one: the line's size counts
// only where the two disagree, for a boss the host sized otherwise.
float rollySizeOf(const NetEnemySpawn& e) {
  if (!e.setSize) return 0;
  // The big variant doubles a unit's size once it is built.
  const float grown = e.variant == 6 ? 2.0f : 1.0f;
  const auto stage = static_cast<std::int16_t>(static_cast<std::uint16_t>(e.subKind));
  if (static_cast<int>(RollyBoss::placedSize(stage) * grown) == e.size) return 0;
  // Within the sizes a placement can give (the value's remainder runs from -9 to 9).
  const float largest = RollyBoss::placedSize(-9) * grown;
  if (e.size < 1 || static_cast<float>(e.size) > largest) {
    netWarn("NETWARN: e: rolly boss size " + std::to_string(e.size) + " out of range");
    return 0;
  }
  return static_cast<float>(e.size) / grown;
}
}  // namespace

bool GameNetWorld::spawnEnemy(const NetEnemySpawn& e) {
  if (!finitePoint(e.x, e.y) || !finitePoint(e.x2, e.y2)) {
    netWarn("NETWARN: dropped e: point not finite");
    return false;
  }
  sUnit* unit = ::spawnEnemy(worldLists, e.type, e.x, e.y, e.x2, e.y2, e.values[0], e.values[1], e.values[2],
                             static_cast<std::uint16_t>(e.subKind), e.client, rollySizeOf(e));
  if (!unit) return false;
  unit->unitNumber = e.unitId;
  unit->setVariant(e.variant);
  if (e.hpToMaxLess500) unit->setHp(unit->maxHp - 500);
  if (e.flash) setFlashUntil(*unit, e.flashUntil);
  // Until its start the peer's unit neither steps nor meets a shot or a
  // player here.
  if (e.startsAt) unit->waitUntil(*e.startsAt);
  if (e.freeze && unit->drawable) unit->drawable->setTimeScale(0.001f, 0);
  if (e.shareTarget)
    if (auto* turret = dynamic_cast<LotusTurret*>(unit)) LotusBoss::shareTarget(*turret);
  return true;
}

void GameNetWorld::spawnShot(const NetShotSpawn& s) {
  if (!finiteShot(s)) {
    netWarn(s.playerShot ? "NETWARN: dropped ap: point not finite" : "NETWARN: dropped ae: point not finite");
    return;
  }
  sUnit* owner = s.playerShot ? objectOf(s.ownerPlayer) : objectOf(s.ownerUnit);
  if (!owner) return;
  std::unique_ptr<sBullet> made;
  if (s.kind == TornadoShot::kKind)
    made = std::make_unique<TornadoShot>(owner, s.specialFlag, gameClocks.gameClock, -1, s.creationValue);
  else if (!s.playerShot && s.kind == kShotClockLaser)
    made = std::make_unique<ClockLaser>(physicsWorld, owner, gameClocks.gameClock);
  else if (!s.playerShot && s.kind == kShotCloudPlatform)
    made = std::make_unique<CloudPlatform>(physicsWorld, owner, s.specialFlag, gameClocks.gameClock);
  else
    made = std::make_unique<sBullet>(physicsWorld, owner, s.kind, -1, s.creationValue, gameClocks.gameClock);
  sBullet* b = made.get();
  b->unitNumber = s.unitId;
  b->target = s.playerShot ? objectOf(s.targetUnit) : objectOf(s.targetPlayer);
  b->ownerId = s.ownerIndex;
  // The firing machine applies and reports a player shot's hits.
  b->isLocal = s.damage;
  b->setPositionXY(s.x, s.y);
  b->setVelocity(s.vx, s.vy);
  if (s.timed) {
    // The arc's wave, as its shooter set it up.
    b->lifetime = static_cast<float>(s.lifetimeMs);
    b->expiryTime = gameClocks.gameClock + s.lifetimeMs;
    b->cosinePeriod = s.parameter;
    b->cosineAmplitudeX = s.parameterX;
    b->cosineAmplitudeY = s.parameterY;
    b->motionOrigin = gameClocks.gameClock;
  }
  if (s.impacted) b->hitSomething = true;
  if (s.syncAttachedBody) b->syncAttachedBody();
  // A unit's shot is held before it turns, a player's once it is aimed.
  if (s.held && !s.playerShot) b->hold(s.holdMs, s.secondHold);
  if (s.clockLaserAngle) {
    if (auto* laser = dynamic_cast<ClockLaser*>(b)) laser->setAngle(static_cast<float>(s.angle));
  } else if (s.aimForward) {
    b->aim(1.0f, 0);
  } else if (s.keepAngle) {
    // A tornado that was not aimed, and a cloud, keep the angle they were made with.
  } else if (s.sentAngle || b->isTornadoChild()) {
    b->angle = static_cast<float>(s.angle);
  } else {
    b->faceVelocity();
  }
  if (s.directionModifiers) {
    // The steered rocket takes its way from its own launch speed, as on the
    // shooter's machine: the sent velocity only says which inputs aimed it.
    const b2Vec2 v = b->velocity();
    b->aimByInput(v.y > 0, v.y < 0, v.x<0, v.x> 0, false, false, false, false, 0);
  } else if (s.aimAtHive) {
    aimAtNearestTarget(*b);
  }
  if (s.held && s.playerShot) b->hold(s.holdMs, s.secondHold);
  // The beams of the cloud and the mace guy pass behind the units, as their
  // shooters draw them.
  if (s.renderFlag) b->behind = true;
  if (s.flipX) b->flipped = !b->flipped;
  if (s.powerLevel) b->applyPowerLevel(999);
  b->attackId = s.attackSerial;
  if (s.zapBurst) {
    // The zap's flash and explosion where it was fired, as on its machine.
    if (effectsEnabled()) vfx.addBigExplosion(s.x, s.y, false, 204, 8.5f, 0);
    queueSoundAt(255, s.x, s.y);
  }
  if (s.playerShot)
    worldLists.playerShots.push_back(std::move(made));
  else
    enemyShots.push_back(std::move(made));
}

namespace {
// A shop pad shows the level's two shops, as the host placed them.
void copyShopFlags(Machine& m) {
  if (auto* pad = m.machineKind == kMachineShopTeleporter ? dynamic_cast<ShopTeleporter*>(&m) : nullptr) {
    pad->hasShop = levelMarks.fixedShopPlaced;
    pad->hasRandomShop = levelMarks.chanceShopPlaced;
  }
}
}  // namespace

// The first downed player comes back at a machine after its boss room.
bool GameNetWorld::placeRevive(std::string& spawnLine) {
  const auto downed = std::find_if(worldLists.players.begin(), worldLists.players.end(),
                                   [](const sPlayer* p) { return p && !p->isAlive(); });
  if (downed == worldLists.players.end()) return false;
  Revive* revive = placeReviveAfterBossRoom((*downed)->room);
  if (!revive) return false;
  spawnLine = revive->spawnCommand();
  return true;
}

void GameNetWorld::spawnMachine(const NetMachineSpawn& m) {
  SpawnEntry entry;
  const auto fx = [](int v) { return static_cast<float>(v); };
  entry.outline = {
      {fx(m.minX), fx(m.maxY)}, {fx(m.minX), fx(m.minY)}, {fx(m.maxX), fx(m.minY)}, {fx(m.maxX), fx(m.maxY)}};
  entry.isObject = 1;
  std::vector<b2Vec2> outline;
  for (const auto& v : entry.outline) outline.emplace_back(v.x, v.y);
  Room* room = getRoom(m.roomColumn, m.roomRow);
  std::unique_ptr<Machine> made;
  switch (m.kind) {
    case kMachineRevive: made = std::make_unique<Revive>(physicsWorld, 1, true, outline); break;
    case kMachineSlotTen:
    case kMachineSlot: made = std::make_unique<SlotMachine>(physicsWorld, m.kind, outline); break;
    case kMachineShopTeleporter:
      made = std::make_unique<ShopTeleporter>(1, kMachineShopTeleporter, true, entry);
      break;
    case kMachineFightShrine: {
      auto shrine = std::make_unique<FightShrine>(1, kMachineFightShrine, entry);
      shrine->room = room;
      made = std::move(shrine);
      break;
    }
    case kMachineChoiceBall:
      made = std::make_unique<ChoiceBall>(physicsWorld, 1, outline);
      made->visible = false;  // until the host shows the choice
      break;
    default: made = makeMachine(1, m.kind, true, entry); break;
  }
  made->machineId = m.machineId;
  Machine* machine = worldLists.machines.push_back(std::move(made));
  if (room) {
    room->addObject(machine, 1);
    if (m.kind == kMachineRevive) room->addObject(machine, 5);
  } else {
    logLine(crt::format("MACHINEERROR: No room at | %d %d %d %d, type %d", m.minX, m.maxX, m.minY, m.maxY,
                        m.kind));
    auto* shrine = m.kind == kMachineFightShrine ? dynamic_cast<FightShrine*>(machine) : nullptr;
    pendingMachines.push_back({machine, m.roomColumn, m.roomRow, 1, shrine ? &shrine->room : nullptr});
    if (m.kind == kMachineRevive) pendingMachines.push_back({machine, m.roomColumn, m.roomRow, 5, nullptr});
  }
  if (m.promptOpen && (m.kind == kMachineShopTeleporter || m.kind == kMachineChallengeTeleporter))
    machine->openPrompt();
  copyShopFlags(*machine);
  machine->pairSide = m.state;
  machine->ownPoint = b2Vec2(m.ax, m.ay);
  machine->partnerPoint = b2Vec2(m.bx, m.by);
  machine->secondPartnerPoint = b2Vec2(m.cx, m.cy);
}

void GameNetWorld::makeEffect(const NetEffectSpawn& e) {
  if (!finitePoint(e.x, e.y)) return;
  // The host's extra value is the effect's mode (its flips).
  auto effect = std::make_unique<FX>(physicsWorld, e.flags, e.fxId, e.extra, nullptr, e.x, e.y);
  if (e.setTrackTime && effect->drawable) effect->drawable->setTrackTime(static_cast<float>(e.trackTime), 0);
  if (e.list == 0)
    worldLists.effectsBehind.push_back(std::move(effect));
  else if (e.list == 2)
    newEffects.push_back(std::move(effect));
  else
    worldLists.effectsFront.push_back(std::move(effect));
}

void GameNetWorld::addEffect(int fxId, float x, float y, NetPlayer* forPlayer, int flags) {
  if (!finitePoint(x, y)) return;
  worldLists.effectsFront.emplace_back<FX>(physicsWorld, flags, fxId, 0, objectOf(forPlayer), x, y);
}

bool GameNetWorld::effectsEnabled() const { return options.effectsLevel != 0; }

bool GameNetWorld::markBossIntroSkipped() { return bossIntroOverlay.markSkipped(); }

void GameNetWorld::killTornadoChildren() {
  // A tornado's children fly in whichever list their tornado's owner shoots into.
  for (auto* list : {&worldLists.playerShots, &enemyShots})
    for (sBullet* b : *list)
      if (b && b->isTornadoChild()) b->die(4);
}

// The chunk exchange of the run's pieces: the level's own transfer, whose
// checks hold.

bool GameNetWorld::isSafeChunkName(const std::string& name) const { return ::isSafeChunkName(name); }
void GameNetWorld::listChunkFileFromHost(const std::string& name) { ChunkSync::addEntry(name); }
void GameNetWorld::markChunkFileRequested(const std::string& name) { ChunkSync::markNeeded(name); }
void GameNetWorld::receiveChunkHead(const std::string& name, int index, int size) {
  ChunkSync::beginReceive(name, index, size);
}
void GameNetWorld::receiveChunkSegment(std::string_view data, int index, unsigned segment) {
  ChunkSync::storePiece(data, index, segment);
}

void GameNetWorld::clearRunPieces() { levelPlan.runPieces.clear(); }
void GameNetWorld::resizeRunPieces(int count) {
  levelPlan.runPieces.resize(static_cast<std::size_t>(std::max(0, count)));
}

void GameNetWorld::setRunPiece(int index, int first, const std::string& phase, const std::string& file,
                               int second, bool flag) {
  if (index < 0 || static_cast<std::size_t>(index) >= levelPlan.runPieces.size()) return;
  RunPiece& piece = levelPlan.runPieces[static_cast<std::size_t>(index)];
  // The host writes these words for an empty name.
  piece.difficulty = first;
  piece.folder = phase == "emptyPhaseName" ? std::string() : phase;
  piece.pieceId = second;
  piece.web = flag;
  piece.piece.chunk.fileName = file == "emptyFileName" ? std::string() : file;
  piece.piece.pieceId = second;
  piece.piece.phaseFolder = piece.folder;
}

void GameNetWorld::setStageIcons(int stage, int a, int b) {
  for (sObj* o : worldLists.machines) {
    auto* m = o && o->kind == kObjMachine ? dynamic_cast<Machine*>(o) : nullptr;
    if (m && m->machineKind == kMachineStageSelector && m->pairSide == stage) m->setStageIcons(a, b);
  }
}

// The level's state, the boss fight, score and timers.

int GameNetWorld::levelState() const { return currentLevel.levelStage; }

void GameNetWorld::setLevelState(int state, double time) {
  currentLevel.levelStage = state;
  gameClocks.stageClock = time;
}

void GameNetWorld::onEnemyKilled() { ::onEnemyKilled(nullptr); }

void GameNetWorld::beginBossFight() {
  // Only the run stage that times its fight takes the stamp.
  if (runCourse.runStageNumber == 2) bossStageTimes.bossFightStart = gameClocks.gameClock;
  for (const RoomCell& cell : roomGrid) {
    if (!cell.room) continue;
    for (sUnit* u : cell.room->units)
      if (u && u->unitRank == 3 && !u->dead) u->setHp(u->maxHp);
  }
}

std::int32_t GameNetWorld::score() const { return runScore.value(); }
void GameNetWorld::addScore(std::int32_t points) { ::addScore(points); }
void GameNetWorld::setBonusRemaining(int ms) { bonusTimerDisplay.setRemaining(ms); }

void GameNetWorld::requestMusicSection(int section) {
  musicProgress.levelProgress = static_cast<std::uint32_t>(section);
  musicProgress.levelProgressChanged = true;
}

int GameNetWorld::levelProgressState() const { return static_cast<int>(musicProgress.levelProgress); }
void GameNetWorld::setLevelProgressState(int state) { requestMusicSection(state); }
int GameNetWorld::drawLevelRandom() { return ::drawLevelRandom(); }

// The run.

std::int64_t GameNetWorld::runSeed() const { return ::runCourse.runSeed; }
void GameNetWorld::setRunSeed(std::int64_t seed) { ::runCourse.runSeed = seed; }
void GameNetWorld::setSeedText(const std::string& text) { menuContainer.seedText = text.substr(0, 19); }
double GameNetWorld::runTime() const { return gameClocks.runClock; }
void GameNetWorld::setRunTime(double time) { gameClocks.runClock = time; }
int GameNetWorld::difficultyLevel() const { return ::difficultyLevel(false); }
void GameNetWorld::unlockAchievement(const char* id) { ::unlockAchievement(id, 0); }

// The counters as the "pe" line carries them: the two currency counters and
// the rerolls.
void GameNetWorld::setRunCounters(int counterA, int counterB, int rerolls) {
  // The second counter's extra part is this machine's own: it stays.
  restoreFirstCounter(counterA);
  runCounters[5].set(counterB);
  // The writer reads the third run counter; the pages and saves read the count.
  runCounters[2].set(rerolls);
  runValues.rerollCount = rerolls;
}

double GameNetWorld::runCounterA() const { return runCounterAValue(); }
double GameNetWorld::runCounterB() const { return runCounterBValue(); }
int GameNetWorld::runCounterAValue() const { return firstCounterValue(); }
int GameNetWorld::runCounterBValue() const { return secondCounterValue(); }

void GameNetWorld::setFirstRunCounters(int counterA, int counterB) {
  restoreFirstCounter(counterA);
  restoreSecondCounter(counterB);
}

int GameNetWorld::rerollsLeft() const { return runValues.rerollCount; }
std::uint32_t GameNetWorld::currency() const {
  return static_cast<std::uint32_t>(std::max(0, firstCounterValue()));
}
bool GameNetWorld::isBankItem(int itemId) const { return ::isBankItem(itemId); }
bool GameNetWorld::isInstantItem(int itemId) const { return ::isInstantItem(itemId); }

namespace {
bool itemIndex(int item) { return item >= 0 && item < kNetItemLimit; }
}  // namespace

int GameNetWorld::itemBasePrice(int itemId) const {
  return itemIndex(itemId) ? itemTables.itemPrices[static_cast<std::size_t>(itemId)] : 0;
}
void GameNetWorld::addMemoria(int amount) { ::addMemoria(amount); }
void GameNetWorld::addPotentia(int amount) { ::addPotentia(amount); }

bool GameNetWorld::itemFlag(int item) const {
  return itemIndex(item) && runValues.runItemFlags[static_cast<std::size_t>(item)];
}
void GameNetWorld::setItemFlag(int item, bool on) {
  if (itemIndex(item)) runValues.runItemFlags[static_cast<std::size_t>(item)] = on;
}
int GameNetWorld::itemCounter(int item) const {
  return itemIndex(item) ? runValues.runItemCounters[static_cast<std::size_t>(item)] : 0;
}
void GameNetWorld::setItemCounter(int item, int value) {
  if (itemIndex(item)) runValues.runItemCounters[static_cast<std::size_t>(item)] = value;
}

// The slot machines' shared prizes are the level's payout schedule, each
// item with the spin that pays it: with the spin counter it tells the peer
// what every later spin pays. The payout of the spin being resolved is only
// in passing and is not sent.
std::vector<std::pair<int, int>> GameNetWorld::slotPrizes() const { return SlotMachine::schedule; }
void GameNetWorld::clearSlotPrizes() { SlotMachine::schedule.clear(); }
void GameNetWorld::addSlotPrize(int spin, int itemId) { SlotMachine::schedule.emplace_back(spin, itemId); }

// Machines and gates.

namespace {
sPlayer* playerOf(NetPlayer& p) {
  auto* bound = dynamic_cast<GameNetPlayer*>(&p);
  return bound ? bound->object() : nullptr;
}
Machine* machineOf(NetMachine& m) {
  auto* bound = dynamic_cast<GameNetMachine*>(&m);
  return bound ? bound->object() : nullptr;
}
}  // namespace

void GameNetWorld::setMinibossGates(bool closed, double) { lockMinibossGates(closed ? 1 : 0); }

void GameNetWorld::triggerChaseGate(NetMachine& machine, NetPlayer& player, int target) {
  auto* trigger = dynamic_cast<ChaseGateTrigger*>(machineOf(machine));
  sPlayer* p = playerOf(player);
  if (trigger && p) chaseGateActivate(*trigger, *p, target);
}

void GameNetWorld::setChoiceOptions(NetMachine& ball, NetPlayer& player, const std::vector<int>& itemIds) {
  auto* choice = dynamic_cast<ChoiceBall*>(machineOf(ball));
  sPlayer* p = playerOf(player);
  if (!choice || !p) return;
  choice->clearOptions();
  for (int id : itemIds) choice->addOption(ChoiceOption(id));
  if (openChoiceMenu) openChoiceMenu(*choice, p->index);
}

void GameNetWorld::startWarpOut(NetPlayer& player, NetMachine& machine) {
  ::startWarpOut(playerOf(player), machineOf(machine));
}

void GameNetWorld::warpPlayers(float x, float y, NetPlayer* player, bool received) {
  if (sPlayer* only = player ? playerOf(*player) : nullptr; only || !player)
    ::warpPlayers(only, x, y, received);
}

void GameNetWorld::addAlertPoint(float x, float y) {
  if (finitePoint(x, y)) worldLists.attackPoints.emplace_back(x, y);
}

void GameNetWorld::sendPlayerDamage(NetPlayer& player) {
  if (sPlayer* p = playerOf(player)) ::sendPlayerDamage(*p);
}

void GameNetWorld::setBossGateChoice(int kind, int value) { readBossGateOpen(kind, value); }

// The host's use of a machine for a client's player ("amr", the cost met)
// is its own player's use: it pays, rewards and tells the peers with "ama".
// A peer's "ama" (decided by the host) repeats here only what shows: the
// host has paid and its counters follow.
void GameNetWorld::useMachine(NetMachine& machine, NetPlayer& player, bool byHost, bool) {
  Machine* m = machineOf(machine);
  sPlayer* p = playerOf(player);
  if (!m || !p) return;
  if (byHost) {
    receiveMachineUse(p->index, m->machineId, 0);
    return;
  }
  switch (m->machineKind) {
    case kMachineFightShrine: answerMachineRequest(p->index, m->machineId); return;
    case kMachineVending:
    case kMachineItemVending:
    case kMachineSlotTen:
    case kMachineToken:
    case kMachineShopTeleporter: machinePayment(*p, *m); return;
    default: break;
  }
  m->use(p);
  netSession.queueMessage(crt::format("ama %d %d %d %d", p->index, m->machineId, m->used ? 1 : 0, 0));
}

// A client asks the host; the host (or a game without a lobby) ends the
// level for everyone as the menu's next level does, and tells the clients
// that a new level comes.
void GameNetWorld::exitLevel(NetMachine* machine) {
  if (netSession.isClient()) {
    netSession.queueMessage(machine ? crt::format("aml %d", machine->machineId()) : std::string("amle"));
    return;
  }
  // A second exit while the first one's level change waits adds nothing.
  if (newLevelPending || currentLevel.levelTransition) return;
  // A stage selector's exit, this machine's or a client's, leads to the
  // stage it offers.
  if (const auto* selector = dynamic_cast<const GameNetMachine*>(machine);
      selector && selector->object() && selector->object()->machineKind == kMachineStageSelector)
    levelPlan.pickedChoice = selector->object()->stageCount();
  levelEndStep();  // the campaign's step, as a level end without a lobby takes it
  queueSound(166);
  menuFlags.nextLevelTime = gameClocks.gameClock + 1900;
  newLevelPending = true;
  ::setNoticeText(::textById(169));
  if (!netSession.isHost()) return;
  queueNewLevelLine();
}

void queueNewLevelLine() {
  // The serial names the skeleton that follows on the same queue, so that a
  // client waits for that level's data and no other.
  const sPlayer* first = worldLists.players.empty() ? nullptr : worldLists.players.front();
  netSession.queueSkeletonLine(
      crt::format("rh %d %d %d %d %d %s", first ? first->index : 0, 1, playMode.gameMode,
                  currentLevel.levelNumber, netSession.nextSkeletonSerial(),
                  seedToBase36(static_cast<std::uint64_t>(::runCourse.runSeed)).c_str()));
}

void GameNetWorld::touchChaseGate(int number, int target) { receiveChaseGateTouch(number, target); }
void GameNetWorld::warpOnePlayer(float x, float y, int number) {
  // As the sender's own warp: teleported in, its respawn point there, and
  // entering the room at the point afresh; nothing is sent back.
  for (sPlayer* p : worldLists.players)
    if (p && p->index == number) ::warpPlayers(p, x, y, true);
}
void GameNetWorld::endFightShrine(int id) { receiveShrineEnd(id); }
void GameNetWorld::revealChoiceBalls(bool answer) { showChoiceBalls(answer); }
void GameNetWorld::applyMinibossLock(bool closed) { receiveMinibossLock(closed ? 1 : 0); }

// The host's start line, on this side: the clocks the level's timers count
// from, a fresh challenge, the first-player pass teleporting the hidden
// players in once the level runs, and the stage's banner.
void GameNetWorld::startLevel(double startTime, bool firstLevel) {
  if (firstLevel) {
    currentLevel.levelLive = true;
    camera.zoom = 27.159903f;
    camera.eyeDistance = -camera.zoom;
  }
  gameClocks.runStartClock = startTime;
  levelChallenge.failed = false;
  gameGlobals.teleportInPending = true;
  bossBanner.show(currentStageId());
}

// Signals, stats, effects and the room events the host sets off.

void GameNetWorld::addSignal(float x, float y, int kind) {
  if (finitePoint(x, y)) signalDisplay.add(x, y, static_cast<unsigned>(kind));
}

void GameNetWorld::addStat(int id, int amount) { ::addStat(id, amount); }

void GameNetWorld::distortionBurst(int kind, float x, float y) {
  if (!finitePoint(x, y)) return;
  if (kind == 71)
    vfx.addExplosion(229, x, y, 6.0f, 0);
  else if (kind == 72)
    // The zap's flash, its explosion and its ring.
    vfx.addBigExplosion(x, y, true, 204, 8.5f, 0);
}

namespace {
// The room of the cell's level-object list and second object list, in order.
template <typename F>
void forRoomObjects(Room& room, F&& f) {
  for (std::size_t list : {std::size_t{0}, std::size_t{1}})
    for (sObj* o : room.objects[list])
      if (o) f(*o);
}
}  // namespace

void GameNetWorld::applyRoomSwitch(int cellX, int cellY, int c, int d) {
  Room* room = getRoom(cellX, cellY);
  if (!room) return;
  forRoomObjects(*room, [&](sObj& o) {
    const bool done = o.onSwitch(c) == 2 || o.onSwitch(d) == 2;
    if (done) {
      const b2Vec2 at = o.getPosition();
      worldLists.effectsFront.emplace_back<FX>(physicsWorld, 0x2000, 73, 0, nullptr, at.x, at.y);
    }
  });
  // The two channels name the arena's hazard groups, which the end of the
  // next world update sends in on any machine but a client, telling the peer.
  worldQueues.roomSpawnRequest = {true, c, d, true};
}

void GameNetWorld::applyRoomShockwave(int cellX, int cellY, bool flag) {
  if (Room* room = getRoom(cellX, cellY)) {
    forRoomObjects(*room, [&](sObj& o) {
      if (o.onSwitch(0) == 1 && effectsEnabled()) {
        const b2Vec2 at = o.getPosition();
        vfx.addExplosion(229, at.x, at.y, 6.0f, 0);
      }
    });
    for (sUnit* u : room->units) {
      if (!u) continue;
      if (u->isKind34to42or171())
        u->setHp(std::min<std::int64_t>(-1, u->maxHp));
      else
        u->onSwitch(0);
    }
  }
  worldQueues.roomSpawnRequest.switchedOn = false;
  for (sBullet* b : worldLists.playerShots)
    if (b) b->markDead(gameClocks.gameClock);
  for (sBullet* b : enemyShots)
    if (b) b->markDead(gameClocks.gameClock);
  for (sPlayer* p : worldLists.players) {
    if (!p) continue;
    if (p->status == 4) {
      p->setStatus(4, 1000);
    } else if (p->status == 3) {
      p->setStatus(4, 1000);
      // A unit the co-op peer owns shows the picture the peer sends it.
      if (p->unitRank != 1 && p->drawable) p->drawable->playAnimationIndex(1, false, 0);
    } else if (p->status < 11 || p->status > 14) {
      p->setBodyVelocity(0, 0);
      p->setStatus(4, 1000);
      if (p->body) p->body->SetGravityScale(0);
    }
    if (p->body) p->body->SetAwake(true);
    p->setBodyVelocity(flag ? 60.0f : -60.0f, 10.0f);
    p->setLastHitTime(0, gameClocks.gameClock + 1000);
    p->setAnimationState(23);
    static constexpr int kHurtSounds[] = {104, 103, 108, 107, 111, 112};
    const int c = p->character;
    queueSoundAt(c >= 0 && c < 6 ? kHurtSounds[c] : 103, p->x(), p->y());
  }
}

void GameNetWorld::switchBossPhase(int channel) {
  for (const RoomCell& cell : roomGrid) {
    Room* room = cell.room;
    if (!room || (room->chunkId != 398 && room->chunkId != 399)) continue;
    for (sObj* o : room->objects[0])
      if (o && o->kind == kObjPhaseBlock) o->onSwitch(channel);
    return;
  }
}

namespace {
constexpr int kTrackedSoundKind = 4;
}  // namespace

void GameNetWorld::startTrackedSound() {
  for (const auto& [handle, kind] : trackedSounds_)
    if (kind == kTrackedSoundKind) return;
  b2Vec2 at(0, 0);
  bool found = false;
  for (const RoomCell& cell : roomGrid) {
    if (!cell.room || found) continue;
    for (sUnit* u : cell.room->units)
      if (u && u->kind == kUnitTrackedSoundSource) {
        at = u->getPosition();
        found = true;
        break;
      }
  }
  trackedSounds_.emplace_back(startSound(142, at.x, at.y), kTrackedSoundKind);
}

void GameNetWorld::stopTrackedSound() {
  // A handle the sound system no longer knows stays listed.
  std::erase_if(trackedSounds_, [](const std::pair<std::int32_t, int>& s) {
    return s.second == kTrackedSoundKind && stopSound(s.first);
  });
}

// The host dismissed the boss bar when it sent the pulse.
void GameNetWorld::pulseHud() { worldLists.hud.dismissBossBar(); }

int GameNetWorld::runCycle() const { return runValues.runLoopCount; }

void GameNetWorld::leaveCoop() {
  netSession.reset(true);
  resetRunSequence();
  coopState.netNotice = kNetNoticeAlone;
}

// The challenge's events: one the peer counted, and one this machine's next
// check counts as the other player's.
void GameNetWorld::registerChallengeEvent(double time) { levelChallenge.applyBreach(time); }

void GameNetWorld::setPendingChallengeEvent(double time) {
  levelChallenge.breachTime = time;
  levelChallenge.breachPending = true;
  levelChallenge.breachLocal = false;
}

void GameNetWorld::revealChallengeTargets() {
  // The targets of each room an alive, present player is in, each room once.
  std::unordered_set<const Room*> rooms;
  for (const sPlayer* p : worldLists.players)
    if (p && p->isAlive() && p->secondVisible && p->room) rooms.insert(p->room);
  for (const Room* room : rooms)
    for (sUnit* u : room->units)
      if (u && (u->motionFlags & kChallengeTargetFlag)) revealTarget(*u);
}

void GameNetWorld::punishChallengeFailure() {
  // A client hears of the loss twice (the peer's "cfail", then the host's
  // state 4): the players pay once, or the used-up exemptions would not hold.
  if (levelChallenge.penaltyApplied) return;
  levelChallenge.penaltyApplied = true;
  const auto standing = [](const sPlayer* p) { return p && p->sUnit::isActive() && !p->dead; };
  bool any = false;
  for (sPlayer* p : worldLists.players) {
    if (p && p->sUnit::isActive()) any = true;
    if (!standing(p) || p->challengeExempt) continue;
    p->setStatus(5, 2000);
    p->punished = true;
    p->punishedTime = gameClocks.gameClock;
    p->setAnimationState(107);
    p->setLastHitTime(0, gameClocks.gameClock + 2000);
  }
  for (sPlayer* p : worldLists.players)
    if (standing(p)) p->challengeExempt = false;
  NetPlayer* local = localPlayer();
  if (!any || !local) return;
  const std::u16string text = ::textById(576 + crt::rand() % 5);
  addTextOverPlayer(*local, text, 7, 10000, true);
}

void GameNetWorld::setChallengeLoadoutFlag() { runValues.challengeLoadoutFlag = true; }

// The run's damage statistics, bank gains and the pickups' notices.

void GameNetWorld::addRunDamageTaken(int amount) { addTallyDamage(amount); }
// The run's total is the second of the two damage counters (the first is the level's).
void GameNetWorld::setRunDamageTaken(int total) { runDamageB = total; }
// The results page names what killed the player by this entry.
void GameNetWorld::setLastDamageSource(int source) {
  runRules.runTally[9].value = static_cast<std::uint32_t>(source);
}
void GameNetWorld::setBossTransitionTime(double time) { levelValues.bossTransitionTime = time; }
// The memoria and potentia rows fade in from the peer's gain as from our own.
void GameNetWorld::setLastBankGain(double time) { currencyHud.flashStart = time; }

void GameNetWorld::showPickup(int itemId, bool bossPiece, int saleKind) {
  if (!hideItemNoticesOption()) pickupDisplay.show(itemId, bossPiece, saleKind, nullptr);
}

namespace {
Pickup* pickupWithId(int pickupId) {
  const auto it = std::find_if(worldLists.pickups.begin(), worldLists.pickups.end(),
                               [pickupId](const Pickup* p) { return p && p->pickupId == pickupId; });
  return it == worldLists.pickups.end() ? nullptr : *it;
}
}  // namespace

bool GameNetWorld::rerollPickup(int pickupId, int kind, int value) {
  Pickup* p = pickupWithId(pickupId);
  if (!p) return false;
  p->reroll(kind, false, value);
  return true;
}

// The host rerolls a client's pickup and announces it; the pickup's own free
// rerolls pay before the run's. A client holds no count of the host's to pay.
bool GameNetWorld::rerollForPeer(int pickupId) {
  Pickup* p = pickupWithId(pickupId);
  if (!p) return false;
  p->rerollRandom();
  if (!netSession.isClient()) payForReroll(*p);
  return true;
}

void GameNetWorld::transmuteBasicPickups() {
  for (Pickup* p : worldLists.pickups) {
    if (!p || p->category != 0 || ::isBankItem(p->itemId)) continue;
    const int r = crt::rand() % 550;
    p->itemId = r < 100   ? 1
                : r < 150 ? 2
                : r < 250 ? 3
                : r < 300 ? 4
                : r < 400 ? 5
                : r < 450 ? 6
                : r < 500 ? 851
                          : 8;
    if (netSession.isHost()) netSession.queueMessage(crt::format("transmute %d %d", p->pickupId, p->itemId));
  }
}

void GameNetWorld::boostKindThreeUnits(bool boost) {
  // The level's units of kind value 3 take the item's boost, or lose it.
  for (const RoomCell& cell : roomGrid) {
    if (!cell.room) continue;
    for (sUnit* u : cell.room->units) {
      if (!u || u->kindValue != 3) continue;
      if (boost)
        u->boostHp();
      else
        u->unboostHp();
    }
  }
}

void GameNetWorld::completeRun() {
  // The host's end of a won run, repeated here, once: a client whose own
  // players ended it at the zone has recorded it already.
  if (loopRunRecord.runFinished) return;
  loopRunRecord.runFinished = true;
  const int seconds = static_cast<int>(gameClocks.runClock / 1000);
  const sPlayer* first = worldLists.players.empty() ? nullptr : worldLists.players.front();
  sendLevelUpdate(99, runScore.value(), seconds, 1, first ? first->character : 0, runState.coop ? 1 : 0, 0);
  if (playMode.gameMode == kGameModeDailyHard) clearSkulls();
  storeRunFigures();
  recordRunResult(true);
  menuContainer.openPage(35, 1, 0);
}

// No run modifier setting of the game scales a fall, so a fall costs its
// plain damage.
std::int64_t GameNetWorld::skullFallFactor() const { return hazardFactor(); }

void GameNetWorld::returnToHub() {
  if (netQuitToHub) netQuitToHub();
  menuContainer.clearElements(false);
  menuContainer.openPage(0, 1, 1);
}

// The level's bonus challenge.

void GameNetWorld::chooseChallenge(int kind, int variant, int parameter) {
  levelChallenge.choose(kind, variant, parameter);
}
void GameNetWorld::announceChallenge() { levelChallenge.announce(); }
bool GameNetWorld::showChallengeResult() { return levelChallenge.showResult(); }

void GameNetWorld::rewardChallenge() {
  if (Room* room = challengeRoom())
    for (sUnit* u : room->units)
      if (u && (u->motionFlags & kChallengeTargetFlag)) revealTarget(*u);
  levelValues.challengeCompleted = true;
  // The challenge modes pay ten points a level for a kept challenge.
  if ((playMode.gameMode >= kGameModeDaily && playMode.gameMode <= kGameModeWeeklyHard) ||
      playMode.gameMode == kGameModeSeeded) {
    const int reward = 10 * currentLevel.levelNumber;
    const std::u16string text = (::textById(563) + crt::widen(" +" + std::to_string(reward))).substr(0, 64);
    if (NetPlayer* local = localPlayer()) addTextOverPlayer(*local, text, 7, 10000, true);
    ::addScore(reward);
  }
  ++runValues.challengesCompleted;
}

void GameNetWorld::endChallenge() {
  if (Room* room = challengeRoom()) {
    // Whatever still stands in the challenge room dies with it.
    for (sUnit* u : room->units)
      if (u && !(u->motionFlags & kChallengeTargetFlag)) {
        u->killRequest = true;
        u->hp = std::min<std::int64_t>(0, u->maxHp);
      }
    // Its bolt pairs stop for good.
    turnOffBoltPosts(room->objects[4]);
  }
  // The challenge that lent the players its stats and weapons hands theirs back.
  if (levelChallenge.subKind == kChallengeVariantLoadout)
    for (NetPlayer* p : players()) {
      p->restoreSnapshot();
      netSession.queueMessage("rgp");
    }
  for (sObj* o : worldLists.machines) {
    auto* m = o && o->kind == kObjMachine ? dynamic_cast<Machine*>(o) : nullptr;
    if (m && m->machineKind == kMachineChallengeTeleporter) m->closePrompt();
  }
  runValues.challengeLoadoutFlag = false;
}

// Room events and the prototype offer.

bool GameNetWorld::strikeActivatorHit(float x, float y, int group, bool cycle) {
  if (!finitePoint(x, y)) return false;
  // The sender's flag tells an orb's relay from a plain strike.
  receiveActivatorStrike(x, y, group, cycle);
  return true;
}

// The handler has already held the ids and the mode to the screen's range.
void GameNetWorld::setProtoOffer(int second, int first, int difference, int mode) {
  setProtoScreenOffers(second, first, difference, mode);
}

void GameNetWorld::setRunDate(const std::tm& date, bool weekly) {
  // As the host's own daily or weekly start dates its run.
  runIdentity.runDate = date;
  if (weekly) rememberWeeklyDate();
  recordRunDate();
}

// The skeleton's simple records.

void GameNetWorld::setShopTeleporterFlags(bool a, bool b) {
  levelMarks.fixedShopPlaced = a;
  levelMarks.chanceShopPlaced = b;
  for (sObj* o : worldLists.machines)
    if (auto* m = o && o->kind == kObjMachine ? dynamic_cast<Machine*>(o) : nullptr) copyShopFlags(*m);
}

// The lotus boss takes its point at its first draw.
void GameNetWorld::setKind145Value(int value) { LotusBoss::initialPoint = value; }

bool GameNetWorld::hasCurrentRoom() const { return levelRoomState.currentRoom != nullptr; }
bool GameNetWorld::resumedRun() const { return runValues.resumedRun; }

namespace {
// Above what the host's level builder makes: the grid's cells and a room's size.
constexpr int kSkeletonCellLimit = 1000;
constexpr int kSkeletonRoomCells = 16;
}  // namespace

// A room line as the host's rooms write it: cell, size, 1, variant bits and
// side mark, kind, theme, chunk id, reserved value, difficulty, run piece.
void GameNetWorld::skeletonRoom(const std::array<int, 12>& f, const std::string& name) {
  const int x = f[0], y = f[1], w = f[2], h = f[3];
  if (std::abs(x) > kSkeletonCellLimit || std::abs(y) > kSkeletonCellLimit || w < 1 || h < 1 ||
      w > kSkeletonRoomCells || h > kSkeletonRoomCells) {
    netWarn("NETWARN: dropped r: room cell out of range");
    return;
  }
  Room* room = getRoom(x, y);
  // The client room takes its chunk from the run piece of its index. The
  // grid holds a room that found its place; one that did not (its run piece
  // is missing) goes at once and never becomes the current room.
  if (!room)
    room = keepIfRegistered(std::make_unique<Room>(kCreatorHost, f[7], x, y, w, h, f[11], nullptr, f[10], 0,
                                                   f[9], f[6], f[8], 0, name, true, f[4],
                                                   static_cast<std::uint32_t>(f[5])));
  if (!levelRoomState.currentRoom) levelRoomState.currentRoom = getRoom(x, y) ? getRoom(x, y) : room;
}

void GameNetWorld::beginSkeletonRebuild(bool clearRunPieces) {
  if (clearRunPieces) levelPlan.runPieces.clear();
  menuContainer.openPage(153, false, false);
  loadingScreen.begin(loadingStartFromPlayers());
  clearLevelWorld(0, RunPiecesOnClear::kept);
}

void GameNetWorld::beginNewLevel(bool clearRunPieces) {
  beginSkeletonRebuild(clearRunPieces);
  gameGlobals.difficulty = 2;
}

void GameNetWorld::markSeveralPlayers() { runState.coop = true; }

void GameNetWorld::loadLevelFromSkeleton() {
  // A run of retries starts here with the retries its host's run machine
  // gave it, so that a fall here waits for the host's retry as the host's
  // own does, and both count them down alike.
  if (playMode.gameMode == kGameModeCasual && currentLevel.levelNumber == 1 && !runState.retryFlag &&
      !runValues.resumedRun)
    runState.retryCount = kCasualRunRetries;
  // A host that built another level than the one this machine's players
  // fell in saw the fall otherwise (its players went on): that level is no
  // retry of it, takes none and restores nothing, and the players stand in it.
  if (runState.retryFlag && currentLevel.levelNumber != runState.retryLevel) {
    runState.retryFlag = false;
    currentLevel.gameOverFlag = false;
  }
  // A level starts with the movement achievement's flag up, here as on the host.
  runState.movementFlag = true;
  // Seeded as the host seeded its level, so both draw the same numbers.
  levelDesigner.reseed(true);
  levelDesigner.loadLevel(false);
  if (std::exchange(runState.retryFlag, false)) {
    // The retried level is built: the players stand in it again.
    currentLevel.gameOverFlag = false;
  }
  if (isSkullActive(7)) bonusTimerDisplay.start(levelLoad.bonusTime, BonusTimerDisplay::kToxin);
  bossBanner.show(currentStageId());
  SoundSystem::playMusic(musicTrackForLevel());
}

void GameNetWorld::setStageRecord(int index, int second, int first, const std::array<bool, 9>& flags) {
  StageRecord& record = runStages.stageRecords[std::clamp(index, 0, 3)];
  record.theme = second;
  record.stageId = first;
  for (std::size_t i = 0; i < flags.size(); ++i) record.flags[i] = flags[i] ? 1 : 0;
}

void GameNetWorld::setSkullLevels(const std::array<int, 17>& levels) {
  for (std::size_t i = 0; i < runMarks.skulls.size(); ++i)
    runMarks.skulls[i].level = std::clamp(levels[i], 0, runMarks.skulls[i].maxLevel);
}

// The party of the rebuilt level: this machine's own players and the players
// the roster marks present, those whose peer is still in the session.
void GameNetWorld::updateRunPlayerCount() {
  int count = 0;
  for (const sPlayer* p : worldLists.players)
    if (p && (p->secondVisible || p->isLocal())) ++count;
  playMode.runPlayerCount = std::clamp(count, 1, 2);
}

void GameNetWorld::endSkeletonRebuild() {
  resetRunSequence();
  runValues.resumedRun = false;  // the rebuilt level was the resumed one
}

int GameNetWorld::gameModeVariant() const { return modeVariant_; }
void GameNetWorld::setGameModeVariant(int variant) { modeVariant_ = variant; }
// The level's slot machines share one spin count.
int GameNetWorld::slotSpinCounter() const { return SlotMachine::spinNumber; }
void GameNetWorld::setSlotSpinCounter(int value) { SlotMachine::spinNumber = value; }

// The level rebuilt from the skeleton that follows keeps the run's pieces
// and is built as a resumed one: the partner comes back into a level whose
// enemies and run clock the host already has.
void GameNetWorld::setRejoin(bool rejoin) {
  rejoin_ = rejoin;
  runValues.resumedRun = true;
}

// No page shows the record yet: it is kept as the host last sent it.
void GameNetWorld::setLevelUpdate(int level, int score, int seconds, bool end, int character,
                                  bool twoPlayers) {
  levelUpdate_ = {level, score, seconds, end, character, twoPlayers};
}

// The score of a scored run's end goes to the run's board (a finished run's
// time as well).
void GameNetWorld::uploadRunScore(int level, int score, int seconds, bool end, int character) {
  menuContainer.submitRunScores(level, score, seconds, end, character, false);
}

// The campaign map.

namespace {
// The current slot, the mirror slot 3 included (the saved slots' accessor
// refuses it).
CampaignSlot* currentCampaignSlot() {
  const int slot = campaign.currentSlot;
  return slot >= 0 && slot < static_cast<int>(campaign.slots.size()) ? &campaign.slots[slot] : nullptr;
}
}  // namespace

std::string GameNetWorld::campaignSyncMessage() { return campaignMap.buildSyncMessage(); }
std::string GameNetWorld::campaignLevelSyncMessage() { return campaign.buildLevelSyncMessage(); }
std::string GameNetWorld::campaignPlayerSyncMessage() { return campaign.buildPlayerSyncMessage(); }

void GameNetWorld::beginCampaignMirror(int columns) {
  campaign.setCurrentSlot(3);
  campaignMap.cells.clear();
  campaignMap.cellCounter = 0;
  campaignMap.campaignMapColumns = columns;
  if (CampaignSlot* slot = currentCampaignSlot()) {
    slot->levels.clear();
    slot->levelCount = 0;
    slot->mapRecords.clear();
    slot->mapRecordCount = 0;
  }
}

void GameNetWorld::addCampaignCell(int index, int kind, int price, bool cleared) {
  if (CampaignSlot* slot = currentCampaignSlot()) {
    slot->mapRecords.push_back({index, price, kind, false});
    slot->mapRecordCount = static_cast<std::int32_t>(slot->mapRecords.size());
  }
  campaignMap.addCell(kind, price, cleared);
}

NetCampaignCell GameNetWorld::campaignCell(int number) {
  const CampaignMapCell c = campaignMap.cellByNumber(number);
  NetCampaignCell out;
  out.present = c.present, out.cleared = c.cleared, out.kind = c.kind;
  out.value = static_cast<std::uint32_t>(c.value);
  out.row = c.row, out.column = c.column, out.number = c.number;
  return out;
}

void GameNetWorld::clearCampaignCell(int row, int column) {
  campaignMap.markCellCleared(row, column);
  // The slot's record of a bought cell is cleared too, as a taken pickup of
  // that cell would clear it: a resumed campaign does not offer it again.
  CampaignSlot* slot = currentCampaignSlot();
  if (!slot) return;
  for (const CampaignMapCell& c : campaignMap.cells)
    if (c.row == row && c.column == column && c.number >= 1 && c.number <= slot->mapRecordCount &&
        c.number <= static_cast<int>(slot->mapRecords.size())) {
      slot->mapRecords[static_cast<std::size_t>(c.number - 1)].cleared = true;
      slot->itemTaken = true;
    }
}

void GameNetWorld::openCampaignCell(int row, int column) {
  for (CampaignMapCell& c : campaignMap.cells)
    if (c.row == row && c.column == column) c.present = true;
}

void GameNetWorld::captureCampaignRun() { campaign.captureRun(worldLists.players); }
bool GameNetWorld::campaignLevelBit0() const { return campaign.levelBit0(currentLevel.levelNumber); }

// The HUD, texts and menus.

void GameNetWorld::rebuildHud() {
  if (worldLists.hud.built) worldLists.hud.rebuildRequested = true;
}
void GameNetWorld::showNotice(int textId) { ::setNoticeText(::textById(textId)); }
void GameNetWorld::setNoticeText(const std::u16string& text) { ::setNoticeText(text); }
std::u16string GameNetWorld::textById(int id) { return ::textById(id); }
std::u16string GameNetWorld::textByKey(const std::string& key) { return ::textByKey(key); }

// The peers' messages go to the world's list whether or not damage numbers
// are hidden; only a hit's number (below) is one that hiding them hides.
void GameNetWorld::addFloatingText(float x, float y, const std::u16string& text) {
  if (finitePoint(x, y)) worldLists.worldTexts.add(x, y, text, 2, false, 0, 0, 0, 2, 2000);
}

void GameNetWorld::addTextAt(float x, float y, const std::u16string& text, int colourKind, double ms) {
  if (finitePoint(x, y))
    worldLists.worldTexts.add(x, y, text, static_cast<unsigned>(std::max(0, colourKind)), false, 0, 0, 0, 0,
                              ms);
}

void GameNetWorld::addTextOverPlayer(NetPlayer& player, const std::u16string& text, int colourKind, double ms,
                                     bool atEyeHeight) {
  const auto [x, y] = atEyeHeight ? player.eyePosition() : player.position();
  addTextAt(x, atEyeHeight ? y : y + player.height() + 1.0f, text, colourKind, ms);
}

void GameNetWorld::addFloatingNumber(NetPlayer& player, const std::string& text) {
  const auto [x, y] = player.position();
  if (finitePoint(x, y)) addWorldFloatingText(x, y, crt::widen(text), 1, false, 0, 0, 0, 1, 1000);
}

void GameNetWorld::openPage(int page, int a, int b) { menuContainer.openPage(page, a != 0, b != 0); }
int GameNetWorld::currentPage() const { return menuContainer.currentPage; }

GameNetWorld& gameNetWorld() {
  static GameNetWorld* world = new GameNetWorld();
  return *world;
}

namespace {
// A client's "retry": the level's set-up lines once more, in full.
void sendSetupSkeleton() { netSession.sendLevelSkeleton(levelPlan.setupLines); }
// What the skeleton hook was before the binding took it (the handlers'
// registration's own: the session's last skeleton).
void (*skeletonHookBeforeBinding)() = nullptr;
}  // namespace

void bindNetWorld() {
  static bool registered = false;
  if (!registered) {
    registerNetCommandHandlers();
    registered = true;
  }
  netWorld = &gameNetWorld();
  // The level rules hand the co-op layer a machine's own view, never one
  // that only shares its id.
  netMachineView = [](Machine& m) { return gameNetWorld().view(&m); };
  // The level lines' peer records are the session's.
  netPeerHooks.setLevelLoaded = [](std::uint64_t userId) { netSession.setPeerLevelLoaded(userId); };
  netPeerHooks.sendStartTime = [](double time) { netSession.sendStartTime(time); };
  netPeerHooks.setAtBossGate = [](std::uint64_t userId, bool atGate) {
    netSession.setPeerAtBossGate(userId, atGate);
  };
  netPeerHooks.setReady = [](std::uint64_t userId, bool ready) { netSession.setPeerReady(userId, ready); };
  netPeerHooks.setChoices = [](std::uint64_t userId, int choices) {
    netSession.setPeerChoices(userId, choices);
  };
  netAcknowledgePeer = [](std::uint64_t userId) { netSession.acknowledgePeer(userId); };
  netSetPlayerBase = [](std::uint64_t userId, int base) { netSession.setPlayerBase(userId, base); };
  if (netPeerHooks.sendLevelSkeleton != &sendSetupSkeleton)
    skeletonHookBeforeBinding = netPeerHooks.sendLevelSkeleton;
  netPeerHooks.sendLevelSkeleton = &sendSetupSkeleton;
  netAdvanceChunkSync = &ChunkSync::advance;
}

void unbindNetWorld() {
  netWorld = nullptr;
  netMachineView = nullptr;
  // Only the hooks the binding set: the others belong to the handlers'
  // registration, which runs once a process.
  netPeerHooks.setLevelLoaded = nullptr;
  netPeerHooks.sendStartTime = nullptr;
  netPeerHooks.setAtBossGate = nullptr;
  netPeerHooks.setReady = nullptr;
  netPeerHooks.setChoices = nullptr;
  netAcknowledgePeer = nullptr;
  netSetPlayerBase = nullptr;
  // The skeleton hook goes back to the registration's: a world no longer
  // bound has no set-up lines of its own to resend.
  if (netPeerHooks.sendLevelSkeleton == &sendSetupSkeleton)
    netPeerHooks.sendLevelSkeleton = skeletonHookBeforeBinding;
  netAdvanceChunkSync = nullptr;
}

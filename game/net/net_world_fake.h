// A small world for the command tests and the packet fuzzer: players,
// units, pickups, machines and shots that keep what the handlers did to them.
#pragma once
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"

// Implements the network layer's player, pickup, machine, unit, shot and world interfaces in plain
// memory, so that a handler's effects can be read back from public fields. Most setters store a
// value, raise a counter or append to a list; a few also apply a rule, such as a health cap or a
// use-once flag. The world owns the objects through unique_ptr and hands out raw pointers that
// stay valid while it holds them. Pickups have two stages: the pool owns each one made, and only
// those added to the list can be found. World calls with little state of their own append a line
// to one shared log, which also shows their order.
struct TrailPoint {
  std::uint32_t key;
  double time;
  float x, y;
};

// Holds one player's state and a record of calls made on it. Fields such as present, alive,
// pending and eligibleUnits are inputs: no method here sets them, so a test fills them in before
// running a handler.
class FakePlayer : public NetPlayer {
 public:
  FakePlayer(int number, std::uint64_t user, bool local) : number_(number), user_(user), local_(local) {}
  int number() const override { return number_; }
  void setNumber(int n) override { number_ = n; }
  std::uint64_t userId() const override { return user_; }
  bool isLocal() const override { return local_; }
  int character() const override { return character_; }
  void setCharacter(int c) override { character_ = c; }
  void rebuildDrawables() override { ++rebuilds; }
  // The first point for a key wins. A second push with key 7 leaves the stored time and position
  // as they were, so a repeated command adds nothing.
  void pushTrail(std::uint32_t key, double time, float x, float y) override {
    // The trail ignores a point whose counter it holds.
    for (const TrailPoint& p : trail)
      if (p.key == key) return;
    trail.push_back({key, time, x, y});
  }
  void resetMotion() override { ++motionResets; }
  std::pair<float, float> position() const override { return {x, y}; }
  std::pair<float, float> bodyPosition() const override { return {x, y}; }
  // Body and plain position are the same point here; the eye is 1.5 higher, so a body at (2, 3)
  // has its eye at (2, 4.5).
  std::pair<float, float> eyePosition() const override { return {x, y + 1.5f}; }
  void placeBody(float px, float py) override { x = px, y = py; }
  // Height is added to y, so larger y means higher up. The sum is stored, and a later position()
  // returns the raised point.
  void placeBodyAbove(float px, float py, float height) override { x = px, y = py + height; }
  void setFacingLeft(bool left) override { facingLeft = left; }
  void playPartAnimations(const std::array<std::string, 5>& names) override { parts = names; }
  // The track argument is ignored: each track reports the value last given to setAnimationState.
  int trackAnimation(int) const override { return track0; }
  // The counter rises even when the value is unchanged, which shows a repeated call that track0
  // alone would hide.
  void setAnimationState(int a) override { track0 = a, ++animationStates; }
  int actionAnimation() const override { return action; }
  void setActionAnimation(int a) override { action = a; }
  void playAnimationIndex(int a) override { played.push_back(a); }
  void setAttackEvent() override { attack = attackEvent = true; }
  void setAttackLevel(int level) override { attackLevel = level; }
  void setMoveFlag() override { moveFlag = true; }
  void setTimer(int key, double time) override { timers[key] = time; }
  // dashEvent keeps the last change: 1 for a start, 2 for an end, 0 when neither has happened. It
  // tells an ended shield from one that never started, though dashShield is false in both cases.
  void startDashShield() override { dashShield = true, dashEvent = 1; }
  void endDashShield() override { dashShield = false, dashEvent = 2; }
  void setActionValue(int v) override { actionValue = v; }
  bool specialState() const override { return special; }
  void setSpecialState(bool on) override { special = on; }
  void setSpecialStateStart(double t) override { specialStart = t; }
  std::int64_t hp() const override { return hp_; }
  // Caps at the maximum but has no lower bound. With a maximum of 10000, 12000 is stored as 10000,
  // while 0 or a negative value is kept as given.
  void setHp(std::int64_t v) override { hp_ = std::min(v, maxHpValue); }
  std::int64_t energy() const override { return energy_; }
  // Stored without a cap; only setMaxEnergy lowers energy to the maximum. A caller that sets both
  // gets a capped result only if the maximum comes second.
  void setEnergy(std::int64_t v) override { energy_ = v; }
  std::int64_t maxEnergy() const override { return maxEnergy_; }
  // Lowering the maximum pulls health down with it, but raising it does not heal. From 5000
  // health, a maximum of 4000 leaves 4000, and a later maximum of 20000 still leaves 4000.
  void setMaxHpRaw(std::int64_t v) override {
    maxHpValue = v;
    hp_ = std::min(hp_, maxHpValue);
  }
  void setMaxEnergy(std::int64_t v) override {
    maxEnergy_ = v;
    energy_ = std::min(energy_, maxEnergy_);
  }
  void setArmour(std::int64_t v) override { armour = v; }
  void showHit(double t) override { hitTime = t; }
  void setFirstWeaponSlot(int w) override { weapon = w; }
  void setPowerSlots(int a, int b, int c) override { powers = {a, b, c}; }
  bool characterChanging() const override { return changing; }
  void teleportOut() override { ++teleportsOut; }
  // No method clears the changing flag, so characterChanging() stays true until the test resets
  // the field.
  void startCharacterChange(double t) override { changing = true, changeStart = t; }
  void setKilled() override { killed = true; }
  int statusCode() const override { return status; }
  // Records the hit and its switches but leaves health alone, even when takeHp is true; check the
  // hits list rather than hp(). The reply is a fixed line, whatever the arguments.
  std::string applyHit(std::int64_t amount, bool takeHp, bool react, bool report) override {
    hits.push_back({amount, takeHp, react, report});
    // Integer division drops the remainder: a hit of 2500 is remembered as 2, and one of 999 as 0.
    lastHit = static_cast<int>(amount / 1000);
    return "he 1 1";
  }
  int lastHitAmount() const override { return lastHit; }
  int roomPieceId() const override { return piece; }
  bool isPresent() const override { return present; }
  bool isAlive() const override { return alive; }
  bool isInBossPiece() const override { return false; }
  // Notes the request and answers with the pickup's item id plus the result and unit code the test
  // has chosen. The pickup is neither marked dead nor taken off the world's list, so that remains
  // the caller's step.
  NetPickupOutcome collectPickup(NetPickup& pickup, int mode, int saleKind, int slot) override {
    collected.push_back({pickup.pickupId(), mode, saleKind, slot});
    return {pickup.itemId(), collectResult, collectUnitCode};
  }
  // Consumes one matching entry of pending and records the item's effect. An id that is not
  // pending does nothing, so settling the same pickup twice gives the effect once unless the id
  // was listed twice.
  void settlePendingPickup(int pickupId, int itemId) override {
    auto it = std::find(pending.begin(), pending.end(), pickupId);
    if (it == pending.end()) return;
    pending.erase(it);
    settledEffects.push_back(itemId);
  }
  // Removes the entry as settlePendingPickup does, but records no effect and reports whether the
  // id was there. Both erase from the same list, so one pending entry can be settled or dropped,
  // not both.
  bool dropPendingPickup(int pickupId) override {
    auto it = std::find(pending.begin(), pending.end(), pickupId);
    if (it == pending.end()) return false;
    pending.erase(it);
    return true;
  }
  // Shares the equipped list with equipNow. The first number of a pair is the category here but
  // the result there; the time is not kept.
  void equipAt(double, int category, int itemId) override { equipped.push_back({category, itemId}); }
  void equipNow(int result, int itemId) override { equipped.push_back({result, itemId}); }
  void setStateId(double, int itemId) override { stateId = itemId; }
  void spendEnergy(std::int64_t amount) override { energySpent += amount; }
  int heldPower() const override { return power; }
  void setHeldPower(int id) override { power = id; }
  int heldItem() const override { return item; }
  void setHeldItem(int id) override { item = id; }
  void applyPickupEffect(int id) override { effectsApplied.push_back(id); }
  void pickUpItem(int id, int) override { itemsTaken.push_back(id); }
  float height() const override { return 2; }
  void setupForLevelStart() override { ++setups; }
  void hideForTeleportIn() override { hidden = true; }
  std::uint32_t fallStamp() const override { return fall; }
  void setFallStamp(std::uint32_t c) override { fall = c; }
  void takeFall(std::int64_t damage) override { falls.push_back(damage); }
  void startPullToRespawn() override { ++pulls; }
  // Both arguments are slot indexes from 0 to 10, not weapon kinds. Swapping 0 and 10 in the
  // starting set exchanges kinds 1 and 11.
  void swapWeapons(int a, int b) override { std::swap(weapons[a], weapons[b]); }
  // Forward and backward steps share one counter, so it holds the net movement: two next and one
  // previous give 1.
  void nextWeapon() override { ++weaponSteps; }
  void previousWeapon() override { --weaponSteps; }
  // A kind already held changes nothing. A missing one overwrites the last slot, index 10: adding
  // 20 to the starting set loses kind 11, and adding 3 has no effect.
  void addWeaponIfMissing(int kind) override {
    if (std::find(weapons.begin(), weapons.end(), kind) == weapons.end()) weapons[10] = kind;
  }
  bool canPayWithoutCounter() const override { return payWithoutCounter; }
  bool rollsRandomOutcome() const override { return randomOutcome; }
  bool isActive() const override { return active; }
  // Moves about half of the giver's health to this player, in whole thousands, without taking the
  // giver below 3000. This player ends with at least 3000 even if less was given, and becomes
  // active.
  void takeHealthFrom(NetPlayer& giver) override {
    const std::int64_t giverHp = giver.hp();
    // 9000 gives 9000 / 2000 * 1000 = 4000, leaving the giver 5000. 3500 would give 1000, but only
    // 500 lies above 3000, so 500 is taken. At 2000 the second term is -1000, and the outer max
    // turns that into 0 so that the giver gains nothing.
    const std::int64_t amount = std::max<std::int64_t>(0, std::min(giverHp / 2000 * 1000, giverHp - 3000));
    giver.setHp(giverHp - amount);
    hp_ = std::max<std::int64_t>(3000, amount);
    active = true;
  }
  void setRespawnPoint(float px, float py) override { respawn = {px, py}; }
  void setStatus(int s, double) override { status = s; }
  std::int64_t maxHp() const override { return maxHpValue; }
  // The floor of 3000 is applied first and the maximum last, so a low maximum wins: revive(0)
  // gives 3000 with a maximum of 10000, but 2000 with a maximum of 2000. The time goes into
  // hitTime, the field showHit also writes. The alive and active flags are not touched.
  void revive(std::int64_t v, double t) override {
    hp_ = std::min(std::max<std::int64_t>(3000, v), maxHpValue);
    hitTime = t;
  }
  void collectStats(bool first) override { statRefreshes.push_back(first); }
  NetGainState gainState() const override { return gains; }
  void setGainState(const NetGainState& s) override { gains = s; }
  void showStatChanges() override { ++statNotices; }
  void setChallengeLoadout(int weapon, std::int64_t e) override { loadout = {weapon, e}; }
  // Starts from the last resync record so that fields with no member of their own come back
  // unchanged, then writes the live values over it. The copy must come first, or stale identity,
  // character and position would replace the current ones.
  NetPlayerResync resyncState() const override {
    NetPlayerResync r = record;
    r.userId = user_, r.number = number_, r.character = character_, r.x = x, r.y = y;
    return r;
  }
  // Reads and clears the flag in one step, so it yields true once after each applyResync and false
  // until the next.
  bool takeRejoinPosition() override { return std::exchange(rejoinPosition, false); }
  // Takes number and position from the record. With keep set, the character stays as it was; the
  // record still stores the received one, but resyncState() overwrites that with character_. The
  // user id of this player never changes here.
  void applyResync(const NetPlayerResync& r, bool keep) override {
    record = r;
    number_ = r.number;
    if (!keep) character_ = r.character;
    ++rebuilds;
    x = r.x, y = r.y;
    rejoinPosition = true;
  }
  std::vector<int> collectedItems() const override { return collectedList; }
  void clearStatNotices() override { ++noticeClears; }
  int markedAttachedUnits() const override { return markedUnits; }
  void restoreSnapshot() override { ++snapshotsRestored; }
  void tradeMaxEnergy(int n) override { traded += n; }
  void rebuildForCharacter(int c) override {
    character_ = c;
    ++rebuilds;
  }
  // Besides storing the list, notes how many items and effects had been given by then, so a test
  // can check that they came before the powers. With two items taken and one effect applied, it
  // stores 3.
  void setPowerList(const std::array<int, 12>& p) override {
    powerList = p;
    itemsBeforePowers = static_cast<int>(itemsTaken.size() + effectsApplied.size());
  }
  void applyCampaignDetails(const NetCampaignDetails& d) override { campaign = d; }
  // Marks as many units as are still eligible and returns the part of count left over. With 3
  // eligible and 1 already marked, a count of 5 marks 2 more and returns 3. It relies on
  // markedUnits not exceeding eligibleUnits, otherwise the number marked would be negative.
  int markAttachedUnits(int count) override {
    const int n = std::min(count, eligibleUnits - markedUnits);
    markedUnits += n;
    return count - n;
  }
  // Hands out the start position once. When none is waiting, px and py are left untouched, so the
  // caller must look at the result before using them.
  bool takePendingStart(float& px, float& py) override {
    if (!hasPendingStart) return false;
    hasPendingStart = false;
    px = startX, py = startY;
    return true;
  }

  int number_;
  std::uint64_t user_;
  bool local_;
  int character_ = 0, rebuilds = 0, motionResets = 0;
  float x = 0, y = 0;
  std::vector<TrailPoint> trail;
  bool facingLeft = false;
  std::array<std::string, 5> parts;
  int track0 = 0, action = 18, animationStates = 0;
  std::vector<int> played;
  bool attack = false, attackEvent = false, moveFlag = false;
  int attackLevel = 0;
  std::map<int, double> timers;
  bool dashShield = false;
  int dashEvent = 0, actionValue = 0;
  bool special = false;
  // A time of -1 means it was never set, which keeps it apart from a real time of 0. The other
  // times in these classes start the same way.
  double specialStart = -1;
  std::int64_t hp_ = 5000, maxHpValue = 10000, energy_ = 4000, maxEnergy_ = 6000, armour = 0;
  double hitTime = -1;
  int weapon = 0;
  std::array<int, 3> powers{};
  bool changing = false;
  double changeStart = -1;
  int teleportsOut = 0;
  bool killed = false;
  int status = 0;
  struct Hit {
    std::int64_t amount;
    bool takeHp, react, report;
  };
  std::vector<Hit> hits;
  int lastHit = 0;
  int piece = -1;
  bool present = true, alive = true;
  struct Collect {
    int pickupId, mode, saleKind, slot;
    // Lets a test compare a whole collect record in one check instead of field by field.
    bool operator==(const Collect&) const = default;
  };
  std::vector<Collect> collected;
  // Answers that collectPickup returns; the test sets them to steer the handler's path.
  int collectResult = 1, collectUnitCode = 0;
  std::vector<int> pending, settledEffects, effectsApplied, itemsTaken;
  std::vector<std::pair<int, int>> equipped;
  int stateId = 0, power = 0, item = 0, setups = 0;
  std::int64_t energySpent = 0;
  bool hidden = false, hasPendingStart = false;
  float startX = 0, startY = 0;
  std::uint32_t fall = 0;
  std::vector<std::int64_t> falls;
  int pulls = 0, weaponSteps = 0, statNotices = 0;
  // The starting kinds are all different, so a swap or a replaced slot shows in the array.
  std::array<int, 11> weapons{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  bool payWithoutCounter = false, randomOutcome = false, active = true;
  std::pair<float, float> respawn{0, 0};
  std::vector<bool> statRefreshes;
  NetGainState gains;
  std::pair<int, std::int64_t> loadout{0, 0};
  // The last resync received, kept whole; resyncState() uses it as the base of its answer.
  NetPlayerResync record;
  bool rejoinPosition = false;
  std::vector<int> collectedList;
  int noticeClears = 0, markedUnits = 0, eligibleUnits = 0;
  int snapshotsRestored = 0, traded = 0;
  NetCampaignDetails campaign;
  std::array<int, 12> powerList{};
  // Stays at -1 until setPowerList runs, so 0 means that the list came before any item or effect.
  int itemsBeforePowers = -1;  // what was given before the power list came
};

// A pickup that stores what it is told. FakeWorld makes it and passes the category in; the id
// stays 0 until setPickupId gives it one.
class FakePickup : public NetPickup {
 public:
  FakePickup(int item, float px, float py, int category) : item_(item), x(px), y(py), category_(category) {}
  int itemId() const override { return item_; }
  // Changes the item alone. The category was fixed at construction and is not worked out again.
  void setItemId(int id) override { item_ = id; }
  int pickupId() const override { return id_; }
  void setPickupId(int id) override { id_ = id; }
  int category() const override { return category_; }
  int group() const override { return group_; }
  void setGroup(int g) override { group_ = g; }
  int reservedFor() const override { return reserved; }
  void setReservedFor(int n) override { reserved = n; }
  bool personal() const override { return personal_; }
  void setPersonal(bool on) override { personal_ = on; }
  void setSale(bool on) override { sale = on; }
  void setRerollSeed(int s) override { seed = s; }
  void setClaimTime(double t) override { claimTime = t; }
  void setPrice(int p) override { price = p; }
  int effectivePrice() const override { return price; }
  int saleKind() const override { return saleKind_; }
  void setSaleKind(int k) override { saleKind_ = k; }
  void setCampaignCell(int n) override { cell = n; }
  bool dead() const override { return dead_; }
  std::pair<float, float> position() const override { return {x, y}; }
  void setVelocity(float px, float py) override { vx = px, vy = py; }
  void setGravityScale(float scale) override { gravity = scale; }
  // Only raises the flag and drops the time. The pickup stays on the world's list until
  // destroyPickup removes it, so code walking pickups() still meets dead ones.
  void markDead(double) override { dead_ = true; }
  std::string spawnCommand() const override { return "ci item " + std::to_string(item_); }

  int item_;
  float x, y;
  int category_;
  // The seed and the reservation start at -1, so a stored 0 can be told from a value that was
  // never set.
  int id_ = 0, group_ = 0, reserved = -1, seed = -1, price = 0, saleKind_ = 0, cell = 0;
  bool personal_ = false, sale = false, dead_ = false, peerMade = false;
  double claimTime = -1;
  float vx = 0, vy = 0, gravity = 1;
};

// A machine whose answers are preset by the test and whose calls end up as flags. Most flags are
// independent: show() does not clear hidden, and destroyRemote() does not take the machine off the
// world's list.
class FakeMachine : public NetMachine {
 public:
  FakeMachine(int id, int kind) : id_(id), kind_(kind) {}
  int machineId() const override { return id_; }
  int kind() const override { return kind_; }
  void hide() override { hidden = true; }
  void destroyRemote() override { destroyed = true; }
  bool used() const override { return used_; }
  // True for a machine the test disabled as well as for one opened with breakOpen(), so after
  // breaking it no second flag needs setting.
  bool disabled() const override { return disabled_ || broken; }
  void markUsed() override { used_ = true; }
  void breakOpen() override { broken = true; }
  void show() override { shown = true; }
  void openPrompt() override { prompt = true; }
  void closePrompt() override { prompt = false; }
  // Valid indexes are 0 to 2. The options come from the test; FakeWorld::setChoiceOptions writes
  // its ids to the log and does not fill this array.
  int optionId(int i) const override { return options[static_cast<std::size_t>(i)]; }
  // Returns the same preset number on each call rather than a sequence, so a handler's outcome can
  // be fixed in advance.
  int nextRandom() override { return random; }
  void playAnimation(int index) override { animation = index; }
  void setLabelFromPrompt() override { ++labelRefreshes; }
  int id_, kind_;
  bool hidden = false, destroyed = false, used_ = false, disabled_ = false, broken = false, shown = false,
       prompt = false;
  std::array<int, 3> options{};
  int random = 0, animation = -1, labelRefreshes = 0;
};

// A unit that records syncs, hits, vines and events. A hit neither kills nor deactivates it;
// killed is set by setKilled(), and active changes only if the test writes it.
class FakeUnit : public NetUnit {
 public:
  explicit FakeUnit(int id, int type = 1) : id_(id), type_(type) {}
  int unitId() const override { return id_; }
  // The sync text is kept unparsed, in order of arrival, so a test compares exactly what the
  // handler passed on.
  void readSync(const std::string& fields) override { synced.push_back(fields); }
  bool isActive() const override { return active; }
  void setKilled() override { killed = true; }
  std::string applyHit(std::int64_t amount, bool, bool, bool report) override {
    hits.push_back(amount);
    // Stays true once any hit asked for a report; a later hit with report false does not clear it.
    reported = reported || report;
    return "he";
  }
  int typeId() const override { return type_; }
  int variant() const override { return variant_; }
  // The direction becomes 1 for right and 0 for left so that it fits in the same float array as
  // the position.
  void spawnVine(float x, float y, bool right) override { vines.push_back({x, y, right ? 1.f : 0.f}); }
  void onEvent(int e) override { events.push_back(e); }

  int id_, type_, variant_ = 0;
  bool active = true, killed = false, reported = false;
  std::vector<std::string> synced;
  std::vector<std::int64_t> hits;
  std::vector<std::array<float, 3>> vines;
  std::vector<int> events;
};

// A shot that notes how it ended. die, impact and stop each write their own field, so a test can
// tell which one the handler chose; none of them removes the shot from the world's list.
class FakeShot : public NetShot {
 public:
  FakeShot(int id, int owner) : id_(id), owner_(owner) {}
  int unitId() const override { return id_; }
  int ownerIndex() const override { return owner_; }
  void die(int kind) override { deathKind = kind; }
  void impact() override { impacted = true; }
  void stop() override { stopped = true; }
  int id_, owner_;
  int deathKind = 0;
  bool impacted = false, stopped = false;
};

// Turns each char into one 16-bit unit without decoding UTF-8, so it suits plain ASCII such as the
// digits textById passes.
inline std::u16string widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The world the handlers act on. The test fills it through addPlayer, addUnit and addListedPickup
// or by setting fields, runs commands, then reads the fields and the log.
class FakeWorld : public NetWorld {
 public:
  // Builds a new vector of borrowed pointers in the order the players were added. Ownership stays
  // with playerList, so callers must not delete them.
  std::vector<NetPlayer*> players() override {
    std::vector<NetPlayer*> out;
    for (auto& p : playerList) out.push_back(p.get());
    return out;
  }
  // The first player flagged local wins; the result is null when there is none.
  NetPlayer* localPlayer() override {
    for (auto& p : playerList)
      if (p->isLocal()) return p.get();
    return nullptr;
  }
  // Searches room by room, so if two rooms hold the same id the unit in the lower room is
  // returned. Null means no room has it.
  NetUnit* findUnitById(int id) override {
    for (auto& room : rooms)
      for (auto& u : room)
        if (u->unitId() == id) return u.get();
    return nullptr;
  }
  void setUnitTrailStamp(std::uint32_t key, double time) override { trailStamp = {key, time}; }
  void rebuildHud() override { ++hudRebuilds; }
  void setRunCounters(int a, int b, int r) override { counters = {a, b, r}; }
  void spendCurrency(int amount) override { spent += amount; }  // 64-bit: hostile lines add up
  void showNotice(int id) override { notice = id; }
  void addEffect(int fx, float x, float y, NetPlayer*, int flags) override {
    effects.push_back({fx, x, y, flags});
  }
  void spawnShot(const NetShotSpawn& s) override { shots.push_back(s); }
  std::vector<NetShot*> playerShots() override {
    std::vector<NetShot*> out;
    for (auto& s : playerShotList) out.push_back(s.get());
    return out;
  }
  void addAlertPoint(float x, float y) override { alerts.push_back({x, y}); }
  void addRunDamageTaken(int amount) override { damageTaken += amount; }
  void setLastDamageSource(int s) override { damageSource = s; }
  void addFloatingNumber(NetPlayer&, const std::string& text) override { floating.push_back(text); }
  void sendPlayerDamage(NetPlayer&) override { ++damageReports; }

  // Lists only pickups that were added, not all that were made.
  std::vector<NetPickup*> pickups() override {
    std::vector<NetPickup*> out;
    for (FakePickup* p : pickupList) out.push_back(p);
    return out;
  }
  // Looks in the list and not in the pool, so a pickup that was made but not yet added is not
  // found. When ids repeat, the one added first is returned.
  NetPickup* findPickup(int id) override {
    for (FakePickup* p : pickupList)
      if (p->pickupId() == id) return p;
    return nullptr;
  }
  // Creates the pickup in the pool, which owns it for as long as the world lives. It is invisible
  // to findPickup and pickups() until addPickup is called, which leaves the caller room to set its
  // id and other fields first.
  NetPickup* makePickup(int item, float x, float y) override {
    pickupPool.push_back(std::make_unique<FakePickup>(item, x, y, itemCategory(item)));
    return pickupPool.back().get();
  }
  NetPickup* makePeerPickup(int item, float x, float y) override {
    // The cast is valid because makePickup creates nothing but FakePickup objects.
    auto* p = static_cast<FakePickup*>(makePickup(item, x, y));
    p->peerMade = true;
    return p;
  }
  // Counts peer pickups that are on the list now. One that was made but not added does not count,
  // and destroying one lowers the number.
  int peerPickupCount() const override {
    return static_cast<int>(
        std::count_if(pickupList.begin(), pickupList.end(), [](const FakePickup* p) { return p->peerMade; }));
  }
  // Expects a pickup that came from makePickup or makePeerPickup, since the cast is unchecked. It
  // does not look for duplicates.
  void addPickup(NetPickup* p) override { pickupList.push_back(static_cast<FakePickup*>(p)); }
  // Takes the pickup off the list but leaves it in the pool, so the id can still be read after the
  // erase and pointers held elsewhere remain usable. The id is recorded even if the pickup was not
  // listed.
  void destroyPickup(NetPickup* p) override {
    pickupList.erase(std::remove(pickupList.begin(), pickupList.end(), p), pickupList.end());
    destroyed.push_back(p->pickupId());
  }
  // Items 1-9 basic, 10-19 ordinary, 20-29 powers, 30-39 category 3, 40-49 equipment.
  int itemCategory(int item) const override { return item < 10 ? 0 : item < 20 ? 1 : item / 10; }
  bool isBankItem(int item) const override { return item == 9; }
  bool isInstantItem(int item) const override { return item == 19; }
  int itemBasePrice(int item) const override { return item * 10; }
  // Set by the test alone. spendCurrency adds to spent and does not lower this value.
  std::uint32_t currency() const override { return currencyValue; }
  void boostKindThreeUnits(bool boost) override { boosts.push_back(boost); }
  void showPickup(int item, bool, int) override { shown.push_back(item); }
  void setLastBankGain(double t) override { lastBankGain = t; }
  // Three ids return real words; any other id returns "t" and its number, so id 12 gives "t12" and
  // a test can see which text was asked for.
  std::u16string textById(int id) override {
    return id == 553   ? u"chip"
           : id == 554 ? u"chips"
           : id == 183 ? u"joined"
                       : u"t" + widen(std::to_string(id));
  }
  std::u16string textByKey(const std::string&) override { return u"potentia"; }
  void addFloatingText(float, float y, const std::u16string& text) override { texts.push_back({y, text}); }
  void addMemoria(int a) override { memoria += a; }
  void addPotentia(int a) override { potentia += a; }
  void addStat(int id, int a) override { stats[id] += a; }
  std::string campaignSyncMessage() override { return "csresp 0 3 "; }
  // Drops the cells of the previous map first, so the addCampaignCell calls that follow describe
  // one map rather than piling up.
  void beginCampaignMirror(int columns) override {
    mapColumns = columns;
    mapCells.clear();
  }
  void addCampaignCell(int index, int kind, int price, bool cleared) override {
    mapCells.push_back({index, kind, price, cleared ? 1 : 0});
  }
  // Searches the campaign list the test filled, not the mirrored mapCells. An unknown number
  // yields a default-built cell instead of an error.
  NetCampaignCell campaignCell(int number) override {
    for (const NetCampaignCell& c : campaign)
      if (c.number == number) return c;
    return {};
  }
  // Clearing and opening go into one list with a 'c' or 'o' tag, which keeps their relative order.
  void clearCampaignCell(int row, int column) override { cellChanges.push_back({'c', row, column}); }
  void openCampaignCell(int row, int column) override { cellChanges.push_back({'o', row, column}); }
  void captureCampaignRun() override { ++captures; }
  void transmuteBasicPickups() override { ++transmutes; }
  void openPage(int page, int, int) override { pages.push_back(page); }
  int currentPage() const override { return pageNow; }
  void setNoticeText(const std::u16string& t) override { noticeText = t; }
  std::vector<NetMachine*> machines() override {
    std::vector<NetMachine*> out;
    for (auto& m : machineList) out.push_back(m.get());
    return out;
  }
  // Keeps the request for checking and also creates a live machine, so a later command can find it
  // through machines(). Only the id and kind carry over to that machine.
  void spawnMachine(const NetMachineSpawn& m) override {
    spawnedMachines.push_back(m);
    machineList.push_back(std::make_unique<FakeMachine>(m.machineId, m.kind));
  }
  // The line is written only on success. Without a revive room the caller's string and the counter
  // stay as they were.
  bool placeRevive(std::string& line) override {
    if (!reviveRoom) return false;
    line = "om revive";
    ++revives;
    return true;
  }
  void startLevel(double t, bool first) override { levelStarts.push_back({t, first}); }
  void setBossGateChoice(int kind, int value) override { gate = {kind, value}; }
  // True on the first call and false afterwards, because the exchange returns the old flag while
  // setting it. A repeated skip is thus recognised.
  bool markBossIntroSkipped() override { return !std::exchange(introSkipped, true); }
  bool strikeActivatorHit(float x, float y, int group, bool cycle) override {
    strikes.push_back({x, y, float(group), cycle ? 1.f : 0.f});
    return true;
  }
  std::string campaignLevelSyncMessage() override { return "mmsynclv 0"; }
  std::string campaignPlayerSyncMessage() override { return "mmsyncps 0"; }
  void setSeedText(const std::string& t) override { seedText = t; }
  // Writes two fields: runSeed_ is what runSeed() reads and starts at 0, while runSeedSet starts
  // at -1. Together they separate a seed set to 0 from one never set.
  void setRunSeed(std::int64_t s) override { runSeed_ = runSeedSet = s; }
  void beginNewLevel(bool clearRunPieces) override { newLevels.push_back(clearRunPieces); }
  void markSeveralPlayers() override { severalPlayers = true; }
  void setRunDate(const std::tm& d, bool weekly) override { runDate = d, weeklyDate = weekly; }
  void completeRun() override { ++runsCompleted; }
  void returnToHub() override { ++hubReturns; }

  // Appends to the one list that many world calls share, so a test can check the order of
  // different actions as well as their arguments.
  void log(const std::string& text) { calls.push_back(text); }
  int levelState() const override { return state; }
  void setLevelState(int s, double t) override { state = s, stateTime = t; }
  void setBossTransitionTime(double t) override { bossTransition = t; }
  // The client's own defeat: state 9 with its own times.
  void onEnemyKilled() override {
    log("bossDefeated");
    state = 9;
    // Replaces any transition time stored earlier, so a time given through setBossTransitionTime
    // lasts only if that call comes after this one. stateTime is left alone.
    bossTransition = ownDefeatTime;
  }
  void beginBossFight() override { log("bossFight"); }
  int runCycle() const override { return cycle; }
  std::int64_t skullFallFactor() const override { return fallFactor; }
  void addSignal(float, float, int kind) override { log("signal " + std::to_string(kind)); }
  void setBonusRemaining(int ms) override { log("bonus " + std::to_string(ms)); }
  std::int32_t score() const override { return scoreValue; }
  void addScore(std::int32_t points) override {
    // The sum is made in long long and then clamped, since adding in 32 bits could overflow, which
    // is undefined for signed numbers. 2147483000 plus 1000 becomes 2147483647.
    scoreValue = static_cast<std::int32_t>(
        std::clamp<long long>(static_cast<long long>(scoreValue) + points, INT32_MIN, INT32_MAX));
  }
  double runCounterA() const override { return counterA; }
  double runCounterB() const override { return counterB; }
  // Only logs the call; the machine is not marked used. The bools print as 0 or 1, so machine 4
  // used by player 1 for the host without an outcome reads "use 4 1 1 0".
  void useMachine(NetMachine& m, NetPlayer& p, bool byHost, bool outcome) override {
    log("use " + std::to_string(m.machineId()) + " " + std::to_string(p.number()) + " " +
        std::to_string(byHost) + " " + std::to_string(outcome));
  }
  void unlockAchievement(const char* id) override { log(std::string("ach ") + id); }
  // A null machine is allowed and is logged as "exit -1".
  void exitLevel(NetMachine* m) override { log("exit " + std::to_string(m ? m->machineId() : -1)); }
  void setChoiceOptions(NetMachine& m, NetPlayer&, const std::vector<int>& ids) override {
    std::string t = "options " + std::to_string(m.machineId());
    for (int id : ids) t += " " + std::to_string(id);
    log(t);
  }
  void triggerChaseGate(NetMachine& m, NetPlayer&, int target) override {
    log("chase " + std::to_string(m.machineId()) + " " + std::to_string(target));
  }
  void setMinibossGates(bool closed, double) override { log(closed ? "gates closed" : "gates open"); }
  void requestMusicSection(int s) override { log("music section " + std::to_string(s)); }
  bool campaignLevelBit0() const override { return levelBit0; }
  // Logs first, then returns the outcome the test chose in challengeMet. Whether the handler goes
  // on to reward or punish shows as the next entries in the same log.
  bool showChallengeResult() override {
    log("result");
    return challengeMet;
  }
  void rewardChallenge() override { log("reward"); }
  void punishChallengeFailure() override { log("punish"); }
  void endChallenge() override { log("end"); }
  void setLevelUpdate(int level, int s, int seconds, bool end, int character, bool two) override {
    log("updl " + std::to_string(level) + " " + std::to_string(s) + " " + std::to_string(seconds) + " " +
        std::to_string(end) + " " + std::to_string(character) + " " + std::to_string(two));
  }
  bool spawnEnemy(const NetEnemySpawn& e) override {
    enemies.push_back(e);
    return true;
  }
  void makeEffect(const NetEffectSpawn& e) override { madeEffects.push_back(e); }
  bool effectsEnabled() const override { return effectsOn; }
  void distortionBurst(int kind, float, float) override { log("burst " + std::to_string(kind)); }
  void killTornadoChildren() override { log("tornado children"); }
  void applyRoomSwitch(int x, int y, int c, int d) override {
    log("switch " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(c) + " " +
        std::to_string(d));
  }
  void applyRoomShockwave(int x, int y, bool f) override {
    log("shockwave " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(f));
  }
  void chooseChallenge(int k, int v, int p) override {
    log("challenge " + std::to_string(k) + " " + std::to_string(v) + " " + std::to_string(p));
  }
  void announceChallenge() override { log("announce"); }
  void registerChallengeEvent(double) override { log("challenge event"); }
  // The time is cut to a whole number for the log: 1250.9 reads "pending 1250".
  void setPendingChallengeEvent(double t) override { log("pending " + std::to_string(int(t))); }
  void revealChallengeTargets() override { log("reveal"); }
  int difficultyLevel() const override { return difficulty; }
  void setChallengeLoadoutFlag() override { log("loadout flag"); }
  // Stores the player's number, not a pointer, so the record does not depend on the player. The
  // duration loses its fraction.
  void addTextOverPlayer(NetPlayer& p, const std::u16string& text, int kind, double ms, bool) override {
    playerTexts.push_back({p.number(), kind, int(ms), text});
  }
  void addTextAt(float, float, const std::u16string& text, int kind, double ms) override {
    // -1 takes the place of a player number and marks a text placed at a point.
    playerTexts.push_back({-1, kind, int(ms), text});
  }
  void switchBossPhase(int c) override { log("phase " + std::to_string(c)); }
  void startTrackedSound() override { log("track start"); }
  void stopTrackedSound() override { log("track stop"); }
  void startWarpOut(NetPlayer& p, NetMachine& m) override {
    log("warpout " + std::to_string(p.number()) + " " + std::to_string(m.machineId()));
  }
  // A null player is logged as -1. The position is not recorded.
  void warpPlayers(float, float, NetPlayer* p, bool received) override {
    log("warp " + std::to_string(p ? p->number() : -1) + " " + std::to_string(received));
  }
  void pulseHud() override { log("pulse"); }
  // Replaces a total, unlike addRunDamageTaken, which adds to the separate damageTaken field.
  void setRunDamageTaken(int total) override { runDamage = total; }
  int runCounterAValue() const override { return runA; }
  int runCounterBValue() const override { return runB; }
  void setFirstRunCounters(int a, int b) override { runA = a, runB = b; }
  std::int64_t runSeed() const override { return runSeed_; }
  double runTime() const override { return runTime_; }
  void setRunTime(double t) override { runTime_ = t; }
  int gameModeVariant() const override { return variant; }
  void setGameModeVariant(int v) override { variant = v; }
  int levelProgressState() const override { return progressState; }
  void setLevelProgressState(int s) override { progressState = s; }
  // The index must be from 0 to 929, since the array access does no range check; callers have to
  // test a received index first. The same holds for the setter and for the item counters.
  bool itemFlag(int i) const override { return itemFlags[static_cast<std::size_t>(i)]; }
  void setItemFlag(int i, bool on) override { itemFlags[static_cast<std::size_t>(i)] = on; }
  int itemCounter(int i) const override { return itemCounters[static_cast<std::size_t>(i)]; }
  void setItemCounter(int i, int v) override { itemCounters[static_cast<std::size_t>(i)] = v; }
  int slotSpinCounter() const override { return spins; }
  void setSlotSpinCounter(int v) override { spins = v; }
  // Returns a copy, so a caller can go through the old prizes while clearing or adding new ones.
  std::vector<std::pair<int, int>> slotPrizes() const override { return prizes; }
  void clearSlotPrizes() override { prizes.clear(); }
  void addSlotPrize(int v, int id) override { prizes.push_back({v, id}); }
  void setRejoin(bool r) override { rejoin = r; }
  bool rerollPickup(int id, int kind, int value) override {
    log("reroll " + std::to_string(id) + " " + std::to_string(kind) + " " + std::to_string(value));
    return true;
  }
  int rerollsLeft() const override { return rerolls; }
  // Fails for id 404 alone, which gives tests a way into the refusal path. The attempt is logged
  // either way, and the rerolls count is not lowered.
  bool rerollForPeer(int id) override {
    log("reroll for peer " + std::to_string(id));
    return id != 404;
  }
  void setProtoOffer(int second, int first, int diff, int mode) override {
    log("proto " + std::to_string(second) + " " + std::to_string(first) + " " + std::to_string(diff) + " " +
        std::to_string(mode));
  }
  void leaveCoop() override { log("leave"); }
  // Refuses an empty name, one that starts with a slash and one with two dots in a row anywhere:
  // "maps/a" passes, "../a" and "a..b" do not.
  bool isSafeChunkName(const std::string& name) const override {
    return name.find("..") == std::string::npos && !name.empty() && name[0] != '/';
  }
  void listChunkFileFromHost(const std::string& n) override { log("list " + n); }
  void markChunkFileRequested(const std::string& n) override { log("requested " + n); }
  void receiveChunkHead(const std::string& n, int index, int size) override {
    log("head " + n + " " + std::to_string(index) + " " + std::to_string(size));
  }
  // The view is copied into the log text, so the entry does not depend on the caller's buffer
  // afterwards.
  void receiveChunkSegment(std::string_view data, int index, unsigned segment) override {
    log("segment " + std::to_string(index) + " " + std::to_string(segment) + " " + std::string(data));
  }
  void clearRunPieces() override { runPieces.clear(); }
  // Must run before setRunPiece, which writes into existing slots. Pieces already set survive a
  // growing resize, and new slots are empty strings.
  void resizeRunPieces(int n) override { runPieces.resize(static_cast<std::size_t>(n)); }
  // The index must be below the size given to resizeRunPieces. The text order differs from the
  // argument order: file "f", phase "p", first 1, second 2 and flag true are stored as "f p 1 2
  // 1".
  void setRunPiece(int index, int first, const std::string& phase, const std::string& file, int second,
                   bool flag) override {
    runPieces[static_cast<std::size_t>(index)] = file + " " + phase + " " + std::to_string(first) + " " +
                                                 std::to_string(second) + " " + std::to_string(flag);
  }
  void setStageIcons(int stage, int a, int b) override {
    log("stage " + std::to_string(stage) + " " + std::to_string(a) + " " + std::to_string(b));
  }
  bool hasCurrentRoom() const override { return currentRoom; }
  void skeletonRoom(const std::array<int, 12>& f, const std::string& name) override {
    log("room " + std::to_string(f[0]) + " " + std::to_string(f[1]) + " " + name);
    // From here on hasCurrentRoom() is true, so commands that need a room can follow. No method
    // sets it back to false.
    currentRoom = true;
  }
  void setShopTeleporterFlags(bool a, bool b) override {
    log("lsti " + std::to_string(a) + " " + std::to_string(b));
  }
  void setStageRecord(int index, int second, int first, const std::array<bool, 9>& flags) override {
    std::string t =
        "li " + std::to_string(index) + " " + std::to_string(second) + " " + std::to_string(first) + " ";
    // The nine flags become nine digits in a row, so index 2, second 5, first 4 with only the
    // first flag set reads "li 2 5 4 100000000".
    for (bool f : flags) t += f ? "1" : "0";
    log(t);
  }
  void setSkullLevels(const std::array<int, 17>& levels) override { skulls = levels; }
  void setKind145Value(int v) override { log("lbscp " + std::to_string(v)); }
  bool resumedRun() const override { return resumed; }
  void beginSkeletonRebuild(bool clear) override { log(std::string("rebuild") + (clear ? " clear" : "")); }
  void loadLevelFromSkeleton() override { log("load"); }
  void updateRunPlayerCount() override { log("players"); }
  void endSkeletonRebuild() override { log("end rebuild"); }
  // Takes numbers from the back, so a test lists them in reverse: {3, 2, 1} yields 1, 2, 3. Once
  // the list is empty each draw gives 0.
  int drawLevelRandom() override {
    if (randoms.empty()) return 0;
    const int v = randoms.back();
    randoms.pop_back();
    return v;
  }

  // The reference stays valid when more players are added, because the vector holds pointers and
  // moving those does not move the player.
  FakePlayer& addPlayer(int number, std::uint64_t user, bool local) {
    playerList.push_back(std::make_unique<FakePlayer>(number, user, local));
    return *playerList.back();
  }
  FakeUnit& addUnit(std::size_t room, int id, int type = 1) {
    // Grows the rooms as needed: a first unit for room 2 also creates rooms 0 and 1, both empty.
    if (rooms.size() <= room) rooms.resize(room + 1);
    rooms[room].push_back(std::make_unique<FakeUnit>(id, type));
    return *rooms[room].back();
  }

  std::vector<std::unique_ptr<FakePlayer>> playerList;
  std::vector<std::vector<std::unique_ptr<FakeUnit>>> rooms;
  std::vector<std::unique_ptr<FakeShot>> playerShotList;
  int hudRebuilds = 0, notice = 0, damageSource = 0, damageReports = 0;
  std::pair<std::uint32_t, double> trailStamp{};
  long long spent = 0, damageTaken = 0;
  // Starts at -1 so that counters set to 0 can be told from counters never set.
  std::array<int, 3> counters{-1, -1, -1};
  struct Effect {
    int fx;
    float x, y;
    int flags = 1;
  };
  std::vector<Effect> effects;
  std::vector<NetShotSpawn> shots;
  std::vector<std::pair<float, float>> alerts;
  std::vector<std::string> floating;

  // Owns every pickup made, including destroyed ones, and is never trimmed. pickupList holds
  // borrowed pointers into it.
  std::vector<std::unique_ptr<FakePickup>> pickupPool;
  std::vector<FakePickup*> pickupList;
  std::vector<int> destroyed, shown, pages;
  std::uint32_t currencyValue = 0;
  std::vector<bool> boosts;
  double lastBankGain = -1;
  std::vector<std::pair<float, std::u16string>> texts;
  long long memoria = 0, potentia = 0;
  std::map<int, long long> stats;
  int mapColumns = 0;
  std::vector<std::array<int, 4>> mapCells;
  std::vector<NetCampaignCell> campaign;
  std::vector<std::tuple<char, int, int>> cellChanges;
  int captures = 0, transmutes = 0, pageNow = 0;
  std::u16string noticeText;
  std::vector<std::unique_ptr<FakeMachine>> machineList;
  std::vector<NetMachineSpawn> spawnedMachines;
  bool reviveRoom = false;
  int revives = 0;
  std::vector<std::pair<double, bool>> levelStarts;
  std::pair<int, int> gate{-1, -1};
  bool introSkipped = false;
  std::vector<std::array<float, 4>> strikes;
  std::string seedText;
  std::int64_t runSeedSet = -1;
  std::vector<bool> newLevels;
  bool severalPlayers = false;
  std::tm runDate{};
  bool weeklyDate = false;
  int runsCompleted = 0, hubReturns = 0;
  std::vector<std::string> calls;
  int state = 0, cycle = 0;
  double stateTime = -1, bossTransition = -1;
  std::int64_t fallFactor = 1;
  std::int32_t scoreValue = 0;
  double counterA = 0, counterB = 0;
  bool levelBit0 = false, challengeMet = true;
  double ownDefeatTime = 250;  // the boss transition time a defeat here sets
  std::vector<int> randoms;
  std::vector<NetEnemySpawn> enemies;
  std::vector<NetEffectSpawn> madeEffects;
  bool effectsOn = true;
  int difficulty = 0, runDamage = 0;
  struct Text {
    int player, kind, ms;
    std::u16string text;
  };
  std::vector<Text> playerTexts;
  int runA = 0, runB = 0, variant = 0, progressState = 0, spins = 0;
  std::int64_t runSeed_ = 0;
  double runTime_ = 0;
  std::array<bool, 930> itemFlags{};
  std::array<int, 930> itemCounters{};
  std::vector<std::pair<int, int>> prizes;
  bool rejoin = false;
  int rerolls = 0;
  bool currentRoom = false, resumed = false;
  std::array<int, 17> skulls{};
  std::vector<std::string> runPieces;

  // Does the usual steps in one call: make, number, add. The pickup can be found by its id at
  // once, and its category follows from the item number.
  FakePickup& addListedPickup(int item, int id, float x = 0, float y = 0) {
    auto* p = static_cast<FakePickup*>(makePickup(item, x, y));
    p->setPickupId(id);
    addPickup(p);
    return *p;
  }
};

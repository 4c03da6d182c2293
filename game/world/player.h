// The player object: a unit controlled from a keyboard or controller on this
// machine or by a co-op peer. Declared beside sUnit so that every layer that
// reads a player may: its virtual functions are made beside it (player.cpp),
// so its type links with the object model; its own behaviour is in
// game/player, called from above.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/controls.h"
#include "game/render/drawable.h"
#include "game/world/object_links.h"
#include "game/world/world_lists.h"
#include "game/world/world_object.h"

class Room;
class sPlayer;

// A new or rebuilt character's maximum health and energy, in thousandths:
// eight points each, what a new player record holds. The HUD lays a pip per
// point, so this also keeps the bar inside the screen's top-left corner.
inline constexpr std::int64_t kPlayerBaseHealth = 8000, kPlayerBaseEnergy = 8000;

class Pickup;

// What a try to take a pickup gave: the item, the result (0 not taken, an
// equipment category for equipment, 14 the host decides, 1 anything else
// taken) and the unit code (3 boost, 4 unboost the kind-3 units; 0 none).
struct PickupOutcome {
  int itemId = 0;
  int resultCode = 0;
  int unitCode = 0;
};

// The player's behaviour, made by game/player: the object model calls it
// through these so that every layer below the player's code links a player.
struct PlayerBehaviour {
  void (*update)(sPlayer& player, double time) = nullptr;
  void (*setup)(sPlayer& player) = nullptr;
};
inline PlayerBehaviour playerBehaviour;

// The characters chosen on the character pages for the first and the second
// local player (6: none chosen).
struct CharacterChoice {
  int characterSelection = 0;
  int secondCharacterSelection = 0;
};
inline CharacterChoice characterChoice;

class sPlayer : public sUnit {
 public:
  // A bodiless player at the origin.
  sPlayer();
  // A player of `character` at (x, y); `size` is the body's box size, the
  // first and the second local player pass 0.1, 1 and -1.
  sPlayer(b2World* world, float x, float y, float size, int valueA, int valueB, int character);
  // Stops the looping sounds it still owns and frees its familiars.
  ~sPlayer() override;

  void draw(double clock, int flag) override;
  void setup() override;
  // Moves the player for the frame from its controls (game/player's step).
  void update(double time) override;

  // Rebuilds the player for a character with empty item lists; `place` puts
  // it at the level's start position, and unless `skipDefaults` it gets the
  // character's starting items (item 30 for character 1).
  void setCharacter(int newCharacter, int place, int skipDefaults);
  // Deletes the player's drawable and creates it again for its built character.
  void rebuildDrawables();
  // Brings the player into view, with the teleport-in effect unless
  // withEffect is 0.
  void teleportIn(int withEffect);
  bool isLocal() const { return local; }
  // The facing angle is not 0 (pi is facing right).
  bool isFlipped() const { return facing != 0; }
  // Plays the running animation (footsteps follow it).
  bool isRunning() const;
  // Switches the animation state (18 is ignored) on the player's drawable;
  // the number is kept as the animation index of track 0.
  void setAnimationState(int animation);
  void setTimer(int key, double time) { timers[key] = time; }
  bool hasActiveItem(int id) const {
    return std::any_of(inventory.begin(), inventory.end(),
                       [id](const InventoryEntry& e) { return e.id == id && e.active; });
  }
  // A cloud aura touched this frame grants one air jump (once per aura
  // while the jump stays held).
  void touchCloudAura(int auraId);
  // A downed player is inactive (knocked out) and no longer counts as alive.
  bool isAlive() const { return isActive() || keepAlive; }
  // True for 500 ms of game clock after the player spawned.
  bool recentlySpawned() const;

  // The object's own no-argument loop hooks stay callable beside these.
  using sUnit::startLoopSound;
  using sUnit::stopLoopSound;
  // Starts a looping sound that the player owns and moves with it; the
  // handle, 0 when the sound system gave none.
  std::int32_t startLoopSound(std::int32_t index);
  // Stops and forgets one of its looping sounds; false when it has none of
  // that handle.
  bool stopLoopSound(std::int32_t handle);
  // Per frame: moves the looping sounds to the player and sets their
  // "weaponCharge" parameter from the charge time.
  void updateLoopSounds();

  // The player's number, also the owner id of its shots: written only through
  // setNumber, which keeps netId equal to it.
  std::int32_t index = 0;
  // Its co-op name and the kind of what grabbed it (6 none), which the HUD
  // shows.
  std::u16string coopName;
  std::int32_t grabKind = 6;
  // The co-op roster's own marks: the ready byte copied from the lobby's
  // members (the HUD's status mark), two time stamps a roster sync clears, and the hold on a player
  // the roster met before the level's clock started (its body inactive).
  std::uint8_t ready = 0;
  std::array<double, 2> rosterTimes{};
  bool rosterFrozen = false;
  // The world's lines (rider records, reservations, shot owners) know a
  // player by its number; the co-op roster knows its machine by the user id.
  std::int64_t netId = 0;
  std::uint64_t userId = 0;
  void setNumber(std::int32_t number) {
    index = number;
    netId = number;
  }
  std::int32_t pendingSwapCharacter = 6;  // 6: none
  bool local = true;
  bool keepAlive = false;
  bool inLevel = true;
  // Raised while the player is being built; its creator clears it after set-up.
  bool building = true;
  float size = 0.1f;
  std::int32_t valueA = 1, valueB = -1;
  double spawnTime = 0;
  double chargeTime = 0;  // ms the weapon has been charging
  std::vector<std::int32_t> loopSounds;

  // An entry of the player's pending list (kinds 0 and 1 are cleared when the
  // run ends).
  struct PendingEntry {
    int kind = 0;
    bool done = false;
  };
  // At a quarter of the maximum health or below, with the bonus taken, the
  // four bonus stats rise by 3, 3, 4 and 4.
  void applyLowHealthBonus() {
    if (!lowHealthBonus || hp > maxHp / 4) return;
    static constexpr std::array<std::int64_t, 4> kRaise{3, 3, 4, 4};
    for (std::size_t i = 0; i < kRaise.size(); ++i) bonusStats[i] += kRaise[i];
  }
  // Current health follows the maximum while the player is alive.
  void raiseMaxHealth(std::int64_t amount) {
    maxHp += amount;
    if (isAlive()) hp += amount;
  }
  void raiseMaxEnergy(std::int64_t amount) { maxEnergy += amount; }
  void lowerMaxHealth(std::int64_t amount) {
    maxHp = std::max<std::int64_t>(1000, maxHp - amount);
    hp = std::min(hp, maxHp);
  }
  void lowerMaxEnergy(std::int64_t amount) {
    maxEnergy = std::max<std::int64_t>(0, maxEnergy - amount);
    energy = std::min(energy, maxEnergy);
  }
  // Fills the player's stat line again after its values changed (the line
  // is filled alike whatever `first` says).
  void collectStats(bool first = true);
  // Takes an item up (pickUpItem by its category) and applies its effect.
  void pickUpItem(int itemId);
  void applyPickupEffect(int itemId);
  // Tries to take a pickup: refused while it is taken, not yet collectable,
  // reserved for another player or dearer than the run's currency; a client
  // only asks the host (the pickup waits in the pending list). A taken basic
  // pickup heals or refills energy or asks for a banked currency's reward,
  // any other item goes to the inventory.
  PickupOutcome collectPickup(Pickup& pickup, bool client, int mode, int saleKind, int slot);
  // The take itself, unpaid and unasked: what a co-op line does once the
  // host has decided, for a pickup that line's own take may already have
  // marked taken and whose claim time its client moved on when it asked.
  PickupOutcome takeDecidedPickup(Pickup& pickup, int saleKind);
  std::vector<int> pendingPickups;  // pickup ids a client asked the host for

  // Four stat values: two moved in steps of 100, two in steps of 20.
  std::array<std::int32_t, 4> stats{};
  // Set by the item that carries the low-health bonus.
  bool lowHealthBonus = false;
  std::array<std::int32_t, 11> weaponSlots{};
  // The counter item 531 stands for and its maximum, in thousandths.
  std::int64_t item531Count = 0, item531Max = 0;
  std::vector<PendingEntry> pending;
  std::int32_t pendingValue = 0;  // cleared with the pending list
  std::int32_t soundHandle = 0;   // a positional sound the player holds, 0 none
  bool seenPage = false;          // the player has seen the current menu page
  // A level start clears it for every player; the player's placement in the
  // new level sets it again.
  bool levelPlaced = false;
  // Set on the waiting co-op players when a level starts without them.
  bool missedLevelStart = false;
  Room* room = nullptr;  // the room the player is in, none outside rooms
  double timeInRoom = 0;
  // A fixed point that replaces the player's position for the camera: axis
  // mode 0 both axes, 1 x only, 2 y only.
  bool cameraOverride = false;
  int cameraAxisMode = 0;
  b2Vec2 cameraPoint{0, 0};
  // The camera lock of a platform it rides: released by the player's update
  // once the player is range x or range y away from the anchor.
  struct CameraLock {
    bool locked = false, held = false;
    b2Vec2 anchor{0, 0}, range{0, 0};
    int axis = 0;
  } cameraLock;
  Controls controls;
  // The taken-item list: every item handed to the player in this run, in
  // the order given.
  std::vector<int> items;
  // The owned-item list: the weapon and armour parts (category 8), each
  // switched on or off.
  struct InventoryEntry {
    int id = 0;
    bool active = false;
  };
  std::vector<InventoryEntry> inventory;
  // The equip budget of the active parts: its capacity and what the active
  // parts cost, and the armour set counters that make armour cheaper.
  std::int32_t equipCapacity = 0;
  std::int64_t equipBudgetUsed = 0;
  std::array<std::int32_t, 4> armourCounters{};
  // The cost reduction of an armour part: one counter per armour group.
  std::int32_t armourDiscount(int itemId) const {
    auto in = [itemId](int first, int a, int b) {
      return (itemId >= first && itemId <= first + 3) || itemId == a || itemId == b;
    };
    if (in(877, 894, 898)) return armourCounters[0];
    if (in(865, 891, 895)) return armourCounters[1];
    if (in(869, 892, 896)) return armourCounters[2];
    if (in(873, 893, 897)) return armourCounters[3];
    return 0;
  }
  // What the player's items turn into strength and power: the run's nuts
  // (a twentieth), and health and energy through the item's integer f
  // (amount / (4000 / f); 0: no conversion). The inventory's stat row and
  // the damage of the player's shots read the same values.
  bool nutBonus = false;
  std::int32_t healthToStrength = 0, energyToPower = 0;
  // How often each item was given by applyItemList.
  std::map<int, int> itemCounts;
  // The power list (pickup ids, 0 empty; entries 0-7 are the power wheel;
  // the HUD shows the first nine).
  std::array<std::int32_t, 12> powerList{};
  // The entries of the power list that the HUD's first three power slots
  // show, which the partner's HUD shows too: character 1's panel steps by
  // three.
  std::array<std::size_t, 3> powerSlotEntries() const {
    return character == 1 ? std::array<std::size_t, 3>{0, 3, 6} : std::array<std::size_t, 3>{0, 1, 2};
  }
  // The running sum of the stat bonuses the player's items gave: maximum
  // health, maximum energy, the four bonus stats, the bonus counter.
  std::array<std::int64_t, 7> statBonus{};
  std::array<std::int64_t, 4> bonusStats{};
  std::int32_t bonusCounter = 0;
  // The equipped item of each of the categories 4-7 (by category), and when
  // the last change shows until.
  std::array<std::int32_t, 12> equipment{};
  double equipmentCue = 0;
  // Gives one item: its pickup effect, the taken list and its count (id 30
  // is ignored); a weapon (category 3) takes the first slot.
  void applyItemList(int itemId);
  // Adds the item by its category: to the taken list, and a part
  // (category 8) to the owned list, switched on; then applies its effect and
  // records the run's peaks.
  void pickUpItem(int itemId, int category, int, int, int);
  // The same without the effect and the peaks: a restored item whose effect
  // the restore applies itself (or, for an instant item, not again).
  void addItemByCategory(int itemId, int category);
  // Switch the newest owned entry of the item on or off with its effect;
  // while the player is down or changing character only sound 161 plays.
  void activateItem(int itemId);
  void deactivateItem(int itemId);
  // Category 3 sets the state id, 4-7 the equipment slot of the category
  // (with the 900 ms change cue); other categories change nothing.
  void equipAt(double time, int category, int itemId);
  std::map<int, double> timers;  // by key (67: the start of the current move)

  // Movement, kept by the player's step.
  bool onGround = false;
  // The ground speed of the level object the feet stand on, which the level
  // rules set each frame from its flags (belts, carried bodies).
  b2Vec2 groundVelocity{0, 0};
  // Hazards, foes' touches and foes' shots do not hurt the player again
  // before this game-clock time.
  double hazardSafeUntil = 0;
  // Set by a bursting hive bomb; what it does is the player code's.
  bool hiveFreezeMark = false;
  // The player's four action times; the window for a new action opens once
  // the latest of them plus the action delay lies before the clock (the
  // delay doubles while slowed), or at once while it is forced.
  std::array<double, 4> actionTimes{};
  bool forceActionWindow = false;
  bool actionWindowOpen(double clock) const {
    return *std::max_element(actionTimes.begin(), actionTimes.end()) + actionDelay() < clock ||
           forceActionWindow;
  }
  bool jumpHeld = false;    // the jump input was held in the last step
  int airJumpsGranted = 0;  // spent before the extra jumps
  int extraJumps = 0;       // air jumps the character has
  int extraJumpsLeft = 0;   // refilled on the ground
  int rememberedAura = 0;   // the aura that granted the last air jump
  double auraGrantTime = 0;
  // Through a hit-stun: the hit it belongs to (its start time), the moving
  // ground's speed added to the knock-back so far, and a jump pressed in it
  // (made once the stun is over and it can be, if still held).
  double stunStart = -1;
  float stunGroundVx = 0;
  bool jumpPressedInStun = false;
  bool interactPressed = false;  // interact went down in this frame's input
  // Where lava pulls the player back to: the last place it stood safely.
  b2Vec2 returnPoint{0, 0};
  // The faith value the player carries (-1 none) and when it was set; the
  // level rules turn the room's faith blocks by it.
  std::int32_t faithValue = -1;
  double faithTime = 0;
  // The attack (by its start) that last struck a faith block or an activator.
  double objectStrikeAttack = -1e9;
  // Attacks through the weapon hitbox tables. The event flag is the one-shot
  // copy of an attack's start that the next state line takes.
  bool attacking = false, attackEvent = false;
  std::int32_t attackCounter = 0, attackSerial = 0;
  double attackStart = -1e9;
  std::vector<std::int32_t> attackHitUnits;  // the unit numbers the current attack has hit
  std::int32_t currentWeapon = 0, lastWeaponFired = 0;
  double shotTimer = 0;

  // What the bullet kind table reads of a player's shots (enemies have none
  // of it, so their shots keep the table's values).
  struct ShotValues {
    std::int32_t shotSpeed = 0;  // vx x (1 + s / 2)
    float shotSizeFactor = 0;    // scales the first weapon's shots; 0 none
    bool wallPass = false;       // shots pass terrain
    std::int32_t setABonus = 0;  // the charged shots deal x (1 + 0.2 n)
    // Bonuses in tenths: the plain shots', the power attacks', and the two
    // that kinds 488 and 233, and kind 162 take instead.
    std::int32_t shotDamage = 0, powerDamage = 0, thirdDamage = 0, fourthDamage = 0;
    bool itemA = false, itemB = false, itemC = false, itemC2 = false, itemD = false;
    std::int32_t percent = 0;        // damage x (max(p, -90) + 100) / 100
    std::int32_t modifierBits = 0;   // 0x80000: x 6/5 at full health
    std::int32_t modifierFlags = 0;  // the shots' modifier flags (0x20 freezes)
  } shotValues;
  // The three equipped weapon kinds and the augment carried on each.
  std::array<std::int32_t, 3> equippedWeapons{}, equippedAugments{};
  bool hasEquipped(int weaponKind, int augment) override {
    for (std::size_t i = 0; i < equippedWeapons.size(); ++i)
      if (equippedWeapons[i] == weaponKind && equippedAugments[i] == augment) return true;
    return false;
  }
  int equippedLevel(int weaponKind) override {
    for (std::size_t i = 0; i < equippedWeapons.size(); ++i)
      if (equippedWeapons[i] == weaponKind) return equippedAugments[i];
    return 0;
  }

  // What the attack spawners read and set (game/objects/attack_spawners).
  std::int32_t lemonCounter = 0;
  // The kunai volley widens by the step per kunai up to the maximum (our own
  // values); the player's step narrows it to the start again after a rest.
  static constexpr double kKunaiSpreadStart = 0.2;
  double kunaiSpread = kKunaiSpreadStart, kunaiSpreadStep = 0.2, kunaiSpreadMax = 1.0;
  std::int32_t kunaiCounter = 0;
  std::int32_t pendingRaijin = 0;    // the Raijin kind fired with the next attack, 0 none
  std::int32_t attackAnimation = 0;  // the animation id of the attack or power under way
  bool linkOut = false, linkHold = false, sideFlag = false;
  double linkTime = 0;
  float holdValue = -1;  // -1: none
  // The first and second special move: 0 none, 7 or 8 by facing, and the
  // game-clock time each began. The state line reports either as one flag;
  // on a peer's copy it sets the first (to 1) and the time it began.
  std::int32_t specialMove[2] = {}, moveValue = 0, savedMoveValue = 0, moveId = 0;
  double specialMoveTime[2] = {};
  bool airAttack = false;
  bool power182Ready = false;
  std::int32_t powerValue = 0;
  bool power186Active = false, power186Byte = false;
  double power186Time = 0;
  std::int32_t power186Phase = 0;
  bool powerBytes[2] = {};
  double powerTime = 0;
  // The dash shield: on or off, the event the state line takes (0 none,
  // 1 started, 2 ended) and the action value its start came with.
  bool dashShield = false;
  std::int32_t dashShieldEvent = 0, actionValue = 0;
  // The masks the shield took from the kind-24 fixtures, in fixture order.
  std::vector<std::uint32_t> dashShieldMasks;
  // The level the attack flag turns into, and the move flag.
  std::int32_t attackLevel = 0;
  bool moveFlag = false;
  // A failed challenge punishes each player not exempt from it, from a time.
  bool challengeExempt = false, punished = false;
  double punishedTime = 0;
  double nextShotTime = 0;  // the input handling fires again from this game-clock time
  std::unique_ptr<spineDraw::GameDrawable> weaponDrawable, linkDrawable, powerDrawables[2];

  // Attack counter + 1, which it returns.
  std::int32_t nextAttackSerial() { return ++attackCounter; }
  // The timer stored under a key; 0 when none is.
  double timerAt(int key) const {
    const auto it = timers.find(key);
    return it == timers.end() ? 0 : it->second;
  }
  // Takes the link's and the special moves' fixtures (kind 15) off the body.
  void removeKind15Fixtures();
  // The same, and the link hold ends.
  void removeLinkFixtures();
  // Kind 0: a pending 185 makes the weapon drawable play "slash"; kind 185
  // makes it play "absorb"; then the pending kind is the kind.
  void setPendingRaijin(int kind);
  // The shield and the summon start with their intros on the first and the
  // second power drawable.
  void startShield();
  void startSummon();
  // The dash shield starts (event 1): the kind-24 fixtures stop colliding
  // and the player's place joins the alert points. Its end (event 2) gives
  // those fixtures their masks back; nothing when it is not on.
  void startDashShield();
  void endDashShield();
  // Link scale 1 on the player and on the link drawable.
  void resetLinkScale();

  // What the world update decides for players. The extra lives it tests and
  // the status line sends are the armour points, which the unit's shield holds.
  bool forcedDown = false;
  std::int32_t energyCostReduction = 0;  // percent
  float textHeight = 2;                  // the height offset of its texts
  bool teleportOutroPending = false;
  double teleportOutroTime = 0;
  std::int32_t voiceCue = 0;
  bool channelling = false;
  std::int32_t channelKind = 0;
  bool pickupPull = false, magnet = false;
  bool warpRequest = false;
  double warpRequestTime = 0;
  bool warped = false;
  double warpTime = 0;
  std::int32_t homingShots = 0;
  double lastHomingShot = 0;
  bool textRaise = false, stunPulse = false, alternateLook = false, mapItem = false;
  std::int32_t damageBonus = 0;  // in quarters
  DropBonus dropBonus;
  std::int32_t reviveValues[2] = {};
  OwnedList<class Familiar> familiars;  // freed with the player and with a rebuild
  // What the shops read: extra items in a shop row, how many of a row's
  // first items are on sale, whether the boss reward is this player's, and
  // the prototypes it took.
  // The hit points a retried level revives the player with.
  std::int64_t storedHp = 0;
  std::int32_t extraShopSlots = 0, shopSaleCount = 0;
  bool endRewardFlag = true;
  std::vector<int> prototypes;
  struct QueuedText {
    std::string key;
    std::u16string text;
    bool worldText = false;
    unsigned colour = 0;
  };
  std::vector<QueuedText> queuedTexts;
  std::vector<int> itemsSeen;
  bool saveItem = false;
  // Last values sent to the peer by the status line.
  std::int64_t sentValues[8] = {};

  std::int32_t takeVoiceCue() {
    const std::int32_t cue = voiceCue;
    voiceCue = 0;
    return cue;
  }
  // Spawns the teleport-out effect, hides the player, plays sound 343 and,
  // when asked, the "out" animation 400 ms later.
  void teleportOut(bool withOutAnimation);
  // Plays the hurt sound that the world update chose (`hurtSound`).
  void playHurtSound();
  // A co-op teleport-in scheduled at a time happens 3000 ms later.
  void checkDelayedTeleportIn();
  // A co-op character change: the player comes back 3000 ms after `time`;
  // a second start restarts the wait.
  void startCharacterChange(double time) {
    delayedTeleportIn = true;
    delayedTeleportTime = time;
  }
  bool characterChanging() const { return delayedTeleportIn; }
  bool delayedTeleportIn = false;
  double delayedTeleportTime = 0;
  bool hasSaveItem() const { return saveItem; }
  // Spends the item that keeps the player from going down; it gets up with
  // half its health.
  void useSaveItem() {
    saveItem = false;
    hp = std::max(hp, maxHp / 2);
  }
  // The four timed meters run down by their rates (per second), not below 0;
  // when the status meter empties, status 8 ends.
  void tickMeters(double frameStep);
  std::array<double, 4> meters{}, meterRates{};
  static constexpr int kStatusMeter = 0;  // the meter that holds status 8
  // Whether any value of the status line ("pe") changed since the last call
  // (hit points, energy, their maxima, armour points, the two run currencies
  // and the reroll count) or a resend was asked; keeps the new values.
  bool statusChanged();
  bool checkStunPulse() const { return hp * 4 < maxHp; }
  void startCharacterSwap(int newCharacter, float x, float y);
  bool isInBossPiece() const;
  // A local player below its room takes the fall's damage (unless a recent
  // hit still shields it), is pulled back to where it last stood safely and
  // tells the peer ("tf"); nothing happens while it is pulled, vanished or
  // out (status 11 to 14). The peer's own player comes back on the peer.
  void rescueFall();
  // Rotate the used entries at the front of the weapon list (at most the
  // wheel's eight): the first moves behind the last used one, or back.
  void nextWeapon();
  void previousWeapon();
  // A start item of the item pools that the player does not hold yet (up to
  // 100 draws of rand, offset by the seed).
  int rollStartItems(int seed);
  // Raised by an item effect; the room population adds them to its budget.
  std::int32_t extraEnemies = 0;
  double swapTime = 0;
  b2Vec2 swapPoint{0, 0};
  std::int32_t builtCharacter = -1;  // the character of the last rebuild

  // Served by the player draw pass each frame: the hit flash, the effect
  // requests the player's own code raises (bits, cleared after the pass).
  bool longFlash = false, flashSuppressed = false;
  double hitFlashTime = 0;
  std::uint32_t effectRequests = 0;
  // The request bits of the three rewards a touched pickup brings; the draw
  // pass pays the first one set.
  static constexpr std::uint32_t kMemoriaRequest = 0x800, kPotentiaRequest = 0x100000,
                                 kWorldModulesRequest = 0x200000;
  bool sameCharacter = false;  // both players play one character

  // What the co-op lines read and set of a player (game/frame binds them).
  // The stats and weapons a bonus challenge's loadout replaced, until restored.
  struct Snapshot {
    bool saved = false;
    std::int64_t hp = 0, maxHp = 0, energy = 0, maxEnergy = 0;
    std::array<std::int32_t, 4> stats{};
    std::array<std::int32_t, 11> weaponSlots{};
  } snapshot;
  std::int32_t heldPower = 0, heldItem = 0;  // item ids, 0 none
  // Set by items: a kind-5 machine takes 10 of the currency when the second
  // counter is empty; a machine's use may roll its random outcome.
  bool payWithoutCounter = false, randomOutcome = false;
  // Where a level start puts the player instead of the entry.
  bool pendingStart = false;
  b2Vec2 pendingStartPoint{0, 0};
  // A rejoining partner's record carries the local player's place instead.
  bool rejoinPosition = false;
  b2Vec2 rejoinPoint{0, 0};
  // The 64-bit stat array the level's gains change, and the six stat totals
  // (max health, max energy, then stats 3, 9, 0 and 2) and what the last
  // curse or blessing changed.
  std::array<std::int64_t, 10> statArray{};
  std::array<std::int32_t, 4> pendingGains{};
  std::array<std::int64_t, 6> runChangeTotals{};
  std::array<std::int64_t, 7> curseRecord{};
  bool blessingAndCurse = false, curseFlag = false;
  // The changes since the last stat line (below) that wait to be shown
  // (stat index, change).
  std::vector<std::pair<int, std::int64_t>> statNotices;
  // Units an item effect attached to the player (not owned: they live in
  // their rooms); those of stage value 6 count for a resync, each once marked.
  std::vector<sUnit*> attachedUnits;
  // What an energy trade changes beside the maximum: a reserve in
  // thousandths and two counters.
  std::int64_t energyReserve = 0;
  std::array<std::int64_t, 2> tradeCounters{};
  // The animations of a character-1 player's five parts (the body and four).
  std::array<std::string, 5> partAnimations{};
  // The current animation of part 0 to 4, "na" unless the player is
  // character 1 and the part plays one.
  std::string partAnimationName(int part) const;
  // The slot a claimed item should go to by the character and equipment;
  // no character or equipment chooses one yet, so none (0).
  int slotChoiceFor(int /*itemId*/) const { return 0; }
  // Per step: a move (its flag, from timer 67) ends once `moveTime` has
  // passed, and its attack level with it; an attack under way is at least
  // level 1.
  void settleMove(double clock, double moveTime) {
    if (moveFlag && clock >= timerAt(67) + moveTime) {
      moveFlag = false;
      if (!attacking) attackLevel = 0;
    }
    if (attacking) attackLevel = std::max(attackLevel, 1);
  }

  // The player's echoes, ability slots, stat line and status resend.
  // The echo copies of the player's draw: the world drawable always takes
  // them; the two overlay drawables of a sprite figure only while the world
  // drawable plays a movement animation (echoAnimation), else none.
  std::vector<spineDraw::EchoPass> echoPassList;
  std::unique_ptr<spineDraw::GameDrawable> overlayDrawables[2];
  static bool echoAnimation(int animation);
  void applyEchoPasses();
  // What collectStats takes of the player: the run's counters (the two
  // currencies and the rerolls), health, energy, stats and weapons.
  struct StatLine {
    std::array<std::int32_t, 3> counters{};
    std::int64_t hp = 0, maxHp = 0, energy = 0, maxEnergy = 0;
    std::array<std::int32_t, 4> stats{};
    std::array<std::int64_t, 4> bonusStats{};
    std::array<std::int32_t, 11> weapons{};
    std::array<std::int64_t, 10> statArray{};  // the gains' stat array
  } statLine;
  // Sends the status line again at the next check, changed or not.
  bool resendStatus = false;
  // When a teleport-out's "out" animation plays (game clock; 0 none).
  double outAnimationTime = 0;
  float hitFacing = 0;  // the facing a fall's or the level timer's hit found the player in
  // The co-op code's name for the status check.
  bool statsChanged() { return statusChanged(); }

  // What the menus, scenes and saves read beside the above. Armour points
  // are the unit's shield (thousandths). The objects attached to the player
  // (its familiars, in the order made; not owned: `familiars` owns them).
  std::vector<sObj*> attachedObjects;
  // The first player's advance input: the confirm action pressed in this
  // frame and held in the frame before (a fresh press is the first without
  // the second).
  bool advancePressed() const { return controls[Controls::kConfirmPressed]; }
  bool advanceHeldBefore() const { return controls[Controls::kConfirmBefore]; }
  // A delayed change into character `kind` (6 when none is under way, the
  // kind the HUD shows meanwhile in grabKind): 933.3 ms of game clock later
  // the player is rebuilt as it at (x, y), its status cleared and shown.
  void startGrab(int kind, float x, float y);
  bool grabPending = false;
  // The health, energy, jump, speed, attack, power and nuts values that a
  // pick-up records as the run's peaks.
  void recordPeaks() const;
};

// Where setCharacter puts a player when asked to place it: the level's
// start position, once the level load has fixed one (until then a placed
// player stays where it is).
struct PlayerStart {
  b2Vec2 playerStartPoint{0, 0};
  bool playerStartSet = false;
};
inline PlayerStart playerStart;

// The players of the world lists in list order (the first is the first
// local player) and the co-op players waiting to join, by their short names.
inline OwnedList<sPlayer>& players = worldLists.players;
inline OwnedList<sPlayer>& secondPlayers = worldLists.secondPlayers;

// Deletes the co-op players waiting to join: the waiting list owns them.
inline void deleteSecondPlayers() { secondPlayers.clear(); }

// Deletes every player but the first, front to back, each cut loose first
// from the effects, holders and shots that point at it.
inline void keepOnlyFirstPlayer() {
  while (players.size() > 1) {
    unlinkObject(players[1]);
    players.eraseAt(1);
  }
}

// The hurt sound the next playHurtSound plays.
inline int hurtSound = 0;

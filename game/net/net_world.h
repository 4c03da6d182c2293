// What the co-op command handlers reach of the game. The handlers sit below
// the object model, so they see players, units and shots through these
// views; the frame binds them to the game's own objects. While nothing is
// bound (netWorld null) a handler reads its line and changes nothing.
#pragma once
#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Bounds of the values a peer sends that index the game's tables; a line
// with a value outside them is dropped and logged.
inline constexpr int kNetCharacterLimit = 7;  // characters 0-5, 6 none
inline constexpr int kNetItemLimit = 930;     // item and weapon ids, as the item tables hold them
// Bound of the pickups a peer's lines keep in the world at once; a pickup
// line past it is dropped and logged. Room comes back as those pickups are
// taken or deleted; the game's own drops never count. All a level's units
// drop under a hundred together, so only a flood reaches it; and pickups
// push one another apart, so that a pile of them at one point costs the
// physics step about the square of their number.
inline constexpr int kNetPeerPickupLimit = 512;
inline constexpr int kNetAnimationLimit = 4096;
inline constexpr int kNetShotKindLimit = 1024;
inline constexpr int kNetMachineKindLimit = 256;
inline constexpr int kNetEffectLimit = 463;  // the effect catalogue's ids
inline constexpr int kNetEnemyTypeLimit = 1024;
inline constexpr int kNetGameModeLimit = 12;  // the run rules' modes 0-11
inline constexpr int kNetPartAnimationNameMax = 64;
// Bound of a player's hit points, energy, their maxima and armour as a peer
// sends them (thousandths, either sign: curses take maxima below zero): far
// beyond any run's, it holds the HUD's pips (one element per whole unit) and
// the sums made of these values to sane sizes.
inline constexpr std::int64_t kNetStatLimit = 10'000'000;

class NetPickup;

// What collecting a pickup gave: an item id, a result code (0 not taken) and
// a unit code (3 boosts the kind-3 units, 4 unboosts them).
struct NetPickupOutcome {
  int itemId = 0;
  int result = 0;
  int unitCode = 0;
};

// A player's stats as the level's stat gains change them; hit points and
// energy in thousandths.
struct NetGainState {
  std::int64_t hp = 0, maxHp = 0, energy = 0, maxEnergy = 0, armour = 0;
  std::array<std::int64_t, 10> stats{};
  std::array<std::int32_t, 4> pendingGains{};  // hp, max hp, energy, armour
  std::array<std::int64_t, 6> runTotals{};     // max hp, max energy, stats 3, 9, 0, 2
  std::array<std::int64_t, 7> curse{};         // the same, as the last curse or blessing changed them
  bool blessing = false, curseToo = false;
  int character = 0;
};

// What a resync carries of a player.
struct NetPlayerResync {
  std::uint64_t userId = 0;
  int number = 0, character = 0;
  float x = 0, y = 0;
  std::array<std::int64_t, 6> totals{};
  int weapon = 0;
  std::array<int, 12> equipment{};
  std::int64_t hp = 0, energy = 0, armour = 0;
};

// The second player's campaign state ("mmsyncps") after its items: its
// stats 0-6 as changes.
struct NetCampaignDetails {
  std::int64_t maxHpChange = 0, maxEnergyChange = 0;
  std::array<std::int64_t, 5> statChanges{};
};

// A player, local or the copy of a peer's.
class NetPlayer {
 public:
  virtual ~NetPlayer() = default;
  virtual int number() const = 0;
  virtual void setNumber(int number) = 0;
  virtual std::uint64_t userId() const = 0;
  virtual bool isLocal() const = 0;
  virtual int character() const = 0;
  virtual void setCharacter(int character) = 0;
  virtual void rebuildDrawables() = 0;

  // Motion: trail points, the position of the object and of its body.
  virtual void pushTrail(std::uint32_t key, double time, float x, float y) = 0;
  virtual void resetMotion() = 0;
  virtual std::pair<float, float> position() const = 0;
  virtual std::pair<float, float> bodyPosition() const = 0;
  virtual std::pair<float, float> eyePosition() const = 0;  // the body's point raised by the eye height
  // Places the physics body, angle 0; the second form raises it by `height` over (x, y).
  virtual void placeBody(float x, float y) = 0;
  virtual void placeBodyAbove(float x, float y, float height) = 0;

  // Facing angle pi (left) or 0.
  virtual void setFacingLeft(bool left) = 0;
  // Plays the five part animation names (only a character-1 player has parts).
  virtual void playPartAnimations(const std::array<std::string, 5>& names) = 0;
  // The animation index playing on a track of the drawable, 0 without one.
  virtual int trackAnimation(int track) const = 0;
  virtual void setAnimationState(int animation) = 0;
  virtual int actionAnimation() const = 0;
  virtual void setActionAnimation(int animation) = 0;
  // Plays an animation index on the drawable, when it has one.
  virtual void playAnimationIndex(int animation) = 0;
  // Sets the attack flag and the attack event flag.
  virtual void setAttackEvent() = 0;
  virtual void setAttackLevel(int level) = 0;
  virtual void setMoveFlag() = 0;
  virtual void setTimer(int key, double time) = 0;
  virtual void startDashShield() = 0;
  virtual void endDashShield() = 0;
  virtual void setActionValue(int value) = 0;
  virtual bool specialState() const = 0;
  virtual void setSpecialState(bool on) = 0;
  virtual void setSpecialStateStart(double time) = 0;

  // Stats, in thousandths.
  virtual std::int64_t hp() const = 0;
  virtual void setHp(std::int64_t hp) = 0;  // capped at the maximum
  virtual std::int64_t energy() const = 0;
  virtual void setEnergy(std::int64_t energy) = 0;
  virtual std::int64_t maxEnergy() const = 0;
  virtual void setMaxHpRaw(std::int64_t maxHp) = 0;
  virtual void setMaxEnergy(std::int64_t maxEnergy) = 0;  // both cap their current value
  virtual void setArmour(std::int64_t armour) = 0;
  // A drop of hit points shows: the hit time and a cleared hit-reset flag.
  virtual void showHit(double time) = 0;
  virtual void setFirstWeaponSlot(int weapon) = 0;
  virtual void setPowerSlots(int a, int b, int c) = 0;

  // Character change.
  virtual bool characterChanging() const = 0;
  virtual void teleportOut() = 0;
  virtual void startCharacterChange(double time) = 0;

  // Damage and death.
  virtual void setKilled() = 0;
  virtual int statusCode() const = 0;
  // Applies a hit; the report text it gives back.
  virtual std::string applyHit(std::int64_t amount, bool takeHp, bool react, bool report) = 0;
  virtual int lastHitAmount() const = 0;
  // The piece id of the room the player is in, -1 outside rooms.
  virtual int roomPieceId() const = 0;

  // Pickups.
  virtual bool isPresent() const = 0;
  virtual bool isAlive() const = 0;
  virtual bool isInBossPiece() const = 0;
  // The take a line has decided: the host's grant ("gi") and the shares of a
  // granted item. Not refused for the claim time nor for the price, which
  // the claimant alone pays.
  virtual NetPickupOutcome collectPickup(NetPickup& pickup, int mode, int saleKind, int slot) = 0;
  // The host's own decision on a claim: as collectPickup, but refused before
  // the pickup's claim time and when the run cannot pay its price.
  virtual NetPickupOutcome claimPickup(NetPickup& pickup, int mode, int saleKind, int slot) {
    return collectPickup(pickup, mode, saleKind, slot);
  }
  // Removes the id from the pending-pickup list; only when it was there the
  // basic pickup's effect applies.
  virtual void settlePendingPickup(int pickupId, int itemId) = 0;
  // Removes the id from the pending-pickup list; false when it was not there.
  virtual bool dropPendingPickup(int pickupId) = 0;
  virtual void equipAt(double time, int category, int itemId) = 0;
  virtual void equipNow(int result, int itemId) = 0;
  virtual void setStateId(double time, int itemId) = 0;
  virtual void spendEnergy(std::int64_t amount) = 0;
  // The power it carries (or, for character 4, the item), 0 none.
  virtual int heldPower() const = 0;
  virtual void setHeldPower(int itemId) = 0;
  virtual int heldItem() const = 0;
  virtual void setHeldItem(int itemId) = 0;
  virtual void applyPickupEffect(int itemId) = 0;
  virtual void pickUpItem(int itemId, int category) = 0;
  // The player's height, for texts over it.
  virtual float height() const = 0;
  // Level start: set-up and the lobby-ready mark cleared.
  virtual void setupForLevelStart() = 0;
  // Hides the player until the world update teleports it in.
  virtual void hideForTeleportIn() = 0;
  // The pending start position, taken (false when there is none).
  virtual bool takePendingStart(float& x, float& y) = 0;

  // Falls, weapons, revivals.
  virtual std::uint32_t fallStamp() const = 0;
  virtual void setFallStamp(std::uint32_t counter) = 0;
  // A fall's damage: its children of kind 5 play animation 2 and, outside
  // the hit-invulnerability window, the hit applies, shows and is reported.
  virtual void takeFall(std::int64_t damage) = 0;
  virtual void startPullToRespawn() = 0;
  virtual void swapWeapons(int a, int b) = 0;  // on the second list for character 4
  virtual void nextWeapon() = 0;
  virtual void previousWeapon() = 0;
  virtual void addWeaponIfMissing(int kind) = 0;
  virtual bool canPayWithoutCounter() const = 0;
  virtual bool rollsRandomOutcome() const = 0;
  virtual bool isActive() const = 0;
  // `giver` gives this player health (giveHealthTo).
  virtual void takeHealthFrom(NetPlayer& giver) = 0;
  virtual void setRespawnPoint(float x, float y) = 0;
  virtual void setStatus(int status, double durationMs) = 0;
  virtual std::int64_t maxHp() const = 0;
  // Revives with `hp`; the pending respawn is cleared and the hit time set.
  virtual void revive(std::int64_t hp, double hitTime) = 0;
  virtual void collectStats(bool first) = 0;
  // The values the level's stat gains read and write.
  virtual NetGainState gainState() const = 0;
  virtual void setGainState(const NetGainState& state) = 0;
  virtual void showStatChanges() = 0;
  // Saves its stats and weapons, then the first four weapon entries take
  // the kind and energy and its maximum the amount.
  virtual void setChallengeLoadout(int weaponKind, std::int64_t energy) = 0;

  // Resyncs. The writer's view; the rejoin position is taken (and cleared).
  virtual NetPlayerResync resyncState() const = 0;
  virtual bool takeRejoinPosition() = 0;
  // Applies a received record: number, character (kept with keepCharacter),
  // drawables, stat totals and the raises of the first two, the four further
  // stats, weapon slot 0, equipment, hit points, energy, armour, and the
  // position with the rejoin-position flag and the remembered position.
  virtual void applyResync(const NetPlayerResync& record, bool keepCharacter) = 0;
  virtual std::vector<int> collectedItems() const = 0;
  virtual void clearStatNotices() = 0;
  // Attached units of stage 6: how many are marked; marks up to `count` more
  // and gives back what is left of the count.
  virtual int markedAttachedUnits() const = 0;
  virtual int markAttachedUnits(int count) = 0;

  // Session control.
  virtual void restoreSnapshot() = 0;
  // Trades `n` units of maximum energy: the maximum, its reserve and
  // counters, and the stat line.
  virtual void tradeMaxEnergy(int n) = 0;
  // Rebuilds the player for a character (setCharacter with 1 and 0).
  virtual void rebuildForCharacter(int character) = 0;
  // The campaign's power list of the second player, in order, before its
  // items are given.
  virtual void setPowerList(const std::array<int, 12>& powers) = 0;
  // The maximum changes (at least 1000 and 0) and the five stat changes,
  // added to the four bonus stats and the bonus counter.
  virtual void applyCampaignDetails(const NetCampaignDetails& details) = 0;
};

// A unit of a room's unit list.
class NetUnit {
 public:
  virtual ~NetUnit() = default;
  virtual int unitId() const = 0;
  // Reads the rest of a state line after the unit id.
  virtual void readSync(const std::string& fields) = 0;
  virtual bool isActive() const = 0;
  virtual void setKilled() = 0;
  virtual std::string applyHit(std::int64_t amount, bool takeHp, bool react, bool report) = 0;
  virtual int typeId() const = 0;
  virtual int variant() const = 0;
  // Grows a vine (a Spirit's); other units ignore it.
  virtual void spawnVine(float x, float y, bool right) = 0;
  virtual void onEvent(int event) = 0;
};

// A pickup lying in the world.
class NetPickup {
 public:
  virtual ~NetPickup() = default;
  virtual int itemId() const = 0;
  virtual void setItemId(int itemId) = 0;
  virtual int pickupId() const = 0;
  virtual void setPickupId(int id) = 0;
  virtual int category() const = 0;
  virtual int group() const = 0;
  virtual void setGroup(int group) = 0;
  virtual int reservedFor() const = 0;
  virtual void setReservedFor(int number) = 0;
  virtual bool personal() const = 0;
  virtual void setPersonal(bool on) = 0;
  virtual void setSale(bool on) = 0;
  virtual void setRerollSeed(int seed) = 0;
  virtual void setClaimTime(double time) = 0;
  virtual void setPrice(int price) = 0;
  virtual int effectivePrice() const = 0;
  virtual int saleKind() const = 0;
  virtual void setSaleKind(int kind) = 0;
  virtual void setCampaignCell(int number) = 0;
  virtual bool dead() const = 0;
  virtual std::pair<float, float> position() const = 0;
  virtual void setVelocity(float vx, float vy) = 0;
  // The pull of gravity on its body (0: it floats where it is).
  virtual void setGravityScale(float scale) = 0;
  // Dead at `time`: it waits for the world to remove it.
  virtual void markDead(double time) = 0;
  // Its "ci" line.
  virtual std::string spawnCommand() const = 0;
};

// A machine of the world object list.
class NetMachine {
 public:
  virtual ~NetMachine() = default;
  virtual int machineId() const = 0;
  virtual int kind() const = 0;
  virtual void hide() = 0;  // neither drawn nor active
  virtual bool used() const = 0;
  // Switched off or broken open: nothing more is sold through it.
  virtual bool disabled() const = 0;
  virtual void markUsed() = 0;
  virtual void breakOpen() = 0;
  virtual void show() = 0;  // a choice ball
  virtual void openPrompt() = 0;
  virtual void closePrompt() = 0;
  virtual int optionId(int index) const = 0;
  virtual int nextRandom() = 0;
  virtual void playAnimation(int index) = 0;  // track 0, no loop
  virtual void setLabelFromPrompt() = 0;
  virtual void destroyRemote() = 0;  // a fight shrine's wave ended on the host
};

// A machine the host described ("om"), as the client is to build it.
struct NetMachineSpawn {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  int roomColumn = 0, roomRow = 0;  // the room grid cell of the outline's centre
  int kind = 0, machineId = 0;
  bool promptOpen = false;
  int state = 0;
  float ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0;
};

// An enemy the peer created ("e"), with what its type and variant decide.
struct NetEnemySpawn {
  int type = 0, unitId = 0, variant = 0, subKind = 0;
  float x = 0, y = 0, x2 = 0, y2 = 0;
  int values[3] = {};
  bool client = false;
  bool hpToMaxLess500 = false;
  bool flash = false;
  double flashUntil = 0;
  std::optional<double> startsAt;  // game clock ms; none keeps the unit's own
  bool freeze = false;             // track 0 at speed 0.001
  bool shareTarget = false;        // a lotus boss shares its target
  bool setSize = false;            // a skeleton's kind 138 takes its size value
  int size = 0;
};

// A one-shot effect: which list it joins (0 the early list, 1 the effects
// list, 2 the new effects the host sends on), and a start time on track 0.
struct NetEffectSpawn {
  int fxId = 0, flags = 0, extra = 0;
  float x = 0, y = 0;
  int list = 1;
  bool setTrackTime = false;
  double trackTime = 0;
};

// One campaign-map cell; all zero when absent.
struct NetCampaignCell {
  bool present = false, cleared = false;
  int kind = 0;
  std::uint32_t value = 0;
  int row = 0, column = 0, number = 0;
};

// A projectile of the player bullets list.
class NetShot {
 public:
  virtual ~NetShot() = default;
  virtual int unitId() const = 0;
  virtual int ownerIndex() const = 0;
  virtual void die(int deathKind) = 0;
  virtual void impact() = 0;
  virtual void stop() = 0;  // velocity (0, 0)
};

// A projectile the peer made, as the world is to build its copy: the sent
// fields and what the kind rules decided about them.
struct NetShotSpawn {
  bool playerShot = true;  // "ap" (player bullets list) or "ae" (enemy bullets list)
  NetPlayer* ownerPlayer = nullptr;
  NetUnit* ownerUnit = nullptr;
  NetUnit* targetUnit = nullptr;      // "ap": entered in the bullet target table
  NetPlayer* targetPlayer = nullptr;  // "ae": entered in the bullet target table
  int ownerIndex = -1;                // the owner's player number or unit id
  float x = 0, y = 0, vx = 0, vy = 0;
  int kind = 0;
  double angle = 0;
  int attackSerial = 0;
  int creationValue = 0;
  int unitId = 0;
  bool held = false, secondHold = false;
  int holdMs = 0;
  bool powerLevel = false;  // applyPowerLevel(999)
  bool damage = true;       // the copy's hits take hit points
  // Kind 175 as a tornado shot, 227 a clock laser, 262 a cloud platform.
  bool specialFlag = false;  // the tornado's and the cloud platform's flag argument
  // Angle: the sent angle (unless a tornado child, which always takes it),
  // or facing the velocity.
  bool sentAngle = false;
  bool aimForward = false;          // "ae" 175 with A0 0: aim(1.0, 0)
  bool keepAngle = false;           // "ae" 175 with A0 not 0, and 262
  bool clockLaserAngle = false;     // "ae" 227: ClockLaser::setAngle
  bool directionModifiers = false;  // kind 152
  bool aimAtHive = false;           // kinds 151, 170, 174 of "ap"
  bool zapBurst = false;            // "ap" 162: effect and sound 255
  bool flipX = false;
  bool renderFlag = false;
  // "ae" 277 and 278: lifetime and parameters; 279 impacted; 262 its second body follows.
  bool timed = false;
  int lifetimeMs = 0;
  float parameter = 0, parameterX = 0, parameterY = 0;
  bool impacted = false;
  bool syncAttachedBody = false;
};

class NetWorld {
 public:
  virtual ~NetWorld() = default;
  // The players list of the game, in list order.
  virtual std::vector<NetPlayer*> players() = 0;
  virtual NetPlayer* localPlayer() = 0;
  // Every room's unit list in order: the first unit with the id, or null.
  virtual NetUnit* findUnitById(int unitId) = 0;
  // The state line counter and the host's clock of the latest "ps": the
  // unit state lines that follow stamp their trail points with them.
  virtual void setUnitTrailStamp(std::uint32_t key, double hostTime) = 0;
  // Rebuilds the player HUD when it has been built.
  virtual void rebuildHud() = 0;
  // The run's two counters (both copies of each) and its reroll count.
  virtual void setRunCounters(int counterA, int counterB, int rerolls) = 0;
  virtual void spendCurrency(int amount) = 0;
  // Shows the text of `textId` as the notice.
  virtual void showNotice(int textId) = 0;
  // An effect object of the registry at the point, on the player when given;
  // `flags` are the effect's own (0x4000 for a removed alternative's flash).
  virtual void addEffect(int fxId, float x, float y, NetPlayer* forPlayer, int flags = 1) = 0;

  virtual void spawnShot(const NetShotSpawn& spawn) = 0;
  // The player bullets list, in order.
  virtual std::vector<NetShot*> playerShots() = 0;
  virtual void addAlertPoint(float x, float y) = 0;
  virtual void addRunDamageTaken(int amount) = 0;
  virtual void setLastDamageSource(int source) = 0;
  // A floating number over the player (style 1, 1000 ms).
  virtual void addFloatingNumber(NetPlayer& player, const std::string& text) = 0;
  virtual void sendPlayerDamage(NetPlayer& player) = 0;

  // Pickups: the list in creation order; a made pickup joins it with addPickup.
  virtual std::vector<NetPickup*> pickups() = 0;
  // The first pickup of the list with the id, dead or alive; null when none.
  // A line's look-up: it copies nothing.
  virtual NetPickup* findPickup(int pickupId) = 0;
  virtual NetPickup* makePickup(int itemId, float x, float y) = 0;
  // A pickup a peer's line makes: counted by peerPickupCount while it lives.
  virtual NetPickup* makePeerPickup(int itemId, float x, float y) = 0;
  virtual int peerPickupCount() const = 0;
  virtual void addPickup(NetPickup* pickup) = 0;
  virtual void destroyPickup(NetPickup* pickup) = 0;
  virtual bool isBankItem(int itemId) const = 0;
  virtual bool isInstantItem(int itemId) const = 0;
  virtual int itemCategory(int itemId) const = 0;
  virtual int itemBasePrice(int itemId) const = 0;
  virtual std::uint32_t currency() const = 0;
  // Boosts (or unboosts) every unit of kind value 3 in every room.
  virtual void boostKindThreeUnits(bool boost) = 0;
  virtual void showPickup(int itemId, bool bossPiece, int saleKind) = 0;

  // Banked currencies.
  virtual void setLastBankGain(double time) = 0;
  virtual std::u16string textById(int id) = 0;
  virtual std::u16string textByKey(const std::string& key) = 0;
  virtual void addFloatingText(float x, float y, const std::u16string& text) = 0;  // styles 2, 2; 2000 ms
  virtual void addMemoria(int amount) = 0;
  virtual void addPotentia(int amount) = 0;
  virtual void addStat(int id, int amount) = 0;

  // The campaign map.
  virtual std::string campaignSyncMessage() = 0;  // "csresp ..."
  // Mirrors the host's campaign in slot 3: empties the map, the slot's
  // level list, and sets the column count.
  virtual void beginCampaignMirror(int columns) = 0;
  virtual void addCampaignCell(int index, int kind, int price, bool cleared) = 0;
  virtual NetCampaignCell campaignCell(int number) = 0;
  virtual void clearCampaignCell(int row, int column) = 0;
  virtual void openCampaignCell(int row, int column) = 0;  // present
  virtual void captureCampaignRun() = 0;
  virtual void transmuteBasicPickups() = 0;

  // Menus and sounds.
  virtual void openPage(int page, int a, int b) = 0;
  virtual int currentPage() const = 0;
  virtual void setNoticeText(const std::u16string& text) = 0;

  // Machines and the level start.
  virtual std::vector<NetMachine*> machines() = 0;
  virtual void spawnMachine(const NetMachineSpawn& spawn) = 0;
  // A revive machine at the next boss room after the first dead player's
  // room; false when there is none. Its "om" line is given back.
  virtual bool placeRevive(std::string& spawnLine) = 0;
  virtual void startLevel(double startTime, bool firstLevel) = 0;
  virtual void setBossGateChoice(int kind, int value) = 0;
  virtual bool markBossIntroSkipped() = 0;

  // The hub, room events and the run's end.
  virtual bool strikeActivatorHit(float x, float y, int group, bool cycle) = 0;
  virtual std::string campaignLevelSyncMessage() = 0;
  virtual std::string campaignPlayerSyncMessage() = 0;
  virtual void setSeedText(const std::string& text) = 0;
  virtual void setRunSeed(std::int64_t seed) = 0;
  // Clears the world for the next level's data and opens the loading screen.
  virtual void beginNewLevel(bool clearRunPieces) = 0;
  virtual void markSeveralPlayers() = 0;
  // The run's date (UTC) and the daily-seed values; weekly also remembers it
  // as the week's date.
  virtual void setRunDate(const std::tm& date, bool weekly) = 0;
  virtual void completeRun() = 0;
  virtual void returnToHub() = 0;

  // The level's state machine and the boss fight.
  virtual int levelState() const = 0;
  virtual void setLevelState(int state, double time) = 0;
  virtual void setBossTransitionTime(double time) = 0;
  virtual void onEnemyKilled() = 0;  // with no unit: the boss-defeated sequence
  // Bosses to full hit points and the run rules' fight stamp.
  virtual void beginBossFight() = 0;
  virtual int runCycle() const = 0;
  virtual std::int64_t skullFallFactor() const = 0;
  virtual void addSignal(float x, float y, int kind) = 0;
  virtual void setBonusRemaining(int ms) = 0;
  virtual std::int32_t score() const = 0;
  virtual void addScore(std::int32_t points) = 0;
  // The run's two counters as values.
  virtual double runCounterA() const = 0;
  virtual double runCounterB() const = 0;
  virtual void useMachine(NetMachine& machine, NetPlayer& player, bool byHost, bool outcome) = 0;
  virtual void unlockAchievement(const char* id) = 0;
  virtual void exitLevel(NetMachine* machine) = 0;
  // A choice ball's options from the item ids (0 skipped), copied to the menu
  // with the machine and the player.
  virtual void setChoiceOptions(NetMachine& ball, NetPlayer& player, const std::vector<int>& itemIds) = 0;
  virtual void triggerChaseGate(NetMachine& machine, NetPlayer& player, int target) = 0;
  virtual void setMinibossGates(bool closed, double time) = 0;
  virtual void requestMusicSection(int section) = 0;
  // The co-op machine lines, once their handlers have read and checked the
  // fields. These forms work through the views; the game binds each to its
  // own level rules.
  // "amr" on the host: a client's player uses a machine; a choice ball
  // answers "cballact" with its items. A machine the run cannot pay for
  // (`machineCostMet`) is not used.
  virtual void answerMachineUse(int number, int id);
  // Whether this machine's run counters (and the player's pay-without-counter
  // flag) cover the machine's cost: kinds 1, 2 and 3 need 3, 2 and 1 of
  // counter A; kind 5 one of counter B, or 10 of A with the flag.
  bool machineCostMet(const NetMachine& machine, const NetPlayer& player) const;
  // "ama": the host used the machine, with its used flag and its outcome.
  virtual void applyMachineUse(int number, int id, bool used, bool outcome);
  // "cballact": the host's items of the choice ball (0 for none) open the choice.
  virtual void openChoiceBall(int number, int id, const std::int32_t (&items)[3]);
  // "cballget": the item a peer's player took from its ball.
  virtual void takeChoiceItem(int number, int item);
  // "cgater": the level's chase trigger for the player.
  virtual void touchChaseGate(int number, int target);
  // "warpr": the player starts its exit through the warp machine of that id.
  virtual void warpThroughTeleporter(int number, int id);
  // "warpso": one player moved to the (finite) point; nothing is sent back.
  virtual void warpOnePlayer(float x, float y, int number);
  // "fights": the peer's fight shrine of that id ended.
  virtual void endFightShrine(int id);
  // "cbshow" on a client, "cbshowr" on the host (`answer`: told back with
  // "cbshow", and nothing once the level's ball was used).
  virtual void revealChoiceBalls(bool answer);
  // "minilock": closes or opens the miniboss gates.
  virtual void applyMinibossLock(bool closed);
  virtual bool campaignLevelBit0() const = 0;
  // The challenge's end, in its steps: the result shown (true unless failed),
  // the host's reward, the punishment of a failure, and the common end.
  virtual bool showChallengeResult() = 0;
  virtual void rewardChallenge() = 0;
  virtual void punishChallengeFailure() = 0;
  virtual void endChallenge() = 0;

  // Effects, room events, the challenge, warps.
  // Creates the enemy; false when nothing was created.
  virtual bool spawnEnemy(const NetEnemySpawn& spawn) = 0;
  virtual void makeEffect(const NetEffectSpawn& spawn) = 0;
  virtual bool effectsEnabled() const = 0;
  virtual void distortionBurst(int kind, float x, float y) = 0;  // 71 explosion, 72 zap
  virtual void killTornadoChildren() = 0;
  virtual void applyRoomSwitch(int cellX, int cellY, int c, int d) = 0;
  virtual void applyRoomShockwave(int cellX, int cellY, bool flag) = 0;
  virtual void chooseChallenge(int kind, int variant, int parameter) = 0;
  virtual void announceChallenge() = 0;
  virtual void registerChallengeEvent(double time) = 0;
  virtual void setPendingChallengeEvent(double time) = 0;
  // The challenge targets in the room of every alive, shown player.
  virtual void revealChallengeTargets() = 0;
  virtual int difficultyLevel() const = 0;
  virtual void setChallengeLoadoutFlag() = 0;
  // A floating text over the player (raised by its height plus 1.0, or by
  // its eye height), or at a point.
  virtual void addTextOverPlayer(NetPlayer& player, const std::u16string& text, int colourKind, double ms,
                                 bool atEyeHeight) = 0;
  virtual void addTextAt(float x, float y, const std::u16string& text, int colourKind, double ms) = 0;
  virtual void switchBossPhase(int channel) = 0;
  virtual void startTrackedSound() = 0;
  virtual void stopTrackedSound() = 0;
  virtual void startWarpOut(NetPlayer& player, NetMachine& machine) = 0;
  // Every player, or only `player` (received: nothing is sent back).
  virtual void warpPlayers(float x, float y, NetPlayer* player, bool received) = 0;
  virtual void pulseHud() = 0;
  virtual void setRunDamageTaken(int total) = 0;

  // The run's part of a resync. Item flags and counters by item id.
  virtual int runCounterAValue() const = 0;
  virtual int runCounterBValue() const = 0;
  virtual void setFirstRunCounters(int counterA, int counterB) = 0;
  virtual std::int64_t runSeed() const = 0;
  virtual double runTime() const = 0;
  virtual void setRunTime(double time) = 0;
  virtual int gameModeVariant() const = 0;
  virtual void setGameModeVariant(int variant) = 0;
  virtual int levelProgressState() const = 0;
  virtual void setLevelProgressState(int state) = 0;
  virtual bool itemFlag(int item) const = 0;
  virtual void setItemFlag(int item, bool on) = 0;
  virtual int itemCounter(int item) const = 0;
  virtual void setItemCounter(int item, int value) = 0;
  virtual int slotSpinCounter() const = 0;
  virtual void setSlotSpinCounter(int value) = 0;
  virtual std::vector<std::pair<int, int>> slotPrizes() const = 0;
  virtual void clearSlotPrizes() = 0;
  virtual void addSlotPrize(int value, int itemId) = 0;
  // The rejoin flag of the level loader and the resumed-run flag.
  virtual void setRejoin(bool rejoin) = 0;

  // Session control and the level transfer.
  // The first pickup with the id takes the kind and value and shows the
  // reroll; false when no pickup has the id.
  virtual bool rerollPickup(int pickupId, int kind, int value) = 0;
  // The run's rerolls left: a peer's request is heard only while some are.
  virtual int rerollsLeft() const = 0;
  // Rerolls the pickup for a peer's request (and announces it); the host
  // pays with the pickup's free rerolls first, else one of the run's. False
  // (nothing rerolled) when no pickup has the id.
  virtual bool rerollForPeer(int pickupId) = 0;
  virtual void setProtoOffer(int second, int first, int difference, int mode) = 0;
  virtual void leaveCoop() = 0;
  // The chunk exchange of the run's pieces, with its own checks.
  virtual bool isSafeChunkName(const std::string& name) const = 0;
  virtual void listChunkFileFromHost(const std::string& name) = 0;
  virtual void markChunkFileRequested(const std::string& name) = 0;
  virtual void receiveChunkHead(const std::string& name, int index, int size) = 0;
  virtual void receiveChunkSegment(std::string_view data, int index, unsigned segment) = 0;
  virtual void clearRunPieces() = 0;
  virtual void resizeRunPieces(int count) = 0;
  virtual void setRunPiece(int index, int first, const std::string& phase, const std::string& file,
                           int second, bool flag) = 0;
  // Every kind-49 machine of that stage number.
  virtual void setStageIcons(int stage, int a, int b) = 0;

  // The level skeleton on the client.
  virtual bool hasCurrentRoom() const = 0;
  // A room line: builds the room unless its cell is taken; the first room
  // while there is no current room becomes the current one.
  virtual void skeletonRoom(const std::array<int, 12>& fields, const std::string& name) = 0;
  virtual void setShopTeleporterFlags(bool a, bool b) = 0;
  virtual void setStageRecord(int index, int second, int first, const std::array<bool, 9>& flags) = 0;
  // Every skull to 0, then each to its level, at most its maximum.
  virtual void setSkullLevels(const std::array<int, 17>& levels) = 0;
  virtual void setKind145Value(int value) = 0;
  virtual bool resumedRun() const = 0;
  // Clears the level for the skeleton: the run pieces when asked, the
  // loading page and screen, the level's world.
  virtual void beginSkeletonRebuild(bool clearRunPieces) = 0;
  // Seeds the random tables, loads the level from the skeleton, starts the
  // toxin timer, the boss banner and the music.
  virtual void loadLevelFromSkeleton() = 0;
  // The run's player count from the players with the lobby mark or local.
  virtual void updateRunPlayerCount() = 0;
  // Resets the run sequence and clears the resumed-run flag.
  virtual void endSkeletonRebuild() = 0;

  // Level progress.
  virtual void setLevelUpdate(int level, int score, int seconds, bool end, int character,
                              bool twoPlayers) = 0;
  // This machine's own report of a scored run's end goes to the run's board.
  virtual void uploadRunScore(int /*level*/, int /*score*/, int /*seconds*/, bool /*end*/,
                              int /*character*/) {}
  // A draw of the level's pre-rolled random list.
  virtual int drawLevelRandom() = 0;
};

inline NetWorld* netWorld = nullptr;

// The session's part of the lines about lobby members: marks a peer's
// player as known and records a member's player base. Unset, nothing is kept.
inline void (*netAcknowledgePeer)(std::uint64_t userId) = nullptr;
inline void (*netSetPlayerBase)(std::uint64_t userId, int base) = nullptr;

// What the lobby and level lines keep of the session while the session
// holds no such state of its own (the sync phase is the session's).
struct NetLevelSync {
  int startRetries = 0;  // "g" lines dropped outside phase 8
  int lastSkeletonSerial = -1;
};
inline NetLevelSync netLevelSync;

// How the level transfer stands for one level: the name lists announced
// and received, the files, and the run pieces of the skeleton.
struct NetTransferState {
  bool namesKnown = false, namesComplete = false;
  int namesExpected = -1, namesReceived = 0;
  bool syncDone = false, skeletonAcknowledged = false, skeletonStarted = false;
  int skeletonExpected = -1, skeletonReceived = 0;
};
inline NetTransferState netTransfer;
// The level's chunk exchange, advanced by the pump once a names list is in:
// a client asks for the files it lacks, a host sends those asked for.
inline void (*netAdvanceChunkSync)(bool isClient) = nullptr;

// The client's collection of a level skeleton's pieces.
struct NetSkeletonCollection {
  bool inProgress = false, complete = false;
  int level = 0, count = 0;
  std::vector<std::string> pieces;
  std::vector<bool> received;
  int receivedCount = 0;
  double lastPieceTime = 0;
};
inline NetSkeletonCollection netSkeleton;

// Client: one "lskel" piece line from the side list, at the frame time.
void handleSkeletonPiece(std::string_view line, double frameTime);
// Client: the loading page's piece counts become the collection's. A
// rebuild leaves them standing, so that the wait for the start shows every
// piece processed.
void showSkeletonPieceCounts();
// Client: asks again for a skeleton whose pieces stay missing, every 60 s,
// and rebuilds the level once every piece is in.
void updateSkeleton(double frameTime);
// Applies one skeleton line to the client's world.
void applySkeletonLine(std::string_view line);
// Host: queues a skeleton's pieces on the skeleton list; they replace the
// pieces of a skeleton still waiting there.
void queueSkeletonPieces(const std::vector<std::string>& lines, int level, int serial);

// The session's peer records, by user id.
struct NetPeerHooks {
  void (*setLevelLoaded)(std::uint64_t userId) = nullptr;
  bool (*takeKeptPeer)(int playerNumber) = nullptr;
  void (*sendStartTime)(double time) = nullptr;
  void (*setAtBossGate)(std::uint64_t userId, bool atGate) = nullptr;
  void (*setReady)(std::uint64_t userId, bool ready) = nullptr;
  void (*setChoices)(std::uint64_t userId, int choices) = nullptr;
  void (*addPendingItemSync)(int playerNumber, int itemId) = nullptr;
  void (*sendLevelSkeleton)() = nullptr;
  void (*ackItemSync)(int playerNumber, int weaponKind) = nullptr;
};
inline NetPeerHooks netPeerHooks;

// Fills the dispatcher's slots with the handlers of each command group.
void registerPlayerCommands();
void registerShotCommands();
void registerItemCommands();
void registerLevelCommands();
void registerHubCommands();
void registerStateCommands();
void registerProgressCommands();
void registerEffectCommands();
void registerResyncCommands();
void registerSessionCommands();
void registerNetCommandHandlers();

// A run seed from its base-36 word: 0 for 21 characters or more.
std::int64_t netSeedFromBase36(std::string_view word);

// The boss fight's music track: by the run's cycle, else by the theme.
int netBossMusicTrack(int runCycle);

// Every kind-36 machine takes its label from its prompt.
void refreshChallengeMachineLabels();

// The resyncs: a rejoining partner's, sent by the host, and the new run's.
void sendRejoinResync();
void sendRunResync();

// Ends the level's bonus challenge on this machine; the host tells the peers.
void completeChallenge();
// The level-progress record: shown here and, from the host, sent ("updl").
void sendLevelUpdateRecord(int level, int score, int seconds, bool end, int character, bool twoPlayers,
                           bool received);
// The stat gains of a boss fight: the host rolls and sends them ("dol"), a
// client applies what it receives.
void applyLevelGains(bool received, int playerNumber, const std::array<int, 9>& gains, int curseRoll,
                     int blessingRoll);

// Buys a campaign-map cell: a client asks the host ("qci"), the host or a
// local game buys it for the party.
void chooseCampaignCell(int cellNumber, bool fromMenu);

// Writes a protocol warning to the log, cut to 99 characters.
void netWarn(const std::string& text);

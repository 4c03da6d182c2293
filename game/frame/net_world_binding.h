// The co-op command handlers' views bound to the game's own objects: the
// players list, the units of every room, the pickups, the machines and the
// player shots. A view function the game does not reach yet keeps its
// do-nothing form (net_world_defaults.h).
#pragma once
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/core/owned_list.h"
#include "game/frame/net_world_defaults.h"

class sPlayer;
class sUnit;
class sBullet;
class Pickup;
class Machine;

class GameNetPlayer final : public NetPlayerDefaults {
 public:
  explicit GameNetPlayer(sPlayer* player) : p_(player) {}
  sPlayer* object() const { return p_; }

  int number() const override;
  void setNumber(int number) override;
  std::uint64_t userId() const override;
  bool isLocal() const override;
  int character() const override;
  void setCharacter(int character) override;
  void rebuildDrawables() override;
  void pushTrail(std::uint32_t key, double time, float x, float y) override;
  void resetMotion() override;
  std::pair<float, float> position() const override;
  std::pair<float, float> bodyPosition() const override;
  std::pair<float, float> eyePosition() const override;
  void placeBody(float x, float y) override;
  void setFacingLeft(bool left) override;
  int trackAnimation(int track) const override;
  void setAnimationState(int animation) override;
  void setTimer(int key, double time) override;
  std::int64_t hp() const override;
  void setHp(std::int64_t hp) override;
  std::int64_t energy() const override;
  void setEnergy(std::int64_t energy) override;
  std::int64_t maxEnergy() const override;
  void setMaxHpRaw(std::int64_t maxHp) override;
  void setMaxEnergy(std::int64_t maxEnergy) override;
  std::int64_t maxHp() const override;
  void setKilled() override;
  int statusCode() const override;
  void setStatus(int status, double durationMs) override;
  std::string applyHit(std::int64_t amount, bool takeHp, bool react, bool report) override;
  int lastHitAmount() const override;
  bool isPresent() const override;
  bool isAlive() const override;
  bool characterChanging() const override;
  void startCharacterChange(double time) override;
  bool isActive() const override;
  NetPickupOutcome collectPickup(NetPickup& pickup, int mode, int saleKind, int slot) override;
  NetPickupOutcome claimPickup(NetPickup& pickup, int mode, int saleKind, int slot) override;
  void settlePendingPickup(int pickupId, int itemId) override;
  bool dropPendingPickup(int pickupId) override;
  void setStateId(double time, int itemId) override;
  void spendEnergy(std::int64_t amount) override;
  void applyPickupEffect(int itemId) override;
  void pickUpItem(int itemId, int category) override;
  float height() const override;
  void revive(std::int64_t hp, double hitTime) override;
  void collectStats(bool first) override;
  std::vector<int> collectedItems() const override;

  void placeBodyAbove(float x, float y, float height) override;
  void playAnimationIndex(int animation) override;
  int actionAnimation() const override;
  void setActionAnimation(int animation) override;
  void setAttackEvent() override;
  void setArmour(std::int64_t armour) override;
  void showHit(double time) override;
  void setFirstWeaponSlot(int weapon) override;
  int roomPieceId() const override;
  bool isInBossPiece() const override;
  void equipAt(double time, int category, int itemId) override;
  void setupForLevelStart() override;
  void hideForTeleportIn() override;
  std::uint32_t fallStamp() const override;
  void setFallStamp(std::uint32_t counter) override;
  void startPullToRespawn() override;
  void swapWeapons(int a, int b) override;
  void nextWeapon() override;
  void previousWeapon() override;
  void addWeaponIfMissing(int kind) override;
  void takeHealthFrom(NetPlayer& giver) override;
  void teleportOut() override;
  void setRespawnPoint(float x, float y) override;
  void rebuildForCharacter(int character) override;
  void startDashShield() override;
  void endDashShield() override;
  void setActionValue(int value) override;
  bool specialState() const override;
  void setSpecialState(bool on) override;
  void setSpecialStateStart(double time) override;
  void setAttackLevel(int level) override;
  void setMoveFlag() override;
  void equipNow(int result, int itemId) override;
  void takeFall(std::int64_t damage) override;

  // The animation names of a character-1 player's five parts ("na" for the
  // other characters); a part plays a name only when it is new.
  std::string partAnimationName(int part) const;
  void playPartAnimation(int part, const std::string& name);
  void playPartAnimations(const std::array<std::string, 5>& names) override;
  void setPowerSlots(int a, int b, int c) override;
  int heldPower() const override;
  void setHeldPower(int itemId) override;
  int heldItem() const override;
  void setHeldItem(int itemId) override;
  bool takePendingStart(float& x, float& y) override;
  bool canPayWithoutCounter() const override;
  bool rollsRandomOutcome() const override;
  NetGainState gainState() const override;
  void setGainState(const NetGainState& state) override;
  void showStatChanges() override;
  void setChallengeLoadout(int weaponKind, std::int64_t energy) override;
  void restoreSnapshot() override;
  NetPlayerResync resyncState() const override;
  bool takeRejoinPosition() override;
  void applyResync(const NetPlayerResync& record, bool keepCharacter) override;
  void clearStatNotices() override;
  int markedAttachedUnits() const override;
  int markAttachedUnits(int count) override;
  void tradeMaxEnergy(int n) override;
  void setPowerList(const std::array<int, 12>& powers) override;
  void applyCampaignDetails(const NetCampaignDetails& details) override;

 private:
  sPlayer* p_;
  // The state-line counter of the last fall applied to this player.
  std::uint32_t fallStamp_ = 0;
};

class GameNetUnit final : public NetUnitDefaults {
 public:
  explicit GameNetUnit(sUnit* unit) : u_(unit) {}
  sUnit* object() const { return u_; }

  int unitId() const override;
  void readSync(const std::string& fields) override;
  bool isActive() const override;
  void setKilled() override;
  std::string applyHit(std::int64_t amount, bool takeHp, bool react, bool report) override;
  int typeId() const override;
  int variant() const override;
  void spawnVine(float x, float y, bool right) override;
  void onEvent(int event) override;

 private:
  sUnit* u_;
};

class GameNetPickup final : public NetPickupDefaults {
 public:
  explicit GameNetPickup(Pickup* pickup) : p_(pickup) {}
  Pickup* object() const { return p_; }

  int itemId() const override;
  void setItemId(int itemId) override;
  int pickupId() const override;
  void setPickupId(int id) override;
  int category() const override;
  int reservedFor() const override;
  void setReservedFor(int number) override;
  void setSale(bool on) override;
  int group() const override;
  void setGroup(int group) override;
  bool personal() const override;
  void setPersonal(bool on) override;
  int saleKind() const override;
  void setSaleKind(int kind) override;
  void setCampaignCell(int number) override;
  void setRerollSeed(int seed) override;
  void setClaimTime(double time) override;
  void setPrice(int price) override;
  int effectivePrice() const override;
  bool dead() const override;
  std::pair<float, float> position() const override;
  void setVelocity(float vx, float vy) override;
  void setGravityScale(float scale) override;
  void markDead(double time) override;
  std::string spawnCommand() const override;

 private:
  Pickup* p_;
};

class GameNetMachine final : public NetMachineDefaults {
 public:
  explicit GameNetMachine(Machine* machine) : m_(machine) {}
  Machine* object() const { return m_; }

  int machineId() const override;
  int kind() const override;
  void hide() override;
  bool used() const override;
  bool disabled() const override;
  void markUsed() override;
  void breakOpen() override;
  void show() override;
  void openPrompt() override;
  void closePrompt() override;
  int nextRandom() override;
  void playAnimation(int index) override;
  void setLabelFromPrompt() override;
  int optionId(int index) const override;
  void destroyRemote() override;

 private:
  Machine* m_;
};

class GameNetShot final : public NetShotDefaults {
 public:
  explicit GameNetShot(sBullet* shot) : s_(shot) {}
  sBullet* object() const { return s_; }

  int unitId() const override;
  int ownerIndex() const override;
  void die(int deathKind) override;
  void impact() override;
  void stop() override;

 private:
  sBullet* s_;
};

// The world view over the game's lists. The views it gives out stay valid
// while their objects are in the lists; views of objects gone from the lists
// are dropped once enough have gathered.
class GameNetWorld final : public NetWorldDefaults {
 public:
  std::vector<NetPlayer*> players() override;
  NetPlayer* localPlayer() override;
  NetUnit* findUnitById(int unitId) override;
  void setUnitTrailStamp(std::uint32_t key, double hostTime) override;
  void spendCurrency(int amount) override;
  std::vector<NetShot*> playerShots() override;
  std::vector<NetPickup*> pickups() override;
  NetPickup* findPickup(int pickupId) override;
  NetPickup* makePickup(int itemId, float x, float y) override;
  NetPickup* makePeerPickup(int itemId, float x, float y) override;
  int peerPickupCount() const override;
  void addPickup(NetPickup* pickup) override;
  void destroyPickup(NetPickup* pickup) override;
  int itemCategory(int itemId) const override;
  std::vector<NetMachine*> machines() override;

  // Objects the peer made.
  bool spawnEnemy(const NetEnemySpawn& spawn) override;
  void spawnShot(const NetShotSpawn& spawn) override;
  void spawnMachine(const NetMachineSpawn& spawn) override;
  bool placeRevive(std::string& spawnLine) override;
  void makeEffect(const NetEffectSpawn& spawn) override;
  void addEffect(int fxId, float x, float y, NetPlayer* forPlayer, int flags) override;
  bool effectsEnabled() const override;
  bool markBossIntroSkipped() override;
  void killTornadoChildren() override;

  // The chunk exchange and the run pieces.
  bool isSafeChunkName(const std::string& name) const override;
  void listChunkFileFromHost(const std::string& name) override;
  void markChunkFileRequested(const std::string& name) override;
  void receiveChunkHead(const std::string& name, int index, int size) override;
  void receiveChunkSegment(std::string_view data, int index, unsigned segment) override;
  void clearRunPieces() override;
  void resizeRunPieces(int count) override;
  void setRunPiece(int index, int first, const std::string& phase, const std::string& file, int second,
                   bool flag) override;
  void setStageIcons(int stage, int a, int b) override;

  // The level's state, the boss fight, score and timers.
  int levelState() const override;
  void setLevelState(int state, double time) override;
  void onEnemyKilled() override;
  void beginBossFight() override;
  std::int32_t score() const override;
  void addScore(std::int32_t points) override;
  void setBonusRemaining(int ms) override;
  void requestMusicSection(int section) override;
  int levelProgressState() const override;
  void setLevelProgressState(int state) override;
  int drawLevelRandom() override;

  // The run: seed, clock, counters, banks, items.
  std::int64_t runSeed() const override;
  void setRunSeed(std::int64_t seed) override;
  void setSeedText(const std::string& text) override;
  double runTime() const override;
  void setRunTime(double time) override;
  int difficultyLevel() const override;
  void unlockAchievement(const char* id) override;
  void setRunCounters(int counterA, int counterB, int rerolls) override;
  double runCounterA() const override;
  double runCounterB() const override;
  int runCounterAValue() const override;
  int runCounterBValue() const override;
  void setFirstRunCounters(int counterA, int counterB) override;
  int rerollsLeft() const override;
  std::uint32_t currency() const override;
  bool isBankItem(int itemId) const override;
  bool isInstantItem(int itemId) const override;
  int itemBasePrice(int itemId) const override;
  void addMemoria(int amount) override;
  void addPotentia(int amount) override;
  bool itemFlag(int item) const override;
  void setItemFlag(int item, bool on) override;
  int itemCounter(int item) const override;
  void setItemCounter(int item, int value) override;
  std::vector<std::pair<int, int>> slotPrizes() const override;
  void clearSlotPrizes() override;
  void addSlotPrize(int value, int itemId) override;

  // Machines and gates the handlers drive.
  void setMinibossGates(bool closed, double time) override;
  void triggerChaseGate(NetMachine& machine, NetPlayer& player, int target) override;
  void setChoiceOptions(NetMachine& ball, NetPlayer& player, const std::vector<int>& itemIds) override;
  void startWarpOut(NetPlayer& player, NetMachine& machine) override;
  void warpPlayers(float x, float y, NetPlayer* player, bool received) override;
  void addAlertPoint(float x, float y) override;
  void sendPlayerDamage(NetPlayer& player) override;
  void setBossGateChoice(int kind, int value) override;
  // A machine's use for a peer's player and the level's end, as the level
  // rules do them for this machine's own players.
  void useMachine(NetMachine& machine, NetPlayer& player, bool byHost, bool outcome) override;
  void exitLevel(NetMachine* machine) override;
  // The other machine lines go to the level rules of the game's machines;
  // the choice balls' lines work through the views (setChoiceOptions, the
  // players' item and effect).
  void touchChaseGate(int number, int target) override;
  void warpOnePlayer(float x, float y, int number) override;
  void endFightShrine(int id) override;
  void revealChoiceBalls(bool answer) override;
  void applyMinibossLock(bool closed) override;

  void startLevel(double startTime, bool firstLevel) override;

  // Signals, stats, effects and the room events the host sets off.
  void addSignal(float x, float y, int kind) override;
  void addStat(int id, int amount) override;
  void distortionBurst(int kind, float x, float y) override;
  void applyRoomSwitch(int cellX, int cellY, int c, int d) override;
  void applyRoomShockwave(int cellX, int cellY, bool flag) override;
  void switchBossPhase(int channel) override;
  void startTrackedSound() override;
  void stopTrackedSound() override;
  void pulseHud() override;
  int runCycle() const override;
  void leaveCoop() override;
  void registerChallengeEvent(double time) override;
  void setPendingChallengeEvent(double time) override;
  void revealChallengeTargets() override;
  void punishChallengeFailure() override;
  void setChallengeLoadoutFlag() override;

  // The run's damage statistics, bank gains, pickups shown, rerolled and
  // transmuted, the boss units' boost and the end of the run.
  void addRunDamageTaken(int amount) override;
  void setRunDamageTaken(int total) override;
  void setLastDamageSource(int source) override;
  void setBossTransitionTime(double time) override;
  void setLastBankGain(double time) override;
  void showPickup(int itemId, bool bossPiece, int saleKind) override;
  bool rerollPickup(int pickupId, int kind, int value) override;
  bool rerollForPeer(int pickupId) override;
  void transmuteBasicPickups() override;
  void boostKindThreeUnits(bool boost) override;
  void completeRun() override;
  void returnToHub() override;
  std::int64_t skullFallFactor() const override;

  // The level's bonus challenge.
  void chooseChallenge(int kind, int variant, int parameter) override;
  void announceChallenge() override;
  bool showChallengeResult() override;
  void rewardChallenge() override;
  void endChallenge() override;

  // Room events and the prototype offer.
  bool strikeActivatorHit(float x, float y, int group, bool cycle) override;
  void setProtoOffer(int second, int first, int difference, int mode) override;
  void setRunDate(const std::tm& date, bool weekly) override;

  // The skeleton's simple records.
  void setKind145Value(int value) override;
  void setShopTeleporterFlags(bool a, bool b) override;
  bool hasCurrentRoom() const override;
  bool resumedRun() const override;
  void skeletonRoom(const std::array<int, 12>& fields, const std::string& name) override;
  void beginSkeletonRebuild(bool clearRunPieces) override;
  void loadLevelFromSkeleton() override;
  void beginNewLevel(bool clearRunPieces) override;
  void markSeveralPlayers() override;
  void setStageRecord(int index, int second, int first, const std::array<bool, 9>& flags) override;
  void setSkullLevels(const std::array<int, 17>& levels) override;
  void updateRunPlayerCount() override;
  void endSkeletonRebuild() override;

  // The resyncs' run state and the level-progress record.
  int gameModeVariant() const override;
  void setGameModeVariant(int variant) override;
  int slotSpinCounter() const override;
  void setSlotSpinCounter(int value) override;
  void setRejoin(bool rejoin) override;
  // The level loader's rejoin flag, as the host's "reconn" left it.
  bool rejoinFlag() const { return rejoin_; }
  void setLevelUpdate(int level, int score, int seconds, bool end, int character, bool twoPlayers) override;
  void uploadRunScore(int level, int score, int seconds, bool end, int character) override;
  // The level-progress record between levels of the challenge modes.
  struct LevelUpdate {
    int level = 0, score = 0, seconds = 0;
    bool end = false;
    int character = 0;
    bool twoPlayers = false;
  };
  const LevelUpdate& levelUpdate() const { return levelUpdate_; }

  // The campaign map.
  std::string campaignSyncMessage() override;
  std::string campaignLevelSyncMessage() override;
  std::string campaignPlayerSyncMessage() override;
  void beginCampaignMirror(int columns) override;
  void addCampaignCell(int index, int kind, int price, bool cleared) override;
  NetCampaignCell campaignCell(int number) override;
  void clearCampaignCell(int row, int column) override;
  void openCampaignCell(int row, int column) override;
  void captureCampaignRun() override;
  bool campaignLevelBit0() const override;

  // The HUD, texts and menus.
  void rebuildHud() override;
  void showNotice(int textId) override;
  void setNoticeText(const std::u16string& text) override;
  std::u16string textById(int id) override;
  std::u16string textByKey(const std::string& key) override;
  void addFloatingText(float x, float y, const std::u16string& text) override;
  void addTextAt(float x, float y, const std::u16string& text, int colourKind, double ms) override;
  void addTextOverPlayer(NetPlayer& player, const std::u16string& text, int colourKind, double ms,
                         bool atEyeHeight) override;
  void addFloatingNumber(NetPlayer& player, const std::string& text) override;
  void openPage(int page, int a, int b) override;
  int currentPage() const override;

  // The view of a game object (made on first use).
  NetPlayer* view(sPlayer* player);
  NetUnit* view(sUnit* unit);
  NetPickup* view(Pickup* pickup);
  NetMachine* view(Machine* machine);
  NetShot* view(sBullet* shot);

 private:
  // A view and the make number of the object it was made for: memory of a
  // deleted object may hold a new one, which must not take the old one's view.
  template <typename View>
  struct ViewSlot {
    std::uint64_t madeNumber = 0;
    std::unique_ptr<View> view;
  };
  template <typename View, typename Object>
  using Views = std::unordered_map<const Object*, ViewSlot<View>>;
  template <typename View, typename Object>
  View* viewOf(Views<View, Object>& views, Object* object);
  void pruneViews();

  Views<GameNetPlayer, sPlayer> players_;
  Views<GameNetUnit, sUnit> units_;
  Views<GameNetPickup, Pickup> pickups_;
  Views<GameNetMachine, Machine> machines_;
  Views<GameNetShot, sBullet> shots_;
  // The view count at which the views are pruned next: twice what the last
  // prune left, so that many live objects do not make every call prune.
  static constexpr std::size_t kViewsBeforePrune = 512;
  std::size_t pruneAt_ = kViewsBeforePrune;
  // The pickups makePickup made that no list has taken yet.
  OwnedList<Pickup> madePickups_;
  // The level's tracked positional sounds: handle and kind.
  std::vector<std::pair<std::int32_t, int>> trackedSounds_;
  // No game rule reads the mode's variant: it is kept for the next resync.
  int modeVariant_ = 0;
  bool rejoin_ = false;
  LevelUpdate levelUpdate_;
};

// The game's world view.
GameNetWorld& gameNetWorld();

// The way back to the hub lives above the frame; start-up points this at it
// (the host's own return, without going to the title).
inline void (*netQuitToHub)() = nullptr;

// The host's line that starts a new level on the clients ("rh"), with the
// next skeleton serial, on the skeleton queue.
void queueNewLevelLine();

// At start-up: fills the command dispatcher (once) and points the handlers
// at the game's world.
void bindNetWorld();
// Undoes bindNetWorld: no handler reaches the game's world or its machines.
void unbindNetWorld();

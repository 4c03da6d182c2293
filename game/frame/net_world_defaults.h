// Do-nothing forms of the co-op world views: the game's binding derives
// from these and overrides what it reaches, so a line whose target the game
// does not (yet) expose reads as handled and changes nothing.
#pragma once
#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/net/net_world.h"

class NetPlayerDefaults : public NetPlayer {
 public:
  int number() const override { return {}; }
  void setNumber(int /*number*/) override {}
  std::uint64_t userId() const override { return {}; }
  bool isLocal() const override { return {}; }
  int character() const override { return {}; }
  void setCharacter(int /*character*/) override {}
  void rebuildDrawables() override {}
  void pushTrail(std::uint32_t /*key*/, double /*time*/, float /*x*/, float /*y*/) override {}
  void resetMotion() override {}
  std::pair<float, float> position() const override { return {}; }
  std::pair<float, float> bodyPosition() const override { return {}; }
  std::pair<float, float> eyePosition() const override { return {}; }
  void placeBody(float /*x*/, float /*y*/) override {}
  void placeBodyAbove(float /*x*/, float /*y*/, float /*height*/) override {}
  void setFacingLeft(bool /*left*/) override {}
  void playPartAnimations(const std::array<std::string, 5>& /*names*/) override {}
  int trackAnimation(int /*track*/) const override { return {}; }
  void setAnimationState(int /*animation*/) override {}
  int actionAnimation() const override { return {}; }
  void setActionAnimation(int /*animation*/) override {}
  void playAnimationIndex(int /*animation*/) override {}
  void setAttackEvent() override {}
  void setAttackLevel(int /*level*/) override {}
  void setMoveFlag() override {}
  void setTimer(int /*key*/, double /*time*/) override {}
  void startDashShield() override {}
  void endDashShield() override {}
  void setActionValue(int /*value*/) override {}
  bool specialState() const override { return {}; }
  void setSpecialState(bool /*on*/) override {}
  void setSpecialStateStart(double /*time*/) override {}
  std::int64_t hp() const override { return {}; }
  void setHp(std::int64_t /*hp*/) override {}
  std::int64_t energy() const override { return {}; }
  void setEnergy(std::int64_t /*energy*/) override {}
  std::int64_t maxEnergy() const override { return {}; }
  void setMaxHpRaw(std::int64_t /*maxHp*/) override {}
  void setMaxEnergy(std::int64_t /*maxEnergy*/) override {}
  void setArmour(std::int64_t /*armour*/) override {}
  void showHit(double /*time*/) override {}
  void setFirstWeaponSlot(int /*weapon*/) override {}
  void setPowerSlots(int /*a*/, int /*b*/, int /*c*/) override {}
  bool characterChanging() const override { return {}; }
  void teleportOut() override {}
  void startCharacterChange(double /*time*/) override {}
  void setKilled() override {}
  int statusCode() const override { return {}; }
  std::string applyHit(std::int64_t /*amount*/, bool /*takeHp*/, bool /*react*/, bool /*report*/) override {
    return {};
  }
  int lastHitAmount() const override { return {}; }
  int roomPieceId() const override { return {}; }
  bool isPresent() const override { return {}; }
  bool isAlive() const override { return {}; }
  bool isInBossPiece() const override { return {}; }
  NetPickupOutcome collectPickup(NetPickup& /*pickup*/, int /*mode*/, int /*saleKind*/,
                                 int /*slot*/) override {
    return {};
  }
  void settlePendingPickup(int /*pickupId*/, int /*itemId*/) override {}
  bool dropPendingPickup(int /*pickupId*/) override { return {}; }
  void equipAt(double /*time*/, int /*category*/, int /*itemId*/) override {}
  void equipNow(int /*result*/, int /*itemId*/) override {}
  void setStateId(double /*time*/, int /*itemId*/) override {}
  void spendEnergy(std::int64_t /*amount*/) override {}
  int heldPower() const override { return {}; }
  void setHeldPower(int /*itemId*/) override {}
  int heldItem() const override { return {}; }
  void setHeldItem(int /*itemId*/) override {}
  void applyPickupEffect(int /*itemId*/) override {}
  void pickUpItem(int /*itemId*/, int /*category*/) override {}
  float height() const override { return {}; }
  void setupForLevelStart() override {}
  void hideForTeleportIn() override {}
  bool takePendingStart(float& /*x*/, float& /*y*/) override { return {}; }
  std::uint32_t fallStamp() const override { return {}; }
  void setFallStamp(std::uint32_t /*counter*/) override {}
  void takeFall(std::int64_t /*damage*/) override {}
  void startPullToRespawn() override {}
  void swapWeapons(int /*a*/, int /*b*/) override {}
  void nextWeapon() override {}
  void previousWeapon() override {}
  void addWeaponIfMissing(int /*kind*/) override {}
  bool canPayWithoutCounter() const override { return {}; }
  bool rollsRandomOutcome() const override { return {}; }
  bool isActive() const override { return {}; }
  void takeHealthFrom(NetPlayer& /*giver*/) override {}
  void setRespawnPoint(float /*x*/, float /*y*/) override {}
  void setStatus(int /*status*/, double /*durationMs*/) override {}
  std::int64_t maxHp() const override { return {}; }
  void revive(std::int64_t /*hp*/, double /*hitTime*/) override {}
  void collectStats(bool /*first*/) override {}
  NetGainState gainState() const override { return {}; }
  void setGainState(const NetGainState& /*state*/) override {}
  void showStatChanges() override {}
  void setChallengeLoadout(int /*weaponKind*/, std::int64_t /*energy*/) override {}
  NetPlayerResync resyncState() const override { return {}; }
  bool takeRejoinPosition() override { return {}; }
  void applyResync(const NetPlayerResync& /*record*/, bool /*keepCharacter*/) override {}
  std::vector<int> collectedItems() const override { return {}; }
  void clearStatNotices() override {}
  int markedAttachedUnits() const override { return {}; }
  int markAttachedUnits(int /*count*/) override { return {}; }
  void restoreSnapshot() override {}
  void tradeMaxEnergy(int /*n*/) override {}
  void rebuildForCharacter(int /*character*/) override {}
  void setPowerList(const std::array<int, 12>& /*powers*/) override {}
  void applyCampaignDetails(const NetCampaignDetails& /*details*/) override {}
};

class NetUnitDefaults : public NetUnit {
 public:
  int unitId() const override { return {}; }
  void readSync(const std::string& /*fields*/) override {}
  bool isActive() const override { return {}; }
  void setKilled() override {}
  std::string applyHit(std::int64_t /*amount*/, bool /*takeHp*/, bool /*react*/, bool /*report*/) override {
    return {};
  }
  int typeId() const override { return {}; }
  int variant() const override { return {}; }
  void spawnVine(float /*x*/, float /*y*/, bool /*right*/) override {}
  void onEvent(int /*event*/) override {}
};

class NetPickupDefaults : public NetPickup {
 public:
  int itemId() const override { return {}; }
  void setItemId(int /*itemId*/) override {}
  int pickupId() const override { return {}; }
  void setPickupId(int /*id*/) override {}
  int category() const override { return {}; }
  int group() const override { return {}; }
  void setGroup(int /*group*/) override {}
  int reservedFor() const override { return {}; }
  void setReservedFor(int /*number*/) override {}
  bool personal() const override { return {}; }
  void setPersonal(bool /*on*/) override {}
  void setSale(bool /*on*/) override {}
  void setRerollSeed(int /*seed*/) override {}
  void setClaimTime(double /*time*/) override {}
  void setPrice(int /*price*/) override {}
  int effectivePrice() const override { return {}; }
  int saleKind() const override { return {}; }
  void setSaleKind(int /*kind*/) override {}
  void setCampaignCell(int /*number*/) override {}
  bool dead() const override { return {}; }
  std::pair<float, float> position() const override { return {}; }
  void setVelocity(float /*vx*/, float /*vy*/) override {}
  void setGravityScale(float /*scale*/) override {}
  void markDead(double /*time*/) override {}
  std::string spawnCommand() const override { return {}; }
};

class NetMachineDefaults : public NetMachine {
 public:
  int machineId() const override { return {}; }
  int kind() const override { return {}; }
  void hide() override {}
  bool used() const override { return {}; }
  bool disabled() const override { return {}; }
  void markUsed() override {}
  void breakOpen() override {}
  void show() override {}
  void openPrompt() override {}
  void closePrompt() override {}
  int optionId(int /*index*/) const override { return {}; }
  int nextRandom() override { return {}; }
  void playAnimation(int /*index*/) override {}
  void setLabelFromPrompt() override {}
  void destroyRemote() override {}
};

class NetShotDefaults : public NetShot {
 public:
  int unitId() const override { return {}; }
  int ownerIndex() const override { return {}; }
  void die(int /*deathKind*/) override {}
  void impact() override {}
  void stop() override {}
};

class NetWorldDefaults : public NetWorld {
 public:
  std::vector<NetPlayer*> players() override { return {}; }
  NetPlayer* localPlayer() override { return {}; }
  NetUnit* findUnitById(int /*unitId*/) override { return {}; }
  void setUnitTrailStamp(std::uint32_t /*key*/, double /*hostTime*/) override {}
  void rebuildHud() override {}
  void setRunCounters(int /*counterA*/, int /*counterB*/, int /*rerolls*/) override {}
  void spendCurrency(int /*amount*/) override {}
  void showNotice(int /*textId*/) override {}
  void addEffect(int /*fxId*/, float /*x*/, float /*y*/, NetPlayer* /*forPlayer*/, int /*flags*/) override {}
  void spawnShot(const NetShotSpawn& /*spawn*/) override {}
  std::vector<NetShot*> playerShots() override { return {}; }
  void addAlertPoint(float /*x*/, float /*y*/) override {}
  void addRunDamageTaken(int /*amount*/) override {}
  void setLastDamageSource(int /*source*/) override {}
  void addFloatingNumber(NetPlayer& /*player*/, const std::string& /*text*/) override {}
  void sendPlayerDamage(NetPlayer& /*player*/) override {}
  std::vector<NetPickup*> pickups() override { return {}; }
  NetPickup* findPickup(int /*pickupId*/) override { return {}; }
  NetPickup* makePickup(int /*itemId*/, float /*x*/, float /*y*/) override { return {}; }
  NetPickup* makePeerPickup(int /*itemId*/, float /*x*/, float /*y*/) override { return {}; }
  int peerPickupCount() const override { return {}; }
  void addPickup(NetPickup* /*pickup*/) override {}
  void destroyPickup(NetPickup* /*pickup*/) override {}
  bool isBankItem(int /*itemId*/) const override { return {}; }
  bool isInstantItem(int /*itemId*/) const override { return {}; }
  int itemCategory(int /*itemId*/) const override { return {}; }
  int itemBasePrice(int /*itemId*/) const override { return {}; }
  std::uint32_t currency() const override { return {}; }
  void boostKindThreeUnits(bool /*boost*/) override {}
  void showPickup(int /*itemId*/, bool /*bossPiece*/, int /*saleKind*/) override {}
  void setLastBankGain(double /*time*/) override {}
  std::u16string textById(int /*id*/) override { return {}; }
  std::u16string textByKey(const std::string& /*key*/) override { return {}; }
  void addFloatingText(float /*x*/, float /*y*/, const std::u16string& /*text*/) override {}
  void addMemoria(int /*amount*/) override {}
  void addPotentia(int /*amount*/) override {}
  void addStat(int /*id*/, int /*amount*/) override {}
  std::string campaignSyncMessage() override { return {}; }
  void beginCampaignMirror(int /*columns*/) override {}
  void addCampaignCell(int /*index*/, int /*kind*/, int /*price*/, bool /*cleared*/) override {}
  NetCampaignCell campaignCell(int /*number*/) override { return {}; }
  void clearCampaignCell(int /*row*/, int /*column*/) override {}
  void openCampaignCell(int /*row*/, int /*column*/) override {}
  void captureCampaignRun() override {}
  void transmuteBasicPickups() override {}
  void openPage(int /*page*/, int /*a*/, int /*b*/) override {}
  int currentPage() const override { return {}; }
  void setNoticeText(const std::u16string& /*text*/) override {}
  std::vector<NetMachine*> machines() override { return {}; }
  void spawnMachine(const NetMachineSpawn& /*spawn*/) override {}
  bool placeRevive(std::string& /*spawnLine*/) override { return {}; }
  void startLevel(double /*startTime*/, bool /*firstLevel*/) override {}
  void setBossGateChoice(int /*kind*/, int /*value*/) override {}
  bool markBossIntroSkipped() override { return {}; }
  bool strikeActivatorHit(float /*x*/, float /*y*/, int /*group*/, bool /*cycle*/) override { return {}; }
  std::string campaignLevelSyncMessage() override { return {}; }
  std::string campaignPlayerSyncMessage() override { return {}; }
  void setSeedText(const std::string& /*text*/) override {}
  void setRunSeed(std::int64_t /*seed*/) override {}
  void beginNewLevel(bool /*clearRunPieces*/) override {}
  void markSeveralPlayers() override {}
  void setRunDate(const std::tm& /*date*/, bool /*weekly*/) override {}
  void completeRun() override {}
  void returnToHub() override {}
  int levelState() const override { return {}; }
  void setLevelState(int /*state*/, double /*time*/) override {}
  void setBossTransitionTime(double /*time*/) override {}
  void onEnemyKilled() override {}
  void beginBossFight() override {}
  int runCycle() const override { return {}; }
  std::int64_t skullFallFactor() const override { return {}; }
  void addSignal(float /*x*/, float /*y*/, int /*kind*/) override {}
  void setBonusRemaining(int /*ms*/) override {}
  std::int32_t score() const override { return {}; }
  void addScore(std::int32_t /*points*/) override {}
  double runCounterA() const override { return {}; }
  double runCounterB() const override { return {}; }
  void useMachine(NetMachine& /*machine*/, NetPlayer& /*player*/, bool /*byHost*/,
                  bool /*outcome*/) override {}
  void unlockAchievement(const char* /*id*/) override {}
  void exitLevel(NetMachine* /*machine*/) override {}
  void setChoiceOptions(NetMachine& /*ball*/, NetPlayer& /*player*/,
                        const std::vector<int>& /*itemIds*/) override {}
  void triggerChaseGate(NetMachine& /*machine*/, NetPlayer& /*player*/, int /*target*/) override {}
  void setMinibossGates(bool /*closed*/, double /*time*/) override {}
  void requestMusicSection(int /*section*/) override {}
  bool campaignLevelBit0() const override { return {}; }
  bool showChallengeResult() override { return {}; }
  void rewardChallenge() override {}
  void punishChallengeFailure() override {}
  void endChallenge() override {}
  bool spawnEnemy(const NetEnemySpawn& /*spawn*/) override { return {}; }
  void makeEffect(const NetEffectSpawn& /*spawn*/) override {}
  bool effectsEnabled() const override { return {}; }
  void distortionBurst(int /*kind*/, float /*x*/, float /*y*/) override {}
  void killTornadoChildren() override {}
  void applyRoomSwitch(int /*cellX*/, int /*cellY*/, int /*c*/, int /*d*/) override {}
  void applyRoomShockwave(int /*cellX*/, int /*cellY*/, bool /*flag*/) override {}
  void chooseChallenge(int /*kind*/, int /*variant*/, int /*parameter*/) override {}
  void announceChallenge() override {}
  void registerChallengeEvent(double /*time*/) override {}
  void setPendingChallengeEvent(double /*time*/) override {}
  void revealChallengeTargets() override {}
  int difficultyLevel() const override { return {}; }
  void setChallengeLoadoutFlag() override {}
  void addTextOverPlayer(NetPlayer& /*player*/, const std::u16string& /*text*/, int /*colourKind*/,
                         double /*ms*/, bool /*atEyeHeight*/) override {}
  void addTextAt(float /*x*/, float /*y*/, const std::u16string& /*text*/, int /*colourKind*/,
                 double /*ms*/) override {}
  void switchBossPhase(int /*channel*/) override {}
  void startTrackedSound() override {}
  void stopTrackedSound() override {}
  void startWarpOut(NetPlayer& /*player*/, NetMachine& /*machine*/) override {}
  void warpPlayers(float /*x*/, float /*y*/, NetPlayer* /*player*/, bool /*received*/) override {}
  void pulseHud() override {}
  void setRunDamageTaken(int /*total*/) override {}
  int runCounterAValue() const override { return {}; }
  int runCounterBValue() const override { return {}; }
  void setFirstRunCounters(int /*counterA*/, int /*counterB*/) override {}
  std::int64_t runSeed() const override { return {}; }
  double runTime() const override { return {}; }
  void setRunTime(double /*time*/) override {}
  int gameModeVariant() const override { return {}; }
  void setGameModeVariant(int /*variant*/) override {}
  int levelProgressState() const override { return {}; }
  void setLevelProgressState(int /*state*/) override {}
  bool itemFlag(int /*item*/) const override { return {}; }
  void setItemFlag(int /*item*/, bool /*on*/) override {}
  int itemCounter(int /*item*/) const override { return {}; }
  void setItemCounter(int /*item*/, int /*value*/) override {}
  int slotSpinCounter() const override { return {}; }
  void setSlotSpinCounter(int /*value*/) override {}
  std::vector<std::pair<int, int>> slotPrizes() const override { return {}; }
  void clearSlotPrizes() override {}
  void addSlotPrize(int /*value*/, int /*itemId*/) override {}
  void setRejoin(bool /*rejoin*/) override {}
  bool rerollPickup(int /*pickupId*/, int /*kind*/, int /*value*/) override { return {}; }
  int rerollsLeft() const override { return {}; }
  bool rerollForPeer(int /*pickupId*/) override { return {}; }
  void setProtoOffer(int /*second*/, int /*first*/, int /*difference*/, int /*mode*/) override {}
  void leaveCoop() override {}
  bool isSafeChunkName(const std::string& /*name*/) const override { return {}; }
  void listChunkFileFromHost(const std::string& /*name*/) override {}
  void markChunkFileRequested(const std::string& /*name*/) override {}
  void receiveChunkHead(const std::string& /*name*/, int /*index*/, int /*size*/) override {}
  void receiveChunkSegment(std::string_view /*data*/, int /*index*/, unsigned /*segment*/) override {}
  void clearRunPieces() override {}
  void resizeRunPieces(int /*count*/) override {}
  void setRunPiece(int /*index*/, int /*first*/, const std::string& /*phase*/, const std::string& /*file*/,
                   int /*second*/, bool /*flag*/) override {}
  void setStageIcons(int /*stage*/, int /*a*/, int /*b*/) override {}
  bool hasCurrentRoom() const override { return {}; }
  void skeletonRoom(const std::array<int, 12>& /*fields*/, const std::string& /*name*/) override {}
  void setShopTeleporterFlags(bool /*a*/, bool /*b*/) override {}
  void setStageRecord(int /*index*/, int /*second*/, int /*first*/,
                      const std::array<bool, 9>& /*flags*/) override {}
  void setSkullLevels(const std::array<int, 17>& /*levels*/) override {}
  void setKind145Value(int /*value*/) override {}
  bool resumedRun() const override { return {}; }
  void beginSkeletonRebuild(bool /*clearRunPieces*/) override {}
  void loadLevelFromSkeleton() override {}
  void updateRunPlayerCount() override {}
  void endSkeletonRebuild() override {}
  void setLevelUpdate(int /*level*/, int /*score*/, int /*seconds*/, bool /*end*/, int /*character*/,
                      bool /*twoPlayers*/) override {}
  int drawLevelRandom() override { return {}; }
};

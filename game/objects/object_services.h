// Tables of the projectiles and machines that start-up builds once.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/level/spawn_entries.h"
#include "game/objects/machine.h"
#include "game/world/floating_text.h"
#include "game/world/world_object.h"

void buildProjectileDirections(void* unused);

// Raised by the upgrade pages when a purchase is made (a permanent upgrade;
// a run-modifier level); the station of the matching kind clears it when it
// shows the flash.
struct StationNotices {
  bool upgradeStationNotice = false, modifierStationNotice = false;
};
inline StationNotices stationNotices;
void buildMachineDropTables();

// The three lists of level objects, emptied when a run returns to the hub.
inline std::array<std::vector<std::unique_ptr<Machine>>, 3> levelObjectLists;

// Every machine of the level once, in list order: the world's machine list,
// the machines among the loose objects (where the revives and the slot
// rooms' machines stand), then the three lists above. Each of these lists
// owns its objects, so no machine is in two of them. A copy, so the caller
// may change the lists while it walks.
std::vector<Machine*> levelMachines();

// A miniboss gate (object type 177); a gate built from an entry is one of
// the level's gates while it lives. It starts open.
class MinibossGate : public sObj {
 public:
  MinibossGate() = default;
  MinibossGate(std::uint32_t flagWord, const SpawnEntry& entry);
  ~MinibossGate() override;
  void draw(double clock, int flag) override;
  void setup() override;
  // Passable from the time on, with sound 253; nothing when open.
  void open(double clock);
  // Solid from the time on, with sound 254; false (nothing) when closed
  // or without a body.
  bool close(double clock);
  bool closed = false;
  std::vector<b2Vec2> outline;
};
inline std::vector<MinibossGate*> minibossGates;

// An offer of the shops, the choice menu and the co-op dispatcher: the item
// it offers (0 offers nothing).
struct ChoiceOption {
  ChoiceOption(std::int32_t item = 0) : itemId(item) {}  // NOLINT: options are made from ids
  std::int32_t itemId = 0;
};

// The reward table after a miniboss fight (machine kind 34): up to three
// items; each taker picks one, and the ball closes after the pick (a local
// two-player game waits for both).
class ChoiceBall : public Machine {
 public:
  ChoiceBall();
  ChoiceBall(b2World* world, std::int32_t flagWord, std::vector<b2Vec2> outline);
  ~ChoiceBall() override;
  void draw(double clock, int flag) override;
  // Records the player as a taker (once) while the ball is visible.
  void use(sPlayer* player) override;
  bool isUsable() const override { return !used && !closed && visible; }
  int optionCount() const { return static_cast<int>(options.size()); }
  // The item of an option, 0 past the last.
  std::int32_t optionId(std::size_t index) const {
    return index < options.size() ? options[index].itemId : 0;
  }
  // An option without an item is not offered.
  void addOption(const ChoiceOption& option) {
    if (option.itemId != 0) options.push_back(option);
  }
  void clearOptions() { options.clear(); }
  int takerCount() const { return static_cast<int>(takers.size()); }
  // Closes the ball; the chosen option's sprite plays "chosenclose", the others "close".
  void close(int chosen);
  static inline const std::string idleName = "tableidle";
  std::vector<ChoiceOption> options;
  std::vector<std::int32_t> takers;
  std::vector<std::unique_ptr<spineDraw::GameDrawable>> optionSprites;
  double closeTime = 0;
  bool closed = false;

 private:
  void makeSprites();
};

// Fills the choice menu with the ball's options for the player and opens
// its page (the menus set it).
inline void (*openChoiceMenu)(ChoiceBall& ball, int playerIndex) = nullptr;

// A prototype screen (object kind 202): the trade of the room's prototype
// offer, two items and the stat bonus that makes up their difference.
class ProtoScreen : public sObj {
 public:
  ProtoScreen();
  // Stands at the middle of the outline's first two points (the rectangle's
  // left top); an outline of fewer than 4 points leaves it at (0, 0).
  explicit ProtoScreen(const SpawnEntry& entry);
  void draw(double clock, int flag) override;
  void setup() override {}  // nothing to set up after construction
  // The top item, the middle item, the value difference and the bonus kind
  // (0-5 a stat, 6 none; others keep the last bonus icon with no text).
  void setOffer(std::int32_t top, std::int32_t middle, std::int32_t value, std::int32_t bonusKind);
  std::int32_t middleItem = 0, topItem = 0, bonusIcon = 0;
  std::u16string bonusText;
  b2Vec2 anchor{0, 0};
  // The icon squares (relative to the anchor) and the labels beside them.
  std::unique_ptr<Mesh> topIcon, middleIcon, bonusIconMesh;
  std::unique_ptr<FloatingText> topLabel, middleLabel, bonusLabel;
  ~ProtoScreen() override;
};
// A peer's "protosyn" offer (first item, second item, bonus kind,
// difference) made safe to show: an item id outside 0 to 1022 becomes 0, a
// bonus kind outside 0 to 5 becomes 6.
struct ProtoOffer {
  std::int32_t first = 0, second = 0, bonusKind = 6, difference = 0;
};
ProtoOffer checkedProtoOffer(std::int32_t first, std::int32_t second, std::int32_t bonusKind,
                             std::int32_t difference);

// A statue of a stage's boss (object type 179): a textured square on the
// outline's bottom; its choice number picks the stage record it stands for.
class Statue : public sObj {
 public:
  Statue();
  // Its choice number is the entry's number.
  explicit Statue(const SpawnEntry& entry);
  ~Statue() override;
  void draw(double clock, int flag) override;
  // Builds the square.
  void setup() override;
  // The picture to show, then the square.
  void setStatue(std::int32_t index);
  // The stage id of the stage record it shows as its next-stage choice: the
  // stage's picture is the statue's index.
  void setModifier(std::int32_t stageId) { setStatue(stageId); }
  // The choice number when it is 1 to 3, else 1.
  std::int32_t choiceSlot() const { return choice >= 1 && choice <= 3 ? choice : 1; }
  // Whether a draw now binds a picture (indices 0, 10 and 11 show nothing).
  bool showsPicture() const {
    return meshReady && statueIndex != 0 && statueIndex != 10 && statueIndex != 11;
  }
  SpawnEntry entry;
  std::int32_t choice = 1;
  std::int32_t statueIndex = 0;
  float baseY = 0, centreX = 0;
  bool meshReady = false;
  // The square's corners as built (x from, x to, y from, y to).
  float square[4] = {};
  static inline bool texturesLoaded = false;
};

// A fight shrine (machine kind 46): it takes its room's enemies, and once
// used closes the room's combat gates and brings them back in three waves.
class FightShrine : public Machine {
 public:
  FightShrine() : Machine(180, 46) {}
  FightShrine(std::uint32_t flagWord, int machineKind, const SpawnEntry& entry);
  ~FightShrine() override;
  void draw(double clock, int flag) override;
  // Starts the fight: the room's combat gates close.
  void use(sPlayer* player) override;
  void drawOffer() override;
  b2Vec2 promptPoint() const override;
  // Takes the room's enemy placements for its waves; the hazards (ids 68 to
  // 90) stay the room's.
  void captureSpawns(std::vector<EnemySpawn>* entries);
  // One wave less, with its crack and shards.
  void crack();
  // A new wave is due: the captured placements go to the room's queue.
  bool checkWave();
  // The last wave is over: the shrine breaks and the gates open (true once).
  bool complete();
  // The peer's end of the shrine.
  void destroyRemote();
  // The reward code, unless the level's reward was had.
  void addReward(std::vector<int>* list) const;
  std::vector<EnemySpawn> captured;
  int wavesLeft = 3;
  static constexpr int rewardCode = 11;
  Room* room = nullptr;
  double crackTime = 0;
  bool active = false;

 private:
  bool roomClear() const;
};

// A slot machine (machine kinds 4 and 5): it spins and pays out of the
// level's payout schedule.
class SlotMachine : public Machine {
 public:
  explicit SlotMachine(int kind) : Machine(180, kind) { payoutCounter = 1; }
  SlotMachine(b2World* world, int slotType, std::vector<b2Vec2> outline)
      : Machine(world, 1, slotType, false, std::move(outline)) {
    payoutCounter = 1;
  }
  void use(sPlayer* player) override;
  bool isUsable() const override { return !used && spinState == kSpinReady; }
  bool isAnimDone() override { return false; }  // a slot machine never reports its animation done
  // An asleep machine showing animation 6 wakes for a player within 6 units.
  void watchPlayer(float x, float y);
  // True when a spin has resolved.
  bool readyToRoll();
  // Moves the current spin's scheduled items into the current payout.
  void roll();
  // The payout is there and more than 800 ms have passed since the spin.
  bool readyToPay() const;
  // Empties the payout; a kind-4 machine may then be used up.
  void finishPayout();
  // "smst " with the id and the drawable's animation, each "%04d ".
  std::string stateLine() const;

  // Prepares the level's payouts of spins 0 to 99 (after its rooms are built).
  static void prepareSchedule();
  // One roll of the reel into the current payout.
  static void rollReel(bool bonus);
  struct ReelEntry {
    int item, weight;
  };
  static inline std::vector<ReelEntry> reelTable = {{9, 250}, {10, 100}, {13, 100}, {2, 50},
                                                    {6, 50},  {851, 50}, {5, 50},   {1, 50}};
  static inline std::vector<int> slotRandoms;
  static inline int spinNumber = 0;
  static inline std::vector<std::pair<int, int>> schedule;  // (spin number, item id)

  static constexpr int kSpinAsleep = 0, kSpinReady = 1, kSpinSpinning = 2;
  int spinState = 1;  // 0 asleep, 1 ready, 2 spinning
  double spinTime = 0;
};
// What the spin being resolved pays (shared by the level's slot machines).
inline std::vector<int> slotPrizes;

// The stand at which a fallen co-op partner is brought back (machine kind 14).
class Revive : public Machine {
 public:
  Revive(b2World* world, std::int32_t flagWord, bool fromPeer, std::vector<b2Vec2> outline);
  void draw(double clock, int flag) override;
  void use(sPlayer* player) override;
  void drawOffer() override;
  // True once per use.
  bool isAnimDone() override { return std::exchange(usedOnce, false); }
  bool usedOnce = false;
  static constexpr int kReviveReady = 1, kReviveUsed = 2, kReviveUsedShown = 3;
  int reviveState = kReviveReady;  // kReviveUsedShown: its "used" animation reached animation 3
};

// The two rider lists: the first (gear and log platforms, keyed by gear
// id) moves players only, the second (the other moving platforms, keyed by
// platform id) players or units. A platform's step writes its displacement
// into the events of its id and marks them filled; the end of the world
// update moves each rider by it.
struct RiderEvent {
  b2Vec2 delta{0, 0};  // the platform's displacement in its last step
  std::int32_t riderId = 0;
  std::int32_t platformId = 0;
  b2Vec2 position{0, 0};  // the rider's position when the event was posted
  bool filled = false;
  bool isPlayer = false;
};
inline std::vector<RiderEvent> carryLists[2];
// Empties the first list and drops the player events of the second.
inline void pruneCarryRecords() {
  carryLists[0].clear();
  std::erase_if(carryLists[1], [](const RiderEvent& r) { return r.isPlayer; });
}

// The faith reveal: set when a player's attack hits a faith block, until
// its end time has passed.
struct FaithReveal {
  bool faithRevealActive = false;
  double faithRevealEnd = 0;
};
inline FaithReveal faithReveal;

// A row or column of tiles of one of three colour groups that becomes solid
// or vanishes when its room's faith group moves on (object type 130), and
// goes back to its start when the reveal runs out or the room is left.
class FaithBlock : public sObj {
 public:
  FaithBlock(std::uint32_t flagWord, const SpawnEntry& entry);
  ~FaithBlock() override;
  void draw(double clock, int flag) override;
  void setup() override {}  // nothing to set up after construction
  int onSwitch(int channel) override;
  // The timed step; always 0: the pass neither sounds nor pushes for it.
  int tick();
  // The state word on the three pieces; nothing unless all three exist.
  void playPieces(const std::string& word);
  // Ends the reveal once the clock is past its end.
  static void expireReveal();
  // Back at its start: group 0 asked to appear, any other solid block to vanish.
  void resetToHome();
  // The room's faith group moved on to `selected`.
  void selectGroup(std::int32_t selected);

  SpawnEntry spawn;
  std::int32_t group = 0;
  std::int32_t widthTiles = 0, heightTiles = 0;
  bool appearRequested = false, disappearRequested = false;
  double disappearStart = 0;
  bool vanishing = false, solid = false, initialOffPending = true, pushOutPending = false;
  b2Vec2 home{0, 0};
  // The left or bottom piece and the right or top piece; the middle is the drawable.
  std::unique_ptr<spineDraw::GameDrawable> capA, capB;
  // The opacity of the last draw.
  float lastOpacity = 1;

 private:
  void askToVanish(double t);
};

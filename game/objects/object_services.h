// Tables of the projectiles and machines that start-up builds once.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/level/spawn_entries.h"
#include "game/world/world_object.h"

void buildProjectileDirections(void* unused);
void buildMachineDropTables();

// A machine of the level: its object type (180 for the machines with a
// prompt), its machine kind and the label it shows.
class sPlayer;
class Room;
class Machine : public sObj {
 public:
  Machine(int typeId, int machineKind) : typeId(typeId), machineKind(machineKind) {
    kind = typeId;
    state = 0;
  }
  // A machine of a kind (2 becomes 1) in the world, from its chunk entry's
  // outline: a static sensor body (category 0x2000) built from the outline's
  // first eight points when it has three or more; `flagWord` becomes the
  // object's flag word.
  Machine(b2World* world, std::int32_t flagWord, int machineKind, bool remote, std::vector<b2Vec2> outline);
  void draw(double, int) override {}
  void setup() override {}
  // The kind word with its low byte 1 for the kinds 16 to 19, else 0.
  std::int32_t isKind16to19() const {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(machineKind) & ~0xFFu) |
                                     (machineKind >= 16 && machineKind <= 19 ? 1u : 0u));
  }
  // A player (or none, for a paid use) uses the machine; kinds 14, 63 and
  // 16-19 succeed at once, which marks them used. The least of the kinds'
  // own effects: the vote stand's (63) thanks text.
  virtual void use(sPlayer* player);
  virtual bool isUsable() const { return !used && !disabled; }
  // The body's position plus the anchor (the middle of the outline's top edge).
  b2Vec2 getPosition() const override { return sObj::getPosition() + anchor; }
  b2Vec2 anchor{0, 0};
  bool used = false, disabled = false, remote = false;
  int attempts = 0;
  sPlayer* user = nullptr;  // the player that used it last (not owned)
  // The player standing at it this frame (-1 none) and that player's
  // character; the level rules set them.
  int playerAt = -1, playerAtCharacter = 0;
  bool playerWasAt = false;
  // Copies the shared prompt text into the machine's label.
  void setLabelFromPrompt() { label = sharedPrompt; }
  // Rebuilds the label by machine kind; `fill` is kept as its label state.
  void refreshLabel(int fill) {
    labelState = fill;
    ++labelRefreshes;
  }
  int labelState = 0;
  int labelRefreshes = 0;
  // Closes and opens the machine's prompt.
  void closePrompt() { promptOpen = false; }
  void openPrompt() { promptOpen = true; }
  // The stages a teleporter offers: 1 to 3, 1 to 10 in the campaign.
  int stageCount() const;
  int stages = 1;
  // The stage icons a hub teleporter shows (a level kind and a value).
  void setStageIcons(std::int32_t value, std::int32_t count) {
    stageIcons[0] = value;
    stageIcons[1] = count;
  }
  std::int32_t stageIcons[2] = {};
  // The label becomes the current stage's name text.
  void setLabelFromStageText() { labelFromStage = true; }
  bool labelFromStage = false;
  int typeId;
  int machineKind;
  bool promptOpen = true;
  // The outline of its spawn entry; the first point is its reference corner.
  std::vector<b2Vec2> outlinePoints;
  // The player who used it, none when unset.
  sObj* activator = nullptr;
  bool burstArmed = false;
  std::int32_t payoutCounter = 0, machineId = 0, pendingEvent = 0;
  // Where its prompt and rewards appear.
  b2Vec2 promptPoint() const { return outlinePoints.empty() ? getPosition() : outlinePoints[0]; }
  std::u16string label;
  static inline std::u16string sharedPrompt;
  // A choice machine's options; the machine owns them.
  std::vector<std::unique_ptr<sObj>> choiceOptions;
  // Destroys every option and empties the list.
  void clearChoiceOptions() { choiceOptions.clear(); }
};
// The three lists of level objects, emptied when a run returns to the hub.
inline std::array<std::vector<std::unique_ptr<Machine>>, 3> levelObjectLists;

// A miniboss gate (object type 177); a gate built from an entry is one of
// the level's gates while it lives.
class MinibossGate : public sObj {
 public:
  MinibossGate() = default;
  MinibossGate(std::uint32_t flagWord, std::vector<b2Vec2> outline);
  ~MinibossGate() override;
  void draw(double, int) override {}
  void setup() override {}
  // Makes the gate passable from the time on.
  void open(double clock) {
    closed = false;
    openTime = clock;
  }
  // Makes it solid from the time on.
  void close(double clock) {
    closed = true;
    closedTime = clock;
  }
  bool closed = true;
  double openTime = 0, closedTime = 0;
  std::uint32_t flagWord = 0;
  std::vector<b2Vec2> outline;
};
inline std::vector<MinibossGate*> minibossGates;

// An offer of the shops, the choice menu and the co-op dispatcher; made from
// an item id it holds no modifiers.
struct ChoiceOption {
  ChoiceOption(std::int32_t item = 0) : itemId(item) {}  // NOLINT: options are made from ids
  std::int32_t itemId = 0;
  std::int32_t flag = 0;
  std::string modifier = "no_mod";
  std::int32_t modifierValues[2] = {};
  std::string secondModifier = "no_mod";
  std::int32_t secondModifierValues[2] = {};
  std::string name;
  std::int32_t trailing[3] = {};
};

// A choice machine (machine kind 34): the items it offers and which local
// player has picked.
class ChoiceBall : public Machine {
 public:
  ChoiceBall() : Machine(180, 34) {}
  ChoiceBall(b2World* world, std::int32_t flagWord, std::vector<b2Vec2> outline)
      : Machine(world, flagWord, 34, false, std::move(outline)) {}
  int optionCount() const { return static_cast<int>(options.size()); }
  // The item of an option, 0 past the last.
  std::int32_t optionId(std::size_t index) const {
    return index < options.size() ? options[index].itemId : 0;
  }
  // An option without an item is not offered.
  void addOption(const ChoiceOption& option) {
    if (option.itemId != 0) options.push_back(option);
  }
  void close() { closed = true; }
  std::vector<ChoiceOption> options;
  std::array<bool, 2> picked{};
  bool closed = false;
  std::int32_t counter = 0;
};

// A prototype screen (object kind 202): the prototype offer it shows.
class ProtoScreen : public sObj {
 public:
  ProtoScreen() { kind = 202; }
  explicit ProtoScreen(const SpawnEntry& entry) : entry(entry) { kind = 202; }
  SpawnEntry entry;
  void draw(double, int) override {}
  void setup() override {}
  void setOffer(std::int32_t b, std::int32_t a, std::int32_t d, std::int32_t c) {
    offer = {b, a, d, c};
    offerSet = true;
  }
  std::array<std::int32_t, 4> offer{};
  bool offerSet = false;
};

// A next-stage statue: its choice number picks the stage record it shows.
class Statue : public sObj {
 public:
  Statue() = default;
  // Its choice number is the entry's number.
  explicit Statue(const SpawnEntry& entry) : entry(entry), choice(entry.intF) {}
  // The stage id of the stage record it shows as its next-stage choice.
  void setModifier(std::int32_t stageId) { shownStage = stageId; }
  SpawnEntry entry;
  std::int32_t shownStage = 0;
  void draw(double, int) override {}
  void setup() override {}
  // The choice number when it is 1 to 3, else 1.
  std::int32_t choiceSlot() const { return choice >= 1 && choice <= 3 ? choice : 1; }
  std::int32_t choice = 1;
};

// A fight shrine (machine kind 46): its waves and its reward.
class FightShrine : public Machine {
 public:
  FightShrine() : Machine(180, 46) {}
  FightShrine(b2World* world, std::uint32_t flagWord, int machineKind, std::vector<b2Vec2> outline)
      : Machine(world, static_cast<std::int32_t>(flagWord), machineKind, false, std::move(outline)) {}
  // Takes the room's enemy placements for its waves; the hazards (ids 68 to
  // 90) stay the room's.
  void captureSpawns(std::vector<EnemySpawn>& entries) {
    std::erase_if(entries, [this](const EnemySpawn& e) {
      if (e.enemyId >= 68 && e.enemyId <= 90) return false;
      spawns.push_back(e);
      return true;
    });
  }
  std::vector<EnemySpawn> spawns;
  Room* room = nullptr;
  // True on the frame the shrine is completed; true when a wave ends.
  bool complete() { return std::exchange(completedNow, false); }
  // A new wave hands the captured placements to its room.
  bool checkWave();
  void addReward(std::vector<int>& list) const {
    if (rewardItem) list.push_back(rewardItem);
  }
  bool completedNow = false, waveEnded = false;
  int rewardItem = 0;
  int group = 0;
};

// A slot machine (machine kinds 4 and 5).
class SlotMachine : public Machine {
 public:
  explicit SlotMachine(int kind) : Machine(180, kind) {}
  SlotMachine(b2World* world, int slotType, std::vector<b2Vec2> outline)
      : Machine(world, 1, slotType, false, std::move(outline)) {}
  void watchPlayer(const sObj&) { ++watched; }
  bool readyToRoll() const { return rollReady; }
  void roll(std::vector<int>& prizes) {
    rollReady = false;
    prizes = nextPrizes;
    payReady = true;
  }
  std::string stateLine() const { return "slot " + std::to_string(machineId); }
  bool readyToPay() const { return payReady; }
  void finishPayout() { payReady = false; }
  bool rollReady = false, payReady = false;
  std::vector<int> nextPrizes;
  int watched = 0;
};
// The prizes the slot machines rolled.
inline std::vector<int> slotPrizes;

// The platform carry records: the first list (gear and log platforms,
// keyed by gear id) moves players only, the second (the other moving
// platforms, keyed by platform id) players or units. A platform's step
// writes its displacement into the records of its id and marks them active.
struct CarryRecord {
  float offsetX = 0, offsetY = 0;
  std::int32_t targetId = 0;
  std::int32_t platformId = 0;
  float x = 0, y = 0;  // the rider's position when the record was made
  bool active = false;
  bool targetIsPlayer = false;
};
inline std::vector<CarryRecord> carryLists[2];
// Empties the first list and drops the player records of the second.
inline void pruneCarryRecords() {
  carryLists[0].clear();
  std::erase_if(carryLists[1], [](const CarryRecord& r) { return r.targetIsPlayer; });
}

class FaithBlock : public sObj {
 public:
  FaithBlock() = default;
  FaithBlock(std::uint32_t flagWord, const SpawnEntry& entry);
  void draw(double, int) override {}
  void setup() override {}
  // Ends the faith-block reveal when its time has passed.
  static void expireReveal(double now) {
    if (revealing && now > revealEnd) revealing = false;
  }
  static inline bool revealing = false;
  static inline double revealEnd = 0;
  // 1 in the step in which it becomes solid: it shows again; a fade takes
  // it away.
  int tick() {
    if (fading) solid = false;
    if (solid || !shown[0] || !shown[1] || fading) return 0;
    solid = true;
    return 1;
  }
  SpawnEntry entry;
  std::uint32_t flagWord = 0;
  bool solid = false;
  // Where it started, its pending re-filter, its motion, its cycle group
  // (0 to 2), its two show flags and its fade.
  b2Vec2 startPoint{0, 0};
  bool refilter = false;
  double motionTime = 0;
  std::int32_t cycleGroup = 0;
  bool shown[2] = {};
  bool fading = false;
  double fadeStart = 0;
};

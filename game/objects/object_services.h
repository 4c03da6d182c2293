// Tables of the projectiles and machines that start-up builds once.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

void buildProjectileDirections(void* unused);
void buildMachineDropTables();

// A machine of the level: its object type (180 for the machines with a
// prompt), its machine kind and the label it shows.
class Machine {
 public:
  Machine(int typeId, int machineKind) : typeId(typeId), machineKind(machineKind) {}
  // Copies the shared prompt text into the machine's label.
  void setLabelFromPrompt() { label = sharedPrompt; }
  // Rebuilds the label by machine kind; `fill` is kept as its label state.
  void refreshLabel(int fill) {
    labelState = fill;
    ++labelRefreshes;
  }
  // The scene a machine placed with "SCENE" in its name plays.
  std::string sceneName() const { return scene; }
  void setSceneName(std::string name) { scene = std::move(name); }
  int labelState = 0;
  int labelRefreshes = 0;
  std::string scene;
  int typeId;
  int machineKind;
  std::u16string label;
  static inline std::u16string sharedPrompt;
};
// The three lists of level objects, emptied when a run returns to the hub.
inline std::array<std::vector<std::unique_ptr<Machine>>, 3> levelObjectLists;

// A miniboss gate (object type 177).
class MinibossGate {
 public:
  // Makes the gate passable from the time on.
  void open(double clock) {
    closed = false;
    openTime = clock;
  }
  bool closed = true;
  double openTime = 0;
};
inline std::vector<MinibossGate*> minibossGates;

// A choice machine: the items it offers and which local player has picked.
class ChoiceBall {
 public:
  int optionCount() const { return static_cast<int>(options.size()); }
  void close() { closed = true; }
  std::vector<int> options;
  std::array<bool, 2> picked{};
  bool closed = false;
};

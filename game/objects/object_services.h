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
  int typeId;
  int machineKind;
  std::u16string label;
  static inline std::u16string sharedPrompt;
};
// The three lists of level objects, emptied when a run returns to the hub.
inline std::array<std::vector<std::unique_ptr<Machine>>, 3> levelObjectLists;

// The run machine request: the machine a player used in the hub and the
// checks its run start has passed; all zero when there is none.
#pragma once
#include <cstdint>

class Machine;

struct MachineRequest {
  Machine* machine = nullptr;
  bool confirmed = false, partyReady = false, checked = false, dated = false, waiting = false, closed = false;
  float x = 0, y = 0;
  std::int32_t kind = 0;

  // Takes the machine (its kind, 0 without one) and the point, every flag clear.
  void set(Machine* m, float px, float py);
  void clear() { *this = {}; }
};
inline MachineRequest machineRequest;

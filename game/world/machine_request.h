// The run machine request: the machine a player used in the hub and the
// checks its run start has passed; all zero when there is none.
#pragma once
#include <cstdint>
#include <ctime>
#include <functional>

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
// Set by the co-op layer when the peer cancels the request. Kept out of the
// request, which set() and clear() reset whole: it stays until the player
// pass takes it.
inline bool machineRequestCancel = false;
// The clock the hub's run machines seed their runs from, apart so that the
// request stays constant-initialised (a std::function is not).
struct RunStartClock {
  // Seconds since 1970; the wall clock unless a test sets it.
  std::function<std::int64_t()> now;
};
inline RunStartClock runStartClock;

// The date seed of a daily or weekly run kind (54 to 57), in 32-bit
// arithmetic with wrap-around.
std::int64_t dateSeed(const std::tm& date, int kind);
struct RunDescriptor {
  bool set = false;
  int runMode = 0;
  bool coop = false;
  int day = 0, month = 0, year = 0;
};
// What tells the run apart: its date and its descriptor (mode, co-op, date).
struct RunIdentity {
  std::tm runDate{};
  RunDescriptor runDescriptor;
};
inline RunIdentity runIdentity;
void recordRunDate();
// Resets the co-op session and the run's piece sequence.
void finishRunSession();

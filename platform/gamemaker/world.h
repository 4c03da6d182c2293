// The runtime's instance table: what is alive, in which order it is
// dispatched and drawn, and the current instance. Internal to the runtime.
#pragma once

#include <memory>
#include <vector>

#include "platform/gamemaker/instance.h"

namespace gm {

class World {
 public:
  static World& get();

  // Frees every instance without running events and starts ids afresh.
  void reset();

  Instance& create(double x, double y, double depth, const ObjectType& type);
  void destroy(Instance& inst);
  // Destroys without the destroy event: only the clean-up runs (room change,
  // game end).
  void discard(Instance& inst);
  Instance* find(double id) const;

  // Runs one event kind for every instance that handles it, each as self.
  void dispatch(Event e);
  void dispatchAlarms();
  // The draw events run in depth order: higher depth first, then creation.
  void dispatchDraw(Event e);
  // Removes destroyed instances; only between event phases.
  void compact();

  const std::vector<std::unique_ptr<Instance>>& instances() const { return all_; }
  static void run(Instance& inst, Event e, int arg = 0);

  Instance* current = nullptr;
  Instance* other = nullptr;

 private:
  World() = default;
  void markDead(Instance& inst);

  std::vector<std::unique_ptr<Instance>> all_;  // creation order
  std::vector<Instance*> byId_;                 // indexed by id - kFirstInstanceId
  std::vector<Instance*> drawOrder_;
  bool hasDead_ = false;
};

// Object types handling each event kind, in registration order.
const std::vector<ObjectType*>& typesHandling(Event e);

}  // namespace gm

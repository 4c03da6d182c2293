// Objects and instances of the editor's runtime.
//
// An object type is a C++ class deriving from gm::Object<Self, Parent>, with
// one public member function per event it handles:
//
//   class objBuilderPlacedObject : public gm::Object<objBuilderPlacedObject> {
//    public:
//     void create() override;
//     void alarm(int index) override;
//     void userEvent(int n) override;
//   };
//   class objTile : public gm::Object<objTile, objBuilderPlacedObject> {
//    public:
//     void create() override { Parent::create(); ... }  // event_inherited
//   };
//
// Events run only for instances whose class handles them: the set is worked
// out at compile time from the overrides, so a frame makes no virtual call
// into an empty handler. Passes over "all instances of objBuilderPlacedObject"
// include objTile.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/gamemaker/value.h"

namespace gm {

class Instance;

// The runtime's event kinds, one bit each in an object type's handler set.
enum class Event : std::uint8_t {
  Create,
  Destroy,
  CleanUp,
  BeginStep,
  Alarm,
  Step,
  EndStep,
  Draw,
  DrawGui,
  DrawEnd,
  User,
  RoomEnd,
  GameEnd,
  AsyncHttp,
  AsyncSaveLoad,
  Count
};
constexpr std::uint32_t eventBit(Event e) { return 1u << static_cast<unsigned>(e); }

// Instance ids start here; smaller non-negative numbers are object indexes.
inline constexpr double kFirstInstanceId = 100001;
// Special targets of with-blocks and instance queries.
inline constexpr double all = -3;

// One object type: its place in the inheritance tree and its live instances.
struct ObjectType {
  int index = 0;
  std::vector<ObjectType*> ancestors;    // from the root down to this type
  std::vector<ObjectType*> descendants;  // this type first, then every type below it
  std::uint32_t handles = 0;             // eventBit() of every handled event
  std::unique_ptr<Instance> (*make)() = nullptr;
  // What this type's alarm events of one step run inside (setAlarmScope), or nullptr.
  void (*alarmScope)(const std::function<void()>& alarms) = nullptr;

  // Bookkeeping of the current run (cleared when the runtime resets).
  std::vector<Instance*> members;  // instances of exactly this type, creation order
  int live = 0;                    // live instances of this type and its descendants
  bool hasDead = false;

  bool handlesEvent(Event e) const { return (handles & eventBit(e)) != 0; }
  bool isA(const ObjectType& t) const {
    return t.ancestors.size() <= ancestors.size() && ancestors[t.ancestors.size() - 1] == &t;
  }
};

// Every object type registered so far, by index.
const std::vector<ObjectType*>& objectTypes();

// The alarm events that one step runs for the instances of a type (and of the types below it that set
// no scope of their own) run inside one call of scope, which calls `alarms` once: so their handlers can
// share what only the scope's own code may change, made once a step instead of once a handler.
// nullptr: none. Kept for the type's lifetime (a runtime reset keeps it).
void setAlarmScope(ObjectType& type, void (*scope)(const std::function<void()>& alarms));

class Instance {
 public:
  static constexpr int kAlarmCount = 12;

  Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
  virtual ~Instance() = default;

  // Event handlers; an object type overrides the ones it has.
  virtual void create() {}
  virtual void destroy() {}
  virtual void cleanUp() {}
  virtual void beginStep() {}
  virtual void alarm(int /*index*/) {}
  virtual void step() {}
  virtual void endStep() {}
  virtual void draw() {}
  virtual void drawGui() {}
  virtual void drawEnd() {}
  virtual void userEvent(int /*n*/) {}
  virtual void roomEnd() {}
  virtual void gameEnd() {}
  virtual void asyncHttp() {}
  virtual void asyncSaveLoad() {}

  // Built-in instance variables.
  double x = 0, y = 0;
  double depth = 0;
  double sprite_index = -1;
  double image_index = 0;
  double image_speed = 1;
  double image_angle = 0;
  double image_xscale = 1, image_yscale = 1;
  double image_alpha = 1;
  double image_blend = 16777215;

  double id() const { return id_; }
  ObjectType& object() const { return *type_; }
  double object_index() const { return type_->index; }
  // False from the end of its destroy event on.
  bool alive() const { return state_ != State::Dead; }

  // Alarms count steps: an armed alarm is lowered by one per step and fires
  // on reaching 0, then stays inactive (-1). Zero or less disarms it.
  double alarm_get(int index) const;
  void alarm_set(int index, double steps);
  bool anyAlarmArmed() const { return armed_ != 0; }

 private:
  friend class World;
  enum class State : std::uint8_t { Alive, Destroying, Dead };
  ObjectType* type_ = nullptr;
  double id_ = 0;
  State state_ = State::Alive;
  std::uint16_t armed_ = 0;
  std::array<double, kAlarmCount> alarm_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

namespace detail {
ObjectType& registerObjectType(ObjectType* parent, std::uint32_t handles,
                               std::unique_ptr<Instance> (*make)());

template <class D, class Ret, class... Args>
constexpr bool overrides(Ret (D::*)(Args...)) {
  return !std::is_same_v<D, Instance>;
}

template <class D>
constexpr std::uint32_t handlerMask() {
  std::uint32_t m = 0;
  if (overrides(&D::create)) m |= eventBit(Event::Create);
  if (overrides(&D::destroy)) m |= eventBit(Event::Destroy);
  if (overrides(&D::cleanUp)) m |= eventBit(Event::CleanUp);
  if (overrides(&D::beginStep)) m |= eventBit(Event::BeginStep);
  if (overrides(&D::alarm)) m |= eventBit(Event::Alarm);
  if (overrides(&D::step)) m |= eventBit(Event::Step);
  if (overrides(&D::endStep)) m |= eventBit(Event::EndStep);
  if (overrides(&D::draw)) m |= eventBit(Event::Draw);
  if (overrides(&D::drawGui)) m |= eventBit(Event::DrawGui);
  if (overrides(&D::drawEnd)) m |= eventBit(Event::DrawEnd);
  if (overrides(&D::userEvent)) m |= eventBit(Event::User);
  if (overrides(&D::roomEnd)) m |= eventBit(Event::RoomEnd);
  if (overrides(&D::gameEnd)) m |= eventBit(Event::GameEnd);
  if (overrides(&D::asyncHttp)) m |= eventBit(Event::AsyncHttp);
  if (overrides(&D::asyncSaveLoad)) m |= eventBit(Event::AsyncSaveLoad);
  return m;
}
}  // namespace detail

// Base of every object class: Self is the class itself, Parent the object it
// inherits from (gm::Instance for none).
template <class Self, class ParentObject = Instance>
class Object : public ParentObject {
 public:
  using Parent = ParentObject;

  static ObjectType& type() {
    static ObjectType& t = withAlarmScope(
        detail::registerObjectType(parentType(), detail::handlerMask<Self>(),
                                   []() -> std::unique_ptr<Instance> { return std::make_unique<Self>(); }));
    return t;
  }
  // The object index, as the editor passes it around.
  static double index() { return type().index; }

 private:
  // A class with a static alarmsOfOneStep(alarms) runs its alarms of one step
  // inside it (setAlarmScope), from the moment its type registers: so
  // declaring one does not move the type's place among the types.
  static ObjectType& withAlarmScope(ObjectType& t) {
    if constexpr (requires(const std::function<void()>& f) { Self::alarmsOfOneStep(f); })
      t.alarmScope = &Self::alarmsOfOneStep;
    return t;
  }
  static ObjectType* parentType() {
    if constexpr (std::is_same_v<ParentObject, Instance>) {
      return nullptr;
    } else {
      return &ParentObject::type();
    }
  }
};

// --- Instances ---------------------------------------------------------------

// Creates an instance and runs its create event at once.
Instance& instance_create_depth(double x, double y, double depth, const ObjectType& type);
Instance& instance_create_depth(double x, double y, double depth, double objectIndex);
template <class T>
T& instance_create_depth(double x, double y, double depth) {
  return static_cast<T&>(instance_create_depth(x, y, depth, T::type()));
}

// Destroys an instance (or every instance of an object): its destroy and then
// its clean-up event run at once. The calling event goes on to its end, but
// the instance is gone for queries and with-blocks as soon as its destroy
// event has returned.
void instance_destroy();
void instance_destroy(Instance& inst);
void instance_destroy(const Value& idOrObject);

// The live instance with this id, or nullptr.
Instance* instance(const Value& id);
template <class T>
T* instance(const Value& id) {
  Instance* i = instance(id);
  return i && i->object().isA(T::type()) ? static_cast<T*>(i) : nullptr;
}

// Ids and object indexes (children included); all (-3) for any instance.
bool instance_exists(const Value& idOrObject);
double instance_number(const Value& objectIndex);
// The n-th live instance of an object in creation order, or noone.
double instance_find(const Value& objectIndex, double n);
template <class T>
bool instance_exists() {
  return T::type().live > 0;
}
template <class T>
double instance_number() {
  return T::type().live;
}
template <class T>
T* instance_find(double n) {
  return instance<T>(instance_find(T::index(), n));
}

// --- The current instance and with-blocks -------------------------------------

// The instance whose code runs (nullptr outside every event), and the one
// that ran before it entered a with-block.
Instance* self();
Instance* other();
// self() as a T, or nullptr when the current instance is no T.
template <class T>
T* self() {
  Instance* s = self();
  return s && s->object().isA(T::type()) ? static_cast<T*>(s) : nullptr;
}

// Runs fn as inst: inst becomes self and the caller becomes other.
void with(Instance& inst, const std::function<void(Instance&)>& fn);

namespace detail {
class SelfScope {
 public:
  explicit SelfScope(Instance& inst);
  ~SelfScope();
  SelfScope(const SelfScope&) = delete;
  SelfScope& operator=(const SelfScope&) = delete;

 private:
  Instance* self_;
  Instance* other_;
};

// Calls fn for every live instance of t and its descendants, in creation
// order. Instances made meanwhile are not visited; destroyed ones are skipped.
template <class F>
void forEachLive(const ObjectType& t, F&& fn) {
  if (t.descendants.size() == 1 || t.live == 0) {
    const std::vector<Instance*>& m = t.members;
    for (std::size_t i = 0, n = m.size(); i < n; ++i) {
      if (m[i]->alive()) fn(*m[i]);
    }
    return;
  }
  // Merge the member lists of the subtree by id, which grows with creation.
  constexpr std::size_t kInline = 16;
  std::size_t count = t.descendants.size();
  std::array<std::size_t, kInline> posInline{}, endInline{};
  std::vector<std::size_t> posHeap, endHeap;
  std::size_t* pos = posInline.data();
  std::size_t* end = endInline.data();
  if (count > kInline) {
    posHeap.assign(count, 0);
    endHeap.assign(count, 0);
    pos = posHeap.data();
    end = endHeap.data();
  }
  for (std::size_t k = 0; k < count; ++k) end[k] = t.descendants[k]->members.size();
  for (;;) {
    std::size_t best = count;
    double bestId = 0;
    for (std::size_t k = 0; k < count; ++k) {
      if (pos[k] == end[k]) continue;
      double id = t.descendants[k]->members[pos[k]]->id();
      if (best == count || id < bestId) best = k, bestId = id;
    }
    if (best == count) return;
    Instance* inst = t.descendants[best]->members[pos[best]++];
    if (inst->alive()) fn(*inst);
  }
}
}  // namespace detail

// with (obj) { ... }: runs fn as every live instance of T, children included.
template <class T, class F>
void with(F&& fn) {
  detail::forEachLive(T::type(), [&](Instance& i) {
    detail::SelfScope scope(i);
    fn(static_cast<T&>(i));
  });
}
// with (target): an instance id, an object index, all, or noone (nothing).
void with(const Value& target, const std::function<void(Instance&)>& fn);

// --- Events raised by code ----------------------------------------------------

inline constexpr int ev_alarm = 2;
inline constexpr int ev_step = 3;
inline constexpr int ev_other = 7;
inline constexpr int ev_draw = 8;
inline constexpr int ev_step_normal = 0;
inline constexpr int ev_step_begin = 1;
inline constexpr int ev_step_end = 2;
inline constexpr int ev_gui = 64;
inline constexpr int ev_draw_end = 73;
inline constexpr int ev_user0 = 10;

// Raises user event n of the current instance.
void event_user(int n);
// Runs an event of the current instance now (a draw event draws into the
// current draw target).
void event_perform(int type, int number);

}  // namespace gm

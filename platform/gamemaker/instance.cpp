/*
 * Holds the object types and instances of the runtime and runs their events. A type registers
 * once, taking an index and joining the handler lists of its events; instances belong to the
 * single World, which owns them and hands out their ids. The frame passes walk those lists and
 * call World::run, which makes the instance self while its handler runs. Destroying only marks an
 * instance dead, so pointers and loop positions stay valid during a pass; compact() later unlinks
 * and frees the dead, and must not run while a pass walks the lists. The free functions turn ids
 * and object indexes into World calls.
 */
#include "platform/gamemaker/instance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gamemaker/world.h"

namespace gm {

namespace {

// Owns the types. Each sits in its own allocation, so the references and pointers given out stay
// valid as the vector grows. Being a function's static, the store is built on first use, whenever
// the first type registers.
std::vector<std::unique_ptr<ObjectType>>& typeStore() {
  static std::vector<std::unique_ptr<ObjectType>> store;
  return store;
}

std::vector<ObjectType*>& typeList() {
  static std::vector<ObjectType*> list;
  return list;
}

std::array<std::vector<ObjectType*>, static_cast<std::size_t>(Event::Count)>& handlerLists() {
  static std::array<std::vector<ObjectType*>, static_cast<std::size_t>(Event::Count)> lists;
  return lists;
}

// An instance whose type handles at least one of these is entered in drawOrder_.
constexpr std::uint32_t kDrawEvents =
    eventBit(Event::Draw) | eventBit(Event::DrawGui) | eventBit(Event::DrawEnd);

// Greater depth draws first and so ends up behind: depth 10 comes before depth 0. Ids are unique,
// so equal depths still have one fixed order, the older instance first, and an unstable sort
// cannot shuffle them.
bool drawsBefore(const Instance* a, const Instance* b) {
  if (a->depth != b->depth) return a->depth > b->depth;
  return a->id() < b->id();
}

// Takes numbers from 0 up to the first instance id as indexes and drops a fraction, so 2.7 means
// type 2. Instance ids, negative targets such as all, and indexes not registered give nullptr.
const ObjectType* typeOfIndex(const Value& v) {
  if (!v.isNumber()) return nullptr;
  double d = v.asReal();
  if (d < 0 || d >= kFirstInstanceId) return nullptr;
  auto index = static_cast<std::size_t>(d);
  return index < typeList().size() ? typeList()[index] : nullptr;
}

}  // namespace

const std::vector<ObjectType*>& objectTypes() { return typeList(); }

void setAlarmScope(ObjectType& type, void (*scope)(const std::function<void()>& alarms)) {
  type.alarmScope = scope;
}

const std::vector<ObjectType*>& typesHandling(Event e) { return handlerLists()[static_cast<std::size_t>(e)]; }

namespace detail {

// The parent must be registered already, since its ancestor list is copied; Object::type() sees to
// that by asking for the parent's type first. For a root A and a child B, B's ancestors become {A,
// B} and A's descendants {A, B}.
ObjectType& registerObjectType(ObjectType* parent, std::uint32_t handles,
                               std::unique_ptr<Instance> (*make)()) {
  auto t = std::make_unique<ObjectType>();
  ObjectType& type = *t;
  // The index is the type's place in typeList(), so the order of registration decides it and
  // nothing may be removed from that list.
  type.index = static_cast<int>(typeList().size());
  type.handles = handles;
  type.make = make;
  if (parent) type.ancestors = parent->ancestors;
  type.ancestors.push_back(&type);
  for (ObjectType* a : type.ancestors) a->descendants.push_back(&type);
  for (std::size_t e = 0; e < handlerLists().size(); ++e) {
    if (handles & (1u << e)) handlerLists()[e].push_back(&type);
  }
  typeStore().push_back(std::move(t));
  typeList().push_back(&type);
  return type;
}

// The instance that was self becomes other. Both earlier values are kept here, so nested scopes
// unwind in reverse order, also when a handler throws.
SelfScope::SelfScope(Instance& inst) : self_(World::get().current), other_(World::get().other) {
  World::get().other = self_;
  World::get().current = &inst;
}

SelfScope::~SelfScope() {
  World::get().current = self_;
  World::get().other = other_;
}

}  // namespace detail

// --- Alarms -------------------------------------------------------------------

double Instance::alarm_get(int index) const {
  if (index < 0 || index >= kAlarmCount) throwError("alarm index out of range: " + std::to_string(index));
  return alarm_[static_cast<std::size_t>(index)];
}

// A fraction is dropped, yet anything above 0 still arms: 2.9 counts as 2, and 0.5 is stored as 0
// and fires on the next pass, as 1 would. The bit in armed_ must change together with the value,
// because dispatchAlarms() looks at the bits first.
void Instance::alarm_set(int index, double steps) {
  if (index < 0 || index >= kAlarmCount) throwError("alarm index out of range: " + std::to_string(index));
  auto bit = static_cast<std::uint16_t>(1u << index);
  if (steps > 0) {
    alarm_[static_cast<std::size_t>(index)] = std::trunc(steps);
    armed_ = static_cast<std::uint16_t>(armed_ | bit);
  } else {
    alarm_[static_cast<std::size_t>(index)] = -1;
    armed_ = static_cast<std::uint16_t>(armed_ & ~bit);
  }
}

// --- World ----------------------------------------------------------------------

World& World::get() {
  static World world;
  return world;
}

// Drops all instances without running their destroy or clean-up events. Types, their indexes and
// their alarm scopes stay; ids start again from kFirstInstanceId.
void World::reset() {
  current = other = nullptr;
  drawOrder_.clear();
  byId_.clear();
  for (ObjectType* t : typeList()) {
    t->members.clear();
    t->live = 0;
    t->hasDead = false;
  }
  // The instances are moved out before they are freed, so a destructor that asks the World finds
  // it empty rather than half cleared.
  auto old = std::move(all_);
  all_.clear();
  old.clear();
  hasDead_ = false;
}

Instance& World::create(double x, double y, double depth, const ObjectType& constType) {
  // The type is const to callers, but its member list and live counts change here.
  auto& type = const_cast<ObjectType&>(constType);
  std::unique_ptr<Instance> made = type.make();
  Instance& inst = *made;
  inst.type_ = &type;
  // The id is the slot in byId_ plus kFirstInstanceId, so the third instance gets 100003. Slots
  // are emptied but not removed during a run, so an id is not used twice before a reset.
  inst.id_ = kFirstInstanceId + static_cast<double>(byId_.size());
  inst.x = x;
  inst.y = y;
  inst.depth = depth;
  byId_.push_back(&inst);
  all_.push_back(std::move(made));
  type.members.push_back(&inst);
  for (ObjectType* a : type.ancestors) ++a->live;
  if (type.handles & kDrawEvents) drawOrder_.push_back(&inst);
  // Last, because the handler may look itself up, create others or destroy itself, and needs the
  // instance entered everywhere by then.
  if (type.handlesEvent(Event::Create)) run(inst, Event::Create);
  return inst;
}

// Lowers the live count of the type and of each ancestor, mirroring create(). Clearing armed_ also
// ends the alarm loop when an instance dies in its own alarm handler. The lists keep the pointer
// until compact().
void World::markDead(Instance& inst) {
  inst.state_ = Instance::State::Dead;
  inst.armed_ = 0;
  for (ObjectType* a : inst.type_->ancestors) --a->live;
  inst.type_->hasDead = true;
  hasDead_ = true;
}

// While its destroy event runs, the instance is Destroying and still counts as alive, so queries
// find it; a second destroy() from inside the handler returns at once. If the handler throws, the
// instance is marked dead without a clean-up event and the exception goes on.
void World::destroy(Instance& inst) {
  if (inst.state_ != Instance::State::Alive) return;
  inst.state_ = Instance::State::Destroying;
  if (inst.type_->handlesEvent(Event::Destroy)) {
    try {
      run(inst, Event::Destroy);
    } catch (...) {
      markDead(inst);
      throw;
    }
  }
  markDead(inst);
  if (inst.type_->handlesEvent(Event::CleanUp)) run(inst, Event::CleanUp);
}

// Removes an instance without its destroy event; only the clean-up event runs, by which time the
// instance is already dead to queries.
void World::discard(Instance& inst) {
  if (inst.state_ == Instance::State::Dead) return;
  markDead(inst);
  if (inst.type_->handlesEvent(Event::CleanUp)) run(inst, Event::CleanUp);
}

Instance* World::find(double id) const {
  double slot = id - kFirstInstanceId;
  // Written as a negation so that NaN is refused too. A slot emptied by compact() also gives
  // nullptr.
  if (!(slot >= 0) || slot >= static_cast<double>(byId_.size())) return nullptr;
  Instance* inst = byId_[static_cast<std::size_t>(slot)];
  return inst && inst->alive() ? inst : nullptr;
}

void World::run(Instance& inst, Event e, int arg) {
  detail::SelfScope scope(inst);
  switch (e) {
    case Event::Create: inst.create(); break;
    case Event::Destroy: inst.destroy(); break;
    case Event::CleanUp: inst.cleanUp(); break;
    case Event::BeginStep: inst.beginStep(); break;
    case Event::Alarm: inst.alarm(arg); break;
    case Event::Step: inst.step(); break;
    case Event::EndStep: inst.endStep(); break;
    case Event::Draw: inst.draw(); break;
    case Event::DrawGui: inst.drawGui(); break;
    case Event::DrawEnd: inst.drawEnd(); break;
    case Event::User: inst.userEvent(arg); break;
    case Event::RoomEnd: inst.roomEnd(); break;
    case Event::GameEnd: inst.gameEnd(); break;
    case Event::AsyncHttp: inst.asyncHttp(); break;
    case Event::AsyncSaveLoad: inst.asyncSaveLoad(); break;
    case Event::Count: break;
  }
}

// Goes type by type in registration order, not by creation across types. Members holds only
// instances of exactly that type, so a child instance is not visited again under its parent.
void World::dispatch(Event e) {
  const std::vector<ObjectType*>& types = typesHandling(e);
  for (std::size_t t = 0; t < types.size(); ++t) {
    const std::vector<Instance*>& m = types[t]->members;
    // The count is fixed on reaching the type, so a handler's new instances of the same type wait
    // for the next pass, while those of a type further on are still included. Indexing m anew each
    // time matters because a creation may reallocate it.
    for (std::size_t i = 0, n = m.size(); i < n; ++i) {
      if (m[i]->alive()) run(*m[i], e);
    }
  }
}

// Counts down only for types that handle the alarm event; on others a set alarm keeps its value.
// With alarm_set(0, 2) the first pass leaves 1 and the second reaches 0 and fires.
void World::dispatchAlarms() {
  const std::vector<ObjectType*>& types = typesHandling(Event::Alarm);
  for (std::size_t t = 0; t < types.size(); ++t) {
    const ObjectType& type = *types[t];
    const auto alarms = [&type] {
      const std::vector<Instance*>& m = type.members;
      for (std::size_t i = 0, n = m.size(); i < n; ++i) {
        Instance& inst = *m[i];
        if (!inst.alive()) continue;
        for (int a = 0; a < Instance::kAlarmCount && inst.armed_ != 0; ++a) {
          if (!(inst.armed_ & (1u << a))) continue;
          double& left = inst.alarm_[static_cast<std::size_t>(a)];
          left -= 1;
          if (left > 0) continue;
          // Disarmed before the handler runs, so a handler that sets the same alarm again keeps
          // its new value.
          inst.alarm_set(a, -1);
          run(inst, Event::Alarm, a);
        }
      }
    };
    // The nearest scope on the way up from the type.
    void (*scope)(const std::function<void()>&) = nullptr;
    // Ancestors run from the root down to the type itself, so the last scope found is the nearest.
    for (const ObjectType* up : type.ancestors)
      if (up->alarmScope) scope = up->alarmScope;
    // A type with no members does not enter its scope, which spares the scope's own work.
    if (scope && !type.members.empty())
      scope(alarms);
    else
      alarms();
  }
}

void World::dispatchDraw(Event e) {
  // Depths change freely between frames; the order is checked once a frame.
  if (e == Event::Draw && !std::is_sorted(drawOrder_.begin(), drawOrder_.end(), drawsBefore)) {
    std::sort(drawOrder_.begin(), drawOrder_.end(), drawsBefore);
  }
  for (std::size_t i = 0, n = drawOrder_.size(); i < n; ++i) {
    Instance& inst = *drawOrder_[i];
    if (inst.alive() && inst.type_->handlesEvent(e)) run(inst, e);
  }
}

// Works in a fixed order: the lists are cleared while the dead objects still exist, since the
// predicate reads them, and the memory goes last.
void World::compact() {
  if (!hasDead_) return;
  auto dead = [](const Instance* i) { return !i->alive(); };
  for (ObjectType* t : typeList()) {
    if (!t->hasDead) continue;
    std::erase_if(t->members, dead);
    t->hasDead = false;
  }
  std::erase_if(drawOrder_, dead);
  for (auto& inst : all_) {
    // The slot is set to null, not erased, because later ids are found by their position.
    if (!inst->alive()) byId_[static_cast<std::size_t>(inst->id_ - kFirstInstanceId)] = nullptr;
  }
  // Free after unlinking, so a destructor never sees a half-updated table.
  std::vector<std::unique_ptr<Instance>> freed;
  for (auto& inst : all_) {
    if (!inst->alive()) freed.push_back(std::move(inst));
  }
  std::erase_if(all_, [](const std::unique_ptr<Instance>& p) { return !p; });
  hasDead_ = false;
}

// --- Runtime functions ------------------------------------------------------------

Instance& instance_create_depth(double x, double y, double depth, const ObjectType& type) {
  return World::get().create(x, y, depth, type);
}

Instance& instance_create_depth(double x, double y, double depth, double objectIndex) {
  const ObjectType* t = typeOfIndex(objectIndex);
  // An unknown index throws, because there is no instance whose reference could be returned.
  if (!t) throwError("instance_create_depth: object index " + string(objectIndex) + " does not exist");
  return World::get().create(x, y, depth, *t);
}

void instance_destroy() {
  if (Instance* s = self()) World::get().destroy(*s);
}

void instance_destroy(Instance& inst) { World::get().destroy(inst); }

void instance_destroy(const Value& idOrObject) {
  with(idOrObject, [](Instance& i) { World::get().destroy(i); });
}

Instance* instance(const Value& id) {
  if (!id.isNumber()) return nullptr;
  return World::get().find(id.asReal());
}

bool instance_exists(const Value& idOrObject) {
  // An instance id counts as 0 in instance_number(), so it is looked up on its own.
  return instance_number(idOrObject) > 0 || instance(idOrObject);
}

double instance_number(const Value& objectIndex) {
  // The live count already includes descendants, so no list is walked; only all needs counting.
  if (const ObjectType* t = typeOfIndex(objectIndex)) return t->live;
  if (objectIndex.isNumber() && objectIndex.asReal() == all) {
    double n = 0;
    for (const auto& i : World::get().instances()) n += i->alive() ? 1 : 0;
    return n;
  }
  return 0;
}

double instance_find(const Value& objectIndex, double n) {
  double found = noone;
  double k = 0;
  std::function<void(Instance&)> pick = [&](Instance& i) {
    // k counts live instances from 0 and n is truncated, so 1.7 picks the second one. After a
    // match the walk goes on, but pick does nothing more.
    if (found == noone && k++ == std::trunc(n)) found = i.id();
  };
  if (const ObjectType* t = typeOfIndex(objectIndex)) {
    detail::forEachLive(*t, pick);
  } else if (objectIndex.isNumber() && objectIndex.asReal() == all) {
    for (const auto& i : World::get().instances()) {
      if (i->alive()) pick(*i);
    }
  }
  return found;
}

Instance* self() { return World::get().current; }
Instance* other() { return World::get().other; }

void with(Instance& inst, const std::function<void(Instance&)>& fn) {
  detail::SelfScope scope(inst);
  fn(inst);
}

void with(const Value& target, const std::function<void(Instance&)>& fn) {
  if (!target.isNumber()) return;
  auto visit = [&](Instance& i) {
    detail::SelfScope scope(i);
    fn(i);
  };
  if (const ObjectType* t = typeOfIndex(target)) {
    detail::forEachLive(*t, visit);
  } else if (target.asReal() == all) {
    const auto& list = World::get().instances();
    // Fixed count and fresh indexing, as in dispatch(): fn may create instances, which are not
    // visited and may reallocate the list.
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
      if (list[i]->alive()) visit(*list[i]);
    }
  } else if (Instance* i = instance(target)) {
    visit(*i);
  }
}

void event_user(int n) {
  // Runs without asking whether the type handles the event; an instance without a handler gets the
  // empty one of Instance.
  if (Instance* s = self()) World::run(*s, Event::User, n);
}

void event_perform(int type, int number) {
  Instance* s = self();
  if (!s) return;
  switch (type) {
    // Runs the handler at once and leaves the alarm's countdown as it was.
    case ev_alarm: World::run(*s, Event::Alarm, number); break;
    case ev_step:
      World::run(*s, number == ev_step_begin ? Event::BeginStep
                     : number == ev_step_end ? Event::EndStep
                                             : Event::Step);
      break;
    case ev_draw:
      World::run(*s, number == ev_gui        ? Event::DrawGui
                     : number == ev_draw_end ? Event::DrawEnd
                                             : Event::Draw);
      break;
    case ev_other:
      // Numbers 10 to 25 are user events 0 to 15, so 13 runs user event 3. Other numbers of this
      // kind do nothing, whereas an unknown event type throws.
      if (number >= ev_user0 && number < ev_user0 + 16) World::run(*s, Event::User, number - ev_user0);
      break;
    default: throwError("event_perform: event type " + std::to_string(type) + " is not supported");
  }
}

}  // namespace gm

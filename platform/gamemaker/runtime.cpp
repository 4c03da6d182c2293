/*
 * Drives the game frame by frame over the instances that World holds. Calls such as room_goto and
 * game_end only leave a request in the one shared Engine record; checkpoint, run after each phase
 * of engine::frame, acts on it and cuts the frame short. engine::reset replaces that record, while
 * the table of room placements lives apart from it and is kept. The table has to be filled before
 * engine::start, which creates room 0's instances from it.
 */
#include "platform/gamemaker/runtime.h"

#include <array>
#include <chrono>
#include <cmath>
#include <deque>
#include <vector>

#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/world.h"

namespace gm {

namespace {

// Holds the type by address, so the ObjectType given to room_add_instance must outlive the table.
struct Placement {
  const ObjectType* type;
  double x, y, depth;
};

struct AsyncItem {
  Event kind;
  double map;
  std::function<void()> done;
};

using Clock = std::chrono::steady_clock;

struct Engine {
  int currentRoom = -1;
  int pendingRoom = -1;
  bool gameEndRequested = false;
  bool ended = false;
  bool drawEnabled = true;
  bool drawn = false;
  long frames = 0;
  std::deque<AsyncItem> async;
  double asyncLoad = -1;
  bool stepped = true;
  Clock::time_point started = Clock::now();
  Clock::time_point frameStart = started;
  double delta = 1e6 / kStepsPerSecond;
  Value unhandled;
};

Engine& state() {
  static Engine e;
  return e;
}

std::array<std::vector<Placement>, kRoomCount>& rooms() {
  static std::array<std::vector<Placement>, kRoomCount> table;
  return table;
}

int checkedRoom(double index, const char* caller) {
  // The negated test also refuses NaN; 1.5 fails the trunc comparison and 3 the upper bound.
  if (!(index >= 0) || index >= kRoomCount || index != std::trunc(index)) {
    throwError(std::string(caller) + ": room " + string(index) + " does not exist");
  }
  return static_cast<int>(index);
}

void changeRoom() {
  Engine& e = state();
  World& w = World::get();
  int target = e.pendingRoom;
  // Cleared before any event runs, so a room_goto made in a room-end or create event stays as a
  // new request for the next checkpoint.
  e.pendingRoom = -1;
  if (e.currentRoom >= 0) {
    w.dispatch(Event::RoomEnd);
    const auto& list = w.instances();
    // Walked by index with the size read again each time, so the loop stays valid should a
    // clean-up event lengthen the list.
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i]->alive()) w.discard(*list[i]);
    }
    w.compact();
  }
  e.currentRoom = target;
  // Copy: a create event may add to the table.
  std::vector<Placement> placements = rooms()[static_cast<std::size_t>(target)];
  for (const Placement& p : placements) w.create(p.x, p.y, p.depth, *p.type);
  w.compact();
}

// Between phases: drop the destroyed, then end the game or change the room.
bool checkpoint() {
  Engine& e = state();
  World::get().compact();
  // The end is tested first and so wins over a room change asked for in the same phase. True means
  // that the frame must stop, not that the game has ended.
  if (e.gameEndRequested) {
    engine::shutdown();
    return true;
  }
  if (e.pendingRoom >= 0) {
    changeRoom();
    return true;
  }
  return false;
}

void deliverAsync() {
  Engine& e = state();
  // Only what arrived before this frame; later reports wait for the next.
  for (std::size_t n = e.async.size(); n > 0 && !e.async.empty(); --n) {
    AsyncItem item = std::move(e.async.front());
    e.async.pop_front();
    // Puts async_load back to -1 at the end of each pass, even when a handler throws. It stays in
    // force until done has run, so done can still read the map.
    struct Restore {
      ~Restore() { state().asyncLoad = -1; }
    } restore;
    e.asyncLoad = item.map;
    World::get().dispatch(item.kind);
    if (item.done) item.done();
  }
}

}  // namespace

double room() { return state().currentRoom; }

void room_goto(double index) { state().pendingRoom = checkedRoom(index, "room_goto"); }

// From room 2 this asks for room 3 and raises the error; before the first room, -1 + 1 gives room
// 0.
void room_goto_next() { state().pendingRoom = checkedRoom(state().currentRoom + 1, "room_goto_next"); }

void room_add_instance(int room, const ObjectType& type, double x, double y, double depth) {
  rooms()[static_cast<std::size_t>(checkedRoom(room, "room_add_instance"))].push_back({&type, x, y, depth});
}

void room_clear_instances() {
  for (auto& r : rooms()) r.clear();
}

void game_end() { state().gameEndRequested = true; }

void draw_enable_drawevent(bool enable) { state().drawEnabled = enable; }
bool draw_get_enable_drawevent() { return state().drawEnabled; }

void exception_unhandled_handler(Value handler) { state().unhandled = std::move(handler); }

void async_queue(Event kind, double mapHandle, std::function<void()> done) {
  if (kind != Event::AsyncHttp && kind != Event::AsyncSaveLoad)
    throwError("async_queue: not an asynchronous event");
  state().async.push_back({kind, mapHandle, std::move(done)});
}

double async_load() { return state().asyncLoad; }

double current_time() {
  const Engine& e = state();
  // Computed from the frame total, so rounding does not add up: frame 1 reads 16, frame 2 reads 33
  // and frame 3 reads 50.
  if (e.stepped) return std::floor(static_cast<double>(e.frames) * 1000.0 / kStepsPerSecond);
  return std::floor(std::chrono::duration<double, std::milli>(Clock::now() - e.started).count());
}

double delta_time() { return state().delta; }

namespace engine {

void reset(bool steppedClock) {
  World::get().reset();
  Engine& e = state();
  // A fresh Engine also restarts both time points, so the first real-time delta counts from here.
  e = Engine{};
  e.stepped = steppedClock;
}

void setSteppedDelta(double microseconds) {
  if (state().stepped) state().delta = microseconds;
}

void start() {
  state().pendingRoom = 0;
  // Called directly, so room 0's create events have run on return; a room_goto made in them waits
  // for the first frame.
  changeRoom();
}

bool frame() {
  Engine& e = state();
  if (e.ended) return false;
  ++e.frames;
  if (!e.stepped) {
    auto now = Clock::now();
    e.delta = std::round(std::chrono::duration<double, std::micro>(now - e.frameStart).count());
    e.frameStart = now;
  }
  e.drawn = false;
  World& w = World::get();
  deliverAsync();
  if (checkpoint()) return !e.ended;
  w.dispatch(Event::BeginStep);
  if (checkpoint()) return !e.ended;
  w.dispatchAlarms();
  if (checkpoint()) return !e.ended;
  w.dispatch(Event::Step);
  if (checkpoint()) return !e.ended;
  w.dispatch(Event::EndStep);
  if (checkpoint()) return !e.ended;
  if (e.drawEnabled) {
    w.dispatchDraw(Event::Draw);
    if (checkpoint()) return !e.ended;
    graphics::setGuiSpace(true);
    w.dispatchDraw(Event::DrawGui);
    // Switched back before the checkpoint, so events run by a room change or the game's end are
    // not in GUI space.
    graphics::setGuiSpace(false);
    if (checkpoint()) return !e.ended;
    w.dispatchDraw(Event::DrawEnd);
    // Set before the last checkpoint: a room change asked for in DrawEnd still counts as a drawn
    // frame, one asked for in Draw or DrawGui does not.
    e.drawn = true;
    if (checkpoint()) return !e.ended;
  }
  return !e.ended;
}

void shutdown() {
  Engine& e = state();
  if (e.ended) return;
  // Set before the events run, so a nested call returns at once and the game-end events run once.
  e.ended = true;
  World& w = World::get();
  w.dispatch(Event::GameEnd);
  const auto& list = w.instances();
  for (std::size_t i = 0; i < list.size(); ++i) w.discard(*list[i]);
  w.compact();
}

bool ended() { return state().ended; }
bool endRequested() { return state().gameEndRequested && !state().ended; }
long framesRun() { return state().frames; }
bool frameDrawn() { return state().drawn; }
const Value& unhandledHandler() { return state().unhandled; }

}  // namespace engine

}  // namespace gm

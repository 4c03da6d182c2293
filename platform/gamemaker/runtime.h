// The frame, rooms, asynchronous events, time and the end of the program.
//
// One frame (one of 60 steps per second): asynchronous events, begin step,
// alarms, step, end step, then draw (depth order), draw GUI and draw end.
// A room change or game_end asked for during a phase takes effect once that
// phase has run for every instance; the rest of the frame is skipped.
#pragma once

#include <functional>
#include <string>

#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/value.h"

namespace gm {

// --- Rooms ------------------------------------------------------------------------

// The editor's rooms: 0 start-up, 1 menus, 2 builder.
inline constexpr int kRoomCount = 3;

// The current room; -1 before the first room has started.
double room();
// Asks for a room change; the last request of a phase counts.
void room_goto(double index);
void room_goto_next();

// What a room holds when it starts: its instances are created in the order
// they were added. The editor fills the table before the runner starts.
void room_add_instance(int room, const ObjectType& type, double x, double y, double depth);
template <class T>
void room_add_instance(int room, double x = 0, double y = 0, double depth = 0) {
  room_add_instance(room, T::type(), x, y, depth);
}
// Empties every room (tests build their own).
void room_clear_instances();

// --- The end of the program ------------------------------------------------------

// Ends the program after the current phase: the game-end events run, then
// every instance is cleaned up.
void game_end();

// With false no draw event runs and the window is no longer redrawn.
void draw_enable_drawevent(bool enable);
bool draw_get_enable_drawevent();

// The function called with the error record ({message, longMessage, script,
// stacktrace}) of a runtime error that nothing caught; the program then ends.
void exception_unhandled_handler(Value handler);

// --- Asynchronous events -----------------------------------------------------------

// Queues an asynchronous HTTP or save/load event for delivery between frames
// to every instance that handles it, with async_load holding mapHandle. done
// runs after the delivery (the producer frees the map there).
void async_queue(Event kind, double mapHandle, std::function<void()> done = {});
// The map of the asynchronous event being delivered; -1 outside one.
double async_load();

// --- Time ------------------------------------------------------------------------

inline constexpr int kStepsPerSecond = 60;
// Milliseconds since the program started.
double current_time();
// Microseconds between the start of the previous frame and this one.
double delta_time();

// --- The frame engine (driven by the runner) -----------------------------------------

namespace engine {
// Clears every instance, the room state, the async queue and the clock.
void reset(bool steppedClock);
// What delta_time reports in each stepped frame from now on (until the next
// reset), to test code that scales by it; the stepped clock itself stays.
void setSteppedDelta(double microseconds);
// Enters room 0.
void start();
// Runs one frame; false once the game has ended.
bool frame();
// Ends the game now (window closed, frame limit): game-end events, clean-up.
void shutdown();
bool ended();
// game_end was called and has not yet taken effect.
bool endRequested();
long framesRun();
// True when the last frame ran its draw events.
bool frameDrawn();
const Value& unhandledHandler();
}  // namespace engine

}  // namespace gm

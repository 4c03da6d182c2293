/*
 * Serves the window, display, GUI size and view camera functions from one shared State, with or
 * without an SDL window. When a window is set, size and fullscreen queries ask SDL; otherwise they
 * answer from the stored fields. A view holds a camera handle, a handle is an index into the
 * camera list, and windowToRoom follows that chain from view 0. windowing::reset replaces the
 * whole state, so it has to come before any calls whose effect should last.
 */
#include "platform/gamemaker/window.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <vector>

namespace gm {

namespace {

// A destroyed camera keeps its slot with alive false, so the handles of the others do not shift.
struct Camera {
  bool alive = false;
  double x = 0, y = 0, width = 0, height = 0;
};

struct State {
  SDL_Window* window = nullptr;
  double width = 1280, height = 720;
  bool fullscreen = false;
  // A size not above 0 means that the GUI follows the window in that direction.
  double guiWidth = -1, guiHeight = -1;
  std::vector<Camera> cameras;
  // -1 means no camera. The list needs one entry per view: with a larger kViewCount the entries
  // left out would be 0, which is the first camera's handle.
  std::array<double, kViewCount> views{-1, -1, -1, -1, -1, -1, -1, -1};
};

State& st() {
  static State s;
  return s;
}

constexpr double kHeadlessDisplayWidth = 1920, kHeadlessDisplayHeight = 1080;

// Turns a script number into a camera, or null for a negative, too large, NaN or destroyed handle.
// The negated comparison is what catches NaN before the cast; a fraction is cut, so 1.7 finds
// camera 1. The pointer goes into the vector and must not be kept across camera_create_view, which
// may move the elements.
Camera* cam(double handle) {
  auto& list = st().cameras;
  if (!(handle >= 0) || handle >= static_cast<double>(list.size())) return nullptr;
  Camera& c = list[static_cast<std::size_t>(handle)];
  return c.alive ? &c : nullptr;
}

int toInt(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// A size below 1 or NaN leaves the old size in place. The check comes before rounding, so 0.6 is
// refused although it would round to 1.
void window_set_size(double width, double height) {
  if (!(width >= 1) || !(height >= 1)) return;
  State& s = st();
  s.width = std::round(width);
  s.height = std::round(height);
  if (s.window) SDL_SetWindowSize(s.window, toInt(width), toInt(height));
}

double window_get_width() {
  State& s = st();
  if (s.window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(s.window, &w, &h);
    return w;
  }
  // Headless fullscreen reports the display's size and keeps the stored one for the return to
  // windowed mode.
  return s.fullscreen ? display_get_width() : s.width;
}

double window_get_height() {
  State& s = st();
  if (s.window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(s.window, &w, &h);
    return h;
  }
  return s.fullscreen ? display_get_height() : s.height;
}

// Without a window there is nothing to move.
void window_center() {
  State& s = st();
  if (s.window) SDL_SetWindowPosition(s.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void window_set_fullscreen(bool full) {
  State& s = st();
  s.fullscreen = full;
  if (s.window) SDL_SetWindowFullscreen(s.window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool window_get_fullscreen() {
  State& s = st();
  // SDL's desktop fullscreen mask contains the plain fullscreen bit, so either kind counts as
  // fullscreen.
  if (s.window) return (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  return s.fullscreen;
}

void window_set_caption(const std::string& caption) {
  if (st().window) SDL_SetWindowTitle(st().window, caption.c_str());
}

double display_get_width() {
  SDL_DisplayMode mode;
  // SDL answers 0 on success; with no window or a failed query the fixed headless size is used.
  if (st().window && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(st().window), &mode) == 0)
    return mode.w;
  return kHeadlessDisplayWidth;
}

double display_get_height() {
  SDL_DisplayMode mode;
  if (st().window && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(st().window), &mode) == 0)
    return mode.h;
  return kHeadlessDisplayHeight;
}

void display_set_gui_size(double width, double height) {
  st().guiWidth = width;
  st().guiHeight = height;
}

// Width and height fall back separately, so setting only one of them above 0 leaves the other
// following the window.
double display_get_gui_width() { return st().guiWidth > 0 ? st().guiWidth : window_get_width(); }
double display_get_gui_height() { return st().guiHeight > 0 ? st().guiHeight : window_get_height(); }

double camera_create_view(double x, double y, double width, double height, double /*angle*/,
                          double /*object*/, double /*xSpeed*/, double /*ySpeed*/, double /*xBorder*/,
                          double /*yBorder*/) {
  // The editor's cameras follow no instance and never turn: only the
  // rectangle matters.
  auto& list = st().cameras;
  // Slots are appended and not reused, so a stale handle cannot reach a newer camera until reset
  // starts the list again.
  list.push_back({true, x, y, width, height});
  return static_cast<double>(list.size() - 1);
}

void camera_destroy(double camera) {
  if (Camera* c = cam(camera)) c->alive = false;
  // Views showing this handle are detached as well, so view_get_camera answers -1 for them.
  for (double& v : st().views) {
    if (v == camera) v = -1;
  }
}

void camera_set_view_pos(double camera, double x, double y) {
  if (Camera* c = cam(camera)) {
    c->x = x;
    c->y = y;
  }
}

double camera_get_view_x(double camera) { return cam(camera) ? cam(camera)->x : 0; }
double camera_get_view_y(double camera) { return cam(camera) ? cam(camera)->y : 0; }
double camera_get_view_width(double camera) { return cam(camera) ? cam(camera)->width : 0; }
double camera_get_view_height(double camera) { return cam(camera) ? cam(camera)->height : 0; }

void view_set_camera(double view, double camera) {
  // Only the view index is checked. The camera handle is stored as given and resolved when it is
  // used, so -1 detaches the view.
  if (!(view >= 0) || view >= kViewCount) return;
  st().views[static_cast<std::size_t>(view)] = camera;
}

double view_get_camera(double view) {
  if (!(view >= 0) || view >= kViewCount) return -1;
  return st().views[static_cast<std::size_t>(view)];
}

namespace windowing {

void reset(SDL_Window* window) {
  // Assigning over the static object drops cameras, views and sizes together; the window must be
  // set after it or it would be lost too.
  st() = State{};
  st().window = window;
}

SDL_Window* sdlWindow() { return st().window; }

// Scales by camera size over window size, then adds the camera's corner: with a camera at x 100
// and 640 wide in a window 1280 wide, window x 320 becomes 100 + 320 * 640 / 1280 = 260. Without a
// live camera in view 0, or with an empty window, the point passes through unchanged, which also
// avoids dividing by zero.
void windowToRoom(double windowX, double windowY, double& roomX, double& roomY) {
  const Camera* c = cam(st().views[0]);
  double w = window_get_width(), h = window_get_height();
  if (!c || w <= 0 || h <= 0) {
    roomX = windowX;
    roomY = windowY;
    return;
  }
  // The view fills the window.
  roomX = c->x + windowX * c->width / w;
  roomY = c->y + windowY * c->height / h;
}

}  // namespace windowing

}  // namespace gm

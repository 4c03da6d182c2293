// The window, the display and the view cameras.
#pragma once

#include <string>

struct SDL_Window;

namespace gm {

void window_set_size(double width, double height);
double window_get_width();
double window_get_height();
void window_center();
void window_set_fullscreen(bool full);
bool window_get_fullscreen();
void window_set_caption(const std::string& caption);

double display_get_width();
double display_get_height();
// The size of the GUI layer that the draw-GUI events draw on; it follows the
// window until it is set.
void display_set_gui_size(double width, double height);
double display_get_gui_width();
double display_get_gui_height();

// A view camera: a room rectangle shown in the window. Handles count from 0;
// functions given a handle of no camera do nothing (and read 0).
double camera_create_view(double x, double y, double width, double height, double angle = 0,
                          double object = -4, double xSpeed = -1, double ySpeed = -1, double xBorder = 0,
                          double yBorder = 0);
void camera_destroy(double camera);
void camera_set_view_pos(double camera, double x, double y);
double camera_get_view_x(double camera);
double camera_get_view_y(double camera);
double camera_get_view_width(double camera);
double camera_get_view_height(double camera);

inline constexpr int kViewCount = 8;
void view_set_camera(double view, double camera);
double view_get_camera(double view);

namespace windowing {
// Headless: a window of its own size on a 1920 x 1080 display. Windowed: the
// SDL window the runner opened (not owned).
void reset(SDL_Window* window);
SDL_Window* sdlWindow();
// Window pixels to room coordinates through view 0's camera.
void windowToRoom(double windowX, double windowY, double& roomX, double& roomY);
}  // namespace windowing

}  // namespace gm

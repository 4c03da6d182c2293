// The builder's load menu: the user's chunk list over the builder.
#pragma once

#include <string>

#include "platform/gamemaker/instance.h"

namespace morvick {

// Its list is read once, when it opens; a chosen chunk is loaded by alarm 0,
// with its backup offered. Closing it gives the builder its input back and
// frees the list with its thumbnails. All its drawing and input happen in
// its draw-end pass: the panel sliding in, five rows, the arrows, the wheel
// and the scroll bar.
class objLoadMenu : public gm::Object<objLoadMenu> {
 public:
  void create() override;
  void destroy() override;
  void alarm(int index) override;
  void drawEnd() override;

  double loadMenuY = 0;
  std::string loadLevelFileName;
  bool canDraw = true;
  double levelList = -4;
  double levelListOffset = 0;
  double maxLevelsShown = 5;
  bool selectedScrollBar = false;
  double scrollBarRefY = 0;
  double existTimer = 0;
  double bgColDark = 0, scrollBarCol = 0, scrollBarSelectedCol = 0;
};

}  // namespace morvick

// The menu elements' shared textures and the black bars, as start-up loads
// and lays them out. The elements themselves are built by the menu pages.
#pragma once

class OrrelButton {
 public:
  static void loadTextures() {}
};
class BanetButton {
 public:
  static void loadTextures() {}
};
class TitleDroplets {
 public:
  static void loadTextures() {}
};
class BoolElement {
 public:
  static void loadTextures() {}
};
class MenuBackground {
 public:
  static void loadTextures() {}
};
class MenuTitle {
 public:
  static void loadTextures() {}
};
class BlackBars {
 public:
  static void layout() {}
};

// A room of the level; for now only the shared meshes rooms are drawn with.
#pragma once

class Room {
 public:
  static void createSharedMeshes() {}
};

// Morvick, the chunk editor.
#include "editor/shell/startup.h"
#include "platform/gamemaker/runner.h"

int main(int argc, char** argv) {
  morvick::registerEditorRooms();
  return gm::runProgram(argc, argv);
}

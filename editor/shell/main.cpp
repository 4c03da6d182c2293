// Morvick, the chunk editor.
#include "platform/gamemaker/runner.h"

int main(int argc, char** argv) { return gm::runProgram(argc, argv); }

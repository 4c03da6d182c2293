// Zarn, the game.
#include <cstdlib>
#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      ++i;
    } else if (std::strcmp(argv[i], "--headless") != 0) {
      std::cerr << "zarn: unknown argument " << argv[i] << '\n';
      return 2;
    }
  }
  return EXIT_SUCCESS;
}

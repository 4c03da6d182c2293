// One line of the dialogue table: who speaks and what.
#pragma once
#include <string>

struct DialogueLine {
  DialogueLine(int speaker_, std::u16string text_) : speaker(speaker_), text(std::move(text_)) {}
  int speaker;
  std::u16string text;
  bool flag = false;
};

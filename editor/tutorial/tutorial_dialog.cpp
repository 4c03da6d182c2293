// A dialog step: its text typed out under the speaker, confirmed to go on.
#include <algorithm>
#include <string>

#include "editor/builder/builder_grid.h"
#include "editor/common/settings_values.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_shared.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/strings.h"

namespace morvick {
namespace {

using namespace tutorial_shared;

constexpr double kFlashSpeed = 0.05;

// How far the typewriter gets this frame from n of the length's characters;
// with colour tags a tag shows whole, with the character after it.
double typeOn(const std::string& text, double n, double length, bool colourTags) {
  if (n < length && colourTags && gm::string_char_at(text, n + 1) == "[") {
    while (n < length && gm::string_char_at(text, n) != "]") n += 1;
    return std::min(n + 2, length);
  }
  return std::min(n + 1, length);
}

}  // namespace

void objTutorial::tutorialHandleDialog() {
  gm::Value s = currentStep();
  if (stepBegins()) {
    // The record keeps the wrapped text: a later start of the step wraps that.
    wrapStepText(*this, s, true);
    arrowOffset = 0;
    arrowOffsetIncrease = true;
    if (editorSettings.gridEnabled > 0.5) {
      prevGridEnabled = editorSettings.gridEnabled;
      editorSettings.gridEnabled = 0;
    }
    currentCharacterSprites.setMember(s.member("onRight").truthy() ? "right" : "left", s.member("sprite"));
    if (s.hasMember("onStart")) s.member("onStart")();
    if (tutorialStepFlag(s, "clearChunk")) {
      clearChunkAlpha = 0;
      clearChunkAlphaIncrease = true;
    }
  }
  const std::string text = gm::string(s.member("text"));
  const double length = gm::string_length(text);
  currentTextLength = typeOn(text, currentTextLength, length, tutorialStepFlag(s, "useTextColors"));
  if (atLeast(currentTextLength, length)) gm::audio_stop_sound(kTypingSound);

  const bool clearing = tutorialStepFlag(s, "clearChunk");
  if (clearing) {
    if (clearChunkAlphaIncrease) {
      clearChunkAlpha += kFlashSpeed;
      if (atLeast(clearChunkAlpha, 1)) {
        clearChunkAlphaIncrease = false;
        clearChunkAlpha = 1;
        clearLevel();
        if (s.hasMember("onClearChunk")) s.member("onClearChunk")(id());
      }
    } else {
      clearChunkAlpha -= kFlashSpeed;
      if (atMost(clearChunkAlpha, 0)) clearChunkAlpha = 0;
    }
  }

  const bool goOn = clearing ? !clearChunkAlphaIncrease && atMost(clearChunkAlpha, 0)
                             : gm::keyboard_check_pressed(gm::vk_enter) ||
                                   gm::keyboard_check_pressed(gm::vk_space) ||
                                   gm::mouse_check_button_pressed(gm::mb_left);
  if (!goOn) return;
  if (!clearing && !atLeast(currentTextLength, length)) {
    // The first press shows the whole text; the next one moves on.
    currentTextLength = length;
    gm::audio_stop_sound(kTypingSound);
    return;
  }
  forwardPhase();
}

}  // namespace morvick

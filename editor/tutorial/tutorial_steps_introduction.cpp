// The opening conversation: sixteen lines before the user does anything.
#include <string>

#include "editor/catalogue/themes.h"
#include "editor/text/translations.h"
#include "editor/tutorial/tutorial_steps.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/strings.h"

namespace morvick::tutorial_steps {
namespace {

constexpr double kTutorialTheme = 1;

// The translated name of theme 1's phase at a place of its list.
std::string tutorialPhaseName(std::size_t place) {
  const gm::Value map = morvick::themeCatalogue.phases.at(static_cast<std::size_t>(kTutorialTheme));
  const gm::Value id = themeCatalogue.phaseIDs.at(static_cast<std::size_t>(kTutorialTheme)).at(place);
  return gm::string(gm::ds_map_find_value(map.asReal(), id));
}

gm::Value withColours(gm::Value s) {
  s.setMember("useTextColors", true);
  return s;
}

}  // namespace

void addIntroductionSteps(Steps& out) {
  out.push_back(firstSpeaker("tutorialIntroZidi1"));
  out.push_back(secondSpeaker("tutorialIntroSharp1"));
  out.push_back(firstSpeaker("tutorialIntroZidi2"));
  out.push_back(secondSpeaker("tutorialIntroSharp2"));
  out.push_back(firstSpeaker("tutorialIntroZidi3"));
  out.push_back(secondSpeaker("tutorialIntroSharp3"));
  out.push_back(firstSpeaker("tutorialIntroZidi4"));
  out.push_back(withColours(secondSpeaker("tutorialIntroSharp4")));
  out.push_back(firstSpeaker("tutorialIntroZidi5"));
  out.push_back(secondSpeaker("tutorialIntroSharp5"));
  out.push_back(firstSpeaker("tutorialIntroZidi6"));
  out.push_back(withColours(secondSpeaker("tutorialIntroSharp6")));
  // The tutorial chunk's phase and the one after it, by name (first occurrences only).
  std::string named = getTranslation("tutorialIntroSharp7");
  named = gm::string_replace(named, "{phase1}", tutorialPhaseName(0));
  named = gm::string_replace(named, "{phase2}", tutorialPhaseName(1));
  out.push_back(dialog(named, kSecondSpeaker, true));
  out.push_back(firstSpeaker("tutorialIntroZidi7"));
  out.push_back(firstSpeaker("tutorialIntroZidi8"));
  out.push_back(withColours(secondSpeaker("tutorialIntroSharp8")));
}

}  // namespace morvick::tutorial_steps

/*
 * Fills themeCatalogue.backgroundInfo with the layer sets of six themes and picks one for a theme
 * and phase. initBackgrounds turns the literal sprite and factor pairs into nested gm arrays and
 * must run first; without a table, getBackgroundInfoArray gives a new empty array. Sets and
 * scrolling are chosen by the phase's word, not its number, so reordering a theme's phases leaves
 * the choice intact.
 */
#include "editor/catalogue/backgrounds.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "editor/catalogue/themes.h"

namespace morvick {
namespace {

struct Layer {
  double sprite, factor;
};
using LayerSet = std::initializer_list<Layer>;

// Each layer becomes [sprite, 0, factor]: {748, 0.73} turns into [748, 0, 0.73]. The factor is
// read at position 2, so the middle 0 has to stay.
gm::Value layerSet(LayerSet layers) {
  std::vector<gm::Value> out;
  for (const Layer& l : layers) out.push_back(gm::Value::array({l.sprite, 0, l.factor}));
  return gm::Value::array(std::move(out));
}

gm::Value layerSets(std::initializer_list<LayerSet> sets) {
  std::vector<gm::Value> out;
  // Copying an initializer_list copies no layers; the literals behind it live until the setAt
  // statement ends, by which time layerSet has put their numbers into arrays.
  for (LayerSet s : sets) out.push_back(layerSet(s));
  return gm::Value::array(std::move(out));
}

// The whole word has to match, which keeps ZIGZAGUP apart from ZIGZAGUPDOWN; a phase without a
// word matches nothing.
bool phaseIs(double theme, double phase, const char* word) {
  const gm::Value* w = phaseWordAt(theme, phase);
  return w && w->isString() && w->asString() == word;
}

}  // namespace

void initBackgrounds() {
  if (!themeCatalogue.backgroundInfo.isArray()) themeCatalogue.backgroundInfo = gm::Value::array();
  themeCatalogue.backgroundInfo.setAt(
      0, layerSets({
             {{748, 0.73}, {749, 0.87}, {750, 0.93}, {751, 1}},
             {{753, 0.73}, {754, 0.79}, {755, 0.88}, {757, 0.93}, {758, 0.96}, {760, 1}},
             {{764, 0.805}, {765, 0.87}, {767, 0.93}, {768, 0.96}, {769, 1}},
         }));
  themeCatalogue.backgroundInfo.setAt(1, layerSets({
                                             {{773, 0.85}, {775, 0.9}, {190, 0.95}, {269, 1}},
                                             {{891, 0.85}, {862, 0.93}, {880, 1}},
                                         }));
  // Theme 2 has a single set, stored without the outer list that the other themes have;
  // getBackgroundInfoArray relies on that shape.
  themeCatalogue.backgroundInfo.setAt(2, layerSet({{777, 0.8}, {779, 0.9}, {780, 1}}));
  themeCatalogue.backgroundInfo.setAt(3, layerSets({
                                             {{782, 0.75}, {783, 0.85}, {784, 0.925}, {785, 0.96}, {786, 1}},
                                             {{787, 0.75}, {788, 0.85}, {789, 0.96}, {791, 0.98}, {793, 1}},
                                             {{794, 1}, {795, 1}, {796, 1}},
                                             {{797, 0.75}, {798, 0.85}, {799, 0.96}, {800, 0.98}, {801, 1}},
                                         }));
  themeCatalogue.backgroundInfo.setAt(4, layerSets({
                                             {{803, 0.85}, {805, 0.925}, {807, 0.96}, {808, 1}},
                                             {{810, 0.85}, {813, 0.925}, {814, 0.96}, {815, 1}},
                                             {{816, 0.85}, {818, 0.9}, {819, 0.95}, {820, 1}},
                                             {{821, 0.85}, {822, 0.9}, {823, 0.95}, {824, 1}},
                                         }));
  themeCatalogue.backgroundInfo.setAt(
      5, layerSets({
             {{157, 0.85}, {900, 0.93}, {970, 1}},
             {{881, 0.85}, {141, 0.85}, {207, 0.9}, {802, 0.9}, {211, 0.95}, {725, 0.95}, {138, 1}},
             {{960, 0.85}, {417, 0.93}, {262, 1}, {914, 1}},
         }));
}

gm::Value getBackgroundInfoArray(double theme, double phase) {
  struct Choice {
    double theme;
    const char* word;
    std::size_t set;
  };
  // Phases that leave their theme's first set, with the index of the set they use instead. Theme 4
  // with SPIRE gives set 3, whose front sprite is 821; an unlisted word falls through to set 0.
  static constexpr Choice kChoices[] = {
      {0, "CHASE", 1},        {0, "TEMPLE", 2},   {1, "DEEPCAVE", 1}, {3, "ASCENT", 1}, {3, "FREEFALL", 3},
      {4, "ZIGZAGUPDOWN", 1}, {4, "ZIGZAGUP", 2}, {4, "SPIRE", 3},    {5, "DPADS", 1},  {5, "MAINFRAME", 2},
  };
  const bool sets = theme == 0 || theme == 1 || theme == 3 || theme == 4 || theme == 5;
  // Written as !(theme >= 0) so that NaN is turned away along with negative numbers before the
  // value serves as an index.
  if (!themeCatalogue.backgroundInfo.isArray() || !(theme >= 0) ||
      theme >= static_cast<double>(themeCatalogue.backgroundInfo.arrayLength()))
    return gm::Value::array();
  const gm::Value& entry = themeCatalogue.backgroundInfo.at(theme);
  if (!sets) return entry;
  for (const Choice& c : kChoices)
    if (c.theme == theme && phaseIs(theme, phase, c.word)) return entry.at(c.set);
  return entry.at(std::size_t{0});
}

double getBackgroundUsesVerticalScrolling(double theme, double phase) {
  if (theme == 3) return phaseIs(theme, phase, "ASCENT") || phaseIs(theme, phase, "FREEFALL") ? 1 : 0;
  if (theme == 4) return phaseIs(theme, phase, "ZIGZAGUP") || phaseIs(theme, phase, "SPIRE") ? 1 : 0;
  return 0;
}

}  // namespace morvick

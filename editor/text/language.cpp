/*
 * Sets up the table of languages and decides which one is current. The number in
 * textState.language selects a column of the translation table, so loadLanguage has to run before
 * initLanguage is given that number.
 */
#include "editor/text/language.h"

#include <algorithm>
#include <cmath>

#include "editor/common/ds_helpers.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/maths.h"

namespace morvick {

void loadLanguage() {
  std::vector<gm::Value> order;
  for (int i = 0; i < kLanguageCount; ++i) order.emplace_back(i);
  textState.languageOrder = gm::Value::array(std::move(order));
  // The earlier map is released before its handle is overwritten, so repeated calls do not pile up
  // maps.
  dsMapDestroySafe(textState.languageTranslationIDs);
  using gm::Value;
  textState.languageTranslationIDs = dsMapCreateKeys(
      {Value::array({0, "english"}), Value::array({1, "spanish"}), Value::array({2, "french"}),
       Value::array({3, "german"}), Value::array({4, "portuguese"}), Value::array({5, "italian"}),
       Value::array({6, "russian"}), Value::array({7, "chinese"}), Value::array({8, "japanese"}),
       Value::array({9, "korean"})});
  gm::ini_open("settings/Settings.ini");
  const double systemLanguage = getSystemLanguage();
  // Rounding comes before the limits: 6.7 becomes 7, 42 becomes 9 and -3 becomes 0. The system's
  // language counts only when the setting is absent.
  double read = gm::round(gm::ini_read_real("Settings", "Language", systemLanguage));
  gm::ini_close();
  // A hand-edited value must still name a translation column.
  textState.language = std::isnan(read) ? 0 : std::clamp(read, 0.0, double{kLanguageCount - 1});
}

}  // namespace morvick

/*
 * Checks on each call whether a timed backup is due; backupStartTime carries the period between
 * calls, and the saving itself sits in a script handed to the message box.
 */
#include "editor/builder/builder_backups.h"

#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/system.h"

namespace morvick {

void builderHandleBackups() {
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!b) return;
  // While backups are off or the chunk has no name the start keeps moving, so the period counts
  // from when both are set.
  if (gm::Value(editorSettings.backupFrequency) == gm::Value(0) || chunkHeader.levelName.empty()) {
    b->backupStartTime = gm::current_time();
    return;
  }
  if (!builderSession.canUseEditor || gm::mouse_check_button(gm::mb_left) ||
      gm::mouse_check_button(gm::mb_right) || gm::instance_exists<objMessageBox>())
    return;
  // A frequency of 5 waits 300000 ms. The busy return above leaves the start alone, so an overdue
  // backup comes on the first idle step.
  if (!(gm::Value(gm::current_time() - b->backupStartTime) >=
        gm::Value(editorSettings.backupFrequency * 1000 * 60)))
    return;
  b->backupStartTime = gm::current_time();
  const gm::Value script = gm::method(b->id(), [](gm::Value&, std::span<gm::Value>) {
    if (builderLinks.createBackup) builderLinks.createBackup();
    return gm::Value();
  });
  drawMessage(0, getTranslation("creatingBackup"), script);
}

}  // namespace morvick

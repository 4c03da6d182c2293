// Timed backups of the chunk being edited.
#pragma once

namespace morvick {

// Once per builder step: every backupFrequency minutes of a named chunk,
// when the editor is idle (input allowed, no mouse button held, no message
// box up), restarts the period and shows "creatingBackup", whose box then
// writes the backup.
void builderHandleBackups();

}  // namespace morvick

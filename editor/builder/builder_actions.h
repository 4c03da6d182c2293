// The builder's commands: save, play, the load menu, the chunk settings and
// the choice of a new asset.
#pragma once

namespace morvick {

// What the builder reaches in the folders above it: the program's start-up
// sets these. Unset, the command does nothing.
inline void (*createLoadMenu)(double x, double y, double depth) = nullptr;
inline void (*saveChunkToImageCall)() = nullptr;

// Asks for a name first; otherwise shows the saving message and saves when
// the builder's alarm 0 fires, 35 steps later. forPlayTest leaves out the
// sound. Tells a running tutorial that a save was asked for.
void builderAttemptSave(bool forPlayTest = false);
// Refuses a chunk without a name, with a start or end floor missing (or when
// the tutorial forces a failure), or a bonus chunk without its teleporters
// and chest; otherwise saves and then hands the chunk to the game. Tells a
// running tutorial that a play was asked for.
void builderAttemptPlay();
void builderOpenLoadMenu();
// Shows the chunk settings page of the asset menu.
void builderOpenSettings();
// Takes the brush setting of the newly chosen asset and forgets the
// remembered option values.
void builderResetVariablesWhenSelectedNewAsset();
void builderResetRememberedObjectOptions();
// The default type of the chosen asset: random where its record allows it,
// else the first; an asset without types keeps selectedType.
void builderUseDefaultType();

}  // namespace morvick

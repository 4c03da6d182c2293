// The chunk library: the list of the user's chunks, backups and the
// resave-all pass; and the links that give the builder this folder's work.
#pragma once

#include <string>

#include "editor/builder/background_handler.h"
#include "platform/gamemaker/value.h"

namespace morvick {

// A new list of one map per file of "levelpieces/*.zrlv", in folder order:
// "fileName" ("levelpieces/" + the file's name), "name" and "theme" from the
// file's header line, "thumbnail" the sprite of "chunkthumbnails/" + name +
// ".png" or -1. A file whose header yields no name is listed under its file
// name. The caller deletes the thumbnail sprites (0 or more) and the list.
double getLevelList();

// The main menu's chunk list and its view, rebuilt each time a load page opens.
struct LevelListState {
  double levelList = -4;
  bool canUseLevelList = true;
  double levelListOffset = 0;
  double levelListDraggingScrollBar = 0;
  double levelListScrollBarYOffset = 0;
  double levelListKeyboardOption = 0;
  bool chunkCardOpen = false;
};
// Frees the old list with its thumbnails, builds a new one and resets the view.
void prepareLevelList(LevelListState& state);
// Deletes the thumbnail sprite (0 or more) of every entry of the list; the
// entries stay. Entries that are no maps are passed over.
void freeLevelListThumbnails(double list);
// Deletes the thumbnail sprite (0 or more) of every entry of the list, then the list.
void destroyLevelList(double list);

// Offers "backups/" + name + ".zrlv" when it exists (nothing for an empty
// name): yes loads it ("loadingChunk"), no deletes it.
void askLoadBackup(const std::string& name);
void loadBackupWithMessage();
void loadBackup();
void deleteBackup();
// Writes the backup of the chunk being edited and its thumbnail, and closes
// the builder's message box; it deletes no backup.
void createBackup();

// The resave of every chunk of "levelpieces/" (only in debug mode): the
// question, its yes, and the start, which parks the open chunk in
// "resavetemp/Temp.zrlv" and loads the first chunk; the builder's alarm 2
// writes each back and loads the next. A chunk that cannot be read is
// passed over and stays as it is. When the open chunk cannot be parked the
// run does not start ("resaveAllChunksCouldNotStart"); the parked copy is
// deleted only once it has been read back.
void askResaveAllChunks();
void messageResaveAllChunks();
void resaveAllChunks();

// Gives the builder its links to the chunk library and the game link.
void linkLibraryToBuilder();

}  // namespace morvick

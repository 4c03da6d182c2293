// What every save file kind shares: the load-complete check, the loaded
// bytes of a request and the save step.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "game/core/platform.h"
#include "game/saves/save_bytes.h"

// True when no request is held or it has finished (done or failed).
inline bool loadComplete(const std::shared_ptr<UserDataQuery>& q) {
  return !q || q->state == 2 || q->state == 3;
}
// The request loaded its file.
inline bool loadFound(const std::shared_ptr<UserDataQuery>& q) { return q && q->state == 2; }
inline std::span<const std::uint8_t> loadedBytes(const UserDataQuery& q) {
  return {q.data.data(), q.data.size()};
}
// Whether the load failed for another reason than a missing file: a FIFO,
// device, folder, link loop, link out of the user folder or oversized file.
inline bool loadRefused(const std::shared_ptr<UserDataQuery>& q) {
  return q && q->state == 3 && q->refusal != win32::OpenRefusal::None &&
         q->refusal != win32::OpenRefusal::Missing;
}
// " (NAME REASON)" for a refused load, to stand beside the kind's own
// not-found line; empty for any other request.
std::string refusalNote(const std::shared_ptr<UserDataQuery>& q);
// Logs "NAME not read: REASON; INSTEAD" for a refused load; false (and
// nothing logged) for any other request.
bool logRefusedLoad(const std::shared_ptr<UserDataQuery>& q, std::string_view instead);

// Starts the platform's load of a user file (none without a platform).
std::shared_ptr<UserDataQuery> startUserFileLoad(std::string_view name);
// The same, waiting (pumping the platform's messages) until it has finished;
// the desktop platform has finished it when the call returns.
std::shared_ptr<UserDataQuery> loadUserFileNow(std::string_view name);
// Hands a whole file image to the platform and raises the save-activity
// signal; without a path logs `noPathText` and writes nothing. True when the
// file was written.
bool writeUserFile(const std::string& path, const SaveWriter& image, std::string_view noPathText);
// One part of a file's layout, as its reader takes it whole or not at all.
struct FilePart {
  std::string_view name;
  std::size_t end = 0;  // the offset just past it
};
// How many of the parts, in layout order, lie wholly within `size` bytes.
std::size_t partsWithin(std::span<const FilePart> parts, std::size_t size);
// For a loaded file whose length is not its layout's: keeps its bytes once
// beside it as NAME.bad (when `copyBeside`) and logs one line naming the
// file, the parts its reader kept and where its bytes are.
void reportUnevenFile(std::string_view name, std::span<const std::uint8_t> bytes, std::size_t layoutSize,
                      std::span<const FilePart> parts, bool copyBeside = true);

// Logs the line and ends the game when a load step runs before its load finished.
void assertLoadComplete(bool complete, std::string_view checkText);

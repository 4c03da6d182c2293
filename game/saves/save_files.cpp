#include "game/saves/save_files.h"

#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/log.h"

std::shared_ptr<UserDataQuery> startUserFileLoad(std::string_view name) {
  if (!platform) return nullptr;
  auto request = platform->loadUserFile(name);
  platform->fileServiceTick();
  return request;
}

std::string refusalNote(const std::shared_ptr<UserDataQuery>& q) {
  if (!loadRefused(q)) return {};
  return " (" + q->fileName + " " + win32::refusalReason(q->refusal) + ")";
}

bool logRefusedLoad(const std::shared_ptr<UserDataQuery>& q, std::string_view instead) {
  if (!loadRefused(q)) return false;
  logLine(q->fileName + " not read: " + win32::refusalReason(q->refusal) + "; " + std::string(instead));
  return true;
}

std::shared_ptr<UserDataQuery> loadUserFileNow(std::string_view name) {
  auto request = startUserFileLoad(name);
  for (int tries = 0; request && request->state < 2 && platform && tries < 100000; ++tries)
    platform->pumpMessages();
  return request;
}

bool writeUserFile(const std::string& path, const SaveWriter& image, std::string_view noPathText) {
  if (path.empty()) {
    logLine(noPathText);
    return false;
  }
  const auto request = platform ? platform->saveUserFile(path, image.bytes.data(),
                                                         static_cast<std::int32_t>(image.bytes.size()))
                                : nullptr;
  saveRecords.saveActivitySignal = 2;
  return request && request->state == 2;
}

void assertLoadComplete(bool complete, std::string_view checkText) {
  if (!complete) logLine("ASSERTION FAILED: " + std::string(checkText));
}

std::size_t partsWithin(std::span<const FilePart> parts, std::size_t size) {
  std::size_t n = 0;
  while (n < parts.size() && parts[n].end <= size) ++n;
  return n;
}

namespace {

// The name a damaged file's bytes are kept under.
std::string damagedCopyName(std::string_view name) { return std::string(name) + ".bad"; }

// Keeps a damaged file's bytes under NAME.bad before a save replaces the
// file. A copy already there with other bytes is an earlier damage, whose
// lost parts no later save holds: it stays, and these bytes are not kept.
// The same bytes again (the file loaded twice with no save between) are
// written again, so that the copy is a file of its own and not a link.
// Only a regular file at the name, looked at without following it, is an
// earlier copy: anything else there (a link, even to a file of the folder)
// is replaced by the platform's write, never followed.
std::string keepDamagedCopy(std::string_view name, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return "it is empty, nothing to keep";
  const std::string copy = damagedCopyName(name);
  if (!platform) return "no copy kept";
  const auto older = platform->isPlainUserFile(copy) ? loadUserFileNow(copy) : nullptr;
  if (loadFound(older) && !std::ranges::equal(older->data, bytes))
    return copy + " holds an earlier damaged copy and stays as it is; these bytes are not kept";
  const auto written = platform->saveUserFile(copy, bytes.data(), static_cast<std::int32_t>(bytes.size()));
  if (written && written->state != 3) return "its bytes are kept in " + copy;
  return "its bytes could not be kept in " + copy;
}

std::string partsKept(std::span<const FilePart> parts, std::size_t kept) {
  const std::string total = std::to_string(parts.size());
  if (kept == 0) return "kept nothing, the defaults are loaded";
  if (kept == parts.size()) return "kept all " + total + " parts";
  std::string line =
      "kept " + std::to_string(kept) + " of " + total + " parts (" + std::string(parts[0].name);
  if (kept > 1) line += " to " + std::string(parts[kept - 1].name);
  return line + "), not read from " + std::string(parts[kept].name) + " on";
}

}  // namespace

void reportUnevenFile(std::string_view name, std::span<const std::uint8_t> bytes, std::size_t layoutSize,
                      std::span<const FilePart> parts, bool copyBeside) {
  const std::string file(name);
  const std::string copy = copyBeside ? keepDamagedCopy(name, bytes) : "it stays as it is";
  if (bytes.size() < layoutSize) {
    logLine("SAVEWARNING: " + file + " is cut short at " + std::to_string(bytes.size()) + " of " +
            std::to_string(layoutSize) + " bytes: " + partsKept(parts, partsWithin(parts, bytes.size())) +
            "; " + copy);
  } else {
    logLine("SAVEWARNING: " + file + " has " + std::to_string(bytes.size() - layoutSize) +
            " bytes past its " + std::to_string(layoutSize) + ": " + partsKept(parts, parts.size()) +
            ", the bytes past the end are not read; " + copy);
  }
}

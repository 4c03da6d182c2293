#include "game/saves/save_files.h"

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

#include "game/core/editor_link.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/chunk_format.h"
#include "game/core/chunk_limits.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "platform/win32/crt.h"
#include "platform/win32/files.h"
#include "platform/win32/processes.h"

namespace {
constexpr std::size_t kRequestMax = 260;

std::string appData() { return crt::narrow(getLocalAppDataFolder()); }

std::string_view fileNameOf(std::string_view path) {
  const auto cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// A request's bytes on one record line, quoted: line ends, quotes,
// backslashes and other control bytes escaped.
std::string quotedForRecord(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20 || b == 0x7f) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += c;
    }
  }
  return out + '"';
}
}  // namespace

bool splitPlayRequest(std::string_view text, PlayRequestLines& out) {
  std::string_view lines[2];
  int found = 0;
  std::size_t i = 0;
  while (found < 2 && i < text.size()) {
    while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    if (i > start) lines[found++] = text.substr(start, i - start);
  }
  if (found < 2) return false;
  out = {lines[0], lines[1]};
  return true;
}

bool isSafeChunkPath(std::string_view path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
  if (path.size() > 1 && path[1] == ':') return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool Platform_Windows::readEditorRequest(std::string_view requestName, bool online) {
  const std::string folder = appData();
  if (folder.empty()) return false;
  requestFilePath_ = folder + std::string(requestName);
  if (!win32::fileExists(requestFilePath_)) return false;
  // The folders as found on disk, whatever the case of "Morvick" and
  // "communication" there.
  const std::filesystem::path requestFile = win32::resolvePath(requestFilePath_);
  const std::filesystem::path requestFolder = requestFile.parent_path();
  const std::string answer =
      requestFolder.string() + "/" +
      std::string(online ? chunkformat::kPlayAnswerOnlineName : chunkformat::kPlayAnswerName);
  std::string text;  // the request as read; empty if refused unread
  auto reply = [&](std::string_view word, bool pending) {
    const bool written = win32::writeTextFile(answer, word);
    if (editorAnswerSink)
      editorAnswerSink("answer " + std::string(fileNameOf(answer)) + " " + std::string(word) +
                       (written ? " written" : " unwritten") + " request " +
                       std::string(fileNameOf(requestFilePath_)) + " " + quotedForRecord(text));
    win32::deleteFile(requestFilePath_);
    testPending_ = pending;
    return pending;
  };
  // A request path beyond the limit is refused whole: cut short it could name
  // another file, which would then be read and deleted.
  if (requestFilePath_.size() > kRequestMax) return reply(chunkformat::kAnswerNotFound, false);
  // Read only as a regular file of at most 260 bytes that lies in the
  // communication folder: a FIFO, a device, a link leading out or a larger
  // file is refused before reading and left where it is. Only a request that
  // cannot be opened ends a pending test; a larger one is passed over.
  std::vector<std::uint8_t> bytes;
  win32::OpenRefusal why = win32::OpenRefusal::None;
  if (!win32::staysInside(requestFile.string(), requestFolder) ||
      !win32::readFile(requestFile.string(), bytes, win32::kMaxPlayRequestBytes, &why)) {
    if (why != win32::OpenRefusal::TooLarge) testPending_ = false;
    return false;
  }
  text.assign(bytes.begin(), bytes.end());
  PlayRequestLines lines;
  if (!splitPlayRequest(text, lines)) return false;
  testTheme_ = std::string(lines.theme.substr(0, kRequestMax));

  // A request may only name a chunk inside the editor's data folder, also
  // once every link on the way is followed.
  if (!isSafeChunkPath(lines.chunk)) return reply(chunkformat::kAnswerNotFound, false);
  const std::filesystem::path source =
      win32::resolvePath(requestFolder.string() + "/../" + std::string(lines.chunk));
  if (!win32::staysInside(source.string(), requestFolder.parent_path()))
    return reply(chunkformat::kAnswerNotFound, false);
  if (!win32::fileExists(source.string())) return reply(chunkformat::kAnswerNotFound, false);
  const std::string target = "tmx/test/" + std::string(fileNameOf(lines.chunk));
  // A chunk that is there but no regular file the chunk reader takes is not
  // copied: answered as loaded, a larger one would start a test level that
  // has no world.
  // The chunk is read through the one open that is checked: the name's check
  // above cannot tell what a link swapped in since then leads to.
  win32::OpenRefusal refused = win32::OpenRefusal::None;
  std::vector<std::uint8_t> chunk;
  const bool read = win32::readFileInside(source.string(), requestFolder.parent_path(), chunk,
                                          kMaxChunkTextBytes, &refused);
  if (!read || !win32::writeFileAtomically(win32::translatePath(target), chunk)) {
    if (read) refused = win32::OpenRefusal::None;
    logLine("test chunk " + source.lexically_normal().string() + " not handed over: " +
            (refused == win32::OpenRefusal::None ? std::string("could not be copied to ") + target
                                                 : std::string(win32::refusalReason(refused))) +
            (refused == win32::OpenRefusal::TooLarge ? " of " + std::to_string(kMaxChunkTextBytes) + " bytes"
                                                     : std::string()));
    // A chunk gone since the check, or one the open found outside the folder
    // (a link swapped in), is not there to hand over.
    const bool elsewhere = refused == win32::OpenRefusal::Outside || refused == win32::OpenRefusal::Missing;
    return reply(elsewhere ? chunkformat::kAnswerNotFound : chunkformat::kAnswerCopyFailed, false);
  }
  levelRequest.testChunkPath = target.substr(0, 1024);
  return reply(chunkformat::kAnswerLoaded, true);
}

bool Platform_Windows::checkTestChunk() {
  static constexpr const char* kChunk = "tmx/test/revuraza_test.tmx";
  if (!win32::fileExists(kChunk)) return false;
  levelRequest.testChunkPath = kChunk;
  testTheme_ = "revuraza";
  testPending_ = true;
  return true;
}

bool Platform_Windows::setTestChunkFromName(std::string_view name) {
  if (!win32::fileExists(name)) return false;
  levelRequest.testChunkPath = std::string(name);
  static constexpr std::pair<std::string_view, const char*> kThemes[] = {
      {"ec", "VADUDIVI"}, {"cz", "VAZAZIDOR"}, {"hv", "ZEZEZIDUZ"}, {"pn", "REVURAZA"}, {"dv", "ROVAROREV"}};
  testTheme_ = "FLAMELAB";
  for (const auto& [part, theme] : kThemes) {
    if (name.find(part) != std::string_view::npos) {
      testTheme_ = theme;
      break;
    }
  }
  testPending_ = true;
  return true;
}

void Platform_Windows::reportChunkPlayed(std::string_view word) {
  const std::string folder = appData();
  if (folder.empty()) return;
  win32::writeTextFile(folder + std::string(chunkformat::kChunkPlayedReport), word);
}

bool Platform_Windows::launchEditor(std::u16string_view path) {
  if (!win32::fileExists(win32::programPath(crt::narrow(path)))) return false;
  if (isProcessRunning(crt::widen(kEditorModule))) return true;
  editorExeName_ = crt::widen(kEditorModule);
  const auto folder = std::filesystem::current_path() / "editor";
  if (win32::startProgram(folder, kEditorModule) < 0) messageBox("EGGG", "EGG.");
  return true;
}

bool Platform_Windows::isProcessRunning(std::u16string_view moduleName) {
  return win32::isProcessRunning(crt::narrow(moduleName));
}

bool Platform_Windows::setEditorMuted(bool muted) {
  const std::string folder = appData();
  if (folder.empty()) return false;
  win32::writeTextFile(
      folder + std::string(muted ? chunkformat::kEditorMuteRequest : chunkformat::kEditorUnmuteRequest),
      "sup my dude");
  return true;
}

void yieldMusicToEditor(bool yield) {
  if (yield && !musicHandover.musicYielded) {
    musicHandover.musicRequestWord = 1;
    if (platform && platform->isProcessRunning(crt::widen(kEditorModule))) platform->setEditorMuted(false);
    musicHandover.lastHandoverCheck = gameClocks.realClock;
  } else if (!yield && musicHandover.musicYielded) {
    musicHandover.musicRequestWord = 2;
    if (platform && platform->isProcessRunning(crt::widen(kEditorModule))) platform->setEditorMuted(true);
  }
  musicHandover.musicYielded = yield;
}

void checkMusicHandover(bool testRun) {
  if (!musicHandover.musicYielded || !(currentLevel.levelNumber < 1 || testRun)) return;
  if (!(gameClocks.realClock > musicHandover.lastHandoverCheck + 5000)) return;
  musicHandover.lastHandoverCheck = gameClocks.realClock;
  if (platform && !platform->isProcessRunning(crt::widen(kEditorModule))) yieldMusicToEditor(false);
}

int themeFromEditorWord(const std::string& word) {
  if (word == "VADUDIVI") return 5;
  if (word == "ZEZEZIDUZ") return 10;
  if (word == "VAZAZIDOR") return 11;
  if (word == "ROVAROREV") return 7;
  if (word == "REVURAZA") return 6;
  return 1;
}

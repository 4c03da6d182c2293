/*
 * Reads scene scripts into one queue of timed commands and hands them out as the game clock
 * reaches them. A line's due time can rest on commands queued before it, so lines must be parsed
 * in order. takeDueSceneCommands moves due commands to the caller, queues the ends of moves, and
 * resets the scene on an exit or once the queue has run dry. The screen fade is separate state,
 * worked out from the time passed in.
 */
#include "game/hud/scene_script.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "platform/win32/files.h"

namespace {

// The decimal number at the start of a field: blanks, a sign, digits.
std::int32_t leadingInt(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  std::int64_t v = 0;
  // Holding v at 2^31 keeps a long run of digits from overflowing; the result then ends at
  // -2147483648 or 2147483647. A field without digits gives 0.
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
    v = std::min<std::int64_t>(v * 10 + (field[i] - '0'), 1LL << 31);
  return static_cast<std::int32_t>(negative ? -v : std::min<std::int64_t>(v, 0x7FFFFFFF));
}

void append(const SceneCommand& c) { sceneScript.sceneCommands.push_back(c); }

}  // namespace

int sceneCommandKind(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Tested in this order: "stopsound" before "sound", "playfx" before "play".
  static constexpr std::pair<const char*, int> kWords[] = {
      {"move", 0},        {"talk", 3},      {"setanim", 2},   {"stopsound", 5}, {"sound", 4},
      {"create", 6},      {"playfx", 11},   {"play", 7},      {"exit", 8},      {"load", 9},
      {"setvisible", 12}, {"charswap", 13}, {"swapchar", 13},
  };
  for (const auto& [text, kind] : kWords)
    if (lower.find(text) != std::string::npos) return kind;
  return 14;
}

void SceneScript::reset() {
  sceneCommands.clear();
  sceneActive = false;
  sceneLoadMode = 0;
  // A load's black waits for its scene's "play"; a scene that ended without
  // one must not leave the next scene black. An exit's fade returns by itself.
  if (sceneFade.fadingOut && !sceneFade.returnAfterFadeOut) sceneFade.fadingOut = false;
}

void SceneScript::load(const std::string& name) {
  if (sceneActive) return;
  const std::string path = "data/scripts/" + name + ".ssc";
  clearSceneCommands();
  sceneLoadMode = 0;
  std::vector<std::uint8_t> bytes;
  if (!win32::readFile(win32::resolvePath(platformFilePath(path)).string(), bytes) &&
      !win32::readFile(win32::resolvePath(platformFilePath("data/scripts/fallback.ssc")).string(), bytes)) {
    logLine("ERROR: scene load failed " + path);
    fatalExit();
  }
  // The text ends at its first zero byte, as a zero-terminated buffer would.
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (const auto zero = text.find('\0'); zero != std::string_view::npos) text = text.substr(0, zero);
  parseScript(text);
  sceneActive = true;
}

void SceneScript::parseScript(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    if (end > at) parseSceneLine(text.substr(at, end - at));
    at = end + 1;
  }
}

void SceneScript::parseSceneLine(std::string_view line) {
  if (line.starts_with("//") || line.size() < 5) return;
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size() && fields.size() < 8) {
    const std::size_t end = std::min(line.find('|', at), line.size());
    // Empty fields are dropped, so "a||b" gives two fields, and a column left blank shifts the
    // later ones left.
    if (end > at) fields.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  if (fields.size() < 7) return;
  SceneCommand c;
  c.actor = fields[0];
  c.kind = sceneCommandKind(fields[1]);
  const std::int32_t offset = leadingInt(fields[2]);
  const auto reference = static_cast<std::uint32_t>(leadingInt(fields[3]));
  c.argument = fields[4];
  c.x = leadingInt(fields[5]);
  c.y = leadingInt(fields[6]);
  c.extra = fields.size() > 7 ? leadingInt(fields[7]) : 0;
  const std::size_t n = sceneCommands.size();
  // Reference 0 is the last queued command, counting those the parser adds itself: with that one
  // due at 10450, an offset of 100 gives 10550. A negative reference wraps to a huge unsigned
  // value and, like any beyond the queue, means now, with the offset ignored.
  c.time = reference < n ? offset + sceneCommands[n - 1 - reference].time : gameClocks.gameClock;
  if (sceneLoadMode == kSceneLoadModeSceneRoom) {
    if (c.actor == "ALEXIA") c.actor = "ALEXIASCENE";
    if (c.actor == "DALLY") c.actor = "DALLYSCENE";
  }
  if (c.kind == kSceneExit) {
    SceneCommand fade = c;
    fade.kind = 10;
    // Queued ahead of the exit, so reference 0 on the next line still means the exit. An exit at
    // 13550 puts its fade at 11550.
    fade.time = c.time - 2000;
    append(fade);
  }
  append(c);
  if (c.kind == kScenePlayEffect && c.argument == "teleportout")
    append({c.actor, 12, c.time + 300, c.argument, 0, 0, 0});
  // Set after this line is queued, so the renaming above starts with the next line.
  if (c.kind == kSceneLoad) sceneLoadMode = 1;
}

void SceneScript::postponeActions(double seconds) { delayPendingSceneCommands(seconds); }
void SceneScript::takeDueActions(std::vector<SceneCommand>& out, bool talking) {
  takeDueSceneCommands(out, talking);
}

void delayPendingSceneCommands(double seconds) {
  // Ends of moves keep their time because they are still taken while paused.
  for (SceneCommand& c : sceneScript.sceneCommands)
    if (c.kind != kSceneEndOfMove) c.time += seconds * 1000;
}

void takeDueSceneCommands(std::vector<SceneCommand>& out, bool paused) {
  const double now = gameClocks.gameClock;
  const std::size_t before = out.size();
  bool exitTaken = false;
  // Collected apart, since inserting into the queue inside the loop would invalidate its iterator.
  std::vector<SceneCommand> moveEnds;
  auto& queue = sceneScript.sceneCommands;
  for (auto it = queue.begin(); it != queue.end();) {
    if (!(it->kind == kSceneEndOfMove || !paused) || !(now >= it->time)) {
      ++it;
      continue;
    }
    out.push_back(*it);
    const SceneCommand& c = out.back();
    const bool talk = c.kind == kSceneTalk;
    if (c.kind == kSceneExit) exitTaken = true;
    if (c.kind == kSceneLoad) sceneScript.sceneLoadMode = 1;
    // The end counts from the move's due time, not from now, so a late frame doesn't lengthen the
    // move: due at 10000 with extra 400, it ends at 10400.
    if (c.kind == kSceneMove && c.extra > 0)
      moveEnds.push_back({c.actor, 1, c.time + c.extra, c.argument, 0, 0, 0});
    it = queue.erase(it);
    if (talk) break;  // a talk is the last command of its frame
  }
  // At the front, they are reached before a talk can stop the loop.
  queue.insert(queue.begin(), moveEnds.begin(), moveEnds.end());
  // This takes a call that found nothing to hand out, so the caller gets the last command in one
  // frame and the closing exit in a later one.
  if (queue.empty() && out.size() == before) {
    out.push_back({"nil", 8, now, "nil", 0, 0, 0});
    sceneScript.reset();
  } else if (exitTaken) {
    sceneScript.reset();
  }
}

float SceneFade::level(double now) {
  if (fadingOut) {
    // With a duration of 1000 the level climbs for 1000 ms, stays black until 2000, and the first
    // call after that starts the fade-in from its own time.
    if (now - start > 2 * duration && returnAfterFadeOut) {
      fadingOut = false;
      fadingIn = true;
      start = now;
    } else {
      return static_cast<float>(std::clamp((now - start) / std::max(duration, 1.0), 0.0, 1.0));
    }
  }
  if (fadingIn) {
    const double t = (now - start) / std::max(duration, 1.0);
    // Once clear the fade is over, and the screen's own fade is left alone.
    if (t >= 1) fadingIn = false;
    return 1 - static_cast<float>(std::clamp(t, 0.0, 1.0));
  }
  return -1;
}

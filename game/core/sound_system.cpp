/*
 * Keeps one shared State and drives the sound engine from it. One-shot requests collect in a
 * queue, straight from callers or from the delayed list once due, and update() plays and empties
 * that queue. Long-lived sounds skip the queue: startSound() starts them at once, and later calls
 * find them by handle. Music is a single instance that playMusic() replaces and update() bends in
 * pitch. configure() has to run before init(), since loadBanks() reads the setup. After a failed
 * start the studio pointer is null, and operations test it before touching the engine, so handles
 * still work in silence.
 */
#include "game/core/sound_system.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>

#include "game/core/camera.h"
#include "game/core/editor_link.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/menu_state.h"
#include "game/core/sound_tables.h"
#include "platform/win32/crt.h"
#include "platform/win32/files.h"
#include "platform/win32/message_box.h"

// loadBanks() walks the tables with SoundSystem's counts and fills State arrays of those sizes, so
// a mismatch has to stop the build.
static_assert(sound_tables::kSoundCount == SoundSystem::kSoundCount);
static_assert(sound_tables::kMusicCount == SoundSystem::kMusicCount);

namespace {

constexpr std::string_view kEventPrefix = "event:/";

// An id of 0 means "none" for events, buses and instances alike, so the zeroed defaults describe a
// system without sound.
struct State {
  SoundSystem::Setup setup;
  std::unique_ptr<audio::Studio> studio;
  std::array<audio::EventId, SoundSystem::kSoundCount> soundEvents{};
  // Paths as the table registers them, filled in even when the lookup fails, so debug lines can
  // still name a silent sound.
  std::array<std::string, SoundSystem::kSoundCount> soundNames;
  std::array<audio::EventId, SoundSystem::kMusicCount> musicEvents{};
  audio::BusId priorityBus = 0, sfxBus = 0;
  audio::InstanceId music = 0;
  int currentMusic = 0;
  // Set by stopMusic() so that playMusic() accepts the number it already holds.
  bool restart = false;
  float pitch = 0;
  std::vector<SoundRequest> queue;
  std::vector<DelayedSoundRequest> delayed;
  std::vector<PositionalSound> positional;
  // The last handle given out, or 0 when the next one is to be 1.
  std::int32_t handleCounter = 0;
  std::array<bool, SoundSystem::kSoundCount> playedThisFrame{};
};

// Built on the first call, so it is ready even if another file's static initialiser asks for it.
State& state() {
  static State s;
  return s;
}

// Without a clock the time stands at 0, which holds the pitch wobble still at its cos(0) value.
double setupClockMs() {
  const auto& clock = state().setup.realClockMs;
  return clock ? clock() : 0.0;
}

bool validIndex(int index) { return index >= 0 && index < SoundSystem::kSoundCount; }

audio::EventId soundEvent(int index) { return validIndex(index) ? state().soundEvents[index] : 0; }

// Sounds lie in the plane z = 0, while update() puts the listener at z = -5, so a sound at the
// listener's own x and y is still 5 units away in depth.
audio::Attributes3D at(float x, float y) {
  audio::Attributes3D a;
  a.position = {x, y, 0};
  return a;
}

std::string positionText(const SoundRequest& r) { return crt::format("%4.2f, %4.2f", r.x, r.y); }

std::string nameOf(int index) {
  return validIndex(index) ? state().soundNames[index] : crt::format("sound #%d", index);
}

// The tables hold paths both with and without the prefix; the engine is asked with it in either
// case.
std::string withPrefix(std::string_view path) {
  return path.starts_with(kEventPrefix) ? std::string(path) : std::string(kEventPrefix) + std::string(path);
}

// Looks an event up; a miss is logged and leaves the slot empty.
audio::EventId lookUp(std::string_view registered) {
  audio::EventId id = 0;
  if (state().studio->findEvent(withPrefix(registered), id) != audio::Result::Ok) {
    logLine(crt::format("Failed looking up fmod event %s", registered));
    return 0;
  }
  return id;
}

// Lets the sound fade instead of cutting it. Releasing straight after the stop gives up our hold
// on the instance, so the caller must drop or overwrite its id.
void stopAndRelease(audio::InstanceId instance) {
  audio::Studio* studio = state().studio.get();
  if (!studio || instance == 0) return;
  studio->stop(instance, audio::StopMode::AllowFadeOut);
  studio->release(instance);
}

}  // namespace

namespace SoundQueue {
void push(const SoundRequest& request) {
  // A full queue of 4 asks for room for 6. Without the minimum of one, sizes 0 and 1 would ask for
  // no growth, since half of each rounds down to 0.
  auto& q = state().queue;
  // Grows by half its size (at least one) like the game's other arrays.
  if (q.size() == q.capacity()) q.reserve(q.size() + std::max<std::size_t>(1, q.size() / 2));
  q.push_back(request);
}
}  // namespace SoundQueue

namespace SoundSystem {

int pitchMode = 0;

void configure(Setup setup) { state().setup = std::move(setup); }

// Defaults go in before the banks load, so they hold even when loading fails. Failure is reported
// once in a message box and then release() drops the half-loaded engine, because a null studio is
// what the other functions take as "no sound". Requests and positional records are left alone
// here; resetState() clears those.
void init() {
  State& s = state();
  s.currentMusic = 0;
  pitchMode = 0;
  s.pitch = 0;
  s.restart = false;
  logLine("SOUNDINIT defaults set");
  const audio::Result r = loadBanks();
  if (r != audio::Result::Ok) {
    win32::messageBox(crt::format("%s\n\nThe game will continue with no sound.", audio::errorString(r)),
                      "FMOD Initialization Failed");
    release();
  }
  s.positional.reserve(32);
}

// Creates the studio, then loads banks, events, buses and sample data in that order, as events and
// buses are found inside loaded banks. The first failing bank, bus or sample load ends it and its
// result goes back to init(). A missing event does not: it is logged and its slot stays 0.
audio::Result loadBanks() {
  State& s = state();
  audio::StudioOptions options;
  options.maxChannels = 128;
  options.liveUpdate = s.setup.liveUpdate;
  options.silent = s.setup.silent;
  if (s.setup.realClockMs) options.clockMs = s.setup.realClockMs;
  options.log = [](std::string_view line) { logLine(line); };
  s.studio = audio::Studio::create(std::move(options));

  audio::BankId master = 0;
  // The strings bank carries the path names that FMOD needs for finding events by path, so it must
  // be loaded before the lookups below.
  for (const char* name : {"Master.bank", "Master.strings.bank", "Music.bank", "SFX.bank"}) {
    const std::filesystem::path file =
        s.setup.dataFolder / win32::translatePath(std::string("snd/Desktop/") + name);
    audio::BankId id = 0;
    if (const audio::Result r = s.studio->loadBank(file, &id); r != audio::Result::Ok) return r;
    // Keeps the first id, that of Master.bank, for the sample load at the end.
    if (master == 0) master = id;
  }

  s.musicEvents.fill(0);
  for (int n = 0; n < kMusicCount; ++n) {
    // A null path marks a number without music; it is skipped without a log line.
    if (const char* path = sound_tables::kMusicPaths[n]) s.musicEvents[n] = lookUp(path);
  }
  s.soundEvents.fill(0);
  for (int n = 0; n < kSoundCount; ++n) {
    const char* path = sound_tables::kSoundPaths[n];
    if (!path) continue;
    s.soundNames[n] = path;
    s.soundEvents[n] = lookUp(path);
  }

  if (const audio::Result r = s.studio->findBus("bus:/Priority_4", s.priorityBus); r != audio::Result::Ok)
    return r;
  if (const audio::Result r = s.studio->findBus("bus:/SFX", s.sfxBus); r != audio::Result::Ok) return r;
  return s.studio->loadSampleData(master);
}

// The ids belong to the studio being destroyed, so they are zeroed with it. Sound names, queues
// and positional records stay.
void release() {
  State& s = state();
  s.studio.reset();
  s.priorityBus = s.sfxBus = 0;
  s.soundEvents.fill(0);
  s.musicEvents.fill(0);
  s.music = 0;
}

// The setup given to configure() and the sound names survive this, so init() can follow directly.
void resetState() {
  release();
  State& s = state();
  s.queue.clear();
  s.delayed.clear();
  s.positional.clear();
  s.handleCounter = 0;
  s.currentMusic = 0;
  s.restart = false;
  s.pitch = 0;
  pitchMode = 0;
}

// Volumes are percentages: 50 becomes a bus volume of 0.5. The music is taken back from the editor
// before the engine check, so that happens even without sound.
void setVolumes(std::int16_t first, std::int16_t second) {
  yieldMusicToEditor(false);
  State& s = state();
  if (!s.studio) return;
  if (s.priorityBus) s.studio->setBusVolume(s.priorityBus, static_cast<float>(first) / 100.0f);
  if (s.sfxBus) s.studio->setBusVolume(s.sfxBus, static_cast<float>(second) / 100.0f);
}

// Asking for the current track again does nothing unless stopMusic() came in between, so callers
// may repeat a request freely. A number without an event is still recorded as current, but the old
// track plays on.
void playMusic(int n) {
  State& s = state();
  if (musicHandover.musicYielded || !s.studio || (n == s.currentMusic && !s.restart)) return;
  s.currentMusic = n;
  if (n >= 0 && n < kMusicCount && s.musicEvents[n]) {
    // The old track fades out while the new one starts.
    stopAndRelease(s.music);
    s.music = 0;
    if (s.studio->createInstance(s.musicEvents[n], s.music) == audio::Result::Ok) s.studio->start(s.music);
  }
  s.restart = false;
}

// Keeps the stopped instance in State; the next playMusic() with an event releases it. The pitch
// itself is not reset: with the mode at 0, update() glides it back.
void stopMusic() {
  State& s = state();
  s.restart = true;
  pitchMode = 0;
  if (s.studio && s.music) s.studio->stop(s.music, audio::StopMode::AllowFadeOut);
}

// Runs once a frame. Music requests are handled before the pitch because stopMusic() changes
// pitchMode and playMusic() may swap the instance that receives the pitch.
void update(float listenerX, float listenerY, double frameStepMs) {
  State& s = state();
  if (!s.studio) {
    // Nothing can play: requests must not pile up from frame to frame.
    s.queue.clear();
    return;
  }
  audio::Studio& studio = *s.studio;
  // The flag is lowered on sending, so a value goes to the engine once per change. Without an
  // engine the flags stay raised, as the early return above comes first.
  if (musicProgress.levelProgressChanged) {
    musicProgress.levelProgressChanged = false;
    studio.setGlobalParameter("levelProgress", static_cast<float>(musicProgress.levelProgress));
  }
  if (musicProgress.bossProgressChanged) {
    musicProgress.bossProgressChanged = false;
    studio.setGlobalParameter("bossProgress", static_cast<float>(musicProgress.bossProgress));
  }

  if (musicHandover.musicRequestWord == 1) {
    stopMusic();
  } else if (musicHandover.musicRequestWord == 2) {
    playMusic(musicTrackForLevel());
  }
  musicHandover.musicRequestWord = 0;

  audio::Attributes3D listener;
  listener.position = {listenerX, listenerY, -5};
  studio.setListener(0, listener);

  float target = 0;
  if (pitchMode == 1) {
    // Swings between -7.5 and -2.5, one full turn taking about 3.1 seconds of real time.
    target = static_cast<float>(std::cos(setupClockMs() / 500.0) * 2.5 - 5.0);
  } else if (pitchMode == 2) {
    target = 10;
  }
  // The pitch moves at 30 units a second: a 16 ms frame gives 0.48, a 100 ms frame gives 3.
  const float step = static_cast<float>(frameStepMs * 30.0 / 1000.0);
  // Landing on the target when it is within one step keeps the pitch from jumping back and forth
  // across it.
  if (std::fabs(target - s.pitch) <= step) {
    s.pitch = target;
  } else {
    s.pitch += target > s.pitch ? step : -step;
  }
  if (s.music) studio.setParameter(s.music, "pitch", s.pitch);

  const float cutoff = 2.0f * camera.zoom;
  s.playedThisFrame.fill(false);
  for (const SoundRequest& r : s.queue) {
    // Tested before the duplicate mark is set, so a request that is too far away does not block a
    // nearer one with the same number later in the queue. A distance equal to the cut-off still
    // plays.
    if (r.positional && std::hypot(r.x - listenerX, r.y - listenerY) > cutoff) {
      addDebugLine(nameOf(r.index) + " | " + positionText(r) + " (cutoff)");
      continue;
    }
    // Has to come before the number is used as an index into playedThisFrame and soundEvents.
    if (!validIndex(r.index)) {
      addDebugLine(nameOf(r.index) + " | " + positionText(r) + " (bad sound index)");
      continue;
    }
    if (s.playedThisFrame[r.index]) {
      addDebugLine(nameOf(r.index) + " | " + positionText(r) + " (cut duplicate)");
      continue;
    }
    s.playedThisFrame[r.index] = true;
    const audio::EventId event = s.soundEvents[r.index];
    if (!event) continue;
    addDebugLine(nameOf(r.index) + " | " + positionText(r));
    audio::InstanceId one = 0;
    if (studio.createInstance(event, one) != audio::Result::Ok) continue;
    studio.set3DAttributes(one, r.positional ? at(r.x, r.y) : at(listenerX, listenerY));
    studio.start(one);
    // Released right after the start: FMOD lets the sound play out and then frees the instance, so
    // no record is needed.
    studio.release(one);
  }
  s.queue.clear();
  studio.update();
}

// Due requests move to the queue and the others slide forward over the gaps in their old order.
// The test is strict: at 100 ms a request due at 50 moves, and one due at 100 waits for a later
// call.
void moveDueDelayedSounds(double nowMs) {
  auto& list = state().delayed;
  auto keep = list.begin();
  for (auto& d : list) {
    if (d.dueTime < nowMs) {
      SoundQueue::push(d.request);
    } else {
      *keep++ = d;
    }
  }
  list.erase(keep, list.end());
}

audio::Studio* studio() { return state().studio.get(); }
int currentMusic() { return state().currentMusic; }
bool musicRestartPending() { return state().restart; }
float musicPitch() { return state().pitch; }
audio::InstanceId musicInstance() { return state().music; }
const std::vector<SoundRequest>& queued() { return state().queue; }
const std::vector<DelayedSoundRequest>& delayed() { return state().delayed; }
const std::vector<PositionalSound>& positionalSounds() { return state().positional; }

const std::string& soundName(int index) {
  // Static because a reference to it is returned.
  static const std::string none;
  return validIndex(index) ? state().soundNames[index] : none;
}

bool hasSoundEvent(int index) { return soundEvent(index) != 0; }
bool hasMusicEvent(int n) { return n >= 0 && n < kMusicCount && state().musicEvents[n] != 0; }

}  // namespace SoundSystem

void queueSound(std::int32_t id) {
  // Number 0 stands for "no sound" and is dropped here, before it reaches the queue.
  if (id != 0) SoundQueue::push(SoundRequest(id));
}

void queueSoundAt(std::int32_t id, float x, float y) {
  if (id != 0) SoundQueue::push(SoundRequest(id, x, y));
}

void queueDelayedSound(std::int32_t id, float x, float y, double dueTime) {
  state().delayed.push_back({SoundRequest(id, x, y), dueTime});
}

void queueDelayedSound(std::int32_t id, double dueTime) {
  state().delayed.push_back({SoundRequest(id), dueTime});
}

// Adds a record and returns a handle even when nothing can be played, so callers need no special
// case for silence.
std::int32_t startSound(std::int32_t index, float x, float y) {
  State& s = state();
  PositionalSound sound;
  sound.handle = s.handleCounter + 1;
  // Handles run from 1 to 10001: 10000 is not above the limit, so 10001 follows; that one is, so
  // the counter drops to 0 and the next handle is 1.
  s.handleCounter = sound.handle > SoundSystem::kMaxHandle ? 0 : sound.handle;
  sound.request = SoundRequest(index, x, y);
  if (const audio::EventId event = soundEvent(index); event && s.studio) {
    if (s.studio->createInstance(event, sound.instance) == audio::Result::Ok) {
      s.studio->set3DAttributes(sound.instance, at(x, y));
      s.studio->start(sound.instance);
      addDebugLine(nameOf(index) + " | " + positionText(sound.request) + " (psound start)");
    }
  }
  s.positional.push_back(sound);
  return sound.handle;
}

void moveSound(std::int32_t handle, float x, float y) {
  State& s = state();
  for (PositionalSound& p : s.positional) {
    if (p.handle != handle) continue;
    // The record is updated even for a silent sound, so it keeps the last place asked for.
    p.request.x = x;
    p.request.y = y;
    if (s.studio && p.instance) s.studio->set3DAttributes(p.instance, at(x, y));
  }
}

// Returns whether the handle was known, not whether anything was audible: a record without an
// instance is removed too, just without a debug line.
bool stopSound(std::int32_t handle) {
  auto& list = state().positional;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const PositionalSound& p) { return p.handle == handle; });
  if (it == list.end()) return false;
  if (it->instance) {
    stopAndRelease(it->instance);
    addDebugLine(crt::format("psound stop, id %d", handle));
  }
  list.erase(it);
  return true;
}

void stopSoundsOfIndex(std::int32_t index) {
  auto& list = state().positional;
  std::erase_if(list, [&](const PositionalSound& p) {
    // Records without an instance stay, so their handles remain valid for stopSound().
    if (p.request.index != index || !p.instance) return false;
    stopAndRelease(p.instance);
    return true;
  });
}

void stopAllSounds() {
  auto& list = state().positional;
  std::erase_if(list, [](const PositionalSound& p) {
    // The loading loop is kept while it has an instance; a silent record of it goes with the rest.
    if (p.request.index == SoundSystem::kLoadingLoopSound) return p.instance == 0;
    stopAndRelease(p.instance);
    return true;
  });
}

// True means the handle was found, even if there was no instance or engine to pause.
bool pauseSound(std::int32_t handle, bool paused) {
  State& s = state();
  for (PositionalSound& p : s.positional) {
    if (p.handle != handle) continue;
    if (s.studio && p.instance) s.studio->setPaused(p.instance, paused);
    return true;
  }
  return false;
}

void pauseAllSounds(bool paused) {
  State& s = state();
  if (!s.studio) return;
  for (PositionalSound& p : s.positional) {
    if (p.instance) s.studio->setPaused(p.instance, paused);
  }
}

bool isSoundPlaying(std::int32_t handle) {
  State& s = state();
  if (!s.studio) return false;
  for (const PositionalSound& p : s.positional) {
    if (p.handle != handle || !p.instance) continue;
    audio::PlaybackState ps{};
    // Anything but Stopped counts as playing, so a paused sound does too.
    if (s.studio->playbackState(p.instance, ps) == audio::Result::Ok && ps != audio::PlaybackState::Stopped) {
      return true;
    }
  }
  return false;
}

void setSoundParameter(std::int32_t handle, std::string_view name, float value) {
  State& s = state();
  if (!s.studio) return;
  for (const PositionalSound& p : s.positional) {
    if (p.handle == handle && p.instance) s.studio->setParameter(p.instance, name, value);
  }
}

void triggerSoundCue(std::int32_t handle) {
  State& s = state();
  if (!s.studio) return;
  for (const PositionalSound& p : s.positional) {
    if (p.handle == handle && p.instance) s.studio->triggerCue(p.instance);
  }
}

// A negative level number comes first and overrides the theme; level 0 looks at the hub flag
// instead of the theme. From level 1 on the theme decides, and themes without a case get track 13.
int musicTrackForLevel() {
  if (currentLevel.levelNumber < 0) return 1;
  if (currentLevel.levelNumber == 0) return menuFlags.hubMusic ? 13 : 6;
  switch (currentLevel.themeNumber) {
    case 1: return 2;
    case 5: return 6;
    case 6: return 7;
    case 7: return 8;
    case 10: return 10;
    case 11: return 11;
    default: return 13;
  }
}

// Names match exactly, including case; an unknown name gives 0.
std::int32_t soundIndexForCue(std::string_view name) {
  struct Cue {
    std::string_view name;
    std::int32_t index;
  };
  static constexpr Cue kCues[] = {
      {"TESTNOISE", 576},  {"COMMLOOP", 561},    {"TCSPARK", 562},  {"BPCREATE", 563},   {"BEHOLD", 564},
      {"STEPALEXIA", 565}, {"STEPELEANOR", 566}, {"KEYBOARD", 569}, {"AMBIENTLAB", 572}, {"", 570}};
  for (const Cue& c : kCues) {
    if (c.name == name) return c.index;
  }
  return 0;
}

bool isLoopingCue(std::string_view name) {
  return name == "COMMLOOP" || name == "KEYBOARD" || name == "AMBIENTLAB";
}

void playCueSound(std::string_view name) {
  // A looping cue is refused because the queue keeps no record of what it starts, so nothing could
  // stop the loop afterwards.
  if (!isLoopingCue(name)) SoundQueue::push(SoundRequest(soundIndexForCue(name)));
}

// Reaches sounds begun with startSound() under the cue's number; one-shots from the queue have no
// record to find.
void stopCueSound(std::string_view name) { stopSoundsOfIndex(soundIndexForCue(name)); }

void addDebugLine(std::string_view text) { debugOverlay.addMessage(text, 0); }

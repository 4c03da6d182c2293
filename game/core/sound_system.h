// The game's sound: one-shot sounds by number through a per-frame queue,
// long-lived positional sounds by handle, the music track with its pitch
// glide, two global parameters and two bus volumes. When the sound engine
// cannot start, every operation does nothing audible and play goes on.
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fmod/studio.h"

struct SoundRequest {
  explicit SoundRequest(std::int32_t id) : index(id) {}
  SoundRequest(std::int32_t id, float px, float py) : index(id), x(px), y(py), positional(true) {}

  std::int32_t index = 0;
  float x = 0, y = 0;
  bool positional = false;  // plays at (x, y), subject to the distance cut-off
};

struct DelayedSoundRequest {
  SoundRequest request;
  double dueTime = 0;  // real-clock milliseconds
};

struct PositionalSound {
  std::int32_t handle = 0;
  audio::InstanceId instance = 0;  // 0 when the number has no event
  SoundRequest request{0};
};

namespace SoundQueue {
void push(const SoundRequest& request);
}

namespace SoundSystem {

inline constexpr int kSoundCount = 578;
inline constexpr int kMusicCount = 45;
inline constexpr int kLoadingLoopSound = 186;  // survives stopAllSounds
inline constexpr int kMaxHandle = 10000;

// How the start-up wants the engine: set before init.
struct Setup {
  bool silent = false;                  // headless: no audio device, calls recorded
  bool liveUpdate = false;              // "-fmodliveupdate" on the command line
  std::filesystem::path dataFolder;     // the banks are below it in "snd/Desktop/"
  std::function<double()> realClockMs;  // the frame clock's real time
};
void configure(Setup setup);

void init();
audio::Result loadBanks();
void release();
void setVolumes(std::int16_t first, std::int16_t second);
void playMusic(int n);
void stopMusic();
void update(float listenerX, float listenerY, double frameStepMs);
// Queues the delayed requests that are due before `nowMs`.
void moveDueDelayedSounds(double nowMs);
// Releases the engine and forgets every request, sound and handle: the state
// before init.
void resetState();

// Set by the world update: 0 none, 1 wobble, 2 raised.
extern int pitchMode;

// For the start-up's checks and for tests.
audio::Studio* studio();
int currentMusic();
bool musicRestartPending();
float musicPitch();
audio::InstanceId musicInstance();
const std::vector<SoundRequest>& queued();
const std::vector<DelayedSoundRequest>& delayed();
const std::vector<PositionalSound>& positionalSounds();
const std::string& soundName(int index);
bool hasSoundEvent(int index);
bool hasMusicEvent(int n);

}  // namespace SoundSystem

void queueSound(std::int32_t id);
void queueSoundAt(std::int32_t id, float x, float y);
void queueDelayedSound(std::int32_t id, float x, float y, double dueTime);
// The same without a place: heard wherever the listener is. The due time is
// absolute real-clock time.
void queueDelayedSound(std::int32_t id, double dueTime);

std::int32_t startSound(std::int32_t index, float x, float y);
void moveSound(std::int32_t handle, float x, float y);
bool stopSound(std::int32_t handle);
void stopSoundsOfIndex(std::int32_t index);
void stopAllSounds();
bool pauseSound(std::int32_t handle, bool paused);
void pauseAllSounds(bool paused);
bool isSoundPlaying(std::int32_t handle);
void setSoundParameter(std::int32_t handle, std::string_view name, float value);
void triggerSoundCue(std::int32_t handle);

int musicTrackForLevel();

std::int32_t soundIndexForCue(std::string_view name);
bool isLoopingCue(std::string_view name);
void playCueSound(std::string_view name);
void stopCueSound(std::string_view name);

void addDebugLine(std::string_view text);

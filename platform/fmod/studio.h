// The sound engine the game's sound system drives: banks, events by path,
// instances (start, stop, pause, volume, pitch, parameters, sustain cue, 3-D
// position), global parameters, buses and listeners. It plays through a
// small mixer on SDL's audio device, or silently when asked to or when no
// device opens; the silent engine records every call for tests to read.
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/fmod/bank.h"
#include "platform/fmod/mixer.h"
#include "platform/fmod/result.h"

namespace audio {

struct Vector3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vector3&) const = default;
};

struct Attributes3D {
  Vector3 position;
};

enum class PlaybackState { Playing, Sustaining, Stopping, Stopped };
enum class StopMode { AllowFadeOut, Immediate };

// Handles; 0 is never issued.
using BankId = std::uint32_t;
using EventId = std::uint32_t;
using InstanceId = std::uint32_t;
using BusId = std::uint32_t;

// One recorded call of the silent engine.
struct Call {
  std::uint64_t updates = 0;  // how many updates ran before it
  std::string action;         // "loadBank", "createInstance", "start", "stop", "setParameter", ...
  std::string target;         // event or bus path, bank file, or "" for the studio itself
  std::string name;           // parameter name; for stop "fadeout" or "immediate"
  float value = 0;
  Vector3 position;

  bool operator==(const Call&) const = default;
};

struct StudioOptions {
  int maxChannels = 128;            // voices heard at once; more play on unheard
  bool liveUpdate = false;          // the authoring tool's live link: only logged here
  bool silent = false;              // no audio device, record every call
  std::function<double()> clockMs;  // time for the engine's timeline; a steady clock when empty
  std::function<void(std::string_view)> log;
};

inline constexpr double kFadeOutMs = 100;

class Studio {
 public:
  static std::unique_ptr<Studio> create(StudioOptions options);
  ~Studio();
  Studio(const Studio&) = delete;
  Studio& operator=(const Studio&) = delete;

  bool silent() const { return !device_; }
  const std::vector<Call>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

  Result loadBank(const std::filesystem::path& file, BankId* out = nullptr);
  Result loadSampleData(BankId bank);
  // Paths compare ignoring ASCII case.
  Result findEvent(std::string_view path, EventId& out);
  Result findBus(std::string_view path, BusId& out);
  Result setBusVolume(BusId bus, float volume);
  Result busVolume(BusId bus, float& out) const;

  Result createInstance(EventId event, InstanceId& out);
  Result start(InstanceId i);
  Result stop(InstanceId i, StopMode mode);
  // The instance goes once it has stopped; its handle is no good from now on.
  Result release(InstanceId i);
  Result setPaused(InstanceId i, bool paused);
  Result setVolume(InstanceId i, float volume);
  Result setPitch(InstanceId i, float pitch);
  Result setParameter(InstanceId i, std::string_view name, float value);
  Result parameter(InstanceId i, std::string_view name, float& out) const;
  // Releases the sustain region: the sound plays on to its end.
  Result triggerCue(InstanceId i);
  Result set3DAttributes(InstanceId i, const Attributes3D& a);
  Result playbackState(InstanceId i, PlaybackState& out) const;

  Result setGlobalParameter(std::string_view name, float value);
  Result globalParameter(std::string_view name, float& out) const;
  Result setListener(int index, const Attributes3D& a);

  // Moves every instance on by the time passed since the last update.
  Result update();

 private:
  struct Event {
    EventDefinition def;
    std::shared_ptr<const Sample> sample;
  };
  struct Instance {
    EventId event = 0;
    bool started = false;
    bool paused = false;
    bool released = false;
    bool cue = false;
    bool stopping = false;
    double fadeLeftMs = 0;
    float volume = 1, pitch = 1;
    std::map<std::string, float, std::less<>> parameters;
    Attributes3D attributes;
    Playhead head;
  };

  explicit Studio(StudioOptions options);
  void record(std::string action, std::string target, std::string name = {}, float value = 0,
              Vector3 pos = {});
  Instance* find(InstanceId i);
  const Instance* find(InstanceId i) const;
  std::string eventPath(const Instance& in) const;
  double nowMs() const;
  float pitchOf(const Instance& in) const;
  void sendControl(InstanceId id, const Instance& in);
  void log(std::string_view line) const;

  StudioOptions options_;
  Mixer mixer_;
  std::unique_ptr<AudioDevice> device_;
  std::vector<std::filesystem::path> banks_;
  std::vector<Event> events_;
  std::unordered_map<std::string, EventId> eventIds_;  // lower-case path
  std::vector<std::pair<std::string, float>> buses_;   // lower-case path, volume
  std::unordered_map<InstanceId, Instance> instances_;
  std::map<std::string, float, std::less<>> globals_;
  Attributes3D listener_;
  InstanceId nextInstance_ = 1;
  std::uint64_t updates_ = 0;
  double lastUpdateMs_ = 0;
  std::vector<Call> calls_;
};

}  // namespace audio

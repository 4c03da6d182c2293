// The mixer: plays samples as voices with gain, pan, pitch, pause, a fade
// on stop, whole-sample loops and sustain regions, into stereo float frames.
// The studio drives it from the main thread; SDL's audio thread pulls mixed
// frames; one lock sits between the two.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/fmod/bank.h"

namespace audio {

// Where a voice is in its sample, and how it moves on: loops wrap, a sustain
// region repeats until released, anything else ends at the sample's end.
struct Playhead {
  double seconds = 0;
  bool sustaining = false;  // has reached its sustain region and repeats it
  bool ended = false;

  void advance(double by, double length, bool loop, double sustainStart, double sustainEnd, bool released);
};

struct VoiceControl {
  float left = 1, right = 1;  // gains
  float pitch = 1;            // playback speed factor
  bool paused = false;
};

class Mixer {
 public:
  void play(std::uint32_t id, std::shared_ptr<const Sample> sample, const EventDefinition& def);
  void control(std::uint32_t id, const VoiceControl& c);
  void releaseSustain(std::uint32_t id);
  // Fades the voice out over `ms`, then drops it; 0 drops it at once.
  void stop(std::uint32_t id, double ms);
  bool playing(std::uint32_t id) const;
  std::size_t voices() const;

  // Adds `frames` stereo frames into `out` (interleaved left, right), which
  // the caller has cleared.
  void mix(float* out, int frames);

 private:
  struct Voice {
    std::shared_ptr<const Sample> sample;
    bool loop = false;
    double sustainStart = -1, sustainEnd = -1;
    bool released = false;
    VoiceControl control;
    Playhead head;
    double fadeStep = 0;  // gain lost per frame while fading out
    double fade = 1;
  };
  mutable std::mutex lock_;
  std::unordered_map<std::uint32_t, Voice> voices_;
};

// SDL's audio device feeding from a mixer; fails when no device opens.
class AudioDevice {
 public:
  static std::unique_ptr<AudioDevice> open(Mixer& mixer);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

 private:
  AudioDevice(std::uint32_t device, bool ownsSubsystem) : device_(device), ownsSubsystem_(ownsSubsystem) {}
  std::uint32_t device_;
  bool ownsSubsystem_;
};

}  // namespace audio

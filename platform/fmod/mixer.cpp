/*
 * Mixes playing voices into interleaved stereo and feeds the result to an SDL audio device.
 * Callers start and steer voices by id, while SDL calls feed() on its own thread, which runs
 * mix(); lock_ guards the voice table between them. Each voice has a Playhead that tracks its
 * position in seconds, and mix() removes voices that have ended or faded out.
 */
#include "platform/fmod/mixer.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace audio {

void Playhead::advance(double by, double length, bool loop, double sustainStart, double sustainEnd,
                       bool released) {
  if (ended) return;
  seconds += by;
  // Looping comes first, so a looping sound ignores its sustain region and never ends here.
  if (loop && length > 0) {
    seconds = std::fmod(seconds, length);
    return;
  }
  const double end = std::min(sustainEnd, length);
  if (!released && sustainStart >= 0 && end > sustainStart && seconds >= end) {
    // Keeps the overshoot: with a region of 0.2 to 0.4, a position of 0.45 becomes 0.25.
    seconds = sustainStart + std::fmod(seconds - sustainStart, end - sustainStart);
    sustaining = true;
    return;
  }
  if (released) sustaining = false;
  if (seconds >= length) ended = true;
}

void Mixer::play(std::uint32_t id, std::shared_ptr<const Sample> sample, const EventDefinition& def) {
  Voice v;
  v.sample = std::move(sample);
  v.loop = def.loop;
  v.sustainStart = def.sustainStart;
  v.sustainEnd = def.sustainEnd;
  std::lock_guard l(lock_);
  // An id already in use gets a new voice, with position, fade and control starting over.
  voices_[id] = std::move(v);
}

void Mixer::control(std::uint32_t id, const VoiceControl& c) {
  std::lock_guard l(lock_);
  if (auto it = voices_.find(id); it != voices_.end()) it->second.control = c;
}

void Mixer::releaseSustain(std::uint32_t id) {
  std::lock_guard l(lock_);
  if (auto it = voices_.find(id); it != voices_.end()) it->second.released = true;
}

void Mixer::stop(std::uint32_t id, double ms) {
  std::lock_guard l(lock_);
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  if (ms <= 0) {
    voices_.erase(it);
    return;
  }
  // Fade lost per output frame: a fade lasting four frames gives 0.25.
  it->second.fadeStep = 1.0 / (ms / 1000.0 * kSampleRate);
}

bool Mixer::playing(std::uint32_t id) const {
  std::lock_guard l(lock_);
  return voices_.count(id) != 0;
}

std::size_t Mixer::voices() const {
  std::lock_guard l(lock_);
  return voices_.size();
}

// Adds to out, which must hold 2 * frames floats and be zeroed by the caller. Paused voices
// neither advance nor fade.
void Mixer::mix(float* out, int frames) {
  std::lock_guard l(lock_);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const auto& data = v.sample->frames;
    const double length = v.sample->seconds();
    const double step = static_cast<double>(v.control.pitch) / kSampleRate;
    if (!v.control.paused) {
      for (int f = 0; f < frames && !v.head.ended && v.fade > 0; ++f) {
        const auto index = static_cast<std::size_t>(v.head.seconds * kSampleRate);
        // Catches an empty sample, and rounding that lands on the end.
        if (index >= data.size()) {
          v.head.ended = true;
          break;
        }
        const float s = data[index] * static_cast<float>(v.fade);
        out[2 * f] += s * v.control.left;
        out[2 * f + 1] += s * v.control.right;
        v.head.advance(step, length, v.loop, v.sustainStart, v.sustainEnd, v.released);
        if (v.fadeStep > 0) v.fade -= v.fadeStep;
      }
    }
    if (v.head.ended || v.fade <= 0) {
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {
void feed(void* mixer, Uint8* stream, int bytes) {
  // mix() only adds, so the buffer must start as silence.
  std::memset(stream, 0, static_cast<std::size_t>(bytes));
  static_cast<Mixer*>(mixer)->mix(reinterpret_cast<float*>(stream),
                                  bytes / static_cast<int>(2 * sizeof(float)));
}
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(Mixer& mixer) {
  // Remembers who started SDL audio, so the destructor shuts it down only if this device did.
  const bool owns = SDL_WasInit(SDL_INIT_AUDIO) == 0;
  if (owns && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &feed;
  want.userdata = &mixer;
  // With no obtained spec, SDL converts as needed and feed() gets exactly the format asked for.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (id == 0) {
    if (owns) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(id, 0);
  return std::unique_ptr<AudioDevice>(new AudioDevice(id, owns));
}

// Closing comes first, as it ends the callbacks; the Mixer must live until then.
AudioDevice::~AudioDevice() {
  SDL_CloseAudioDevice(device_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace audio

// Our bank format: a small text manifest per bank.
//
//   zarn-bank 1
//   # comment
//   bus   | bus:/SFX
//   event | event:/Player/General/sfx_player_die | sample=tone:440:0.25 | bus=bus:/SFX
//   event | event:/music/mus_level_wander | sample=music/wander.wav | loop | pitch-parameter=pitch:0.1
//
// Fields after the path: sample= a WAV file (relative to the bank's folder)
// or "tone:HERTZ:SECONDS"; loop; sustain=START:END (seconds: the region
// repeats until a cue releases it); volume=V; bus=PATH; 3d;
// distance=MIN:MAX (3-D fall-off); pitch-parameter=NAME[:SEMITONES_PER_UNIT].
// Paths may hold spaces; fields are separated by "|".
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fmod/result.h"

namespace audio {

inline constexpr int kSampleRate = 48000;

// Mono samples at kSampleRate.
struct Sample {
  std::vector<float> frames;
  double seconds() const { return static_cast<double>(frames.size()) / kSampleRate; }
};

struct EventDefinition {
  std::string path;
  std::string sample;
  bool loop = false;
  double sustainStart = -1, sustainEnd = -1;  // no sustain region when start < 0
  float volume = 1;
  std::string bus;  // empty: the master bus
  bool positional = false;
  float minDistance = 1, maxDistance = 50;
  std::string pitchParameter;
  float semitonesPerUnit = 1;
};

struct BankDefinition {
  std::vector<std::string> buses;
  std::vector<EventDefinition> events;
};

// Reads a manifest; on failure `error` says which line is wrong and why.
Result parseBank(std::string_view text, BankDefinition& out, std::string& error);

// A sample named in a manifest: a tone, or a WAV file below `folder`.
Result loadSample(std::string_view spec, const std::filesystem::path& folder,
                  std::shared_ptr<const Sample>& out, std::string& error);

}  // namespace audio

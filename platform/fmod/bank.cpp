/*
 * Turns bank manifests into definitions and sample= values into audio data. parseBank walks the
 * text line by line, cuts each line at "|" into trimmed views, and lets eventField fill one
 * EventDefinition field by field. It opens no sample file, so a manifest can parse and still fail
 * later in loadSample, which synthesizes a tone or converts a WAV and yields mono float frames at
 * kSampleRate either way. Failures come back as a Result, with the detail in the caller's error
 * string.
 */
#include "platform/fmod/bank.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/win32/files.h"

namespace audio {

const char* errorString(Result r) {
  switch (r) {
    case Result::Ok: return "No errors.";
    case Result::FileNotFound: return "File not found.";
    case Result::BadBank: return "The bank file is damaged or not a sound bank.";
    case Result::BankAlreadyLoaded: return "That bank is loaded already.";
    case Result::EventNotFound: return "The requested event could not be found.";
    case Result::BusNotFound: return "The requested bus could not be found.";
    case Result::InvalidHandle: return "An invalid object handle was used.";
    case Result::NotStarted: return "The sound system has not been started.";
  }
  return "Unknown error.";
}

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The results are views into s, so its text must outlive them. Empty fields are kept: "a||b" gives
// three entries, and a trailing "|" gives an empty last one, which eventField refuses.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  for (;;) {
    const auto at = s.find(sep);
    out.push_back(trim(s.substr(0, at)));
    if (at == std::string_view::npos) return out;
    s.remove_prefix(at + 1);
  }
}

bool number(std::string_view s, double& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole view must be consumed, so "12x" fails; an empty view or a leading space fails too.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool pair(std::string_view s, double& a, double& b) {
  const auto colon = s.find(':');
  return colon != std::string_view::npos && number(s.substr(0, colon), a) && number(s.substr(colon + 1), b);
}

// Spaces around "=" are not trimmed, so "volume = 1" has the key "volume " and is refused. A
// repeated key overwrites the earlier value. On false, e may be partly changed (the pitch
// parameter's name is stored before its number is read), so the caller must drop it.
bool eventField(std::string_view field, EventDefinition& e) {
  const auto eq = field.find('=');
  const std::string_view key = field.substr(0, eq);
  const std::string_view value = eq == std::string_view::npos ? std::string_view() : field.substr(eq + 1);
  double a = 0, b = 0;
  if (key == "loop" && eq == std::string_view::npos) return e.loop = true;
  if (key == "3d" && eq == std::string_view::npos) return e.positional = true;
  if (key == "sample" && !value.empty()) {
    e.sample = value;
    return true;
  }
  if (key == "bus" && !value.empty()) {
    e.bus = value;
    return true;
  }
  if (key == "volume" && number(value, a) && a >= 0) {
    e.volume = static_cast<float>(a);
    return true;
  }
  // A start of at least 0 keeps negative values free to mean no region, and b > a gives the region
  // a length that Playhead::advance can use as a divisor.
  if (key == "sustain" && pair(value, a, b) && a >= 0 && b > a) {
    e.sustainStart = a;
    e.sustainEnd = b;
    return true;
  }
  if (key == "distance" && pair(value, a, b) && a >= 0 && b > a) {
    e.minDistance = static_cast<float>(a);
    e.maxDistance = static_cast<float>(b);
    return true;
  }
  if (key == "pitch-parameter" && !value.empty()) {
    const auto colon = value.find(':');
    e.pitchParameter = value.substr(0, colon);
    if (colon == std::string_view::npos) return true;
    if (!number(value.substr(colon + 1), a)) return false;
    e.semitonesPerUnit = static_cast<float>(a);
    return true;
  }
  return false;
}

}  // namespace

// out is emptied first and, on failure, keeps what the lines before the bad one added, so use it
// only after Ok.
Result parseBank(std::string_view text, BankDefinition& out, std::string& error) {
  out = {};
  int lineNo = 0;
  bool header = false;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return Result::BadBank;
  };
  // pos passes text.size() only after a line without a newline, so the last line is read whether
  // or not it ends in one.
  for (std::size_t pos = 0; pos <= text.size();) {
    const auto nl = text.find('\n', pos);
    const std::string_view line = trim(text.substr(pos, nl == std::string_view::npos ? nl : nl - pos));
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    // Blank and comment lines count too, so the number in an error matches a text editor's.
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;
    if (!header) {
      if (line != "zarn-bank 1") return fail("not a sound bank (expected \"zarn-bank 1\")");
      header = true;
      continue;
    }
    const auto fields = split(line, '|');
    if (fields.size() < 2 || fields[1].empty()) return fail("expected a kind and a path");
    if (fields[0] == "bus") {
      if (fields.size() != 2 || !fields[1].starts_with("bus:/")) return fail("a bus is \"bus | bus:/NAME\"");
      out.buses.emplace_back(fields[1]);
    } else if (fields[0] == "event") {
      if (!fields[1].starts_with("event:/")) return fail("event paths begin with \"event:/\"");
      EventDefinition e;
      e.path = fields[1];
      for (std::size_t i = 2; i < fields.size(); ++i) {
        if (!eventField(fields[i], e)) return fail("bad field \"" + std::string(fields[i]) + "\"");
      }
      if (e.sample.empty()) return fail("an event needs sample=");
      out.events.push_back(std::move(e));
    } else {
      return fail("unknown kind \"" + std::string(fields[0]) + "\"");
    }
  }
  if (!header) {
    // Only blanks and comments were found; point at the first line, where the header belongs, not
    // the last one read.
    lineNo = 1;
    return fail("not a sound bank (expected \"zarn-bank 1\")");
  }
  return Result::Ok;
}

Result loadSample(std::string_view spec, const std::filesystem::path& folder,
                  std::shared_ptr<const Sample>& out, std::string& error) {
  auto sample = std::make_shared<Sample>();
  if (spec.starts_with("tone:")) {
    double hz = 0, seconds = 0;
    if (!pair(spec.substr(5), hz, seconds) || hz <= 0 || seconds <= 0 || seconds > 600) {
      error = "bad tone \"" + std::string(spec) + "\"";
      return Result::BadBank;
    }
    const auto n = static_cast<std::size_t>(seconds * kSampleRate);
    sample->frames.resize(n);
    // A short ramp at both ends keeps the tone from clicking.
    const double ramp = std::min<double>(0.005 * kSampleRate, static_cast<double>(n) / 2);
    // ramp is 240 frames, or half the tone when it is shorter than 480, so the two ramps never
    // overlap. For 0.25 seconds n is 12000 and the level is full from frame 240 to 11760. With n
    // at 0 the loop does not run, so nothing is divided by a zero ramp.
    for (std::size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double edge = std::min({1.0, static_cast<double>(i) / ramp, static_cast<double>(n - i) / ramp});
      sample->frames[i] = static_cast<float>(0.5 * edge * std::sin(2 * std::numbers::pi * hz * t));
    }
    out = std::move(sample);
    return Result::Ok;
  }

  const std::filesystem::path file = win32::resolvePath((folder / win32::translatePath(spec)).string());
  SDL_AudioSpec have{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &have, &buffer, &length)) {
    error = "cannot read sample " + file.string() + ": " + SDL_GetError();
    return Result::FileNotFound;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, have.format, have.channels, have.freq, AUDIO_F32SYS, 1, kSampleRate) < 0) {
    SDL_FreeWAV(buffer);
    error = "cannot convert sample " + file.string();
    return Result::BadBank;
  }
  // SDL converts in place and the data may grow on the way, so the buffer needs len_mult times the
  // input length.
  std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
  std::copy(buffer, buffer + length, work.begin());
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = "cannot convert sample " + file.string();
    return Result::BadBank;
  }
  // A file already in the target format is not converted, so len_cvt was never filled in and the
  // input length stands.
  const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
  sample->frames.resize(static_cast<std::size_t>(bytes) / sizeof(float));
  std::memcpy(sample->frames.data(), work.data(), sample->frames.size() * sizeof(float));
  out = std::move(sample);
  return Result::Ok;
}

}  // namespace audio

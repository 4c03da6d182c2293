/*
 * Plays sounds by asset index or instance number out of one shared State, which holds the sound
 * table, the voices and a record of calls. audio_play_sound makes a voice from a table entry; with
 * a device open the callback then moves it on as it mixes, and without one advance does. Gain
 * fades run in advance in both cases, so it has to be called as time passes, and it also removes
 * ended voices. Sound files are registered by their header alone, and their samples are read when
 * a voice first needs them. The state's lock keeps the main thread and the device's thread apart.
 */
#include "platform/gamemaker/audio.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>

#include "platform/gamemaker/error.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/runtime.h"

namespace gm {

namespace {

// Where a WAV file keeps its samples, as its header says.
struct WavLayout {
  int format = 1;  // 1 integer PCM, 3 float
  int channels = 1;
  int rate = 0;
  int bits = 16;
  std::uint64_t dataOffset = 0;
  std::uint64_t dataBytes = 0;
  // One frame is a sample for each channel: 16-bit stereo takes 4 bytes, so 176400 bytes make
  // 44100 frames. A partial frame at the end is dropped. Needs at least 8 bits, which
  // readWavLayout ensures for the layouts it returns.
  std::uint64_t frames() const { return dataBytes / (static_cast<std::uint64_t>(channels) * (bits / 8)); }
};

// A slot of the sound table, whose position is the asset index. Unused indices in between stay
// with present false. It starts with either samples or a file and its layout.
struct Entry {
  bool present = false;
  double length = 0;
  std::shared_ptr<const audio::Sound> sound;  // null until a file's samples are read
  std::filesystem::path file;
  WavLayout layout;
};

// One playing instance. It shares ownership of its samples, so replacing the table entry cannot
// free them while they are being mixed.
struct Voice {
  double id = 0;
  int sound = 0;
  bool loop = false;
  double gain = 1;
  // Elapsed having reached total means no fade is running, which is how a new voice starts.
  double fadeFrom = 1, fadeTo = 1, fadeTotal = 0, fadeElapsed = 0;  // milliseconds
  double position = 0;                                              // seconds
  double length = 0;
  // Only a mark: lookups ignore the voice from then on, and advance takes it out of the list
  // later.
  bool ended = false;
  std::shared_ptr<const audio::Sound> samples;  // null while silent
};

struct State {
  std::mutex lock;  // the device's callback mixes from another thread
  std::vector<Entry> sounds;
  std::vector<Voice> voices;
  // Asset indices stay below this first number, so one argument can name either an asset or an
  // instance without confusion.
  double nextInstance = audio::kFirstSoundInstance;
  std::deque<audio::Call> record;
  std::function<void(const audio::Call&)> observer;
  SDL_AudioDeviceID device = 0;
  int deviceRate = 0;
  // Whether the audio subsystem was started here, so that closeDevice shuts it down exactly once.
  bool sdlAudio = false;
};

State& state() {
  static State s;
  return s;
}

std::uint32_t le32(const unsigned char* p) {
  // The top byte is widened before the shift, since as an int a byte of 0x80 or more would be
  // pushed into the sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// A sound file opened through the sandbox's checked opening, read at offsets.
class WavFile {
 public:
  explicit WavFile(const std::filesystem::path& file) : fd_(openReadable(file, kMaxSoundFileBytes, &size_)) {}
  ~WavFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  bool opened() const { return fd_ >= 0; }
  std::uint64_t size() const { return size_; }
  // All n bytes at the offset, or false.
  bool read(std::uint64_t at, void* to, std::size_t n) const {
    auto* out = static_cast<char*>(to);
    while (n > 0) {
      // pread takes the offset with each call and moves no file position, so reads can come in any
      // order. It may return fewer bytes than asked, hence the loop.
      const ssize_t got = ::pread(fd_, out, n, static_cast<off_t>(at));
      if (got < 0 && errno == EINTR) continue;
      // Zero means the end of the file, so a request that runs past it fails as a whole.
      if (got <= 0) return false;
      out += got;
      at += static_cast<std::uint64_t>(got);
      n -= static_cast<std::size_t>(got);
    }
    return true;
  }

 private:
  // Must stay declared before fd_: members are initialised in this order, and the other way round
  // the 0 here would wipe the size that openReadable has just written.
  std::uint64_t size_ = 0;
  int fd_ = -1;
};

// Walks the chunks from byte 12, just after the RIFF header, skipping unknown ones, until it meets
// the sample data. The format chunk has to come first, as the data cannot be judged without it. On
// failure `why` holds the reason.
std::optional<WavLayout> readWavLayout(const WavFile& in, std::string& why) {
  unsigned char riff[12];
  if (!in.read(0, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
    why = "not a WAV file";
    return std::nullopt;
  }
  WavLayout w;
  bool haveFormat = false;
  std::uint64_t at = 12;
  for (;;) {
    unsigned char chunk[8];
    if (!in.read(at, chunk, 8)) break;
    const std::uint32_t size = le32(chunk + 4);
    const std::uint64_t start = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      unsigned char f[16];
      if (!in.read(start, f, 16)) break;
      w.format = le16(f);
      w.channels = le16(f + 2);
      w.rate = static_cast<int>(le32(f + 4));
      w.bits = le16(f + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) break;
      w.dataOffset = start;
      // The header's size is cut to what the file really holds: 5000 claimed from offset 44 of a
      // 1000-byte file gives 956. The inner min keeps the unsigned subtraction from wrapping.
      w.dataBytes = std::min<std::uint64_t>(size, in.size() - std::min(start, in.size()));
      // Exactly the formats that readWavSamples can decode; a new one has to be added in both
      // places.
      const bool supported =
          (w.format == 1 && (w.bits == 8 || w.bits == 16)) || (w.format == 3 && w.bits == 32);
      if (!supported || w.channels < 1 || w.channels > 2 || w.rate < 1000 || w.rate > 384000) {
        why = "unsupported sample format";
        return std::nullopt;
      }
      return w;
    }
    // Chunks are padded to an even length: one of 5 bytes at offset 36 puts the next at 36 + 8 + 5
    // + 1 = 50. The 64-bit offset keeps a huge size from wrapping back to an earlier chunk.
    at = start + size + (size & 1);
  }
  why = haveFormat ? "no samples" : "no format chunk";
  return std::nullopt;
}

// Opens the file again, since registering it kept only the path and layout, and turns every format
// into 16-bit samples. Returns null, after logging, when the bytes can no longer be read.
std::shared_ptr<const audio::Sound> readWavSamples(const std::filesystem::path& file, const WavLayout& w) {
  const WavFile in(file);
  std::string bytes(w.dataBytes, '\0');
  if (!in.opened() || !in.read(w.dataOffset, bytes.data(), bytes.size())) {
    consoleLog("Could not read the sound " + file.string());
    return nullptr;
  }
  auto s = std::make_shared<audio::Sound>();
  s->rate = w.rate;
  s->channels = w.channels;
  const std::size_t count = w.frames() * static_cast<std::size_t>(w.channels);
  s->samples.resize(count);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < count; ++i) {
    if (w.bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
      // 255 becomes 32512.
      s->samples[i] = static_cast<std::int16_t>((p[i] - 128) << 8);
    } else if (w.bits == 16) {
      s->samples[i] = static_cast<std::int16_t>(le16(p + 2 * i));
    } else {
      float f;
      const std::uint32_t u = le32(p + 4 * i);
      std::memcpy(&f, &u, 4);
      // Float samples may go beyond full scale; without the clamp they would wrap round in 16 bits
      // and click.
      s->samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
    }
  }
  return s;
}

// A whole number naming an asset or an instance; nothing for anything else.
std::optional<double> whole(const Value& v) {
  if (!v.isNumber() && !v.isBool()) return std::nullopt;
  double d = v.asReal();
  if (!std::isfinite(d) || d != std::trunc(d)) return std::nullopt;
  return d;
}

const Entry* assetOf(State& s, const Value& v) {
  auto d = whole(v);
  if (!d || *d < 0 || *d >= static_cast<double>(s.sounds.size())) return nullptr;
  const Entry& e = s.sounds[static_cast<std::size_t>(*d)];
  return e.present ? &e : nullptr;
}

// An ended voice is not found even while it is still in the list, so its number goes dead at once.
// The pointer holds only while the lock is held.
Voice* voiceOf(State& s, const Value& v) {
  auto d = whole(v);
  if (!d || *d < audio::kFirstSoundInstance) return nullptr;
  for (Voice& voice : s.voices) {
    if (voice.id == *d && !voice.ended) return &voice;
  }
  return nullptr;
}

// The caller holds the lock, and the observer runs under it as well, so an observer must not call
// functions here that take the lock. At the limit the oldest call makes room for the new one.
void note(State& s, std::string function, std::vector<Value> args, Value result = Value()) {
  if (s.record.size() >= audio::kRecordLimit) s.record.pop_front();
  s.record.push_back({engine::framesRun(), std::move(function), std::move(args), std::move(result)});
  if (s.observer) s.observer(s.record.back());
}

void stopVoicesOf(State& s, int sound) {
  for (Voice& v : s.voices) {
    if (v.sound == sound) v.ended = true;
  }
}

// Moves a voice by time alone, without samples. A voice of no length ends at once, unless it
// loops: then it stays alive in place until it is stopped.
void moveOn(Voice& v, double seconds) {
  if (v.ended || v.length <= 0) {
    if (!v.loop) v.ended = true;
    return;
  }
  v.position += seconds;
  // Sixtieths of a second do not add up exactly; the end is still the end.
  if (v.length - v.position < 1e-9) {
    if (v.loop) {
      // The overshoot is kept: 0.3 s on from 1.9 in a 2-second loop lands at 0.2.
      v.position = std::fmod(v.position, v.length);
      // The remainder can come out a hair below the length, which is the end again and so the
      // start.
      if (v.length - v.position < 1e-9) v.position = 0;
    } else {
      v.position = v.length;
      v.ended = true;
    }
  }
}

void fade(Voice& v, double ms) {
  if (v.fadeElapsed >= v.fadeTotal) return;
  v.fadeElapsed = std::min(v.fadeTotal, v.fadeElapsed + ms);
  // Frame times in milliseconds do not add up exactly (60 of 1000/60 fall
  // short of 1000); a fade must still land on its target.
  if (v.fadeTotal - v.fadeElapsed < 1e-6) v.fadeElapsed = v.fadeTotal;
  v.gain = v.fadeElapsed >= v.fadeTotal
               ? v.fadeTo
               : v.fadeFrom + (v.fadeTo - v.fadeFrom) * (v.fadeElapsed / v.fadeTotal);
}

// Overwrites `out` with the sum of all living voices and moves each one on by the frames mixed.
// The caller holds the lock.
void mixLocked(State& s, float* out, int frames, int rate) {
  std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
  for (Voice& v : s.voices) {
    if (v.ended) continue;
    // A voice without samples adds nothing to the output but still moves through time, so it ends
    // when it should.
    if (!v.samples || v.samples->samples.empty()) {
      moveOn(v, static_cast<double>(frames) / rate);
      continue;
    }
    const audio::Sound& snd = *v.samples;
    const std::size_t count = snd.samples.size() / static_cast<std::size_t>(snd.channels);
    // Source frames per output frame: a 22050 Hz sound on a 44100 Hz device steps by 0.5, so each
    // of its frames is used twice. The cursor is cut to a whole frame, with no blending between
    // neighbours.
    const double step = static_cast<double>(snd.rate) / rate;
    double cursor = v.position * snd.rate;
    const float g = static_cast<float>(v.gain) * (1.0f / 32768.0f);
    const std::int16_t* data = snd.samples.data();
    for (int i = 0; i < frames; ++i) {
      auto at = static_cast<std::size_t>(cursor);
      if (at >= count) {
        if (!v.loop) {
          v.ended = true;
          break;
        }
        // Wraps with the fraction kept, so a loop does not drift when the step is not a whole
        // number.
        cursor = std::fmod(cursor, static_cast<double>(count));
        at = static_cast<std::size_t>(cursor);
      }
      float left, right;
      if (snd.channels == 2) {
        left = data[2 * at];
        right = data[2 * at + 1];
      } else {
        left = right = data[at];
      }
      out[2 * i] += left * g;
      out[2 * i + 1] += right * g;
      cursor += step;
    }
    if (!v.ended) v.position = std::fmod(cursor, static_cast<double>(count)) / snd.rate;
    if (v.ended) v.position = v.length;
  }
  // Several loud voices can add up to more than full scale, so the limit is applied to the
  // finished sum.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SDLCALL deviceCallback(void*, Uint8* stream, int bytes) {
  State& s = state();
  std::lock_guard guard(s.lock);
  // SDL counts bytes, and a stereo float frame takes 8 of them: 8192 bytes are 1024 frames.
  mixLocked(s, reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)), s.deviceRate);
}

void closeDevice(State& s) {
  // Closing waits for a running callback, and the callback takes the state's lock, so calling this
  // with the lock held would deadlock.
  if (s.device) SDL_CloseAudioDevice(s.device);
  s.device = 0;
  if (s.sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.sdlAudio = false;
}

void openDevice(State& s) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    consoleLog(std::string("No audio: ") + SDL_GetError());
    return;
  }
  s.sdlAudio = true;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = deviceCallback;
  SDL_AudioSpec have{};
  // The last 0 allows no changes to the format, so SDL converts where the hardware differs and the
  // callback can count on stereo floats.
  s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!s.device) {
    consoleLog(std::string("No audio device: ") + SDL_GetError());
    // Also undoes the subsystem start above, leaving the state as it was before the attempt.
    closeDevice(s);
    return;
  }
  // SDL opens the device paused, so the rate is in place before the first callback divides by it.
  s.deviceRate = have.freq;
  SDL_PauseAudioDevice(s.device, 0);
}

// The samples a voice of this asset sounds with, read now if needed.
std::shared_ptr<const audio::Sound> samplesFor(Entry& e) {
  // A failed read leaves the entry without samples, so the next call tries the file again.
  if (!e.sound && !e.file.empty()) e.sound = readWavSamples(e.file, e.layout);
  return e.sound;
}

}  // namespace

// Returns the new instance's number, or -1 when the argument names no present sound. The priority
// is only recorded.
double audio_play_sound(const Value& sound, double priority, bool loop) {
  State& s = state();
  std::unique_lock guard(s.lock);
  const Entry* asset = assetOf(s, sound);
  if (!asset) {
    // The log line is written without the lock, so the mixer is not kept waiting; note needs it
    // back.
    guard.unlock();
    consoleLog("audio_play_sound: no sound asset " + string(sound));
    guard.lock();
    note(s, "audio_play_sound", {sound, priority, loop}, -1.0);
    return -1;
  }
  const int index = static_cast<int>(sound.asReal());
  Voice v;
  v.id = s.nextInstance++;
  v.sound = index;
  v.loop = loop;
  v.length = asset->length;
  // Without a device nothing is heard and the length is already known, so the file is left unread.
  if (s.device) {
    Entry& e = s.sounds[static_cast<std::size_t>(index)];
    if (!e.sound && !e.file.empty()) {
      // Reading the file must not hold up the mixer.
      guard.unlock();
      auto samples = readWavSamples(e.file, e.layout);
      guard.lock();
      // The entry is looked up by index again after the unlocked read, and samples that are
      // already there are kept.
      if (!s.sounds[static_cast<std::size_t>(index)].sound)
        s.sounds[static_cast<std::size_t>(index)].sound = samples;
    }
    v.samples = samplesFor(s.sounds[static_cast<std::size_t>(index)]);
  }
  s.voices.push_back(std::move(v));
  note(s, "audio_play_sound", {sound, priority, loop}, s.voices.back().id);
  return s.voices.back().id;
}

void audio_stop_sound(const Value& target) {
  State& s = state();
  std::lock_guard guard(s.lock);
  note(s, "audio_stop_sound", {target});
  // An asset stops all of its voices, an instance number just the one; any other argument is
  // recorded and does nothing.
  if (assetOf(s, target)) {
    stopVoicesOf(s, static_cast<int>(target.asReal()));
  } else if (Voice* v = voiceOf(s, target)) {
    v->ended = true;
  }
}

void audio_sound_gain(const Value& instance, double gain, double time) {
  State& s = state();
  std::lock_guard guard(s.lock);
  note(s, "audio_sound_gain", {instance, gain, time});
  Voice* v = voiceOf(s, instance);
  if (!v) return;
  // Negative gains become 0, and so do infinite ones and NaN, so the mix never gets a value it
  // cannot sum.
  const double target = std::isfinite(gain) ? std::max(0.0, gain) : 0.0;
  // Written this way round so that NaN counts as no time too. The gain is set at once, and zeroing
  // the totals cancels a running fade.
  if (!(time > 0)) {
    v->gain = v->fadeFrom = v->fadeTo = target;
    v->fadeTotal = v->fadeElapsed = 0;
  } else {
    // Starts from the gain of this moment, so a fade that interrupts another one at 0.5 goes on
    // from 0.5 without a jump.
    v->fadeFrom = v->gain;
    v->fadeTo = target;
    v->fadeTotal = time;
    v->fadeElapsed = 0;
  }
}

double audio_sound_get_gain(const Value& instance) {
  State& s = state();
  std::lock_guard guard(s.lock);
  const Voice* v = voiceOf(s, instance);
  // During a fade this is the gain reached so far, not the target. An ended or unknown instance
  // gives 0.
  return v ? v->gain : 0;
}

double audio_sound_length(const Value& target) {
  State& s = state();
  std::lock_guard guard(s.lock);
  if (const Entry* e = assetOf(s, target)) return e->length;
  if (const Voice* v = voiceOf(s, target)) return v->length;
  return 0;
}

double audio_sound_get_track_position(const Value& instance) {
  State& s = state();
  std::lock_guard guard(s.lock);
  const Voice* v = voiceOf(s, instance);
  // With a device open the position moves once per mixed buffer, so it goes up in steps.
  return v ? v->position : 0;
}

void audio_sound_set_track_position(const Value& instance, double seconds) {
  State& s = state();
  std::lock_guard guard(s.lock);
  note(s, "audio_sound_set_track_position", {instance, seconds});
  if (Voice* v = voiceOf(s, instance)) {
    // Kept within the sound, so a position past the end becomes the end itself, and NaN or
    // infinity becomes the start.
    v->position = std::isfinite(seconds) ? std::clamp(seconds, 0.0, v->length) : 0.0;
  }
}

bool audio_is_playing(const Value& target) {
  State& s = state();
  std::lock_guard guard(s.lock);
  if (assetOf(s, target)) {
    const int index = static_cast<int>(target.asReal());
    return std::any_of(s.voices.begin(), s.voices.end(),
                       [&](const Voice& v) { return v.sound == index && !v.ended; });
  }
  return voiceOf(s, target) != nullptr;
}

namespace audio {

namespace {

// The table entry of a sound being (re)registered: its old voices stop.
// The caller holds the state's lock.
Entry& freshEntry(State& s, int index) {
  if (s.sounds.size() <= static_cast<std::size_t>(index))
    s.sounds.resize(static_cast<std::size_t>(index) + 1);
  // Voices refer to their sound by index, so an old voice left running would be taken for one of
  // the new sound.
  stopVoicesOf(s, index);
  Entry& e = s.sounds[static_cast<std::size_t>(index)];
  e = Entry{};
  e.present = true;
  return e;
}

}  // namespace

void registerSound(int index, Sound sound) {
  // Indices from kFirstSoundInstance on would be mistaken for instance numbers.
  if (index < 0 || index >= kFirstSoundInstance)
    throwError("registerSound: bad sound index " + std::to_string(index));
  if (sound.channels < 1 || sound.channels > 2 || sound.rate < 1)
    throwError("registerSound: sound " + std::to_string(index) + " needs one or two channels and a rate");
  State& s = state();
  std::lock_guard guard(s.lock);
  Entry& e = freshEntry(s, index);
  // Taken before the next line moves the sound away.
  e.length = sound.length();
  e.sound = std::make_shared<const Sound>(std::move(sound));
}

// A bad index throws, while a bad file is logged and gives false. The file is checked before the
// table is touched, so a failure leaves an earlier sound of that index, and its voices, as they
// were.
bool registerSoundFile(int index, const std::filesystem::path& wav) {
  if (index < 0 || index >= kFirstSoundInstance)
    throwError("registerSoundFile: bad sound index " + std::to_string(index));
  const WavFile in(wav);
  std::string why = "cannot be opened";
  std::optional<WavLayout> layout;
  if (in.opened()) layout = readWavLayout(in, why);
  if (!layout) {
    consoleLog("Could not load the sound " + wav.string() + ": " + why);
    return false;
  }
  State& s = state();
  std::lock_guard guard(s.lock);
  Entry& e = freshEntry(s, index);
  e.file = wav;
  e.layout = *layout;
  e.length = static_cast<double>(layout->frames()) / layout->rate;
  return true;
}

bool soundExists(int index) {
  State& s = state();
  std::lock_guard guard(s.lock);
  return index >= 0 && static_cast<std::size_t>(index) < s.sounds.size() &&
         s.sounds[static_cast<std::size_t>(index)].present;
}

void clearSounds() {
  State& s = state();
  std::lock_guard guard(s.lock);
  // Voices go together with the table, since detail::mix looks their sound up by index. Instance
  // numbers run on, so an old number cannot meet a new voice.
  s.voices.clear();
  s.sounds.clear();
}

// A mono sine wave that starts at zero: 0.5 s at 44100 Hz makes 22050 samples. A negative duration
// gives an empty sound, and an amplitude of 1 peaks at 32767.
Sound tone(double frequency, double seconds, int rate, double amplitude) {
  Sound s;
  s.rate = rate;
  s.channels = 1;
  const auto n = static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * rate));
  s.samples.resize(n);
  const double w = 2 * std::numbers::pi * frequency / rate;
  for (std::size_t i = 0; i < n; ++i) {
    s.samples[i] =
        static_cast<std::int16_t>(std::lround(std::sin(w * static_cast<double>(i)) * amplitude * 32767));
  }
  return s;
}

// Writes a 44-byte header and then the 16-bit samples, byte by byte with the lowest first, so the
// result is the same on any machine.
std::string encodeWav(const Sound& sound) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  const auto channels = static_cast<std::uint32_t>(sound.channels);
  const auto rate = static_cast<std::uint32_t>(sound.rate);
  out += "RIFF";
  // Counts what follows this field: 4 for "WAVE", 24 for the format chunk and 8 for the data
  // chunk's header make 36. A second of mono at 44100 Hz gives 36 + 88200.
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(channels);
  u32(rate);
  u32(rate * channels * 2);
  u16(channels * 2);
  u16(16);
  out += "data";
  u32(dataBytes);
  for (std::int16_t v : sound.samples) u16(static_cast<std::uint16_t>(v));
  return out;
}

// Gives out the live record, not a copy: later calls add to it and may drop its oldest entry.
const std::deque<Call>& record() { return state().record; }

void clearRecord() {
  State& s = state();
  std::lock_guard guard(s.lock);
  s.record.clear();
}

void setCallObserver(std::function<void(const Call&)> observer) {
  State& s = state();
  std::lock_guard guard(s.lock);
  s.observer = std::move(observer);
}

std::vector<VoiceState> voices() {
  State& s = state();
  std::lock_guard guard(s.lock);
  std::vector<VoiceState> out;
  for (const Voice& v : s.voices) {
    if (!v.ended) out.push_back({v.id, v.sound});
  }
  return out;
}

bool audible() { return state().device != 0; }

void reset(bool audibleNow) {
  State& s = state();
  // Comes before the lock is taken, because closing waits for the callback. The registered sounds
  // survive a reset, while voices and the record go and instance numbers start over.
  closeDevice(s);
  {
    std::lock_guard guard(s.lock);
    s.voices.clear();
    s.record.clear();
    s.nextInstance = kFirstSoundInstance;
  }
  if (audibleNow) openDevice(s);
}

void advance(double seconds) {
  State& s = state();
  std::lock_guard guard(s.lock);
  for (Voice& v : s.voices) {
    fade(v, seconds * 1000);
    // With a device open the callback already moves the positions; doing it here as well would
    // play through them twice as fast.
    if (!s.device) moveOn(v, seconds);
  }
  // Comes after the loop, so a voice that has just ended is gone when this returns.
  std::erase_if(s.voices, [](const Voice& v) { return v.ended; });
}

namespace detail {
void mix(float* out, int frames, int rate) {
  State& s = state();
  std::lock_guard guard(s.lock);
  for (Voice& v : s.voices) {
    // Voices started without a device have no samples yet, so they are read here to give the mix
    // something to sound.
    if (!v.samples && !v.ended) v.samples = samplesFor(s.sounds[static_cast<std::size_t>(v.sound)]);
  }
  mixLocked(s, out, frames, rate);
}
}  // namespace detail

}  // namespace audio
}  // namespace gm

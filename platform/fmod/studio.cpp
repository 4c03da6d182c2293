/*
 * Keeps two parallel pictures of each instance: a timeline here, which playbackState, release and
 * update go by, and a voice in the mixer, which is what is heard. loadBank fills the event and bus
 * tables, the find calls give out handles that are a table index plus one, and createInstance and
 * start work from those. A change that can affect the sound is stored first and then sent whole to
 * the voice by sendControl. update moves the timelines on by the clock and erases released
 * instances that have ended. Without a device the timelines run just the same, and calls are
 * recorded.
 */
#include "platform/fmod/studio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "platform/win32/files.h"

namespace audio {

namespace {

// Only ASCII letters change, so the bytes of UTF-8 names pass through untouched. Keys of eventIds_
// and buses_ are stored in this form, so lookups must go through here too.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Stands in for an event that names no bus. It must stay lower case to match the keys in buses_.
constexpr std::string_view kMasterBus = "bus:/";

}  // namespace

std::unique_ptr<Studio> Studio::create(StudioOptions options) {
  // The constructor is private, so std::make_unique could not reach it.
  return std::unique_ptr<Studio>(new Studio(std::move(options)));
}

Studio::Studio(StudioOptions options) : options_(std::move(options)) {
  if (!options_.clockMs) {
    // The starting moment is captured once, so the default clock counts milliseconds from the
    // engine's creation.
    options_.clockMs = [start = std::chrono::steady_clock::now()] {
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
  }
  if (options_.liveUpdate) log("fmod live update requested");
  if (!options_.silent) {
    device_ = AudioDevice::open(mixer_);
    if (!device_) log("no audio device: sound runs silent");
  }
  // In the table before any bank loads, so the master bus has handle 1 and a bank that lists it
  // again adds no second entry.
  buses_.emplace_back(kMasterBus, 1.0f);
  // A caller's clock may start at any value; without this the first update would take that whole
  // value as time passed.
  lastUpdateMs_ = nowMs();
}

// The device goes before mixer_, because the audio thread pulls its frames from there.
Studio::~Studio() { device_.reset(); }

void Studio::log(std::string_view line) const {
  if (options_.log) options_.log(line);
}

double Studio::nowMs() const { return options_.clockMs(); }

// Goes by the missing device, not by the option, so calls are recorded as well when no device
// could be opened.
void Studio::record(std::string action, std::string target, std::string name, float value, Vector3 pos) {
  if (!silent()) return;
  calls_.push_back({updates_, std::move(action), std::move(target), std::move(name), value, pos});
}

// A released instance stays in the map until it ends, but counts as gone here, so a call with its
// handle gets InvalidHandle.
Studio::Instance* Studio::find(InstanceId i) {
  auto it = instances_.find(i);
  return it == instances_.end() || it->second.released ? nullptr : &it->second;
}

const Studio::Instance* Studio::find(InstanceId i) const {
  auto it = instances_.find(i);
  return it == instances_.end() || it->second.released ? nullptr : &it->second;
}

std::string Studio::eventPath(const Instance& in) const { return events_[in.event - 1].def.path; }

// Works in two stages: read, parse and load samples into locals, then change the tables. A failure
// in the first stage returns with events, buses and banks as they were.
Result Studio::loadBank(const std::filesystem::path& file, BankId* out) {
  const std::filesystem::path resolved = win32::resolvePath(file.string());
  record("loadBank", file.string());
  std::vector<std::uint8_t> bytes;
  if (!win32::readFile(resolved.string(), bytes)) {
    log("cannot open bank " + file.string());
    return Result::FileNotFound;
  }
  std::error_code ec;
  // Two spellings of one path, say with ".." or through a link, come out equal, so the same file
  // is not loaded twice.
  const auto canonical = std::filesystem::weakly_canonical(resolved, ec);
  if (std::find(banks_.begin(), banks_.end(), canonical) != banks_.end()) return Result::BankAlreadyLoaded;

  BankDefinition def;
  std::string error;
  if (parseBank({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, def, error) != Result::Ok) {
    log("bank " + file.string() + ", " + error);
    return Result::BadBank;
  }
  // Samples first, so that a broken bank adds nothing.
  std::vector<Event> loaded;
  for (auto& e : def.events) {
    Event ev{std::move(e), nullptr};
    if (const Result r = loadSample(ev.def.sample, resolved.parent_path(), ev.sample, error);
        r != Result::Ok) {
      log("bank " + file.string() + ", " + error);
      return r;
    }
    loaded.push_back(std::move(ev));
  }
  for (auto& ev : loaded) {
    const std::string key = lower(ev.def.path);
    if (auto it = eventIds_.find(key); it != eventIds_.end()) {
      // The slot is replaced in place, so an EventId already given out, and the instances made
      // from it, refer to the new event from now on.
      events_[it->second - 1] = std::move(ev);  // a later bank's event stands
    } else {
      events_.push_back(std::move(ev));
      // The size after the push is the index plus one: the first event gets 1, which leaves 0 free
      // for "none".
      eventIds_[key] = static_cast<EventId>(events_.size());
    }
  }
  for (const auto& b : def.buses) {
    const std::string key = lower(b);
    // A bus that several banks share keeps its one entry, and with it the volume already set.
    if (std::none_of(buses_.begin(), buses_.end(), [&](const auto& x) { return x.first == key; })) {
      buses_.emplace_back(key, 1.0f);
    }
  }
  banks_.push_back(canonical);
  if (out) *out = static_cast<BankId>(banks_.size());
  return Result::Ok;
}

Result Studio::loadSampleData(BankId bank) {
  if (bank == 0 || bank > banks_.size()) return Result::InvalidHandle;
  record("loadSampleData", banks_[bank - 1].string());
  return Result::Ok;  // samples are in memory from the bank's load
}

// A miss is recorded too, with "missing" as the name, and leaves 0 in `out`.
Result Studio::findEvent(std::string_view path, EventId& out) {
  out = 0;
  auto it = eventIds_.find(lower(path));
  record("findEvent", std::string(path), it == eventIds_.end() ? "missing" : "");
  if (it == eventIds_.end()) return Result::EventNotFound;
  out = it->second;
  return Result::Ok;
}

Result Studio::findBus(std::string_view path, BusId& out) {
  out = 0;
  const std::string key = lower(path);
  for (std::size_t i = 0; i < buses_.size(); ++i) {
    if (buses_[i].first == key) {
      out = static_cast<BusId>(i + 1);
      return Result::Ok;
    }
  }
  return Result::BusNotFound;
}

Result Studio::setBusVolume(BusId bus, float volume) {
  if (bus == 0 || bus > buses_.size()) return Result::InvalidHandle;
  buses_[bus - 1].second = std::max(0.0f, volume);
  // The record holds the volume as asked for, while the table holds it raised to at least 0:
  // asking for -1 records -1 and stores 0.
  record("setBusVolume", buses_[bus - 1].first, "", volume);
  // Bus volume is folded into each voice's gain, so a change must be sent to them one by one.
  // Released instances that still sound are in the map and follow too.
  for (const auto& [id, in] : instances_) sendControl(id, in);
  return Result::Ok;
}

Result Studio::busVolume(BusId bus, float& out) const {
  if (bus == 0 || bus > buses_.size()) return Result::InvalidHandle;
  out = buses_[bus - 1].second;
  return Result::Ok;
}

Result Studio::createInstance(EventId event, InstanceId& out) {
  out = 0;
  if (event == 0 || event > events_.size()) return Result::InvalidHandle;
  out = nextInstance_++;
  Instance& in = instances_[out];
  in.event = event;
  // Makes playbackState say Stopped and lets release erase an instance that was never started.
  in.head.ended = true;  // stopped until started
  record("createInstance", events_[event - 1].def.path);
  return Result::Ok;
}

// Starting again rewinds to the beginning and clears a pending stop and cue. Pause, volume, pitch,
// parameters and position are kept from before.
Result Studio::start(InstanceId i) {
  Instance* in = find(i);
  if (!in) return Result::InvalidHandle;
  const Event& ev = events_[in->event - 1];
  in->started = true;
  in->stopping = false;
  in->cue = false;
  in->head = {};
  record("start", ev.def.path, "", 0, in->attributes.position);
  if (device_) {
    // At the limit no voice is made, yet the timeline runs on, so the game sees the same states
    // for a sound nobody hears. The max keeps a negative limit from turning into a huge unsigned
    // one.
    if (mixer_.voices() < static_cast<std::size_t>(std::max(0, options_.maxChannels))) {
      mixer_.play(i, ev.sample, ev.def);
    }
    // play is given only the sample and the definition, so the instance's own gain, pitch and
    // pause have to follow here.
    sendControl(i, *in);
  }
  return Result::Ok;
}

Result Studio::stop(InstanceId i, StopMode mode) {
  Instance* in = find(i);
  if (!in) return Result::InvalidHandle;
  record("stop", eventPath(*in), mode == StopMode::Immediate ? "immediate" : "fadeout");
  if (in->head.ended) return Result::Ok;
  // An immediate stop also cuts short a fade that is already running.
  if (mode == StopMode::Immediate) {
    in->head.ended = true;
    in->stopping = false;
    mixer_.stop(i, 0);
  } else if (!in->stopping) {
    // Reached only when no fade is running, so asking again does not start the 100 ms afresh.
    in->stopping = true;
    in->fadeLeftMs = kFadeOutMs;
    mixer_.stop(i, kFadeOutMs);
  }
  return Result::Ok;
}

Result Studio::release(InstanceId i) {
  Instance* in = find(i);
  if (!in) return Result::InvalidHandle;
  record("release", eventPath(*in));
  if (in->head.ended) {
    instances_.erase(i);
  } else {
    in->released = true;  // goes when it ends
  }
  return Result::Ok;
}

Result Studio::setPaused(InstanceId i, bool paused) {
  Instance* in = find(i);
  if (!in) return Result::InvalidHandle;
  in->paused = paused;
  record("setPaused", eventPath(*in), "", paused ? 1.0f : 0.0f);
  sendControl(i, *in);
  return Result::Ok;
}

Result Studio::setVolume(InstanceId i, float volume) {
  Instance* in = find(i);
  if (!in) return Result::InvalidHandle;
  in->volume = std::max(0.0f, volume);
  record("setVolume", eventPath(*in), "", volume);
  sendControl(i, *in);
  return Result::Ok;
}

Result Studio::setPitch(InstanceId i, float pitch) {
  Instance* in = find(i);
  if (!in) return Result::InvalidHandle;
  // A pitch of 0 holds the timeline still, since update multiplies the time passed by it.
  in->pitch = std::max(0.0f, pitch);
  record("setPitch", eventPath(*in), "", pitch);
  sendControl(i, *in);
  return Result::Ok;
}

// Names are matched exactly, case included. The parameter that the event names as its
// pitchParameter changes the sound, through pitchOf.
Result Studio::setParameter(InstanceId i, std::string_view name, float value) {
  Instance* in = find(i);
  if (!in) return Result::InvalidHandle;
  in->parameters.insert_or_assign(std::string(name), value);
  record("setParameter", eventPath(*in), std::string(name), value);
  sendControl(i, *in);
  return Result::Ok;
}

// A parameter that was never set reads as 0 with Ok, so the result does not tell unset from 0.
Result Studio::parameter(InstanceId i, std::string_view name, float& out) const {
  const Instance* in = find(i);
  if (!in) return Result::InvalidHandle;
  auto it = in->parameters.find(name);
  out = it == in->parameters.end() ? 0.0f : it->second;
  return Result::Ok;
}

Result Studio::triggerCue(InstanceId i) {
  Instance* in = find(i);
  if (!in) return Result::InvalidHandle;
  // Stays set until the next start; update passes it to advance as `released` each time.
  in->cue = true;
  // Cleared at once, so that playbackState does not go on saying Sustaining until the next update.
  in->head.sustaining = false;
  record("triggerCue", eventPath(*in));
  mixer_.releaseSustain(i);
  return Result::Ok;
}

Result Studio::set3DAttributes(InstanceId i, const Attributes3D& a) {
  Instance* in = find(i);
  if (!in) return Result::InvalidHandle;
  in->attributes = a;
  record("set3DAttributes", eventPath(*in), "", 0, a.position);
  sendControl(i, *in);
  return Result::Ok;
}

Result Studio::playbackState(InstanceId i, PlaybackState& out) const {
  const Instance* in = find(i);
  if (!in) return Result::InvalidHandle;
  // The order decides where several hold: ended beats stopping, and stopping beats sustaining.
  // Pause is not a state of its own, so a paused instance reports the state it was paused in.
  out = in->head.ended        ? PlaybackState::Stopped
        : in->stopping        ? PlaybackState::Stopping
        : in->head.sustaining ? PlaybackState::Sustaining
                              : PlaybackState::Playing;
  return Result::Ok;
}

Result Studio::setGlobalParameter(std::string_view name, float value) {
  globals_.insert_or_assign(std::string(name), value);
  record("setGlobalParameter", "", std::string(name), value);
  return Result::Ok;
}

Result Studio::globalParameter(std::string_view name, float& out) const {
  auto it = globals_.find(name);
  out = it == globals_.end() ? 0.0f : it->second;
  return Result::Ok;
}

Result Studio::setListener(int index, const Attributes3D& a) {
  if (index != 0) return Result::InvalidHandle;  // the game uses one listener
  listener_ = a;
  record("setListener", "", "", 0, a.position);
  // Distance and pan are measured from the listener, so its move changes the gains of positional
  // voices that did not move themselves.
  for (const auto& [id, in] : instances_) sendControl(id, in);
  return Result::Ok;
}

float Studio::pitchOf(const Instance& in) const {
  const EventDefinition& def = events_[in.event - 1].def;
  float pitch = in.pitch;
  if (!def.pitchParameter.empty()) {
    if (auto it = in.parameters.find(def.pitchParameter); it != in.parameters.end()) {
      // Twelve semitones double the speed: a parameter of 2 with 6 semitones per unit gives 2 * 6
      // / 12 = 1, so a factor of 2. While the parameter is unset the instance's pitch stands
      // alone.
      pitch *= std::exp2(it->second * def.semitonesPerUnit / 12);
    }
  }
  return pitch;
}

// Works out the full control state anew on each call, so callers need not say what changed. Does
// nothing without a device.
void Studio::sendControl(InstanceId id, const Instance& in) {
  if (!device_) return;
  const EventDefinition& def = events_[in.event - 1].def;
  float bus = 1;
  const std::string busKey = def.bus.empty() ? std::string(kMasterBus) : lower(def.bus);
  // A bus name that is not in the table leaves the factor at 1.
  for (const auto& [path, volume] : buses_) {
    if (path == busKey) bus = volume;
  }
  float gain = def.volume * in.volume * bus;
  float pan = 0;
  if (def.positional) {
    const float dx = in.attributes.position.x - listener_.position.x;
    const float dy = in.attributes.position.y - listener_.position.y;
    const float dz = in.attributes.position.z - listener_.position.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Full gain up to minDistance, then a straight line down to silence at maxDistance: with 100
    // and 500, a distance of 300 gives 1 - 200 / 400 = 0.5.
    if (d > def.minDistance)
      gain *= std::max(0.0f, 1 - (d - def.minDistance) / (def.maxDistance - def.minDistance));
    pan = std::clamp(dx / def.maxDistance, -1.0f, 1.0f);
  }
  // Equal power, with the centre at full gain on both sides.
  const float angle = (pan + 1) * std::numbers::pi_v<float> / 4;
  VoiceControl c;
  // Pan 0 gives an angle of 45 degrees and 1 on both sides. Pan 0.5 gives about 0.54 left, while
  // the right would be 1.31 and is capped at 1, so moving off centre only lowers the far side.
  c.left = gain * std::min(1.0f, std::cos(angle) * std::numbers::sqrt2_v<float>);
  c.right = gain * std::min(1.0f, std::sin(angle) * std::numbers::sqrt2_v<float>);
  c.pitch = pitchOf(in);
  c.paused = in.paused;
  mixer_.control(id, c);
}

Result Studio::update() {
  const double now = nowMs();
  // A clock that steps back counts as no time passed, so timelines and fades never run backwards.
  const double dt = std::max(0.0, now - lastUpdateMs_);
  lastUpdateMs_ = now;
  ++updates_;
  for (auto it = instances_.begin(); it != instances_.end();) {
    Instance& in = it->second;
    // Pausing freezes the position and a running fade alike; both go on where they were.
    if (in.started && !in.head.ended && !in.paused) {
      const Event& ev = events_[in.event - 1];
      // Milliseconds become seconds of sample: 16 ms at pitch 2 moves the head by 0.032 s.
      in.head.advance(dt / 1000 * pitchOf(in), ev.sample->seconds(), ev.def.loop, ev.def.sustainStart,
                      ev.def.sustainEnd, in.cue);
      if (in.stopping) {
        // The fade counts clock time, unaffected by pitch.
        in.fadeLeftMs -= dt;
        if (in.fadeLeftMs <= 1e-6) in.head.ended = true;  // clock sums are not exact
      }
      if (in.head.ended) in.stopping = false;
    }
    if (in.released && in.head.ended) {
      // The mixer keeps its own playhead and may lag behind this timeline, so its voice is dropped
      // explicitly before the instance is forgotten.
      mixer_.stop(it->first, 0);
      it = instances_.erase(it);
    } else {
      ++it;
    }
  }
  return Result::Ok;
}

}  // namespace audio

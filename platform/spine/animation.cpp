/*
 * Poses a skeleton from keyed timelines and plays animations on numbered tracks, with crossfades
 * and event callbacks. A track is started with setAnimation, moved by update and written to the
 * skeleton by apply; update touches time and fade progress alone, apply does the posing and then
 * reports events. Between the two, the entry's lastTime, advanced and applied fields record which
 * stretch of time still has to be searched for events. Entry time runs on unwrapped and unclamped,
 * and is folded into the animation's duration at the moment of posing.
 */
#include <cmath>

#include "platform/spine/spine.h"

namespace {

// Result lies in [-180, 180]. fmod leaves a value strictly between -360 and 360, so one correction
// is enough: 340 becomes -20.
float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

// Index of the last key at or before t, or -1 when t lies before the first key.
int keyAt(const spTimeline& timeline, float t) {
  // Keys lie flat, stride floats apiece with the time first, and must be in ascending time order
  // for this search. Of several keys at the same time the last is found; no keys at all gives -1.
  int lo = 0, hi = static_cast<int>(timeline.keys.size()) / timeline.stride;  // answer in [lo - 1, hi)
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (timeline.keys[static_cast<size_t>(mid * timeline.stride)] <= t)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo - 1;
}

// Value v of the key pair around t, linearly between them.
float keyedValue(const spTimeline& timeline, int key, int v, float t, bool angle) {
  const int count = static_cast<int>(timeline.keys.size()) / timeline.stride;
  const float* k0 = &timeline.keys[static_cast<size_t>(key * timeline.stride)];
  // Past the last key its value holds.
  if (key + 1 >= count) return k0[v];
  const float* k1 = k0 + timeline.stride;
  const float span = k1[0] - k0[0];
  const float f = span > 0 ? (t - k0[0]) / span : 1.0f;
  // Angles take the short way round: from 170 to -170 the difference is -340, wrapped to 20, so
  // halfway is 180 and not 0.
  const float diff = angle ? wrapDegrees(k1[v] - k0[v]) : k1[v] - k0[v];
  return k0[v] + diff * f;
}

// Moves the skeleton's current value towards the keyed one by alpha, so the result depends on what
// was applied before; alpha 1 lands on the key. Before the first key the skeleton is left as it
// is.
void applyTimeline(const spTimeline& timeline, spSkeleton* skeleton, float t, float alpha) {
  const int key = keyAt(timeline, t);
  if (key < 0) return;
  switch (timeline.type) {
    case SP_TIMELINE_ROTATE: {
      spBone* bone = skeleton->bones[timeline.index];
      const float target = bone->data->rotation + keyedValue(timeline, key, 1, t, true);
      // Blending also goes the short way. With the bone at 10, a target of 100 and alpha 0.25, it
      // turns to 32.5.
      bone->rotation += wrapDegrees(target - bone->rotation) * alpha;
      break;
    }
    case SP_TIMELINE_TRANSLATE: {
      spBone* bone = skeleton->bones[timeline.index];
      const float tx = bone->data->x + keyedValue(timeline, key, 1, t, false);
      const float ty = bone->data->y + keyedValue(timeline, key, 2, t, false);
      bone->x += (tx - bone->x) * alpha;
      bone->y += (ty - bone->y) * alpha;
      break;
    }
    case SP_TIMELINE_SCALE: {
      spBone* bone = skeleton->bones[timeline.index];
      // Scale keys multiply the setup scale, whereas rotation and translation keys are added to
      // the setup value.
      const float sx = bone->data->scaleX * keyedValue(timeline, key, 1, t, false);
      const float sy = bone->data->scaleY * keyedValue(timeline, key, 2, t, false);
      bone->scaleX += (sx - bone->scaleX) * alpha;
      bone->scaleY += (sy - bone->scaleY) * alpha;
      break;
    }
    case SP_TIMELINE_ALPHA: {
      spSlot* slot = skeleton->slots[timeline.index];
      // This key is an absolute value; the setup pose plays no part.
      slot->a += (keyedValue(timeline, key, 1, t, false) - slot->a) * alpha;
      break;
    }
    case SP_TIMELINE_ATTACHMENT: {
      // Attachments switch at their keys; the animation applied last wins.
      spSlot* slot = skeleton->slots[timeline.index];
      // The key stores an index into timeline.names as a float, negative for no attachment. alpha
      // is not consulted, so the switch is complete even early in a fade.
      const int name = static_cast<int>(timeline.keys[static_cast<size_t>(key * timeline.stride + 1)]);
      if (name < 0) {
        if (slot->attachment) spSlot_setAttachment(slot, nullptr, skeleton->time);
        break;
      }
      const std::string& wanted = timeline.names[static_cast<size_t>(name)];
      if (slot->attachment && slot->attachment->name == wanted) break;  // most frames: nothing changes
      spSlot_setAttachment(slot,
                           spSkeleton_getAttachmentForSlotIndex(skeleton, timeline.index, wanted.c_str()),
                           skeleton->time);
      break;
    }
  }
}

// Folds track time into the animation. Looping, fmod keeps the sign of the time, so -0.75 with
// duration 1 is lifted to 0.25, and a time equal to the duration becomes 0. Otherwise the time is
// held between 0 and the duration.
float localTime(const spAnimation* animation, float time, bool loop) {
  const float d = animation->duration;
  if (loop) {
    // Without this an empty animation would take fmod by zero and pose the skeleton with NaN.
    if (d <= 0) return 0;
    float t = std::fmod(time, d);
    if (t < 0) t += d;
    return t;
  }
  return time < 0 ? 0 : (time > d ? d : time);
}

// Calls the listener for every keyed event whose place on the track's unwrapped
// time line lies in the span travelled from `from` to `to` (from itself only
// when inclusive), in the order the time passes them.
void fireEvents(spAnimationState* state, int trackIndex, spTrackEntry* entry, float from, float to,
                bool inclusive) {
  spAnimation* animation = entry->animation;
  if (!state->listener || animation->events.empty()) return;
  // The start is excluded and the end included, so spans that follow one another neither repeat an
  // event on their common boundary nor lose it.
  const auto inSpan = [&](float p) {
    if (from <= to) return (p > from || (inclusive && p == from)) && p <= to;
    return (p < from || (inclusive && p == from)) && p >= to;
  };
  const auto fire = [&](spEvent& event) {
    // The listener may call back into the state. Entries are reused, so the same address can hold
    // another animation afterwards; that is why both the entry and its animation are compared.
    state->listener(state, trackIndex, SP_ANIMATION_EVENT, &event);
    // A listener that replaced the animation ends the old one's events.
    return state->tracks[trackIndex] == entry && entry->animation == animation;
  };
  auto& events = animation->events;
  const int n = static_cast<int>(events.size());
  const float d = animation->duration;
  // Without looping an event has one place, its own time. Calls follow the order of the events
  // vector, reversed when running backwards, so it must be sorted by time.
  if (!entry->loop || d <= 0) {
    if (from <= to) {
      for (int i = 0; i < n; ++i)
        if (inSpan(events[static_cast<size_t>(i)].time) && !fire(events[static_cast<size_t>(i)])) return;
    } else {
      for (int i = n - 1; i >= 0; --i)
        if (inSpan(events[static_cast<size_t>(i)].time) && !fire(events[static_cast<size_t>(i)])) return;
    }
    return;
  }
  constexpr double kMaxCycles = 64;  // a huge step fires each event at most this often
  // Cycle c puts an event at c * d + its time, and cycles go negative below zero. With duration 1,
  // going from 0 to -0.25 visits cycles 0 and -1, and an event at 0.75 in cycle -1 lands on -0.25.
  const double cFrom = std::floor(from / d), cTo = std::floor(to / d);
  if (from <= to) {
    for (double c = cFrom; c <= cTo && c - cFrom < kMaxCycles; ++c)
      for (int i = 0; i < n; ++i) {
        spEvent& event = events[static_cast<size_t>(i)];
        if (inSpan(static_cast<float>(c * d + event.time)) && !fire(event)) return;
      }
  } else {
    for (double c = cFrom; c >= cTo && cFrom - c < kMaxCycles; --c)
      for (int i = n - 1; i >= 0; --i) {
        spEvent& event = events[static_cast<size_t>(i)];
        if (inSpan(static_cast<float>(c * d + event.time)) && !fire(event)) return;
      }
  }
}

}  // namespace

void spAnimation_mix(const spAnimation* self, spSkeleton* skeleton, float time, bool loop, float alpha) {
  // One local time serves all timelines, so the channels of a pose agree.
  const float t = localTime(self, time, loop);
  for (const auto& timeline : self->timelines) applyTimeline(timeline, skeleton, t, alpha);
}

// ---------------------------------------------------------------- state data

spAnimationStateData* spAnimationStateData_create(spSkeletonData* skeletonData) {
  auto* self = new spAnimationStateData;
  self->skeletonData = skeletonData;
  return self;
}

void spAnimationStateData_dispose(spAnimationStateData* self) { delete self; }

void spAnimationStateData_setMix(spAnimationStateData* self, const spAnimation* from, const spAnimation* to,
                                 float duration) {
  // A pair is directional: from a to b and from b to a are separate entries. Updating in place
  // keeps one entry per pair, which getMix relies on as it returns the first match.
  for (auto& mix : self->mixes)
    if (mix.from == from && mix.to == to) {
      mix.duration = duration;
      return;
    }
  self->mixes.push_back({from, to, duration});
}

bool spAnimationStateData_setMixByName(spAnimationStateData* self, const char* fromName, const char* toName,
                                       float duration) {
  if (!self->skeletonData) return false;
  const spAnimation* from = spSkeletonData_findAnimation(self->skeletonData, fromName);
  const spAnimation* to = spSkeletonData_findAnimation(self->skeletonData, toName);
  // An unknown name stores nothing and reports false.
  if (!from || !to) return false;
  spAnimationStateData_setMix(self, from, to, duration);
  return true;
}

float spAnimationStateData_getMix(const spAnimationStateData* self, const spAnimation* from,
                                  const spAnimation* to) {
  for (const auto& mix : self->mixes)
    if (mix.from == from && mix.to == to) return mix.duration;
  return self->defaultMix;
}

// ---------------------------------------------------------------- state

spAnimationState* spAnimationState_create(spAnimationStateData* data) {
  auto* self = new spAnimationState;
  self->data = data;
  return self;
}

void spAnimationState_dispose(spAnimationState* self) { delete self; }

void spAnimationState_update(spAnimationState* self, float delta) {
  for (int i = 0; i < self->tracksCount; ++i) {
    spTrackEntry* entry = self->tracks[i];
    if (!entry) continue;
    // The span for events starts where the last apply left the track, or where
    // the owner put its time since.
    if (!entry->advanced) entry->lastTime = entry->time;
    entry->advanced = true;
    entry->time += delta;
    if (spTrackEntry* previous = entry->previous) {
      // The outgoing animation keeps moving while it fades.
      previous->time += delta;
      // The fade counts elapsed time whatever its direction, so a track running backwards fades in
      // too.
      entry->mixTime += std::fabs(delta);
      if (entry->mixTime >= entry->mixDuration) entry->previous = nullptr;
    }
  }
}

void spAnimationState_apply(spAnimationState* self, spSkeleton* skeleton) {
  for (int i = 0; i < self->tracksCount; ++i) {
    spTrackEntry* entry = self->tracks[i];
    if (!entry || !entry->animation) continue;
    float alpha = 1;
    if (const spTrackEntry* previous = entry->previous) {
      // Order matters: the outgoing pose goes on at full weight, then the incoming one pulls it
      // over by alpha. After 0.1 of a 0.4 fade alpha is 0.25.
      spAnimation_mix(previous->animation, skeleton, previous->time, previous->loop, 1);
      alpha = entry->mixDuration > 0 ? entry->mixTime / entry->mixDuration : 1;
      if (alpha > 1) alpha = 1;
    }
    spAnimation_mix(entry->animation, skeleton, entry->time, entry->loop, alpha);
    // The first apply includes its starting point, so an event at time 0 fires. Repeating apply
    // with the time unchanged gives an empty span and fires nothing.
    const float from = entry->lastTime, to = entry->time;
    const bool inclusive = !entry->applied;
    entry->lastTime = entry->time;
    entry->applied = true;
    entry->advanced = false;
    // Comes last, after the entry's bookkeeping, because a listener may replace the animation or
    // reset this entry.
    fireEvents(self, i, entry, from, to, inclusive);
  }
}

// Starts an animation at time 0, or returns null for no animation or a track out of range, leaving
// the track as it was. The returned entry lives in the state's own store, two per track, and later
// calls on that track overwrite it.
spTrackEntry* spAnimationState_setAnimation(spAnimationState* self, int trackIndex, spAnimation* animation,
                                            bool loop) {
  if (!animation || trackIndex < 0 || trackIndex >= self->tracksCount) return nullptr;
  spTrackEntry* current = self->tracks[trackIndex];
  spTrackEntry* slots = self->entryStore[trackIndex];
  // The new entry takes the store slot the current entry does not hold; the
  // current one, if any, may stay on as the entry fading out.
  spTrackEntry* entry = current == &slots[0] ? &slots[1] : &slots[0];
  const float mix = current && current->animation
                        ? spAnimationStateData_getMix(self->data, current->animation, animation)
                        : 0;
  // A fade still running loses its oldest animation here. Its entry is the slot about to be
  // reused, so keeping the pointer would make the two entries refer to each other.
  if (current) current->previous = nullptr;
  *entry = spTrackEntry{};
  entry->animation = animation;
  entry->loop = loop;
  // Information for the owner; playback here does not stop at it.
  entry->endTime = animation->duration;
  // Without a mix time previous stays null and the new animation applies at full weight at once.
  if (mix > 0) {
    entry->mixDuration = mix;
    entry->previous = current;
  }
  self->tracks[trackIndex] = entry;
  return entry;
}

spTrackEntry* spAnimationState_setAnimationByName(spAnimationState* self, int trackIndex,
                                                  const char* animationName, bool loop) {
  if (!self->data || !self->data->skeletonData) return nullptr;
  spAnimation* animation = spSkeletonData_findAnimation(self->data->skeletonData, animationName);
  return animation ? spAnimationState_setAnimation(self, trackIndex, animation, loop) : nullptr;
}

spTrackEntry* spAnimationState_getCurrent(const spAnimationState* self, int trackIndex) {
  return trackIndex >= 0 && trackIndex < self->tracksCount ? self->tracks[trackIndex] : nullptr;
}

void spAnimationState_clearTrack(spAnimationState* self, int trackIndex) {
  // The skeleton keeps its last pose, and the next animation on this track starts without a fade.
  if (trackIndex >= 0 && trackIndex < self->tracksCount) self->tracks[trackIndex] = nullptr;
}

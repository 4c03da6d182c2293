/*
 * Plays small animations on a two-bone rig and checks the resulting pose, the crossfades, the
 * track entries and the events. The rig is read from an embedded JSON text, and the fixture builds
 * a fresh skeleton from it for each test. Pose tests call spAnimation_mix directly; the others go
 * through an animation state, with update before apply as in normal playback. Event tests install
 * a listener that writes to a global list, which they clear before use.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/spine/spine.h"
#include "platform/spine/test_util.h"

namespace {

using spine::test::Owned;
using spine::test::readData;

// Setup rotation of "arm" is 10, so expected angles are the key plus 10. The rotate keys of
// "swing" and the events of "beat" are listed out of time order, and the expectations hold only if
// reading sorts them. The lone rotate key at 1 gives "beat" a length beyond its last event at
// 0.75. Its "crack" event overrides the default float 7 with 9.
const char* kRig = R"({
  "bones": [ {"name": "root"}, {"name": "arm", "parent": "root", "rotation": 10} ],
  "slots": [ {"name": "s", "bone": "arm", "attachment": "a"} ],
  "skins": [ {"name": "default", "attachments": { "s": {
    "a": {"type": "boundingbox", "vertices": [0,0, 1,0, 1,1]},
    "b": {"type": "boundingbox", "vertices": [0,0, 2,0, 2,2]} } } } ],
  "events": { "stomp": {"string": "stomp", "float": 2.5},
              "crack": {"string": "crack", "float": 7},
              "plain": {} },
  "animations": {
    "swing": {
      "bones": { "arm": {
        "rotate": [ {"time": 1, "angle": 90}, {"time": 0, "angle": 0} ],
        "translate": [ {"time": 0}, {"time": 1, "x": 10, "y": -20} ],
        "scale": [ {"time": 0}, {"time": 1, "x": 2, "y": 3} ] } },
      "slots": { "s": {
        "alpha": [ {"time": 0, "alpha": 1}, {"time": 1, "alpha": 0} ],
        "attachment": [ {"time": 0, "name": "a"}, {"time": 0.5, "name": "b"}, {"time": 0.75, "name": null} ] } } },
    "wrap": { "bones": { "arm": { "rotate": [ {"time": 0, "angle": 170}, {"time": 1, "angle": -170} ] } } },
    "late": { "bones": { "arm": { "rotate": [ {"time": 0.5, "angle": 40}, {"time": 1, "angle": 80} ] } } },
    "zero": { "bones": { "arm": { "rotate": [ {"time": 0, "angle": 0}, {"time": 1, "angle": 0} ] } } },
    "rise": { "bones": { "arm": { "rotate": [ {"time": 0, "angle": 90}, {"time": 1, "angle": 90} ] } } },
    "beat": {
      "bones": { "arm": { "rotate": [ {"time": 1, "angle": 0} ] } },
      "events": [ {"time": 0.5, "name": "stomp"}, {"time": 0, "name": "crack", "float": 9},
                  {"time": 0.75, "name": "plain"} ] }
  }
})";

// Members are destroyed in reverse order, so the skeleton goes before the data it was created
// from. arm and slot point into the skeleton and are not owned.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = readData(kRig);
    ASSERT_TRUE(data);
    skeleton.reset(spSkeleton_create(data.get()));
    arm = spSkeleton_findBone(skeleton.get(), "arm");
    slot = spSkeleton_findSlot(skeleton.get(), "s");
  }
  spAnimation* animation(const char* name) { return spSkeletonData_findAnimation(data.get(), name); }

  Owned<spSkeletonData> data;
  Owned<spSkeleton> skeleton;
  spBone* arm = nullptr;
  spSlot* slot = nullptr;
};

// Expected values are the final pose, setup included, not the raw keys.
struct KeyCase {
  float time;
  bool loop;
  float rotation, x, y, scaleX, scaleY, alpha;
  const char* attachment;  // null: none
};

TEST_F(AnimationTest, KeyedValuesBetweenKeys) {
  // At 0.25 the rotation is 10 + 90 / 4 = 32.5 and scaleY is 1 + 2 / 4 = 1.5. At 0.8 the null key
  // at 0.75 has already removed the attachment.
  const KeyCase cases[] = {
      {0, false, 10, 0, 0, 1, 1, 1, "a"},
      {0.25f, false, 32.5f, 2.5f, -5, 1.25f, 1.5f, 0.75f, "a"},
      {0.5f, false, 55, 5, -10, 1.5f, 2, 0.5f, "b"},
      {0.8f, false, 82, 8, -16, 1.8f, 2.6f, 0.2f, nullptr},
      {2, false, 100, 10, -20, 2, 3, 0, nullptr},                // past the end: the last key holds
      {1.25f, true, 32.5f, 2.5f, -5, 1.25f, 1.5f, 0.75f, "a"},   // looping wraps
      {-0.75f, true, 32.5f, 2.5f, -5, 1.25f, 1.5f, 0.75f, "a"},  // and wraps below zero
  };
  const spAnimation* swing = animation("swing");
  ASSERT_TRUE(swing);
  EXPECT_FLOAT_EQ(swing->duration, 1);
  for (const KeyCase& c : cases) {
    // Starting from the setup pose keeps one case from leaning on the pose left by another.
    spSkeleton_setToSetupPose(skeleton.get());
    spAnimation_mix(swing, skeleton.get(), c.time, c.loop, 1);
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(arm->rotation, c.rotation, 1e-3);
    EXPECT_NEAR(arm->x, c.x, 1e-4);
    EXPECT_NEAR(arm->y, c.y, 1e-4);
    EXPECT_NEAR(arm->scaleX, c.scaleX, 1e-4);
    EXPECT_NEAR(arm->scaleY, c.scaleY, 1e-4);
    EXPECT_NEAR(slot->a, c.alpha, 1e-4);
    if (c.attachment) {
      ASSERT_TRUE(slot->attachment);
      EXPECT_EQ(slot->attachment->name, c.attachment);
    } else {
      EXPECT_EQ(slot->attachment, nullptr);
    }
  }
}

TEST_F(AnimationTest, RotationTakesTheShortWayAndKeysLeaveEarlierTimesAlone) {
  // The keys 170 and -170 are 20 degrees apart the short way, so halfway is 180. Interpolating the
  // plain numbers would give 0 and a final rotation of 10. The check folds full turns away, since
  // -170 and 190 are the same pose.
  spAnimation_mix(animation("wrap"), skeleton.get(), 0.5f, false, 1);
  EXPECT_NEAR(std::fmod(arm->rotation + 360, 360.0f), 190, 1e-3);  // setup 10 + 180

  spSkeleton_setToSetupPose(skeleton.get());
  // A value unlike the setup rotation shows that a time before the first key, 0.5, writes nothing,
  // not even the setup pose.
  arm->rotation = 33;
  spAnimation_mix(animation("late"), skeleton.get(), 0.25f, false, 1);
  EXPECT_FLOAT_EQ(arm->rotation, 33);
  spAnimation_mix(animation("late"), skeleton.get(), 0.75f, false, 1);
  // Halfway between 40 and 80 is 60, plus the setup 10.
  EXPECT_NEAR(arm->rotation, 70, 1e-3);
}

TEST_F(AnimationTest, CrossfadeMixesFromThePreviousAnimation) {
  Owned<spAnimationStateData> stateData(spAnimationStateData_create(data.get()));
  ASSERT_TRUE(spAnimationStateData_setMixByName(stateData.get(), "zero", "rise", 0.4f));
  // An unknown animation name is refused.
  EXPECT_FALSE(spAnimationStateData_setMixByName(stateData.get(), "zero", "nothing", 1));
  Owned<spAnimationState> state(spAnimationState_create(stateData.get()));

  spAnimationState_setAnimationByName(state.get(), 0, "zero", true);
  spAnimationState_update(state.get(), 0.1f);
  spAnimationState_apply(state.get(), skeleton.get());
  // With nothing to fade from, "zero" applies at full weight and gives the setup angle.
  EXPECT_NEAR(arm->rotation, 10, 1e-3);

  spTrackEntry* entry = spAnimationState_setAnimationByName(state.get(), 0, "rise", true);
  ASSERT_TRUE(entry);
  EXPECT_FLOAT_EQ(entry->mixDuration, 0.4f);
  // "zero" holds the arm at 10 and "rise" at 100, so alpha 0.25 gives 10 + 90 / 4 = 32.5. Each
  // apply first puts "zero" back at full weight, so the steps do not build on one another.
  const float expected[] = {32.5f, 55, 77.5f, 100, 100};  // a quarter more each 0.1 s
  for (float rotation : expected) {
    spAnimationState_update(state.get(), 0.1f);
    spAnimationState_apply(state.get(), skeleton.get());
    EXPECT_NEAR(arm->rotation, rotation, 1e-3);
  }
  // A finished fade lets go of the outgoing entry.
  EXPECT_EQ(entry->previous, nullptr);

  // Without a mix entry the default mix applies; a track running backwards
  // still fades forward.
  stateData->defaultMix = 0.2f;
  spAnimationState_setAnimationByName(state.get(), 0, "zero", true);
  spAnimationState_update(state.get(), -0.1f);
  spAnimationState_apply(state.get(), skeleton.get());
  // Half of the 0.2 fade is done: midway between 100 and 10.
  EXPECT_NEAR(arm->rotation, 55, 1e-3);
  spAnimationState_update(state.get(), -0.1f);
  spAnimationState_apply(state.get(), skeleton.get());
  EXPECT_NEAR(arm->rotation, 10, 1e-3);
}

TEST_F(AnimationTest, TrackEntries) {
  Owned<spAnimationStateData> stateData(spAnimationStateData_create(data.get()));
  Owned<spAnimationState> state(spAnimationState_create(stateData.get()));
  // A new state starts with every track empty.
  for (int track = 0; track < SP_MAX_TRACKS; ++track)
    EXPECT_EQ(spAnimationState_getCurrent(state.get(), track), nullptr) << track;
  // Both refused calls, an unknown name and a track one past the last, must leave track 0 empty.
  EXPECT_EQ(spAnimationState_setAnimationByName(state.get(), 0, "nothing", true), nullptr);
  EXPECT_EQ(spAnimationState_setAnimation(state.get(), SP_MAX_TRACKS, animation("swing"), true), nullptr);
  EXPECT_EQ(state->tracks[0], nullptr);

  spTrackEntry* entry = spAnimationState_setAnimationByName(state.get(), 0, "swing", false);
  ASSERT_EQ(entry, state->tracks[0]);
  EXPECT_FLOAT_EQ(entry->endTime, 1);
  for (int i = 0; i < 6; ++i) spAnimationState_update(state.get(), 0.25f);
  EXPECT_FLOAT_EQ(entry->time, 1.5f);  // not clamped: the owner compares it with endTime
  spAnimationState_update(state.get(), -0.5f);
  // Stepping back starts from the unclamped 1.5, not from the end of the animation.
  EXPECT_FLOAT_EQ(entry->time, 1);
  spAnimationState_clearTrack(state.get(), 0);
  EXPECT_EQ(spAnimationState_getCurrent(state.get(), 0), nullptr);
}

// ---------------------------------------------------------------- events

struct Fired {
  std::string name;
  float floatValue;
  std::string string;  // "<null>" when unset
  int track;
};
// The listener receives no data of the test's own, so it reports through this global.
std::vector<Fired> fired;

// Returns void, which ASSERT_EQ needs. Strings are copied, so the list does not depend on the
// event staying alive.
void record(spAnimationState*, int track, spEventType type, spEvent* event) {
  ASSERT_EQ(type, SP_ANIMATION_EVENT);
  fired.push_back(
      {event->data->name, event->floatValue, event->stringValue ? event->stringValue : "<null>", track});
}

std::vector<std::string> names() {
  std::vector<std::string> out;
  for (const auto& f : fired) out.push_back(f.name);
  return out;
}

// Event names are expected in the order they fire over the whole run, not per step.
struct EventCase {
  const char* label;
  bool loop;
  std::vector<float> deltas;  // one update and apply each
  std::vector<std::string> expected;
};

TEST_F(AnimationTest, EventsFireOnceAsTimePassesThem) {
  // Both ends of a run count. The step of 2.5 starts on "crack" at 0 and ends exactly on "stomp"
  // at 2.5, firing eight events in one apply. Backwards, "plain" is met at -0.25, "stomp" at -0.5
  // and "crack" at -1. Standing still fires the event at 0 once, on the first apply.
  const EventCase cases[] = {
      {"forward once", false, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, {"crack", "stomp", "plain"}},
      {"forward looping",
       true,
       {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
       {"crack", "stomp", "plain", "crack", "stomp", "plain", "crack"}},
      {"one long step",
       true,
       {2.5f},
       {"crack", "stomp", "plain", "crack", "stomp", "plain", "crack", "stomp"}},
      {"backwards looping", true, {-0.25f, -0.25f, -0.25f, -0.25f}, {"crack", "plain", "stomp", "crack"}},
      {"backwards once", false, {-0.25f, -0.25f}, {"crack"}},
      {"standing still", true, {0, 0, 0}, {"crack"}},
  };
  Owned<spAnimationStateData> stateData(spAnimationStateData_create(data.get()));
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A new state per case gives an entry that has not been applied yet, which the event at 0
    // depends on.
    Owned<spAnimationState> state(spAnimationState_create(stateData.get()));
    state->listener = record;
    fired.clear();
    spAnimationState_setAnimationByName(state.get(), 0, "beat", c.loop);
    for (float delta : c.deltas) {
      spAnimationState_update(state.get(), delta);
      spAnimationState_apply(state.get(), skeleton.get());
      spAnimationState_apply(state.get(), skeleton.get());  // a second apply fires nothing new
    }
    EXPECT_EQ(names(), c.expected);
  }
}

TEST_F(AnimationTest, EventValuesAndTimeSetByTheOwner) {
  Owned<spAnimationStateData> stateData(spAnimationStateData_create(data.get()));
  Owned<spAnimationState> state(spAnimationState_create(stateData.get()));
  state->listener = record;
  fired.clear();
  spTrackEntry* entry = spAnimationState_setAnimationByName(state.get(), 0, "beat", false);
  // No update is needed for "crack" at time 0: the first apply includes its starting point.
  spAnimationState_apply(state.get(), skeleton.get());
  // Held at the last frame and run backwards, the way a drawable holds an animation.
  entry->time = entry->endTime - 0.001f;
  for (int i = 0; i < 4; ++i) {
    spAnimationState_update(state.get(), -0.3f);
    spAnimationState_apply(state.get(), skeleton.get());
  }
  // Must stop the test on a mismatch, because the checks below index into the list.
  ASSERT_EQ(names(), (std::vector<std::string>{"crack", "plain", "stomp", "crack"}));
  EXPECT_FLOAT_EQ(fired[0].floatValue, 9);  // the key's own value
  EXPECT_EQ(fired[0].string, "crack");
  EXPECT_EQ(fired[1].string, "<null>");
  EXPECT_FLOAT_EQ(fired[2].floatValue, 2.5f);  // the event's default
  EXPECT_EQ(fired[2].string, "stomp");
  EXPECT_EQ(fired[3].track, 0);

  // A time restored after starting an animation does not replay what lies before it.
  fired.clear();
  entry = spAnimationState_setAnimationByName(state.get(), 0, "beat", false);
  entry->time = 0.6f;
  // The span runs from 0.6 to 0.85, so "plain" at 0.75 fires while "crack" at 0 and "stomp" at 0.5
  // stay silent.
  spAnimationState_update(state.get(), 0.25f);
  spAnimationState_apply(state.get(), skeleton.get());
  EXPECT_EQ(names(), std::vector<std::string>{"plain"});
}

}  // namespace

#include "platform/gamemaker/runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/runner.h"

namespace gm {
namespace {

std::vector<std::string> events;

void note(const std::string& what) { events.push_back(what); }

// Records every event it receives, tagged with its depth.
class objRecorder : public Object<objRecorder> {
 public:
  std::string tag() const { return std::to_string(static_cast<int>(depth)) + ":"; }
  void create() override {
    note(tag() + "create");
    alarm_set(0, 1);
  }
  void beginStep() override { note(tag() + "beginStep"); }
  void alarm(int index) override { note(tag() + "alarm" + std::to_string(index)); }
  void step() override { note(tag() + "step"); }
  void endStep() override { note(tag() + "endStep"); }
  void draw() override { note(tag() + "draw"); }
  void drawGui() override { note(tag() + "drawGui"); }
  void drawEnd() override { note(tag() + "drawEnd"); }
  void asyncHttp() override { note(tag() + "async" + string(async_load())); }
};

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    room_clear_instances();
    events.clear();
  }
  void TearDown() override { room_clear_instances(); }
};

TEST_F(RuntimeTest, EventOrderWithinAFrame) {
  room_add_instance<objRecorder>(0, 0, 0, 0);
  room_add_instance<objRecorder>(0, 0, 0, 10);
  Runner runner;
  runner.start();
  async_queue(Event::AsyncHttp, 7);
  runner.step();
  // Instances take events in creation order; drawing goes by depth, deepest first.
  const std::vector<std::string> expected = {
      "0:create", "10:create", "0:async7",   "10:async7", "0:beginStep", "10:beginStep",
      "0:alarm0", "10:alarm0", "0:step",     "10:step",   "0:endStep",   "10:endStep",
      "10:draw",  "0:draw",    "10:drawGui", "0:drawGui", "10:drawEnd",  "0:drawEnd",
  };
  EXPECT_EQ(events, expected);
  EXPECT_EQ(async_load(), -1);
}

// Arms alarm 0 at creation or in the step of a given frame, and notes the
// frame in which the alarm fires.
class objAlarmed : public Object<objAlarmed> {
 public:
  static inline double armAtCreate = -1;
  static inline long armInStepOfFrame = -1;
  static inline double armInStepSteps = 0;
  void create() override {
    if (armAtCreate >= 0) alarm_set(0, armAtCreate);
  }
  void alarm(int index) override {
    note("alarm" + std::to_string(index) + "@" + std::to_string(frame) + ":" + string(alarm_get(index)));
  }
  void step() override {
    ++frame;
    if (frame == armInStepOfFrame) alarm_set(0, armInStepSteps);
  }
  long frame = 0;
};

TEST_F(RuntimeTest, AlarmsFireOnTheStepTheyRunOutAndStayInactive) {
  struct Case {
    double atCreate;
    long inStepOfFrame;
    double inStepSteps;
    std::vector<std::string> fired;  // frame counted by the step events before the alarm
  };
  const Case cases[] = {
      {1, -1, 0, {"alarm0@0:-1"}},  // fires in the first frame, before its step
      {3, -1, 0, {"alarm0@2:-1"}},  // three steps after creation
      {0, -1, 0, {}},               // zero is no alarm
      {-1, 2, 1, {"alarm0@2:-1"}},  // set in a step: fires in the next step, before its step event
      {-1, 2, 0, {}},
  };
  for (const Case& c : cases) {
    events.clear();
    room_clear_instances();
    objAlarmed::armAtCreate = c.atCreate;
    objAlarmed::armInStepOfFrame = c.inStepOfFrame;
    objAlarmed::armInStepSteps = c.inStepSteps;
    room_add_instance<objAlarmed>(0);
    Runner runner;
    runner.start();
    runner.step(8);
    EXPECT_EQ(events, c.fired) << "create " << c.atCreate << ", step " << c.inStepOfFrame;
  }
}

// Alarmed in each of its first two steps; its child and a type without a
// scope of their own are alarmed alike.
class objScoped : public Object<objScoped> {
 public:
  void create() override { alarm_set(0, 1); }
  void alarm(int index) override;
  int fired = 0;
};
class objScopedChild : public Object<objScopedChild, objScoped> {};
void objScoped::alarm(int index) {
  const std::string type = &object() == &objScopedChild::type() ? "ScopedChild" : "Scoped";
  note(type + " " + string(x) + " alarm" + std::to_string(index));
  if (++fired < 2) alarm_set(0, 1);
}
class objUnscoped : public Object<objUnscoped> {
 public:
  void create() override { alarm_set(0, 1); }
  void alarm(int) override { note("Unscoped alarm0"); }
};

TEST_F(RuntimeTest, AnAlarmScopeHoldsItsTypesAlarmsOfOneStep) {
  struct Scope {
    Scope() {
      setAlarmScope(objScoped::type(), [](const std::function<void()>& alarms) {
        note("(");
        alarms();
        note(")");
      });
    }
    ~Scope() { setAlarmScope(objScoped::type(), nullptr); }
  } scope;
  Runner runner;
  runner.start();
  instance_create_depth<objScoped>(1, 0, 0);
  instance_create_depth<objUnscoped>(0, 0, 0);
  instance_create_depth<objScopedChild>(2, 0, 0);
  instance_create_depth<objScoped>(3, 0, 0);
  runner.step();
  // Each type's members in their own scope: the child's under its parent's.
  const std::vector<std::string> first = {
      "(", "Scoped 1 alarm0", "Scoped 3 alarm0", ")", "Unscoped alarm0", "(", "ScopedChild 2 alarm0", ")"};
  EXPECT_EQ(events, first);
  events.clear();
  runner.step();
  EXPECT_EQ(events, (std::vector<std::string>{"(", "Scoped 1 alarm0", "Scoped 3 alarm0", ")", "(",
                                              "ScopedChild 2 alarm0", ")"}));
  // With no scope the alarms run as before.
  setAlarmScope(objScoped::type(), nullptr);
  events.clear();
  instance_create_depth<objScoped>(4, 0, 0);
  runner.step();
  EXPECT_EQ(events, (std::vector<std::string>{"Scoped 4 alarm0"}));
}

// A type that declares its scope takes it when it registers, on first use,
// so it keeps its place after the types used before it.
class objEarly : public Object<objEarly> {};
class objDeclaresScope : public Object<objDeclaresScope> {
 public:
  static void alarmsOfOneStep(const std::function<void()>& alarms) { alarms(); }
};

TEST(AlarmScopes, ADeclaredScopeComesWithTheTypeInItsOrderOfFirstUse) {
  const int early = objEarly::type().index;
  const ObjectType& declared = objDeclaresScope::type();
  EXPECT_GT(declared.index, early);
  EXPECT_EQ(declared.alarmScope, &objDeclaresScope::alarmsOfOneStep);
  EXPECT_EQ(objEarly::type().alarmScope, nullptr);
}

// Room 0: asks for two rooms in its first step.
class objLeaver : public Object<objLeaver> {
 public:
  void step() override {
    note("step");
    room_goto(1);
    room_goto(2);
  }
  void endStep() override { note("endStep"); }
  void draw() override { note("draw"); }
  void roomEnd() override { note("roomEnd"); }
  void cleanUp() override { note("cleanUp"); }
  void destroy() override { note("destroy"); }
};

class objArrival : public Object<objArrival> {
 public:
  void create() override { note("arrival create in room " + string(room())); }
};

TEST_F(RuntimeTest, RoomGotoTwiceGoesToTheLastRoomAfterThePhase) {
  room_add_instance<objLeaver>(0);
  room_add_instance<objArrival>(1);
  room_add_instance<objArrival>(2);
  Runner runner;
  runner.start();
  runner.step();
  // The rest of the frame is skipped; room end, then clean-up (no destroy
  // event), then the new room's creates.
  const std::vector<std::string> expected = {"step", "roomEnd", "cleanUp", "arrival create in room 2"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(room(), 2);
  EXPECT_FALSE(instance_exists<objLeaver>());
  EXPECT_EQ(instance_number<objArrival>(), 1);
}

class objVictim : public Object<objVictim> {
 public:
  void destroy() override { note("destroy, counted " + string(instance_number<objVictim>())); }
  void cleanUp() override { note("cleanUp"); }
  void step() override { note("victim step"); }
};

class objKiller : public Object<objKiller> {
 public:
  void step() override {
    auto& a = instance_create_depth<objVictim>(0, 0, 0);
    auto& b = instance_create_depth<objVictim>(0, 0, 0);
    instance_destroy(a.id());
    note("a exists " + string(instance_exists(a.id())) + ", number " + string(instance_number<objVictim>()));
    with<objVictim>([](objVictim& v) { note("with sees " + string(v.id() - kFirstInstanceId)); });
    // Its own destruction: the rest of the event still runs.
    instance_destroy();
    note("after own destroy, exists " + string(instance_exists(id())) + ", x " + string(x));
    instance_destroy(b);
  }
  void destroy() override { note("killer destroy"); }
};

TEST_F(RuntimeTest, InstanceDestroyLetsTheEventFinish) {
  room_add_instance<objKiller>(0, 5, 0);
  Runner runner;
  runner.start();
  runner.step();
  const std::vector<std::string> expected = {
      "destroy, counted 2",   "cleanUp",
      "a exists 0, number 1", "with sees 2",  // ids: killer 0, a 1, b 2
      "killer destroy",       "after own destroy, exists 0, x 5",
      "destroy, counted 1",   "cleanUp",
  };
  EXPECT_EQ(events, expected);
  runner.step(2);  // the destroyed victims never step
  EXPECT_EQ(events.size(), expected.size());
  EXPECT_EQ(instance_number(all), 0);
}

class objPlaced : public Object<objPlaced> {
 public:
  void create() override { note("placed create " + string(x)); }
};

class objTileKind : public Object<objTileKind, objPlaced> {
 public:
  void create() override {
    Parent::create();  // event_inherited
    note("tile create " + string(x));
  }
};

TEST_F(RuntimeTest, WithBlocksIncludeChildObjects) {
  Runner runner;
  runner.start();
  auto& outer = instance_create_depth<objPlaced>(1, 0, 0);
  instance_create_depth<objTileKind>(2, 0, 0);
  instance_create_depth<objPlaced>(3, 0, 0);
  instance_create_depth<objTileKind>(4, 0, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"placed create 1", "placed create 2", "tile create 2",
                                              "placed create 3", "placed create 4", "tile create 4"}));

  struct Case {
    double target;
    std::vector<double> visited;
  };
  const Case cases[] = {
      {objPlaced::index(), {1, 2, 3, 4}},
      {objTileKind::index(), {2, 4}},
      {outer.id(), {1}},
      {all, {1, 2, 3, 4}},
      {noone, {}},
  };
  for (const Case& c : cases) {
    std::vector<double> seen;
    with(outer, [&](Instance&) {
      with(c.target, [&](Instance& i) {
        EXPECT_EQ(self(), &i);
        EXPECT_EQ(other(), &outer);
        seen.push_back(i.x);
      });
    });
    EXPECT_EQ(seen, c.visited) << c.target;
  }
  EXPECT_EQ(instance_number(objPlaced::index()), 4);
  EXPECT_EQ(instance_find<objPlaced>(1)->x, 2);
  EXPECT_EQ(instance_find(objTileKind::index(), 2), noone);

  // One destroyed during the pass is skipped by the rest of it.
  std::vector<double> seen;
  with<objPlaced>([&](objPlaced& p) {
    seen.push_back(p.x);
    if (p.x == 1) instance_destroy(instance_find(objTileKind::index(), 0));
  });
  EXPECT_EQ(seen, (std::vector<double>{1, 3, 4}));
}

}  // namespace
}  // namespace gm

// Test support: the builder room with the tutorial made from a test's own
// steps, and small step records to build those from.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "editor/builder/builder_links.h"
#include "editor/builder/builder_test_support.h"
#include "editor/tutorial/obj_tutorial.h"
#include "platform/gamemaker/audio.h"

namespace morvick::testsupport {

// A method of the step that runs body and gives undefined.
inline gm::Value fn(gm::Value self, std::function<void(std::span<gm::Value>)> body) {
  return gm::Value::method(self, [body = std::move(body)](gm::Value&, std::span<gm::Value> args) {
    body(args);
    return gm::Value();
  });
}

// A dialog step; the test adds what else it needs.
inline gm::Value dialogStep() {
  gm::Value s = gm::Value::newStruct();
  s.setMember("text", "Hi");
  s.setMember("sprite", 505);
  s.setMember("onRight", false);
  return s;
}

// A player task whose completion test always gives done.
inline gm::Value taskStep(bool done = false) {
  gm::Value s = gm::Value::newStruct();
  s.setMember("text", "Do it");
  s.setMember("onStart", fn(s, [](std::span<gm::Value>) {}));
  s.setMember("checkCompletion",
              gm::Value::method(s, [done](gm::Value&, std::span<gm::Value>) { return gm::Value(done); }));
  return s;
}

// Empties the steps of a list the controller never took, from the first up to
// (not including) end, which breaks the circles of their methods bound to them.
inline void releaseSteps(const gm::Value& list, std::size_t end) {
  for (std::size_t i = 0; i < end; ++i) {
    gm::Value s = list.at(i);
    for (const std::string& name : s.memberNames()) s.removeMember(name);
  }
}
inline void releaseSteps(const gm::Value& list) { releaseSteps(list, list.arrayLength()); }

// The script's last step alone (the steps before it released).
inline gm::Value lastScriptStep(objTutorial& t) {
  gm::Value list = tutorialScriptPhases(t);
  const std::size_t n = list.arrayLength();
  releaseSteps(list, n - 1);
  return list.at(n - 1);
}

class TutorialFixture : public BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    linkTutorialToBuilder();
    editorSettings.gridEnabled = 1;
    editorSettings.advancedMode = 0;
  }
  void TearDown() override {
    tutorialPhaseSource = tutorialScriptPhases;
    builderFrame = builderFrameHandlers();
    builderLinks = BuilderLinks{};
    builderSession.tutorial = false;
    editorSettings.firstTimeEditor = false;
    editorSettings.gridEnabled = 1;
    editorSettings.advancedMode = 0;
    BuilderFixture::TearDown();
  }
  // The builder room with the tutorial made from these steps, before the
  // tutorial's first frame.
  objTutorial& enterTutorial(std::vector<gm::Value> steps) {
    // Handed over once, so that the controller holds the only references.
    auto list = std::make_shared<std::vector<gm::Value>>(std::move(steps));
    return enterTutorialWith([list](objTutorial&) { return gm::Value::array(std::move(*list)); });
  }
  // The same with the steps the source makes at the controller's creation.
  objTutorial& enterTutorialWith(std::function<gm::Value(objTutorial&)> source) {
    tutorialPhaseSource = std::move(source);
    builderSession.tutorial = true;
    runner_.reset();
    runner_ = std::make_unique<gm::Runner>();
    runner_->start();
    gm::window_set_size(1280, 720);
    initCamera(1280, 720, false);
    runner_->step();
    EXPECT_EQ(gm::room(), 2);
    builder_ = gm::instance_find<objBuilderGlobal>(0);
    objTutorial* t = gm::instance_find<objTutorial>(0);
    EXPECT_NE(t, nullptr);
    gm::audio::clearRecord();
    return *t;
  }
  // Each step logs its start actions as "step@frame".
  gm::Value logged(gm::Value s, int index) {
    const bool task = s.hasMember("checkCompletion");
    s.setMember("onStart", fn(s, [this, index, task](std::span<gm::Value> args) {
                  if (task) {
                    EXPECT_EQ(args.size(), 1u);
                  }
                  log.push_back(std::to_string(index) + "@" + std::to_string(runner_->frame()));
                }));
    return s;
  }
  // The sounds started, as "sound@frame" ("+loop" for a looping one).
  static std::vector<std::string> played() {
    std::vector<std::string> out;
    for (const gm::audio::Call& c : gm::audio::record())
      if (c.function == "audio_play_sound")
        out.push_back(gm::string(c.args.at(0)) + (c.args.at(2).truthy() ? "+loop" : "") + "@" +
                      std::to_string(c.frame));
    return out;
  }
  void forward(objTutorial& t, const gm::Value& amount = {}) {
    gm::with(t, [&](gm::Instance&) { t.forwardPhase(amount); });
  }
  std::vector<std::string> log;
};

}  // namespace morvick::testsupport

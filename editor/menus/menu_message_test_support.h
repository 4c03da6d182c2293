// Test support: the menu room's dialogs with a monospaced font, so that a
// text's width counts its characters (5 pixels each), sprites of chosen sizes,
// and whole frames of the runtime (alarms, step, draw, draw end) with
// scripted input.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/menus/menu_message.h"
#include "editor/menus/menu_test_support.h"
#include "editor/service/obj_api_communicator.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/system.h"

namespace morvick::testsupport {

class MessageFixture : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    gm::engine::reset(true);
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                               program_ / "Font" / "Mono.ttf");
    mono_ = gm::font_add("Font/Mono.ttf", 6, false, false, 32, 127);
    ASSERT_GE(mono_, 0);
    textState.font = mono_;
    gm::draw_set_font(mono_);
    ASSERT_EQ(gm::string_width("x"), kChar);
    lineHeight_ = gm::string_height("x");
    sprites(32, 24, 32);
    gm::keyboard_string.clear();
    gm::graphics::setTextObserver([this](const gm::graphics::DrawnText& t) { texts_.push_back(t); });
  }
  void TearDown() override {
    gm::graphics::setTextObserver({});
    gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });
    MenuFixture::TearDown();
  }

  static constexpr double kChar = 5;
  // A text of that many pixels.
  static std::string wide(double pixels, char c = 'a') {
    return std::string(static_cast<std::size_t>(pixels / kChar), c);
  }

  // The message's art: square background tiles of nine frames, the button
  // and field sprites of these heights (three frames, caps 4 wide), and the
  // backdrop, edge and spinner sprites.
  void sprites(int tile, int button, int field) {
    const std::string b = std::to_string(button), f = std::to_string(field), t = std::to_string(tile);
    std::string table = "835 9 " + t + " " + t + " 0 0\n";
    for (int s : {425, 965, 154}) table += std::to_string(s) + " 3 4 " + b + " 0 0\n";
    for (int s : {380, 884, 906, 811, 943, 923}) table += std::to_string(s) + " 3 4 " + f + " 0 0\n";
    table += "827 1 800 500 400 250\n942 1 200 20 100 10\n872 1 200 20 100 10\n277 8 32 32 16 16\n";
    table += "28 1 16 16 0 0\n29 1 16 8 0 0\n30 1 16 16 0 0\n";
    put(program_ / "Sprites" / "sprites.txt", table);
    gm::sprites::reset();
  }

  // One frame of the runtime after this input has arrived; keys and buttons
  // are let go at its end unless `release` is false.
  template <class Input>
  void step(Input&& input, bool release = true) {
    gm::input::newFrame();
    input();
    gm::input::updateMouse();
    drawn_.clear();
    texts_.clear();
    gm::engine::frame();
    if (release) gm::input::releaseAll();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) step([] {});
  }

  static objMenuMessage* message(double n = 0) { return gm::instance_find<objMenuMessage>(n); }
  // A service request under way.
  static void requestUnderWay() { gm::instance_create_depth<objAPICommunicator>(0, 0, 0).requestID = 7; }

  // An action that writes its name and its arguments to `log`.
  gm::Value recorder(const std::string& name) {
    return gm::method(gm::Value(), [this, name](gm::Value&, std::span<gm::Value> args) {
      std::string s = name + "(";
      for (std::size_t i = 0; i < args.size(); ++i) s += (i ? "," : "") + gm::string(args[i]);
      log_.push_back(s + ")");
      return gm::Value();
    });
  }

  // The sounds and the actions' calls since the last call, in one line.
  std::string heard() {
    std::string s;
    for (double sound : played()) s += gm::string(sound) + " ";
    for (const std::string& a : log_) s += a + " ";
    log_.clear();
    return s;
  }
  // The texts of the last frame with this content.
  std::vector<gm::graphics::DrawnText> textsOf(const std::string& text) const {
    std::vector<gm::graphics::DrawnText> found;
    for (const auto& t : texts_)
      if (t.text == text) found.push_back(t);
    return found;
  }

  double mono_ = -1, lineHeight_ = 0;
  std::vector<gm::graphics::DrawnText> texts_;
  std::vector<std::string> log_;
};

}  // namespace morvick::testsupport

// Test support: the service client pointed at a fresh stand-in service, a
// headless runner to deliver the runtime's events, the debug output kept.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/common/ds_helpers.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/service/server.h"
#include "editor/service/testing/stand_in_service.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/http.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/gamemaker/system.h"

namespace morvick::testsupport {

// The arguments of each call of a callback.
struct Calls {
  std::vector<std::vector<gm::Value>> calls;
  gm::Value callback() {
    // The closure holds this, so the Calls object must stay at its address while the callback can
    // still run. The arguments are copied because a span merely views the caller's storage.
    return gm::method(gm::Value(), [this](gm::Value&, std::span<gm::Value> args) {
      calls.emplace_back(args.begin(), args.end());
      return gm::Value();
    });
  }
};

class ServiceFixture : public gm::testsupport::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    // The sink writes into log_ through this, so TearDown replaces it with an empty one before the
    // fixture goes away.
    gm::setConsoleSink([this](const std::string& line) { log_.push_back(line); });
    gm::room_clear_instances();
    runner_.emplace();
    runner_->start();
    // The constructor picks the port, so the service must exist before its baseUrl() is put into
    // the environment below.
    service_.emplace();
    standin::Account ann;
    ann.username = "ann";
    ann.password = "secret-pw-1";
    ann.email = "ann@example.org";
    ann.icon = 3;
    service_->addAccount(ann);
    ::setenv(kServiceUrlSetting, service_->baseUrl().c_str(), 1);
    initServerVariables();
    textState.strings = gm::ds_map_create();
    messages_.clear();
  }
  void TearDown() override {
    // The runner goes first, while the service it was talking to still listens.
    runner_.reset();
    service_.reset();
    ::unsetenv(kServiceUrlSetting);
    dsMapDestroySafe(serverSession.accountErrorMappings);
    dsMapDestroySafe(textState.strings);
    textState.strings = -1;
    gm::setConsoleSink({});
    gm::room_clear_instances();
    SandboxTest::TearDown();
  }

  // Steps frames until done() holds or the bound runs out.
  void pumpUntil(const std::function<bool()>& done, int bound = 500) {
    // done() is tested before each frame, so a condition that already holds steps nothing. The
    // final check calls it once more, so it must bear repeated calls.
    for (int i = 0; i < bound && !done(); ++i) {
      gm::http::wait(20);
      runner_->step();
    }
    // A fatal assertion leaves just this helper; the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_TRUE(done());
  }
  // Steps until no request object is left.
  void pumpUntilIdle() {
    pumpUntil([] { return !gm::instance_exists<objAPICommunicator>(); });
  }

  bool logHas(const std::string& part) const {
    // The part must lie within one logged line; text spread over two lines is not found.
    for (const std::string& line : log_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::optional<gm::Runner> runner_;
  std::optional<standin::Service> service_;
  std::vector<std::string> log_;
  std::vector<std::string> messages_;
};

}  // namespace morvick::testsupport

// Test support: the menu room's dialogs against the stand-in service on
// loopback, the account "ann" on it, and frames run until the service's
// answers are in.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/local_profile.h"
#include "editor/common/settings_values.h"
#include "editor/menus/menu_message.h"
#include "editor/menus/menu_message_test_support.h"
#include "editor/menus/menu_pages.h"
#include "editor/service/accounts.h"
#include "editor/service/chunk_records.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/service/server.h"
#include "editor/service/service_links.h"
#include "editor/service/testing/stand_in_service.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/http.h"

namespace morvick::testsupport {

class ServiceFixture : public MessageFixture {
 protected:
  void SetUp() override {
    MessageFixture::SetUp();
    // Transfers an earlier test left running would answer this test's requests.
    gm::http::reset();
    linkMenuMessagesToService();
    linkMenuPagesToService();
    service_.emplace();
    addAccounts(*service_);
    ::setenv(kServiceUrlSetting, service_->baseUrl().c_str(), 1);
    initServerVariables();
  }
  void TearDown() override {
    gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });
    gm::http::reset();
    service_.reset();
    ::unsetenv(kServiceUrlSetting);
    dsMapDestroySafe(serverSession.accountErrorMappings);
    serviceLinks = ServiceLinks{};
    localProfile.profileName.clear();
    serverSession.password.clear();
    serverSession.accessToken.clear();
    serverSession.email.clear();
    localProfile.profileIcon = 0;
    editorSettings.playingWithoutAccount = false;
    MessageFixture::TearDown();
  }

  // The accounts the service knows from the start: "ann" unless a test's
  // fixture says otherwise.
  virtual void addAccounts(standin::Service& service) { service.addAccount(ann()); }
  static standin::Account ann() {
    standin::Account a;
    a.username = "ann";
    a.password = "secret-pw-1";
    return a;
  }

  // Frames until done() holds, the service's answers arriving between them.
  void pumpUntil(const std::function<bool()>& done, int bound = 400) {
    for (int i = 0; i < bound && !done(); ++i) {
      gm::http::wait(10);
      gm::http::poll();
      step();
    }
    ASSERT_TRUE(done());
  }
  // Until no request is left.
  void answerAll() {
    pumpUntil([] { return !gm::instance_exists<objAPICommunicator>(); });
  }
  // Until no request is left, then one frame that draws what came (and the
  // messages closed meanwhile).
  void settle() {
    answerAll();
    step();
  }
  // `count` chunks of bob's with IDs of the prefix and six digits from 1.
  void addChunks(const char* prefix, int count, const std::string& name = "Chunk") {
    for (int i = 1; i <= count; ++i) {
      standin::Chunk c;
      char id[16];
      std::snprintf(id, sizeof id, "%s%06d", prefix, i);
      c.id = id;
      c.name = name;
      c.author = "bob";
      service_->addChunk(c);
    }
  }
  // The menu message on screen (not one closing), or none.
  static objMenuMessage* shown() {
    objMenuMessage* found = nullptr;
    gm::with<objMenuMessage>([&](objMenuMessage& m) {
      if (!m.destroySelf) found = &m;
    });
    return found;
  }
  // The menu phases on the stack, top first.
  static std::vector<double> stack() {
    std::vector<double> s;
    while (!gm::ds_stack_empty(mainMenuState.menuPhaseStack))
      s.push_back(gm::ds_stack_pop(mainMenuState.menuPhaseStack).asReal());
    for (auto it = s.rbegin(); it != s.rend(); ++it) gm::ds_stack_push(mainMenuState.menuPhaseStack, *it);
    return s;
  }

  std::optional<standin::Service> service_;
};

// The chunk cards' tests: signed in as "ann", with the played and voted
// chunk records made afresh, and the theme tables cleared after.
class ChunkCardFixture : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    localProfile.profileName = "ann";
    serverSession.password = "secret-pw-1";
    localChunkRecords.chunksPlayed = gm::ds_map_create();
    localChunkRecords.chunkVotes = gm::ds_map_create();
  }
  void TearDown() override {
    for (double* map : {&localChunkRecords.chunksPlayed, &localChunkRecords.chunkVotes}) {
      dsMapDestroySafe(*map);
      *map = -1;
    }
    themeCatalogue.themeID = gm::Value();
    themeCatalogue.themeCount = 0;
    ServiceFixture::TearDown();
  }
};

}  // namespace morvick::testsupport

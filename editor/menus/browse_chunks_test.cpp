// The online chunk browser page against the stand-in service: its layout,
// the filter and sort dropdowns, the search bar, the result grid and the
// keys that move between them, each frame run as the menu room runs it.
#include "editor/menus/browse_chunks.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/settings_values.h"
#include "editor/menus/menu_message_test_support.h"
#include "editor/menus/online_chunk_list.h"
#include "editor/service/accounts.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/service/server.h"
#include "editor/service/service_links.h"
#include "editor/service/testing/stand_in_service.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/http.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

using gm::Value;
namespace art = browse_art;

class BrowseChunksPage : public testsupport::MessageFixture {
 protected:
  void SetUp() override {
    MessageFixture::SetUp();
    // Transfers an earlier test left running would answer this test's requests.
    gm::http::reset();
    std::string table = slurp(program_ / "Sprites" / "sprites.txt");
    // The large window and its header, the page's art (panel centred on its
    // origin), and the grid's.
    table +=
        "957 1 900 600 450 300\n94 1 500 4 250 0\n678 2 48 48 24 24\n772 3 16 40 0 0\n817 3 16 40 0 0\n"
        "606 1 16 16 8 8\n746 2 32 32 16 16\n226 12 8 32 0 0\n368 3 8 24 0 12\n"
        "962 6 10 30 0 0\n959 1 560 420 280 210\n975 1 560 2 280 0\n744 1 200 2 100 1\n"
        "851 1 240 135 120 67\n853 1 240 135 120 67\n855 1 244 36 0 0\n913 3 8 24 0 24\n"
        "924 1 16 16 0 8\n930 1 16 16 0 8\n938 1 16 16 0 8\n941 1 24 24 12 12\n947 3 12 1 0 0\n"
        "979 6 12 8 0 0\n";
    put(program_ / "Sprites" / "sprites.txt", table);
    gm::sprites::reset();
    fontBold = fontBoldSmall = fontBoldMid = fontBoldBig = fontBoldGiant = mono_;
    linkMenuMessagesToService();
    linkMenuPagesToService();
    service_.emplace();
    standin::Account ann;
    ann.username = "ann";
    ann.password = "secret-pw-1";
    service_->addAccount(ann);
    ::setenv(kServiceUrlSetting, service_->baseUrl().c_str(), 1);
    initServerVariables();
    profileName = "ann";
    password = "secret-pw-1";
    playingWithoutAccount = false;
  }
  void TearDown() override {
    gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });
    gm::http::reset();
    service_.reset();
    ::unsetenv(kServiceUrlSetting);
    dsMapDestroySafe(accountErrorMappings);
    serviceLinks = ServiceLinks{};
    profileName.clear();
    password.clear();
    accessToken.clear();
    playingWithoutAccount = false;
    fontBold = fontBoldSmall = fontBoldMid = fontBoldBig = fontBoldGiant = -1;
    MessageFixture::TearDown();
  }

  void pumpUntil(const std::function<bool()>& done, int bound = 400) {
    for (int i = 0; i < bound && !done(); ++i) {
      gm::http::wait(10);
      gm::http::poll();
      step();
    }
    ASSERT_TRUE(done());
  }
  // Every transfer answered, then one more frame that draws what came.
  void settle() {
    pumpUntil([] { return !gm::instance_exists<objAPICommunicator>(); });
    step();
  }
  void addChunks(const char* prefix, int count) {
    for (int i = 1; i <= count; ++i) {
      standin::Chunk c;
      char id[16];
      std::snprintf(id, sizeof id, "%s%06d", prefix, i);
      c.id = id;
      c.author = "bob";
      service_->addChunk(c);
    }
  }
  // The browser with its first page in.
  objMainMenu& browser() {
    objMainMenu& m = open();
    m.changeMenuPhase(12);
    settle();
    service_->clearRequests();
    return m;
  }
  // The searches sent since the last call.
  std::vector<std::string> searches() {
    std::vector<std::string> s;
    for (const auto& r : service_->requestsTo("chunk/search")) s.push_back(r.target);
    service_->clearRequests();
    return s;
  }
  // The window's top left corner, from where this frame drew it.
  std::pair<double, double> windowCorner() const {
    const auto w = drawsOf(art::kWindow);
    EXPECT_EQ(w.size(), 1u);
    return w.empty() ? std::pair{0.0, 0.0} : std::pair{w[0].x - 450, w[0].y - 300};
  }
  void press(int vk) {
    step([vk] { gm::input::key(vk, true); });
  }
  void clickAt(double x, double y) {
    step([x, y] {
      gm::input::mouseMove(x, y);
      gm::input::mouseButton(gm::mb_left, true);
    });
  }

  std::optional<standin::Service> service_;
};

TEST_F(BrowseChunksPage, TheLayoutFollowsTheArtAndTheFontAndAnIDMovesTheLowerRowsOneFrameLater) {
  objMainMenu& m = browser();
  step();
  const auto [left, top] = windowCorner();
  // Label height 6 (the font's size), dropdown 40, field 32, button 30.
  const auto panel = drawsOf(art::kPanel);
  ASSERT_EQ(panel.size(), 1u);
  EXPECT_EQ(panel[0].x, left + 320 + 280);
  EXPECT_EQ(panel[0].y, top + 110 + 210) << "the panel's top is the show dropdown's";
  const auto bar = drawsOf(art::kBarLine);
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ(bar[0].x, left + 600);
  EXPECT_EQ(bar[0].y, top + 110 + 65);
  auto separators = drawsOf(art::kSeparator);
  ASSERT_EQ(separators.size(), 2u);
  EXPECT_EQ(separators[0].x, left + 50 + 110);
  EXPECT_EQ(separators[0].y, top + 110 + 40 + 11);
  EXPECT_EQ(separators[1].y, top + 230 + 30 + 11) << "half of label height + 16 below the one button";

  m.chunkBrowsingTempSearchTerm = "ab12CD34";
  step();
  separators = drawsOf(art::kSeparator);
  ASSERT_EQ(separators.size(), 2u);
  EXPECT_EQ(separators[1].y, top + 271 + 36) << "an ID adds a button and 6 pixels";
  m.chunkBrowsingTempSearchTerm = "ab12CD3";
  step();
  EXPECT_EQ(drawsOf(art::kSeparator).at(1).y, top + 271);

  // An author's name never makes an ID search.
  m.chunkBrowsingTempSearchTerm = "ab12CD34";
  m.chunkFilterType = 2;
  step();
  EXPECT_EQ(drawsOf(art::kSeparator).at(1).y, top + 271);
  playingWithoutAccount = true;
  m.chunkFilterType = 1;
  step();
  EXPECT_EQ(drawsOf(art::kSeparator).at(1).y, top + 271) << "without an account the author entry is 1";
}

TEST_F(BrowseChunksPage, TheCardIsDrawnOverThePageWhileOpenAndTheDrawingStateIsGivenBack) {
  objMainMenu& m = browser();
  std::vector<std::string> calls;
  menuPages.chunkCard = [&calls](objMainMenu&, double online, double x, double y, double header) {
    calls.push_back(gm::string(online) + " " + gm::string(x) + " " + gm::string(y) + " " +
                    gm::string(header));
    // Drawn last: nothing of the page comes after it.
    gm::draw_sprite(1, 0, 0, 0);
  };
  step();
  EXPECT_TRUE(calls.empty());
  m.chunkCardOpen = true;
  step();
  EXPECT_EQ(calls, (std::vector<std::string>{"1 640 360 80"}));

  gm::draw_set_colour(255.0);
  gm::draw_set_alpha(0.5);
  gm::draw_set_halign(gm::fa_right);
  menuHandleBrowseChunks(m, 640, 360, 80);
  EXPECT_EQ(gm::draw_get_colour(), 255.0);
  EXPECT_EQ(gm::draw_get_alpha(), 0.5);
  EXPECT_EQ(gm::draw_get_halign(), gm::fa_left);
  EXPECT_EQ(gm::draw_get_valign(), gm::fa_top);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
}

}  // namespace
}  // namespace morvick

// The chunk browser's frame, and the load page's, with six chunks whose names
// and authors are 80 characters (the most the editor lets one type) and
// 100,000 (what a file or the service may hold): the result cards, then the
// card page of the first result over them. The long names should cost about
// what the short ones do.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drawn_pixels.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/menus/menu_pages.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/text/language.h"
#include "editor/text/translations.h"
#include "editor_menu_state.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/sprite.h"

namespace {

namespace fs = std::filesystem;
using morvick::objMainMenu;

constexpr double kBrowsePhase = 12, kLoadPhase = 2;

// A name the wrap can break, then a run it cannot; an author beginning
// otherwise, so that a cut of one is never taken for the other.
std::string name(std::size_t length) {
  std::string s;
  while (s.size() < length) s += s.size() < length / 2 ? "Wide words " : "i";
  return s.substr(0, length);
}
std::string author(std::size_t length) { return "Ada" + std::string(length - 3, 'W'); }

struct Browser {
  fs::path root;
  std::vector<std::string> texts;  // drawn by the last frame
  objMainMenu* menu = nullptr;

  // The browser's results put in place of the service's answer, or the load
  // page listing chunk files of the data folder.
  Browser(std::size_t length, double phase) {
    std::string pattern = (fs::temp_directory_path() / "bench-names-XXXXXX").string();
    root = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path() / "bench-names";
    // The editor's own sprites, fonts and texts, as installed.
    std::error_code ignored;
    fs::create_directories(root / "program", ignored);
    for (const char* part : {"Sprites", "Font", "Misc"})
      fs::copy(fs::path(ZARN_EDITOR_DIR) / part, root / "program" / part, fs::copy_options::recursive,
               ignored);
    gm::setConsoleSink([](const std::string&) {});  // no pictures, sounds or service here
    gm::setProgramFolder((root / "program").string());
    gm::setDataFolder((root / "data").string());
    gm::graphics::reset(1280, 720);
    gm::sprites::reset();
    gm::input::reset(false);
    bench::setUpEditorMenuState();
    morvick::textState.language = 0;
    morvick::initLanguage(0);
    morvick::menuPages = morvick::defaultMenuPages();
    morvick::canUseMenu = true;
    gm::graphics::setTextObserver([this](const gm::graphics::DrawnText& t) { texts.push_back(t.text); });

    if (phase == kLoadPhase) {
      fs::create_directories(root / "data" / "levelpieces", ignored);
      for (int i = 0; i < 6; ++i)
        std::ofstream(root / "data" / "levelpieces" / ("Long" + std::to_string(i) + ".zrlv"))
            << "{ \"Data\": [ { \"difficulty\": 2.0, \"phase\": \"OPEN\", \"author\": \"" << author(length)
            << "\", \"chunk-width\": 2.0, \"chunk-height\": 1.0, \"theme\": \"VADUDIVI\", \"name\": \""
            << name(length) << "\" } ] }";
    }
    menu = &gm::instance_create_depth<objMainMenu>(0, 0, 0);
    objMainMenu& m = *menu;
    gm::with(m, [&](gm::Instance&) { m.changeMenuPhase(phase); });
    if (phase == kBrowsePhase) {
      // No service here: the first page's request goes, and the page's results are put in its place.
      gm::with<morvick::objAPICommunicator>([](morvick::objAPICommunicator& r) { gm::instance_destroy(r); });
      gm::ds_list_clear(m.levelList);
      for (int i = 0; i < 6; ++i) {
        const double entry = gm::ds_map_create();
        gm::ds_map_add(entry, "id", "Long000" + std::to_string(i));
        gm::ds_map_add(entry, "name", name(length));
        gm::ds_map_add(entry, "authorName", author(length));
        gm::ds_map_add(entry, "theme", "VADUDIVI");
        gm::ds_map_add(entry, "likes", 12);
        gm::ds_map_add(entry, "dislikes", 3);
        gm::ds_map_add(entry, "downloads", 1234);
        gm::ds_map_add(entry, "thumbnail", -1);  // no picture
        gm::ds_list_add(m.levelList, entry);
        gm::ds_list_mark_as_map(m.levelList, i);
      }
    }
    m.usingMouse = false;
    m.levelListKeyboardOption = 0;
  }
  ~Browser() {
    gm::graphics::setTextObserver({});
    gm::with<morvick::objAPICommunicator>([](morvick::objAPICommunicator& r) { gm::instance_destroy(r); });
    if (menu) gm::instance_destroy(*menu);
    gm::ds_stack_destroy(morvick::mainMenuState.menuPhaseStack);
    for (const gm::Value& m : morvick::themeCatalogue.phases.elements()) gm::ds_map_destroy(m.asReal());
    gm::ds_map_destroy(morvick::textState.strings);
    gm::resetFolders();
    gm::setConsoleSink({});
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // One frame of the menu room, with a key pressed in it or none.
  void frame(int key = -1) {
    gm::input::newFrame();
    if (key >= 0) gm::input::key(key, true);
    texts.clear();
    gm::graphics::beginFrame();
    gm::with(*menu, [&](gm::Instance&) {
      menu->step();
      menu->draw();
      menu->drawEnd();
    });
    gm::input::releaseAll();
  }
  // Whether the last frame drew the name, whole or cut, and (where asked) the author.
  bool showed(std::size_t length, bool withAuthor) const {
    bool ofName = false, ofAuthor = false;
    const std::string start = name(length).substr(0, 8);
    for (const std::string& t : texts) {
      ofName = ofName || t.rfind(start, 0) == 0;
      ofAuthor = ofAuthor || t.rfind("AdaWW", 0) == 0;
    }
    return ofName && (ofAuthor || !withAuthor);
  }
};

void frames(benchmark::State& state, Browser& b, std::size_t length, bool withAuthor, const char* what) {
  for (auto _ : state) b.frame();
  if (bench::drawnPixels(gm::graphics::frameImage()) == 0) state.SkipWithError("the page shows nothing");
  if (!b.showed(length, withAuthor))
    state.SkipWithError((std::string(what) + " shows no name or author").c_str());
  state.counters["characters"] = double(length);
}

void BM_BrowserCards(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  Browser b(length, kBrowsePhase);
  b.frame();
  if (b.menu->chunkCardOpen) state.SkipWithError("a card is open");
  frames(state, b, length, false, "the cards");  // a result's card shows no author
}
BENCHMARK(BM_BrowserCards)->Arg(80)->Arg(100000)->Unit(benchmark::kMillisecond);

// The first entry's card page, opened with Enter over the page of `phase`.
void cardPage(benchmark::State& state, double phase, const char* what) {
  const auto length = static_cast<std::size_t>(state.range(0));
  Browser b(length, phase);
  b.frame();
  b.frame(gm::vk_enter);
  if (!b.menu->chunkCardOpen) {
    state.SkipWithError("no card opened");
    return;
  }
  frames(state, b, length, true, what);
}

void BM_BrowserCardPage(benchmark::State& state) { cardPage(state, kBrowsePhase, "the card page"); }
BENCHMARK(BM_BrowserCardPage)->Arg(80)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadPage(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  Browser b(length, kLoadPhase);
  b.frame();
  if (gm::ds_list_size(b.menu->levelList) != 6) state.SkipWithError("the load page lists no chunks");
  frames(state, b, length, false, "the load page");
}
BENCHMARK(BM_LoadPage)->Arg(80)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadPageCard(benchmark::State& state) { cardPage(state, kLoadPhase, "the load page's card"); }
BENCHMARK(BM_LoadPageCard)->Arg(80)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The game's user-file loads over any bytes: each save kind is written with
// the input and loaded as at start-up, and what the game takes from it is
// applied.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "game/core/test_support.h"
#include "game/saves/saves.h"
#include "platform/win32/message_box.h"
#include "tools/fuzz-targets/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<zarn::testing::CoreFolder> game = [] {
    win32::setHeadless(true);
    auto folder = std::make_unique<zarn::testing::CoreFolder>();
    folder->testPlatform().setDisplayModes({{800, 600}, {1920, 1080}});
    return folder;
  }();
  const auto zarn = game->folder.path() / "docs/Zarn";
  for (const char* name : {"kelt.run", "kelt.rnx", "Zarnv001.sav", "keltv90.stat", "keltv103.key",
                           "Zarn_opt001.opt", "zarn0_ver001.cmp"})
    fuzzing::writeInput(zarn / name, data, size);
  fuzzing::writeInput(zarn.parent_path() / "Zarnv001.sav", data, size);

  setUnlockSavePath();
  setStatsPath();
  setKeyBindsPath();
  options.init(1920, 1080);
  loadUnlocks();
  options.loadAndSync();
  loadBinds();
  loadStats();
  runSave.record = {};
  runSave.startLoad();
  (void)runSave.loadProbe();
  campaign.slots = {};
  campaign.slotsHeld = false;
  campaign.loadAll();
  (void)campaign.probeSlotFiles();
  campaignMap.rebuildFrom(campaign.slots[0]);
  runSave.record = {};
  (void)isThereSaveData();
  (void)runSave.load();
  runSave.record = {};
  return 0;
}

#include "game/saves/unlock_save.h"

#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/menu_state.h"
#include "game/saves/save_files.h"

namespace {

constexpr std::size_t kVersion1Size = 1442, kVersion2Size = 1506, kVersion3Size = 1538, kVersion4Size = 1794;

std::size_t sizeOfVersion(int version) {
  if (version <= 1) return kVersion1Size;
  if (version == 2) return kVersion2Size;
  if (version == 3) return kVersion3Size;
  return kVersion4Size;
}

void runPoolStep(void (*step)()) {
  if (step) step();
}

void defaultsAndRebuild() {
  setUnlockDefaults();
  runPoolStep(unlockPoolSteps.rebuildItemPool);
}

// The tapes' collected flags, as the file packs them.
struct CollectedTapes {
  bool& operator[](std::size_t i) const { return tapeRecords[i].unlocked; }
};

void writeUpgrades(SaveWriter& out, const std::vector<UnlockEntry>& list) {
  for (int id = 0; id < 128; ++id) {
    const UnlockEntry* found = nullptr;
    for (const UnlockEntry& e : list)
      if (e.upgrade == id) {
        found = &e;
        break;
      }
    out.u8(found && found->available ? 1 : 0);
    out.u8(found ? static_cast<std::uint32_t>(found->level) : 0);
  }
}

void readUpgrades(SaveReader& in, std::vector<UnlockEntry>& list, std::vector<UnlockEntry>* alsoList) {
  std::array<std::pair<bool, std::int32_t>, 128> saved{};
  for (auto& [available, level] : saved) {
    available = in.u8() != 0;
    level = in.s8();
  }
  // A file written while the game offered no upgrade holds 0, 0 for every
  // id: it says nothing of the entries offered now, which keep their values.
  bool anySaid = false;
  for (auto* l : {&list, alsoList})
    if (l)
      for (const UnlockEntry& e : *l)
        if (e.upgrade >= 0 && e.upgrade < 128 && (saved[e.upgrade].first || saved[e.upgrade].second != 0))
          anySaid = true;
  if (!anySaid) return;
  for (auto* l : {&list, alsoList}) {
    if (!l) continue;
    for (UnlockEntry& e : *l) {
      if (e.upgrade < 0 || e.upgrade >= 128) continue;
      e.available = saved[e.upgrade].first;
      e.level = saved[e.upgrade].second;
      // The file keeps no bought mark: a rank above 0 was bought, and its
      // next rank costs the step, not the first price again.
      e.bought = e.level > 0;
    }
  }
}

Bank& currentMemoria() {
  return playMode.gameMode == kGameModeCampaign ? progressBanks.memoriaCampaign
                                                : progressBanks.memoriaStandard;
}
Bank& currentPotentia() {
  return playMode.gameMode == kGameModeCampaign ? progressBanks.potentiaCampaign
                                                : progressBanks.potentiaStandard;
}

// The parts of the file its reader takes whole or not at all, in layout
// order; the gaps between them are bytes nobody reads.
struct UnlockPart {
  FilePart file;
  std::size_t at;
  int since;  // the first version holding it
  void (*read)(SaveReader&, int version);
};

void readBanks(SaveReader& in, int) {
  progressBanks.memoriaStandard.amount = static_cast<std::int32_t>(in.be32());
  progressBanks.potentiaStandard.amount = static_cast<std::int32_t>(in.be32());
  unlockState.reservedBankValue = static_cast<std::int32_t>(in.be32());
  progressBanks.memoriaCampaign.amount = static_cast<std::int32_t>(in.be32());
  progressBanks.potentiaCampaign.amount = static_cast<std::int32_t>(in.be32());
}

// The first run is the tutorial: its byte is the tutorial-complete flag.
void readFirstRunFlag(SaveReader& in, int) { unlockSaveHubFlag = in.u8() != 0; }

void readLevelEntry(SaveReader& in, int) {
  const std::int32_t level = in.s8(), character = in.s8();
  const auto item = static_cast<std::int32_t>(in.be16());
  const auto fourth = static_cast<std::int32_t>(in.be16());
  unlockState.levelEntry.set(level, character, item, fourth >= 1 && fourth <= 520 ? fourth : 0);
}

const UnlockPart kUnlockParts[] = {
    {{"banks", 24}, 4, 1, readBanks},
    {{"first-run flag", 37}, 36, 1, readFirstRunFlag},
    {{"level-entry record", 43}, 37, 1, readLevelEntry},
    {{"discovered items", 107},
     43,
     1,
     [](SaveReader& in, int) { in.flags(unlockState.discoveredItems, 512); }},
    {{"progress flags", 111}, 107, 1, [](SaveReader& in, int) { in.flags(unlockState.progressFlags, 32); }},
    {{"unlock flags", 143}, 111, 1, [](SaveReader& in, int) { in.flags(unlockState.unlockFlags, 256); }},
    {{"item counters", 1167},
     143,
     1,
     [](SaveReader& in, int) {
       for (auto& c : unlockState.itemCounters) c = static_cast<std::int32_t>(in.be32());
     }},
    {{"progress bytes", 1170},
     1167,
     1,
     [](SaveReader& in, int) {
       for (auto& b : unlockState.progressBytes) b = in.u8() != 0;
     }},
    {{"value pairs", 1186},
     1170,
     1,
     [](SaveReader& in, int) {
       for (auto& pair : unlockState.valuePairs) {
         pair[1] = static_cast<std::int32_t>(in.be16());
         pair[0] = static_cast<std::int32_t>(in.be16());
       }
     }},
    // Files older than version 4 hold one upgrade list for both modes.
    {{"standard upgrades", 1442},
     1186,
     1,
     [](SaveReader& in, int version) {
       readUpgrades(in, unlockState.standardUpgrades, version < 4 ? &unlockState.campaignUpgrades : nullptr);
     }},
    {{"chunk-record flags", 1506},
     1442,
     2,
     [](SaveReader& in, int) {
       CollectedTapes tapes;
       in.flags(tapes, 512);
     }},
    {{"gain totals", 1526},
     1506,
     3,
     [](SaveReader& in, int) {
       progressBanks.memoriaStandard.tally = static_cast<std::int32_t>(in.be32());
       progressBanks.potentiaStandard.tally = static_cast<std::int32_t>(in.be32());
       in.skip(4);
       progressBanks.memoriaCampaign.tally = static_cast<std::int32_t>(in.be32());
       progressBanks.potentiaCampaign.tally = static_cast<std::int32_t>(in.be32());
     }},
    {{"mode-5 upgrades", 1794},
     1538,
     4,
     [](SaveReader& in, int) { readUpgrades(in, unlockState.campaignUpgrades, nullptr); }},
};

std::vector<FilePart> unlockParts(int version) {
  std::vector<FilePart> parts;
  for (const UnlockPart& p : kUnlockParts)
    if (p.since <= version) parts.push_back(p.file);
  return parts;
}

}  // namespace

void setUnlockSavePath() {
  unlockState.path = "Zarnv001.sav";
  unlockState.request = startUserFileLoad("Zarnv001.sav");
  unlockState.fallbackRequest = startUserFileLoad("../Zarnv001.sav");
}

bool loadUnlocks_Check() {
  return loadComplete(unlockState.request) && loadComplete(unlockState.fallbackRequest);
}

bool loadUnlocks() {
  assertLoadComplete(loadUnlocks_Check(), "loadUnlocks_Check()");
  UnlockState& s = unlockState;
  std::shared_ptr<UserDataQuery> request = std::move(s.request);
  std::shared_ptr<UserDataQuery> fallback = std::move(s.fallbackRequest);
  const bool fromFallback = !loadFound(request) && loadFound(fallback);
  if (fromFallback) {
    logRefusedLoad(request, "reading ../Zarnv001.sav");
    request = std::move(fallback);
  }
  if (!loadFound(request)) {
    logRefusedLoad(request, "loading defaults");
    logRefusedLoad(fallback, "loading defaults");
    defaultsAndRebuild();
    return false;
  }
  const std::span<const std::uint8_t> bytes = loadedBytes(*request);
  SaveReader header(bytes);
  const std::uint8_t version = header.version();
  if (version == 0 && !header.isShort()) {
    logLine("Zarnv001.sav contains an old version save file (older than v001).  loading defaults...");
    defaultsAndRebuild();
    return false;
  }
  // A file of another length than its version's keeps every part it holds
  // whole, the rest takes the defaults, and the next save writes it whole.
  // A header cut short names no version: it is measured against the newest.
  const int layoutVersion = header.isShort() ? 4 : version;
  const std::size_t layoutSize = sizeOfVersion(layoutVersion);
  const std::vector<FilePart> parts = unlockParts(layoutVersion);
  const std::size_t kept = partsWithin(parts, bytes.size());
  if (bytes.size() != layoutSize) {
    // The fallback in the folder above is never written over: it needs no copy.
    reportUnevenFile(request->fileName, bytes, layoutSize, parts, !fromFallback);
  }
  if (kept == 0) {
    defaultsAndRebuild();
    return false;
  }
  if (kept < parts.size()) setUnlockDefaults();
  bool poolBuilt = false;
  const auto buildPool = [&] {
    if (poolBuilt) return;
    poolBuilt = true;
    runPoolStep(unlockPoolSteps.rebuildItemPool);
    runPoolStep(unlockPoolSteps.checkCompleteCollection);
  };
  for (std::size_t i = 0; i < kept; ++i) {
    const UnlockPart& part = kUnlockParts[i];
    SaveReader in(bytes.subspan(part.at, part.file.end - part.at));
    part.read(in, version);
    // The pool is rebuilt right after the first-run flag, before the rest is read.
    if (part.read == readFirstRunFlag) buildPool();
  }
  buildPool();
  s.itemPoolFlags[280] = s.itemPoolFlags[427] = true;
  return true;
}

void saveUnlocks() {
  const UnlockState& s = unlockState;
  SaveWriter out;
  out.header(4);
  out.be32(static_cast<std::uint32_t>(progressBanks.memoriaStandard.amount));
  out.be32(static_cast<std::uint32_t>(progressBanks.potentiaStandard.amount));
  out.be32(0);  // the reserved bank value: always written as 0, whatever was read
  out.be32(static_cast<std::uint32_t>(progressBanks.memoriaCampaign.amount));
  out.be32(static_cast<std::uint32_t>(progressBanks.potentiaCampaign.amount));
  out.zeros(12);
  // A tutorial played again from the main menu counts as complete however
  // it is left, so a save written while it plays keeps the completion.
  out.u8(unlockSaveHubFlag || menuFlags.stage14Restart ? 1 : 0);
  // The record's level number is the current one when the file is written.
  out.u8(static_cast<std::uint32_t>(currentLevel.levelNumber));
  out.u8(static_cast<std::uint32_t>(s.levelEntry.b));
  out.be16(static_cast<std::uint32_t>(s.levelEntry.c));
  out.be16(static_cast<std::uint32_t>(s.levelEntry.d));
  out.flags(s.discoveredItems, 512);
  out.flags(s.progressFlags, 32);
  out.flags(s.unlockFlags, 256);
  for (const auto c : s.itemCounters) out.be32(static_cast<std::uint32_t>(c));
  for (const bool b : s.progressBytes) out.u8(b ? 1 : 0);
  for (const auto& pair : s.valuePairs) {
    out.be16(static_cast<std::uint32_t>(pair[1]));
    out.be16(static_cast<std::uint32_t>(pair[0]));
  }
  writeUpgrades(out, s.standardUpgrades);
  out.flags(CollectedTapes{}, 512);
  out.be32(static_cast<std::uint32_t>(progressBanks.memoriaStandard.tally));
  out.be32(static_cast<std::uint32_t>(progressBanks.potentiaStandard.tally));
  out.be32(0);
  out.be32(static_cast<std::uint32_t>(progressBanks.memoriaCampaign.tally));
  out.be32(static_cast<std::uint32_t>(progressBanks.potentiaCampaign.tally));
  out.zeros(12);
  writeUpgrades(out, s.campaignUpgrades);
  writeUserFile(s.path, out, "ERROR: save called but save path has not been set :(");
}

void setUnlockDefaults() {
  currentMemoria().amount = 0;
  currentPotentia().amount = 0;
  unlockState.reservedBankValue = 0;
  unlockState.loadoutUnlocked.fill(false);
  unlockState.loadoutBought.fill(false);
  unlockState.loadoutBought[1] = unlockState.loadoutBought[41] = true;
  unlockSaveHubFlag = false;
  unlockState.valuePairs = {};
}

std::int32_t getMemoria() { return currentMemoria().amount; }
void setMemoria(std::int32_t value) { currentMemoria().amount = value; }
void setPotentia(std::int32_t value) { currentPotentia().amount = value; }

bool buyUnlockItem(int position) {
  if (position < 0 || position >= 400) return false;
  const auto i = static_cast<std::size_t>(position);
  auto& bought = unlockState.loadoutBought[i];
  if (bought || getMemoria() < unlockState.loadoutPrices[i]) return false;
  setMemoria(getMemoria() - unlockState.loadoutPrices[i]);
  bought = true;
  return true;
}

void listLoadoutItems(std::vector<int>& out, int tier, int category, int level) {
  const auto qualifies = [&](std::size_t i) {
    const LoadoutItem& item = unlockState.loadoutItems[i];
    const int limit = tier == 6 ? 0 : level;
    const std::int32_t need = tier >= 0 && tier < 7 ? item.requirement[static_cast<std::size_t>(tier)] : 0;
    return item.enabled && unlockState.loadoutUnlocked[i] && (category == 4 || item.category == category) &&
           need <= limit;
  };
  if (!qualifies(0) && category != 0) out.push_back(0);
  for (std::size_t i = 0; i < unlockState.loadoutItems.size(); ++i)
    if (qualifies(i)) out.push_back(static_cast<int>(i));
}

double intPower(double base, int exponent) { return exponent == 2 ? base * base : std::pow(base, exponent); }

// The run summary (pages 32-35) and the prompt pages about the run, the
// saves, the connection and the controllers: a title, a body text and one or
// two entries.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/stage_records.h"
#include "game/core/text_tables.h"
#include "game/enemies/enemy_services.h"
#include "game/menus/menu_container.h"
#include "game/menus/page_builder.h"
#include "game/render/post_process.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "platform/win32/crt.h"

using namespace page_builder;

namespace {
std::u16string keyText(const char* key) { return textByKey(key); }
std::u16string keyText(const std::string& key) { return textByKey(key); }
// One of five keyed texts, chosen by a draw modulo 5.
std::string ofFive(const char* stem) { return stem + std::to_string(std::min(crt::rand() % 5, 4) + 1); }

bool isChallengeMode() {
  return playMode.gameMode >= kGameModeDaily && playMode.gameMode <= kGameModeWeeklyHard;
}

}  // namespace

std::string summaryHeadlineKey(int page, int r) {
  const char* stem = page == 33 || page == 35 ? "msgw" : "msgo";
  const int n = r < 30 ? 1 : r < 60 ? 2 : r < 80 ? 3 : r < 97 ? 4 : 5;
  return stem + std::to_string(n);
}

void buildRunSummary(MenuContainer& m, int page) {
  const float W = fw(m), s = m.layout.s;
  const bool lost = page == 32 || page == 34, client = page == 34 || page == 35;
  m.transitionLength = 1000;
  m.lastOpenTime = m.lastTick = m.transitionStart + 1000;
  m.revealingIcons = true;
  m.countingUp = m.revealingRows = m.typingText = false;
  m.iconsShown = m.rowsShown = m.charsShown = 0;
  m.counterTargets.clear();
  m.counterValues.clear();
  m.challengeRun = isChallengeMode();
  m.uploadStatusShown = m.challengeRun;
  if (m.challengeRun) m.lastUploadState = 0;

  m.add<MenuBackground>(W / 2, 540 * s, m.screenHeight, false);
  m.add<MenuTitle>(cut(keyText(summaryHeadlineKey(page, crt::rand() % 100)), 128), W / 2, 79 * s,
                   m.screenHeight, 0.9f);
  auto button = [&](const char* key, float x, bool selectable, int target, int action) {
    auto* b =
        m.add<OrrelButton>(keyText(key), x, 1001 * s, 2, m.screenHeight, selectable, target, action, 0.7f);
    b->setFontMedium();
    if (!m.selectedElement) select(m, b);
    return b;
  };
  if (!m.challengeRun) {
    if (!client)
      button("msbacktoark", W / 2, true, 0, 63);
    else
      button("mswaitingforhost", W / 2, false, 0, 64);
  } else {
    if (!client)
      button("msbacktoark", 0.3f * W, true, 0, 63);
    else
      button("msskiproll", 0.7f * W, false, 0, 64);
    button("msresubmit", 0.7f * W, m.uploadState == MenuContainer::kUploadFailed, page, 66)->index = 6000;
  }
  const float x0 = W / 2 - 680 * s, R = 658 * s;
  m.add<MenuSubheader>(keyText("msperfrev"), x0, 323 * s, m.screenHeight);
  const Tex panel = menuTextureSlot(34);
  for (int i = 1; i <= 7; ++i) {
    const int j = i == 1 && (isGameMode6to9or11()) ? 1 : i == 1 ? 0 : i;
    const float y = 367 * s + 70 * s * static_cast<float>(i - 1);
    const Tex stripe = i % 2 == 1 ? panel : nullptr;
    image(m, kMenuKindUnselectable, 0, 0, x0, y, R, 66 * s, stripe, stripe, stripe);
    const RunTallyRecord& entry = runRules.runTally[static_cast<std::size_t>(j)];
    textBox(m, kMenuKindUnselectable, 0, "", entry.label, x0 + 0.05f * R, y, 0.4f * R, 66 * s)->alignRight();
    textBox(m, kMenuKindUnselectable, 0, "", u":", x0 + 0.4f * R, y, 0.2f * R, 66 * s)->alignCentre();
    textBox(m, kMenuKindUnselectable, 2000 + i, "",
            j == 5 ? crt::wformat(u"%d:%02d", 0, 0) : crt::wformat(u"%d", 0), x0 + 0.55f * R, y, 0.4f * R,
            66 * s)
        ->alignLeft();
    m.counterTargets.push_back(static_cast<int>(entry.value));
    m.counterValues.push_back(0);
  }
  const float x1 = W / 2 - 18 * s;
  m.add<MenuSubheader>(keyText("msslainby"), x1, 139 * s, m.screenHeight);
  image(m, kMenuKindUnselectable, 0, 0, x1, 183 * s, 696 * s, 136 * s, panel, panel, panel);
  std::u16string killer = keyText("msnothin");
  if (lost) {
    const std::uint32_t enemy = runRules.runTally[9].value;
    killer = enemy < enemyNameTable.enemyDisplayNames.size() ? enemyNameTable.enemyDisplayNames[enemy]
                                                             : std::u16string();
  }
  textBox(m, kMenuKindUnselectable, 0, "", killer, x1 + 20 * s, 203 * s, 696 * s, 136 * s)->setFontMedium();
  m.add<MenuSubheader>(menuTextById(671), x1, 323 * s, m.screenHeight);
  const auto augments = m.augmentEntries();
  for (std::size_t k = 0; k < 40 && k < augments.size() && augments[k].id != 0; ++k) {
    const float x = x1 + 70 * s * static_cast<float>(k % 10),
                y = 367 * s + 70 * s * static_cast<float>(k / 10);
    const Tex icon = itemIcon(augments[k].id);
    m.add<MenuElement>(3, kMenuKindUnselectable, 4000 + static_cast<int>(k), 0, 0, x, y, 66 * s, 66 * s, icon,
                       icon, icon)
        ->setVisible(false);
    if (augments[k].count > 1) {
      auto* count = textBox(m, kMenuKindUnselectable, 4000 + static_cast<int>(k), "psvcount",
                            cut(crt::wformat(u"x%d", augments[k].count), 10), x, y, 66 * s, 66 * s);
      count->alignBottom();
      count->alignRight();
      count->setVisible(false);
    }
  }
  m.add<MenuSubheader>(cut(keyText("msjeer" + std::to_string(crt::rand() % 5 + 1)), 64), x1, 669 * s,
                       m.screenHeight);
  textBox(m, kMenuKindUnselectable, 5000, "", u"", x1 + 20 * s, 733 * s, 696 * s, 210 * s);
  m.summaryMessage.clear();
  if (!m.challengeRun)
    m.summaryMessage = lost ? keyText("msfail" + std::to_string(crt::rand() % 10 + 1))
                            : keyText("msvic" + std::to_string(crt::rand() % 5 + 1));
  m.summaryTextLength = static_cast<std::uint32_t>(m.summaryMessage.size());
  m.add<MenuSubheader>(keyText("mstargetsslain"), x0, 139 * s, m.screenHeight);
  const float p = 59.4f * s;
  for (std::size_t k = 0; k < runValues.defeatedBosses.size(); ++k) {
    const Tex portrait = bossPortrait(stageLevelKind(runValues.defeatedBosses[k]));
    auto* e = m.add<MenuElement>(1, kMenuKindUnselectable, 3000 + static_cast<int>(k), 0, 0,
                                 x0 + p * static_cast<float>(k), 183 * s + (k % 2 == 0 ? 0.25f : -0.25f) * p,
                                 2 * p, 2 * p, portrait, portrait, portrait);
    e->state = UIElement::kLookDimmed;
    e->stateTime = static_cast<float>(gameClocks.realClock);
    e->setVisible(false);
  }
  if (currentLevelNumber() > 0 && !m.challengeRun && playMode.gameMode != kGameModeBossRush) {
    const std::u16string seed =
        cut(crt::widen(seedToBase36(static_cast<std::uint64_t>(runCourse.runSeed))), 20);
    auto* e = textBox(m, kMenuKindUnselectable, 0, "seed",
                      cut(crt::wformat(u"%ls: %ls", keyText("msseed"), seed), 64), 0.75f * W, 1026 * s,
                      0.24f * W, 48.6f * s);
    e->alignBottom();
    e->alignRight();
  }
}

namespace {
struct Prompt {
  MenuContainer& m;
  float W, H, s;

  void frame(const std::u16string* title, const std::u16string& body, std::size_t buffer, bool high) {
    m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
    if (title) m.add<MenuTitle>(*title, W / 2, H / 2 - 426 * s, m.screenHeight, 0.9f);
    auto* e = textBox(m, kMenuKindUnselectable, 0, "header", buffer ? cut(body, buffer) : body, 0,
                      0.3f * H - (high ? 3 : 1) * H / 32, W, H / 2);
    e->setFontLarge();
    e->alignCentre();
  }
  void frame(const char* title, const char* body, std::size_t buffer, bool high) {
    const std::u16string t = title ? keyText(title) : std::u16string();
    frame(title ? &t : nullptr, keyText(body), buffer, high);
  }
  MenuElement* entry(std::u16string_view text, float y, int target, int action, bool selectable = true) {
    auto* b = m.add<OrrelButton>(text, W / 2, y * H, 2, m.screenHeight, selectable, target, action, 0.7f);
    b->setFontMedium();
    if (selectable && !m.selectedElement) select(m, b);
    return b;
  }
  MenuElement* entry(const std::string& key, float y, int target, int action, bool selectable = true) {
    return entry(keyText(key), y, target, action, selectable);
  }
};

// The weekly challenge's week start against the server's current week.
const char16_t* weeklyRestartText(bool& offered) {
  offered = false;
  std::int64_t now = 0;
  if (!getServerTime(now)) return u"UTILS CHECK UNAVAILABLE :(";
  std::tm day = breakDownTime(now);
  for (int step = 0; step < 7 && day.tm_wday != 3; ++step) {
    now -= 86400;
    day = breakDownTime(now);
  }
  if (day.tm_yday != runCourse.serviceDate.tm_yday || day.tm_year != runCourse.serviceDate.tm_year)
    return u"CHALLENGE EXPIRED";
  offered = true;
  return nullptr;
}

void buildEndRunPrompt(Prompt& p) {
  MenuContainer& m = p.m;
  p.frame("msreallyquit", ofFive("msrq").c_str(), 128, false);
  for (int i = 0; i < 2; ++i) {
    auto* b = m.add<BanetButton>(keyText(i == 0 ? "msnonotreally" : "msyesreallyquit"), p.W / 2,
                                 (i == 0 ? 0.6f : 0.69f) * p.H, 1, m.screenHeight, true, i == 0 ? 3 : 0,
                                 i == 0 ? 0 : 91, 0.7f);
    b->setLabelFont(10);
    if (i == 0) select(m, b);
  }
  if (!m.sessionChoice) {
    if (playMode.gameMode == kGameModeWeekly || playMode.gameMode == kGameModeWeeklyHard) {
      bool offered = false;
      const char16_t* refusal = weeklyRestartText(offered);
      if (offered)
        p.entry(std::string("msquickrestart"), 0.78f, 0, 94);
      else
        p.entry(std::u16string_view(refusal), 0.78f, 0, 0, false);
    } else if (playMode.gameMode == kGameModeSeeded) {
      p.entry(std::string("msquickrestart"), 0.78f, 0, 94);
    }
  }
  m.addButtonHints(false);
}

void buildRunPrompt(MenuContainer& m, int page) {
  Prompt p{m, fw(m), fh(m), m.layout.s};
  switch (page) {
    case 36:
      p.frame("msreallyquit", "mssubmitwarning", 0, false);
      p.entry(std::string("msnonotreally"), 0.6f, 43, 0);
      p.entry(std::string("msyesreallyquit"), 0.69f, 0, 63);
      break;
    case 44: buildEndRunPrompt(p); return;
    case 48:
      p.frame("msreallynuke", "msnukesave", 128, false);
      p.entry(std::string("msrr5"), 0.6f, 11, 0);
      p.entry(std::string("msyy4"), 0.72f, 0, 95);
      break;
    case 99:
      p.frame("arcade_check_save_title", "arcade_check_save_desc", 1024, true);
      p.entry(std::string("mscontinue"), 0.6f, 0, 104);
      p.entry(std::string("msnewgame"), 0.72f, 101, 0);
      break;
    case 100:
    case 101: {
      const bool save = page == 100;
      p.frame(save ? "mssavequit" : "msarkqn", save ? "mssavequit" : "msrunwarning", 100, true);
      p.entry(cut(keyText(ofFive(save ? "msrn" : "msrr")), 128), 0.6f, save ? 0 : 43, 0);
      p.entry(cut(keyText(ofFive(save ? "msyy" : "msry")), 128), 0.72f, 0, save ? 103 : 8);
      break;
    }
    case 161: {
      m.add<MenuBackground>(p.W / 2, p.H / 2, m.screenHeight, false);
      m.add<MenuTitle>(keyText("victory_ea"), p.W / 2, p.H / 2 - 426 * p.s, m.screenHeight, 0.9f);
      auto* e = textBox(m, kMenuKindUnselectable, 0, "header", cut(keyText("victory_ea_desc"), 2048),
                        0.2f * p.W, 0.3f * p.H - p.H / 32, 0.6f * p.W, p.H / 2);
      e->setFontTiny();
      e->alignCentre();
      p.entry(std::string("mscontinue"), 0.79f, 0, 0);
      break;
    }
    case 143: {
      // The post-process buffers, for looking at the passes.
      m.add<MenuBackground>(p.W / 2, p.H / 2, m.screenHeight, false);
      static constexpr float kY[] = {0.02f, 0.42f, 0.72f};
      for (int i = 0; i < 3; ++i) {
        const Tex t = postProcess.getTargetTexture(i);
        m.add<MenuElement>(1, kMenuKindUnselectable, 0, 0, 0, 0.12f * p.W, kY[i] * p.H, 0.76f * p.W,
                           0.33f * p.H, t, t, t);
      }
      m.selectedElement = m.add<OrrelButton>(keyText("mscontinue"), 0.2f * p.W, p.H / 2 + 461 * p.s, 0,
                                             m.screenHeight, true, 0, 0, 0.7f);
      return;
    }
    default: return;
  }
  m.addButtonHints(false);
}

void buildSystemPrompt(MenuContainer& m, int page) {
  Prompt p{m, fw(m), fh(m), m.layout.s};
  const int level = currentLevelNumber();
  switch (page) {
    case 116:
    case 129:
    case 130:
    case 131:
      p.frame("msconnecting",
              page == 129   ? "mshostinggame"
              : page == 116 ? "msconnectingtoserver"
                            : "msjoininggame",
              200, true);
      if (page == 116)
        m.addButtonHints(true);
      else
        m.addWaitSpinner();
      return;
    case 117: {
      const std::u16string none;
      p.frame(&none, keyText("mslbreset"), 100, true);
      p.entry(std::string("msrr5"), 0.6f, 43, 0);
      p.entry(std::string("msyy4"), 0.72f, 0, 87);
      break;
    }
    case 119:
      p.frame("mscontrollerdisconnect", "mscontrollerdisconnectmsg", 128, false);
      p.entry(std::string("mscontrollerconnect"), 0.6f, 119, 33);
      p.entry(std::string("msbacktoark"), 0.69f, 0, 91);
      return;
    case 122:
    case 123:
    case 124:
    case 125: {
      const std::u16string none;
      p.frame(&none, keyText(page == 122 || page == 125 ? "msgenericnetworkerror" : "gvsclientleft"), 100,
              true);
      if (page != 125) p.entry(std::string("mscontinue"), 0.6f, level >= 0 ? 0 : 43, 0);
      if (page != 122 && level > 0) {
        auto* b = p.entry(std::string("msbacktoark"), 0.72f, 0, 91);
        if (page == 125) select(m, b);
      }
      if (page == 125) return;
      break;
    }
    case 126:
    case 127: {
      const std::u16string none;
      p.frame(&none, keyText("msfeaturerequiresconnection"), 100, true);
      p.entry(std::string("mscontinue"), 0.6f, page == 126 ? 0 : 24, 0);
      break;
    }
    case 137:
    case 138: {
      p.frame("msusersignedouttitle", "msusersignedout", 100, true);
      const bool live = page == 137;
      auto* first = p.entry(std::string("mschangeuser"), 0.6f, 138, 119, live);
      p.entry(std::string("msrq3"), 0.72f, 139, 0, live);
      if (!live) select(m, first);
      break;
    }
    case 139:
    case 142:
      p.frame("msreallyquit", "msreallyquit", 128, false);
      p.entry(std::string("msnonotreally"), 0.6f, page == 139 ? 137 : 141, 0);
      p.entry(std::string("msyesreallyquit"), 0.69f, 0, 92);
      break;
    case 140:
      p.frame("mspressatitle", "mspressanewcontroller", 128, false);
      p.entry(std::string("mscontinue"), 0.6f, 140, 120);
      break;
    case 141:
      p.frame("mscontrollerdisconnect", "mspressanewcontroller", 128, false);
      p.entry(std::string("mscontinue"), 0.6f, 141, 121);
      p.entry(std::string("msrq3"), 0.69f, 142, 0);
      break;
    default: return;
  }
  m.addButtonHints(false);
}
}  // namespace

bool buildPromptPage(MenuContainer& m, int page) {
  switch (page) {
    case 32:
    case 33:
    case 34:
    case 35: buildRunSummary(m, page); return true;
    case 36:
    case 44:
    case 48:
    case 99:
    case 100:
    case 101:
    case 143:
    case 161: buildRunPrompt(m, page); return true;
    case 116:
    case 117:
    case 119:
    case 122:
    case 123:
    case 124:
    case 125:
    case 126:
    case 127:
    case 129:
    case 130:
    case 131:
    case 137:
    case 138:
    case 139:
    case 140:
    case 141:
    case 142: buildSystemPrompt(m, page); return true;
    default: return false;
  }
}

void MenuContainer::showSystemMessage(int message) {
  int page = 0;
  bool animated = true;
  switch (message) {
    case 1: page = 120, animated = false; break;
    case 2: page = 121, animated = false; break;
    case 3: page = currentPage == 0 ? 119 : 0, animated = false; break;
    case 4: page = 118, animated = false; break;
    case 8: page = 64, animated = false; break;
    case 5: page = currentLevelNumber() > 0 ? 124 : 0; break;
    case 6: page = 122; break;
    case 7: page = 123; break;
    case 9: page = 125; break;
    default: break;
  }
  if (page != 0) openPage(page, animated, true);
}

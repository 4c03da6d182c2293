// The menu page's frame draw: the slide between pages, the run summary's
// count-up, the credits scroll, and the per-kind rules of the elements.
#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/network_base.h"
#include "game/core/platform.h"
#include "game/hud/hud_services.h"
#include "game/menus/menu_container.h"
#include "game/menus/menu_pages.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "platform/win32/crt.h"

namespace {
// The two players' selection frames; no data fills them.
std::shared_ptr<Texture> playerFrames[2];

// Tests height alone, with y as the element's centre and a margin of a tenth of the screen past
// each edge. On a 1080 screen an element 100 high at y = -150 ends at -100 and passes the -108
// limit; at y = -160 it ends at -110 and does not.
bool inBand(const MenuElement& e, float H) {
  return e.y + e.height / 2 > -H / 10 && e.y - e.height / 2 < 11 * H / 10;
}
}  // namespace

// Places one pass of the page slide. Progress runs from 0 to 1 over 500 and is eased so that it
// starts fast and slows down. The new page's offset o goes from -1 to 1, rising from one screen
// below; the outgoing page's goes from 1 to 3, leaving at the top. Halfway, at 250, s is 0.75 and
// o is 0.5, so on a 1080 screen the new page sits 270 low and the old one 810 high, exactly one
// screen apart.
void MenuContainer::setMenuMatrices(bool previousPass) {
  const double t = std::abs(gameClocks.realClock - transitionStart);
  const double p = std::min(t, 500.0) / 500.0, s = 1 - (1 - p) * (1 - p);
  const double o = 2 * ((previousPass ? 1 : 0) + s) - 1;
  // A size of 0 is raised to 1 so the scales below never divide by zero.
  const float W = static_cast<float>(std::max(screenWidth, 1u)),
              H = static_cast<float>(std::max(screenHeight, 1u));
  Matrix4 identity, world;
  world.at(0, 0) = 2 / W;
  world.at(1, 1) = -2 / H;
  world.at(3, 0) = -1;
  world.at(3, 1) = static_cast<float>(o);
  setShaderMatrix("View", identity.data());
  setShaderMatrix("Projection", identity.data());
  setShaderMatrix("World", world.data());
  // The same shift in pixels, for text: o = 1 gives 0 and o = -1 gives a full screen height.
  textEffects.uiOffsetY = static_cast<float>((1 - o) * H / 2);
}

// Draws one frame and returns the strongest sound cue raised, 0 for none. The main pass first
// calls itself once for the outgoing page, so the new page is drawn after it.
int MenuContainer::draw(double now, bool previousPass) {
  int cue = 0;
  if (!previousPass) cue = std::max(draw(now, true), 0);
  if (!previousPass) cue = std::max(cue, std::exchange(soundRequest, 0));
  // Must follow the nested call, which leaves the outgoing page's matrices set.
  setMenuMatrices(previousPass);
  const float H = static_cast<float>(screenHeight);
  // Arrived rows are rebuilt into the page only where a leaderboard can answer the page's queries.
  NetworkBase* network = platform ? platform->getNetwork() : nullptr;
  if (!previousPass && rowsChanged && network && network->getLeaderboard()) {
    // Force is needed because the page is already current; without it openPage would change
    // nothing.
    openPage(currentPage, false, true);
    rowsChanged = false;
  }
  // The run summary plays in stages: boss icons, counters, item rows, then the typed message, each
  // held back by a wait of 500 measured from lastOpenTime. Just the main pass advances it, so the
  // timers do not step twice in a frame.
  if (!previousPass && currentPage >= 32 && currentPage <= 35) {
    const std::size_t bosses = runValues.defeatedBosses.size();
    const std::size_t itemRows = summaryAugmentIcons();
    if (revealingIcons && now - lastOpenTime > 500) {
      if (iconsShown >= bosses) {
        lastOpenTime = now;
        revealingIcons = false;
        countingUp = true;
        lastTick = now + 500;
      } else if (now > lastTick + 250) {
        // The first icon starts the rhythm at now; later ones add a fixed 250, so a late frame
        // does not shift the beat. With lastTick at 1000 and now at 1600, one icon appears and
        // lastTick becomes 1250, and the next frame shows another.
        lastTick = iconsShown == 0 ? now : lastTick + 250;
        cue = std::max(cue, 2);
        ++iconsShown;
      }
    } else if (countingUp && now - lastOpenTime > 500) {
      for (std::size_t k = 0; k < counterValues.size() && k < counterTargets.size(); ++k) {
        // A counter already at its target is passed over without a pause or a cue; if it is the
        // last one, the stage ends here.
        if (counterValues[k] == counterTargets[k]) {
          if (k + 1 == counterValues.size()) countingUp = false, revealingRows = true;
          continue;
        }
        if (now > lastTick + 50) {
          lastTick += 50;
          cue = std::max(cue, 1);
          // The cap makes the equality tests reliable: 95 with a step of 10 and a target of 100
          // stops at exactly 100.
          counterValues[k] = std::min(counterValues[k] + summaryCounterStep(k), counterTargets[k]);
        }
        if (counterValues[k] == counterTargets[k]) {
          lastOpenTime = now;
          lastTick = now + 500;
          cue = std::max(cue, 2);
          if (k + 1 == counterValues.size()) countingUp = false, revealingRows = true;
        }
        // One unfinished counter is handled per frame, so they run up one after another.
        break;
      }
      // With no counters the loop body never runs, so the stage has to be ended here.
      if (counterValues.empty()) countingUp = false, revealingRows = true;
    } else if (revealingRows && now - lastOpenTime > 500) {
      if (rowsShown >= itemRows) {
        revealingRows = false;
        typingText = true;
        lastOpenTime = now;
      } else if (now > lastTick + 100) {
        lastTick = rowsShown == 0 ? now : lastTick + 100;
        cue = std::max(cue, 2);
        ++rowsShown;
      }
    } else if (typingText && now - lastOpenTime > 500) {
      if (charsShown >= summaryTextLength) {
        typingText = false;
        lastOpenTime = now;
      } else if (now > lastTick + 50) {
        lastTick = charsShown == 0 ? now : lastTick + 50;
        // summaryTextLength may exceed the message; positions past its end count as spaces, which
        // use up a tick but make no sound.
        const char16_t c = charsShown < summaryMessage.size() ? summaryMessage[charsShown] : u' ';
        ++charsShown;
        if (c != u' ' && c != u'\n') cue = std::max(cue, 1);
      }
    }
    for (auto& e : elements) {
      const int i = e->index;
      if (i >= 2001 && i <= 2007) {
        const auto k = static_cast<std::size_t>(i - 2001);
        if (k < counterValues.size()) {
          const int v = counterValues[k];
          // The fifth counter, index 2005, is shown as minutes and seconds: 125 becomes 2:05.
          e->setText(k == 4 ? crt::wformat(u"%d:%02d", v / 60, v % 60) : crt::wformat(u"%d", v));
        }
      } else if (i >= 3000 && i < 3000 + static_cast<int>(bosses)) {
        if (!e->visible && static_cast<std::uint32_t>(i - 3000) < iconsShown) e->visible = true;
      } else if (i >= 4000 && i < 4000 + static_cast<int>(itemRows)) {
        if (!e->visible && static_cast<std::uint32_t>(i - 4000) < rowsShown) e->visible = true;
      } else if (i == 5000) {
        if (!uploadStatusShown) {
          e->setText(std::u16string_view(summaryMessage)
                         .substr(0, std::min<std::size_t>(charsShown, summaryMessage.size())));
        } else if (uploadState != lastUploadState && uploadState >= kUploadSubmitting &&
                   uploadState <= kUploadFailed) {
          e->setText(menuTextById(874 + uploadState));
        }
      } else if (i == 6000) {
        if (uploadState == kUploadFailed && lastUploadState != kUploadFailed) {
          e->disabled = false;
          e->kind = kMenuKindButton;
          // The old selection is released before the retry element takes over, so two elements are
          // not shown as selected.
          if (selectedElement) selectedElement->setSelected(false, false);
          selectedElement = e.get();
          e->setSelected(true, false);
        } else if (uploadState == kUploadDone && lastUploadState != kUploadDone) {
          e->visible = false;
        }
      }
    }
    // Updated after the loop because the elements 5000 and 6000 both compare against the old state
    // to notice a change.
    lastUploadState = uploadState;
  }
  if (currentPage == 59 || currentPage == 60) {
    if (creditsLength > creditsScroll) {
      // One screen height per 30000 of frameStep: at height 1080 and a step of 16 the text rises
      // 0.576, or 11.52 when fast-forwarding.
      float step = static_cast<float>(H * gameClocks.frameStep / 30000.0);
      if (fastForward) {
        step *= 20;
        fastForward = false;
      }
      step = std::min(step, creditsLength - creditsScroll);
      // Sets the exact end value on the last step, since a float sum could stop just short and
      // keep the scroll running.
      creditsScroll = creditsScroll >= creditsLength - step ? creditsLength : creditsScroll + step;
      for (auto& e : elements) {
        const auto p = e->screenPosition();
        e->x = p.x;
        e->y = p.y - step;
        if (e->label)
          e->label->centreOn(e->x, e->y, e->width, e->height);
        else
          e->needsLayout = true;
      }
    } else if (fastForward && !previousPass) {
      fastForward = false;
      goBack();
      // Leaves at once, as goBack may have changed the page and its element lists.
      return cue;
    }
  }
  ElementList& list = previousPass ? outgoingElements : elements;
  if (list.empty()) return cue;
  MenuElement* pending = nullptr;
  const std::shared_ptr<Texture> overlay = menuTexture("img/UI/greenpart.dds");
  for (auto& owned : list) {
    MenuElement& e = *owned;
    const bool isSelected = &e == selectedElement;
    if (e.kind == kMenuKindMultiRow) {
      e.draw(now);
    } else if (e.kind == kMenuKindDualRow) {
      if (!isSelected) {
        e.draw(now);
      } else if (!editing) {
        e.drawHighlighted(now);
      } else if (auto* dual = dynamic_cast<DualElement*>(&e)) {
        if (dual->label) dual->label->draw(false, 0, false);
        if (dual->valueLabel) dual->valueLabel->draw(true, 0, false);
      }
    } else if (e.kind == kMenuKindKeyBindingRow) {
      if (isSelected)
        pending = &e;
      else
        e.draw(now);
    } else if (e.kind == kMenuKindSkull) {
      if (isSelected) e.drawGlow(overlay);
      // The range test comes first, so isSkullActive is asked about values 0 to 16 and nothing
      // else. Other values are drawn darkened, like inactive skulls.
      const bool active = e.value <= 16 && e.value >= 0 && isSkullActive(e.value);
      if (!active) {
        setColorTint(0.03f, 0.03f, 0.03f, 1.0f, 1.0f);
        e.draw(now);
        resetColorTint();
      } else {
        e.draw(now);
      }
    } else if (e.action == 69 || e.action == 70) {
      setColorShift(13);
      e.draw(now);
      resetColorShift();
    } else if (e.kind == kMenuKindInfoPane) {
    } else if (isSelected) {
      if (e.kind == kMenuKindLoadoutTab) e.drawGlow(overlay);
      e.drawHighlighted(now);
    } else if (&e == rememberedElement && navigateOverlay) {
      e.drawGlow(overlay);
      e.draw(now);
    } else if ((!navigateOverlay && e.targetPage == currentPage) || inBand(e, H)) {
      // Elements that reach this branch are skipped when far off screen, except the tab that
      // points at the current page, which is drawn anyway while the pop-up list is closed.
      e.draw(now);
    }
  }
  if (pending) {
    pending->drawHighlighted(now);
    if (editing) {
      screenFade.draw(0.5f, false);
      setMenuMatrices(previousPass);  // the fade draws in its own matrices
      // Fades the dialog and prompt in over 250: 100 after fadeStart gives 0.4.
      const float a = static_cast<float>(std::min(gameClocks.realClock - fadeStart, 250.0) / 250.0);
      setFadeAlpha(a);
      const float savedAlpha = textEffects.textAlpha;
      textEffects.textAlpha = a;
      if (popupDialog) popupDialog->draw(now);
      if (auto* row = dynamic_cast<KeybindElement*>(pending)) row->drawPrompt(now);
      resetFadeAlpha();
      textEffects.textAlpha = savedAlpha;
    }
  }
  if (!(pending && editing) && fadingOut) {
    screenFade.draw(0.0f, false);
    setMenuMatrices(previousPass);
    if (gameClocks.realClock > fadeStart + 250) fadingOut = false;
  }
  if (!hidePopupPass) {
    const int p = currentPage;
    ElementList* popupList = nullptr;
    // These pages draw their separate pop-up list here, above the page; 105 and 106 go through
    // their own elements a second time.
    if ((p >= 52 && p <= 57) || p == 103 || p == 104) popupList = &overlayElements;
    if (p == 105 || p == 106) popupList = &elements;
    if (popupList)
      for (auto& owned : *popupList) {
        MenuElement& e = *owned;
        if (&e == selectedElement) {
          if (e.kind >= kMenuKindLoadoutTab && e.kind <= kMenuKindTape)
            e.drawGlow(playerFrames[menuOwner == 0 ? 0 : 1]);
          e.drawHighlighted(now);
        }
        e.draw(now);
      }
  }
  if (previewPlayers)
    hud.drawPlayer(static_cast<int>(screenWidth), static_cast<int>(screenHeight), previewPlayers, menuOwner,
                   0, now);
  for (auto& e : topElements) e->draw(now);
  // Info panes are passed over in the main loop and drawn last, so they lie above the rest. On
  // pages 3 and 4 they depend on the selected kind: panes with an index below 1002 are shown, so
  // 1001 is and 1002 is not, unless a power slot card is selected, which lifts that limit.
  if ((currentPage == 3 || currentPage == 4) && selectedElement) {
    const int k = selectedElement->kind;
    if ((k >= kMenuKindAugmentCard && k <= kMenuKindCoreCard) || k == kMenuKindArmourSlot)
      for (auto& e : list)
        if (e->kind == kMenuKindInfoPane && (k == kMenuKindPowerSlotCard || e->index < 1002)) e->draw(now);
  }
  textEffects.uiOffsetY = 0;
  return cue;
}

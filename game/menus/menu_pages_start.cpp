// The pages between the main menu and a run (mode select, campaign file
// select, tape library) and the pages where the game meets the chunk editor
// (chunk test complete, editor link, maker-mode warning).
#include <algorithm>
#include <string>

#include "game/core/options.h"
#include "game/core/text_tables.h"
#include "game/menus/menu_container.h"
#include "game/menus/page_builder.h"
#include "game/render/ui_element.h"
#include "game/run/run_rules.h"
#include "game/saves/campaign.h"
#include "platform/win32/crt.h"

using namespace page_builder;

namespace {
// Item 0 stands for none here: it shows no picture.
Tex shownIcon(int id) { return id > 0 ? itemIcon(id) : nullptr; }

// The frame of the mode select and the tape library: background, title and
// sub-header.
void addPanelFrame(MenuContainer& m, const char* title) {
  const float W = fw(m), H = fh(m);
  const MenuLayout& l = m.layout;
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  m.add<MenuTitle>(textByKey(title), W / 2, H / 2 - l.panelHalfHeight, m.screenHeight, 0.9f);
  m.add<MenuSubheader>(textByKey(title), l.panelLeft + l.slotSize + l.pad, l.panelTop, m.screenHeight);
}

// The right-hand pane with its title (1000) and description (1001).
void addTextPanes(MenuContainer& m, const char* heading, std::u16string_view title,
                  std::u16string_view description) {
  const MenuLayout& l = m.layout;
  const float slot = l.slotSize, pad = l.pad;
  // The pane begins two slots left of the second column and its backing is two slots wider to
  // match, so the right edge stays at column2 + column2Width - pad. Its height is nine slots with
  // the eight gaps between them.
  m.add<MenuSubheader>(textByKey(heading), l.column2 - 2 * slot, l.panelTop, m.screenHeight);
  imageSlot(m, kMenuKindUnselectable, 0, 0, l.column2 - 2 * slot, l.row1, l.column2Width - pad + 2 * slot,
            9 * slot + 8 * pad, 34);
  // The label names and the indices 1000 and 1001 are the same on the mode select and the tape
  // library. The tests find the panes by them, so a change here must be made there too.
  auto* t = m.add<MenuElement>(1, kMenuKindUnselectable, 1000, "TAPE TITLE", title, u"", 0, 0,
                               l.column2 + 2 * pad - 2 * slot, l.row1,
                               1.9f * slot + l.column2Width + 2 * slot, slot);
  t->setFontChoice(3);
  auto* d = m.add<MenuElement>(1, kMenuKindUnselectable, 1001, "TAPE DESC", description, u"", 0, 0,
                               l.column2 + 2 * pad, l.row1 + slot + pad,
                               1.9f * slot + l.column2Width + 3.2f * slot, 11 * slot);
  d->setFontChoice(0);
}
}  // namespace

// Serves two pages that differ in two numbers: page 27 gives action 78 and target page 29, any
// other page gives action 79 and target page 30. The standard button carries an action and no
// target, the mega button a target and no action.
void buildModeSelect(MenuContainer& m, int page) {
  const float W = fw(m), H = fh(m), unit = m.layout.unit;
  addPanelFrame(m, "select_mode");
  auto* standard = m.add<BanetButton>(textByKey("standard_mode"), 0.25f * W, 0.36f * H + unit / 2, 1,
                                      m.screenHeight, true, 0, page == 27 ? 78 : 79, 0.7f);
  // The subject ids 0 and 1 tell which mode a button stands for, so that the description panes can
  // follow the selection.
  standard->setSubjectId(0);
  select(m, standard);
  auto* mega = m.add<BanetButton>(textByKey("mega_mode"), 0.25f * W, 0.48f * H - 0.025f * H + unit / 2, 1,
                                  m.screenHeight, true, page == 27 ? 29 : 30, 0, 0.7f);
  mega->setSubjectId(1);
  // The panes open with the standard texts because the standard button is the one selected above;
  // the two choices must stay in step.
  addTextPanes(m, "menu_modedesc", textByKey("standard_mode"), textByKey("standard_mode_desc"));
}

void buildFileSelect(MenuContainer& m) {
  const float W = fw(m), H = fh(m), unit = m.layout.unit, s = m.layout.s, slot = m.layout.slotSize;
  // The owner and the three flags are global menu state that may be left over from another page,
  // so they are set back before the player picks a file.
  m.menuOwner = 0;
  m.sessionChoice = m.onlineSessionMenu = m.optionsFromMainMenu = false;
  imageSlot(m, kMenuKindUnselectable, 0, 0, W / 2 - 30.95f * unit, 0.1f * H, 70.29f * unit, 256 * s, 31);
  for (std::uint32_t v = 1; v <= 3; ++v)
    m.add<TitleDroplets>(m.screenWidth, m.screenHeight, v, W / 2, 0.1f * H + 128 * s);
  // Half of 445.5 is 222.75, so this picture is centred. The one above starts 30.95 units left of
  // the middle and is 70.29 wide, so its centre lies about 4.2 units to the right.
  imageSlot(m, kMenuKindUnselectable, 0, 0, W / 2 - 222.75f * s, 0.02f * H, 445.5f * s, 208.5f * s, 30);
  // Bit i stands for the file of slot i: 0b011 means that the first two rows have a save and the
  // third offers a new file. This mask decides, not the content of campaign.slots.
  const std::int32_t present = campaign.probeSlotFiles();
  const Tex yellow = menuTextureSlot(36), panel = menuTextureSlot(34);
  MenuElement* first = nullptr;
  for (int i = 0; i < 3; ++i) {
    const float fi = static_cast<float>(i), y = (0.25f * fi + 0.25f) * H;
    // The rows start at 0.25, 0.5 and 0.75 of the height. Their buttons carry actions 105 to 107,
    // and the restart buttons further down 110 to 112, so the action alone names the slot.
    auto* button = m.add<MenuElement>(1, kMenuKindButton, i, 0, 105 + i, 0.2f * W, y, 10 * slot, 4 * slot,
                                      yellow, panel, panel);
    if (!first) first = button;
    auto* number = m.add<MenuElement>(1, kMenuKindUnselectable, 1000, "fileNum", crt::wformat(u"%d", i + 1),
                                      u"", 0, 0, 0.18f * W, (0.25f * fi + 0.2f) * H, 10 * slot, 3 * slot);
    number->setFontChoice(5);
    // A row without a file ends here with its button, number and new-file text; the code after the
    // continue reads the slot's record and adds the restart button.
    if (!(present & (1 << i))) {
      auto* none =
          m.add<MenuElement>(1, kMenuKindUnselectable, 1000, "fileNum", cut(textByKey("menu_newfile"), 256),
                             u"", 0, 0, 0.2f * W, y, 10 * slot, 3 * slot);
      none->setFontChoice(3);
      none->alignCentre();
      none->centreTextVertically();
      continue;
    }
    const CampaignSlot& record = campaign.slots[static_cast<std::size_t>(i)];
    // The collected entries: the cleared levels, at their place in the
    // whole list.
    for (std::size_t j = 0; j < record.levels.size(); ++j) {
      const CampaignLevel& level = record.levels[j];
      // Bit 4 marks a cleared level, whatever other bits are set. A skipped level leaves a gap,
      // since x comes from j: with levels 1 and 3 cleared the icons start from 0.25 W and 0.35 W,
      // and nothing stands at 0.3 W.
      if (!(level.flags & 4)) continue;
      // A cleared level without items falls back to id 0, which gives a null picture; the element
      // is still added.
      const Tex icon = shownIcon(level.items.empty() ? 0 : level.items.front().id);
      m.add<MenuElement>(3, kMenuKindUnselectable, 0, 0, 0,
                         W * (0.05f * static_cast<float>(j) + 0.2f) + 0.02f * H, y + 0.02f * H, slot, slot,
                         nullptr, icon, icon);
    }
    // There is room for two players, so a third in the record is not shown. The level icons take
    // the first line of the row, which is why player k starts k + 1 lines of 0.0667 H down.
    const std::size_t shownPlayers = std::min<std::size_t>(record.players.size(), 2);
    for (std::size_t k = 0; k < shownPlayers; ++k) {
      const PlayerDetails& player = record.players[k];
      const float rowY = y + 0.0667f * H * static_cast<float>(k + 1) + 0.02f * H;
      const Tex portrait = menuTextureSlot(player.character == 0 ? 58 : 59);
      m.add<MenuElement>(3, kMenuKindUnselectable, 0, 0, 0, 0.2f * W + 0.02f * H, rowY, slot, slot, nullptr,
                         portrait, portrait);
      // At most 20 items fit, in two lines of ten at half size. Item 10 has n % 10 = 0 and n / 10
      // = 1, so it stands right below item 0; the division must stay an integer one for that.
      const std::size_t items = std::min<std::size_t>(player.takenItems.size(), 20);
      for (std::size_t n = 0; n < items; ++n) {
        const Tex icon = shownIcon(player.takenItems[n]);
        const float x = W * (0.18f + 0.025f * static_cast<float>(n % 10)) + 0.1f * W + 0.02f * H;
        const float iy = H * (0.25f * fi + 0.25f + 0.025f * static_cast<float>(n / 10)) +
                         0.0667f * H * static_cast<float>(k + 1) + 0.02f * H + slot / 4;
        m.add<MenuElement>(3, kMenuKindUnselectable, 0, 0, 0, x, iy, slot / 2, slot / 2, nullptr, icon, icon);
      }
    }
    // The file button is 10 slots wide from 0.2 W, so the restart button begins 0.02 H past its
    // right edge.
    const float right = 0.2f * W + 10 * slot + 0.02f * H;
    m.add<MenuElement>(1, kMenuKindButton, i, 0, 110 + i, right, y, 3 * slot, 3 * slot, yellow, panel, panel);
    const Tex reset = menuTextureSlot(94);
    // The picture, number and text over the restart button are unselectable elements of their own,
    // so the selection stops at the button alone.
    m.add<MenuElement>(1, kMenuKindUnselectable, i, 0, 0, 0.2f * W + 11 * slot + 0.02f * H, y + 0.75f * slot,
                       slot, slot, nullptr, reset, reset);
    m.add<MenuElement>(3, kMenuKindUnselectable, i, "fileNum", crt::wformat(u"%d", i + 1), u"", 0, 0,
                       0.2f * W + 10.1f * slot + 0.02f * H, y, 2 * slot, 2 * slot);
    auto* label = m.add<MenuElement>(1, kMenuKindUnselectable, 0, "restartStr", textByKey("menu_newfile"),
                                     u"", 0, 0, right, y + 2 * slot, 3 * slot, 2 * slot);
    label->alignCentre();
  }
  (void)unit;
  // The top row is selected whether or not it holds a save, because its button is built before the
  // file check.
  select(m, first);
}

void buildTapeLibrary(MenuContainer& m) {
  const MenuLayout& l = m.layout;
  addPanelFrame(m, "vcr_title");
  const std::vector<const TapeRecord*> tapes = listedTapes();
  // A choice that is no longer listed falls back to 0. none_of is true for an empty list, so this
  // also happens when no tape is listed.
  if (std::none_of(tapes.begin(), tapes.end(),
                   [&](const TapeRecord* t) { return t->itemId == m.chosenTape; }))
    m.chosenTape = 0;
  const Tex yellow = menuTextureSlot(36), panel = menuTextureSlot(34), lockedIcon = menuTextureSlot(48);
  for (std::size_t n = 0; n < tapes.size(); ++n) {
    const TapeRecord& tape = *tapes[n];
    const int index = static_cast<int>(n);
    // The + 1 leaves the first slot column free. With five tapes a row, tape 5 has n % 5 = 0 and n
    // / 5 = 1 and opens the second row in the same column as tape 0.
    const float x = l.panelLeft + static_cast<float>(n % 5 + 1) * (l.slotSize + l.pad);
    const float y = l.row1 + static_cast<float>(n / 5) * (l.slotSize + l.pad);
    auto* button = m.add<MenuElement>(1, kMenuKindTapeButton, index, 0, tape.unlocked ? 124 : 14, x, y,
                                      l.slotSize, l.slotSize, yellow, panel, panel);
    // The subject is the item id and not the list index, because the two drift apart as soon as a
    // tape is unlisted: with tapes 3 and 5 listed, index 1 is item 5.
    button->setSubjectId(tape.itemId);
    if (tape.itemId == m.chosenTape) select(m, button);
    const Tex picture = tape.unlocked ? itemIcon(855) : lockedIcon;
    m.add<MenuElement>(1, kMenuKindUnselectable, index, 0, 0, x, y, l.slotSize, l.slotSize, nullptr, picture,
                       picture);
  }
  const TapeRecord& chosen = tapeRecord(m.chosenTape);
  // A locked tape can be chosen too, but shows the general locked texts in place of its name and
  // description. The temporary strings live until the call returns, long enough for the
  // string_view parameters.
  addTextPanes(m, "menu_tapedesc", chosen.unlocked ? std::u16string(chosen.name) : textByKey("mslocked"),
               chosen.unlocked ? cut(chosen.description, 4095) : textByKey("mslockedtaunt"));
}

void buildChunkTestComplete(MenuContainer& m) {
  const float W = fw(m), H = fh(m), unit = m.layout.unit;
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  // The header starts at x 0 and is as wide as the screen, so centring its text centres it on the
  // page whatever its length.
  auto* header =
      m.add<MenuElement>(1, kMenuKindUnselectable, 0, "header", cut(textByKey("menu_chunktestcomplete"), 255),
                         u"", 0, 0, 0, 0.3f * H - unit / 4, W, 4 * unit);
  header->setFontLarge();
  header->alignCentre();
  auto* replay =
      m.add<BanetButton>(textByKey("menu_replay"), W / 2, 0.6f * H, 1, m.screenHeight, true, 0, 34, 0.7f);
  replay->setLabelFont(10);
  select(m, replay);
  auto* back =
      m.add<BanetButton>(textByKey("msback"), W / 2, 0.69f * H, 1, m.screenHeight, true, 0, 91, 0.7f);
  back->setLabelFont(10);
  m.addButtonHints(false);
}

void buildEditorLink(MenuContainer& m, int page) {
  const float W = fw(m), H = fh(m), unit = m.layout.unit, s = m.layout.s;
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  m.add<MenuTitle>(u"", W / 2, H / 2 - 426 * s, m.screenHeight, 0.9f);
  // Page 159 shows the waiting text and any other page the failed one; the rest of the page is the
  // same for both.
  const char* key = page == 159 ? "menu_editorlink_waiting" : "menu_editorlink_failed";
  auto* header = m.add<MenuElement>(1, kMenuKindUnselectable, 0, "header", cut(textByKey(key), 99), u"", 0, 0,
                                    0, 0.3f * H - 0.75f * unit, W, 4 * unit);
  header->setFontLarge();
  header->alignCentre();
  // This button has neither a target page nor an action, unlike the answers of the other editor
  // pages.
  auto* back =
      m.add<OrrelButton>(cut(menuTextById(683), 127), W / 2, 0.6f * H, 2, m.screenHeight, true, 0, 0, 0.7f);
  back->setFontMedium();
  select(m, back);
  m.addButtonHints(false);
}

void buildMakerWarning(MenuContainer& m) {
  const float W = fw(m), H = fh(m), unit = m.layout.unit, s = m.layout.s;
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  const std::u16string title = textByKey("ms_makerwarntitle") + u" - " + textByKey("ossmakermode");
  m.add<MenuTitle>(cut(title, 127), W / 2, H / 2 - 426 * s, m.screenHeight, 0.9f);
  auto* warning =
      m.add<MenuElement>(1, kMenuKindUnselectable, 0, "header", cut(textByKey("ms_makerwarn"), 1023), u"", 0,
                         0, 0, 0.3f * H - 0.75f * unit, W, 4 * unit);
  warning->setLabelFont(5);
  warning->alignCentre();
  auto* yes = m.add<BanetButton>(textByKey("msyy2"), W / 2, 0.7f * H, 2, m.screenHeight, true, 0, 86, 0.7f);
  // The answer with action 86 is selected on opening; the one with action 85 below it has to be
  // moved to.
  select(m, yes);
  m.add<BanetButton>(textByKey("msrr5"), W / 2, 0.78f * H, 2, m.screenHeight, true, 0, 85, 0.7f);
  m.addButtonHints(false);
}

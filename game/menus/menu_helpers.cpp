// Small operations of the menu container that the pages, the activation and
// the frame call: the shown player, caption texts, run seeds, the prompt
// rows, option row values, and the menu's texture set.
#include <algorithm>
#include <cmath>
#include <map>

#include "game/core/game_globals.h"
#include "game/core/input_devices.h"
#include "game/core/log.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/menus/menu_container.h"
#include "game/menus/menu_pages.h"
#include "game/menus/menu_texture_paths.h"
#include "game/render/render_helpers.h"
#include "game/saves/saves.h"
#include "game/world/player.h"
#include "platform/win32/crt.h"

std::u16string menuTextById(int id) { return textById(id); }

void MenuContainer::setPickups(const std::vector<sPlayer*>& list) {
  sPlayer* chosen = nullptr;
  for (sPlayer* p : list)
    if (p && p->index == activePlayer) {
      chosen = p;
      break;
    }
  if (!chosen) {
    if (list.size() >= 2 && activePlayer != 0) {
      if (!list[1]) return;
      chosen = list[1];
    } else if (!list.empty() && list[0]) {
      chosen = list[0];
    }
  }
  if (!chosen) {
    logLine("ERROR: SETPICKUPS CALLED W/O pl->at(0)");
    return;
  }
  pickupPlayer = chosen;
  previewPlayers = &list;
  shownCharacter = chosen->character;
}

std::u16string MenuContainer::selectionDescription() const { return {}; }
std::u16string MenuContainer::selectionName() const { return {}; }

std::uint64_t seedFromText(std::string_view text) {
  if (text.empty() || text.size() >= 21) return 0;
  std::uint64_t value = 0;
  for (char c : text) {
    std::uint64_t digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<std::uint64_t>(c - '0');
    if (c >= 'a' && c <= 'z') digit = static_cast<std::uint64_t>(c - 'a' + 10);
    value = value * 36 + digit;
  }
  return value;
}

std::string seedToBase36(std::uint64_t seed) {
  std::string out;
  while (seed > 0) {
    const auto d = static_cast<int>(seed % 36);
    out.insert(out.begin(), static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10));
    seed /= 36;
  }
  return out;
}

std::uint64_t MenuContainer::typedSeed() const { return seedFromText(seedText); }

void MenuContainer::setSeedText(std::string_view text) { seedText = std::string(text.substr(0, 19)); }

void MenuContainer::addPromptRows(bool noAccept) {
  // The rows are added once: every refresh of the option rows asks again.
  for (const auto& e : elements)
    if (e->label && e->label->name == "back") return;
  const int player = activePlayer == 1 || activePlayer == 10 ? 1 : 0;
  const bool pad = options.working[static_cast<std::size_t>(54 + player)] != 0 &&
                   options.working[static_cast<std::size_t>(54 + player)] != 255;
  auto glyph = [&](int action) {
    return pad ? KeybindElement::padGlyph(keyBindings.button(player, action))
               : KeybindElement::keyGlyph(keyBindings.key(player, action));
  };
  const float W = static_cast<float>(screenWidth), H = static_cast<float>(screenHeight);
  const float x = 0.8825f * W, rowHeight = H / 16, yAccept = 0.85f * H - rowHeight / 4,
              yBack = yAccept + 0.05f * H;
  auto row = [&](const char* name, int textId, float y, int action) {
    auto* text =
        add<MenuElement>(1, 12, 0, name, menuTextById(textId), u"", 0, 0, x, y, 2 * rowHeight, rowHeight);
    text->label->flags = (text->label->flags & ~(0x20 | 8)) | 2;
    text->centreTextVertically();
    const auto g = glyph(action);
    add<MenuElement>(1, 12, 0, 0, 0, x + 2 * rowHeight, y, rowHeight, rowHeight, g, g, g);
  };
  if (!noAccept) row("accept", 86, yAccept, 12);
  row("back", 87, yBack, 13);
}

bool optionValueText(int id, std::u16string& out) {
  if (id < 0 || id >= Options::kOptionIds) return false;
  const double w = options.working[static_cast<std::size_t>(id)];
  const auto onOff = [&] { return menuTextById(w != 0 ? 22 : 23); };
  const auto pick = [&](std::initializer_list<int> ids) {
    const int i = static_cast<int>(w);
    return i >= 0 && i < static_cast<int>(ids.size()) ? menuTextById(*(ids.begin() + i)) : menuTextById(52);
  };
  switch (id) {
    case 0: {
      static const std::vector<DisplayMode> none;
      const auto& modes = platform ? platform->getDisplayModes() : none;
      if (modes.empty()) return false;
      const auto i = std::min(static_cast<std::size_t>(std::max(w, 0.0)), modes.size() - 1);
      out = crt::wformat(u"%dx%d", modes[i].width, modes[i].height);
      return true;
    }
    case 1: out = pick({48, 49, 50, 51}); return true;
    case 2:
    case 3: out = crt::wformat(u"%d%%", static_cast<int>(static_cast<std::int16_t>(w))); return true;
    case 7:
    case 22: out = crt::wformat(u"%d%%", static_cast<int>(std::trunc(w))); return true;
    case 8:
    case 9:
      out = crt::wformat(u"%d%%", static_cast<int>(std::trunc(static_cast<float>(w) * 100.0f)));
      return true;
    case 10:
    case 11:
    case 12:
    case 24:
    case 40:
    case 41:
    case 48: out = onOff(); return true;
    case 15: out = pick({53, 54, 55}); return true;
    case 16:
    case 27: out = pick({58, 57, 56}); return true;
    case 17:
    case 18:
      if (w < 0 || w > 2) return false;
      out = pick({59, 60, 61});
      return true;
    case 23: {
      if (options.languageNames.empty()) return false;
      const auto i = std::min(static_cast<std::size_t>(std::max(w, 0.0)), options.languageNames.size() - 1);
      out = options.languageNames[i];
      return true;
    }
    case 32: out = crt::wformat(u"%d%%", static_cast<int>(w)); return true;
    case 34: {
      static constexpr const char16_t* kIcons[] = {u"360", u"PS4", u"Switch", u"XB1"};
      const int i = static_cast<int>(w);
      if (i < 0 || i > 3) return false;
      out = kIcons[i];
      return true;
    }
    case 53:
    case 62: out = crt::wformat(u"%d", static_cast<int>(w)); return true;
    case 54:
    case 55: {
      const int c = controllerCount();
      int n = static_cast<int>(w);
      std::u16string name;
      if (n == 0 || n == 255) {
        n = 0;
        name = menuTextById(62);
      } else if (n > c) {
        options.working[static_cast<std::size_t>(id)] = options.applied[static_cast<std::size_t>(id)] = 0;
        n = 0;
        name = menuTextById(63);
      } else {
        name = controllerName(n - 1);
      }
      out = crt::wformat(u"%d: %ls", n, name);
      if (out.size() > 255) out.resize(255);
      return true;
    }
    case 67: {
      static constexpr const char* kKeys[] = {"ossoff", "ossmakerverifiedonly", "ossmakerwildwest"};
      const int i = static_cast<int>(w);
      out = i >= 0 && i <= 2 ? textByKey(kKeys[i]) : menuTextById(52);
      return true;
    }
    default: return false;
  }
}

void MenuContainer::refreshOptionRows() {
  for (auto& e : elements) {
    if (e->kind == 56) {
      auto* row = dynamic_cast<DualElement*>(e.get());
      std::u16string text;
      if (row && row->valueLabel && optionValueText(row->value, text)) row->valueLabel->setDisplay(text);
    } else if (e->kind == 60) {
      if (auto* row = dynamic_cast<KeybindElement*>(e.get())) {
        row->keyCode = keyBindings.key(activePlayer, row->actionIndex);
        row->padCode = keyBindings.button(activePlayer, row->actionIndex);
      }
    }
  }
  addPromptRows(false);
}

// ---- the menu texture set

namespace {

std::array<std::shared_ptr<Texture>, std::size(kMenuTexturePaths)> menuTextureHolders;
std::shared_ptr<Texture> titleImage, menuLogo;
}  // namespace

void loadMenuTextures() {
  if (menuTexturesLoaded) return;
  for (std::size_t i = 0; i < menuTextureHolders.size(); ++i)
    loadTexture(menuTextureHolders[i], kMenuTexturePaths[i]);
  menuTexturesLoaded = true;
}

void releaseMenuTextures() {
  menuTextureHolders = {};
  titleImage.reset();
  menuLogo.reset();
  menuTexturesLoaded = false;
  releaseElementTextures();
}

void loadMenuLogo() { loadTexture(menuLogo, "img/UI/menu_d/menu_logo.png"); }

std::shared_ptr<Texture> menuTexture(std::string_view path, int occurrence) {
  for (std::size_t i = 0; i < menuTextureHolders.size(); ++i)
    if (path == kMenuTexturePaths[i] && occurrence-- == 0) return menuTextureHolders[i];
  return nullptr;
}

std::shared_ptr<Texture> bossPortrait(int boss) {
  switch (boss) {
    case 0: return menuTexture("img/UI/bp/zp.png", 0);
    case 1: return menuTexture("img/UI/bp/zp.png", 1);
    case 5: return menuTexture("img/UI/bp/echo.png");
    case 6: return menuTexture("img/UI/bp/absol.png");
    case 7: return menuTexture("img/UI/bp/legacy.png");
    case 10: return menuTexture("img/UI/bp/hoot.png");
    case 11: return menuTexture("img/UI/bp/tempo.png");
    default: return nullptr;
  }
}

std::shared_ptr<Texture> menuTextureSlot(int slot) {
  switch (slot) {
    case 29:
      if (!titleImage) loadTexture(titleImage, "img/Zarn_start.png");
      return titleImage;
    case 30:
      if (!menuLogo) loadMenuLogo();
      return menuLogo;
    case 34: return menuTexture("img/UI/menu/menu_panel.dds");
    case 35: return menuTexture("img/UI/menu/menu_panel_lit.dds");
    case 38: return menuTexture("img/UI/menu/menu_panel_lit_eq.dds");
    case 28: return menuTexture("img/lock.dds");
    case 48: return menuTexture("img/Keys/qn2.dds");
    case 49: return menuTexture("img/Icons/multiplayer/solo.png");
    case 50: return menuTexture("img/Icons/multiplayer/couchCoOp.png");
    case 51: return menuTexture("img/Icons/multiplayer/network.dds");
    case 52: return menuTexture("img/Icons/multiplayer/friends.dds");
    case 53: return menuTexture("img/Icons/multiplayer/public.dds");
    case 54: return menuTexture("img/Icons/multiplayer/wireless.dds");
    case 55: return menuTexture("img/Icons/multiplayer/host.dds");
    case 56: return menuTexture("img/Icons/multiplayer/join.dds");
    case 26: return menuTexture("img/UI/greenpart.dds");
    case 61: return menuTexture("img/Menu/reverent.dds");
    case 62: return menuTexture("img/Menu/normal.dds");
    case 63: return menuTexture("img/Menu/defiant.dds");
    case 66: return menuTexture("img/UI/menu/menu_community_chat.png");
    case 69: return menuTexture("img/fmod.dds");
    case 102: return menuTexture("img/UI/menu_d/menu_gigundo_panel.png");
    default: return nullptr;
  }
}

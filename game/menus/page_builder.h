// Small helpers the page builders share: the screen size, textured and
// plain elements, the default selection and text cut to a fixed buffer.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "game/menus/menu_container.h"
#include "game/menus/menu_pages.h"

namespace page_builder {
using Tex = std::shared_ptr<Texture>;

inline float fw(const MenuContainer& m) { return static_cast<float>(m.screenWidth); }
inline float fh(const MenuContainer& m) { return static_cast<float>(m.screenHeight); }

inline MenuElement* image(MenuContainer& m, int kind, int target, int action, float x, float y, float w,
                          float h, Tex t0, Tex t1, Tex t2) {
  return m.add<MenuElement>(1, kind, 0, target, action, x, y, w, h, std::move(t0), std::move(t1),
                            std::move(t2));
}

inline MenuElement* imageSlot(MenuContainer& m, int kind, int target, int action, float x, float y, float w,
                              float h, int slot) {
  const Tex t = menuTextureSlot(slot);
  return image(m, kind, target, action, x, y, w, h, t, t, t);
}

inline void select(MenuContainer& m, MenuElement* e) {
  if (!e) return;
  m.selected = e;
  e->setSelected(true, false);
}

// A text copied into a buffer of `size` characters keeps `size` of them.
inline std::u16string cut(std::u16string_view text, std::size_t size) {
  return std::u16string(text.substr(0, std::min(text.size(), size)));
}
}  // namespace page_builder

// Builders of the pages in the other page files.
void buildModeSelect(MenuContainer& m, int page);
void buildFileSelect(MenuContainer& m);
void buildTapeLibrary(MenuContainer& m);
void buildChunkTestComplete(MenuContainer& m);
void buildEditorLink(MenuContainer& m, int page);
void buildMakerWarning(MenuContainer& m);

// The column of currency panels at the bottom left: nuts, tokens and, after
// a gain or in the hub, memoria and potentia; below them the run time.
#pragma once
#include <cstdint>
#include <memory>

#include "game/render/mesh.h"
#include "game/render/text_font.h"

class Texture;

struct CurrencyHud {
  void layout(int width, int height);
  // Deletes every quad and lays out again for the current screen size.
  void relayout();
  // panelMode: 2 in the hub, 1 in game modes below 6, 0 from 6 on.
  void draw(std::int32_t nuts, std::int32_t panelMode, std::int32_t memoria, bool showTime,
            std::int32_t runSeconds);
  // The memoria and potentia rows' visibility and fade at a time.
  bool bankRowsShown(std::int32_t panelMode, double now) const;
  float bankRowsFade(std::int32_t panelMode, double now) const;
  // The run time as the long panel shows it.
  static std::u16string timeText(std::int32_t runSeconds);

  double flashStart = 0;
  static constexpr double fadeLength = 500, shownLength = 4000;
  bool loaded = false;
  // The run's score (drawn in game modes 6-9 and 11) and tokens, set by the
  // frame before the draw.
  std::int32_t score = 0, tokens = 0;
  std::shared_ptr<Texture> nutIcon, memoriaIcon, potentiaIcon, tokenIcon, fullPanel, longPanel;
  struct Row {
    std::shared_ptr<Mesh> panel, icon;
  };
  Row nutsRow, tokensRow, potentiaRow, memoriaRow;
  std::shared_ptr<Mesh> longQuad;
  TextBox nutsRect, tokensRect, potentiaRect, memoriaRect, timeRect, scoreRect;
};
inline CurrencyHud currencyHud;

/*
 * Asks for a line of text in its own SDL window and blocks until the prompt is answered or
 * dismissed, reading the program's event queue itself meanwhile. The message is wrapped by
 * measured glyph widths, and the number of lines sets the window's height before it is shown. Each
 * pass of the loop redraws everything and then waits for one event. If the window or renderer
 * cannot be made, the default text is returned; without a font the prompt still takes input but
 * shows no text.
 */
#include "platform/gamemaker/prompt_window.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <vector>

#include "platform/gamemaker/input.h"
#include "platform/gamemaker/window.h"

namespace gm {

namespace {

constexpr int kWidth = 480;
constexpr int kPad = 16;
constexpr int kLineHeight = 20;
constexpr int kFontPixels = 15;
constexpr int kButtonWidth = 90, kButtonHeight = 28;

const char* const kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

// Turns UTF-8 into code points. The lead byte gives the number of bytes that follow, and the mask
// 0x3f >> extra keeps its payload: for C3 A9, extra is 1, C3 & 1F is 3, and 3 << 6 | 29 is E9. A
// byte that cannot lead, or a sequence cut off by the end of the string, gives '?' and moves on by
// one byte, so the loop still advances.
std::vector<char32_t> decode(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3f);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Pops bytes until one that is not a continuation byte (10xxxxxx) has gone, so a character of
// several bytes leaves as a whole. An empty string stays empty.
void popLastCharacter(std::string& s) {
  while (!s.empty()) {
    auto c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xc0) != 0x80) return;
  }
}

// Plain text in one font, glyph by glyph; enough for a prompt.
class Painter {
 public:
  explicit Painter(SDL_Renderer* r) : renderer_(r) {
    if (FT_Init_FreeType(&lib_) != 0) return;
    for (const char* path : kFontPaths) {
      if (FT_New_Face(lib_, path, 0, &face_) == 0) break;
      // Null is how the rest of the class tells that there is no font, so a failed open must not
      // leave anything else here.
      face_ = nullptr;
    }
    if (face_) FT_Set_Pixel_Sizes(face_, 0, kFontPixels);
  }
  ~Painter() {
    // The face belongs to the library, and FT_Done_FreeType frees the faces still open, so the
    // face has to go first.
    if (face_) FT_Done_Face(face_);
    if (lib_) FT_Done_FreeType(lib_);
  }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  int width(const std::string& text) { return paint(text, 0, 0, false); }
  void draw(const std::string& text, int x, int baseline) { paint(text, x, baseline, true); }

 private:
  // Measuring and drawing share this one walk, so the widths used for wrapping and centring agree
  // with what is drawn. FreeType advances are in 1/64 pixel, hence the shift by 6. A glyph that
  // fails to load is skipped and takes no room.
  int paint(const std::string& text, int x, int baseline, bool draw) {
    if (!face_) return 0;
    int pen = x;
    for (char32_t cp : decode(text)) {
      if (FT_Load_Char(face_, cp, draw ? FT_LOAD_RENDER : FT_LOAD_DEFAULT) != 0) continue;
      FT_GlyphSlot g = face_->glyph;
      if (draw && g->bitmap.width > 0 && g->bitmap.rows > 0) blit(g, pen, baseline);
      pen += static_cast<int>(g->advance.x >> 6);
    }
    return pen - x;
  }

  // Each coverage byte of the glyph becomes the alpha of a fixed dark grey, so the edges blend
  // into the background. Rows are stepped by the pitch of each side, as either may be padded.
  // bitmap_top counts upwards from the baseline while y grows downwards, hence the subtraction.
  void blit(FT_GlyphSlot g, int pen, int baseline) {
    int w = static_cast<int>(g->bitmap.width), h = static_cast<int>(g->bitmap.rows);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    for (int row = 0; row < h; ++row) {
      auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + row * s->pitch);
      const unsigned char* src = g->bitmap.buffer + row * g->bitmap.pitch;
      for (int col = 0; col < w; ++col) dst[col] = (static_cast<std::uint32_t>(src[col]) << 24) | 0x202020u;
    }
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s)) {
      SDL_Rect at{pen + g->bitmap_left, baseline - g->bitmap_top, w, h};
      SDL_RenderCopy(renderer_, t, nullptr, &at);
      SDL_DestroyTexture(t);
    }
    SDL_FreeSurface(s);
  }

  SDL_Renderer* renderer_;
  FT_Library lib_ = nullptr;
  FT_Face face_ = nullptr;
};

// Breaks greedily: a word joins the line while the joined text fits, otherwise the line is
// finished and the word starts the next one. A single word wider than the limit is left unbroken
// on its own line. The last line is added even when empty, so the result has at least one line.
std::vector<std::string> wrap(Painter& p, const std::string& message, int width) {
  std::vector<std::string> lines;
  std::string line, word;
  auto flushWord = [&] {
    std::string joined = line.empty() ? word : line + " " + word;
    if (!line.empty() && p.width(joined) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = joined;
    }
    word.clear();
  };
  for (char c : message) {
    if (c == '\n') {
      flushWord();
      lines.push_back(line);
      line.clear();
    } else if (c == ' ') {
      flushWord();
    } else {
      word.push_back(c);
    }
  }
  flushWord();
  lines.push_back(line);
  return lines;
}

void fill(SDL_Renderer* r, SDL_Rect rect, Uint8 shade) {
  SDL_SetRenderDrawColor(r, shade, shade, shade, 255);
  SDL_RenderFillRect(r, &rect);
}

void frame(SDL_Renderer* r, SDL_Rect rect) {
  SDL_SetRenderDrawColor(r, 120, 120, 120, 255);
  SDL_RenderDrawRect(r, &rect);
}

bool inside(const SDL_Rect& r, int x, int y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

}  // namespace

std::string promptWindow(const std::string& message, const std::string& defaultText) {
  SDL_Window* parent = windowing::sdlWindow();
  SDL_Window* win = SDL_CreateWindow("Morvick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, 160,
                                     SDL_WINDOW_HIDDEN);
  if (!win) return defaultText;
  SDL_Renderer* r = SDL_CreateRenderer(win, -1, 0);
  if (!r) {
    SDL_DestroyWindow(win);
    return defaultText;
  }
  std::string result;
  {
    Painter painter(r);
    std::vector<std::string> lines = wrap(painter, message, kWidth - 2 * kPad);
    // The layout runs downwards from the message: one line puts the field at 16 + 20 + 8 = 44, the
    // buttons at 84 and the window's height at 84 + 28 + 16 = 128.
    int fieldY = kPad + static_cast<int>(lines.size()) * kLineHeight + 8;
    SDL_Rect field{kPad, fieldY, kWidth - 2 * kPad, 26};
    SDL_Rect ok{kWidth - 2 * (kButtonWidth + kPad) + kPad, fieldY + 40, kButtonWidth, kButtonHeight};
    SDL_Rect cancel{kWidth - kButtonWidth - kPad, fieldY + 40, kButtonWidth, kButtonHeight};
    int height = cancel.y + kButtonHeight + kPad;
    SDL_SetWindowSize(win, kWidth, height);
    SDL_SetWindowPosition(win, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    if (parent) SDL_SetWindowModalFor(win, parent);
    SDL_ShowWindow(win);
    SDL_RaiseWindow(win);

    std::string text = defaultText;
    bool done = false, accepted = false;
    Uint32 id = SDL_GetWindowID(win);
    while (!done) {
      fill(r, {0, 0, kWidth, height}, 236);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        painter.draw(lines[i], kPad, kPad + static_cast<int>(i + 1) * kLineHeight - 5);
      }
      fill(r, field, 255);
      frame(r, field);
      // Show the end of a long answer.
      std::string shown = text;
      while (!shown.empty() && painter.width(shown + "|") > field.w - 8) shown.erase(0, 1);
      painter.draw(shown + "|", field.x + 4, field.y + 18);
      for (auto [rect, label] : {std::pair{ok, "OK"}, std::pair{cancel, "Cancel"}}) {
        fill(r, rect, 222);
        frame(r, rect);
        painter.draw(label, rect.x + (rect.w - painter.width(label)) / 2, rect.y + 19);
      }
      SDL_RenderPresent(r);

      SDL_Event ev;
      if (!SDL_WaitEvent(&ev)) break;
      // The queue also carries events for the editor's window. The window id keeps those out of
      // the answer, and they are dropped.
      switch (ev.type) {
        case SDL_QUIT:
          SDL_PushEvent(&ev);  // the program still ends once the prompt is gone
          done = true;
          break;
        case SDL_WINDOWEVENT:
          if (ev.window.windowID == id && ev.window.event == SDL_WINDOWEVENT_CLOSE) done = true;
          break;
        case SDL_TEXTINPUT:
          if (ev.text.windowID == id) text += ev.text.text;
          break;
        case SDL_KEYDOWN:
          if (ev.key.windowID != id) break;
          if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) {
            done = accepted = true;
          } else if (ev.key.keysym.sym == SDLK_ESCAPE) {
            done = true;
          } else if (ev.key.keysym.sym == SDLK_BACKSPACE) {
            popLastCharacter(text);
          } else if (ev.key.keysym.sym == SDLK_v && (ev.key.keysym.mod & KMOD_CTRL) &&
                     SDL_HasClipboardText()) {
            // SDL returns a copy that the caller must free with SDL_free.
            char* clip = SDL_GetClipboardText();
            if (clip) text += clip;
            SDL_free(clip);
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (ev.button.windowID != id || ev.button.button != SDL_BUTTON_LEFT) break;
          if (inside(ok, ev.button.x, ev.button.y)) done = accepted = true;
          if (inside(cancel, ev.button.x, ev.button.y)) done = true;
          break;
        default: break;
      }
    }
    // Every way out other than Enter or OK leaves accepted false, a failed wait included, and the
    // edited text is then discarded.
    result = accepted ? text : "";
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  // Key releases went to the prompt: nothing stays held in the editor.
  input::releaseAll();
  return result;
}

}  // namespace gm

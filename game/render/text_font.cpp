#include "game/render/text_font.h"

#include "platform/win32/files.h"

bool TextFont::load() {
  hasAtlas = win32::fileExists(file + ".ttf") && win32::fileExists("SourceHanSans-Medium.ttc");
  return hasAtlas;
}

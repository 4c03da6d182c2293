// The readers of the item and foe texts ("data/c.bin": a key, then name,
// description and lore per language) and of the run-modifier texts
// ("data/sku.bin": a key, then name and description per language), over the
// shared table container (header line skipped, lines end at LF).
#pragma once
#include <map>
#include <string_view>

#include "game/run/run_rules.h"

// Replaces `into` with the item records (or, with `foes`, the foe records)
// of the file's bytes for a language.
void parseItemTexts(std::string_view bytes, int language, bool foes, std::map<int, ItemText>& into);
// Fills the 17 modifiers' names and descriptions; too long a text is cut
// with "WARNING: skull info too long".
void parseSkullTexts(std::string_view bytes, int language);
// Both item text tables, and the modifiers' texts; each ends the game when
// its file cannot be read.
void loadItemTexts(int language);
void loadSkullTexts(int language);

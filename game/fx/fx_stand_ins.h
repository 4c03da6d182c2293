// The stand-in art of the FX catalogue: a sprite sheet for every sheet a row
// names (a frame strip per state or animation name the row registers or
// plays, each frame a small picture of what the sheet is: a machine, a
// creature or an effect), and a stand-in rig with the row's animation names
// for every skeleton folder.
#pragma once
#include <filesystem>
#include <string>

// Writes the art below root (the game's folder); answers the texture size
// records of the rigs' pages for "data/dims.bin". Throws std::runtime_error
// naming a file that cannot be written.
std::string writeFxStandIns(const std::filesystem::path& root);

// The object name of a sheet's frames: the export name without its
// separators, so that no two sheets share one.
std::string fxSheetObjectName(const std::string& exportName);

// Reading parts of a chunk file without loading the chunk: header values
// from its first line, its name by decoding it, and its whole text.
#pragma once

#include <string>

#include "platform/gamemaker/value.h"

namespace morvick {

// The file's first line as a document: a bare list of entries gets the
// document around it, a line that is one already stays as it is.
std::string chunkDocumentText(const std::string& line);

// Why a chunk file whose first line gives one key twice in an object is
// neither loaded nor uploaded: which of the two values counts is nowhere
// settled, and the game may take the other one. Names the key.
std::string repeatedKeyReason(const std::string& key);
// That reason for the file's text (its first line, as the load reads it), or
// "" when no object of it gives a key twice.
std::string chunkTextRepeatedKeyReason(const std::string& text);

// A new struct with one member per requested key (an array of texts), cut
// from the file's first line without decoding it: "name" and "author" their
// text, "theme" its index, "phase" its word resolved in the theme found so
// far (the selected one until "theme" is read), "difficulty" and "authorIcon"
// numbers, any other key its value text as written. A key is found only as a
// whole key of the text (a quoted name followed by a colon), so that no value
// that holds a key's text is taken for it; a key not found, a number that is
// none and a phase without a theme give undefined. Undefined when the file
// cannot be opened.
gm::Value chunkGetProperties(const std::string& filePath, const gm::Value& keys);

// A new map {"fileName": filePath, "name": the header's name} from decoding
// the file's first line (a bare list of entries is accepted); the name is
// "Can't read level file" when the text holds no entry list with a header.
// -4 when the file cannot be opened. The caller destroys the map.
double getLevelDataMap(const std::string& filePath);

// The whole text of a file, its line breaks included; "" when there is no
// file at the path or it cannot be read.
std::string fileGetContents(const std::string& filePath);

}  // namespace morvick

// INI files of the editor's sandbox (see filesystem.h), one open at a time.
// The form written: a "[Section]" line, then key="value" lines, every line
// ending in CR LF; numbers are written with six decimals ("1.000000"). Lines
// that no write touches stay as they were. Reading is tolerant: a missing
// file is empty, blanks around names and "=" are ignored, double or single
// quotes are optional (an unquoted value ends at ";" or "#"), LF-only files and a byte-order mark are fine,
// and section and key names compare without case.
#pragma once

#include <string>
#include <string_view>

namespace gm {

// Opens a file for reading and writing; a missing file reads as empty.
// Opening another file first closes the one open.
void ini_open(std::string_view path);
// Ends the use of the file. When a write changed it, the file is written
// back atomically, its folders created when missing; false when that failed
// (the file on disk is then as it was before). A file only read is never
// written, so reading never creates it. A file that is there but could not
// be read reads as empty and is never written back: false.
bool ini_close();

// The value of a key, or the default when the key is missing. A number is
// the leading number of the value's text; text that does not begin with a
// number reads as 0. Calling these with no file open raises a RuntimeError.
double ini_read_real(std::string_view section, std::string_view key, double defaultValue);
std::string ini_read_string(std::string_view section, std::string_view key, std::string_view defaultValue);

// A CR or LF in a written section, key or value is written as a blank, so
// that a value can never break its line and add keys or sections.
void ini_write_real(std::string_view section, std::string_view key, double value);
void ini_write_string(std::string_view section, std::string_view key, std::string_view value);

}  // namespace gm

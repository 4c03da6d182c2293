// Text files of the editor's sandbox (see filesystem.h). A file opened for
// reading is read whole at the open; a file opened for writing collects its
// text and is written, atomically, when it is closed. Handles are numbers;
// -1 is the failed open, and any other call with it raises a RuntimeError.
#pragma once

#include <string>
#include <string_view>

namespace gm {

// -1 when the file cannot be read. A UTF-8 byte-order mark is skipped.
double file_text_open_read(std::string_view path);
// The text up to, not including, the next CR or LF.
std::string file_text_read_string(double file);
// The rest of the line, its line break (CR LF, LF or CR) included.
std::string file_text_readln(double file);
// Whether nothing is left to read.
bool file_text_eof(double file);

// Starts a new, empty file in the data folder; missing folders are created.
// -1 when the path is refused or its folder cannot be made.
double file_text_open_write(std::string_view path);
// Adds text with no line end of its own; every LF in it is stored as CR LF.
void file_text_write_string(double file, std::string_view text);

// Ends the use of a handle. For a file opened for writing this writes it;
// false when that failed (the file on disk is then as it was before).
bool file_text_close(double file);

}  // namespace gm

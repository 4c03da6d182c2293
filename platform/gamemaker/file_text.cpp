#include "platform/gamemaker/file_text.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/gamemaker/error.h"
#include "platform/gamemaker/filesystem.h"

namespace gm {
namespace {

struct TextFile {
  bool writing = false;
  std::string text;              // what is read, or what will be written
  std::size_t pos = 0;           // read position
  std::filesystem::path target;  // where a written file goes
};

std::vector<std::unique_ptr<TextFile>> files;

TextFile& fileOf(double handle, const char* function) {
  if (!(handle >= 0) || handle != std::floor(handle) || handle >= static_cast<double>(files.size()) ||
      !files[static_cast<std::size_t>(handle)]) {
    throwError(std::string(function) + ": file is not opened");
  }
  return *files[static_cast<std::size_t>(handle)];
}

TextFile& readerOf(double handle, const char* function) {
  TextFile& f = fileOf(handle, function);
  if (f.writing) throwError(std::string(function) + ": file is not opened for reading");
  return f;
}

// Handles are never reused, so that a stale close or delete of a freed one
// cannot reach someone else's file.
double store(std::unique_ptr<TextFile> f) {
  files.push_back(std::move(f));
  return static_cast<double>(files.size() - 1);
}

}  // namespace

double file_text_open_read(std::string_view path) {
  auto bytes = readWholeFile(path);
  if (!bytes) return -1;
  auto f = std::make_unique<TextFile>();
  f->text = std::move(*bytes);
  if (f->text.starts_with("\xEF\xBB\xBF")) f->pos = 3;
  return store(std::move(f));
}

std::string file_text_read_string(double file) {
  TextFile& f = readerOf(file, "file_text_read_string");
  std::size_t end = f.text.find_first_of("\r\n", f.pos);
  if (end == std::string::npos) end = f.text.size();
  std::string s = f.text.substr(f.pos, end - f.pos);
  f.pos = end;
  return s;
}

std::string file_text_readln(double file) {
  TextFile& f = readerOf(file, "file_text_readln");
  std::size_t end = f.text.find_first_of("\r\n", f.pos);
  if (end == std::string::npos) {
    end = f.text.size();
  } else if (f.text[end] == '\r' && end + 1 < f.text.size() && f.text[end + 1] == '\n') {
    end += 2;
  } else {
    end += 1;
  }
  std::string s = f.text.substr(f.pos, end - f.pos);
  f.pos = end;
  return s;
}

bool file_text_eof(double file) {
  TextFile& f = readerOf(file, "file_text_eof");
  return f.pos >= f.text.size();
}

double file_text_open_write(std::string_view path) {
  auto target = writeLocation(path);
  if (!target) return -1;
  std::error_code ec;
  std::filesystem::create_directories(target->parent_path(), ec);
  if (ec || std::filesystem::is_directory(*target, ec)) {
    consoleLog("Could not open " + std::string(path) + " for writing");
    return -1;
  }
  // A name that cannot be created answers -1 here, as the runtime's open
  // does, rather than failing unseen at the close.
  if (!canCreateFile(*target)) {
    consoleLog("Could not open " + std::string(path) + " for writing");
    return -1;
  }
  auto f = std::make_unique<TextFile>();
  f->writing = true;
  f->target = std::move(*target);
  return store(std::move(f));
}

void file_text_write_string(double file, std::string_view text) {
  TextFile& f = fileOf(file, "file_text_write_string");
  if (!f.writing) throwError("file_text_write_string: file is not opened for writing");
  f.text.reserve(f.text.size() + text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An LF that already follows a CR is a CR LF and stays one.
    const bool afterCr = i > 0 ? text[i - 1] == '\r' : (!f.text.empty() && f.text.back() == '\r');
    if (text[i] == '\n' && !afterCr) f.text += '\r';
    f.text += text[i];
  }
}

bool file_text_close(double file) {
  TextFile& f = fileOf(file, "file_text_close");
  bool ok = true;
  if (f.writing) ok = writeFileAtomic(f.target, f.text);
  files[static_cast<std::size_t>(file)].reset();
  return ok;
}

}  // namespace gm

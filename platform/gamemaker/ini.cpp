#include "platform/gamemaker/ini.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/gamemaker/error.h"
#include "platform/gamemaker/filesystem.h"

namespace gm {
namespace {

struct Line {
  enum class Kind { Other, Section, Key } kind = Kind::Other;
  std::string raw;    // the line as it is written back
  std::string name;   // section or key name
  std::string value;  // a key's value, without quotes
};

struct IniFile {
  std::string path;
  std::vector<Line> lines;
  bool changed = false;
  // The file is there but could not be read: writing it back would replace
  // what it holds with only the keys written since.
  bool unreadable = false;
  // Written back as it was read: dropping it would let a second mark at the
  // start of the text turn the first line into something else on the next read.
  bool byteOrderMark = false;
};

std::optional<IniFile> open;

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

Line parseLine(std::string_view text) {
  Line line;
  line.raw = text;
  std::string_view t = trim(text);
  if (t.starts_with('[')) {
    const std::size_t close = t.find(']');
    if (close != std::string_view::npos) {
      line.kind = Line::Kind::Section;
      line.name = trim(t.substr(1, close - 1));
    }
    return line;
  }
  if (t.starts_with(';') || t.starts_with('#')) return line;
  const std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return line;
  std::string_view key = trim(t.substr(0, eq));
  if (key.empty()) return line;
  std::string_view value = trim(t.substr(eq + 1));
  if (value.starts_with('"') || value.starts_with('\'')) {
    const std::size_t last = value.rfind(value.front());
    value = last > 0 ? value.substr(1, last - 1) : value.substr(1);
  } else {
    // An unquoted value ends where a comment begins.
    value = trim(value.substr(0, value.find_first_of(";#")));
  }
  line.kind = Line::Kind::Key;
  line.name = key;
  line.value = value;
  return line;
}

std::vector<Line> parse(std::string_view text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(parseLine(text.substr(start, end - start)));
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

IniFile& current(const char* function) {
  if (!open) throwError(std::string(function) + ": no INI file is open");
  return *open;
}

// The first line of the key in the section, or nothing.
const Line* find(const IniFile& ini, std::string_view section, std::string_view key) {
  bool inSection = section.empty();
  for (const Line& line : ini.lines) {
    if (line.kind == Line::Kind::Section) {
      inSection = equalsIgnoreCase(line.name, section);
    } else if (inSection && line.kind == Line::Kind::Key && equalsIgnoreCase(line.name, key)) {
      return &line;
    }
  }
  return nullptr;
}

// A line break in a written name or value would end its line early and let
// the rest read back as other keys or sections: each CR and LF becomes a
// blank, which keeps the rest of the text.
std::string oneLine(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

void write(std::string_view sectionText, std::string_view keyText, std::string_view valueText,
           const char* function) {
  IniFile& ini = current(function);
  const std::string section = oneLine(sectionText), key = oneLine(keyText), value = oneLine(valueText);
  Line entry;
  entry.kind = Line::Kind::Key;
  entry.name = key;
  entry.value = value;
  entry.raw = key + "=\"" + value + "\"";
  bool inSection = section.empty();
  std::optional<std::size_t> insertAfter;
  for (std::size_t i = 0; i < ini.lines.size(); ++i) {
    Line& line = ini.lines[i];
    if (line.kind == Line::Kind::Section) {
      inSection = equalsIgnoreCase(line.name, section);
      if (inSection) insertAfter = i;
    } else if (inSection && line.kind == Line::Kind::Key) {
      if (equalsIgnoreCase(line.name, key)) {
        if (line.value != value) {
          entry.name = line.name;  // keep the spelling the file has
          entry.raw = line.name + "=\"" + value + "\"";
          line = std::move(entry);
          ini.changed = true;
        }
        return;
      }
      insertAfter = i;
    }
  }
  if (insertAfter) {
    ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(*insertAfter + 1), std::move(entry));
  } else {
    Line header;
    header.kind = Line::Kind::Section;
    header.name = section;
    header.raw = "[" + section + "]";
    ini.lines.push_back(std::move(header));
    ini.lines.push_back(std::move(entry));
  }
  ini.changed = true;
}

// A number only where the text begins with a decimal one: "nan", "inf" and
// "+-1" read 0, as the runtime's real() refuses them.
double leadingNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  if (!digit(0) && !(text.starts_with('.') && digit(1))) return 0;
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)ptr;
  if (ec != std::errc()) return 0;
  return negative ? -value : value;
}

}  // namespace

void ini_open(std::string_view path) {
  if (open) ini_close();
  open.emplace();
  open->path = path;
  if (auto text = readWholeFile(path)) {
    std::string_view body = *text;
    open->byteOrderMark = body.starts_with("\xEF\xBB\xBF");
    if (open->byteOrderMark) body.remove_prefix(3);
    open->lines = parse(body);
  } else if (findReadableFile(path) || sandboxEntryExists(path)) {
    // Something that is there but refused (a FIFO, an oversized file, a
    // link leading out) is kept rather than replaced by the writes.
    consoleLog("Could not read " + std::string(path));
    open->unreadable = true;
  }
}

bool ini_close() {
  if (!open) return true;
  IniFile ini = std::move(*open);
  open.reset();
  if (!ini.changed) return true;
  if (ini.unreadable) {
    consoleLog("Not writing " + ini.path + ": it could not be read, and its other keys would be lost");
    return false;
  }
  std::string text = ini.byteOrderMark ? "\xEF\xBB\xBF" : "";
  for (const Line& line : ini.lines) {
    text += line.raw;
    text += "\r\n";
  }
  return writeWholeFile(ini.path, text);
}

double ini_read_real(std::string_view section, std::string_view key, double defaultValue) {
  const Line* line = find(current("ini_read_real"), section, key);
  return line ? leadingNumber(line->value) : defaultValue;
}

std::string ini_read_string(std::string_view section, std::string_view key, std::string_view defaultValue) {
  const Line* line = find(current("ini_read_string"), section, key);
  return line ? line->value : std::string(defaultValue);
}

void ini_write_real(std::string_view section, std::string_view key, double value) {
  char text[512];
  std::snprintf(text, sizeof text, "%f", value);
  write(section, key, text, "ini_write_real");
}

void ini_write_string(std::string_view section, std::string_view key, std::string_view value) {
  write(section, key, value, "ini_write_string");
}

}  // namespace gm

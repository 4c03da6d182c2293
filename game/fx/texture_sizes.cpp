/*
 * Fills a map of texture sizes from text made of two-line records, a path and then its two
 * numbers. loadTextureSizeTable reads a whole file and hands its bytes to readTextureSizeRecords,
 * which walks them with one moving offset and folds each path into a single lookup form. Loading
 * again adds to the table and does not replace it.
 */
#include "game/fx/texture_sizes.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "game/core/platform.h"
#include "platform/win32/files.h"

namespace {
// The next line of the text without its line feed; false at the end.
bool nextLine(std::string_view text, std::size_t& at, std::string_view& line) {
  if (at >= text.size()) return false;
  const std::size_t end = text.find('\n', at);
  line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
  at = end == std::string_view::npos ? text.size() : end + 1;
  return true;
}

// A float after any blanks; 0 when none is there.
float number(std::string_view& s) {
  std::size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  float value = 0;
  const auto [end, error] = std::from_chars(s.data() + i, s.data() + s.size(), value);
  if (error != std::errc()) value = 0;
  // Moves past what was parsed, so the next call reads the next value. When no number is found,
  // end stays at the first non-blank character: in "wide high" both calls stop at "wide" and give
  // 0.
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  return value;
}
}  // namespace

void readTextureSizeRecords(std::string_view text, std::map<std::string, std::pair<float, float>>& table) {
  std::size_t at = 0;
  for (;;) {
    std::string_view name, values;
    if (!nextLine(text, at, name)) break;
    while (name.size() > 1 && (name.back() == '\r' || name.back() == '\n')) name.remove_suffix(1);
    // Only a line with no characters at all ends the table. A values line holding just a carriage
    // return goes on and reads as 0, 0.
    if (!nextLine(text, at, values) || name.empty() || values.empty()) break;
    const float width = number(values);
    const float height = number(values);
    std::string key = platformFilePath(name);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    table.emplace(std::move(key), std::make_pair(width, height));
  }
}

void loadTextureSizeTable(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!win32::readFile(win32::resolvePath(platformFilePath(path)).string(), bytes)) return;
  readTextureSizeRecords(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                         TextureSizeTable);
}

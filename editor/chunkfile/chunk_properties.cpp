#include "editor/chunkfile/chunk_properties.h"

#include <optional>
#include <string>
#include <string_view>

#include "editor/catalogue/themes.h"
#include "editor/common/chunk_format.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/string_helpers.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/file_text.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/strings.h"

namespace morvick {
namespace {

using chunkformat::kHeader;
using gm::Value;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The end of the quoted text that starts at `open` (the index after its
// closing quote); a backslash escapes the character after it.
std::size_t endOfString(std::string_view line, std::size_t open) {
  std::size_t i = open + 1;
  while (i < line.size() && line[i] != '"') i += line[i] == '\\' ? 2 : 1;
  return i < line.size() ? i + 1 : line.size();
}

// Where the value of the first key of the text named `key` starts (just
// after its colon), or nothing. Keys and the text of values are told apart
// by the colon after a key; the text inside quotes is never searched.
std::optional<std::size_t> valueStart(std::string_view line, std::string_view key) {
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] != '"') {
      ++i;
      continue;
    }
    const std::size_t end = endOfString(line, i);
    std::size_t after = end;
    while (after < line.size() && isBlank(line[after])) ++after;
    if (after < line.size() && line[after] == ':' && end - i - 2 == key.size() &&
        line.substr(i + 1, key.size()) == key)
      return after + 1;
    i = end;
  }
  return std::nullopt;
}

// The value's text up to the first "," or "}" outside quotes, with the
// blanks, colons and braces at either end trimmed.
std::string valueText(std::string_view line, std::size_t start) {
  std::size_t j = start;
  bool quoted = false;
  for (; j < line.size(); ++j) {
    const char c = line[j];
    if (quoted && c == '\\') {
      ++j;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == ',' || c == '}')) {
      break;
    }
  }
  std::string_view text = line.substr(start, std::min(j, line.size()) - start);
  const auto trimmed = [](char c) { return c == ':' || c == ' ' || c == '}'; };
  while (!text.empty() && trimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && trimmed(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// The text without its first and last character (its quotes).
std::string unquoted(const std::string& text) {
  const double n = gm::string_length(text);
  return n >= 2 ? gm::string_copy(text, 2, n - 2) : std::string();
}

}  // namespace

std::string chunkDocumentText(const std::string& line) {
  const std::string spaced = std::string("{ \"") + chunkformat::kDocumentKey + "\":";
  const std::string tight = std::string("{\"") + chunkformat::kDocumentKey + "\":";
  return stringStartsWith(line, {spaced, tight}) ? line : spaced + " " + line + " }";
}

std::string repeatedKeyReason(const std::string& key) {
  return "it gives the key \"" + printableBeginning(key) + "\" twice in one object";
}

std::string chunkTextRepeatedKeyReason(const std::string& text) {
  const std::string line = text.substr(0, text.find_first_of("\r\n"));
  std::string repeated;
  const double document = gm::json_decode(chunkDocumentText(line), repeated);
  if (gm::mapFromHandle(document)) gm::ds_map_destroy(document);
  return repeated.empty() ? std::string() : repeatedKeyReason(repeated);
}

Value chunkGetProperties(const std::string& filePath, const Value& keys) {
  const double file = gm::file_text_open_read(filePath);
  if (file < 0) return Value();
  Value theme = themeCatalogue.selectedTheme;
  const std::string line = gm::file_text_read_string(file);
  Value record = Value::newStruct();
  for (std::size_t k = 0; keys.isArray() && k < keys.arrayLength(); ++k) {
    if (!keys.at(k).isString()) continue;
    const std::string& key = keys.at(k).asString();
    const auto start = valueStart(line, key);
    if (!start) {
      record.setMember(key, Value());
      continue;
    }
    const std::string text = valueText(line, *start);
    Value value = text;
    if (key == kHeader.name.name || key == kHeader.author.name) {
      value = unquoted(text);
    } else if (key == kHeader.theme.name) {
      const auto index = getThemeFromString(unquoted(text));
      value = index ? Value(*index) : Value();
      theme = value;
    } else if (key == kHeader.phase.name) {
      // A phase of no theme names nothing.
      value = theme.isNumber() ? Value(getPhaseFromString(unquoted(text), theme.asReal())) : Value();
    } else if (key == kHeader.difficulty.name || key == kHeader.authorIcon.name) {
      try {
        value = gm::real(Value(text));
      } catch (const gm::RuntimeError&) {
        value = Value();
      }
    }
    record.setMember(key, value);
  }
  gm::file_text_close(file);
  return record;
}

double getLevelDataMap(const std::string& filePath) {
  const double file = gm::file_text_open_read(filePath);
  if (file < 0) return -4;
  const std::string line = gm::file_text_read_string(file);
  gm::file_text_close(file);
  const double document = gm::json_decode(chunkDocumentText(line));
  // Text that decodes to no document, or one without an entry list and its header, has no name.
  Value name = "Can't read level file";
  if (gm::mapFromHandle(document) && gm::ds_map_exists(document, chunkformat::kDocumentKey) &&
      gm::ds_map_is_list(document, chunkformat::kDocumentKey)) {
    const double entries = gm::ds_map_find_value(document, chunkformat::kDocumentKey).asReal();
    if (gm::ds_list_size(entries) > 0 && gm::ds_list_is_map(entries, 0))
      name = gm::ds_map_find_value(gm::ds_list_find_value(entries, 0).asReal(), kHeader.name.name);
  }
  const double result = dsMapCreateKeys({Value::array({"fileName", filePath}), Value::array({"name", name})});
  if (gm::mapFromHandle(document)) gm::ds_map_destroy(document);
  return result;
}

std::string fileGetContents(const std::string& filePath) {
  if (!gm::file_exists(filePath)) return "";
  const double file = gm::file_text_open_read(filePath);
  if (file < 0) return "";
  std::string text;
  while (!gm::file_text_eof(file)) text += gm::file_text_readln(file);
  gm::file_text_close(file);
  return text;
}

}  // namespace morvick

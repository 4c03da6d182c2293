// The broker's datagrams: fields separated by line breaks, a last field that
// may hold any bytes (a peer packet, a chat text).
#pragma once

#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <string>

namespace store::wire {

// Field `index` (0 first); empty when the datagram has fewer.
inline std::string field(const std::string& datagram, std::size_t index) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) {
    const std::size_t at = datagram.find('\n', start);
    if (at == std::string::npos) return {};
    start = at + 1;
  }
  const std::size_t end = datagram.find('\n', start);
  return datagram.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Everything after the first `index` fields, line breaks included.
inline std::string rest(const std::string& datagram, std::size_t index) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) {
    const std::size_t at = datagram.find('\n', start);
    if (at == std::string::npos) return {};
    start = at + 1;
  }
  return datagram.substr(start);
}

inline std::string join(std::initializer_list<std::string> fields) {
  std::string out;
  for (const std::string& f : fields) {
    if (!out.empty() || &f != fields.begin()) out += '\n';
    out += f;
  }
  return out;
}

template <class T>
bool number(const std::string& text, T& out) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  out = value;
  return true;
}

// A name or a data value as one field: no line breaks or tabs, at most 255 bytes.
inline std::string clean(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\t') c = ' ';
  if (text.size() > 255) text.resize(255);
  return text;
}

}  // namespace store::wire

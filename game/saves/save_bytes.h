// The save files' byte forms: a writer that builds a whole file image, and a
// reader over loaded bytes that never reads past them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class SaveWriter {
 public:
  // The four header bytes 0, 0, 0, version.
  void header(std::uint8_t version) { be32(version); }
  void u8(std::uint64_t v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
  void be16(std::uint64_t v) { beN(v, 2); }
  void be32(std::uint64_t v) { beN(v, 4); }
  void be64(std::uint64_t v) { beN(v, 8); }
  void le32(std::uint64_t v) { leN(v, 4); }
  void le64(std::uint64_t v) { leN(v, 8); }
  void text(std::string_view t) { bytes.insert(bytes.end(), t.begin(), t.end()); }
  void zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }
  // Flags packed eight to a byte, lowest index in the lowest bit.
  template <typename Flags>
  void flags(const Flags& f, std::size_t count) {
    for (std::size_t j = 0; j < count / 8; ++j) {
      std::uint8_t b = 0;
      for (std::size_t k = 0; k < 8; ++k)
        if (f[8 * j + k]) b = static_cast<std::uint8_t>(b | 1u << k);
      bytes.push_back(b);
    }
  }
  std::vector<std::uint8_t> bytes;

 private:
  void beN(std::uint64_t v, int n) {
    for (int i = n - 1; i >= 0; --i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void leN(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
};

// Reads past the end give 0 and mark the reader short; nothing outside the
// loaded bytes is touched.
class SaveReader {
 public:
  explicit SaveReader(std::span<const std::uint8_t> data) : data_(data) {}
  std::uint8_t u8() { return static_cast<std::uint8_t>(take(1) ? data_[pos_ - 1] : 0); }
  std::int8_t s8() { return static_cast<std::int8_t>(u8()); }
  std::uint32_t be16() { return static_cast<std::uint32_t>(beN(2)); }
  std::uint32_t be32() { return static_cast<std::uint32_t>(beN(4)); }
  std::uint64_t be64() { return beN(8); }
  std::uint32_t le32() { return static_cast<std::uint32_t>(leN(4)); }
  std::uint64_t le64() { return leN(8); }
  // The fourth byte of the header word.
  std::uint8_t version() { return static_cast<std::uint8_t>(be32()); }
  void skip(std::size_t n) { take(n); }
  template <typename Flags>
  void flags(Flags& f, std::size_t count) {
    for (std::size_t j = 0; j < count / 8; ++j) {
      const std::uint8_t b = u8();
      for (std::size_t k = 0; k < 8; ++k) f[8 * j + k] = (b >> k & 1u) != 0;
    }
  }
  // The next bytes equal `marker` (they are not taken).
  bool at(std::string_view marker) const {
    if (left() < marker.size()) return false;
    for (std::size_t i = 0; i < marker.size(); ++i)
      if (data_[pos_ + i] != static_cast<std::uint8_t>(marker[i])) return false;
    return true;
  }
  std::size_t left() const { return data_.size() - pos_; }
  std::size_t position() const { return pos_; }
  bool isShort() const { return short_; }
  std::span<const std::uint8_t> bytes(std::size_t n) {
    if (!take(n)) return {};
    return data_.subspan(pos_ - n, n);
  }

 private:
  bool take(std::size_t n) {
    if (n > left()) {
      pos_ = data_.size();
      short_ = true;
      return false;
    }
    pos_ += n;
    return true;
  }
  std::uint64_t beN(int n) {
    const auto b = bytes(static_cast<std::size_t>(n));
    std::uint64_t v = 0;
    for (const std::uint8_t x : b) v = v << 8 | x;
    return v;
  }
  std::uint64_t leN(int n) {
    const auto b = bytes(static_cast<std::size_t>(n));
    std::uint64_t v = 0;
    for (std::size_t i = b.size(); i-- > 0;) v = v << 8 | b[i];
    return v;
  }
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  bool short_ = false;
};

// The JSON library's parse stack adds an offset to its null start before its
// first allocation, which the sanitizer's pointer-overflow check reports;
// this file is built without that one check (see the folder's CMakeLists.txt).
#include <rapidjson/reader.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

#include "platform/win32/bounded_parse.h"

namespace win32 {

namespace {

// Whether a number's text that the standard conversion finds out of range is
// too large (rather than too small) for a double: its first nonzero digit's
// power of ten, plus its exponent, is not negative.
bool overflows(std::string_view text) {
  const std::size_t e = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, e);
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = text.substr(e + 1);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    // Exponents past this are far beyond any double either way.
    constexpr long long kFar = 1LL << 40;
    for (const char c : digits) {
      exponent = exponent * 10 + (c - '0');
      if (exponent > kFar) {
        exponent = kFar;
        break;
      }
    }
    if (negative) exponent = -exponent;
  }
  const std::size_t point = mantissa.find('.');
  const std::size_t firstDigit = mantissa.front() == '-' ? 1 : 0;
  const std::size_t integerEnd = point == std::string_view::npos ? mantissa.size() : point;
  long long power = 0;
  bool found = false;
  for (std::size_t i = firstDigit; i < mantissa.size(); ++i) {
    if (i == point || mantissa[i] == '0') continue;
    power =
        i < integerEnd ? static_cast<long long>(integerEnd - i - 1) : -static_cast<long long>(i - integerEnd);
    found = true;
    break;
  }
  return found && power + exponent >= 0;
}

// Passes every event on to the document, but reads each number from its text:
// whole numbers take the same kind (int, unsigned, 64-bit, or double past
// those) the library's own reader gives them, and every other number is the
// correctly rounded double, so a double written with enough digits reads back
// exactly. The library's own exact path is not used: it misbehaves on some
// inputs (a zero significand with an exponent).
class ExactNumbers {
 public:
  explicit ExactNumbers(rapidjson::Document& document) : document(document) {}

  bool Null() { return document.Null(); }
  bool Bool(bool b) { return document.Bool(b); }
  bool Int(int i) { return document.Int(i); }
  bool Uint(unsigned u) { return document.Uint(u); }
  bool Int64(std::int64_t i) { return document.Int64(i); }
  bool Uint64(std::uint64_t u) { return document.Uint64(u); }
  bool Double(double d) { return document.Double(d); }
  bool String(const char* s, rapidjson::SizeType length, bool copy) {
    return document.String(s, length, copy);
  }
  bool StartObject() { return document.StartObject(); }
  bool Key(const char* s, rapidjson::SizeType length, bool copy) { return document.Key(s, length, copy); }
  bool EndObject(rapidjson::SizeType members) { return document.EndObject(members); }
  bool StartArray() { return document.StartArray(); }
  bool EndArray(rapidjson::SizeType elements) { return document.EndArray(elements); }

  // The reader has checked the syntax (and refused positive exponents past
  // any double) before it hands the text over.
  bool RawNumber(const char* s, rapidjson::SizeType length, bool) {
    const std::string_view text(s, length);
    const bool negative = text.front() == '-';
    if (text.find_first_of(".eE") == std::string_view::npos) {
      const std::string_view digits = text.substr(negative ? 1 : 0);
      std::uint64_t magnitude = 0;
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
      if (ec == std::errc() && end == digits.data() + digits.size()) {
        constexpr std::uint64_t kIntMagnitude = std::uint64_t{1} << 31;
        constexpr std::uint64_t kInt64Magnitude = std::uint64_t{1} << 63;
        if (!negative) {
          if (magnitude <= std::numeric_limits<std::uint32_t>::max())
            return document.Uint(static_cast<unsigned>(magnitude));
          return document.Uint64(magnitude);
        }
        if (magnitude <= kIntMagnitude)
          return document.Int(static_cast<int>(-static_cast<std::int64_t>(magnitude)));
        if (magnitude < kInt64Magnitude) return document.Int64(-static_cast<std::int64_t>(magnitude));
        if (magnitude == kInt64Magnitude) return document.Int64(std::numeric_limits<std::int64_t>::min());
      }
      // Past 64 bits: a double, as the library's reader makes it.
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
      // Past the largest double the library's reader gave an infinity, below
      // the smallest a zero; both keep the sign.
      value = overflows(text) ? std::numeric_limits<double>::infinity() : 0.0;
      if (negative) value = -value;
    } else if (ec != std::errc() || end != text.data() + text.size()) {
      return false;
    }
    return document.Double(value);
  }

 private:
  rapidjson::Document& document;
};

template <unsigned flags>
bool parseExact(rapidjson::Document& document, std::string_view text) {
  bool parsed = false;
  auto generator = [&](rapidjson::Document& target) {
    ExactNumbers handler(target);
    rapidjson::MemoryStream memory(text.data(), text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
    rapidjson::Reader reader;
    parsed = !reader.Parse<flags | rapidjson::kParseNumbersAsStringsFlag>(stream, handler).IsError();
    return parsed;
  };
  document.Populate(generator);
  return parsed;
}

}  // namespace

BoundedParse parseBoundedJson(rapidjson::Document& document, std::string_view text, JsonExtent extent) {
  if (jsonNestingDepth(text) > kMaxNesting) {
    document.SetNull();
    return BoundedParse::TooDeep;
  }
  const bool parsed = extent == JsonExtent::FirstValue
                          ? parseExact<rapidjson::kParseStopWhenDoneFlag>(document, text)
                          : parseExact<rapidjson::kParseDefaultFlags>(document, text);
  if (!parsed) {
    document.SetNull();
    return BoundedParse::Malformed;
  }
  return BoundedParse::Parsed;
}

}  // namespace win32

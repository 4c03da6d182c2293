// The C runtime behaviours the game was written against, in one place: a
// 15-bit rand whose seeded sequences are the same on every build, and 16-bit
// wide text with a formatter that understands "%ls". Game code uses these
// instead of libc's rand and swprintf (libc's rand gives 31 bits here, and
// wchar_t is 32 bits wide).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace crt {

inline constexpr int kRandMax = 32767;

// Seeds this thread's generator (each thread starts as if seeded with 1).
void srand(unsigned int seed);
// 0 .. kRandMax: the classic linear congruential generator.
int rand();

// UTF-8 <-> UTF-16. Bad input decodes to U+FFFD instead of failing.
std::u16string widen(std::string_view utf8);
std::string narrow(std::u16string_view utf16);

// One formatter argument. Any string kind fits any string conversion (%s,
// %ls, %hs), so a wide argument in a narrow line and the reverse both work.
class FormatArg {
 public:
  enum class Kind : std::uint8_t { Signed, Unsigned, Real, Narrow, Wide, Pointer };

  template <typename T>
  requires(std::is_integral_v<T>&& std::is_signed_v<T> && !std::is_same_v<T, char16_t>) FormatArg(T v)
      : kind_(Kind::Signed), i_(v) {}
  template <typename T>
  requires(std::is_integral_v<T>&& std::is_unsigned_v<T> && !std::is_same_v<T, bool> &&
           !std::is_same_v<T, char16_t>) FormatArg(T v)
      : kind_(Kind::Unsigned), u_(v) {}
  FormatArg(bool v) : kind_(Kind::Signed), i_(v) {}
  FormatArg(char16_t c) : kind_(Kind::Unsigned), u_(c) {}
  FormatArg(double v) : kind_(Kind::Real), d_(v) {}
  FormatArg(float v) : kind_(Kind::Real), d_(v) {}
  FormatArg(const char* s) : kind_(Kind::Narrow), narrow_(s ? s : "(null)") {}
  FormatArg(const std::string& s) : kind_(Kind::Narrow), narrow_(s) {}
  FormatArg(std::string_view s) : kind_(Kind::Narrow), narrow_(s) {}
  FormatArg(const char16_t* s) : kind_(Kind::Wide), wide_(s ? s : u"(null)") {}
  FormatArg(const std::u16string& s) : kind_(Kind::Wide), wide_(s) {}
  FormatArg(std::u16string_view s) : kind_(Kind::Wide), wide_(s) {}
  FormatArg(const void* p) : kind_(Kind::Pointer), p_(p) {}

  Kind kind() const { return kind_; }
  std::int64_t asSigned() const;
  std::uint64_t asUnsigned() const;
  double asReal() const;
  std::string asNarrow() const;
  std::u16string asWide() const;
  const void* pointer() const { return p_; }

 private:
  Kind kind_;
  std::int64_t i_ = 0;
  std::uint64_t u_ = 0;
  double d_ = 0;
  std::string_view narrow_;
  std::u16string_view wide_;
  const void* p_ = nullptr;
};

// printf-style formatting: flags "-+ 0#", width, precision, length letters
// (ignored: the argument's own type decides), conversions d i u x X o c s f F
// e E g G p %. An argument missing for a conversion formats as nothing.
std::string vformat(std::string_view fmt, const std::vector<FormatArg>& args);
std::u16string vwformat(std::u16string_view fmt, const std::vector<FormatArg>& args);

template <typename... Args>
std::string format(std::string_view fmt, const Args&... args) {
  return vformat(fmt, {FormatArg(args)...});
}
template <typename... Args>
std::u16string wformat(std::u16string_view fmt, const Args&... args) {
  return vwformat(fmt, {FormatArg(args)...});
}

}  // namespace crt

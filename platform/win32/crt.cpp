/*
 * Provides a repeatable random generator, conversion between UTF-8 and UTF-16, and printf-style
 * formatting over typed arguments. vformat and vwformat share formatAny, which parses a directive,
 * takes its arguments in order and passes numbers to snprintf and text through stringOf and pad.
 * Arguments are converted by the kind they carry, so %d with a string prints 0 and %s with a
 * number prints only its padding.
 */
#include "platform/win32/crt.h"

#include <cstdio>

namespace crt {

namespace {
// One state per thread: each thread starts from 1, and srand reseeds only the thread that calls
// it.
thread_local std::uint32_t randState = 1;
}

void srand(unsigned int seed) { randState = seed; }

int rand() {
  // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. From state 1 it becomes
  // 2745024, and the upper bits returned below give 41.
  randState = randState * 214013u + 2531011u;
  return static_cast<int>((randState >> 16) & 0x7FFF);
}

std::u16string widen(std::string_view s) {
  std::u16string out;
  // Enough for the whole result: no byte yields more than one UTF-16 unit, as a four-byte sequence
  // gives two.
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // These defaults stand when a sequence is cut short or broken: one U+FFFD is written and
    // decoding resumes at the very next byte, so valid text after the bad byte is kept.
    char32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (b0 < 0x80) {
      cp = b0;
    } else {
      std::size_t need = b0 >= 0xF0 && b0 < 0xF5 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
      if (need != 0 && i + need <= s.size()) {
        // The mask keeps the payload bits of the lead byte, and each later byte adds six more. For
        // E2 82 AC, v goes 0x2, 0x82, 0x20AC.
        char32_t v = b0 & (0x7F >> need);
        bool ok = true;
        for (std::size_t k = 1; k < need; ++k) {
          const auto b = static_cast<unsigned char>(s[i + k]);
          if ((b & 0xC0) != 0x80) {
            ok = false;
            break;
          }
          v = (v << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        const char32_t minimum = need == 2 ? 0x80 : need == 3 ? 0x800 : 0x10000;
        if (ok && v >= minimum && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) {
          cp = v;
          len = need;
        }
      }
    }
    // Beyond 16 bits a surrogate pair is needed: U+1F600 leaves 0xF600, whose upper part 0x3D
    // gives D83D and whose low ten bits 0x200 give DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

namespace {
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}
}  // namespace

std::string narrow(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    // A high surrogate counts only with a low one right after it; D83D DE00 joins to U+1F600 and
    // the second unit is skipped. A surrogate without its partner becomes U+FFFD below.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;
    }
    appendUtf8(out, cp);
  }
  return out;
}

std::int64_t FormatArg::asSigned() const {
  switch (kind_) {
    case Kind::Signed: return i_;
    case Kind::Unsigned: return static_cast<std::int64_t>(u_);
    case Kind::Real: return static_cast<std::int64_t>(d_);
    // Text and pointers have no signed value here and read as 0.
    default: return 0;
  }
}

std::uint64_t FormatArg::asUnsigned() const {
  switch (kind_) {
    case Kind::Signed: return static_cast<std::uint64_t>(i_);
    case Kind::Unsigned: return u_;
    case Kind::Real: return static_cast<std::uint64_t>(d_);
    case Kind::Pointer: return reinterpret_cast<std::uintptr_t>(p_);
    default: return 0;
  }
}

double FormatArg::asReal() const {
  switch (kind_) {
    case Kind::Signed: return static_cast<double>(i_);
    case Kind::Unsigned: return static_cast<double>(u_);
    case Kind::Real: return d_;
    default: return 0;
  }
}

std::string FormatArg::asNarrow() const {
  if (kind_ == Kind::Narrow) return std::string(narrow_);
  if (kind_ == Kind::Wide) return narrow(wide_);
  return {};
}

std::u16string FormatArg::asWide() const {
  if (kind_ == Kind::Wide) return std::u16string(wide_);
  if (kind_ == Kind::Narrow) return widen(narrow_);
  return {};
}

namespace {

struct Directive {
  std::string flags;
  // -1 in width or precision means not given, which differs from 0: a precision of 0 cuts a string
  // to nothing.
  int width = -1;
  int precision = -1;
  char conversion = 0;
};

template <typename CharT>
std::basic_string<CharT> fromAscii(const std::string& s) {
  // Copies char by char, which is right only for ASCII, such as the digits, signs and letters that
  // number returns.
  return std::basic_string<CharT>(s.begin(), s.end());
}

// Gives the text in the encoding of the output, so a wide argument in a narrow format is converted
// to UTF-8 and a narrow one in a wide format to UTF-16.
template <typename CharT>
std::basic_string<CharT> stringOf(const FormatArg& a);
template <>
std::string stringOf<char>(const FormatArg& a) {
  return a.asNarrow();
}
template <>
std::u16string stringOf<char16_t>(const FormatArg& a) {
  return a.asWide();
}

template <typename CharT>
void pad(std::basic_string<CharT>& out, const std::basic_string<CharT>& body, const Directive& d) {
  const bool left = d.flags.find('-') != std::string::npos;
  const std::size_t fill = d.width > 0 && static_cast<std::size_t>(d.width) > body.size()
                               ? static_cast<std::size_t>(d.width) - body.size()
                               : 0;
  // Text is filled with spaces even under the '0' flag; zero filling of numbers is left to
  // snprintf.
  if (!left) out.append(fill, CharT(' '));
  out += body;
  if (left) out.append(fill, CharT(' '));
}

// Numbers go through snprintf one conversion at a time, with the length
// letter chosen from the argument's own type.
std::string number(const Directive& d, const FormatArg& a) {
  std::string f = "%" + d.flags;
  if (d.width >= 0) f += std::to_string(d.width);
  if (d.precision >= 0) f += "." + std::to_string(d.precision);
  char buf[512];
  switch (d.conversion) {
    case 'd':
    case 'i':
      // The accessors return 64-bit values, so the length must be ll to match what is passed.
      f += "lld";
      std::snprintf(buf, sizeof buf, f.c_str(), static_cast<long long>(a.asSigned()));
      break;
    case 'u':
    case 'x':
    case 'X':
    case 'o':
      f += "ll";
      f += d.conversion;
      std::snprintf(buf, sizeof buf, f.c_str(), static_cast<unsigned long long>(a.asUnsigned()));
      break;
    case 'p':
      f += "p";
      std::snprintf(buf, sizeof buf, f.c_str(), a.pointer());
      break;
    default:
      f += d.conversion;
      std::snprintf(buf, sizeof buf, f.c_str(), a.asReal());
      break;
  }
  return buf;
}

template <typename CharT>
std::basic_string<CharT> formatAny(std::basic_string_view<CharT> fmt, const std::vector<FormatArg>& args) {
  std::basic_string<CharT> out;
  out.reserve(fmt.size() + 16);
  std::size_t next = 0;
  // Shared by '*' widths, '*' precisions and the values themselves, so "%*.*f" uses three
  // arguments in that order.
  auto take = [&]() -> const FormatArg* { return next < args.size() ? &args[next++] : nullptr; };
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != CharT('%')) {
      out.push_back(fmt[i]);
      continue;
    }
    if (i + 1 < fmt.size() && fmt[i + 1] == CharT('%')) {
      out.push_back(CharT('%'));
      ++i;
      continue;
    }
    Directive d;
    std::size_t j = i + 1;
    // Flags are read before the width, so in "%05d" the 0 is a flag and the width is 5, and 42
    // prints as 00042.
    while (j < fmt.size() && (fmt[j] == CharT('-') || fmt[j] == CharT('+') || fmt[j] == CharT(' ') ||
                              fmt[j] == CharT('0') || fmt[j] == CharT('#'))) {
      d.flags.push_back(static_cast<char>(fmt[j++]));
    }
    auto readNumber = [&](int& target) {
      if (j < fmt.size() && fmt[j] == CharT('*')) {
        const FormatArg* a = take();
        // With no argument left, '*' counts as 0.
        target = a ? static_cast<int>(a->asSigned()) : 0;
        ++j;
        return;
      }
      if (j < fmt.size() && fmt[j] >= CharT('0') && fmt[j] <= CharT('9')) {
        target = 0;
        while (j < fmt.size() && fmt[j] >= CharT('0') && fmt[j] <= CharT('9')) {
          target = target * 10 + static_cast<int>(fmt[j++] - CharT('0'));
        }
      }
    };
    readNumber(d.width);
    // A '*' argument of -8 means width 8, left-justified.
    if (d.width < -1) {
      d.flags.push_back('-');
      d.width = -d.width;
    }
    if (j < fmt.size() && fmt[j] == CharT('.')) {
      ++j;
      // A '.' with no digits after it means precision 0. A negative one from '*' fails the >= 0
      // tests later and acts as if it were not given.
      d.precision = 0;
      readNumber(d.precision);
    }
    while (j < fmt.size() &&
           (fmt[j] == CharT('l') || fmt[j] == CharT('h') || fmt[j] == CharT('z') || fmt[j] == CharT('j') ||
            fmt[j] == CharT('t') || fmt[j] == CharT('L') || fmt[j] == CharT('w'))) {
      // Length letters are skipped because the argument knows its own type; %ls, %hs and %s
      // therefore print alike.
      ++j;
    }
    // The format ended inside a directive, which is dropped: "50%" prints 50.
    if (j >= fmt.size()) break;
    d.conversion = static_cast<char>(fmt[j]);
    i = j;
    const FormatArg* a = take();
    // A directive with no argument left prints nothing, and the text after it is still copied.
    if (!a) continue;
    switch (d.conversion) {
      case 's': {
        std::basic_string<CharT> body = stringOf<CharT>(*a);
        // Cutting comes before padding: "%5.2s" with "abcd" gives three spaces and "ab".
        if (d.precision >= 0 && body.size() > static_cast<std::size_t>(d.precision)) {
          body.resize(static_cast<std::size_t>(d.precision));
        }
        pad(out, body, d);
        break;
      }
      case 'c': {
        std::basic_string<CharT> body;
        const auto cp = static_cast<char32_t>(a->asUnsigned());
        if constexpr (std::is_same_v<CharT, char>) {
          // The value is taken as a code point, so 0xE9 becomes the two bytes C3 A9.
          appendUtf8(body, cp);
        } else {
          body.push_back(static_cast<char16_t>(cp));
        }
        pad(out, body, d);
        break;
      }
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
      case 'o':
      case 'p':
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A': out += fromAscii<CharT>(number(d, *a)); break;
      default: break;  // unknown conversion: dropped, as is its argument
    }
  }
  return out;
}

}  // namespace

// Arguments beyond those the directives take are ignored.
std::string vformat(std::string_view fmt, const std::vector<FormatArg>& args) {
  return formatAny<char>(fmt, args);
}

std::u16string vwformat(std::u16string_view fmt, const std::vector<FormatArg>& args) {
  return formatAny<char16_t>(fmt, args);
}

}  // namespace crt

#include "platform/gamemaker/json.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "platform/gamemaker/ds_internal.h"

namespace gm {
namespace detail {

// Both directions work with explicit stacks, never recursion, so no input
// can exhaust the call stack.

class JsonEncoder {
 public:
  std::string run(const Map& root) {
    out_.reserve(256);
    try {
      openMap(root);
      loop();
    } catch (...) {
      for (Frame& f : stack_) unmark(f);
      throw;
    }
    return std::move(out_);
  }

 private:
  enum class Kind : std::uint8_t { Map, List, Array, Struct };
  struct Frame {
    Kind kind;
    const Map* map = nullptr;
    const List* list = nullptr;
    Value held;  // the array or struct being written
    std::vector<std::string> names;
    std::size_t next = 0;
    std::size_t count = 0;
  };

  [[noreturn]] static void cycle() { throwError("json_encode: a structure is nested inside itself"); }

  void openMap(const Map& m) {
    if (Containers::visiting(m)) cycle();
    Containers::visiting(m) = true;
    std::size_t depth = stack_.size();
    if (orders_.size() <= depth) orders_.resize(depth + 1);
    m.orderInto(orders_[depth]);
    Frame& f = stack_.emplace_back();
    f.kind = Kind::Map;
    f.map = &m;
    f.count = m.size();
    out_ += '{';
  }

  void openList(const List& l) {
    if (Containers::visiting(l)) cycle();
    Containers::visiting(l) = true;
    Frame& f = stack_.emplace_back();
    f.kind = Kind::List;
    f.list = &l;
    f.count = l.size();
    out_ += '[';
  }

  void openShared(const Value& v) {
    if (!onPath_.insert(v.identity()).second) cycle();
    Frame& f = stack_.emplace_back();
    f.held = v;
    if (v.isArray()) {
      f.kind = Kind::Array;
      f.count = v.arrayLength();
      out_ += '[';
    } else {
      f.kind = Kind::Struct;
      f.names = v.memberNames();
      f.count = f.names.size();
      out_ += '{';
    }
  }

  void unmark(Frame& f) {
    switch (f.kind) {
      case Kind::Map: Containers::visiting(*f.map) = false; break;
      case Kind::List: Containers::visiting(*f.list) = false; break;
      default: onPath_.erase(f.held.identity()); break;
    }
  }

  void loop() {
    while (!stack_.empty()) {
      const std::size_t depth = stack_.size() - 1;
      Frame& f = stack_[depth];
      if (f.next == f.count) {
        out_ += f.kind == Kind::Map || f.kind == Kind::Struct ? " }" : " ]";
        unmark(f);
        stack_.pop_back();
        continue;
      }
      const std::size_t i = f.next++;
      out_ += i ? ", " : " ";
      // `f` may move once a child is opened: read what is needed first.
      switch (f.kind) {
        case Kind::Map: {
          const Map::Entry& e = f.map->entry(orders_[depth][i]);
          writeKey(e);
          value(e.value, e.mark);
          break;
        }
        case Kind::List: {
          const List& l = *f.list;
          value(l[i], l.markAt(i));
          break;
        }
        case Kind::Array: {
          Value element = f.held.at(i);
          value(element, 0);
          break;
        }
        case Kind::Struct: {
          Value member = f.held.member(f.names[i]);
          writeString(f.names[i]);
          out_ += ": ";
          value(member, 0);
          break;
        }
      }
    }
  }

  void writeKey(const Map::Entry& e) {
    if (e.text) {
      writeString(std::string_view(e.text, e.length));
    } else {
      char buf[48];
      out_ += '"';
      out_.append(buf, formatNumberKey(MapKey(e.key), buf));
      out_ += '"';
    }
    out_ += ": ";
  }

  void value(const Value& v, std::uint8_t mark) {
    if ((mark & kMarkKinds) != 0 && (v.isReal() || v.isInt64())) {
      if ((mark & kMarkKinds) == kMarkMap) {
        if (const Map* m = maps().get(v.asReal())) return openMap(*m);
      } else if (const List* l = lists().get(v.asReal())) {
        return openList(*l);
      }
      // A marked container that no longer exists is written as its number.
    }
    switch (v.kind()) {
      case Value::Kind::Real: {
        double d = v.asReal();
        if (!std::isfinite(d)) {
          out_ += "null";  // no JSON form; chunk files never hold these
        } else {
          char buf[48];
          out_.append(buf, formatReal(d, buf));
        }
        break;
      }
      case Value::Kind::Int64: {
        char buf[24];
        out_.append(buf,
                    static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, v.asInt64()).ptr - buf));
        break;
      }
      case Value::Kind::Bool: out_ += v.truthy() ? "true" : "false"; break;
      case Value::Kind::String: writeString(v.asString()); break;
      case Value::Kind::Array:
      case Value::Kind::Struct: openShared(v); break;
      case Value::Kind::Undefined:
      case Value::Kind::Method: out_ += "null"; break;
    }
  }

  void writeString(std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += '"';
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      if (c >= 0x20 && c != '"' && c != '\\' && c != '/') continue;
      out_.append(s.data() + run, i - run);
      run = i + 1;
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '/': out_ += "\\/"; break;
        case '\b': out_ += "\\b"; break;
        case '\t': out_ += "\\t"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        default: {
          char u[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
          out_.append(u, 6);
        }
      }
    }
    out_.append(s.data() + run, s.size() - run);
    out_ += '"';
  }

  std::string out_;
  std::vector<Frame> stack_;
  std::vector<std::vector<std::uint32_t>> orders_;  // by depth, reused
  std::unordered_set<const void*> onPath_;
};

class JsonDecoder {
 public:
  JsonDecoder() = default;
  explicit JsonDecoder(std::string* repeatedKey) : repeatedKey_(repeatedKey) {}
  double run(std::string_view text) {
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
    std::size_t first = 0, last = text.size();
    while (first < last && isSpace(text[first])) ++first;
    while (last > first && isSpace(text[last - 1])) --last;
    if (last - first >= 2 && text[first] == '{' && text[last - 1] == '}') {
      double h = document(text, true);
      if (h >= 0) return h;
      if (repeatedKey_) repeatedKey_->clear();
    } else if (last - first >= 2 && text[first] == '[' && text[last - 1] == ']') {
      return document(text, false);
    }
    // Any other text reads as the inside of a JSON string.
    begin(text);
    std::string_view s;
    if (!string(s, true)) return -1;
    auto [handle, map] = maps_.create();
    map->set("default", Value(s));
    return handle;
  }

 private:
  struct Frame {
    Map* map;
    List* list;
    // One bit per key read into the map, by its hash: a key whose bit is clear is not there yet.
    std::uint64_t keys;
    // What to reserve for the next container at this depth.
    std::uint32_t hint;
    bool first;
  };
  struct Interned {
    Value text;
    const char* data = nullptr;  // the bytes of text, read without a call
    std::uint32_t size = 0;
    std::uint32_t crc = 0;
  };

  static bool isSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  static bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

  void begin(std::string_view text) {
    p_ = text.data();
    end_ = text.data() + text.size();
  }
  // Most calls meet no space or a single one: anything above ' ' ends the scan at one comparison.
  void skipSpace() noexcept {
    while (p_ < end_ && static_cast<unsigned char>(*p_) <= ' ' && isSpace(*p_)) ++p_;
  }
  // The same inside a document before its last bracket, which stops the scan without a bounds check.
  void skipInnerSpace() noexcept {
    if (*p_ == ' ') ++p_;
    if (static_cast<unsigned char>(*p_) <= ' ') [[unlikely]] {
      while (isSpace(*p_)) ++p_;
    }
  }

  // An object text, or an array text wrapped as {"default": list}.
  double document(std::string_view text, bool object) {
    begin(text);
    skipSpace();
    ++p_;  // the opening bracket, checked by the caller
    auto [handle, root] = maps_.create();
    depth_ = 0;
    if (table_.empty()) table_.resize(256);
    if (object) {
      open(root, nullptr);
    } else {
      auto [lh, list] = lists_.create();
      list->owners_ = 1;
      open(root, nullptr);
      put(*root, frames_[0].keys, key("default"), Value(lh), kMarkList | kMarkOwns);
      close();
      open(nullptr, list);
    }
    bool ok = parse();
    if (ok) {
      skipSpace();
      ok = p_ == end_;
    }
    if (!ok) {
      // Every element read so far is in its container: destroying the root frees them all.
      Containers::destroy(kMarkMap, handle);
      return -1;
    }
    return handle;
  }

  // Elements go straight into their container. Its storage is reserved for as many as the largest
  // container closed at the same depth since one had to give storage back: the siblings of a
  // document are mostly alike, so most containers get their storage in one allocation and keep it.
  static constexpr std::uint32_t kHintLimit = 64;

  // The frames of the open containers are kept from one container to the next at their depth.
  void open(Map* map, List* list) {
    if (depth_ == frames_.size()) frames_.push_back(Frame{});
    Frame& f = frames_[depth_++];
    f.map = map;
    f.list = list;
    f.keys = 0;
    f.first = true;
    if (f.hint == 0) return;
    if (map) {
      map->entries_.reserve(f.hint);
    } else {
      list->items_.reserve(f.hint);
    }
  }

  void close() {
    Frame& f = frames_[--depth_];
    std::size_t n;
    bool trimmed;
    if (f.map) {
      n = f.map->entries_.size();
      trimmed = trim(f.map->entries_);
    } else {
      n = f.list->items_.size();
      trimmed = trim(f.list->items_);
      if (!f.list->marks_.empty()) trim(f.list->marks_);
    }
    const auto held = static_cast<std::uint32_t>(std::min<std::size_t>(n, kHintLimit));
    f.hint = trimmed ? held : std::max(held, f.hint);
  }

  // Gives back storage well beyond what a container holds: a reserve from a larger sibling, or the
  // doubling of a large one.
  template <typename V>
  static bool trim(V& v) {
    if (v.capacity() - v.size() <= v.size() / 4 + 1) return false;
    v.shrink_to_fit();
    return true;
  }

  // A document's text ends in its closing bracket (run() checks it), and no token but a closing
  // bracket can end on it: until one has been read, the text goes on past wherever the parser is,
  // and scans inside it need no bounds check. Only after a closing bracket may the text end.
  bool parse() {
    while (depth_ != 0) {
      Frame& f = frames_[depth_ - 1];
      skipInnerSpace();
      if (*p_ == (f.map ? '}' : ']')) {
        ++p_;
        close();
        skipSpace();
        if (p_ == end_) return depth_ == 0;
        continue;
      }
      if (!f.first) {
        if (*p_ != ',') return false;
        ++p_;
        skipInnerSpace();
      }
      f.first = false;
      if (List* l = f.list) {
        if (*p_ == '-' || isDigit(*p_)) {
          if (!numbers(*l)) return false;
          continue;
        }
        if (!element([&](Value&& v, std::uint8_t mark) { putItem(*l, std::move(v), mark); })) return false;
        continue;
      }
      Map* m = f.map;
      if (*p_ != '"') return false;
      ++p_;
      Interned k;
      if (const Interned* known = shortString()) {
        k = *known;
      } else {
        std::string_view s;
        if (!string(s, false)) return false;
        k = key(s);
      }
      skipInnerSpace();
      if (*p_ != ':') return false;
      ++p_;
      skipInnerSpace();
      std::uint64_t& keys = f.keys;
      if (!element([&](Value&& v, std::uint8_t mark) { put(*m, keys, std::move(k), std::move(v), mark); }))
        return false;
    }
    return true;
  }

  // A run of numbers in a list, the bulk of a chunk's lists, read without the general element path.
  // It stops before the first separator that no number follows, for the general path to read.
  bool numbers(List& l) {
    while (true) {
      double d;
      if (!number(d)) return false;
      if (!l.marks_.empty()) l.marks_.push_back(0);  // marks, once kept, keep step with items
      l.items_.push_back(Value(d));
      skipInnerSpace();
      if (*p_ != ',') return true;
      const char* comma = p_++;
      skipInnerSpace();
      if (*p_ != '-' && !isDigit(*p_)) {
        p_ = comma;
        return true;
      }
    }
  }

  // The value of an element, handed to `put` with its mark; a new container opens once it is in place.
  template <typename Put>
  bool element(Put&& put) {
    const char c = *p_;
    if (c == '{') {
      ++p_;
      auto [h, m] = maps_.create();
      m->owners_ = 1;
      put(Value(h), kMarkMap | kMarkOwns);
      open(m, nullptr);
    } else if (c == '[') {
      ++p_;
      auto [h, l] = lists_.create();
      l->owners_ = 1;
      put(Value(h), kMarkList | kMarkOwns);
      open(nullptr, l);
    } else {
      Value v;
      if (!scalar(v)) return false;
      put(std::move(v), 0);
    }
    return true;
  }

  bool scalar(Value& v) {
    const char c = *p_;
    if (c == '"') {
      ++p_;
      if (const Interned* known = shortString()) {
        v = known->text;
        return true;
      }
      std::string_view s;
      if (!string(s, false)) return false;
      v = s.size() <= kInternLimit ? intern(s).text : Value(s);
      return true;
    }
    if (c == '-' || isDigit(c)) {
      double d;
      if (!number(d)) return false;
      v = Value(d);
      return true;
    }
    if (literal("true")) {
      v = Value(1.0);
    } else if (literal("false")) {
      v = Value(0.0);
    } else if (literal("null")) {
      v = Value();
    } else {
      return false;
    }
    return true;
  }

  bool literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
      return false;
    p_ += word.size();
    return true;
  }

  // The digits that end a number's word: bytes below '0' borrow from the ones after them, and bytes
  // far above '9' carry into them; either only touches bytes past the first that is no digit.
  static int digitCount(std::uint64_t t) noexcept {
    const std::uint64_t stops = ((t + 0x7676767676767676ull) | t) & 0x8080808080808080ull;
    return stops ? std::countr_zero(stops) >> 3 : 8;
  }
  // The value of the first n (1 to 8) digits of a word less '0' in every byte: the digits move to
  // the top bytes, zeros before them, and pairs, fours and eights of them combine by multiplication.
  static std::uint64_t digitValue(std::uint64_t t, int n) noexcept {
    std::uint64_t v = t << (8 * (8 - n));
    v = v * 10 + (v >> 8);
    return ((v & 0x000000FF000000FFull) * 0x000F424000000064ull +
            ((v >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull) >>
           32;
  }

  // The run of digits (up to 8) that starts at s, its value in `value`, read as one word: whole
  // parts are of every length, and a loop over their digits mispredicts its end on most numbers.
  static int digitRun(const char* s, std::uint64_t& value) noexcept {
    std::uint64_t x;
    std::memcpy(&x, s, 8);
    const std::uint64_t t = x - 0x3030303030303030ull;
    const int n = digitCount(t);
    if (n == 0) return 0;
    value = digitValue(t, n);
    return n;
  }

  // Numbers come only inside a document, whose text ends in a closing bracket: no scan for digits
  // can run past the end, so the scans look for the first non-digit alone.
  bool number(double& out) {
    const char* s = p_;
    const bool negative = *s == '-';
    s += negative;
    if (end_ - s >= 8) {
      // Whole numbers of up to 6 digits, plain or as json_encode writes them ("16.0"), most of a
      // chunk's, are read from one word.
      std::uint64_t x;
      std::memcpy(&x, s, 8);
      const std::uint64_t t = x - 0x3030303030303030ull;
      const int n = digitCount(t);
      if (n >= 1 && n <= 6 && (n == 1 || *s != '0')) {
        const unsigned next = static_cast<unsigned>(x >> (8 * n)) & 0xFFFF;
        const char* q = s + n;
        bool whole = (next & 0xFF) != '.' && ((next | 0x20) & 0xFF) != 'e';
        // After ".0" the text goes on: the bracket that ends it is still ahead.
        if (!whole && next == ('0' << 8 | '.') && !isDigit(q[2]) && (q[2] | 0x20) != 'e') {
          whole = true;
          q += 2;
        }
        if (whole) {
          p_ = q;
          const double d = static_cast<double>(digitValue(t, n));
          out = negative ? -d : d;
          return true;
        }
      }
    }
    return otherNumber(out);
  }

  // Every other number, kept out of the short path's way.
  [[gnu::noinline]] bool otherNumber(double& out) {
    const char* start = p_;
    const char* s = p_;
    const bool negative = *s == '-';
    s += negative;
    // Up to 19 significant digits are gathered exactly while the grammar is checked.
    std::uint64_t mantissa = 0;
    const char* whole = s;
    const bool zeroWhole = *s == '0';
    if (zeroWhole) {
      ++s;
    } else if (isDigit(*s)) {
      if (end_ - s >= 8) {
        s += digitRun(s, mantissa);
      }
      while (isDigit(*s)) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*s++ - '0');
    } else {
      return false;
    }
    // A whole part of "0" holds no significant digit. Past 19 digits the mantissa is not exact
    // (it may even have wrapped), and the full conversion reads the text.
    int digits = zeroWhole ? 0 : static_cast<int>(s - whole);
    // Whole numbers, most of a chunk's, as json_encode writes them ("16.0") or plain ("16"), are
    // exact doubles up to 15 digits and end here.
    if (digits <= 15) {
      const bool plain = *s != '.' && (*s | 0x20) != 'e';
      if (plain || (*s == '.' && s[1] == '0' && !isDigit(s[2]) && (s[2] | 0x20) != 'e')) {
        p_ = plain ? s : s + 2;
        const double d = static_cast<double>(mantissa);
        out = negative ? -d : d;
        return true;
      }
    }
    int scale = 0;
    if (*s == '.') {
      ++s;
      if (!isDigit(*s)) return false;
      const char* fraction = s;
      while (isDigit(*s)) ++s;
      // Trailing zeros ("16.0") change no value and would cost a division; leading ones count
      // only after a nonzero digit.
      const char* last = s;
      while (last > fraction && last[-1] == '0') --last;
      const char* q = fraction;
      if (zeroWhole) {
        while (q < last && *q == '0') ++q;
      }
      scale = -static_cast<int>(last - fraction);
      digits += static_cast<int>(last - q);
      if (digits <= 19) {
        for (; q < last; ++q) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*q - '0');
      }
    }
    int exponent = 0;
    if (*s == 'e' || *s == 'E') {
      ++s;
      bool minus = false;
      if (*s == '+' || *s == '-') minus = *s++ == '-';
      if (!isDigit(*s)) return false;
      do {
        if (exponent < 100000) exponent = exponent * 10 + (*s - '0');
        ++s;
      } while (isDigit(*s));
      if (minus) exponent = -exponent;
    }
    p_ = s;
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const int e10 = scale + exponent;
    if (digits <= 19 && mantissa <= (1ull << 53) && e10 >= -22 && e10 <= 22) {
      // Both operands are exact doubles, so the one rounding of the product
      // or quotient gives the correctly rounded value.
      double m = static_cast<double>(mantissa);
      double d = e10 < 0 ? m / kPowers[-e10] : m * kPowers[e10];
      out = negative ? -d : d;
      return true;
    }
    return fullNumber(start, p_, out);
  }

  // The numbers that the short path cannot read exactly, kept out of its way.
  [[gnu::noinline]] static bool fullNumber(const char* start, const char* end, double& out) {
    auto r = std::from_chars(start, end, out);
    if (r.ec == std::errc::result_out_of_range) {
      // Beyond the range of a double: infinity or (nearly) zero, as strtod gives.
      out = std::strtod(std::string(start, end).c_str(), nullptr);
    } else if (r.ec != std::errc() || r.ptr != end) {
      return false;
    }
    return true;
  }

  // Moves to the first double quote or backslash, or the end, eight bytes a step: most strings are
  // short, and a loop over their bytes mispredicts its end on most of them.
  void toQuoteOrEscape() noexcept {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    while (end_ - p_ >= 8) {
      std::uint64_t x;
      std::memcpy(&x, p_, 8);
      const std::uint64_t q = x ^ (kOnes * '"'), b = x ^ (kOnes * '\\');
      // The lowest byte flagged is the first that is zero in q or b; flags above it may be false.
      const std::uint64_t hits = (((q - kOnes) & ~q) | ((b - kOnes) & ~b)) & kHigh;
      if (hits) {
        p_ += std::countr_zero(hits) >> 3;
        return;
      }
      p_ += 8;
    }
    while (p_ < end_ && *p_ != '"' && *p_ != '\\') ++p_;
  }

  // The inside of a string, after its opening quote. Raw control characters
  // are taken as they are. With toEnd the string runs to the end of the
  // text and a double quote that no backslash escapes is an error.
  bool string(std::string_view& out, bool toEnd) {
    const char* start = p_;
    toQuoteOrEscape();
    if (p_ == end_) {
      if (!toEnd) return false;
      out = std::string_view(start, static_cast<std::size_t>(p_ - start));
      return true;
    }
    if (*p_ == '"') {
      if (toEnd) return false;
      out = std::string_view(start, static_cast<std::size_t>(p_ - start));
      ++p_;
      return true;
    }
    scratch_.assign(start, p_);
    while (true) {
      const char* run = p_;
      toQuoteOrEscape();
      scratch_.append(run, p_);
      if (p_ == end_) {
        if (!toEnd) return false;
        break;
      }
      if (*p_ == '"') {
        if (toEnd) return false;
        ++p_;
        break;
      }
      ++p_;  // the backslash
      if (p_ == end_) return false;
      const char e = *p_++;
      switch (e) {
        case '"':
        case '\\':
        case '/': scratch_ += e; break;
        case 'b': scratch_ += '\b'; break;
        case 'f': scratch_ += '\f'; break;
        case 'n': scratch_ += '\n'; break;
        case 'r': scratch_ += '\r'; break;
        case 't': scratch_ += '\t'; break;
        case 'u': {
          std::uint32_t cp;
          if (!hex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00 && end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
            const char* save = p_;
            p_ += 2;
            std::uint32_t low;
            if (hex4(low) && low >= 0xDC00 && low < 0xE000) {
              cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            } else {
              p_ = save;
            }
          }
          if (cp >= 0xD800 && cp < 0xE000) cp = 0xFFFD;  // an unpaired half
          utf8(cp);
          break;
        }
        default: return false;
      }
    }
    out = scratch_;
    return true;
  }

  bool hex4(std::uint32_t& cp) {
    if (end_ - p_ < 4) return false;
    cp = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = *p_++;
      int d = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : -1;
      if (d < 0) return false;
      cp = cp * 16 + static_cast<std::uint32_t>(d);
    }
    return true;
  }

  void utf8(std::uint32_t cp) {
    if (cp < 0x80) {
      scratch_ += static_cast<char>(cp);
    } else if (cp < 0x800) {
      scratch_ += static_cast<char>(0xC0 | (cp >> 6));
      scratch_ += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      scratch_ += static_cast<char>(0xE0 | (cp >> 12));
      scratch_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      scratch_ += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      scratch_ += static_cast<char>(0xF0 | (cp >> 18));
      scratch_ += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      scratch_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      scratch_ += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // Keys and short strings repeat across a document's entries: share one
  // value of each instead of allocating a copy every time.
  static constexpr std::size_t kInternLimit = 32;
  static constexpr std::size_t kInternMax = 4096;

  static Interned made(Value text, std::uint32_t crc) {
    const std::string& s = text.asString();
    Interned k{Value(), s.data(), static_cast<std::uint32_t>(s.size()), crc};
    k.text = std::move(text);
    return k;
  }

  Interned key(std::string_view s) {
    return s.size() <= kInternLimit ? intern(s) : made(Value(s), keyCrc(s));
  }

  // A short string read as two words that together hold every byte of it up to 16 bytes (the
  // first and last 8, or all of a shorter one in the first), so that most strings are found again
  // without a hash of every byte or a comparison of them.
  struct Words {
    std::uint64_t a = 0, b = 0;
    bool operator==(const Words&) const = default;
  };
  static Words words(std::string_view s) noexcept {
    const char* p = s.data();
    const std::size_t n = s.size();
    Words w;
    if (n >= 8) {
      std::memcpy(&w.a, p, 8);
      std::memcpy(&w.b, p + n - 8, 8);
    } else {
      std::memcpy(&w.a, p, n);
    }
    return w;
  }
  static std::uint32_t slotHash(const Words& w, std::size_t n) noexcept {
    std::uint64_t h = (w.a ^ (w.b * 0x9E3779B97F4A7C15ull) ^ n) * 0xFF51AFD7ED558CCDull;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
  }
  struct Slot {
    Interned k;
    Words w;
    std::uint32_t hash = 0;
  };

  const Interned& intern(std::string_view s) {
    const Words w = words(s);
    return intern(s, w, slotHash(w, s.size()));
  }

  const Interned& intern(std::string_view s, const Words& w, std::uint32_t hash) {
    std::size_t mask = table_.size() - 1;
    std::size_t i = hash & mask;
    for (;; i = (i + 1) & mask) {
      const Slot& slot = table_[i];
      if (!slot.k.data) break;
      if (slot.hash == hash && slot.w == w && slot.k.size == s.size() &&
          (s.size() <= 16 || std::memcmp(slot.k.data, s.data(), s.size()) == 0))
        return slot.k;
    }
    return add(s, w, hash, i);
  }

  // A string met for the first time, for the free slot i. The key's own hash is worked out once
  // per distinct string.
  [[gnu::noinline]] const Interned& add(std::string_view s, const Words& w, std::uint32_t hash,
                                        std::size_t i) {
    if (interned_ >= kInternMax) {
      fresh_ = made(Value(s), keyCrc(s));
      return fresh_;
    }
    if ((interned_ + 1) * 2 > table_.size()) {
      std::vector<Slot> old = std::move(table_);
      table_.assign(old.size() * 2, Slot{});
      const std::size_t mask = table_.size() - 1;
      for (Slot& o : old) {
        if (!o.k.data) continue;
        std::size_t j = o.hash & mask;
        while (table_[j].k.data) j = (j + 1) & mask;
        table_[j] = std::move(o);
      }
      i = hash & mask;
      while (table_[i].k.data) i = (i + 1) & mask;
    }
    ++interned_;
    table_[i] = Slot{made(Value(s), keyCrc(s)), w, hash};
    return table_[i].k;
  }

  // A string of up to 7 bytes without escapes, after its opening quote, found from the word that
  // holds it and its closing quote; null (and nothing read) for any other.
  const Interned* shortString() {
    if (end_ - p_ < 8) return nullptr;
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    std::uint64_t x;
    std::memcpy(&x, p_, 8);
    const std::uint64_t q = x ^ (kOnes * '"'), b = x ^ (kOnes * '\\');
    const std::uint64_t hits = (((q - kOnes) & ~q) | ((b - kOnes) & ~b)) & kHigh;
    if (!hits) return nullptr;
    const int n = std::countr_zero(hits) >> 3;
    if (p_[n] != '"') return nullptr;
    Words w;
    w.a = n == 0 ? 0 : x & (~std::uint64_t{0} >> (64 - 8 * n));
    const std::string_view s(p_, static_cast<std::size_t>(n));
    const Interned& k = intern(s, w, slotHash(w, s.size()));
    p_ += n + 1;
    return &k;
  }

  // An element of a list. Marks are kept only once an element is marked, as List does.
  static void putItem(List& l, Value&& v, std::uint8_t mark) {
    if (mark != 0 || !l.marks_.empty()) [[unlikely]] {
      if (l.marks_.empty()) l.marks_.reserve(l.items_.capacity());
      l.marks_.resize(l.items_.size(), 0);
      l.marks_.push_back(mark);
    }
    l.items_.push_back(std::move(v));
  }

  // The entry of a key that may already be in the map, or null.
  static Map::Entry* repeated(Map& m, const Interned& k) {
    if (m.entries_.size() <= Map::kLinearLimit) {
      // Interned keys share their bytes, so a repeated key is mostly found by its address.
      for (Map::Entry& e : m.entries_) {
        if (e.text == k.data ||
            (e.hash == k.crc && e.length == k.size && std::memcmp(e.text, k.data, k.size) == 0))
          return &e;
      }
      return nullptr;
    }
    MapKey mk(k.text);
    mk.hash_ = k.crc;
    mk.hashed_ = true;
    std::ptrdiff_t i = m.indexOf(mk);
    return i >= 0 ? &m.entries_[static_cast<std::size_t>(i)] : nullptr;
  }

  // An entry of a map. A repeated key keeps its place and takes the later value.
  void put(Map& m, std::uint64_t& keys, Interned&& k, Value&& v, std::uint8_t mark) {
    Map::Entry* same = nullptr;
    const std::uint64_t bit = std::uint64_t{1} << (k.crc >> 26);
    if (keys & bit) [[unlikely]] {
      same = repeated(m, k);
    }
    keys |= bit;
    if (same) {
      if (repeatedKey_ && repeatedKey_->empty()) repeatedKey_->assign(k.data, k.size);
      Value old = std::exchange(same->value, std::move(v));
      std::uint8_t oldMark = std::exchange(same->mark, mark);
      Containers::release(oldMark, old, true);
      return;
    }
    Map::Entry e{std::move(k.text),
                 std::move(v),
                 k.data,
                 k.size,
                 k.crc,
                 static_cast<std::uint8_t>(k.crc & 0xFF),
                 mark};
    if (m.lookup_) [[unlikely]] {
      m.pushEntry(std::move(e));
    } else {
      m.entries_.push_back(std::move(e));
    }
  }

  Registry<Map>& maps_ = maps();
  Registry<List>& lists_ = lists();
  const char* p_ = nullptr;
  const char* end_ = nullptr;
  std::vector<Frame> frames_;  // by depth
  std::size_t depth_ = 0;
  std::string scratch_;
  std::vector<Slot> table_;
  std::size_t interned_ = 0;
  Interned fresh_;
  std::string* repeatedKey_ = nullptr;  // where the first key a map repeats is told
};

}  // namespace detail

std::string json_encode(double map) {
  return detail::JsonEncoder().run(detail::maps().live(map, "json_encode"));
}

double json_decode(std::string_view text) { return detail::JsonDecoder().run(text); }

double json_decode(std::string_view text, std::string& repeatedKey) {
  repeatedKey.clear();
  const double map = detail::JsonDecoder(&repeatedKey).run(text);
  // A text that gives no map gives no key either.
  if (map < 0) repeatedKey.clear();
  return map;
}

}  // namespace gm

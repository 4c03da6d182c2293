#include "platform/gamemaker/json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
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
  double run(std::string_view text) {
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
    std::size_t first = 0, last = text.size();
    while (first < last && isSpace(text[first])) ++first;
    while (last > first && isSpace(text[last - 1])) --last;
    if (last - first >= 2 && text[first] == '{' && text[last - 1] == '}') {
      double h = document(text, true);
      if (h >= 0) return h;
    } else if (last - first >= 2 && text[first] == '[' && text[last - 1] == ']') {
      return document(text, false);
    }
    // Any other text reads as the inside of a JSON string.
    begin(text);
    std::string_view s;
    if (!string(s, true)) return -1;
    auto [handle, map] = maps().create();
    map->set("default", Value(s));
    return handle;
  }

 private:
  struct Frame {
    Map* map;
    List* list;
    bool first;
  };
  struct Interned {
    Value text;
    std::uint32_t crc = 0;
  };
  struct Pending {
    std::vector<Map::Entry> entries;
    std::vector<Value> items;
    std::vector<std::uint8_t> marks;
    bool anyMark = false;
  };

  static bool isSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  static bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

  void begin(std::string_view text) {
    p_ = text.data();
    end_ = text.data() + text.size();
  }
  void skipSpace() noexcept {
    while (p_ < end_ && isSpace(*p_)) ++p_;
  }

  // An object text, or an array text wrapped as {"default": list}.
  double document(std::string_view text, bool object) {
    begin(text);
    skipSpace();
    ++p_;  // the opening bracket, checked by the caller
    auto [handle, root] = maps().create();
    stack_.clear();
    if (object) {
      open(root, nullptr);
    } else {
      auto [lh, list] = lists().create();
      list->owners_ = 1;
      open(root, nullptr);
      put(key("default"), Value(lh), kMarkList | kMarkOwns);
      close();
      open(nullptr, list);
    }
    bool ok = parse();
    if (ok) {
      skipSpace();
      ok = p_ == end_;
    }
    if (!ok) {
      // Hand what the open containers gathered to them, so that destroying
      // the root frees everything made so far.
      while (!stack_.empty()) close();
      Containers::destroy(kMarkMap, handle);
      return -1;
    }
    return handle;
  }

  // Elements gather per nesting depth and move into their container when it
  // closes, so each container gets its storage in one allocation.
  void open(Map* map, List* list) {
    stack_.push_back({map, list, true});
    if (pending_.size() < stack_.size()) pending_.resize(stack_.size());
  }

  void close() {
    const Frame& f = stack_.back();
    Pending& pd = pending_[stack_.size() - 1];
    if (f.map) {
      flushEntries(*f.map, pd);
    } else {
      List& l = *f.list;
      l.items_.assign(std::make_move_iterator(pd.items.begin()), std::make_move_iterator(pd.items.end()));
      if (pd.anyMark) l.marks_.assign(pd.marks.begin(), pd.marks.end());
      pd.items.clear();
      pd.marks.clear();
      pd.anyMark = false;
    }
    stack_.pop_back();
  }

  static void flushEntries(Map& m, Pending& pd) {
    if (pd.entries.empty()) return;
    if (m.entries_.empty() && !m.lookup_) {
      // A fresh map: nothing to index yet, so the entries move in at once.
      m.entries_.assign(std::make_move_iterator(pd.entries.begin()),
                        std::make_move_iterator(pd.entries.end()));
      pd.entries.clear();
      return;
    }
    m.entries_.reserve(m.entries_.size() + pd.entries.size());
    for (Map::Entry& e : pd.entries) m.pushEntry(std::move(e));
    pd.entries.clear();
  }

  bool parse() {
    while (!stack_.empty()) {
      Frame& f = stack_.back();
      skipSpace();
      if (p_ == end_) return false;
      if (*p_ == (f.map ? '}' : ']')) {
        ++p_;
        close();
        continue;
      }
      if (!f.first) {
        if (*p_ != ',') return false;
        ++p_;
        skipSpace();
        if (p_ == end_) return false;
      }
      f.first = false;
      Interned k;
      if (f.map) {
        if (*p_ != '"') return false;
        ++p_;
        std::string_view s;
        if (!string(s, false)) return false;
        k = key(s);
        skipSpace();
        if (p_ == end_ || *p_ != ':') return false;
        ++p_;
        skipSpace();
        if (p_ == end_) return false;
      }
      const char c = *p_;
      if (c == '{') {
        ++p_;
        auto [h, m] = maps().create();
        m->owners_ = 1;
        put(std::move(k), Value(h), kMarkMap | kMarkOwns);
        open(m, nullptr);
      } else if (c == '[') {
        ++p_;
        auto [h, l] = lists().create();
        l->owners_ = 1;
        put(std::move(k), Value(h), kMarkList | kMarkOwns);
        open(nullptr, l);
      } else {
        Value v;
        if (!scalar(v)) return false;
        put(std::move(k), std::move(v), 0);
      }
    }
    return true;
  }

  bool scalar(Value& v) {
    const char c = *p_;
    if (c == '"') {
      ++p_;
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

  bool number(double& out) {
    const char* start = p_;
    bool negative = false;
    if (*p_ == '-') {
      negative = true;
      ++p_;
    }
    if (p_ == end_) return false;
    // The digits are gathered while the grammar is checked; up to 19 of them
    // fit the mantissa.
    std::uint64_t mantissa = 0;
    int digits = 0, scale = 0;
    auto digit = [&](bool fraction) {
      if (mantissa != 0 || *p_ != '0') {
        if (digits < 19) {
          mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p_ - '0');
          ++digits;
          if (fraction) --scale;
        } else {
          digits = 99;  // too many: leave it to the full conversion
        }
      } else if (fraction) {
        --scale;
      }
      ++p_;
    };
    if (*p_ == '0') {
      ++p_;
    } else if (isDigit(*p_)) {
      // The whole part has no leading zeros: all its digits count, up to 19.
      const char* first = p_;
      while (p_ < end_ && isDigit(*p_)) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p_++ - '0');
      digits = p_ - first <= 19 ? static_cast<int>(p_ - first) : 99;
    } else {
      return false;
    }
    if (p_ < end_ && *p_ == '.') {
      ++p_;
      if (p_ == end_ || !isDigit(*p_)) return false;
      // Zeros count only once a nonzero digit follows them: trailing zeros
      // ("16.0") change no value and would cost a division.
      const char* zeros = p_;
      while (p_ < end_ && isDigit(*p_)) {
        if (*p_ == '0') {
          ++p_;
          continue;
        }
        const char* digitAt = p_;
        for (p_ = zeros; p_ < digitAt;) digit(true);
        digit(true);
        zeros = p_;
      }
    }
    int exponent = 0;
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      bool minus = false;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) minus = *p_++ == '-';
      if (p_ == end_ || !isDigit(*p_)) return false;
      while (p_ < end_ && isDigit(*p_)) {
        if (exponent < 100000) exponent = exponent * 10 + (*p_ - '0');
        ++p_;
      }
      if (minus) exponent = -exponent;
    }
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
    auto r = std::from_chars(start, p_, out);
    if (r.ec == std::errc::result_out_of_range) {
      // Beyond the range of a double: infinity or (nearly) zero, as strtod gives.
      out = std::strtod(std::string(start, p_).c_str(), nullptr);
    } else if (r.ec != std::errc() || r.ptr != p_) {
      return false;
    }
    return true;
  }

  // The inside of a string, after its opening quote. Raw control characters
  // are taken as they are. With toEnd the string runs to the end of the
  // text and a double quote that no backslash escapes is an error.
  bool string(std::string_view& out, bool toEnd) {
    const char* start = p_;
    while (p_ < end_ && *p_ != '"' && *p_ != '\\') ++p_;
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
      while (p_ < end_ && *p_ != '"' && *p_ != '\\') ++p_;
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

  Interned key(std::string_view s) {
    return s.size() <= kInternLimit ? intern(s) : Interned{Value(s), keyCrc(s)};
  }

  const Interned& intern(std::string_view s) {
    const std::uint32_t crc = keyCrc(s);
    if (table_.empty()) table_.resize(256);
    std::size_t mask = table_.size() - 1;
    std::size_t i = crc & mask;
    for (;; i = (i + 1) & mask) {
      Interned& slot = table_[i];
      if (slot.text.isUndefined()) break;
      if (slot.crc == crc && slot.text.asString() == s) return slot;
    }
    if (interned_ >= kInternMax) {
      fresh_ = Interned{Value(s), crc};
      return fresh_;
    }
    if ((interned_ + 1) * 2 > table_.size()) {
      std::vector<Interned> old = std::move(table_);
      table_.assign(old.size() * 2, Interned{});
      mask = table_.size() - 1;
      for (Interned& o : old) {
        if (o.text.isUndefined()) continue;
        std::size_t j = o.crc & mask;
        while (!table_[j].text.isUndefined()) j = (j + 1) & mask;
        table_[j] = std::move(o);
      }
      i = crc & mask;
      while (!table_[i].text.isUndefined()) i = (i + 1) & mask;
    }
    ++interned_;
    table_[i] = Interned{Value(s), crc};
    return table_[i];
  }

  // An element of the innermost open container. In a map a repeated key
  // keeps its place and takes the later value.
  void put(Interned&& k, Value&& v, std::uint8_t mark) {
    Frame& f = stack_.back();
    Pending& pd = pending_[stack_.size() - 1];
    if (!f.map) {
      pd.items.push_back(std::move(v));
      pd.marks.push_back(mark);
      pd.anyMark |= mark != 0;
      return;
    }
    Map& m = *f.map;
    const std::string& s = k.text.asString();
    Map::Entry* same = nullptr;
    if (m.entries_.empty() && pd.entries.size() < Map::kLinearLimit) {
      for (Map::Entry& e : pd.entries) {
        if (e.hash == k.crc && e.length == s.size() && std::memcmp(e.text, s.data(), s.size()) == 0)
          same = &e;
      }
    } else {
      // Large maps take their entries directly and use their own index.
      flushEntries(m, pd);
      MapKey mk(k.text);
      mk.hash_ = k.crc;
      mk.hashed_ = true;
      std::ptrdiff_t i = m.indexOf(mk);
      if (i >= 0) same = &m.entries_[static_cast<std::size_t>(i)];
    }
    if (same) {
      Value old = std::exchange(same->value, std::move(v));
      std::uint8_t oldMark = std::exchange(same->mark, mark);
      Containers::release(oldMark, old, true);
      return;
    }
    Map::Entry e{std::move(k.text),
                 std::move(v),
                 s.data(),
                 static_cast<std::uint32_t>(s.size()),
                 k.crc,
                 static_cast<std::uint8_t>(k.crc & 0xFF),
                 mark};
    if (m.entries_.empty()) {
      pd.entries.push_back(std::move(e));
    } else {
      m.pushEntry(std::move(e));
    }
  }

  const char* p_ = nullptr;
  const char* end_ = nullptr;
  std::vector<Frame> stack_;
  std::vector<Pending> pending_;
  std::string scratch_;
  std::vector<Interned> table_;
  std::size_t interned_ = 0;
  Interned fresh_;
};

}  // namespace detail

std::string json_encode(double map) {
  return detail::JsonEncoder().run(detail::maps().live(map, "json_encode"));
}

double json_decode(std::string_view text) { return detail::JsonDecoder().run(text); }

}  // namespace gm

/*
 * Implements the dynamic value on top of reference-counted bodies: kinds from String upward point
 * to one through u_.rc, the others keep their contents in the value itself. Array writes first
 * pass through makeArrayUnique, which copies a shared body, whereas struct writes change the one
 * body that its copies share. The operators, comparisons and conversions below work through the
 * public accessors. Casts of u_.rc are unchecked, so kind_ must be tested before one.
 */
#include "platform/gamemaker/value.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace gm {

namespace {

struct StringBody final : Value::Rc {
  explicit StringBody(std::string s) : text(std::move(s)) {}
  std::string text;
};

struct ArrayBody final : Value::Rc {
  std::vector<Value> elements;
};

}  // namespace

struct StructData final : Value::Rc {
  // Insertion order; structs are small, so a linear search wins.
  std::vector<std::pair<std::string, Value>> members;
  // Gives members.end() when no name matches; names are compared exactly, including case.
  auto find(std::string_view name) {
    return std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == name; });
  }
};

struct MethodData final : Value::Rc {
  Value self;
  NativeFunction fn;
};

namespace {

// Built on first use, so it is ready even for a call during static initialisation. It starts
// empty, which makes consoleLog write to std::cout.
ConsoleSink& consoleSink() {
  static ConsoleSink sink;
  return sink;
}

// elements() returns a reference, so a value that is not an array needs a vector that outlives the
// call.
const std::vector<Value>& emptyElements() {
  static const std::vector<Value> empty;
  return empty;
}

}  // namespace

void throwError(const std::string& message) { throw RuntimeError(message); }

void consoleLog(const std::string& line) {
  if (consoleSink()) {
    consoleSink()(line);
  } else {
    std::cout << line << '\n';
  }
}

void setConsoleSink(ConsoleSink sink) { consoleSink() = std::move(sink); }

Value::Value(const char* s) : Value(std::string(s)) {}
Value::Value(std::string_view s) : Value(std::string(s)) {}
Value::Value(const std::string& s) : Value(std::string(s)) {}
// The other text constructors end here. A new body starts with refs at 1, which is this value's
// own reference, so retaining it again would leak it.
Value::Value(std::string&& s) : kind_(Kind::String) { u_.rc = new StringBody(std::move(s)); }

Value Value::array(std::vector<Value> elements) {
  Value v;
  auto* body = new ArrayBody;
  body->elements = std::move(elements);
  v.kind_ = Kind::Array;
  v.u_.rc = body;
  return v;
}

Value Value::newStruct() {
  Value v;
  v.kind_ = Kind::Struct;
  v.u_.rc = new StructData;
  return v;
}

Value Value::method(Value self, NativeFunction fn) {
  Value v;
  auto* body = new MethodData;
  body->self = std::move(self);
  body->fn = std::move(fn);
  v.kind_ = Kind::Method;
  v.u_.rc = body;
  return v;
}

// Runs when the last reference goes. Rc's virtual destructor makes the delete reach the derived
// body and release the values inside it.
void Value::deleteBody() noexcept { delete u_.rc; }

// Text, containers and undefined are false without an error, even text that is not empty. A real
// 0.5 is false, 0.51 true.
bool Value::truthy() const noexcept {
  switch (kind_) {
    case Kind::Real: return u_.real > 0.5;
    case Kind::Int64: return u_.int64 > 0;
    case Kind::Bool: return u_.boolean;
    default: return false;
  }
}

double Value::otherAsReal() const {
  switch (kind_) {
    case Kind::Real: return u_.real;
    case Kind::Int64: return static_cast<double>(u_.int64);
    case Kind::Bool: return u_.boolean ? 1.0 : 0.0;
    case Kind::Undefined: throwError("unable to convert undefined to a number");
    case Kind::String: throwError("unable to convert string \"" + asString() + "\" to a number");
    default: throwError("unable to convert value to a number");
  }
}

std::int64_t Value::asInt64() const {
  // Returned directly, because a trip through double would lose the low bits of integers beyond
  // 2^53.
  if (kind_ == Kind::Int64) return u_.int64;
  double d = asReal();
  // Converting a double outside the 64-bit range is undefined in C++, so such values give 0. NaN
  // fails both comparisons and gives 0 too.
  if (!(d > -9.2e18 && d < 9.2e18)) return 0;
  return static_cast<std::int64_t>(d);  // truncates toward zero
}

// The reference points into the shared body and is valid only while some value still holds that
// body.
const std::string& Value::asString() const {
  if (kind_ != Kind::String) throwError("value is not a string");
  return static_cast<StringBody*>(u_.rc)->text;
}

std::size_t Value::arrayLength() const noexcept {
  return kind_ == Kind::Array ? static_cast<ArrayBody*>(u_.rc)->elements.size() : 0;
}

const Value& Value::at(std::size_t index) const {
  if (kind_ != Kind::Array) throwError("trying to index variable that is not an array");
  const auto& e = static_cast<ArrayBody*>(u_.rc)->elements;
  if (index >= e.size()) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "index out of bounds request %zu maximum size is %zu", index, e.size());
    throwError(buf);
  }
  return e[index];
}

const Value& Value::at(double index) const {
  if (kind_ != Kind::Array) throwError("trying to index variable that is not an array");
  // Fractions truncate toward zero, so -0.5 reads element 0 and 1.9 reads element 1; -1 is the
  // first index refused.
  if (!(index > -1)) {
    char buf[96];
    // Clamped before the cast, since a double below the range of int has no defined conversion.
    std::snprintf(buf, sizeof buf, "index out of bounds request %d maximum size is %zu",
                  static_cast<int>(std::max(index, -2147483648.0)), arrayLength());
    throwError(buf);
  }
  return at(static_cast<std::size_t>(index));
}

// Must run before each write to an array's elements. After b = a, b.push(1) gives b its own body
// and leaves a unchanged. The copy is shallow: nested arrays stay shared until they are written to
// themselves. A value of another kind loses its contents and becomes an empty array.
void Value::makeArrayUnique() {
  if (kind_ != Kind::Array) {
    *this = array();
  } else if (u_.rc->refs > 1) {
    *this = array(static_cast<ArrayBody*>(u_.rc)->elements);
  }
}

// v is taken by value, so it may come from this same array: the resize can move the elements
// without disturbing it.
void Value::setAt(std::size_t index, Value v) {
  makeArrayUnique();
  auto& e = static_cast<ArrayBody*>(u_.rc)->elements;
  // Writing index 4 of a two-element array makes its length 5, with elements 2 and 3 set to 0.
  if (index >= e.size()) e.resize(index + 1, Value(0.0));
  e[index] = std::move(v);
}

void Value::push(Value v) {
  makeArrayUnique();
  static_cast<ArrayBody*>(u_.rc)->elements.push_back(std::move(v));
}

const std::vector<Value>& Value::elements() const {
  return kind_ == Kind::Array ? static_cast<ArrayBody*>(u_.rc)->elements : emptyElements();
}

// Sharing is checked only at this call. If the value is copied while the reference is held, later
// writes through the reference show in both copies.
std::vector<Value>& Value::mutableElements() {
  makeArrayUnique();
  return static_cast<ArrayBody*>(u_.rc)->elements;
}

bool Value::hasMember(std::string_view name) const {
  if (kind_ != Kind::Struct) return false;
  auto* s = static_cast<StructData*>(u_.rc);
  return s->find(name) != s->members.end();
}

// A missing member and a stored undefined look the same here; hasMember tells them apart. The
// result is a copy, so later changes to the struct's member list do not affect it.
Value Value::member(std::string_view name) const {
  if (kind_ != Kind::Struct) return {};
  auto* s = static_cast<StructData*>(u_.rc);
  auto it = s->find(name);
  return it == s->members.end() ? Value() : it->second;
}

// There is no copy on write, so the change shows in each value that shares this body. Replacing a
// member keeps its place in the order.
void Value::setMember(std::string_view name, Value v) {
  if (kind_ != Kind::Struct) throwError("trying to set a member of a value that is not a struct");
  auto* s = static_cast<StructData*>(u_.rc);
  auto it = s->find(name);
  if (it == s->members.end()) {
    s->members.emplace_back(std::string(name), std::move(v));
  } else {
    it->second = std::move(v);
  }
}

bool Value::removeMember(std::string_view name) {
  if (kind_ != Kind::Struct) return false;
  auto* s = static_cast<StructData*>(u_.rc);
  auto it = s->find(name);
  if (it == s->members.end()) return false;
  s->members.erase(it);
  return true;
}

std::vector<std::string> Value::memberNames() const {
  std::vector<std::string> names;
  if (kind_ == Kind::Struct) {
    for (const auto& m : static_cast<StructData*>(u_.rc)->members) names.push_back(m.first);
  }
  return names;
}

Value Value::call(std::span<Value> args) const {
  if (kind_ != Kind::Method) throwError("trying to call a value that is not a function");
  // Hold the body: the call may drop the last other reference to it.
  Value keep = *this;
  auto* m = static_cast<MethodData*>(keep.u_.rc);
  // self is passed by reference, so if the function assigns to it, the next call sees the new
  // value.
  return m->fn(m->self, args);
}

const Value& Value::boundSelf() const {
  if (kind_ != Kind::Method) throwError("value is not a method");
  return static_cast<MethodData*>(u_.rc)->self;
}

// Relies on the order of Kind: the kinds from String on hold a body. The comparison in == needs
// this to tell bodies apart.
const void* Value::identity() const noexcept { return kind_ >= Kind::String ? u_.rc : nullptr; }

bool operator==(const Value& a, const Value& b) noexcept {
  if (a.isNumber() && b.isNumber()) {
    if (a.isInt64() && b.isInt64()) return a.asInt64() == b.asInt64();
    // The tolerance makes equality non-transitive: 0 equals 0.000008 and that equals 0.000016, yet
    // 0 does not equal 0.000016. NaN equals nothing, itself included.
    return std::fabs(a.asReal() - b.asReal()) <= kEpsilon;
  }
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Value::Kind::Undefined: return true;
    case Value::Kind::String: return a.asString() == b.asString();
    default: return a.identity() == b.identity();
  }
}

namespace {

// -1, 0, 1 for ordered pairs; 2 when the pair has no order.
int compare(const Value& a, const Value& b) noexcept {
  if (a.isNumber() && b.isNumber()) {
    // Two 64-bit integers compare exactly; a mixed pair goes through double and the tolerance.
    if (a.isInt64() && b.isInt64()) {
      auto x = a.asInt64(), y = b.asInt64();
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    double d = a.asReal() - b.asReal();
    if (d < -kEpsilon) return -1;
    if (d > kEpsilon) return 1;
    // A NaN difference fails both tests above. The 2 makes all four ordering operators false.
    return std::isnan(d) ? 2 : 0;
  }
  if (a.isString() && b.isString()) {
    int c = a.asString().compare(b.asString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return 2;
}

}  // namespace

bool operator<(const Value& a, const Value& b) noexcept { return compare(a, b) == -1; }
bool operator>(const Value& a, const Value& b) noexcept { return compare(a, b) == 1; }
bool operator<=(const Value& a, const Value& b) noexcept {
  int c = compare(a, b);
  return c == -1 || c == 0;
}
bool operator>=(const Value& a, const Value& b) noexcept {
  // Testing c >= 0 instead would let the unordered result 2 through.
  int c = compare(a, b);
  return c == 1 || c == 0;
}

namespace {

[[noreturn]] void badOperands(const char* op) { throwError(std::string("illegal operands for ") + op); }

// Only two 64-bit integers give a 64-bit integer; other number pairs are computed as doubles, so
// true + true is the real 2.
template <typename IntOp, typename RealOp>
Value arithmetic(const Value& a, const Value& b, const char* name, IntOp intOp, RealOp realOp) {
  if (!a.isNumber() || !b.isNumber()) badOperands(name);
  if (a.isInt64() && b.isInt64()) return Value::int64(intOp(a.asInt64(), b.asInt64()));
  return Value(realOp(a.asReal(), b.asReal()));
}

}  // namespace

Value operator+(const Value& a, const Value& b) {
  if (a.isString() && b.isString()) return Value(a.asString() + b.asString());
  // Wrapping, as 64-bit integer arithmetic does on the target platform.
  return arithmetic(
      a, b, "+",
      [](std::int64_t x, std::int64_t y) {
        // Added as unsigned because signed overflow is undefined in C++; the largest integer plus
        // 1 gives the smallest.
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(x) + static_cast<std::uint64_t>(y));
      },
      [](double x, double y) { return x + y; });
}

Value operator-(const Value& a, const Value& b) {
  return arithmetic(
      a, b, "-",
      [](std::int64_t x, std::int64_t y) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(y));
      },
      [](double x, double y) { return x - y; });
}

Value operator*(const Value& a, const Value& b) {
  return arithmetic(
      a, b, "*",
      [](std::int64_t x, std::int64_t y) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(x) * static_cast<std::uint64_t>(y));
      },
      [](double x, double y) { return x * y; });
}

// The result is a real even for two 64-bit integers: 7 / 2 is 3.5. The zero test is exact, without
// the tolerance, so dividing by 0.000001 works; false counts as zero.
Value operator/(const Value& a, const Value& b) {
  if (!a.isNumber() || !b.isNumber()) badOperands("/");
  if (b.asReal() == 0) throwError("DoDivide :: Divide by zero");
  return Value(a.asReal() / b.asReal());
}

bool array_equals(const Value& a, const Value& b) {
  if (!a.isArray() || !b.isArray()) return false;
  const auto& x = a.elements();
  const auto& y = b.elements();
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    // Nested arrays need the recursion, because != would compare them by identity. Structs inside
    // still compare that way.
    if (x[i].isArray() && y[i].isArray()) {
      if (!array_equals(x[i], y[i])) return false;
    } else if (x[i] != y[i]) {
      return false;
    }
  }
  return true;
}

std::string string(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  // Large enough for the longest output: a sign, 309 digits, the point, two decimals and the
  // terminator.
  char buf[400];
  // Whole numbers from 1e15 up take the other branch and show two decimals.
  if (d == std::floor(d) && std::fabs(d) < 1e15) {
    // Negative zero equals 0 and is replaced, so it prints "0" and not "-0".
    std::snprintf(buf, sizeof buf, "%.0f", d == 0 ? 0.0 : d);
  } else {
    std::snprintf(buf, sizeof buf, "%.2f", d);
  }
  return buf;
}

std::string string(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Undefined: return "undefined";
    case Value::Kind::Real: return string(v.asReal());
    case Value::Kind::Int64: return std::to_string(v.asInt64());
    case Value::Kind::Bool: return v.truthy() ? "1" : "0";
    case Value::Kind::String: return v.asString();
    case Value::Kind::Array: {
      std::string out = "[ ";
      bool first = true;
      for (const auto& e : v.elements()) {
        if (!first) out += ",";
        first = false;
        // Text is quoted only as a direct array element, as in [ "a",1 ]; struct members below
        // show theirs bare, as in { k : a }.
        out += e.isString() ? "\"" + e.asString() + "\"" : string(e);
      }
      return out + " ]";
    }
    case Value::Kind::Struct: {
      std::string out = "{ ";
      bool first = true;
      for (const auto& name : v.memberNames()) {
        if (!first) out += ", ";
        first = false;
        out += name + " : " + string(v.member(name));
      }
      return out + " }";
    }
    case Value::Kind::Method: return "function";
  }
  return "";
}

double real(const Value& v) {
  if (v.isNumber()) return v.asReal();
  if (!v.isString()) throwError("unable to convert value to a number");
  const std::string& s = v.asString();
  const char* begin = s.c_str();
  while (*begin == ' ' || *begin == '\t' || *begin == '\r' || *begin == '\n') ++begin;
  char* end = nullptr;
  errno = 0;
  double d = std::strtod(begin, &end);
  bool parsed = end != begin;
  // strtod also reads hexadecimal, "inf" and "nan"; the runtime reads decimals only.
  for (const char* p = begin; p < end; ++p) {
    // The letter e stays allowed for exponents: "1e3" gives 1000, while "0x10" is refused for its
    // x.
    if ((*p >= 'a' && *p <= 'z' && *p != 'e') || (*p >= 'A' && *p <= 'Z' && *p != 'E')) parsed = false;
  }
  if (parsed) {
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
  }
  // Anything left after the number and its trailing blanks is an error, so "12 " gives 12 but
  // "12px" throws.
  if (!parsed || *end != '\0') throwError("unable to convert string \"" + s + "\" to number");
  return d;
}

}  // namespace gm

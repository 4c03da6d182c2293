// The editor's dynamic value: a number, text, array, struct, bound method,
// 64-bit integer, boolean or undefined. Containers (maps, lists, grids, ...)
// are plain numbers holding a handle.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gamemaker/error.h"

namespace gm {

// Numbers closer than this are equal, everywhere the runtime compares them.
inline constexpr double kEpsilon = 0.00001;

// The "no instance / no structure" value the editor passes around.
inline constexpr double noone = -4;

class Value;
struct StructData;
struct MethodData;

// The function a method runs: it receives the bound self and the arguments.
using NativeFunction = std::function<Value(Value& self, std::span<Value> args)>;

class Value {
 public:
  enum class Kind : std::uint8_t { Undefined, Real, Int64, Bool, String, Array, Struct, Method };

  Value() noexcept : kind_(Kind::Undefined) { u_.real = 0; }
  Value(double d) noexcept : kind_(Kind::Real) { u_.real = d; }
  // Plain integers are numbers (doubles), as in the editor's scripts;
  // 64-bit integer values are made with int64().
  template <std::integral T>
  requires(!std::same_as<T, bool>) Value(T i)
  noexcept : kind_(Kind::Real) { u_.real = static_cast<double>(i); }
  Value(bool b) noexcept : kind_(Kind::Bool) { u_.boolean = b; }
  Value(const char* s);
  Value(std::string_view s);
  Value(const std::string& s);
  Value(std::string&& s);

  static Value int64(std::int64_t i) noexcept {
    Value v;
    v.kind_ = Kind::Int64;
    v.u_.int64 = i;
    return v;
  }
  static Value array(std::vector<Value> elements = {});
  static Value newStruct();
  static Value method(Value self, NativeFunction fn);

  Value(const Value& o) noexcept : kind_(o.kind_), u_(o.u_) { retain(); }
  Value(Value&& o) noexcept : kind_(o.kind_), u_(o.u_) { o.kind_ = Kind::Undefined; }
  // Both assignments take the source's contents before releasing the old
  // ones: the source may live inside the body that the release frees (a = a[0]).
  Value& operator=(const Value& o) noexcept {
    if (this != &o) {
      o.retain();
      const Kind k = o.kind_;
      const auto u = o.u_;
      release();
      kind_ = k;
      u_ = u;
    }
    return *this;
  }
  Value& operator=(Value&& o) noexcept {
    if (this != &o) {
      const Kind k = o.kind_;
      const auto u = o.u_;
      o.kind_ = Kind::Undefined;
      release();
      kind_ = k;
      u_ = u;
    }
    return *this;
  }
  ~Value() { release(); }

  Kind kind() const noexcept { return kind_; }
  bool isUndefined() const noexcept { return kind_ == Kind::Undefined; }
  bool isReal() const noexcept { return kind_ == Kind::Real; }
  bool isInt64() const noexcept { return kind_ == Kind::Int64; }
  bool isBool() const noexcept { return kind_ == Kind::Bool; }
  // Doubles, 64-bit integers and booleans all behave as numbers.
  bool isNumber() const noexcept {
    return kind_ == Kind::Real || kind_ == Kind::Int64 || kind_ == Kind::Bool;
  }
  bool isString() const noexcept { return kind_ == Kind::String; }
  bool isArray() const noexcept { return kind_ == Kind::Array; }
  bool isStruct() const noexcept { return kind_ == Kind::Struct; }
  bool isMethod() const noexcept { return kind_ == Kind::Method; }

  // The truth test: numbers above 0.5 (integers above 0) are true.
  bool truthy() const noexcept;
  explicit operator bool() const noexcept { return truthy(); }

  // The number this value holds; a runtime error for anything but a number.
  double asReal() const { return kind_ == Kind::Real ? u_.real : otherAsReal(); }
  std::int64_t asInt64() const;
  // Text of a string value; a runtime error for anything else.
  const std::string& asString() const;

  // Arrays. Reading past the end or indexing a non-array is a runtime error;
  // writing grows the array (gaps become 0) and turns a non-array into one.
  // Writes copy an array that another value still shares.
  std::size_t arrayLength() const noexcept;
  const Value& at(std::size_t index) const;
  const Value& at(double index) const;
  void setAt(std::size_t index, Value v);
  void push(Value v);
  const std::vector<Value>& elements() const;
  std::vector<Value>& mutableElements();

  // Structs share one body between copies, like references.
  bool hasMember(std::string_view name) const;
  Value member(std::string_view name) const;
  void setMember(std::string_view name, Value v);
  bool removeMember(std::string_view name);
  std::vector<std::string> memberNames() const;

  // Methods.
  Value call(std::span<Value> args) const;
  template <typename... Args>
  Value operator()(Args&&... args) const {
    Value a[] = {Value(), Value(std::forward<Args>(args))...};
    return call(std::span<Value>(a + 1, sizeof...(Args)));
  }
  const Value& boundSelf() const;

  // Identity of a shared body (arrays, structs, methods); comparisons of
  // those kinds are by identity.
  const void* identity() const noexcept;

  // Shared body of strings, arrays, structs and methods. The count is plain (not atomic): the
  // editor's runtime runs on one thread.
  struct Rc {
    std::uint32_t refs = 1;
    virtual ~Rc() = default;
  };

 private:
  // Numbers and undefined hold no body: only the shared kinds leave the header.
  void retain() const noexcept {
    if (kind_ >= Kind::String) retainBody();
  }
  void release() noexcept {
    if (kind_ >= Kind::String) releaseBody();
  }
  void retainBody() const noexcept { ++u_.rc->refs; }
  void releaseBody() noexcept {
    if (--u_.rc->refs == 0) deleteBody();
  }
  void deleteBody() noexcept;
  double otherAsReal() const;
  void makeArrayUnique();

  Kind kind_;
  union {
    double real;
    std::int64_t int64;
    bool boolean;
    Rc* rc;
  } u_;
};

static_assert(sizeof(Value) == 16);

// Tolerant comparisons. Numbers of every kind compare with each other;
// undefined equals only undefined; arrays, structs and methods are equal only
// when they are the same body; strings compare exactly. Pairs of different
// kinds are unequal and unordered, and comparing them is no error.
bool operator==(const Value& a, const Value& b) noexcept;
inline bool operator!=(const Value& a, const Value& b) noexcept { return !(a == b); }
// Two numbers compared as the runtime compares them, within its epsilon.
inline bool numbersEqual(double a, double b) noexcept { return Value(a) == Value(b); }
bool operator<(const Value& a, const Value& b) noexcept;
bool operator>(const Value& a, const Value& b) noexcept;
bool operator<=(const Value& a, const Value& b) noexcept;
bool operator>=(const Value& a, const Value& b) noexcept;

// Arithmetic of the editor's expressions: numbers with numbers, and "+"
// joining two strings. Anything else is a runtime error.
Value operator+(const Value& a, const Value& b);
Value operator-(const Value& a, const Value& b);
Value operator*(const Value& a, const Value& b);
Value operator/(const Value& a, const Value& b);

// Deep comparison of two arrays, element by element, with value equality.
bool array_equals(const Value& a, const Value& b);

// Type tests as the editor calls them.
inline bool is_real(const Value& v) { return v.isReal(); }
inline bool is_numeric(const Value& v) { return v.isNumber(); }
inline bool is_string(const Value& v) { return v.isString(); }
inline bool is_array(const Value& v) { return v.isArray(); }
inline bool is_struct(const Value& v) { return v.isStruct(); }
inline bool is_method(const Value& v) { return v.isMethod(); }
inline bool is_undefined(const Value& v) { return v.isUndefined(); }
inline bool is_int64(const Value& v) { return v.isInt64(); }
inline bool is_bool(const Value& v) { return v.isBool(); }

// The text form of a value: whole numbers without decimals, other numbers
// with two ("2.50"), integers in decimal, arrays as "[ 1,2 ]".
std::string string(const Value& v);
std::string string(double d);
// Text to number; blanks around the number are allowed. Numbers pass through.
double real(const Value& v);

}  // namespace gm

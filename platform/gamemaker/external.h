// Binding of outside native functions. The libraries the editor names are
// provided by the runtime itself: external_define resolves a library path
// and function name to one of our own functions, and fails like a missing
// library when it knows neither.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/gamemaker/value.h"

namespace gm {

inline constexpr int dll_cdecl = 0;
inline constexpr int dll_stdcall = 1;
inline constexpr int ty_real = 0;
inline constexpr int ty_string = 1;

// A handle (0 or more) of the bound function; a runtime error when the
// library or the function does not exist.
double external_define(const std::string& library, const std::string& function, int callConvention,
                       int resultType, int argumentCount, std::span<const int> argumentTypes);
template <typename... Types>
double external_define(const std::string& library, const std::string& function, int callConvention,
                       int resultType, int argumentCount, Types... argumentTypes) {
  const int types[] = {0, static_cast<int>(argumentTypes)...};
  return external_define(library, function, callConvention, resultType, argumentCount,
                         std::span<const int>(types + 1, sizeof...(Types)));
}
Value external_call(double handle, std::span<Value> args);
template <typename... Args>
Value external_call(double handle, Args&&... args) {
  Value a[] = {Value(), Value(std::forward<Args>(args))...};
  return external_call(handle, std::span<Value>(a + 1, sizeof...(Args)));
}
// Releases a library: its handles stop working.
void external_free(const std::string& library);

// The outside text library's function: text without any occurrence of sub.
std::string remove_substring(std::string_view text, std::string_view sub);

namespace external {
// Drops every binding (a fresh program run).
void reset();
}  // namespace external

}  // namespace gm

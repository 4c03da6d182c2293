// The operating system, developer output, scripts and methods.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/gamemaker/value.h"

namespace gm {

// The value of an environment variable, "" when it is unset.
std::string environment_get_variable(const std::string& name);
// The user's language as a two-letter ISO 639-1 code from the locale
// variables (LC_ALL, LC_MESSAGES, LANG), "--" when none gives one.
std::string os_get_language();
// Developer output only.
void show_debug_message(const Value& text);

// Runs a script reference (a function value) with the arguments.
Value script_execute(const Value& script, std::span<Value> args);
template <typename... Args>
Value script_execute(const Value& script, Args&&... args) {
  Value a[] = {Value(), Value(std::forward<Args>(args))...};
  return script_execute(script, std::span<Value>(a + 1, sizeof...(Args)));
}
// A function bound to an instance (its id) or a struct.
inline Value method(Value self, NativeFunction fn) { return Value::method(std::move(self), std::move(fn)); }

namespace detail {
// The language code of one locale value ("de_DE.UTF-8" gives "de").
std::string languageOfLocale(std::string_view locale);
}  // namespace detail

}  // namespace gm

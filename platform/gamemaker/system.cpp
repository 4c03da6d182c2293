/*
 * Turns environment variables into a language code, passes debug text to the console log and runs
 * method values with their arguments.
 */
#include "platform/gamemaker/system.h"

#include <cctype>
#include <cstdlib>

namespace gm {

std::string environment_get_variable(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v ? v : "";
}

namespace detail {

std::string languageOfLocale(std::string_view locale) {
  auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  if (locale.size() < 2 || !letter(locale[0]) || !letter(locale[1])) return "--";
  // A third letter means a longer name, so "deu" gives "--", while "de_DE" and "de-DE" pass.
  if (locale.size() > 2 && letter(locale[2])) return "--";  // "C", "POSIX", three-letter codes
  std::string code{static_cast<char>(std::tolower(static_cast<unsigned char>(locale[0]))),
                   static_cast<char>(std::tolower(static_cast<unsigned char>(locale[1])))};
  return code;
}

}  // namespace detail

std::string os_get_language() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string v = environment_get_variable(name);
    // The first variable that is not empty decides alone: with LC_ALL "C" and LANG "de_DE" the
    // result is "--", because LANG is not reached.
    if (!v.empty()) return detail::languageOfLocale(v);
  }
  return "--";
}

void show_debug_message(const Value& text) { consoleLog(string(text)); }

Value script_execute(const Value& script, std::span<Value> args) {
  if (!script.isMethod()) throwError("script_execute: " + string(script) + " is not a script or method");
  return script.call(args);
}

}  // namespace gm

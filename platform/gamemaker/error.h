// Runtime errors of the editor's runtime. Editor code may catch them; one
// that nothing catches ends the editor with the error report.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace gm {

class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(const std::string& message) : std::runtime_error(message) {}
};

[[noreturn]] void throwError(const std::string& message);

// Developer output (the runtime's console); tests can capture it.
void consoleLog(const std::string& line);
using ConsoleSink = std::function<void(const std::string& line)>;
// Replaces where console lines go; an empty sink restores standard output.
void setConsoleSink(ConsoleSink sink);

}  // namespace gm

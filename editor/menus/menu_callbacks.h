// Small helpers the menu pages share for their button actions and service
// answers.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <utility>

#include "platform/gamemaker/system.h"
#include "platform/gamemaker/value.h"

namespace morvick::menu_callbacks {

// A button action or an answer handler.
inline gm::Value action(std::function<void(std::span<gm::Value>)> fn) {
  return gm::method(gm::Value(), [fn = std::move(fn)](gm::Value&, std::span<gm::Value> args) {
    fn(args);
    return gm::Value();
  });
}

// Argument i of an answer, undefined when the answer has fewer.
inline gm::Value arg(std::span<gm::Value> a, std::size_t i) { return i < a.size() ? a[i] : gm::Value(); }

// The runtime's equality of two numbers (within its epsilon).
inline bool same(double a, double b) { return gm::Value(a) == gm::Value(b); }

}  // namespace morvick::menu_callbacks

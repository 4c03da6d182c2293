// Guards that put back what a test changed however the test ends: a failed
// ASSERT returns from the test body, and a restore written as its last lines
// would leave the change behind for every later test.
#pragma once

#include <tuple>
#include <utility>

namespace platform_testing {

// Copies the variables it is given and assigns the copies back when it goes
// out of scope.
template <class... T>
class Restore {
 public:
  explicit Restore(T&... variables) : variables_(variables...), saved_(variables...) {}
  ~Restore() { variables_ = saved_; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  std::tuple<T&...> variables_;
  std::tuple<T...> saved_;
};

// Runs its action when it goes out of scope: the clean-up of what a test
// made (objects in global lists, handles, hooks) whether or not its checks
// passed.
template <class F>
class AtScopeEnd {
 public:
  explicit AtScopeEnd(F action) : action_(std::move(action)) {}
  ~AtScopeEnd() { action_(); }
  AtScopeEnd(const AtScopeEnd&) = delete;
  AtScopeEnd& operator=(const AtScopeEnd&) = delete;

 private:
  F action_;
};

}  // namespace platform_testing

// Threads and critical sections as the game uses them: a worker thread made
// with a stack size and a name and started later, and locks that the same
// thread may take again.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>

namespace win32 {

class Thread {
 public:
  // Nothing runs until start(). The name is cut to the 15 characters the
  // system keeps.
  Thread(std::function<void()> body, std::string name, std::size_t stackBytes = 8u << 20);
  ~Thread();  // waits for the body: its owner tells it to stop first
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  bool start();
  void join();
  bool running() const { return started_; }

 private:
  static void* run(void* self);
  std::function<void()> body_;
  std::string name_;
  std::size_t stackBytes_;
  pthread_t thread_{};
  bool started_ = false;
};

class CriticalSection {
 public:
  void enter() { m_.lock(); }
  bool tryEnter() { return m_.try_lock(); }
  void leave() { m_.unlock(); }
  // For std::lock_guard.
  void lock() { enter(); }
  void unlock() { leave(); }

 private:
  std::recursive_mutex m_;
};

}  // namespace win32

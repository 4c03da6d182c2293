#include "platform/win32/threads.h"

namespace win32 {

Thread::Thread(std::function<void()> body, std::string name, std::size_t stackBytes)
    : body_(std::move(body)), name_(std::move(name)), stackBytes_(stackBytes) {
  if (name_.size() > 15) name_.resize(15);
}

Thread::~Thread() { join(); }

void* Thread::run(void* self) {
  static_cast<Thread*>(self)->body_();
  return nullptr;
}

bool Thread::start() {
  if (started_) return false;
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_attr_setstacksize(&attr, stackBytes_);
  started_ = pthread_create(&thread_, &attr, &Thread::run, this) == 0;
  pthread_attr_destroy(&attr);
  if (started_) pthread_setname_np(thread_, name_.c_str());
  return started_;
}

void Thread::join() {
  if (!started_) return;
  pthread_join(thread_, nullptr);
  started_ = false;
}

}  // namespace win32

/*
 * Runs a stored body on one pthread, with started_ deciding whether start() may create the thread
 * and whether join() has one to wait for.
 */
#include "platform/win32/threads.h"

namespace win32 {

Thread::Thread(std::function<void()> body, std::string name, std::size_t stackBytes)
    : body_(std::move(body)), name_(std::move(name)), stackBytes_(stackBytes) {
  // Linux allows 16 bytes with the terminating null; pthread_setname_np rejects a longer name and
  // sets nothing.
  if (name_.size() > 15) name_.resize(15);
}

Thread::~Thread() { join(); }

void* Thread::run(void* self) {
  // Named from inside, so that the name is there before the body runs.
  auto* t = static_cast<Thread*>(self);
  pthread_setname_np(pthread_self(), t->name_.c_str());
  t->body_();
  return nullptr;
}

bool Thread::start() {
  if (started_) return false;
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_attr_setstacksize(&attr, stackBytes_);
  started_ = pthread_create(&thread_, &attr, &Thread::run, this) == 0;
  pthread_attr_destroy(&attr);
  return started_;
}

void Thread::join() {
  if (!started_) return;
  pthread_join(thread_, nullptr);
  // Makes a repeated join(), such as the destructor's, a no-op.
  started_ = false;
}

}  // namespace win32

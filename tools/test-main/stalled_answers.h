// Answers that stall, for the tests of time limits: the headers and the
// first bytes of a body without a length, then nothing until release() (or
// the end of the object), far slower than any speed floor would notice.
// Release them before the server that sends them stops.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

namespace zarn::testing {

class StalledAnswers {
 public:
  StalledAnswers() = default;
  ~StalledAnswers() { release(); }
  StalledAnswers(const StalledAnswers&) = delete;
  StalledAnswers& operator=(const StalledAnswers&) = delete;

  // Makes `res` a stalled answer that begins with `first`.
  void stall(httplib::Response& res, const std::string& contentType, const std::string& first) {
    res.set_chunked_content_provider(contentType, [this, first](std::size_t, httplib::DataSink& sink) {
      sink.write(first.data(), first.size());
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return over_; });
      return false;
    });
  }
  // A handler that stalls every request it is given.
  httplib::Server::Handler handler(const std::string& contentType, const std::string& first) {
    return [this, contentType, first](const httplib::Request&, httplib::Response& res) {
      stall(res, contentType, first);
    };
  }
  // Ends every stalled answer, and those still to come at once.
  void release() {
    {
      std::lock_guard lock(mutex_);
      over_ = true;
    }
    released_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool over_ = false;
};

}  // namespace zarn::testing

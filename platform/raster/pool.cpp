#include "platform/raster/pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

namespace raster {

namespace {

constexpr int kMaxThreads = 256;

int default_threads() {
  if (const char* env = std::getenv("ZARN_RASTER_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(env, &end, 10);
    if (end != env && *end == '\0' && n >= 1 && n <= kMaxThreads) return int(n);
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return int(std::clamp(cores, 1u, unsigned(kMaxThreads)));
}

// Tasks run on a job's thread: a job started from one of them runs inline.
thread_local bool in_task = false;

class Pool;
Pool& pool();

// Never destroyed, so that a static that draws from its destructor still finds it; the workers are
// joined at exit by a handler registered when they first start.
class Pool {
 public:
  int threads() const { return wanted_.load(std::memory_order_relaxed); }

  void set_threads(int n) {
    const std::lock_guard jobs(jobs_);
    join();
    wanted_ = n > 0 ? std::min(n, kMaxThreads) : default_threads();
  }

  // At exit: joined for good; later jobs run on their caller's thread.
  void close() {
    const std::lock_guard jobs(jobs_);
    join();
    closed_ = true;
  }

  void stop() {
    const std::lock_guard jobs(jobs_);
    join();
  }

  bool running() {
    const std::lock_guard jobs(jobs_);
    return !workers_.empty();
  }

  int sleeping() const { return sleepers_.load(); }

  void run(int count, detail::TaskFn fn, void* context) {
    if (count <= 0) return;
    std::unique_lock jobs(jobs_, std::try_to_lock);  // another job in progress: this one inline
    const int threads = jobs.owns_lock() && !in_task && !closed_ ? std::min(this->threads(), count) : 1;
    if (threads <= 1) return inline_run(count, fn, context);
    start(this->threads() - 1);
    // The job's slot is written while no task can be claimed (the claim word is closed), then the
    // word opens with the new job's number.
    fn_ = fn, context_ = context, count_ = count;
    done_.store(0);
    error_ = nullptr;
    const std::uint64_t id = ++jobId_;
    claim_.store(id << 32);
    if (sleepers_.load() > 0) {
      { const std::lock_guard lock(mutex_); }  // a worker between its check and its wait is waiting now
      wake_.notify_all();
    }
    in_task = true;
    work(id);
    in_task = false;
    // Only the tasks are waited for: a worker that has not come round to this job yet finds the word
    // closed or past the last task and leaves it alone.
    for (int spin = 0;; ++spin) {
      const int done = done_.load();
      if (done == count) break;
      if (spin < 4096) {
        pause();
      } else {
        done_.wait(done);
      }
    }
    claim_.store(id << 32 | kClosed);
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  }

 private:
  static constexpr std::uint64_t kClosed = 0xFFFFFFFFu;

  static void pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }

  // Claims and runs tasks of job `id` while there are any. A claim is a compare-and-swap on the word
  // (job number, next task), so that it can only succeed for the job still open; the slot's function
  // stays that job's until all its tasks are done, this one among them.
  void work(std::uint64_t id) {
    std::uint64_t word = claim_.load();
    for (;;) {
      if (word >> 32 != id) return;
      const std::uint64_t task = word & 0xFFFFFFFFu;
      if (task >= std::uint64_t(count_.load(std::memory_order_relaxed))) return;
      if (!claim_.compare_exchange_weak(word, word + 1)) continue;
      try {
        fn_(context_, int(task));
      } catch (...) {
        const std::lock_guard lock(errorMutex_);
        if (!error_) error_ = std::current_exception();
      }
      if (done_.fetch_add(1) + 1 == count_.load(std::memory_order_relaxed)) done_.notify_all();
      word = claim_.load();
    }
  }

  static void inline_run(int count, detail::TaskFn fn, void* context) {
    const bool outer = !in_task;
    in_task = true;
    try {
      for (int i = 0; i < count; ++i) fn(context, i);
    } catch (...) {
      if (outer) in_task = false;
      throw;
    }
    if (outer) in_task = false;
  }

  void start(int n) {
    if (!workers_.empty() || n <= 0) return;
    static const bool registered = std::atexit([] { pool().close(); }) == 0;
    (void)registered;
    stopping_.store(false);
    owner_ = getpid();
    workers_.reserve(std::size_t(n));
    for (int k = 0; k < n; ++k) workers_.emplace_back([this] { loop(); });
  }

  void join() {
    if (workers_.empty()) return;
    if (owner_ != getpid()) {
      // A forked child (a death test's) has only the thread that forked: its parent's workers are
      // not there to join, and their handles are kept where no destructor aborts on them.
      static auto* parents = new std::vector<std::thread>();
      for (std::thread& t : workers_) parents->push_back(std::move(t));
      workers_.clear();
      return;
    }
    {
      const std::lock_guard lock(mutex_);
      stopping_.store(true);
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
  }

  // A worker takes part in each job it comes round to; it keeps looking for the next one for a short
  // while before it sleeps, as a frame's passes come one right after another.
  void loop() {
    in_task = true;
    std::uint64_t seen = claim_.load() >> 32;
    for (;;) {
      if (!spin_for_job(seen)) {
        std::unique_lock lock(mutex_);
        sleepers_.fetch_add(1);
        wake_.wait(lock, [&] { return stopping_.load() || claim_.load() >> 32 != seen; });
        sleepers_.fetch_sub(1);
      }
      if (stopping_.load()) return;
      seen = claim_.load() >> 32;
      work(seen);
    }
  }

  bool spin_for_job(std::uint64_t seen) const {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::microseconds(50);
    for (int i = 0;; ++i) {
      if (claim_.load() >> 32 != seen || stopping_.load()) return true;
      // On a busy machine the cores are better left to the threads still working.
      if (i < 256)
        pause();
      else
        std::this_thread::yield();
      if ((i & 63) == 63 && Clock::now() > until) return false;
    }
  }

  std::mutex jobs_;  // one job at a time; also guards the worker list and the count
  std::vector<std::thread> workers_;
  pid_t owner_ = 0;  // the process that started the workers
  std::atomic<int> wanted_{default_threads()};
  bool closed_ = false;

  // The open job: its number in the high half of the claim word and its next task in the low half
  // (kClosed between jobs); the slot below is written only while the word is closed.
  std::atomic<std::uint64_t> claim_{kClosed};
  std::uint64_t jobId_ = 0;
  detail::TaskFn fn_ = nullptr;
  void* context_ = nullptr;
  std::atomic<int> count_{0};
  std::atomic<int> done_{0};
  std::mutex errorMutex_;
  std::exception_ptr error_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> sleepers_{0};
  std::mutex mutex_;  // for sleeping workers
  std::condition_variable wake_;
};

Pool& pool() {
  static Pool* const p = new Pool;
  return *p;
}

}  // namespace

int worker_threads() { return pool().threads(); }
void set_worker_threads(int n) { pool().set_threads(n); }
void stop_workers() { pool().stop(); }
bool workers_running() { return pool().running(); }
int sleeping_workers() { return pool().sleeping(); }

namespace detail {

void run_tasks(int count, TaskFn fn, void* context) { pool().run(count, fn, context); }

int band_count(const RectI& clip, int rows) {
  constexpr long long kMinPixels = 32768;  // below this a band's start-up costs more than it saves
  constexpr int kMinRows = 8;
  if (clip.empty() || (long long)clip.w * clip.h < kMinPixels || clip.h < 2 * kMinRows) return 1;
  const int threads = worker_threads();
  if (threads <= 1) return 1;
  if (rows <= 0) rows = std::max(kMinRows, (clip.h + 4 * threads - 1) / (4 * threads));
  return std::max(1, (clip.h + rows - 1) / rows);
}

}  // namespace detail

}  // namespace raster

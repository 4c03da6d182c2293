#include "platform/raster/pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

struct Job {
  detail::TaskFn fn;
  void* context;
  int count;
  std::atomic<int> next{0};
  std::latch* done;
  std::mutex error_mutex;
  std::exception_ptr error;

  void work() {
    for (int i = next.fetch_add(1, std::memory_order_relaxed); i < count;
         i = next.fetch_add(1, std::memory_order_relaxed)) {
      try {
        fn(context, i);
      } catch (...) {
        const std::lock_guard lock(error_mutex);
        if (!error) error = std::current_exception();
      }
    }
  }
};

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

  void run(int count, detail::TaskFn fn, void* context) {
    if (count <= 0) return;
    std::unique_lock jobs(jobs_, std::try_to_lock);  // another job in progress: this one inline
    const int threads = jobs.owns_lock() && !in_task && !closed_ ? std::min(this->threads(), count) : 1;
    if (threads <= 1) return inline_run(count, fn, context);
    start(this->threads() - 1);
    std::latch done(std::ptrdiff_t(workers_.size()));
    Job job{fn, context, count, {}, &done, {}, {}};
    job_.store(&job, std::memory_order_relaxed);
    generation_.fetch_add(1);  // publishes the job (every worker counts it down before the next one)
    if (sleepers_.load() > 0) {
      { const std::lock_guard lock(mutex_); }  // a worker between its check and its wait is waiting now
      wake_.notify_all();
    }
    in_task = true;
    job.work();
    in_task = false;
    done.wait();
    if (job.error) std::rethrow_exception(job.error);
  }

 private:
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
    const std::uint64_t now = generation_.load();
    workers_.reserve(std::size_t(n));
    for (int k = 0; k < n; ++k) workers_.emplace_back([this, now] { loop(now); });
  }

  void join() {
    if (workers_.empty()) return;
    {
      const std::lock_guard lock(mutex_);
      stopping_.store(true);
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
  }

  // Every worker takes part in every job, so that each sees each job once: the next one cannot start
  // before all have counted this one down. `seen` is the last job before the worker started. A worker
  // keeps looking for the next job for a short while before it sleeps, as a frame's passes come one
  // right after another.
  void loop(std::uint64_t seen) {
    in_task = true;
    for (;;) {
      if (!spin_for_job(seen)) {
        std::unique_lock lock(mutex_);
        sleepers_.fetch_add(1);
        wake_.wait(lock, [&] { return stopping_.load() || generation_.load() != seen; });
        sleepers_.fetch_sub(1);
      }
      if (stopping_.load()) return;
      seen = generation_.load();
      Job* job = job_.load(std::memory_order_relaxed);
      job->work();
      job->done->count_down();
    }
  }

  bool spin_for_job(std::uint64_t seen) const {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::microseconds(100);
    for (int i = 0;; ++i) {
      if (generation_.load() != seen || stopping_.load()) return true;
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
      if ((i & 63) == 63 && Clock::now() > until) return false;
    }
  }

  std::mutex jobs_;  // one job at a time; also guards the worker list and the count
  std::vector<std::thread> workers_;
  std::atomic<int> wanted_{default_threads()};
  bool closed_ = false;

  std::atomic<std::uint64_t> generation_{0};  // the number of jobs handed out
  std::atomic<Job*> job_{nullptr};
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

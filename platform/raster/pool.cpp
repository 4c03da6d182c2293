#include "platform/raster/pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace raster {

namespace {

constexpr int kMaxThreads = 256;
constexpr int kDefaultThreads = 4;  // at most, without ZARN_RASTER_THREADS

// Sleeps while `word` holds `old`, and wakes up to n sleepers of it. std::atomic's wait spins and yields
// before it sleeps, which the pool's callers have done their own way by then.
static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
              std::atomic<std::uint32_t>::is_always_lock_free);
void futex_wait(std::atomic<std::uint32_t>& word, std::uint32_t old) {
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, old, nullptr, nullptr, 0);
}
void futex_wake(std::atomic<std::uint32_t>& word, int n) {
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE_PRIVATE, n, nullptr, nullptr, 0);
}

int default_threads() {
  if (const char* env = std::getenv("ZARN_RASTER_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(env, &end, 10);
    if (end != env && *end == '\0' && n >= 1 && n <= kMaxThreads) return int(n);
  }
  // Four threads draw a full frame in about half the display's interval here, where one needs more
  // than the whole of it; a frame is shown at the display's pace however soon it is ready, so more
  // threads only add the cost of sharing the work out.
  // The cores this process may run on (a narrowed affinity leaves fewer than the machine has).
  unsigned cores = std::thread::hardware_concurrency();
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = unsigned(CPU_COUNT(&allowed));
  return int(std::clamp(cores, 1u, unsigned(kDefaultThreads)));
}

// Tasks run on a job's thread: a job started from one of them runs inline.
thread_local bool in_task = false;

class Pool;
Pool& pool();

}  // namespace

namespace detail {
std::atomic<SleepHook> sleepHook{nullptr};
}  // namespace detail

namespace {

// Never destroyed, so that a static that draws from its destructor still finds it; the workers are
// joined at exit by a handler registered when they first start.
//
// Idle workers cost processor time that the frame does not get back, so a job wakes only as many of
// them as it has tasks beyond the caller's, and between jobs at most a couple of workers look for the
// next one for a few microseconds (a frame's passes come one right after another) while the others
// sleep at once. A worker that runs out of tasks while others still run theirs sleeps at once too: no
// job can open before those end, and the last of a job's tasks can take longer than the look.
//
// A job's tasks are cut into one share a taking part thread, the caller's first, and each thread runs
// its own share before it helps with the others'. A frame's passes are cut the same way (bands of the
// screen, top to bottom), so a thread finds the rows it wrote in the last pass still in its own cache
// instead of fetching them from another core's; a late or slow thread's tasks are taken by the others,
// so no one waits for it.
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
  long looks() const { return looks_.load(); }
  void set_next_job(std::uint64_t n) {
    const std::lock_guard jobs(jobs_);
    jobId_ = n - 1;
  }
  long wakes() const { return wakes_.load(); }

  void run(int count, detail::TaskFn fn, void* context) {
    if (count <= 0) return;
    std::unique_lock jobs(jobs_, std::try_to_lock);  // another job in progress: this one inline
    const int threads = jobs.owns_lock() && !in_task && !closed_ ? std::min(this->threads(), count) : 1;
    if (threads <= 1) return inline_run(count, fn, context);
    start(this->threads() - 1);
    // The job's slot is written while no task can be claimed (every share's word is closed), then the
    // shares open with the new job's number, and last the job's own word that the workers watch.
    fn_ = fn, context_ = context;
    count_.store(count, std::memory_order_relaxed);
    shareCount_.store(threads, std::memory_order_relaxed);
    done_.store(0);
    error_ = nullptr;
    const std::uint64_t id = ++jobId_;
    for (int k = 0; k < threads; ++k)
      parts_[k].claim.store(id << 32 | std::uint64_t(first(k, count, threads)));
    job_.store(id);
    // The caller takes a share itself; the workers of the other shares that sleep are woken.
    wake(threads);
    in_task = true;
    work(id, 0);
    in_task = false;
    // Only the tasks are waited for: a worker that has not come round to this job yet finds the words
    // closed or past their last task and leaves them alone. The last tasks are usually only moments
    // from their end, so the caller looks a little before it sleeps.
    const Clock::time_point until = Clock::now() + kSpin;
    for (int spin = 0;; ++spin) {
      const std::uint32_t done = done_.load();
      if (done == std::uint32_t(count)) break;
      if ((spin & 15) != 15 || Clock::now() < until) {
        pause();
      } else {
        // Marked before the count is read again, and the last task reads the mark after it counts, so
        // that one of the two sees the other: no wake-up lost, and none sent while the caller looks.
        callerAsleep_.store(true);
        if (done_.load() == done) futex_wait(done_, done);
        callerAsleep_.store(false);
      }
    }
    for (int k = 0; k < threads; ++k) parts_[k].claim.store(id << 32 | kClosed);
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::uint64_t kClosed = 0xFFFFFFFFu;
  // How long a worker looks for the next job before it sleeps, and how many look at once: enough to
  // catch a pass that follows the last at once, too few to matter when none does.
  static constexpr std::chrono::microseconds kSpin{20};
  static constexpr int kMaxSpinners = 2;

  // A worker's own wake-up word, on its own cache line; `asleep` is guarded by mutex_.
  struct alignas(64) Slot {
    std::atomic<std::uint32_t> woken{0};
    bool asleep = false;
  };
  // A share's next task: (job number, task) as one word, on its own cache line.
  struct alignas(64) Share {
    std::atomic<std::uint64_t> claim{kClosed};
  };

  static void pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }

  // The first task of share k of a job of `count` tasks cut into `shares`.
  static int first(int k, int count, int shares) { return int(static_cast<long long>(count) * k / shares); }

  // Runs tasks of job `id`, those of share `home` first and then any other share's, while there are
  // any. A claim is a compare-and-swap on a share's word (job number, next task), so that it can only
  // succeed for the job still open; the slot's function stays that job's until all its tasks are done,
  // this one among them.
  void work(std::uint64_t id, int home) {
    if (job_.load() != id) return;
    const int n = shareCount_.load();
    for (int i = 0; i < n; ++i) {
      const int k = (home + i) % n;
      while (claim(id, k)) {
      }
    }
  }

  // Claims and runs the next task of share k; false when it has none left (or the job is over).
  bool claim(std::uint64_t id, int k) {
    std::atomic<std::uint64_t>& word = parts_[k].claim;
    std::uint64_t w = word.load();
    for (;;) {
      if (w >> 32 != (id & 0xFFFFFFFFu)) return false;  // the word keeps the number's low half
      const std::uint64_t task = w & 0xFFFFFFFFu;
      const int count = count_.load(std::memory_order_relaxed),
                n = shareCount_.load(std::memory_order_relaxed);
      if (k >= n || task >= std::uint64_t(first(k + 1, count, n))) return false;
      if (word.compare_exchange_weak(w, w + 1)) {
        try {
          fn_(context_, int(task));
        } catch (...) {
          const std::lock_guard lock(errorMutex_);
          if (!error_) error_ = std::current_exception();
        }
        if (done_.fetch_add(1) + 1 == std::uint32_t(count) && callerAsleep_.load()) futex_wake(done_, 1);
        return true;
      }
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
    slots_.clear();
    for (int k = 0; k < n; ++k) slots_.push_back(std::make_unique<Slot>());
    workers_.reserve(std::size_t(n));
    // Worker k - 1 takes share k of a job; the caller takes share 0.
    for (int k = 0; k < n; ++k)
      workers_.emplace_back(
          [this, slot = slots_[std::size_t(k)].get(), k, seen = jobId_] { loop(*slot, k + 1, seen); });
  }

  void join() {
    if (workers_.empty()) return;
    if (owner_ != getpid()) {
      // A forked child (a death test's) has only the thread that forked: its parent's workers are
      // not there to join, and their handles are kept where no destructor aborts on them.
      static auto* parents = new std::vector<std::thread>();
      for (std::thread& t : workers_) parents->push_back(std::move(t));
      workers_.clear();
      static auto* parentSlots = new std::vector<std::unique_ptr<Slot>>();
      for (auto& s : slots_) parentSlots->push_back(std::move(s));
      slots_.clear();
      sleepers_.store(0);
      return;
    }
    {
      const std::lock_guard lock(mutex_);
      stopping_.store(true);
    }
    wake(int(workers_.size()) + 1);
    for (std::thread& t : workers_) t.join();
    workers_.clear();
    slots_.clear();
  }

  // Wakes the sleeping workers of shares 1 to n - 1: those that look for a job find it themselves.
  void wake(int n) {
    if (n <= 1 || sleepers_.load() == 0) return;
    Slot* chosen[kMaxThreads];
    int k = 0;
    {
      const std::lock_guard lock(mutex_);
      for (int i = 0; i + 1 < n && i < int(slots_.size()); ++i) {
        Slot& s = *slots_[std::size_t(i)];
        if (!s.asleep) continue;
        s.asleep = false;
        chosen[k++] = &s;
      }
      sleepers_.fetch_sub(k);
    }
    for (int i = 0; i < k; ++i) {
      chosen[i]->woken.store(1);
      futex_wake(chosen[i]->woken, 1);
    }
    wakes_.fetch_add(k, std::memory_order_relaxed);
  }

  // A worker takes part in each job it comes round to and then looks for the next, or sleeps.
  // `seen` is the last job before the worker started: the one that starts it is already open when
  // the thread first looks.
  void loop(Slot& slot, int home, std::uint64_t seen) {
    in_task = true;
    for (;;) {
      if (!look_for_job(seen)) sleep(slot, seen);
      if (stopping_.load()) return;
      seen = job_.load();
      work(seen, home);
    }
  }

  bool changed(std::uint64_t seen) const { return job_.load() != seen || stopping_.load(); }

  // True when a job after `seen` opened (or the pool stops) while this worker looked for one.
  bool look_for_job(std::uint64_t seen) {
    if (job_.load() == seen && done_.load() < std::uint32_t(count_.load(std::memory_order_relaxed)))
      return changed(seen);  // other threads still run tasks of `seen`
    if (spinners_.fetch_add(1) >= kMaxSpinners) {
      spinners_.fetch_sub(1);
      return changed(seen);
    }
    looks_.fetch_add(1, std::memory_order_relaxed);
    const Clock::time_point until = Clock::now() + kSpin;
    bool found = false;
    for (int i = 0; !(found = changed(seen)); ++i) {
      pause();
      if ((i & 15) == 15 && Clock::now() > until) break;
    }
    spinners_.fetch_sub(1);
    return found;
  }

  // Sleeps until a job wakes this worker, unless one opened since `seen`. The worker counts itself
  // among the sleepers before it reads the job's word, and a job's caller opens the word before it
  // reads that count, so that one of the two always sees the other; the count's readers take the lock
  // to find the marked slots, which the worker marks before it lets the lock go.
  void sleep(Slot& slot, std::uint64_t seen) {
    {
      const std::lock_guard lock(mutex_);
      sleepers_.fetch_add(1);
      if (changed(seen)) {
        sleepers_.fetch_sub(1);
        return;
      }
      if (const detail::SleepHook hook = detail::sleepHook.load()) hook(job_, seen);
      slot.asleep = true;
    }
    while (slot.woken.load() == 0) futex_wait(slot.woken, 0);
    slot.woken.store(0);
  }

  std::mutex jobs_;  // one job at a time; also guards the worker list and the count
  std::vector<std::thread> workers_;
  std::vector<std::unique_ptr<Slot>> slots_;
  pid_t owner_ = 0;  // the process that started the workers
  std::atomic<int> wanted_{default_threads()};
  bool closed_ = false;

  // The open job's number (the last one's between jobs), and its shares: each share's word holds the
  // job's number in its high half and the share's next task in the low half (kClosed between jobs);
  // the slot below is written only while every word is closed.
  std::atomic<std::uint64_t> job_{0};
  Share parts_[kMaxThreads];
  std::uint64_t jobId_ = 0;
  detail::TaskFn fn_ = nullptr;
  void* context_ = nullptr;
  std::atomic<int> count_{0};
  std::atomic<int> shareCount_{0};
  std::atomic<std::uint32_t> done_{0};
  std::atomic<bool> callerAsleep_{false};  // the job's caller waits in the kernel for done_
  std::mutex errorMutex_;
  std::exception_ptr error_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> spinners_{0};  // workers looking for the next job
  std::atomic<int> sleepers_{0};  // workers marked asleep
  std::atomic<long> wakes_{0};
  std::atomic<long> looks_{0};
  std::mutex mutex_;  // guards the workers' asleep marks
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
long worker_wakes() { return pool().wakes(); }
long worker_looks() { return pool().looks(); }

namespace detail {

void run_tasks(int count, TaskFn fn, void* context) { pool().run(count, fn, context); }
void set_sleep_hook(SleepHook hook) { sleepHook.store(hook); }
void set_next_job_number(std::uint64_t n) { pool().set_next_job(n); }

int band_count(const RectI& clip, int rows) {
  // A band smaller than this costs more in waking a worker for it than it saves.
  constexpr long long kMinPixels = 16384;
  constexpr int kMinRows = 8;
  if (clip.empty() || (long long)clip.w * clip.h < 2 * kMinPixels || clip.h < 2 * kMinRows) return 1;
  const int threads = worker_threads();
  if (threads <= 1) return 1;
  if (rows <= 0) {
    // A few bands a thread, for the balance, each of at least that many pixels.
    const long long least = std::max<long long>(kMinRows, (kMinPixels + clip.w - 1) / clip.w);
    return int(std::clamp<long long>(clip.h / least, 1, 4LL * threads));
  }
  return std::max(1, (clip.h + rows - 1) / rows);
}

}  // namespace detail

}  // namespace raster

#pragma once
// The worker threads that large drawing jobs are split over, shared by everything that draws.
//
// A job is a number of tasks; the calling thread takes part and the call returns once every task is
// done, so callers never see work still running. Workers only run tasks: they neither log nor call
// back. The pool starts on the first job that is worth splitting and is joined by stop_workers() and
// at exit (a normal exit, static destructors included, leaves no thread behind).

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/raster/image.h"

namespace raster {

// Threads a job runs on, the caller included: ZARN_RASTER_THREADS when it holds a whole number from 1
// to 256, else the cores the process may run on, up to 4. 1 draws everything on the calling thread as
// a plain loop.
int worker_threads();
// Another count (tests and benchmarks); n <= 0 goes back to the default. Stops the workers.
void set_worker_threads(int n);
// Joins the workers; the next job starts them again.
void stop_workers();
bool workers_running();
// Workers asleep, waiting for a job: every one of them soon after the last job ends.
int sleeping_workers();
// How many times a job has woken a sleeping worker since the program started.
long worker_wakes();
// How many times a worker has spun looking for the next job before it would sleep.
long worker_looks();

namespace detail {
using TaskFn = void (*)(void* context, int task);
void run_tasks(int count, TaskFn fn, void* context);
// Tests only: called by a worker that found no job opened since `seen` and is about to sleep, while it
// holds the lock of the sleepers' marks; and the number the next job takes.
using SleepHook = void (*)(const std::atomic<std::uint64_t>& job, std::uint64_t seen);
void set_sleep_hook(SleepHook hook);
void set_next_job_number(std::uint64_t n);
}  // namespace detail

// Calls task(i) for every i in [0, count) across the workers, in no given order, and returns when all
// are done. An exception from a task is passed on to the caller (the others still finish). A job
// started from inside a task runs its tasks on that thread.
template <class Task>
void parallel_for(int count, Task&& task) {
  using T = std::remove_reference_t<Task>;
  detail::run_tasks(
      count, [](void* c, int i) { (*static_cast<T*>(c))(i); },
      const_cast<void*>(static_cast<const void*>(std::addressof(task))));
}

// Bands of rows of the target's clip, about `rows` high (0: a few a thread, none too small to be worth a
// wake-up), for draws whose every pixel depends only on what it reads from other images: draw(band) is called
// once a band with a target clipped to it, from any thread. One thread, or a clip too small to be
// worth splitting, makes one call with the target itself.
namespace detail {
// How many bands the clip is cut into (1: not worth splitting), and the first row of band k.
int band_count(const RectI& clip, int rows);
inline int band_top(const RectI& clip, int bands, int k) {
  return clip.y + int(static_cast<long long>(clip.h) * k / bands);
}
}  // namespace detail

template <class Draw>
void for_each_band(Target& target, Draw&& draw, int rows = 0) {
  const RectI clip = target.clip();
  const int bands = detail::band_count(clip, rows);
  if (bands <= 1) return void(draw(target));
  parallel_for(bands, [&](int k) {
    const int top = detail::band_top(clip, bands, k), bottom = detail::band_top(clip, bands, k + 1);
    Target band(target.image(), target.top());
    band.set_clip({clip.x, top, clip.w, bottom - top});
    draw(band);
  });
}

}  // namespace raster

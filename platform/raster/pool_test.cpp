#include "platform/raster/pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>

#include "platform/raster/raster.h"
#include "platform/testing/restore.h"

namespace raster {
namespace {

// Restores the environment's count, the default count and the sleep hook after each test.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* env = std::getenv("ZARN_RASTER_THREADS");
    hadEnv_ = env != nullptr;
    if (env) env_ = env;
  }
  void TearDown() override {
    detail::set_sleep_hook(nullptr);
    if (hadEnv_) {
      ::setenv("ZARN_RASTER_THREADS", env_.c_str(), 1);
    } else {
      ::unsetenv("ZARN_RASTER_THREADS");
    }
    set_worker_threads(0);
  }

 private:
  bool hadEnv_ = false;
  std::string env_;
};

// The cores the calling thread may run on, and back to them at the end of a scope.
struct AffinityGuard {
  cpu_set_t saved;
  AffinityGuard() {
    CPU_ZERO(&saved);
    sched_getaffinity(0, sizeof saved, &saved);
  }
  ~AffinityGuard() { sched_setaffinity(0, sizeof saved, &saved); }
  int cores() const { return CPU_COUNT(&saved); }
};

TEST_F(PoolTest, EveryTaskRunsOnceAtAnyThreadCount) {
  for (const int threads : {1, 2, 3, 8}) {
    SCOPED_TRACE(threads);
    set_worker_threads(threads);
    EXPECT_EQ(worker_threads(), threads);
    for (const int count : {0, 1, 7, 1000}) {
      std::vector<std::atomic<int>> runs(std::size_t(count + 1));
      parallel_for(count, [&](int i) { runs[std::size_t(i)].fetch_add(1); });
      for (int i = 0; i < count; ++i) ASSERT_EQ(runs[std::size_t(i)].load(), 1) << i;
      EXPECT_EQ(runs[std::size_t(count)].load(), 0);
    }
    EXPECT_EQ(workers_running(), threads > 1);
  }
}

TEST_F(PoolTest, ATasksExceptionReachesTheCallerAfterTheOthersFinish) {
  set_worker_threads(4);
  std::atomic<int> done{0};
  EXPECT_THROW(parallel_for(64,
                            [&](int i) {
                              if (i == 5) throw std::runtime_error("task");
                              done.fetch_add(1);
                            }),
               std::runtime_error);
  EXPECT_EQ(done.load(), 63);
  // The pool still works afterwards.
  std::atomic<int> again{0};
  parallel_for(10, [&](int) { again.fetch_add(1); });
  EXPECT_EQ(again.load(), 10);
}

TEST_F(PoolTest, AJobStartedInsideATaskRunsInline) {
  set_worker_threads(4);
  std::atomic<int> inner{0};
  parallel_for(8, [&](int) { parallel_for(5, [&](int) { inner.fetch_add(1); }); });
  EXPECT_EQ(inner.load(), 40);
}

TEST_F(PoolTest, StoppedWorkersStartAgainOnTheNextJob) {
  set_worker_threads(3);
  parallel_for(10, [](int) {});
  EXPECT_TRUE(workers_running());
  stop_workers();
  EXPECT_FALSE(workers_running());
  std::atomic<int> n{0};
  parallel_for(10, [&](int) { n.fetch_add(1); });
  EXPECT_EQ(n.load(), 10);
  EXPECT_TRUE(workers_running());
}

TEST_F(PoolTest, IdleWorkersSleep) {
  set_worker_threads(4);
  parallel_for(16, [](int) {});
  // A worker looks for the next job some microseconds before it sleeps: wait for all three to sleep,
  // with a bound far beyond that on a loaded machine.
  for (long i = 0; i < 20'000'000 && sleeping_workers() < 3; ++i) std::this_thread::yield();
  EXPECT_EQ(sleeping_workers(), 3);
  // A job wakes them and finds them asleep again afterwards.
  std::atomic<int> n{0};
  parallel_for(16, [&](int) { n.fetch_add(1); });
  EXPECT_EQ(n.load(), 16);
  for (long i = 0; i < 20'000'000 && sleeping_workers() < 3; ++i) std::this_thread::yield();
  EXPECT_EQ(sleeping_workers(), 3);
}

// Waits, with a bound far beyond what a loaded machine needs, until every worker sleeps.
bool allWorkersSleep() {
  for (long i = 0; i < 20'000'000 && sleeping_workers() < worker_threads() - 1; ++i)
    std::this_thread::yield();
  return sleeping_workers() == worker_threads() - 1;
}

// A job with few tasks wakes only the workers that can take one of them beside the caller: waking the
// others costs more than the job.
TEST_F(PoolTest, AJobWakesNoMoreWorkersThanItHasTasksForThem) {
  set_worker_threads(8);
  parallel_for(64, [](int) {});
  for (const int count : {2, 3, 5}) {
    SCOPED_TRACE(count);
    ASSERT_TRUE(allWorkersSleep());
    const long before = worker_wakes();
    std::atomic<int> n{0};
    parallel_for(count, [&](int) { n.fetch_add(1); });
    EXPECT_EQ(n.load(), count);
    EXPECT_LE(worker_wakes() - before, count - 1);
  }
  // A job with a task for each of them wakes them all.
  ASSERT_TRUE(allWorkersSleep());
  const long before = worker_wakes();
  parallel_for(64, [](int) {});
  EXPECT_EQ(worker_wakes() - before, 7);
}

// A worker that runs out of tasks while another thread still runs one of the job's sleeps at once: no job
// can open before that task ends, so looking for one then only spends processor time. Here one task waits
// until every other thread that takes part is asleep; none of them looked for a job on the way.
TEST_F(PoolTest, WorkersOutOfTasksSleepWhileTheJobStillRuns) {
  set_worker_threads(8);
  parallel_for(64, [](int) {});
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(allWorkersSleep());
    const long before = worker_looks();
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> othersSlept{false};
    std::atomic<long> looked{-1};
    std::atomic<int> ran{0};
    parallel_for(8, [&](int i) {
      ran.fetch_add(1);
      if (i != 0) return;
      // The caller is no worker; a worker holding this task leaves one fewer to sleep.
      const int others = worker_threads() - 1 - (std::this_thread::get_id() == caller ? 0 : 1);
      for (long k = 0; k < 20'000'000 && sleeping_workers() < others; ++k) std::this_thread::yield();
      othersSlept.store(sleeping_workers() == others);
      looked.store(worker_looks() - before);
    });
    EXPECT_EQ(ran.load(), 8);
    EXPECT_TRUE(othersSlept.load());
    EXPECT_EQ(looked.load(), 0);
  }
}

// Each thread runs the same share of a job's tasks from one job to the next, the caller the first: a
// frame's passes cut the screen the same way, so a thread finds its rows of the last pass in its own
// cache. Each task here waits until every thread holds one, so none can run out of work and take
// another thread's task.
TEST_F(PoolTest, EachThreadKeepsItsShareFromJobToJob) {
  set_worker_threads(8);
  auto job = [] {
    std::vector<std::thread::id> ran(8);
    std::atomic<int> started{0};
    parallel_for(8, [&](int i) {
      ran[std::size_t(i)] = std::this_thread::get_id();
      started.fetch_add(1);
      for (long k = 0; k < 5'000'000 && started.load() < 8; ++k) std::this_thread::yield();
    });
    return ran;
  };
  const std::vector<std::thread::id> first = job();
  EXPECT_EQ(first[0], std::this_thread::get_id());
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(job(), first);
  }
}

TEST_F(PoolTest, TheEnvironmentSetsTheDefaultCount) {
  struct Case {
    const char* value;
    int want;  // 0: the machine's default
  } cases[] = {{"1", 1}, {"6", 6}, {"0", 0}, {"-3", 0}, {"4x", 0}, {"", 0}, {"999", 0}};
  ::unsetenv("ZARN_RASTER_THREADS");
  set_worker_threads(0);
  const int machine = worker_threads();
  EXPECT_GE(machine, 1);
  // A frame is shown at the display's pace: more threads than that needs only cost processor time;
  // and a process kept to fewer cores than the machine has counts only those.
  const AffinityGuard affinity;
  EXPECT_EQ(machine, std::clamp(affinity.cores(), 1, 4));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ::setenv("ZARN_RASTER_THREADS", c.value, 1);
    set_worker_threads(0);
    EXPECT_EQ(worker_threads(), c.want ? c.want : machine);
  }
  ::unsetenv("ZARN_RASTER_THREADS");
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &affinity.saved)) {
      CPU_SET(cpu, &one);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  set_worker_threads(0);
  EXPECT_EQ(worker_threads(), 1);
}

// A worker that finds no job and goes to sleep just as the next job opens is still woken for it: the
// hook holds the worker between its look at the job's word and its sleep until the next job has opened.
// The jobs are numbered so that the hook acts only for a worker that has seen the first job end.
constexpr std::uint64_t kFirstJob = 1000;
std::atomic<bool> hookEntered{false};
void holdUntilTheNextJob(const std::atomic<std::uint64_t>& job, std::uint64_t seen) {
  if (seen != kFirstJob || hookEntered.exchange(true)) return;
  while (job.load() == seen) std::this_thread::yield();
}

TEST_F(PoolTest, AWorkerGoingToSleepAsAJobOpensIsWokenForIt) {
  set_worker_threads(2);
  detail::set_next_job_number(kFirstJob);
  hookEntered.store(false);
  detail::set_sleep_hook(holdUntilTheNextJob);
  parallel_for(2, [](int) {});
  // The worker comes to sleep soon after the job: nothing else is open.
  while (!hookEntered.load()) std::this_thread::yield();
  const long before = worker_wakes();
  std::atomic<int> n{0};
  parallel_for(2, [&](int) { n.fetch_add(1); });
  EXPECT_EQ(n.load(), 2);
  EXPECT_EQ(worker_wakes() - before, 1);
}

// Job numbers go on past what the low half of a share's word holds.
TEST_F(PoolTest, JobsRunPastTheFourBillionthJob) {
  set_worker_threads(4);
  detail::set_next_job_number((std::uint64_t{1} << 32) - 2);
  for (int job = 0; job < 5; ++job) {
    SCOPED_TRACE(job);
    std::vector<std::atomic<int>> ran(16);
    parallel_for(16, [&](int i) { ran[std::size_t(i)].fetch_add(1); });
    for (const std::atomic<int>& r : ran) EXPECT_EQ(r.load(), 1);
  }
}

TEST_F(PoolTest, BandsCoverTheClipOnceEach) {
  Image img(300, 500);
  for (const int threads : {1, 8}) {
    set_worker_threads(threads);
    for (const RectI clip : {RectI{10, 7, 250, 480}, RectI{0, 0, 20, 20}, RectI{5, 5, 0, 100}}) {
      Target t(img);
      t.set_clip(clip);
      std::vector<std::atomic<int>> rows(500);
      std::atomic<int> calls{0};
      for_each_band(t, [&](Target& band) {
        calls.fetch_add(1);
        const RectI c = band.clip();
        EXPECT_EQ(c.x, clip.x);
        EXPECT_EQ(c.w, clip.w);
        for (int y = c.y; y < c.bottom(); ++y) rows[std::size_t(y)].fetch_add(1);
      });
      for (int y = 0; y < 500; ++y)
        ASSERT_EQ(rows[std::size_t(y)].load(), !clip.empty() && y >= clip.y && y < clip.bottom() ? 1 : 0)
            << y;
      EXPECT_EQ(calls.load() > 1, threads > 1 && clip.w * clip.h >= 32768);
    }
  }
}

// Bands are cut so that each is worth a worker's wake-up, and the rows are shared out in a few bands a
// thread; a clip too small for two such bands is drawn in one call.
TEST_F(PoolTest, EachBandIsWorthAWorker) {
  set_worker_threads(8);
  constexpr long long kLeast = 16384;
  for (const RectI clip : {RectI{0, 0, 1280, 720}, RectI{0, 0, 256, 128}, RectI{3, 4, 64, 1000},
                           RectI{0, 0, 2048, 17}, RectI{0, 0, 180, 180}, RectI{0, 0, 100, 100}}) {
    SCOPED_TRACE(testing::Message() << clip.w << " x " << clip.h);
    const int bands = detail::band_count(clip, 0);
    EXPECT_LE(bands, 4 * worker_threads());
    if (bands == 1) {
      EXPECT_LT(clip.w * clip.h, 2 * kLeast);
      continue;
    }
    for (int k = 0; k < bands; ++k) {
      const int rows = detail::band_top(clip, bands, k + 1) - detail::band_top(clip, bands, k);
      EXPECT_GE((long long)clip.w * rows, kLeast) << k;
    }
  }
  // A full screen still gives every thread a few bands.
  EXPECT_GE(detail::band_count({0, 0, 1280, 720}, 0), 2 * worker_threads());
}

// Overlapping translucent triangles, images and shapes in one batch: drawn band by band on eight
// threads they give the pixels of one plain pass, to the byte.
TEST_F(PoolTest, BandedBatchesKeepEveryPixel) {
  Image tex(37, 29);
  for (int y = 0; y < tex.height(); ++y)
    for (int x = 0; x < tex.width(); ++x)
      tex.at(x, y) =
          rgba(std::uint8_t(7 * x), std::uint8_t(9 * y), std::uint8_t(x * y), std::uint8_t(40 + 5 * x));
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-40, 440), unit(0, 1);
  std::vector<Vertex> tris;
  for (int i = 0; i < 600; ++i)
    tris.push_back({pos(rng), pos(rng), unit(rng), unit(rng), {unit(rng), unit(rng), unit(rng), unit(rng)}});
  auto batch = [&](Target& t) {
    draw_triangles(t, tris, DrawState{&tex, {Filter::linear, Address::wrap}, Blend::normal()});
    draw_triangles(t, tris, DrawState{nullptr, {}, Blend::additive()});
    for (int k = 0; k < 40; ++k) {
      const float x = float(k * 9), y = float(k * 7);
      draw_image(t, tex, Affine::translate(x, y), Color{1, 1, 1, 0.6f});
      draw_image(t, tex, Affine::translate(x, 300 - y) * Affine::scale(2.5f, -1.5f));
      draw_image(t, tex, Affine::translate(200, y) * Affine::rotate(0.1f * float(k)), {}, {Filter::linear});
      fill_rectangle(t, x, y, x + 50, y + 20, Color{0.2f, 0.9f, 0.4f, 0.3f});
      fill_circle(t, {x + 100, y + 60}, 25, Color{0.9f, 0.1f, 0.3f, 0.45f});
      draw_line(t, {x, 0}, {400 - x, 400}, 3, Color{1, 1, 0, 0.5f});
    }
  };
  auto render = [&](int threads) {
    set_worker_threads(threads);
    Image img(400, 400, rgba(10, 20, 30, 200));
    Target t(img);
    t.set_clip({3, 1, 396, 398});
    for_each_band(t, batch);
    return img;
  };
  const Image want = render(1);
  EXPECT_TRUE(render(8) == want);
}

// A normal exit with the workers running joins them: no thread is left to a destructor (which would
// abort), and the exit code stays 0.
TEST(PoolExitDeathTest, ExitJoinsTheWorkers) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        set_worker_threads(4);
        std::atomic<int> n{0};
        parallel_for(100, [&](int) { n.fetch_add(1); });
        std::exit(n.load() == 100 && workers_running() ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

// A forked child (a death test's, as fast death tests fork) exits without its parent's workers,
// which it does not have: its exit neither joins them nor aborts.
TEST(PoolExitDeathTest, AForkedChildExitsWithoutItsParentsWorkers) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  const platform_testing::AtScopeEnd restoreStyle([&] { GTEST_FLAG_SET(death_test_style, style); });
  const platform_testing::AtScopeEnd restoreThreads([] { set_worker_threads(0); });
  GTEST_FLAG_SET(death_test_style, "fast");
  set_worker_threads(4);
  std::atomic<int> n{0};
  parallel_for(100, [&](int) { n.fetch_add(1); });
  ASSERT_TRUE(workers_running());
  // The checked build's leak check at the child's exit takes the allocator's lock: a worker that
  // held it at the fork (one still starting up) would leave it taken for good. Fork once every
  // worker sleeps.
  for (int i = 0; i < 20000 && sleeping_workers() < worker_threads() - 1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(sleeping_workers(), worker_threads() - 1);
  EXPECT_EXIT(std::exit(n.load() == 100 ? 0 : 3), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace raster

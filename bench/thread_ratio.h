#pragma once
// A console reporter for benchmarks run at several worker counts (an argument named "threads"): after
// the usual table it prints each benchmark's milliseconds per iteration at every count and how many
// times faster than one thread that is (medians when repetitions are asked for), and, for benchmarks
// that count it (ProcessCpu), the processor time of the whole process an iteration and its ratio to
// the one-thread figure: what the workers cost beside what they save.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// Processor time of the process, every thread's, user and system, in milliseconds.
inline double processCpuMs() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) * 1e-3; };
  return ms(use.ru_utime) + ms(use.ru_stime);
}

// Counts the process's processor time from its construction to report() as "cpu_ms", per iteration.
class ProcessCpu {
 public:
  void report(benchmark::State& state) const {
    state.counters[kCounter] =
        benchmark::Counter(processCpuMs() - startMs_, benchmark::Counter::kAvgIterations);
  }
  static constexpr const char* kCounter = "cpu_ms";

 private:
  double startMs_ = processCpuMs();
};

class ThreadRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration && r.aggregate_name != "median") continue;
      std::string args = r.run_name.args, rest;
      int threads = 0;
      std::size_t start = 0;
      while (start <= args.size()) {
        const std::size_t end = std::min(args.find('/', start), args.size());
        const std::string part = args.substr(start, end - start);
        if (part.rfind("threads:", 0) == 0)
          threads = std::stoi(part.substr(8));
        else if (!part.empty())
          rest += "/" + part;
        start = end + 1;
      }
      if (threads <= 0) continue;
      const double ms = r.GetAdjustedRealTime() * unitToMs(r.time_unit);
      const std::string name = r.run_name.function_name + rest;
      times_[name][threads] = ms;
      const auto cpu = r.counters.find(ProcessCpu::kCounter);
      if (cpu != r.counters.end()) cpuTimes_[name][threads] = cpu->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("cores: %u\n", std::thread::hardware_concurrency());
    for (const auto& [name, byThreads] : times_) {
      const auto one = byThreads.find(1);
      std::printf("%s:", name.c_str());
      for (const auto& [threads, ms] : byThreads) {
        std::printf("  %d thread%s %.2f ms", threads, threads == 1 ? "" : "s", ms);
        if (one != byThreads.end() && ms > 0) std::printf(" (x%.2f)", one->second / ms);
      }
      std::printf("\n");
      const auto cpu = cpuTimes_.find(name);
      if (cpu == cpuTimes_.end()) continue;
      const auto cpuOne = cpu->second.find(1);
      std::printf("%s processor time an iteration:", name.c_str());
      for (const auto& [threads, ms] : cpu->second) {
        std::printf("  %d thread%s %.2f ms", threads, threads == 1 ? "" : "s", ms);
        if (cpuOne != cpu->second.end() && cpuOne->second > 0)
          std::printf(" (%.2f of one thread's)", ms / cpuOne->second);
      }
      std::printf("\n");
    }
  }

 private:
  static double unitToMs(benchmark::TimeUnit u) {
    switch (u) {
      case benchmark::kNanosecond: return 1e-6;
      case benchmark::kMicrosecond: return 1e-3;
      case benchmark::kMillisecond: return 1;
      default: return 1e3;
    }
  }
  std::map<std::string, std::map<int, double>> times_, cpuTimes_;
};

inline int runWithThreadRatios(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ThreadRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench

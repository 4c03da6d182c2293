// JSON decoding and encoding of a chunk-like document by the editor's
// runtime, against RapidJSON parsing and writing the same text.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/json.h"

namespace {

// A header, a few thousand object entries with option keys, and tile group
// entries whose "tXY" maps sheet pieces to position lists.
std::string chunkText() {
  // Maps and lists are handled through numeric ids held in doubles, so the code below passes ids
  // around rather than objects.
  double doc = gm::ds_map_create();
  double data = gm::ds_list_create();
  // The list is attached while still empty. Later additions go through the same id and so still
  // end up in the document.
  gm::ds_map_add_list(doc, "Data", data);
  double header = gm::ds_map_create();
  for (const char* k : {"theme", "phase", "name", "author"}) gm::ds_map_add(header, k, "ZEZEZIDUZ");
  for (const char* k :
       {"chunk-height", "chunk-width", "yEnter", "xEnter", "yExit", "xExit", "difficulty", "authorIcon"}) {
    gm::ds_map_add(header, k, 2);
  }
  gm::ds_list_add(data, header);
  // A nested map is stored in a list as its id, a plain number. The mark tells the encoder to
  // write the map itself, and ties its lifetime to the list.
  gm::ds_list_mark_as_map(data, 0);
  for (int i = 0; i < 4000; ++i) {
    double e = gm::ds_map_create();
    gm::ds_map_add(e, "id", "OBJ_" + std::to_string(i % 60));
    gm::ds_map_add(e, "x", (i * 16) % 2400);
    gm::ds_map_add(e, "y", (i * 48) % 1900);
    gm::ds_map_add(e, "cat", "o");
    // The three conditions vary the entries' size: i = 1 has only the four common keys, i = 3 adds
    // a type, and i = 105 has type, speed and path.
    if (i % 3 == 0) gm::ds_map_add(e, "type", i % 4);
    // Gives fractions among the otherwise whole numbers: i = 5 yields about 0.5, and i = 7 yields
    // 0.
    if (i % 5 == 0) gm::ds_map_add(e, "speed", 0.1 * (i % 7));
    if (i % 7 == 0) {
      double path = gm::ds_list_create();
      for (int p = 0; p < 4; ++p)
        gm::ds_list_add(path, gm::Value::array({gm::Value(p * 32), gm::Value(p * 16)}));
      gm::ds_map_add_list(e, "path", path);
    }
    gm::ds_list_add(data, e);
    // The entry was just appended, so its index is the size less one.
    gm::ds_list_mark_as_map(data, gm::ds_list_size(data) - 1);
  }
  for (int g = 0; g < 60; ++g) {
    double e = gm::ds_map_create();
    gm::ds_map_add(e, "cat", "t");
    gm::ds_map_add(e, "id", "TILE_" + std::to_string(g));
    gm::ds_map_add(e, "tc", g % 4);
    gm::ds_map_add(e, "coll", "s");
    double pieces = gm::ds_map_create();
    // Each group holds 12 * 16 = 192 positions under the keys "0,0" to "176,0", which makes 11520
    // positions over the 60 groups.
    for (int piece = 0; piece < 12; ++piece) {
      gm::Value positions = gm::Value::array();
      for (int p = 0; p < 16; ++p)
        positions.push(gm::Value::array({gm::Value(p * 16), gm::Value(piece * 16)}));
      // The positions are an array value, not a list with an id, so they need no mark and no
      // destroy call.
      gm::ds_map_add(pieces, std::to_string(piece * 16) + ",0", positions);
    }
    gm::ds_map_add_map(e, "tXY", pieces);
    gm::ds_list_add(data, e);
    gm::ds_list_mark_as_map(data, gm::ds_list_size(data) - 1);
  }
  std::string text = gm::json_encode(doc);
  // Destroying the outer map also frees the lists and maps attached or marked above, so no other
  // id needs destroying.
  gm::ds_map_destroy(doc);
  return text;
}

const std::string& text() {
  // Built on the first call and kept, so both libraries work on the same bytes.
  static const std::string t = chunkText();
  return t;
}

void BM_GmDecode(benchmark::State& state) {
  for (auto _ : state) {
    double m = gm::json_decode(text());
    benchmark::DoNotOptimize(m);
    // Freed inside the loop, so decoding is timed together with its clean-up and documents don't
    // pile up between iterations.
    gm::ds_map_destroy(m);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

void BM_GmEncode(benchmark::State& state) {
  // Decoded once outside the loop, which leaves only the encoding in the timing.
  double m = gm::json_decode(text());
  for (auto _ : state) {
    std::string out = gm::json_encode(m);
    benchmark::DoNotOptimize(out.data());
  }
  gm::ds_map_destroy(m);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

void BM_GmRoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    double m = gm::json_decode(text());
    std::string out = gm::json_encode(m);
    benchmark::DoNotOptimize(out.data());
    gm::ds_map_destroy(m);
  }
}

void BM_RapidParse(benchmark::State& state) {
  for (auto _ : state) {
    // A new document each pass puts its allocation and release in the timing, as the gm side does
    // with its map.
    rapidjson::Document d;
    d.Parse(text().data(), text().size());
    benchmark::DoNotOptimize(d.IsObject());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

void BM_RapidWrite(benchmark::State& state) {
  rapidjson::Document d;
  d.Parse(text().data(), text().size());
  for (auto _ : state) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    d.Accept(writer);
    // The copy into a string matches json_encode, which also hands back a std::string.
    std::string out(buffer.GetString(), buffer.GetSize());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

void BM_RapidRoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    rapidjson::Document d;
    d.Parse(text().data(), text().size());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    d.Accept(writer);
    std::string out(buffer.GetString(), buffer.GetSize());
    benchmark::DoNotOptimize(out.data());
  }
}

BENCHMARK(BM_GmDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GmEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GmRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidRoundTrip)->Unit(benchmark::kMillisecond);

// Prints the usual table, then how many times slower than RapidJSON each step is: by the median
// when repetitions are asked for (else the single run), and by the fastest repetition of each,
// which a busy machine disturbs least.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Gathers the figures first and then passes the runs on, so the usual table still prints.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const std::string& name = r.run_name.function_name;
      if (r.run_type == Run::RT_Iteration) {
        Fastest& f = fastest_[name];
        // The first repetition is taken as it is: the fields start at 0, and a minimum with 0
        // would stay there.
        f.real = f.count == 0 ? r.GetAdjustedRealTime() : std::min(f.real, r.GetAdjustedRealTime());
        f.cpu = f.count == 0 ? r.GetAdjustedCPUTime() : std::min(f.cpu, r.GetAdjustedCPUTime());
        ++f.count;
      }
      // Later runs overwrite earlier ones, and the median is reported after the repetitions it
      // sums up. Repetitions of 12, 10 and 13 leave 13 here, then the median 12, while fastest_
      // keeps 10.
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median") {
        times_[name] = r.GetAdjustedRealTime();
        cpu_[name] = r.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("document: %zu bytes\n", text().size());
    // These names must match the benchmark functions: a pair with an unknown name is skipped
    // without a message.
    const std::pair<const char*, const char*> pairs[] = {{"BM_GmDecode", "BM_RapidParse"},
                                                         {"BM_GmEncode", "BM_RapidWrite"},
                                                         {"BM_GmRoundTrip", "BM_RapidRoundTrip"}};
    for (auto [ours, theirs] : pairs) {
      auto a = times_.find(ours), b = times_.find(theirs);
      // A filter on the command line can leave out either side; such a pair has no ratio, and a
      // zero time must not become the divisor.
      if (a == times_.end() || b == times_.end() || b->second <= 0) continue;
      std::printf("ratio %s / %s: %.2f\n", ours, theirs, a->second / b->second);
      // On a busy machine the processor time is the steadier of the two.
      const double ca = cpu_[ours], cb = cpu_[theirs];
      if (cb > 0) std::printf("  in processor time: %.2f\n", ca / cb);
      const Fastest& fa = fastest_[ours];
      const Fastest& fb = fastest_[theirs];
      // With a single run the fastest is that run, and the line would only repeat the ratios
      // above.
      if (fa.count > 1 && fb.count > 1 && fb.real > 0 && fb.cpu > 0) {
        std::printf("  of the fastest repetitions (%d and %d): %.2f, in processor time %.2f\n", fa.count,
                    fb.count, fa.real / fb.real, fa.cpu / fb.cpu);
      }
    }
  }

 private:
  struct Fastest {
    double real = 0, cpu = 0;
    int count = 0;
  };
  // Keyed by function name without arguments, so variants of one benchmark would share an entry.
  std::map<std::string, double> times_, cpu_;
  std::map<std::string, Fastest> fastest_;
};

}  // namespace

int main(int argc, char** argv) {
  // Initialize takes the library's own flags out of argv, so whatever is left afterwards is
  // unknown and ends the program with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  // Passing the reporter replaces the default console one; its Finalize prints the ratios once the
  // benchmarks have run.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

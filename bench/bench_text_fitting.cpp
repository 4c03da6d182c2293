// Fitting texts of growing length to a width, as the menus do with chunk
// names and the message dialogs with their texts: plain words, words with
// colour tags, and a run of characters that take no room. The time per
// character should stay flat as the texts grow (Complexity: O(N)).

#include <benchmark/benchmark.h>

#include <string>

#include "editor/text/text_fitting.h"
#include "platform/gamemaker/draw.h"

namespace {

std::string words(std::size_t n, bool tags) {
  std::string s;
  while (s.size() < n) s += tags ? "[$=FF0000]red[$=FFFFFF] and white " : "some words of a name ";
  return s.substr(0, n);
}

std::string zeroWidth(std::size_t n) {
  std::string s;
  while (s.size() < n) s += "\xCC\x81";  // a combining accent
  return s;
}

void BM_TextAutoPlain(benchmark::State& state) {
  const std::string text = words(static_cast<std::size_t>(state.range(0)), false);
  for (auto _ : state) benchmark::DoNotOptimize(morvick::getTextAuto(text, 200));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextAutoPlain)->RangeMultiplier(4)->Range(1 << 10, 1 << 17)->Complexity(benchmark::oN);

void BM_TextAutoColourTags(benchmark::State& state) {
  const std::string text = words(static_cast<std::size_t>(state.range(0)), true);
  for (auto _ : state) benchmark::DoNotOptimize(morvick::getTextAuto(text, 200, true));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextAutoColourTags)->RangeMultiplier(4)->Range(1 << 10, 1 << 17)->Complexity(benchmark::oN);

void BM_TextAutoNoWidth(benchmark::State& state) {
  const std::string text = zeroWidth(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(morvick::getTextAuto(text, 200));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextAutoNoWidth)->RangeMultiplier(4)->Range(1 << 10, 1 << 17)->Complexity(benchmark::oN);

void BM_TextShortenedBadByte(benchmark::State& state) {
  const std::string text = std::string(static_cast<std::size_t>(state.range(0)), 'W') + "\xFF";
  for (auto _ : state) benchmark::DoNotOptimize(morvick::getTextShortened(text, true, 200));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextShortenedBadByte)->RangeMultiplier(4)->Range(1 << 10, 1 << 17)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();

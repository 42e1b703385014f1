// The tally engine's inner steps on the benchmark group.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "bench/bench_fixture.h"
#include "data/cp932.h"
#include "data/month_file.h"
#include "tally/revision_chains.h"
#include "tally/text_folding.h"

namespace tallyer::bench {
namespace {

// One month's records as loaded, resolved afresh every iteration.
void BM_ResolveChains(benchmark::State& state) {
  BenchYear& year = BenchYear::Get();
  TextPool texts;
  CMonthFile month(texts);
  month.SetGroupPath(year.GroupPath());
  month.SetMonth(year.FirstDate());
  month.Load();
  const std::vector<CSchedule> loaded = month.Schedules();
  std::vector<CSchedule> records;
  ChainIndex index;
  for (auto _ : state) {
    state.PauseTiming();
    records = loaded;
    state.ResumeTiming();
    ResolveChains(records, index);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(loaded.size()));
}
BENCHMARK(BM_ResolveChains)->Unit(benchmark::kMicrosecond);

// The contents of a year's schedules in file order, as the content filter sees them.
std::vector<std::string_view> YearContents() {
  const std::vector<std::string>& texts = BenchYear::Get().Contents();
  return {texts.begin(), texts.end()};
}

void BM_FoldText(benchmark::State& state) {
  const std::vector<std::string> texts = BenchContents();
  std::string folded;
  for (auto _ : state) {
    for (const std::string& t : texts) {
      FoldTextInto(t, folded);
      benchmark::DoNotOptimize(folded.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_FoldText);

void BM_FindText(benchmark::State& state) {
  const std::vector<std::string_view> contents = YearContents();
  const std::string pattern = Utf8ToCp932("会議");
  for (auto _ : state) {
    long hits = 0;
    for (std::string_view t : contents) hits += FindText(t, pattern) != -1;
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(contents.size()));
}
BENCHMARK(BM_FindText)->Unit(benchmark::kMillisecond);

// The content filter's work per schedule with case and width ignored.
void BM_FoldAndFindText(benchmark::State& state) {
  const std::vector<std::string_view> contents = YearContents();
  std::string pattern = Utf8ToCp932("会議");
  FoldText(pattern);
  std::string folded;
  for (auto _ : state) {
    long hits = 0;
    for (std::string_view t : contents) {
      FoldTextInto(t, folded);
      hits += FindText(folded, pattern) != -1;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(contents.size()));
}
BENCHMARK(BM_FoldAndFindText)->Unit(benchmark::kMillisecond);

// A whole year through the engine, as a run of the programs goes: months read,
// resolved, filtered and summed (arg: the mode number 1..4, 5 for mode 1
// without overlap).
void BM_Tally(benchmark::State& state) {
  BenchYear& year = BenchYear::Get();
  const int arg = static_cast<int>(state.range(0));
  const TallySettings settings = year.Settings(arg == 5 ? kModeTotal : arg - 1, arg == 5);
  std::int64_t schedules = 0;
  for (auto _ : state) {
    const TallyResult result = year.Tally(settings);
    schedules += result.totals.count;
    benchmark::DoNotOptimize(result.members.data());
  }
  state.SetItemsProcessed(schedules);
}
BENCHMARK(BM_Tally)->ArgName("mode")->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallyer::bench

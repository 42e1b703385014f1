// The documents of a run's outputs in memory (no file written) for a year of
// the benchmark group.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "bench/bench_fixture.h"
#include "report/formats/classic_csv.h"
#include "report/formats/classic_html.h"
#include "report/formats/classic_option_lines.h"
#include "report/formats/json_report.h"

namespace tallyer::bench {
namespace {

// Every output of one result (arg: the mode number).
template <typename Render>
void Measure(benchmark::State& state, Render render) {
  BenchYear& y = BenchYear::Get();
  const TallyResult result = y.Tally(y.Settings(static_cast<int>(state.range(0)) - 1));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string doc = render(result);
    bytes = doc.size();
    benchmark::DoNotOptimize(doc.data());
  }
  state.counters["doc_bytes"] = static_cast<double>(bytes);
}

void BM_ClassicCsv(benchmark::State& state) { Measure(state, ClassicCsvDocument); }
BENCHMARK(BM_ClassicCsv)->ArgName("mode")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_ClassicHtml(benchmark::State& state) { Measure(state, ClassicHtmlDocument); }
BENCHMARK(BM_ClassicHtml)->ArgName("mode")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_Json(benchmark::State& state) {
  Measure(state, [](const TallyResult& result) {
    std::ostringstream out;
    JsonFormatter().Write(result, out);
    return out.str();
  });
}
BENCHMARK(BM_Json)->ArgName("mode")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallyer::bench

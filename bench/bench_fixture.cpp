/*
 * BenchYear::Get builds one instance per process on its first call. Its constructor writes a year
 * of group, type and month files into the instance's temporary folder, reads the group into the
 * shared context, and loads each month once to collect every record's content. Settings describes
 * a run over that whole year, and Tally passes it to the engine with throwaway app values, an
 * in-memory settings store and a silent host. Between calls the only state that persists is the
 * group held in context.
 */
#include "bench/bench_fixture.h"

#include "bench/bench_data.h"
#include "data/month_file.h"
#include "data/text_pool.h"
#include "run/app_values.h"
#include "run/run.h"
#include "run/run_host.h"
#include "run/settings_store.h"

namespace tallyer::bench {
namespace {

// A run's host that shows nothing.
class QuietHost : public RunHost {
 public:
  void ShowMessage(const std::string&, MessageKind) override {}
  void ShowDebugMessage(const std::string&) override {}
  void SetProgress(int) override {}
  bool OpenDocument(const std::filesystem::path&) override { return true; }
};

}  // namespace

BenchYear& BenchYear::Get() {
  static BenchYear year;
  return year;
}

// groupPath_ and typePath_ are built from dir_ in this initializer list, so dir_ must stay
// declared before them in the header.
BenchYear::BenchYear()
    : groupPath_(dir_.Path() / "bench.group"), typePath_(dir_.Path() / "bench.type") {
  WriteBenchData(dir_.Path(), kMembers, 1, kPerDay);
  context.group.SetPath(groupPath_);
  context.group.ReadFile(groupPath_);
  for (int month = 1; month <= 12; ++month) {
    // Each month gets its own pool; the contents are copied into owned strings, so they outlive
    // the pool.
    TextPool texts;
    CMonthFile file(texts);
    file.SetGroupPath(groupPath_);
    file.SetMonth(DateTime::FromParts(kFirstYear, month, 1));
    file.Load();
    for (const CSchedule& s : file.Schedules()) contents_.emplace_back(s.content);
  }
}

std::filesystem::path BenchYear::MonthPath() const {
  return BenchMonthPath(dir_.Path(), kFirstYear, 1);
}
DateTime BenchYear::FirstDate() const { return DateTime::FromParts(kFirstYear, 1, 1); }
// Ending at 23:59:59 keeps all of December 31 inside the range.
DateTime BenchYear::LastDate() const { return DateTime::FromParts(kFirstYear, 12, 31, 23, 59, 59); }

TallySettings BenchYear::Settings(int mode, bool noOverlap) const {
  TallySettings s;
  s.groupPath = groupPath_;
  s.everyone = true;
  s.mode = mode;
  s.noOverlap = noOverlap;
  s.firstDate = FirstDate();
  s.lastDate = LastDate();
  s.typeFilePath = typePath_;
  return s;
}

TallyResult BenchYear::Tally(const TallySettings& settings) {
  AppValues app;
  MemorySettingsStore store;
  QuietHost host;
  TallyResult result;
  TallyRun(settings, context, app, store, host, result);
  return result;
}

}  // namespace tallyer::bench

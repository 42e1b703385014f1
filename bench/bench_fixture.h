#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/date_time.h"
#include "scheduler_files/temp_dir.h"
#include "tally/tally_context.h"
#include "tally/tally_result.h"
#include "tally/tally_settings.h"

namespace tallyer::bench {

// One year of the benchmark group (200 members, 4 schedules a working day),
// written once per process into a temporary folder, its group loaded into a
// context as the programs hold it between runs.
class BenchYear {
 public:
  static constexpr int kMembers = 200;
  static constexpr int kPerDay = 4;

  static BenchYear& Get();

  const std::filesystem::path& GroupPath() const { return groupPath_; }
  const std::filesystem::path& TypePath() const { return typePath_; }
  // The first month of the year.
  std::filesystem::path MonthPath() const;
  DateTime FirstDate() const;
  DateTime LastDate() const;
  // The settings of a run over the year in `mode`, everyone listed.
  TallySettings Settings(int mode, bool noOverlap = false) const;
  // A run of the engine over the year, as the programs run it.
  TallyResult Tally(const TallySettings& settings);
  // The content of every record of the year, in file order.
  const std::vector<std::string>& Contents() const { return contents_; }

  TallyContext context;

 private:
  BenchYear();

  testing::TempDir dir_;
  std::filesystem::path groupPath_;
  std::filesystem::path typePath_;
  std::vector<std::string> contents_;
};

}  // namespace tallyer::bench

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/date_time.h"

namespace tallyer {

// Shown in both path fields until a file is chosen. It holds no '.' and no
// directory separator, which the checks of the type file path rely on.
extern const std::filesystem::path kHintPath;

// The modes, by the index of their list item.
enum TallyMode : int { kModeTotal = 0, kModeColor = 1, kModeType = 2, kModeContent = 3 };

// The calendar units a breakdown by period splits the period into: days;
// weeks from Monday; calendar months; calendar years; Japanese fiscal years
// (年度, April to March).
enum class PeriodUnit { kDay, kWeek, kMonth, kYear, kFiscalYear };

// The second period a run is compared with: the one just before, the same
// one a year before, or given dates.
enum class CompareKind { kPrevious, kYear, kDates };
struct CompareRequest {
  CompareKind kind = CompareKind::kPrevious;
  DateTime from = {};  // kDates only
  DateTime to = {};
};

// All options of one run. Texts are CP932; paths are native.
struct TallySettings {
  std::filesystem::path groupPath = kHintPath;
  bool everyone = false;
  std::vector<std::string> selectedKeys;
  DateTime firstDate;
  DateTime lastDate;
  int mode = kModeTotal;
  std::filesystem::path typeFilePath = kHintPath;
  bool bandOnly = false;
  DateTime bandStart = DateTime::FromParts(2000, 1, 1, 17, 30);
  DateTime bandEnd = DateTime::FromParts(2000, 1, 1, 23, 59);
  // The texts to keep: contentText, then moreContentTexts, when contentOnly.
  bool contentOnly = false;
  std::string contentText;
  std::vector<std::string> moreContentTexts;
  // A schedule whose content matches any of these is dropped.
  std::vector<std::string> excludeContentTexts;
  // Colours (0x00BBGGRR) and type names to keep and to drop; the names are
  // those of the type colour file.
  std::vector<std::uint32_t> onlyColours;
  std::vector<std::uint32_t> excludeColours;
  std::vector<std::string> onlyTypes;
  std::vector<std::string> excludeTypes;
  bool exactMatch = false;
  bool ignoreCaseWidth = false;
  bool noOverlap = false;
  bool noTentative = false;
  int durationFormat = 0;
  std::filesystem::path outputPath;  // empty: the HTML report
  // Also split the figures by these units of the period (none: no breakdown).
  std::optional<PeriodUnit> breakdownUnit;
  // The company calendar file; empty: none.
  std::filesystem::path calendarPath;
  // The working time per working day in minutes, 1 to 1440; 0: no
  // utilisation.
  int capacityMinutes = 0;
  // Modes 2 to 4: also lay the figures out as members × the team rows' keys.
  bool byCategory = false;
  // Also tally a second period with the same options (none: no comparison).
  std::optional<CompareRequest> compare;
  // Also list the counted schedules behind the figures (outputs that hold them).
  bool entries = false;
};

// The texts to keep: none when the content step is off.
std::vector<std::string> ContentTextsToKeep(const TallySettings& s);
// Whether the content lists, the colour and type options are given.
bool HasContentLists(const TallySettings& s);
bool HasColourOptions(const TallySettings& s);
bool HasTypeOptions(const TallySettings& s);

// True when the path still reads like the hint text: it names no folder.
bool HasNoDirectorySeparator(const std::filesystem::path& path);

}  // namespace tallyer

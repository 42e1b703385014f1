#include "tally/run_options.h"

namespace tallyer {

const std::vector<RunOption>& RunOptions() {
  using S = TallySettings;
  static const std::vector<RunOption> options = {
      {.setting = "firstDate", .storedKey = "date1", .cliFlag = "--from"},
      {.setting = "lastDate", .storedKey = "date2", .cliFlag = "--to"},
      {.setting = "contentText", .storedKey = "Cl", .cliFlag = "--content", .jsonKey = "content"},
      {.setting = "everyone",
       .flag = &S::everyone,
       .storedKey = "Everyone",
       .cliFlag = "--member",
       .jsonKey = "members"},
      {.setting = "mode", .number = &S::mode, .storedKey = "Combo", .cliFlag = "--mode"},
      {.setting = "bandOnly",
       .flag = &S::bandOnly,
       .storedKey = "Time",
       .cliFlag = "--band",
       .jsonKey = "band"},
      {.setting = "contentOnly",
       .flag = &S::contentOnly,
       .storedKey = "String",
       .cliFlag = "--content",
       .jsonKey = "content"},
      {.setting = "exactMatch",
       .flag = &S::exactMatch,
       .storedKey = "Same",
       .cliFlag = "--exact",
       .jsonKey = "content"},
      {.setting = "noOverlap",
       .flag = &S::noOverlap,
       .storedKey = "Overlap",
       .cliFlag = "--no-overlap",
       .jsonKey = "noOverlap"},
      {.setting = "noTentative",
       .flag = &S::noTentative,
       .storedKey = "NoTemp",
       .cliFlag = "--no-tentative",
       .jsonKey = "noTentative"},
      {.setting = "ignoreCaseWidth",
       .flag = &S::ignoreCaseWidth,
       .storedKey = "Hankaku",
       .cliFlag = "--ignore-case-width",
       .jsonKey = "content"},
      {.setting = "durationFormat",
       .number = &S::durationFormat,
       .storedKey = "Format",
       .cliFlag = "--format",
       .jsonKey = "durationFormat"},
      // The window keeps the band's ends with its own values (time1, time2),
      // the type file and the breakdown under names of its own.
      {.setting = "selectedKeys", .cliFlag = "--member", .jsonKey = "members"},
      {.setting = "bandStart", .cliFlag = "--band", .jsonKey = "band"},
      {.setting = "bandEnd", .cliFlag = "--band", .jsonKey = "band"},
      {.setting = "typeFilePath", .cliFlag = "--type-file", .jsonKey = "typeFile"},
      {.setting = "breakdownUnit", .cliFlag = "--by"},
      {.setting = "calendarPath", .cliFlag = "--calendar"},
      // The JSON shows it by its section "categories"; the window keeps it
      // as its view (表示).
      {.setting = "byCategory", .cliFlag = "--by-category"},
      // The JSON shows it by its section "entries".
      {.setting = "entries", .cliFlag = "--entries"},
  };
  return options;
}

}  // namespace tallyer

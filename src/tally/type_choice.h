#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/type_colors.h"
#include "tally/schedule_filters.h"
#include "tally/tally_settings.h"

namespace tallyer {

// Why a type name of the options cannot be used.
struct TypeNameProblem {
  enum Kind {
    kEmpty,     // an empty name
    kUnknown,   // no entry of the file has it
    kNoColour,  // each of its colours has an earlier entry
  };
  Kind kind = kEmpty;
  std::string name;
  std::string otherName;  // kNoColour: the name of the colour's earlier entry
};

// The colours the table names `name`, in file order, each once: a colour's
// name is that of its first entry.
std::vector<std::uint32_t> ColoursNamed(const CTypeColors& table, const std::string& name);

// The first type name of the options (kept, then dropped) that names no colour.
std::optional<TypeNameProblem> CheckTypeNames(const CTypeColors& table, const TallySettings& s);

// The colours to keep and to drop: the colours given, then the colours of
// each type name given, each once. `table` may be null when no type is given.
ColourChoice ResolveColourChoice(const TallySettings& s, const CTypeColors* table);

}  // namespace tallyer

/*
 * Turns the type names of the tally settings into colours from a type-colour table and joins them
 * to the colours given directly. ColoursNamed picks the colours a name owns; CheckTypeNames runs
 * it over the kept names, then the dropped ones, and reports the first name that yields none;
 * ResolveColourChoice builds the keep and drop lists through Resolved and AddOnce, which keep
 * first-seen order without repeats.
 */
#include "tally/type_choice.h"

#include <algorithm>

namespace tallyer {
namespace {

void AddOnce(std::vector<std::uint32_t>& colours, std::uint32_t colour) {
  if (std::find(colours.begin(), colours.end(), colour) == colours.end()) colours.push_back(colour);
}

std::vector<std::uint32_t> Resolved(const std::vector<std::uint32_t>& colours,
                                    const std::vector<std::string>& types,
                                    const CTypeColors* table) {
  std::vector<std::uint32_t> out;
  for (const std::uint32_t colour : colours) AddOnce(out, colour);
  // With no table the type names are ignored and only the given colours count.
  if (table == nullptr) return out;
  for (const std::string& name : types) {
    for (const std::uint32_t colour : ColoursNamed(*table, name)) AddOnce(out, colour);
  }
  return out;
}

}  // namespace

std::vector<std::uint32_t> ColoursNamed(const CTypeColors& table, const std::string& name) {
  std::vector<std::uint32_t> colours;
  for (std::size_t i = 0; i < table.names.size() && i < table.colors.size(); ++i) {
    // An entry counts only if NameOf gives this same name for its colour, so a colour that NameOf
    // gives another name adds nothing here.
    if (table.names[i] == name && table.NameOf(table.colors[i]) == name)
      AddOnce(colours, table.colors[i]);
  }
  return colours;
}

std::optional<TypeNameProblem> CheckTypeNames(const CTypeColors& table, const TallySettings& s) {
  for (const auto* names : {&s.onlyTypes, &s.excludeTypes}) {
    for (const std::string& name : *names) {
      if (name.empty()) return TypeNameProblem{TypeNameProblem::kEmpty, name, {}};
      const auto entry = std::find(table.names.begin(), table.names.end(), name);
      if (entry == table.names.end()) return TypeNameProblem{TypeNameProblem::kUnknown, name, {}};
      if (!ColoursNamed(table, name).empty()) continue;
      const auto at = static_cast<std::size_t>(entry - table.names.begin());
      const std::string other = at < table.colors.size() ? table.NameOf(table.colors[at]) : "";
      return TypeNameProblem{TypeNameProblem::kNoColour, name, other};
    }
  }
  return std::nullopt;
}

ColourChoice ResolveColourChoice(const TallySettings& s, const CTypeColors* table) {
  return {Resolved(s.onlyColours, s.onlyTypes, table),
          Resolved(s.excludeColours, s.excludeTypes, table)};
}

}  // namespace tallyer

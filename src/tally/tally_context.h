#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "data/group.h"
#include "data/month_file.h"
#include "data/problem.h"
#include "tally/period_loader.h"

namespace tallyer {

// What lives between runs: the group whose members the runs list, and how
// many threads read a run's months. One lives for the whole program; a run
// keeps nothing in it.
class TallyContext {
 public:
  TallyContext() = default;
  TallyContext(const TallyContext&) = delete;
  TallyContext& operator=(const TallyContext&) = delete;

  // The members a run lists, in group order: the visible ones, all or those
  // whose key is selected.
  std::vector<const CMember*> ListedMembers(const std::vector<std::string>& selectedKeys,
                                            bool everyone) const;

  CGroup group;
  std::size_t workers = DefaultWorkerCount();  // threads that read the months; 1: none
};

// Resolves the revision chains of the month just loaded: marks superseded
// records and rewrites links to the chain's root. Returns what the user is to
// be told of the month's first faulty link, if it has one.
std::optional<Problem> ResolveChains(CMonthFile& monthFile);

}  // namespace tallyer

#pragma once

#include "query/Query.h"
#include "take/Take.h"
#include "zu/take/ITake.h"

#include <cstddef>
#include <filesystem>
#include <list>
#include <string_view>
#include <vector>

namespace zu::dlvo
{
// Walks the take query below the recordings root, with the "Data" level filtered by the predicate when one
// is given, and logs the searching line after the walk. Exceptions of the walk reach the caller.
std::list<query::NodePtr> FindTakeNodes(const std::filesystem::path& recordingsRoot,
                                        const query::PredicatePtr& dataPredicate = nullptr);

// The takes of the result's take nodes, in result order; takes that cannot be loaded are left out.
std::vector<take::Take> LoadTakes(const std::list<query::NodePtr>& nodes);

// By the start of the recorded time-point range, latest first. Equal starts end in no defined order.
void SortNewestFirst(std::vector<take::Take>& takes);

// Each take goes to the first listed id equal to its own (a later take for the same place replaces the
// earlier one); the takes come back in list order, each place at most once.
std::vector<take::Take> PlaceByIds(std::vector<take::Take> takes, const std::vector<std::string_view>& ids);
std::vector<take::Take> PlaceByHashes(std::vector<take::Take> takes, const take::TakeHash* hashes,
                                      std::size_t count);

// "Query retrieved <count> recorded Takes".
void LogTakeCount(std::size_t count);
} // namespace zu::dlvo

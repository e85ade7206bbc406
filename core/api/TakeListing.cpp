/*
 * Finds the recorded takes below the recordings root and puts them in order. FindTakeNodes walks
 * the take query, and LoadTakes keeps the loadable takes of the take-data nodes. The caller then
 * sorts them by recorded start, or places them by listed ids or hashes, before LogTakeCount
 * reports the number. Both placing functions share PlaceByKeys.
 */
#include "api/TakeListing.h"

#include "log/Log.h"
#include "query/ExecuteQuery.h"
#include "query/NodeKinds.h"
#include "query/QueryFactory.h"
#include "query/Schema.h"

#include <algorithm>
#include <optional>

namespace zu::dlvo
{
namespace
{
constexpr std::string_view kLogContext = "DelvoAPI";

// There is one optional place per key. Each take moves into the place of the first key it matches
// and replaces what was there; takes that match no key are dropped. For ids {"b","a","c"} and
// takes a and b, the result is b, a. A repeated key never fills its later place.
template <class Key, class Matches>
std::vector<take::Take> PlaceByKeys(std::vector<take::Take> takes, std::size_t count, const Key& keyAt,
                                    const Matches& matches)
{
    std::vector<std::optional<take::Take>> places(count);
    for (take::Take& take : takes)
    {
        for (std::size_t index = 0; index < count; ++index)
        {
            if (matches(take, keyAt(index)))
            {
                places[index] = std::move(take);
                break;
            }
        }
    }
    std::vector<take::Take> placed;
    for (std::optional<take::Take>& place : places)
    {
        if (place)
        {
            placed.push_back(*std::move(place));
        }
    }
    return placed;
}
} // namespace

std::list<query::NodePtr> FindTakeNodes(const std::filesystem::path& recordingsRoot,
                                        const query::PredicatePtr& dataPredicate)
{
    query::TakeQueryFactory factory;
    factory.SetPredicate("Data", dataPredicate);
    const query::Query takeQuery(factory.Create());
    const auto start =
        std::make_shared<query::DirectoryNode>(std::filesystem::directory_entry(recordingsRoot));
    std::list<query::NodePtr> nodes = query::ExecuteQuery(
        start, query::GetDefaultSchema(), takeQuery.components.begin(), takeQuery.components.end());
    log::Log(log::Level::Info, kLogContext,
             "Searching for all recorded Takes at Harrowen root location: " + recordingsRoot.string());
    return nodes;
}

std::vector<take::Take> LoadTakes(const std::list<query::NodePtr>& nodes)
{
    std::vector<take::Take> takes;
    for (const query::NodePtr& node : nodes)
    {
        // Nodes of other kinds in the result are skipped.
        auto* takeNode = dynamic_cast<query::TakeDataNode*>(node.get());
        if (takeNode == nullptr)
        {
            continue;
        }
        if (const std::optional<take::Take>& take = takeNode->GetHandle().GetTake())
        {
            // The loaded take is copied into the list.
            takes.push_back(*take);
        }
    }
    return takes;
}

void SortNewestFirst(std::vector<take::Take>& takes)
{
    std::sort(takes.begin(), takes.end(),
              [](const take::Take& left, const take::Take& right)
              {
                  // The greater start, in milliseconds since the epoch, sorts first.
                  return left.GetMasterTimePointRangeRecorded()->GetStart()->GetMillisecondsSinceEpoch() >
                         right.GetMasterTimePointRangeRecorded()->GetStart()->GetMillisecondsSinceEpoch();
              });
}

std::vector<take::Take> PlaceByIds(std::vector<take::Take> takes, const std::vector<std::string_view>& ids)
{
    return PlaceByKeys(
        std::move(takes), ids.size(), [&ids](std::size_t index) { return ids[index]; },
        [](const take::Take& take, std::string_view id) { return id == take.GetId(); });
}

std::vector<take::Take> PlaceByHashes(std::vector<take::Take> takes, const take::TakeHash* hashes,
                                      std::size_t count)
{
    return PlaceByKeys(
        std::move(takes), count, [hashes](std::size_t index) { return hashes[index]; },
        [](const take::Take& take, const take::TakeHash& hash) { return take.GetHash() == hash; });
}

void LogTakeCount(std::size_t count)
{
    log::Log(log::Level::Info, kLogContext, "Query retrieved " + std::to_string(count) + " recorded Takes");
}
} // namespace zu::dlvo

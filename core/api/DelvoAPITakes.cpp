// Take listing and take export operations of the core object. The work itself lives in the take listing,
// root checks and take export files; these bodies add the error scope, the argument checks and the order
// in which the checks are made.
#include "api/Arguments.h"
#include "api/DelvoAPI.h"
#include "api/OutputConfig.h"
#include "api/RootPaths.h"
#include "api/TagFormatter.h"
#include "api/TakeExport.h"
#include "api/TakeListing.h"
#include "error/Report.h"
#include "preferences/CallerBuffer.h"
#include "preferences/PreferenceKeys.h"
#include "query/Predicates.h"
#include "take/Collections.h"
#include "take/Take.h"
#include "time/TimecodeRange.h"
#include "utility/Uuid.h"

namespace zu::api
{
namespace
{
// The count is logged before the vector is moved into the new collection that is returned.
dlvo::take::ITakeCollection* NewCollection(std::vector<dlvo::take::Take> takes = {})
{
    dlvo::LogTakeCount(takes.size());
    return new dlvo::take::TakeCollection(std::move(takes));
}

dlvo::take::ITakeCollection* EmptyCollection()
{
    // The result for failed checks is an empty collection, and unlike NewCollection no count is
    // logged.
    return new dlvo::take::TakeCollection();
}

const dlvo::take::Take* AsOwnTake(const dlvo::take::ITake* take)
{
    // Gives null both for a null take and for a take of another implementation.
    return dynamic_cast<const dlvo::take::Take*>(take);
}

// Reports the argument errors of a take selection; true when the arguments are usable.
bool CheckSelection(const void* array, const char* arrayName, std::size_t count)
{
    // The array is checked before the count, so a null array with a count of 0 reports only the
    // array.
    if (array == nullptr)
    {
        ReportArgumentError(arrayName, "it is null");
        return false;
    }
    if (count == 0)
    {
        ReportArgumentError("size", "it is zero");
        return false;
    }
    return true;
}

// The ids worth looking for, in list order: texts that are no UUID are dropped without a word.
std::vector<std::string_view> UsableIds(const char* const* ids, std::size_t count)
{
    std::vector<std::string_view> usable;
    for (std::size_t index = 0; index < count; ++index)
    {
        // Null entries and texts that are no UUID are skipped, while duplicates are kept.
        if (ids[index] != nullptr && utility::IsValidUuid(ids[index]))
        {
            usable.emplace_back(ids[index]);
        }
    }
    return usable;
}

// The first position of the id in the caller's list. Each selected take keeps the context of its own id,
// so ids that are invalid or find no take drop their own context instead of shifting the others.
std::size_t PositionOfId(const char* const* ids, std::size_t count, std::string_view id)
{
    // With ids {"bad", A, B} and a found take B, the position is 2, so B gets the context at index
    // 2 even though "bad" was dropped.
    for (std::size_t index = 0; index < count; ++index)
    {
        if (ids[index] != nullptr && id == ids[index])
        {
            return index;
        }
    }
    // When the id is not found the result is count, which ContextAt turns into a null context.
    return count;
}

const dlvo::take::IContext* ContextAt(const dlvo::take::IContextCollection* contexts, std::size_t index)
{
    // A null collection or an index out of range gives a null context rather than an error.
    return contexts != nullptr && index < contexts->GetCount()
               ? contexts->GetAt(static_cast<std::uint32_t>(index))
               : nullptr;
}
} // namespace

dlvo::take::ITakeCollection* DelvoAPI::GetTakesByIds(const char* const* ids, std::size_t count)
{
    const error::ScopedErrorReporter scope(errors_);
    // Argument errors and a missing recordings root both give an empty collection, never null, so
    // callers can always call GetCount.
    if (!CheckSelection(ids, "idArray", count) || !dlvo::CheckRecordingsRoot(GetPreferences()))
    {
        return EmptyCollection();
    }
    const std::vector<std::string_view> usable = UsableIds(ids, count);
    // The predicate gets its own vector, but its string_views still point into the caller's id
    // texts.
    const auto predicate =
        std::make_shared<dlvo::query::TakeIDPredicate>(std::vector<std::string_view>(usable));
    const auto root = dlvo::ReadRootPath(GetPreferences(), dlvo::keys::kHarrowenRecordingsRootPath);
    return NewCollection(dlvo::PlaceByIds(dlvo::LoadTakes(dlvo::FindTakeNodes(root, predicate)), usable));
}

dlvo::take::ITakeCollection* DelvoAPI::GetTakes()
{
    const error::ScopedErrorReporter scope(errors_);
    if (!dlvo::CheckRecordingsRoot(GetPreferences()))
    {
        return EmptyCollection();
    }
    const auto root = dlvo::ReadRootPath(GetPreferences(), dlvo::keys::kHarrowenRecordingsRootPath);
    std::vector<dlvo::take::Take> takes = dlvo::LoadTakes(dlvo::FindTakeNodes(root));
    // Only the unfiltered listing is sorted newest first.
    dlvo::SortNewestFirst(takes);
    return NewCollection(std::move(takes));
}

dlvo::take::ITakeCollection* DelvoAPI::GetTakesByHashes(const dlvo::take::TakeHash* hashes, std::size_t count,
                                                        bool include)
{
    const error::ScopedErrorReporter scope(errors_);
    if (!CheckSelection(hashes, "hashArray", count) || !dlvo::CheckRecordingsRoot(GetPreferences()))
    {
        return EmptyCollection();
    }
    const auto predicate = std::make_shared<dlvo::query::TakeHashPredicate>(hashes, count, include);
    const auto root = dlvo::ReadRootPath(GetPreferences(), dlvo::keys::kHarrowenRecordingsRootPath);
    std::vector<dlvo::take::Take> takes = dlvo::LoadTakes(dlvo::FindTakeNodes(root, predicate));
    // With include true the takes are placed according to the hashes array; with include false
    // they stay in the order they were loaded.
    return NewCollection(include ? dlvo::PlaceByHashes(std::move(takes), hashes, count) : std::move(takes));
}

bool DelvoAPI::ExportTake(const dlvo::take::ITake* take, const dlvo::take::IContext* context)
{
    const error::ScopedErrorReporter scope(errors_);
    // A null take is reported before the recordings root is checked, while a take of another type
    // is reported only after that check.
    if (take == nullptr)
    {
        ReportArgumentError("take", "it is null");
        return false;
    }
    if (!dlvo::CheckRecordingsRoot(GetPreferences()))
    {
        return false;
    }
    const dlvo::take::Take* own = AsOwnTake(take);
    if (own == nullptr)
    {
        ReportArgumentError("take", "it could not be cast correctly");
        return false;
    }
    const std::shared_ptr<dlvo::take::Context> contextCopy = dlvo::CopyExportContext(context);
    if (!dlvo::CheckOutputRoot(GetPreferences()))
    {
        return false;
    }
    // Success is judged by the error list rather than by any return value.
    dlvo::ExportMediaSources(*own, GetPreferences(), contextCopy.get(), *driver_);
    return !errors_->HasErrors();
}

bool DelvoAPI::ExportTakesByIds(const char* const* ids, std::size_t count,
                                const dlvo::take::IContextCollection* contexts)
{
    const error::ScopedErrorReporter scope(errors_);
    if (ids == nullptr)
    {
        ReportArgumentError("idArray", "it is null");
        return false;
    }
    if (!dlvo::CheckRecordingsRoot(GetPreferences()))
    {
        return false;
    }
    // Without contexts any count is accepted; with contexts the counts must match, because
    // contexts are looked up by position in ids.
    if (contexts != nullptr && count != contexts->GetCount())
    {
        ReportArgumentError("size", "it is not equal to the number of contexts");
        return false;
    }
    // selected is owned here and released when the call returns.
    const utility::OwnedPtr<dlvo::take::ITakeCollection> selected(GetTakesByIds(ids, count));
    for (std::uint32_t index = 0; index < selected->GetCount(); ++index)
    {
        const dlvo::take::ITake* take = selected->GetAt(index);
        // Each take's context comes from the first position of its id in ids, not from its index
        // in selected.
        ExportTake(take, ContextAt(contexts, PositionOfId(ids, count, take->GetId())));
    }
    // An error from any take fails the whole call, even though the loop goes on to the remaining
    // takes.
    return !errors_->HasErrors();
}

bool DelvoAPI::ExportTakesByHashes(const dlvo::take::TakeHash* hashes, std::size_t count, bool include,
                                   const dlvo::take::IContextCollection* contexts)
{
    const error::ScopedErrorReporter scope(errors_);
    if (hashes == nullptr)
    {
        ReportArgumentError("hashArray", "it is null");
        return false;
    }
    if (!dlvo::CheckRecordingsRoot(GetPreferences()))
    {
        return false;
    }
    // Unlike ExportTakesByIds, the count is not compared with the number of contexts here.
    const utility::OwnedPtr<dlvo::take::ITakeCollection> selected(GetTakesByHashes(hashes, count, include));
    for (std::uint32_t index = 0; index < selected->GetCount(); ++index)
    {
        // Contexts are taken by position in selected, not by the hash that each take matched.
        ExportTake(selected->GetAt(index), ContextAt(contexts, index));
    }
    return !errors_->HasErrors();
}

void DelvoAPI::GetTakeName(const dlvo::take::ITake* take, std::size_t length, char* buffer)
{
    // No scope of its own: the record goes to whatever reporter the caller made current.
    const dlvo::take::Take* own = AsOwnTake(take);
    // A null take also lands here and is reported as a cast failure.
    if (own == nullptr)
    {
        ReportArgumentError("take", "it could not be cast correctly");
        return;
    }
    const std::string format = GetPreference<std::string>(dlvo::keys::kTakeNameFormat);
    dlvo::CopyToCallerBuffer(dlvo::TagFormatter(*own, format, false), length, buffer);
}

void DelvoAPI::GetOutputPath(const dlvo::take::ITake* take, const time::ITimecodeRange* range,
                             std::size_t length, char* buffer)
{
    const error::ScopedErrorReporter scope(errors_);
    const dlvo::take::Take* own = AsOwnTake(take);
    const auto* ownRange = dynamic_cast<const time::TimecodeRange*>(range);
    // A null or foreign take or range returns with the buffer untouched and no error reported.
    if (own == nullptr || ownRange == nullptr)
    {
        return;
    }
    const std::optional<dlvo::OutputConfig> output =
        dlvo::OutputConfig::Create(*own, GetPreference<std::string>(dlvo::keys::kDelvoOutputRootPath),
                                   GetPreference<std::string>(dlvo::keys::kOutputPathFormat),
                                   GetPreference<std::string>(dlvo::keys::kTakeNameFormat));
    // When OutputConfig::Create gives nothing, the buffer is left untouched.
    if (output)
    {
        dlvo::CopyToCallerBuffer(output->GetTakeFolder(*ownRange), length, buffer);
    }
}
} // namespace zu::api

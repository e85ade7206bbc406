// Take listing and export operations: for now only their error scopes and argument checks. The query
// over the recordings folder and the export driver are not part of the library yet, so listings are
// empty and exports write nothing and answer false.
#include "api/ArgumentError.h"
#include "api/DelvoAPI.h"
#include "error/ScopedErrorReporter.h"
#include "take/Take.h"
#include "take/TakeCollection.h"

namespace zu::api
{
namespace
{
dlvo::take::ITakeCollection* EmptyCollection()
{
    return new dlvo::take::TakeCollection();
}

bool IsOwnTake(const dlvo::take::ITake* take)
{
    return dynamic_cast<const dlvo::take::Take*>(take) != nullptr;
}

// Reports the argument errors of a take selection; true when the arguments are usable.
bool CheckSelection(const void* array, const char* arrayName, std::size_t count)
{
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
} // namespace

dlvo::take::ITakeCollection* DelvoAPI::GetTakesByIds(const char* const* ids, std::size_t count)
{
    const error::ScopedErrorReporter scope(errors_);
    CheckSelection(ids, "idArray", count);
    return EmptyCollection();
}

dlvo::take::ITakeCollection* DelvoAPI::GetTakes()
{
    const error::ScopedErrorReporter scope(errors_);
    return EmptyCollection();
}

dlvo::take::ITakeCollection* DelvoAPI::GetTakesByHashes(const dlvo::take::TakeHash* hashes, std::size_t count,
                                                        bool /*include*/)
{
    const error::ScopedErrorReporter scope(errors_);
    CheckSelection(hashes, "hashArray", count);
    return EmptyCollection();
}

bool DelvoAPI::ExportTake(const dlvo::take::ITake* take, const dlvo::take::IContext* /*context*/)
{
    const error::ScopedErrorReporter scope(errors_);
    if (take == nullptr)
    {
        ReportArgumentError("take", "it is null");
        return false;
    }
    if (!IsOwnTake(take))
    {
        ReportArgumentError("take", "it could not be cast correctly");
    }
    return false;
}

bool DelvoAPI::ExportTakesByIds(const char* const* ids, std::size_t count,
                                const dlvo::take::IContextCollection* contexts)
{
    const error::ScopedErrorReporter scope(errors_);
    if (ids == nullptr)
    {
        ReportArgumentError("idArray", "it is null");
    }
    else if (contexts != nullptr && count != contexts->GetCount())
    {
        ReportArgumentError("size", "it is not equal to the number of contexts");
    }
    return false;
}

bool DelvoAPI::ExportTakesByHashes(const dlvo::take::TakeHash* hashes, std::size_t /*count*/,
                                   bool /*include*/, const dlvo::take::IContextCollection* /*contexts*/)
{
    const error::ScopedErrorReporter scope(errors_);
    if (hashes == nullptr)
    {
        ReportArgumentError("hashArray", "it is null");
    }
    return false;
}

void DelvoAPI::GetTakeName(const dlvo::take::ITake* take, std::size_t /*length*/, char* /*buffer*/)
{
    // No scope of its own: the record goes to whatever reporter the caller made current.
    if (!IsOwnTake(take))
    {
        ReportArgumentError("take", "it could not be cast correctly");
    }
}

void DelvoAPI::GetOutputPath(const dlvo::take::ITake* /*take*/, const time::ITimecodeRange* /*range*/,
                             std::size_t /*length*/, char* /*buffer*/)
{
    const error::ScopedErrorReporter scope(errors_);
}
} // namespace zu::api

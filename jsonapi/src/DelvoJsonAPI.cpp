/*
 * Implements the JSON facade over a core object that answers through C-style calls and fixed
 * caller buffers. Every operation but DoErrors first clears the facade's own error records, so
 * errors_ describes only the latest call. DoErrors then lists the core's records followed by
 * these. Failures answer "[]" or "{}" rather than throwing. The facade adds its own record only
 * for a missing take or an unreadable range; other failures leave any reason to the core's
 * records.
 */
#include "DelvoJsonAPI.h"

#include "ErrorsJson.h"
#include "OutputFolder.h"
#include "OwnedShared.h"
#include "TakeJson.h"
#include "TimecodeRangeArgument.h"
#include "ValueJson.h"
#include "error/Error.h"
#include "utility/ConfigLoading.h"
#include "zu/api/ModelAllocators.h"
#include "zu/utility/Clone.h"
#include "json/WriteJson.h"

#include <array>
#include <sstream>
#include <string>

namespace zu::api
{
namespace
{
constexpr const char* kEmptyArray = "[]";
constexpr const char* kEmptyObject = "{}";

constexpr std::size_t kCategoryBufferLength = 128;
constexpr std::size_t kMessageBufferLength = 512;
// Room for any path: a cut path would be answered as if it were the folder.
constexpr std::size_t kOutputPathBufferLength = 4096;

// Preferences set through the facade are also saved for the next run.
constexpr bool kSavePreferencesFile = true;

const DelvoJsonAPI::ErrorRecord kInvalidRangeError{error::value::kInvalidTimecodeRange, "Export",
                                                   "invalid timecode range JSON string"};
const DelvoJsonAPI::ErrorRecord kNoTakeError{error::value::kNoTakes, "Export",
                                             "no Takes were found to export"};

std::string OutputFolderText(IDelvoAPI& core, const dlvo::take::ITake* take,
                             const time::ITimecodeRange* range)
{
    // The buffer starts zero-filled and is cut at its first NUL, so a core that writes nothing
    // yields an empty folder text.
    std::string buffer(kOutputPathBufferLength, '\0');
    core.GetOutputPath(take, range, buffer.size(), buffer.data());
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return buffer;
}
} // namespace

std::unique_ptr<IDelvoJsonAPI> DelvoJsonAPI::Create(CoreFactory createCore)
{
    std::unique_ptr<DelvoJsonAPI> facade(new DelvoJsonAPI());
    // When no core can be made, the whole facade is discarded, so a facade never exists without a
    // core.
    facade->core_ = HoldReleased(createCore());
    if (!facade->core_)
    {
        return {};
    }
    return facade;
}

void DelvoJsonAPI::AddError(ErrorRecord record) const
{
    errors_.push_back(std::move(record));
}

void DelvoJsonAPI::ClearErrors() const
{
    errors_.clear();
}

DelvoJsonAPI::ErrorRecord DelvoJsonAPI::ReadCoreError(std::uint32_t index) const
{
    std::int32_t value = 0;
    // Zero-filled buffers give empty texts rather than stray bytes when the core leaves a buffer
    // unwritten.
    std::array<char, kCategoryBufferLength> category{};
    std::array<char, kMessageBufferLength> message{};
    core_->GetError(index, &value, category.size(), category.data(), message.size(), message.data());
    return ErrorRecord{value, category.data(), message.data()};
}

std::string DelvoJsonAPI::DoGetTakes() const
{
    ClearErrors();
    const std::shared_ptr<dlvo::take::ITakeCollection> takes = HoldReleased(core_->GetTakes());
    if (!takes)
    {
        return kEmptyArray;
    }
    return WriteTakesJson(*takes);
}

std::string DelvoJsonAPI::DoExportTake(const std::string& id, const std::string& timecodeRange)
{
    ClearErrors();
    // The core takes an array of C strings; a one-element array asks for just this id, and only
    // the first entry of the answer is used.
    const char* ids[] = {id.c_str()};
    const std::shared_ptr<dlvo::take::ITakeCollection> takes = HoldReleased(core_->GetTakesByIds(ids, 1));
    if (!takes || takes->GetCount() == 0)
    {
        AddError(kNoTakeError);
        return kEmptyObject;
    }
    const dlvo::take::ITake* take = takes->GetAt(0);
    const std::shared_ptr<dlvo::take::IContext> context = HoldReleased(ZuContextDefaultAllocator());
    if (take == nullptr || !context)
    {
        return kEmptyObject;
    }
    // An empty range text means the take's recorded range; a non-empty text that fails to read is
    // refused outright rather than falling back to that range.
    if (!timecodeRange.empty())
    {
        const std::optional<time::TimecodeRange> range = ReadTimecodeRangeArgument(timecodeRange);
        if (!range)
        {
            AddError(kInvalidRangeError);
            return kEmptyObject;
        }
        context->SetTimecodeRange(&*range);
    }
    else
    {
        context->SetTimecodeRange(take->GetMasterTimecodeRangeRecorded());
    }
    // A failed export adds no facade record; any reason for it comes from the core's records.
    if (!core_->ExportTake(take, context.get()))
    {
        return kEmptyObject;
    }
    // The folder is asked for with the same take and the range the context now holds, the same
    // pair the export was given.
    const std::string folder = OutputFolderText(*core_, take, context->GetTimecodeRange());
    return WritePathJson(AbsoluteOutputFolder(folder));
}

std::string DelvoJsonAPI::DoGetPreferences() const
{
    ClearErrors();
    const containers::ICompoundObject* preferences = core_->GetPreferences();
    if (preferences == nullptr)
    {
        return kEmptyObject;
    }
    std::ostringstream text;
    containers::WriteJson(*preferences, text);
    return text.str();
}

bool DelvoJsonAPI::DoSetPreferences(const std::string& preferences)
{
    ClearErrors();
    // Read over the core's current, sanitised values, so keys the text leaves out keep them.
    const utility::OwnedPtr<containers::ICompoundObject> merged(
        utility::CloneAs<containers::ICompoundObject>(core_->GetPreferences()));
    // Text that cannot be read leaves the core's preferences as they were, since only the clone
    // was touched.
    if (!utility::LoadConfigFromString(preferences, utility::ConfigTexts::kAsWritten, merged.get()))
    {
        return false;
    }
    return core_->SetPreferences(merged.get(), kSavePreferencesFile);
}

std::string DelvoJsonAPI::DoErrors() const
{
    std::vector<ErrorRecord> records;
    const std::uint32_t count = core_->ErrorCount();
    for (std::uint32_t index = 0; index < count; ++index)
    {
        records.push_back(ReadCoreError(index));
    }
    records.insert(records.end(), errors_.begin(), errors_.end());
    return WriteErrorsJson(records);
}
} // namespace zu::api

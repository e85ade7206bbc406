/*
 * Sets up the core object and handles its preferences, and provides the factories that take a
 * driver. Initialize creates the error list, loads the saved preferences or a clone of the
 * defaults, and accepts them under an error scope; only when that succeeds does it set up logging.
 * SetPreferences and Initialize both go through AcceptPreferences, which validates, clones and
 * sanitises before it replaces the held object. ErrorCount and GetError read the error list that
 * the scoped calls fill and copy its text into caller buffers.
 */
#include "api/DelvoAPI.h"

#include "api/Arguments.h"
#include "api/LoggingSettings.h"
#include "app/LoggingSetup.h"
#include "error/Report.h"
#include "log/Log.h"
#include "preferences/CallerBuffer.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/PreferenceSanitizing.h"
#include "preferences/PreferenceValidation.h"
#include "zu/api/DelvoPreferences.h"
#include "zu/utility/Clone.h"

#include <iterator>
#include <utility>

namespace zu::api
{
namespace
{
constexpr const char* kContext = dlvo::kDelvoApiContext;

// The saved preferences, else a copy of the defaults.
utility::OwnedPtr<containers::ICompoundObject> LoadStartingPreferences()
{
    // A null result falls back to a clone of the defaults, so the returned pointer is always a
    // separately owned object.
    utility::OwnedPtr<containers::ICompoundObject> loaded(ZuDelvoReadSavedPreferences());
    if (loaded == nullptr)
    {
        log::Log(log::Level::Warning, kContext, "Could not load Delvo UserPreferences at expected location!");
        loaded.reset(utility::CloneAs<containers::ICompoundObject>(ZuDelvoDefaultPreferences()));
    }
    return loaded;
}
} // namespace

DelvoAPI::DelvoAPI(std::shared_ptr<dlvo::exporter::ExportDriver> driver) : driver_(std::move(driver)) {}

IDelvoAPI* CreateDelvoAPIWithDriver(std::shared_ptr<dlvo::exporter::ExportDriver> driver)
{
    // OwnedPtr releases the object if Initialize fails or throws, and on success release() hands
    // its reference to the caller.
    utility::OwnedPtr<DelvoAPI> object(new DelvoAPI(std::move(driver)));
    if (!object->Initialize())
    {
        return nullptr;
    }
    return object.release();
}

std::shared_ptr<IDelvoAPI> CreateDelvoAPIShared(std::shared_ptr<dlvo::exporter::ExportDriver> driver)
{
    IDelvoAPI* object = CreateDelvoAPIWithDriver(std::move(driver));
    if (object == nullptr)
    {
        return nullptr;
    }
    // Releaser is the deleter, so the last shared_ptr copy calls Release rather than delete, which
    // the protected destructor requires.
    return std::shared_ptr<IDelvoAPI>(object, utility::Releaser());
}

bool DelvoAPI::Initialize()
{
    // errors_ is created before anything else, so the scope below and any later ErrorCount call
    // always have a list.
    errors_ = error::ErrorListReporter::Create(kContext);
    const utility::OwnedPtr<containers::ICompoundObject> loaded = LoadStartingPreferences();
    bool accepted = false;
    {
        // The scope covers only AcceptPreferences, so a validation error goes into the list, while
        // the load warning above goes only to the log.
        const error::ScopedErrorReporter scope(errors_);
        accepted = AcceptPreferences(loaded.get());
    }
    if (!accepted)
    {
        log::Log(log::Level::Error, kContext, "Failed to set the Delvo UserPreferences");
        return false;
    }
    // Logging is set up only after preferences are held, because it reads the log level from them.
    SetUpLogging();
    return true;
}

bool DelvoAPI::SetPreferences(const containers::ICompoundObject* preferences, bool save)
{
    const error::ScopedErrorReporter scope(errors_);
    if (!AcceptPreferences(preferences))
    {
        return false;
    }
    if (save)
    {
        // The saved file keeps what the caller gave; a failed write is logged and does not fail the call.
        ZuDelvoWriteSavedPreferences(preferences);
    }
    return true;
}

const containers::ICompoundObject* DelvoAPI::GetPreferences() const
{
    return preferences_.get();
}

std::uint32_t DelvoAPI::ErrorCount() const
{
    return errors_ != nullptr ? static_cast<std::uint32_t>(errors_->GetErrorCount()) : 0;
}

void DelvoAPI::GetError(std::uint32_t index, std::int32_t* value, std::size_t categoryLength, char* category,
                        std::size_t messageLength, char* message) const
{
    // ErrorCount is 0 while errors_ is null, so an index out of range returns with every buffer
    // untouched.
    if (index >= ErrorCount())
    {
        return;
    }
    // The map is taken by value, and the index is checked again against this copy before it is
    // walked.
    const error::ErrorListReporter::ErrorMap errors = errors_->GetErrors();
    if (index >= errors.size())
    {
        // Another thread's scope emptied the list in between.
        return;
    }
    // The index follows the map's own order, so index 2 is the third entry of that order.
    const error::ReportedError& record = std::next(errors.begin(), index)->second;
    // A record without a message writes an empty string to the caller's buffer.
    dlvo::CopyToCallerBuffer(record.message.value_or(std::string()), messageLength, message);
    dlvo::CopyToCallerBuffer(record.CategoryName(), categoryLength, category);
    if (value != nullptr)
    {
        *value = record.value;
    }
}

bool DelvoAPI::AcceptPreferences(const containers::ICompoundObject* preferences)
{
    if (!dlvo::ValidatePreferences(preferences))
    {
        ReportArgumentError("object", "one or more preferences failed validation");
        return false;
    }
    // Only the clone is sanitised, so the caller's object stays unchanged.
    utility::OwnedPtr<containers::ICompoundObject> copy(
        utility::CloneAs<containers::ICompoundObject>(preferences));
    if (copy == nullptr)
    {
        return false;
    }
    dlvo::SanitizePreferences(copy.get());
    // preferences_ is replaced only after every step succeeds, so a failed call keeps the earlier
    // preferences.
    preferences_ = std::move(copy);
    return true;
}

void DelvoAPI::SetUpLogging() const
{
    const std::string level = GetPreference<std::string>(dlvo::keys::kLogLevel);
    dlvo::app::InitializeLogging(kLoggingName, MakeLoggingSettings(log::LevelFromString(level)));
}
} // namespace zu::api

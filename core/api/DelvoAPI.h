#pragma once

#include "api/ExportDriver.h"
#include "error/ErrorReporters.h"
#include "preferences/GetPreference.h"
#include "zu/api/IDelvoAPI.h"
#include "zu/utility/OwnedPtr.h"
#include "zu/utility/SharedImplementation.h"

#include <memory>
#include <string>

namespace zu::api
{
// The core object: holds the sanitised preferences, the error list of the latest call and the driver its
// take exports run.
class DelvoAPI : public utility::SharedImplementation<IDelvoAPI>
{
public:
    explicit DelvoAPI(std::shared_ptr<dlvo::exporter::ExportDriver> driver);

    // Reads the saved preferences (else the defaults), validates and keeps them, and sets up the core
    // library's logging. False when the preferences are invalid.
    bool Initialize();

    bool SetPreferences(const containers::ICompoundObject* preferences, bool save) override;
    const containers::ICompoundObject* GetPreferences() const override;
    dlvo::take::ITakeCollection* GetTakesByIds(const char* const* ids, std::size_t count) override;
    dlvo::take::ITakeCollection* GetTakes() override;
    dlvo::take::ITakeCollection* GetTakesByHashes(const dlvo::take::TakeHash* hashes, std::size_t count,
                                                  bool include) override;
    bool ExportTake(const dlvo::take::ITake* take, const dlvo::take::IContext* context) override;
    bool ExportTakesByIds(const char* const* ids, std::size_t count,
                          const dlvo::take::IContextCollection* contexts) override;
    bool ExportTakesByHashes(const dlvo::take::TakeHash* hashes, std::size_t count, bool include,
                             const dlvo::take::IContextCollection* contexts) override;
    void GetTakeName(const dlvo::take::ITake* take, std::size_t length, char* buffer) override;
    void GetOutputPath(const dlvo::take::ITake* take, const time::ITimecodeRange* range, std::size_t length,
                       char* buffer) override;
    std::uint32_t ErrorCount() const override;
    void GetError(std::uint32_t index, std::int32_t* value, std::size_t categoryLength, char* category,
                  std::size_t messageLength, char* message) const override;

    // A preference of the held object, else its default.
    template <dlvo::PreferenceType T>
    T GetPreference(const std::string& key) const
    {
        return dlvo::GetPreference<T>(preferences_.get(), key);
    }

protected:
    ~DelvoAPI() override = default;

private:
    // Validates, then holds a sanitised copy; reports the argument error "object" when invalid.
    bool AcceptPreferences(const containers::ICompoundObject* preferences);
    void SetUpLogging() const;

    utility::OwnedPtr<containers::ICompoundObject> preferences_;
    std::shared_ptr<error::ErrorListReporter> errors_;
    std::shared_ptr<dlvo::exporter::ExportDriver> driver_;
};

// A new, initialised core object whose take exports run the driver; null when the initialisation fails.
// The library's CreateDelvoAPI (core/export/CreateDelvoAPI.cpp) hands it the export pipeline; tests hand
// it a driver of their own. Not noexcept: an exception of the initialisation reaches the caller, after the
// object is released.
IDelvoAPI* CreateDelvoAPIWithDriver(std::shared_ptr<dlvo::exporter::ExportDriver> driver);

// The same for callers inside the library: an empty pointer when the initialisation fails; the deleter
// calls Release.
std::shared_ptr<IDelvoAPI> CreateDelvoAPIShared(std::shared_ptr<dlvo::exporter::ExportDriver> driver);
} // namespace zu::api

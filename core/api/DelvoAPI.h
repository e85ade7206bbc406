#pragma once

#include "error/ErrorListReporter.h"
#include "preferences/GetPreference.h"
#include "zu/api/IDelvoAPI.h"
#include "zu/utility/OwnedPtr.h"
#include "zu/utility/SharedImplementation.h"

#include <memory>
#include <string>

namespace zu::api
{
// The core object: holds the sanitised preferences and the error list of the latest call.
class DelvoAPI : public utility::SharedImplementation<IDelvoAPI>
{
public:
    DelvoAPI() = default;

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
};

// CreateDelvoAPI for callers inside the library: an empty pointer when the initialisation fails; the
// deleter calls Release.
std::shared_ptr<IDelvoAPI> CreateDelvoAPIShared();
} // namespace zu::api

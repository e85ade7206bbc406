#pragma once

#include "ErrorRecord.h"
#include "zu/api/IDelvoAPI.h"
#include "zu/api/IDelvoJsonAPI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu::api
{
// The facade over one core object: turns texts into the core's value objects and its answers into JSON.
// Takes no lock; one object serves one thread at a time.
class DelvoJsonAPI final : public IDelvoJsonAPI
{
public:
    using ErrorRecord = api::ErrorRecord;
    // Makes the core object; null when it cannot.
    using CoreFactory = IDelvoAPI* (*)();

    // A facade over the core the factory makes; empty when it makes none.
    static std::unique_ptr<IDelvoJsonAPI> Create(CoreFactory createCore);

    void AddError(ErrorRecord record) const;
    // The core's record at index; texts cut at 127 and 511 bytes.
    ErrorRecord ReadCoreError(std::uint32_t index) const;

protected:
    std::string DoGetTakes() const override;
    std::string DoExportTake(const std::string& id, const std::string& timecodeRange) override;
    std::string DoGetPreferences() const override;
    bool DoSetPreferences(const std::string& preferences) override;
    std::string DoErrors() const override;

private:
    DelvoJsonAPI() = default;

    // The facade's own records describe the latest call only.
    void ClearErrors() const;

    // Never null: Create makes no facade without its core.
    std::shared_ptr<IDelvoAPI> core_;
    mutable std::vector<ErrorRecord> errors_;
};
} // namespace zu::api

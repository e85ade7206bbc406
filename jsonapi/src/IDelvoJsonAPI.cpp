/*
 * Public methods of the interface, each forwarding to the protected virtual with the Do prefix.
 * Create builds the facade over the core that CreateDelvoAPI makes.
 */
#include "zu/api/IDelvoJsonAPI.h"

#include "DelvoJsonAPI.h"

namespace zu::api
{
IDelvoJsonAPI::~IDelvoJsonAPI() = default;

std::unique_ptr<IDelvoJsonAPI> IDelvoJsonAPI::Create()
{
    return DelvoJsonAPI::Create(&CreateDelvoAPI);
}

std::string IDelvoJsonAPI::GetTakes() const
{
    return DoGetTakes();
}

std::string IDelvoJsonAPI::ExportTake(const std::string& id, const std::string& timecodeRange)
{
    return DoExportTake(id, timecodeRange);
}

std::string IDelvoJsonAPI::GetPreferences() const
{
    return DoGetPreferences();
}

bool IDelvoJsonAPI::SetPreferences(const std::string& preferences)
{
    return DoSetPreferences(preferences);
}

std::string IDelvoJsonAPI::Errors() const
{
    return DoErrors();
}
} // namespace zu::api

// A program that drives the core library through its exports, for tests that need a process of their
// own: the console and log file outputs, the logging core of another library, an unset installation root.
#include "probe/FacadeLogProbe.h"
#include "zu/api/DelvoPreferences.h"
#include "zu/api/IDelvoAPI.h"
#include "zu/containers/Containers.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
std::string ReadText(const zu::containers::ICompoundObject* prefs, const char* key)
{
    zu::containers::ISharedTypelessObject* value = prefs->Get(key, nullptr);
    std::string text;
    if (value != nullptr && value->GetPayload() != nullptr)
    {
        auto* held = static_cast<zu::utility::ISharedInterface*>(value->GetPayload()->GetData());
        if (auto* string = dynamic_cast<zu::containers::IStringObject*>(held))
        {
            text = string->CStr();
        }
    }
    if (value != nullptr)
    {
        value->Release();
    }
    return text;
}

// Two core objects, a record of the facade's own logging core, a failing call, and a warning of a third
// object as the last thing before the process ends.
int RunOutputs()
{
    zu::api::IDelvoAPI* first = CreateDelvoAPI();
    zu::api::IDelvoAPI* second = CreateDelvoAPI();
    ZuFacadeProbe_Log(2, "probe", "facade record");
    const bool accepted = first->SetPreferences(nullptr, false);
    second->Release();
    first->Release();
    zu::api::IDelvoAPI* last = CreateDelvoAPI();
    last->Release();
    return accepted ? 1 : 0;
}

int RunWithoutRoot()
{
    zu::api::IDelvoAPI* api = CreateDelvoAPI();
    if (api == nullptr)
    {
        return 1;
    }
    const zu::containers::ICompoundObject* prefs = api->GetPreferences();
    std::printf("LogLevel=%s\n", ReadText(prefs, "LogLevel").c_str());
    std::printf("SetPreferences=%d\n", api->SetPreferences(prefs, true) ? 1 : 0);
    std::printf("Write=%d\n", ZuDelvoWriteSavedPreferences(prefs));
    api->Release();
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "outputs")
    {
        return RunOutputs();
    }
    if (mode == "no-root")
    {
        return RunWithoutRoot();
    }
    return 2;
}

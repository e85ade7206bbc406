/*
 * A C interface over the log library for the isolation tests. It logs with an int level, swaps the
 * default handler for a callback-driven one and back, and exposes the default's address.
 */
#include "LogProbe.h"

#include "log/Log.h"

#include <memory>
#include <string>

namespace
{

class CallbackHandler final : public zu::log::MessageHandler
{
public:
    explicit CallbackHandler(ZuLogProbeCallback callback) : callback_(callback) {}
    void Handle(zu::log::Level level, std::string_view context, std::string_view message) override
    {
        // The callback takes C strings, so each view is copied into a terminated temporary that
        // lives until the call returns.
        callback_(static_cast<int>(level), std::string(context).c_str(), std::string(message).c_str());
    }
    virtual ~CallbackHandler() = default;

private:
    ZuLogProbeCallback callback_;
};

std::shared_ptr<zu::log::MessageHandler>& OriginalDefault()
{
    // Captured on the first call only, so later calls with a null callback can reinstall the
    // library's starting default.
    static std::shared_ptr<zu::log::MessageHandler> original = zu::log::GetDefaultMessageHandler();
    return original;
}

} // namespace

extern "C"
{
    void ZuLogProbe_Log(int level, const char* context, const char* message)
    {
        zu::log::Log(static_cast<zu::log::Level>(level), context, message);
    }

    void ZuLogProbe_SetDefaultHandler(ZuLogProbeCallback callback)
    {
        const auto& original = OriginalDefault();
        // A null callback restores the starting default rather than clearing it.
        zu::log::SetDefaultMessageHandler(callback ? std::make_shared<CallbackHandler>(callback) : original);
    }

    const void* ZuLogProbe_DefaultHandler()
    {
        return zu::log::GetDefaultMessageHandler().get();
    }
}

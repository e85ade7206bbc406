/*
 * Shared helpers for the factory tests. LogRecorder installs a handler for as long as it lives and
 * returns copies of the lines gathered so far. MakeRecord fills a camera record of a chosen type
 * with fixed values, so tests build comparable models.
 */
#pragma once

#include "geometry/ZuCameraModelParams.h"
#include "log/Log.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zu::factory::testing
{

struct LogLine
{
    zu::log::Level level;
    std::string context;
    std::string message;

    // The defaulted comparison checks level, context and message, which lets whole lines be
    // matched with gtest equality matchers.
    bool operator==(const LogLine&) const = default;
};

// Collects what the calling thread logs while it lives.
class LogRecorder
{
public:
    // handler_ is declared before scope_, so it is constructed first and the scope receives a live
    // handler. If the two members were declared in the other order, the scope would be built from
    // an empty pointer.
    LogRecorder() : handler_(std::make_shared<Handler>()), scope_(handler_) {}

    std::vector<LogLine> Lines() const { return handler_->Lines(); }
    // Keeps only the message text, dropping level and context, for tests that match on wording
    // alone.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const LogLine& line : Lines())
        {
            messages.push_back(line.message);
        }
        return messages;
    }

private:
    class Handler final : public zu::log::MessageHandler
    {
    public:
        void Handle(zu::log::Level level, std::string_view context, std::string_view message) override
        {
            // Handle and Lines share lines_, so both take the mutex. Lines returns a copy rather
            // than a reference into the locked vector.
            const std::lock_guard lock(mutex_);
            lines_.push_back({level, std::string(context), std::string(message)});
        }
        std::vector<LogLine> Lines() const
        {
            const std::lock_guard lock(mutex_);
            return lines_;
        }
        virtual ~Handler() = default;

    private:
        mutable std::mutex mutex_;
        std::vector<LogLine> lines_;
    };

    std::shared_ptr<Handler> handler_;
    zu::log::ScopedMessageHandler scope_;
};

// A 36 x 24 mm, 1920 x 1080 record of the given type with a mild lens: focal and centre, the rest
// zero except the squeezes, which are 1.
inline zu::utility::geometry::ZuCameraModelParams MakeRecord(int type)
{
    zu::utility::geometry::ZuCameraModelParams params;
    params.distortionType = type;
    params.resolution = {1920, 1080};
    params.sizePairs[0] = {0.036, 0.024};
    params.sizePairs[1] = {0.030, 0.020};
    params.sizePairs[2] = {0.001, -0.002};
    params.sizePairs[3] = {0.034, 0.022};
    params.sizePairs[4] = {-0.0005, 0.0015};
    params.sizePairs[5] = {0.036, 0.024};
    params.parameters.fill(0.0);
    params.parameters[0] = 0.9;
    // 0.9 * 1920 / 1080 = 1.6, so the focal in pixels is equal on both axes: 0.9 * 1920 = 1.6 *
    // 1080 = 1728.
    params.parameters[1] = 0.9 * 1920.0 / 1080.0;
    params.parameters[2] = 0.5;
    params.parameters[3] = 0.5;
    if (type == 4)
    {
        params.parameters[6] = 1.0;
    }
    if (type == 10)
    {
        params.parameters[5] = 1.0;
    }
    // {mapped, normalized} for zoom, focus, iris.
    params.lensValues = {35.0, 0.25, 2.5, 0.4, 2.8, 0.7};
    params.transform.translation[0] = 1.0;
    params.transform.translation[1] = 2.0;
    params.transform.translation[2] = 3.0;
    for (int i = 0; i < 3; ++i)
    {
        params.transform.rotation[i][i] = 1.0;
    }
    return params;
}

} // namespace zu::factory::testing

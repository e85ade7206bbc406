#pragma once

#include "log/Log.h"
#include "take/Take.h"
#include "time/Timecode.h"
#include "time/TimecodeRange.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace zu::dlvo::testing
{
struct LoggedLine
{
    log::Level level;
    std::string context;
    std::string message;

    bool operator==(const LoggedLine&) const = default;
};

// Collects the records logged on this thread while it lives.
class LineRecorder
{
public:
    LineRecorder() : handler_(std::make_shared<Handler>()), scope_(handler_) {}

    std::vector<LoggedLine> Lines() const { return handler_->Lines(); }

private:
    class Handler final : public log::MessageHandler
    {
    public:
        void Handle(log::Level level, std::string_view context, std::string_view message) override
        {
            const std::lock_guard lock(mutex_);
            lines_.push_back({level, std::string(context), std::string(message)});
        }

        std::vector<LoggedLine> Lines() const
        {
            const std::lock_guard lock(mutex_);
            return lines_;
        }

    private:
        mutable std::mutex mutex_;
        std::vector<LoggedLine> lines_;
    };

    std::shared_ptr<Handler> handler_;
    log::ScopedMessageHandler scope_;
};

// A fresh folder below the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() / ("zu-naming-" + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The slate and media-source values that output names are made of.
struct TakeValues
{
    std::string project = "P1";
    std::string episode = "E1";
    std::string sequence = "S1";
    std::string shot = "SH1";
    int32_t takeNumber = 3;
    std::vector<std::string> cameras{"CamA"};
    time::Timecode start{uint16_t{10}, uint16_t{0}, uint32_t{0}, uint8_t{0}, uint8_t{0}, false, false};
    time::Timecode end{uint16_t{10}, uint16_t{0}, uint32_t{5}, uint8_t{12}, uint8_t{0}, false, false};
};

inline take::Take MakeTake(const TakeValues& values)
{
    take::Take take(1234, values.project);
    const take::Slate slate("slate project", values.episode, values.sequence, values.shot, values.takeNumber,
                            "", "", "", "", "");
    take.SetSlate(&slate);
    int32_t id = 1;
    for (const std::string& camera : values.cameras)
    {
        const take::MediaSource source("ZuviCamera", id++, "2", camera, "");
        take.AddMediaSource(&source);
    }
    const time::TimecodeRange recorded(values.start, values.end);
    take.SetMasterTimecodeRangeRecorded(&recorded);
    return take;
}
} // namespace zu::dlvo::testing

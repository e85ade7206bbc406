#pragma once

#include "error/ErrorReporter.h"
#include "error/ScopedErrorReporter.h"
#include "geometry/Camera.h"
#include "log/Log.h"

#include <ImfChannelList.h>
#include <ImfCompression.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>
#include <ImfLineOrder.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace zu::optics::testing
{

struct LogLine
{
    zu::log::Level level;
    std::string context;
    std::string message;

    bool operator==(const LogLine&) const = default;
};

// Collects what the calling thread logs while it lives.
class LogRecorder
{
public:
    LogRecorder() : handler_(std::make_shared<Handler>()), scope_(handler_) {}

    std::vector<LogLine> Lines() const { return handler_->Lines(); }

private:
    class Handler final : public zu::log::MessageHandler
    {
    public:
        void Handle(zu::log::Level level, std::string_view context, std::string_view message) override
        {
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

struct ReportedRecord
{
    int32_t value;
    std::string category;
    std::string message;

    bool operator==(const ReportedRecord&) const = default;
};

// Collects the error records reported on the calling thread while it lives.
class ErrorRecorder
{
public:
    ErrorRecorder() : reporter_(std::make_shared<Reporter>()), scope_(reporter_) {}

    std::vector<ReportedRecord> Records() const { return reporter_->Records(); }

private:
    class Reporter final : public zu::error::ErrorReporter
    {
    public:
        void Report(const zu::error::Error& error) override
        {
            const std::lock_guard lock(mutex_);
            records_.push_back(
                {error.value, std::string(error.CategoryName()), error.message.value_or(std::string())});
        }
        std::vector<ReportedRecord> Records() const
        {
            const std::lock_guard lock(mutex_);
            return records_;
        }
        virtual ~Reporter() = default;

    private:
        mutable std::mutex mutex_;
        std::vector<ReportedRecord> records_;
    };

    std::shared_ptr<Reporter> reporter_;
    zu::error::ScopedErrorReporter scope_;
};

// A fresh folder, removed with everything in it at the end of the test.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zu-optics-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
        {
            throw std::runtime_error("cannot create a temporary folder");
        }
        path_ = pattern;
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

// An EXR file as read back by OpenEXR: its header and the "R" and "G" values over the data window.
struct ExrImage
{
    Imf::Header header;
    std::vector<std::string> channelNames;
    std::vector<Imf::PixelType> channelTypes;
    std::vector<float> red;
    std::vector<float> green;
    int width = 0;
    int height = 0;

    float Red(int x, int y) const { return red[static_cast<std::size_t>(y) * width + x]; }
    float Green(int x, int y) const { return green[static_cast<std::size_t>(y) * width + x]; }
};

inline ExrImage ReadExr(const std::filesystem::path& path)
{
    Imf::InputFile file(path.c_str());
    ExrImage image;
    image.header = file.header();
    for (auto it = image.header.channels().begin(); it != image.header.channels().end(); ++it)
    {
        image.channelNames.emplace_back(it.name());
        image.channelTypes.push_back(it.channel().type);
    }
    const Imath::Box2i window = image.header.dataWindow();
    image.width = window.max.x - window.min.x + 1;
    image.height = window.max.y - window.min.y + 1;
    image.red.assign(static_cast<std::size_t>(image.width) * image.height, -1.0F);
    image.green.assign(image.red.size(), -1.0F);
    const std::size_t row = sizeof(float) * image.width;
    auto slice = [&](std::vector<float>& values)
    {
        char* base =
            reinterpret_cast<char*>(values.data()) - window.min.x * sizeof(float) - window.min.y * row;
        return Imf::Slice(Imf::FLOAT, base, sizeof(float), row);
    };
    Imf::FrameBuffer frameBuffer;
    frameBuffer.insert("R", slice(image.red));
    frameBuffer.insert("G", slice(image.green));
    file.setFrameBuffer(frameBuffer);
    file.readPixels(window.min.y, window.max.y);
    return image;
}

} // namespace zu::optics::testing

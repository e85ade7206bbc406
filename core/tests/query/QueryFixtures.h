#pragma once

#include "log/Log.h"
#include "query/DirectoryNode.h"
#include "query/ExecuteQuery.h"
#include "query/TakeDataNode.h"

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace zu::dlvo::query::testing
{

// A fresh folder for one test, removed with everything in it afterwards.
class TemporaryDirectory
{
public:
    TemporaryDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zu-query-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TemporaryDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    std::filesystem::path WriteFile(const std::filesystem::path& relative, std::string_view content) const
    {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

private:
    std::filesystem::path path_;
};

// A small take file in the recording application's key layout.
inline std::string TakeJson(std::string_view id, std::string_view project, int64_t sessionId,
                            std::string_view recordedStart = "2024-03-05T07:08:09.045Z")
{
    return fmt::format(
        R"({{"id": "{}", "state": "noerror", "project": "{}", "session_id": {}, "framerate": 25,
"timepoint_recorded": {{"start": "{}", "end": "{}"}}}})",
        id, project, sessionId, recordedStart, recordedStart);
}

// "<project>/<session>/Take/<id>.json" below the root.
inline std::filesystem::path WriteTake(const TemporaryDirectory& root, std::string_view project,
                                       int64_t sessionId, std::string_view id,
                                       std::string_view start = "2024-03-05T07:08:09.045Z")
{
    return root.WriteFile(std::filesystem::path(std::string(project)) / std::to_string(sessionId) / "Take" /
                              (std::string(id) + ".json"),
                          TakeJson(id, project, sessionId, start));
}

inline NodePtr RootNode(const std::filesystem::path& root)
{
    return std::make_shared<DirectoryNode>(std::filesystem::directory_entry(root));
}

inline std::list<NodePtr> Run(const std::filesystem::path& root, const ComponentList& components)
{
    return ExecuteQuery(RootNode(root), GetDefaultSchema(), components.begin(), components.end());
}

// The ids of the takes a take query found, in result order; "<none>" for a handle without a take.
inline std::vector<std::string> TakeIds(const std::list<NodePtr>& nodes)
{
    std::vector<std::string> ids;
    for (const auto& node : nodes)
    {
        auto* data = dynamic_cast<TakeDataNode*>(node.get());
        if (data == nullptr)
        {
            ids.emplace_back("<not a take>");
            continue;
        }
        const auto& take = data->GetHandle().GetTake();
        ids.emplace_back(take ? take->GetId() : "<none>");
    }
    return ids;
}

struct LogRecord
{
    log::Level level;
    std::string context;
    std::string message;

    bool operator==(const LogRecord&) const = default;
};

// Collects the records logged on this thread while it lives.
class LogRecorder
{
public:
    LogRecorder() : handler_(std::make_shared<Handler>()), scope_(handler_) {}

    std::vector<LogRecord> Records() const { return handler_->Records(); }

private:
    class Handler final : public log::MessageHandler
    {
    public:
        void Handle(log::Level level, std::string_view context, std::string_view message) override
        {
            const std::lock_guard lock(mutex_);
            records_.push_back({level, std::string(context), std::string(message)});
        }

        std::vector<LogRecord> Records() const
        {
            const std::lock_guard lock(mutex_);
            return records_;
        }

        virtual ~Handler() = default;

    private:
        mutable std::mutex mutex_;
        std::vector<LogRecord> records_;
    };

    std::shared_ptr<Handler> handler_;
    log::ScopedMessageHandler scope_;
};

} // namespace zu::dlvo::query::testing

/*
 * Test helpers for status tests. RecordingHandler keeps log records under a mutex, and CapturedLog
 * installs one for its lifetime through a ScopedMessageHandler. TemporaryFolder creates a randomly
 * named folder and removes it again, even one a test made read-only. ScopedInstallationRoot saves
 * and clears the environment's folder variables, sets ZU_DELVO_ROOT_DIR, resets the environment
 * object, and puts everything back on destruction.
 */
#pragma once

#include "app/StatusValues.h"
#include "log/Log.h"
#include "log/MessageHandler.h"
#include "log/ScopedMessageHandler.h"
#include "utility/Environment.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace zu::dlvo::status_testing
{
// One call to a message handler, with the views copied into strings.
struct LogRecord
{
    log::Level level;
    std::string context;
    std::string message;
};

// Keeps every record it is handed.
class RecordingHandler final : public log::MessageHandler
{
public:
    // May be called from several threads, so every access to the records takes the lock.
    void Handle(log::Level level, std::string_view context, std::string_view message) override
    {
        const std::lock_guard lock(mutex_);
        records_.push_back({level, std::string(context), std::string(message)});
    }
    // Returns a copy made under the lock, so the caller can iterate while logging goes on.
    std::vector<LogRecord> Records() const
    {
        const std::lock_guard lock(mutex_);
        return records_;
    }
    // "LEVEL : context : message", without the line end.
    std::vector<std::string> Lines() const
    {
        // Works on the copy from Records(), so the lock is not held while lines are formatted.
        std::vector<std::string> lines;
        for (const LogRecord& record : Records())
        {
            std::string line = log::FormatLogLine(record.level, record.context, record.message);
            if (!line.empty() && line.back() == '\n')
            {
                line.pop_back();
            }
            lines.push_back(std::move(line));
        }
        return lines;
    }

private:
    mutable std::mutex mutex_;
    std::vector<LogRecord> records_;
};

// Records this thread's log for the guard's lifetime.
class CapturedLog
{
public:
    // handler_ is declared before scope_, so it is built first and handed to the scope.
    // Destruction runs in reverse, removing the scope before the handler is released.
    CapturedLog() : handler_(std::make_shared<RecordingHandler>()), scope_(handler_) {}
    std::vector<std::string> Lines() const { return handler_->Lines(); }
    std::vector<LogRecord> Records() const { return handler_->Records(); }

private:
    std::shared_ptr<RecordingHandler> handler_;
    log::ScopedMessageHandler scope_;
};

class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::random_device random;
        // Two random numbers make clashes between concurrent tests unlikely. create_directories
        // without an error_code throws if it fails.
        path_ = std::filesystem::temp_directory_path() /
                ("zu-status-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        // Gives the owner full rights back first, so remove_all can enter a folder a test made
        // read-only. Errors are ignored so the destructor cannot throw.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// An installation root for one test: every folder variable cleared but the root, the environment
// object made anew, all of it put back afterwards.
class ScopedInstallationRoot
{
public:
    explicit ScopedInstallationRoot(const std::filesystem::path& root)
    {
        utility::Environment::Reset();
        for (const char* name : utility::Environment::GetVariableNames())
        {
            const char* value = std::getenv(name);
            // A missing variable is saved as nullopt, so the destructor unsets it rather than
            // setting it to an empty string.
            saved_[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(name);
        }
        ::setenv("ZU_DELVO_ROOT_DIR", root.c_str(), 1);
    }
    ~ScopedInstallationRoot()
    {
        utility::Environment::Reset();
        for (const auto& [name, value] : saved_)
        {
            if (value)
            {
                ::setenv(name.c_str(), value->c_str(), 1);
            }
            else
            {
                ::unsetenv(name.c_str());
            }
        }
    }
    ScopedInstallationRoot(const ScopedInstallationRoot&) = delete;
    ScopedInstallationRoot& operator=(const ScopedInstallationRoot&) = delete;

private:
    // Prior value of each folder variable by name; nullopt marks one that was unset.
    std::map<std::string, std::optional<std::string>> saved_;
};
} // namespace zu::dlvo::status_testing

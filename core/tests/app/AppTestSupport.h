/*
 * Test helpers for the app tests. LogLines collects formatted log records under a mutex, and
 * CapturedLog routes records to it through a scoped handler. DefaultHandlerGuard puts back the
 * default handler it found. TemporaryDirectory gives a test a throwaway folder, and
 * ScopedInstallation gives it a cleared set of folder variables; each undoes its change in its
 * destructor. FilesIn and ReadLines read back what a test wrote. Each guard restores state only
 * when it is destroyed, so it must outlive the code under test that relies on it.
 */
#pragma once

#include "log/Log.h"
#include "log/MessageHandler.h"
#include "log/ScopedMessageHandler.h"
#include "utility/Environment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace zu::dlvo::app::testing
{
// Log lines as "LEVEL : context : message".
class LogLines final : public log::MessageHandler
{
public:
    void Handle(log::Level level, std::string_view context, std::string_view message) override
    {
        // Handlers can be called from several threads at once, so each push is serialised.
        const std::lock_guard lock(mutex_);
        lines_.push_back(log::FormatLogLine(level, context, message));
    }
    std::vector<std::string> Lines() const
    {
        const std::lock_guard lock(mutex_);
        // Returns a copy taken under the lock, so callers never read the vector while another
        // thread appends to it.
        return lines_;
    }

private:
    // Mutable so that the const Lines can still lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Records this thread's log lines for the guard's lifetime.
class CapturedLog
{
public:
    CapturedLog() : lines_(std::make_shared<LogLines>()), scope_(lines_) {}
    std::vector<std::string> Lines() const { return lines_->Lines(); }

private:
    // Declared before scope_ so it is built first; scope_ is constructed from it and would
    // otherwise receive a pointer that is not yet constructed.
    std::shared_ptr<LogLines> lines_;
    log::ScopedMessageHandler scope_;
};

// Puts this library's default handler back when the test ends.
class DefaultHandlerGuard
{
public:
    // Takes whatever handler is the default at construction, so a test that swaps it in between
    // gets it back on destruction.
    DefaultHandlerGuard() : previous_(log::GetDefaultMessageHandler()) {}
    ~DefaultHandlerGuard() { log::SetDefaultMessageHandler(previous_); }

private:
    std::shared_ptr<log::MessageHandler> previous_;
};

class TemporaryDirectory
{
public:
    TemporaryDirectory()
    {
        std::random_device random;
        // Two draws of the random device make a name clash between concurrent tests unlikely.
        path_ = std::filesystem::temp_directory_path() /
                ("zu-app-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryDirectory()
    {
        std::error_code ignored;
        // Error codes instead of exceptions keep the destructor from throwing; a folder that
        // cannot be listed simply yields no entries.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        {
            // Adds owner rights to each entry before the iterator steps into it, so folders a test
            // made read-only can be entered and emptied by remove_all.
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// An installation root for one test (or none): every folder variable cleared, the environment object
// made anew, everything put back afterwards.
class ScopedInstallation
{
public:
    explicit ScopedInstallation(const std::optional<std::filesystem::path>& root)
    {
        // The old instance puts back the environment it started from, so it goes before any change.
        utility::Environment::Reset();
        for (const char* name : utility::Environment::GetVariableNames())
        {
            const char* value = std::getenv(name);
            // An unset variable is saved as nullopt, not as an empty string, so the destructor
            // unsets it instead of setting it to empty.
            saved_[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(name);
        }
        // With no root every folder variable stays cleared, which lets a test run without an
        // installation root.
        if (root)
        {
            ::setenv("ZU_DELVO_ROOT_DIR", root->c_str(), 1);
        }
    }
    ~ScopedInstallation()
    {
        // Reset runs first, as in the constructor, so the instance built during the test puts back
        // its own starting state before the saved values are written over it.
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
    ScopedInstallation(const ScopedInstallation&) = delete;
    ScopedInstallation& operator=(const ScopedInstallation&) = delete;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

inline std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    // A missing folder gives an empty list instead of throwing; entries include subfolders and
    // come unsorted, in directory order.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    {
        files.push_back(entry.path());
    }
    return files;
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    // Lines come back without their newline; a file that cannot be opened gives an empty list.
    for (std::string line; std::getline(file, line);)
    {
        lines.push_back(line);
    }
    return lines;
}
} // namespace zu::dlvo::app::testing

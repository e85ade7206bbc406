#pragma once

#include "containers/Builders.h"
#include "log/MessageHandler.h"
#include "log/ScopedMessageHandler.h"
#include "utility/Environment.h"
#include "zu/containers/Containers.h"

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

namespace zu::dlvo::testing
{
// Log lines of the calling thread, as "LEVEL : context : message".
class LogLines final : public log::MessageHandler
{
public:
    void Handle(log::Level level, std::string_view context, std::string_view message) override
    {
        const std::lock_guard lock(mutex_);
        lines_.push_back(log::LevelName(level) + " : " + std::string(context) + " : " + std::string(message));
    }
    std::vector<std::string> Lines() const
    {
        const std::lock_guard lock(mutex_);
        return lines_;
    }

private:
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
    std::shared_ptr<LogLines> lines_;
    log::ScopedMessageHandler scope_;
};

class TemporaryDirectory
{
public:
    TemporaryDirectory()
    {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("zu-preferences-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryDirectory()
    {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// An installation root for one test: every folder variable cleared, ZU_DELVO_ROOT_DIR set (or left
// unset), and the environment object made anew; everything put back afterwards.
class ScopedInstallation
{
public:
    explicit ScopedInstallation(const std::optional<std::filesystem::path>& root)
    {
        // The old instance puts back the environment it started from, so it goes before any change.
        utility::Environment::Reset();
        for (const char* name : utility::Environment::GetVariableNames())
        {
            Save(name);
            ::unsetenv(name);
        }
        if (root)
        {
            ::setenv("ZU_DELVO_ROOT_DIR", root->c_str(), 1);
        }
    }
    ~ScopedInstallation()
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
    ScopedInstallation(const ScopedInstallation&) = delete;
    ScopedInstallation& operator=(const ScopedInstallation&) = delete;

private:
    void Save(const std::string& name)
    {
        const char* value = std::getenv(name.c_str());
        saved_[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

inline void WriteTextFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadTextFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

inline utility::OwnedPtr<containers::ICompoundObject>
MakePreferences(const std::vector<containers::NamedValue>& values)
{
    return containers::MakeCompound(values);
}
} // namespace zu::dlvo::testing

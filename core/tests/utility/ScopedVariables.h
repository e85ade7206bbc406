/*
 * Changes environment variables for a test. In its destructor, it restores each touched one to its
 * first saved value, or unsets it if it was absent.
 */
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace zu::testing
{

/// Sets and unsets environment variables for a test and puts back what was there before.
class ScopedVariables
{
public:
    ScopedVariables() = default;
    ScopedVariables(const ScopedVariables&) = delete;
    ScopedVariables& operator=(const ScopedVariables&) = delete;
    ~ScopedVariables()
    {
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

    void Set(const std::string& name, const std::string& value)
    {
        Save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    void Unset(const std::string& name)
    {
        Save(name);
        ::unsetenv(name.c_str());
    }

private:
    void Save(const std::string& name)
    {
        // Only the first save of a name counts, so repeated Set calls still restore the value from
        // before the test.
        if (saved_.count(name) == 0)
        {
            const char* value = std::getenv(name.c_str());
            // nullopt marks a variable that was absent, which the destructor then unsets.
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }

    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace zu::testing

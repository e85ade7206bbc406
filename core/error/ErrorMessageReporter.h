#pragma once

#include "error/ErrorReporter.h"

#include <string>
#include <string_view>

namespace zu::error
{

// Logs every record at ERROR level with its name as the context.
class ErrorMessageReporter : public ErrorReporter
{
public:
    explicit ErrorMessageReporter(std::string_view name);
    virtual ~ErrorMessageReporter() = default;

    void Report(const Error& error) override;

    const std::string& GetName() const { return name_; }

private:
    std::string name_;
};

} // namespace zu::error

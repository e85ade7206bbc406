#pragma once

#include "error/ErrorCategories.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zu::error
{

// An error record: a code, the family it belongs to, an optional message.
// A plain value, copied freely. The default record {0, Default} is success.
struct Error
{
    int32_t value = 0;
    // Never null; points at one of the static categories.
    const ErrorCategory* category = &DefaultCategory;
    std::optional<std::string> message;

    Error() = default;
    Error(int32_t code, const ErrorCategory& family) : value(code), category(&family) {}
    Error(int32_t code, const ErrorCategory& family, std::string text)
        : value(code), category(&family), message(std::move(text))
    {
    }

    // Categories are static objects: a temporary one would leave the record dangling.
    Error(int32_t code, const ErrorCategory&& family) = delete;
    Error(int32_t code, const ErrorCategory&& family, std::string text) = delete;

    const ErrorCategory& Category() const { return *category; }
    std::string_view CategoryName() const { return category->name; }
    // Every category's success value is 0.
    bool IsSuccess() const { return value == 0; }

    friend bool operator==(const Error& left, const Error& right)
    {
        return left.value == right.value && *left.category == *right.category &&
               left.message == right.message;
    }
};

// `code <value>, <category> category`, then `, "<message>"` when a message
// is present and not empty; nothing is escaped.
std::string ToString(const Error& error);

} // namespace zu::error

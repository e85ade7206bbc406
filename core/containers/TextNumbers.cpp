#include "containers/TextNumbers.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <locale.h>
#include <new>

namespace zu::containers::text
{

namespace
{

locale_t NewClassicLocale()
{
    const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (classic == static_cast<locale_t>(nullptr))
    {
        throw std::bad_alloc();
    }
    return classic;
}

locale_t ClassicLocale()
{
    // Created once and kept for the life of the process; the parsers only read it.
    static const locale_t classic = NewClassicLocale();
    return classic;
}

// Runs one strtoX_l reader; empty when nothing was consumed or errno reports a range error.
template <typename Result, typename Reader>
std::optional<Result> ReadWith(const std::string& text, Reader reader)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const Result value = reader(begin, &end);
    if (end == begin || errno == ERANGE)
    {
        return std::nullopt;
    }
    return value;
}

template <typename Integer>
std::string FormatInteger(Integer value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

} // namespace

std::optional<double> ReadReal(const std::string& text)
{
    return ReadWith<double>(text, [](const char* begin, char** end)
                            { return strtod_l(begin, end, ClassicLocale()); });
}

std::optional<int64_t> ReadSigned(const std::string& text)
{
    return ReadWith<int64_t>(text, [](const char* begin, char** end)
                             { return static_cast<int64_t>(strtoll_l(begin, end, 10, ClassicLocale())); });
}

std::optional<uint64_t> ReadUnsigned(const std::string& text)
{
    return ReadWith<uint64_t>(text, [](const char* begin, char** end)
                              { return static_cast<uint64_t>(strtoull_l(begin, end, 10, ClassicLocale())); });
}

std::string FormatReal(double value)
{
    // fmt never consults the process locale without the 'L' flag.
    return fmt::format("{:f}", value);
}

std::string FormatSigned(int64_t value)
{
    return FormatInteger(value);
}

std::string FormatUnsigned(uint64_t value)
{
    return FormatInteger(value);
}

} // namespace zu::containers::text

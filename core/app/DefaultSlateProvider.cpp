/*
 * Holds one shared default slate for hosts that have none. It starts with fixed texts, take 1 and
 * the construction's UTC date. Callers either copy the slate or advance its take counter.
 */
#include "app/DefaultSlateProvider.h"

#include <fmt/format.h>

namespace zu::dlvo::take
{
DefaultSlateProvider::DefaultSlateProvider()
    : slate_(std::make_shared<Slate>("Gallomir Orbalune Project", "0", "Default Sequence", "Default Shot", 1,
                                     FormatSlateDate(std::time(nullptr)), "Default FilmStudio",
                                     "Default Show", "Default Operator", "Default User Comment"))
{
}

Slate DefaultSlateProvider::GetSlate()
{
    return *slate_;
}

const Slate& DefaultSlateProvider::NextTake()
{
    // The reference returned points at the provider's own slate, so later NextTake calls change
    // what it shows.
    slate_->SetTakeNumber(slate_->GetTakeNumber() + 1);
    return *slate_;
}

std::string FormatSlateDate(std::time_t time)
{
    std::tm utc{};
    // gmtime_r, unlike gmtime, keeps no shared buffer.
    if (::gmtime_r(&time, &utc) == nullptr)
    {
        return {};
    }
    // Month and year are shifted from the tm base values; failure above yields "".
    return fmt::format("{:02}/{:02}/{:04}", utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900);
}
} // namespace zu::dlvo::take

/*
 * Supplies a default slate and turns a slate into status values. DefaultSlateProvider keeps one
 * shared Slate with fixed texts, take number 1 and the UTC date of construction. GetSlate hands
 * out copies of it, and NextTake raises its take number in place. CreateDefaultSlate reads any
 * ISlate through its getters into a compound object of ten named entries.
 */
#include "app/DefaultSlate.h"

#include "app/StatusValues.h"
#include "containers/Builders.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>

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
    // Returned by value, so what the caller changes never reaches the provider's slate.
    return *slate_;
}

const Slate& DefaultSlateProvider::NextTake()
{
    // Counts up in place; each call moves the take on by one, starting from 1.
    slate_->SetTakeNumber(slate_->GetTakeNumber() + 1);
    return *slate_;
}

std::string FormatSlateDate(std::time_t time)
{
    std::tm utc{};
    // gmtime_r, unlike gmtime, keeps no shared buffer.
    if (::gmtime_r(&time, &utc) == nullptr)
    {
        // gmtime_r gives null when the time cannot be converted, so the date becomes an empty
        // text.
        return {};
    }
    // tm_mon counts from 0 and tm_year from 1900; month index 0 prints as "01".
    return fmt::format("{:02}/{:02}/{:04}", utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900);
}
} // namespace zu::dlvo::take

namespace zu::dlvo::app
{
utility::OwnedPtr<containers::ICompoundObject> CreateDefaultSlate(const take::ISlate& slate)
{
    // Every getter is read once, in this order, and take_number is cast to the uint32 its entry is
    // typed as.
    const std::array<containers::NamedValue, 10> entries{{
        {MakeTextStatus(slate.GetProject()), "project"},
        {MakeTextStatus(slate.GetEpisode()), "episode"},
        {MakeTextStatus(slate.GetSequence()), "sequence"},
        {MakeTextStatus(slate.GetShot()), "shot"},
        {MakeUInt32Status(static_cast<std::uint32_t>(slate.GetTakeNumber())), "take_number"},
        {MakeTextStatus(slate.GetDate()), "date"},
        {MakeTextStatus(slate.GetCompany()), "company"},
        {MakeTextStatus(slate.GetShow()), "show"},
        {MakeTextStatus(slate.GetAuthor()), "author"},
        {MakeTextStatus(slate.GetUserComment()), "user_comment"},
    }};
    return containers::MakeCompound(entries);
}
} // namespace zu::dlvo::app

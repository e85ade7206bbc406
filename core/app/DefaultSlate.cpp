#include "app/DefaultSlate.h"

#include "app/StatusValues.h"
#include "containers/Builders.h"

#include <array>
#include <cstdint>

namespace zu::dlvo::app
{
utility::OwnedPtr<containers::ICompoundObject> CreateDefaultSlate(const take::ISlate& slate)
{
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

#include "api/TagFormatter.h"

#include "api/TagText.h"
#include "log/Log.h"

#include <cstdint>
#include <string_view>

namespace zu::dlvo
{
namespace
{
constexpr std::string_view kCameraTag = "<camera>";

std::string TakeValue(std::string_view value, bool forPath)
{
    return forPath ? ToFileNameElement(value) : std::string(value);
}

void ReplaceTakeValue(std::string& text, std::string_view tag, std::string_view value, bool forPath)
{
    if (text.find(tag) != std::string::npos)
    {
        ReplaceTag(text, tag, TakeValue(value, forPath));
    }
}

void ReplaceSlateTags(std::string& text, const take::Take& take, bool forPath)
{
    const take::Slate& slate = *take.GetSlate();
    ReplaceTakeValue(text, "<project>", take.GetProject(), forPath);
    ReplaceTakeValue(text, "<shot>", slate.GetShot(), forPath);
    ReplaceTakeValue(text, "<sequence>", slate.GetSequence(), forPath);
    ReplaceTakeValue(text, "<episode>", slate.GetEpisode(), forPath);
    ReplaceTag(text, "<take_number>", std::to_string(static_cast<std::uint32_t>(slate.GetTakeNumber())));
}

void ReplaceTimecodeTags(std::string& text, const take::Take& take, bool forPath)
{
    const time::TimecodeRange& recorded = *take.GetMasterTimecodeRangeRecorded();
    ReplaceTag(text, "<take_start_tc>", TimecodeTagText(*recorded.GetStart(), forPath));
    ReplaceTag(text, "<take_end_tc>", TimecodeTagText(*recorded.GetEnd(), forPath));
}
} // namespace

std::string TagFormatter(const take::Take& take, std::string format, bool forPath)
{
    const bool wantsCamera = format.find(kCameraTag) != std::string::npos;
    if (wantsCamera && take.GetMediaSourceCount() == 0)
    {
        log::Log(log::Level::Error, "TagFormatter", "Take has no MediaSource!");
        return {};
    }
    ReplaceSlateTags(format, take, forPath);
    if (wantsCamera)
    {
        ReplaceTakeValue(format, kCameraTag, take.GetMediaSource(0)->GetName(), forPath);
    }
    ReplaceTimecodeTags(format, take, forPath);
    return format;
}
} // namespace zu::dlvo

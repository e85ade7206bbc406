/*
 * Fills the take tags of a naming format. TagFormatter tests the camera precondition on the
 * untouched format. It then replaces the project and slate tags, the camera and the recorded
 * timecodes in turn, within its own copy. Text values pass through ToFileNameElement when the
 * result is for a path; the take number and timecodes are generated text and go in as made.
 * ReplaceTag does the plain substitution for all of them.
 */
#include "api/TagFormatter.h"

#include "log/Log.h"
#include "utility/PathSanitizing.h"

#include <algorithm>
#include <array>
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

// The value is sanitised only when its tag occurs in the text.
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
    // The take number goes in unsanitised, since an unsigned number prints as digits only.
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
    // Testing before any replacement makes the failure return empty instead of a half-filled
    // format.
    if (wantsCamera && take.GetMediaSourceCount() == 0)
    {
        log::Log(log::Level::Error, "TagFormatter", "Take has no MediaSource!");
        return {};
    }
    ReplaceSlateTags(format, take, forPath);
    if (wantsCamera)
    {
        // Only the first media source names the camera.
        ReplaceTakeValue(format, kCameraTag, take.GetMediaSource(0)->GetName(), forPath);
    }
    ReplaceTimecodeTags(format, take, forPath);
    return format;
}
void ReplaceTag(std::string& text, std::string_view tag, std::string_view value)
{
    // An empty tag would be found at every position, and with an empty value the search would
    // never advance.
    if (tag.empty())
    {
        return;
    }
    std::size_t position = text.find(tag);
    while (position != std::string::npos)
    {
        text.replace(position, tag.size(), value);
        // Searching on after the inserted value keeps a value that holds the tag from being expanded again.
        position = text.find(tag, position + value.size());
    }
}

std::string ToFileNameElement(std::string_view value)
{
    std::string element = utility::SanitizeFileName(value, '_');
    // Sanitising can still leave "." or "..", which would name the folder itself or its parent;
    // "..", for example, comes out as "__".
    if (element == "." || element == "..")
    {
        std::ranges::replace(element, '.', '_');
    }
    return element;
}

std::string TimecodeTagText(const time::Timecode& timecode, bool forPath)
{
    // Room for the longest form, with hours wider than two digits should a value ever carry them.
    std::array<char, 64> buffer{};
    // forPath switches off both formatting flags. The zeroed buffer keeps the result terminated,
    // and the return copies up to its first NUL.
    timecode.ToString(!forPath, !forPath, buffer.data());
    return buffer.data();
}
} // namespace zu::dlvo

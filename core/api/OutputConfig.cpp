/*
 * Builds the output naming of a take export and turns it into file paths. Create joins the root
 * and path template, fills the take's tags, and requires exactly one run of '#' in a result that
 * lies below the root. It then records that run's length together with the take's name and
 * recorded timecode range. Each later path request fills the track and clip tags, appends a
 * plausible extension, and replaces the '#' run with nothing or a zero-filled frame number. The
 * result is sanitised and rejected when it leaves the root.
 */
#include "api/OutputConfig.h"

#include "api/PathContainment.h"
#include "api/TagFormatter.h"
#include "error/Error.h"
#include "log/Log.h"
#include "utility/PathSanitizing.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <utility>
#include <vector>

namespace zu::dlvo
{
namespace
{
constexpr std::string_view kCreateContext = "OutputConfig::Create";
constexpr std::string_view kTrackTag = "<track>";

std::string JoinRootAndFormat(const std::string& root, const std::string& pathFormat)
{
    // The default root has no trailing '/' and the default format starts with one, so the joined
    // default path holds "//"; sanitising the finished path folds it.
    std::string path = root;
    // An empty root adds no separator, so the format is used as written.
    if (!path.empty() && path.back() != '/')
    {
        path += '/';
    }
    return path + pathFormat;
}

// The runs of '#' in the text, as {position, length}.
std::vector<std::pair<std::size_t, std::size_t>> PaddingRuns(const std::string& text)
{
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    std::size_t position = text.find('#');
    while (position != std::string::npos)
    {
        // For "a##b#" the runs are {1,2} and {4,1}; find_first_not_of returns npos for a run at
        // the end, which min clamps to the text size.
        const std::size_t end = std::min(text.find_first_not_of('#', position), text.size());
        runs.emplace_back(position, end - position);
        position = text.find('#', end);
    }
    return runs;
}

std::string ReplacePaddingRuns(const std::string& text, const std::string& replacement)
{
    std::string result;
    std::size_t copied = 0;
    for (const auto& [position, length] : PaddingRuns(text))
    {
        // Copies the text between the previous run and this one, then the replacement; "f_###.exr"
        // with "0007" gives "f_0007.exr".
        result.append(text, copied, position - copied);
        result += replacement;
        copied = position + length;
    }
    result.append(text, copied);
    return result;
}

bool IsExtension(const std::string& extension)
{
    // At least one character followed by a final letter or digit, so ".exr" and "ab" pass while
    // "", "x" and "x." do not; the static regex is compiled once and its initialisation is
    // thread-safe.
    static const std::regex pattern("^.+[a-zA-Z0-9]{1,}$");
    return std::regex_search(extension, pattern);
}

bool IsUnsetTimecode(const time::Timecode& timecode)
{
    // A timecode counts as unset only when it equals a default-constructed one.
    return timecode == time::Timecode();
}

// The text up to the separator before the first element holding <track>; nothing without such an element.
std::optional<std::string> FolderAboveTrack(const std::string& path)
{
    const std::size_t track = path.find(kTrackTag);
    if (track == std::string::npos)
    {
        return std::nullopt;
    }
    // Searching backwards from the tag finds the '/' that opens the element holding <track>:
    // "out/<track>/f_#" gives "out", and "<track>_#" with no separator gives an empty string
    // rather than nothing.
    const std::size_t separator = path.rfind('/', track);
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::string ParentFolder(const std::string& filePath)
{
    std::size_t end = filePath.find_last_of('/');
    if (end == std::string::npos)
    {
        return {};
    }
    // Repeated separators before the last element are dropped: "a//b" gives "a", while "/b" gives
    // "/" because end reaches 0.
    while (end > 0 && filePath[end - 1] == '/')
    {
        --end;
    }
    return filePath.substr(0, end == 0 ? 1 : end);
}
bool IsWithinRoot(const std::string& path, const std::string& root, bool rootItself)
{
    return rootItself ? IsPathAtOrBelowRoot(path, root) : IsPathBelowRoot(path, root);
}

// The root as sanitising repairs it when it does not exist yet, so that a path whose root part was
// repaired the same way still counts as below it.
std::string SanitizedRoot(const std::string& root)
{
    // An empty root means no root and is returned untouched.
    if (root.empty())
    {
        return root;
    }
    std::filesystem::path path(root);
    utility::SanitizePath(path, '_');
    return path.string();
}
} // namespace

OutputConfig::OutputConfig(std::string path, std::size_t paddingWidth, std::string takeName,
                           time::TimecodeRange range, std::string root)
    : path_(std::move(path)), paddingWidth_(paddingWidth), takeName_(std::move(takeName)), range_(range),
      root_(std::move(root))
{
}

std::optional<OutputConfig> OutputConfig::Create(const take::Take& take, const std::string& root,
                                                 const std::string& pathFormat, const std::string& nameFormat)
{
    // The root is joined before tags are filled, so tags in the root text are filled too.
    std::string path = TagFormatter(take, JoinRootAndFormat(root, pathFormat), true);
    const auto runs = PaddingRuns(path);
    // Runs are counted after tag expansion, so a '#' that arrives in a tag value counts as well.
    if (runs.empty())
    {
        log::Log(log::Level::Error, kCreateContext, "Padding specifier not found");
        return std::nullopt;
    }
    if (runs.size() > 1)
    {
        log::Log(log::Level::Error, kCreateContext, "Multiple padding sequences are not permitted.");
        return std::nullopt;
    }
    // Checked against the root as given, so a template that climbs out with ".." is refused here.
    if (!IsPathBelowRoot(path, root))
    {
        log::Log(log::Level::Error, kCreateContext,
                 fmt::format("Output path {} does not lie below the output root {}", path, root));
        return std::nullopt;
    }
    // A template such as "shot_####" gives a padding width of 4.
    const std::size_t paddingWidth = runs.front().second;
    return OutputConfig(std::move(path), paddingWidth, TagFormatter(take, nameFormat, false),
                        *take.GetMasterTimecodeRangeRecorded(), root);
}

std::string OutputConfig::ExpandTemplate(std::string text, const std::string& track,
                                         const time::TimecodeRange& clip) const
{
    // Each end falls back to the take's recorded range on its own, so a clip with only its start
    // set still gets the take's end.
    const time::Timecode& start = IsUnsetTimecode(*clip.GetStart()) ? *range_.GetStart() : *clip.GetStart();
    const time::Timecode& end = IsUnsetTimecode(*clip.GetEnd()) ? *range_.GetEnd() : *clip.GetEnd();
    ReplaceTag(text, "<take_name>", ToFileNameElement(takeName_));
    ReplaceTag(text, kTrackTag, track);
    ReplaceTag(text, "<clip_start_tc>", TimecodeTagText(start, true));
    ReplaceTag(text, "<clip_end_tc>", TimecodeTagText(end, true));
    return text;
}

std::string OutputConfig::ExpandTags(const std::string& track, const std::string& extension,
                                     const time::TimecodeRange& clip) const
{
    // Tags are filled before the extension is appended, so tag text inside an extension stays
    // literal.
    std::string text = ExpandTemplate(path_, track, clip);
    if (IsExtension(extension))
    {
        text += extension;
    }
    return text;
}

std::string OutputConfig::FinishPath(const std::string& text, error::Error& error, bool rootItself) const
{
    std::filesystem::path path(text);
    error = utility::SanitizePath(path, '_');
    std::string finished = path.string();
    // The sanitised path is tried against the root as given, then against the root sanitised the
    // same way, so a root that sanitising altered still matches; an empty result skips the check
    // and keeps the sanitiser's error.
    if (!finished.empty() && !IsWithinRoot(finished, root_, rootItself) &&
        !IsWithinRoot(finished, SanitizedRoot(root_), rootItself))
    {
        error = error::Error(
            error::value::kNoOutputContext, error::ExportCategory,
            fmt::format("output path {} does not lie below the output root {}", finished, root_));
        return {};
    }
    return finished;
}

std::string OutputConfig::GetFilePath(const std::string& extension, const std::string& track,
                                      const time::TimecodeRange& clip) const
{
    // The error is dropped; an empty return still marks a path that left the root.
    error::Error ignored;
    return GetFilePath(extension, track, clip, ignored);
}

std::string OutputConfig::GetFilePath(const std::string& extension, const std::string& track,
                                      const time::TimecodeRange& clip, error::Error& error) const
{
    return FinishPath(ReplacePaddingRuns(ExpandTags(track, extension, clip), {}), error);
}

std::string OutputConfig::GetFramePath(std::uint64_t frame, const std::string& extension,
                                       const std::string& track, const time::TimecodeRange& clip) const
{
    error::Error ignored;
    return GetFramePath(frame, extension, track, clip, ignored);
}

std::string OutputConfig::GetFramePath(std::uint64_t frame, const std::string& extension,
                                       const std::string& track, const time::TimecodeRange& clip,
                                       error::Error& error) const
{
    // fmt's nested width zero-fills to at least the run's length: frame 7 with width 4 gives
    // "0007", and frame 12345 keeps all five digits.
    const std::string number = fmt::format("{:0{}}", frame, paddingWidth_);
    return FinishPath(ReplacePaddingRuns(ExpandTags(track, extension, clip), number), error);
}

std::string OutputConfig::GetTakeFolder(const time::TimecodeRange& clip) const
{
    const std::optional<std::string> folder = FolderAboveTrack(path_);
    if (!folder)
    {
        // Without a <track> element, the folder comes from a single-file path built with a
        // placeholder track and a ".tmp" extension.
        return ParentFolder(GetFilePath(".tmp", "unknown", clip));
    }
    error::Error ignored;
    // rootItself is true, so a template like "<track>/f_#" directly under the root yields the root
    // folder itself rather than an empty path.
    return FinishPath(ReplacePaddingRuns(ExpandTemplate(*folder, "unknown", clip), {}), ignored, true);
}
} // namespace zu::dlvo

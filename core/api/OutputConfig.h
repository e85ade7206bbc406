#pragma once

#include "error/Error.h"
#include "take/Take.h"
#include "time/TimecodeRange.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zu::dlvo
{
// The output naming of one take export: the path template below the output root with its one run of
// '#', the run's length, the take's name and the take's recorded timecode range. Copied freely and only
// read while paths are made, so several threads may ask one configuration for paths at once.
class OutputConfig
{
public:
    // The root is where every path of this configuration must stay below; empty means no root.
    OutputConfig(std::string path, std::size_t paddingWidth, std::string takeName, time::TimecodeRange range,
                 std::string root = {});

    // The naming of the take below the root, from the path and name templates. Nothing, after an ERROR
    // line, when the path does not hold exactly one run of '#' or leaves the root.
    static std::optional<OutputConfig> Create(const take::Take& take, const std::string& root,
                                              const std::string& pathFormat, const std::string& nameFormat);

    // The path template with <take_name>, <track>, <clip_start_tc> and <clip_end_tc> filled in and the
    // extension appended when it looks like one (at least two characters, the last a letter or digit).
    std::string ExpandTags(const std::string& track, const std::string& extension,
                           const time::TimecodeRange& clip) const;

    // The path of a track's single file: the '#' run removed. Empty when the path would leave the root.
    std::string GetFilePath(const std::string& extension, const std::string& track,
                            const time::TimecodeRange& clip) const;
    std::string GetFilePath(const std::string& extension, const std::string& track,
                            const time::TimecodeRange& clip, error::Error& error) const;

    // The path of one frame's file: the '#' run replaced by the frame number, zero-filled to at least
    // the run's length. Empty when the path would leave the root.
    std::string GetFramePath(std::uint64_t frame, const std::string& extension, const std::string& track,
                             const time::TimecodeRange& clip) const;
    std::string GetFramePath(std::uint64_t frame, const std::string& extension, const std::string& track,
                             const time::TimecodeRange& clip, error::Error& error) const;

    // The folder an export of the take writes into: the folder above the first element of the template
    // that holds <track>, or the folder of the single-file path of the track "unknown" when no element
    // holds it. Empty when it would leave the root.
    std::string GetTakeFolder(const time::TimecodeRange& clip) const;

    const std::string& GetPath() const { return path_; }
    std::size_t GetPaddingWidth() const { return paddingWidth_; }
    const std::string& GetTakeName() const { return takeName_; }
    const time::TimecodeRange& GetRange() const { return range_; }
    const std::string& GetRoot() const { return root_; }

private:
    std::string ExpandTemplate(std::string text, const std::string& track,
                               const time::TimecodeRange& clip) const;
    // Sanitises the text as a path below the root (or the root itself when allowed); empty, with an
    // "Export" error, when it leaves the root.
    std::string FinishPath(const std::string& text, error::Error& error, bool rootItself = false) const;

    std::string path_;
    std::size_t paddingWidth_ = 0;
    std::string takeName_;
    time::TimecodeRange range_;
    std::string root_;
};
} // namespace zu::dlvo

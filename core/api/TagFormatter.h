#pragma once

#include "take/Take.h"
#include "time/Timecode.h"

#include <string>
#include <string_view>

namespace zu::dlvo
{
// The format with the take tags (<project>, <shot>, <sequence>, <episode>, <take_number>, <camera>,
// <take_start_tc>, <take_end_tc>) filled in; other tags stay as written. For a path every take value
// becomes one file-name element; for a name the values are kept as they are. Empty, after an ERROR
// line, when the format asks for <camera> and the take has no media source.
std::string TagFormatter(const take::Take& take, std::string format, bool forPath);
// Replaces every occurrence of the tag by the value, as plain text: a '$' in the value stays a '$'.
void ReplaceTag(std::string& text, std::string_view tag, std::string_view value);

// A take value made into one file-name element: characters a file name may not hold (the separators
// among them) become '_', and a value that comes out as "." or ".." gets '_' for its dots, so that no
// value can climb out of the folder it is put in.
std::string ToFileNameElement(std::string_view value);

// The timecode as output names show it: HHMMSSFF in paths, HH:MM:SS:FF-A (';' before the frames when
// drop frame, -B for field 1 when interlaced) in names.
std::string TimecodeTagText(const time::Timecode& timecode, bool forPath);
} // namespace zu::dlvo

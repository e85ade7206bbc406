#pragma once

#include "take/Take.h"

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

namespace zu::recwriter
{

// The take file of a take: every member the recording application writes ("id", "state", "project",
// "session_id", "framerate", "framemode", the four ranges, "slate", "media_sources"). The media sources'
// metadata holds texts only and is passed as such.
void WriteTakeFile(const dlvo::take::Take& take, const std::map<std::string, std::string>& metadata,
                   std::ostream& stream);

// "<root>/<project>/<session id>/Take/<take id>.json".
std::filesystem::path TakeFilePath(const std::filesystem::path& root, const dlvo::take::Take& take);

} // namespace zu::recwriter

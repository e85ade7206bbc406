#pragma once

#include "io/StreamSampleSource.h"

#include <memory>
#include <string>

namespace zu::io
{

// The process-wide source of a recording file, opened on first request and kept for the rest of the
// process: entries are keyed by the exact path text and never refreshed, so a file changed after its
// first use reads as it was. A file that cannot be opened is cached too and yields no samples. The
// blocks the source reads ahead are freed when the last pointer handed out for it is released.
std::shared_ptr<StreamSampleSource> GetInputStream(const std::string& path);

// Forgets the path's source; holders of it keep theirs.
void RemoveInputStream(const std::string& path);

} // namespace zu::io

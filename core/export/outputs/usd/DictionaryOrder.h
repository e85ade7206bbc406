#pragma once

#include <string_view>

namespace zu::dlvo::exporter::usd
{

// The order in which the text format lists properties: letters compared without case (so "focusDistance"
// comes before "fStop"); names equal but for case are ordered by their bytes.
bool DictionaryLess(std::string_view left, std::string_view right);

} // namespace zu::dlvo::exporter::usd

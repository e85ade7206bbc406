#pragma once

#include "take/Take.h"

#include <string>

namespace zu::dlvo
{
// The format with the take tags (<project>, <shot>, <sequence>, <episode>, <take_number>, <camera>,
// <take_start_tc>, <take_end_tc>) filled in; other tags stay as written. For a path every take value
// becomes one file-name element; for a name the values are kept as they are. Empty, after an ERROR
// line, when the format asks for <camera> and the take has no media source.
std::string TagFormatter(const take::Take& take, std::string format, bool forPath);
} // namespace zu::dlvo

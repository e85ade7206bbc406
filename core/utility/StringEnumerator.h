#pragma once

#include "utility/PositionEnumerator.h"

#include <string>
#include <vector>

namespace zu::utility
{

// Walks a caller's strings, which must outlive it and stay unchanged.
class StringEnumerator : public PositionEnumerator<const char*, std::vector<std::string>::const_iterator>
{
public:
    using Iterator = std::vector<std::string>::const_iterator;

    StringEnumerator(Iterator begin, Iterator end) : PositionEnumerator(begin, end) {}

protected:
    const char* ElementAt(Iterator position) const override { return position->c_str(); }
};

} // namespace zu::utility

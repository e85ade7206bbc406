#pragma once

#include <random>
#include <string>

namespace zu::recwriter
{

// A version-4 UUID text in lower case, drawn from the generator (so a seed gives the same ids).
std::string MakeTakeId(std::mt19937_64& random);

} // namespace zu::recwriter

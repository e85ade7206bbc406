#pragma once

namespace zu::containers
{

// Every refused conversion ends here, with a default-constructed std::bad_cast.
[[noreturn]] void ThrowBadCast();

} // namespace zu::containers

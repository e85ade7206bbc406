/*
 * Throws std::bad_cast on behalf of the containers' conversion helpers.
 */
#include "containers/BadCast.h"

#include <typeinfo>

namespace zu::containers
{

void ThrowBadCast()
{
    throw std::bad_cast();
}

} // namespace zu::containers

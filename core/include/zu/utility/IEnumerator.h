#pragma once

#include "zu/utility/Visibility.h"

namespace zu::utility
{

// Walks a list without telling how it is stored. A new enumerator stands on
// the first element. The receiver destroys it through the virtual
// destructor, which runs in the library that made it.
template <class E>
class ZU_INTERFACE IEnumerator
{
public:
    virtual ~IEnumerator() = default;
    // Advances; whether it then stands on an element.
    virtual bool MoveNext() = 0;
    // The element it stands on; null past the last one.
    virtual E Current() = 0;
    // Back to the first element.
    virtual void Reset() = 0;
};

} // namespace zu::utility

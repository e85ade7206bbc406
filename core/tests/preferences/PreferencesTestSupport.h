/*
 * Wraps named values into a preference compound for the preference tests.
 */
#pragma once

#include "containers/Builders.h"
#include "zu/containers/Containers.h"

#include <vector>

namespace zu::dlvo::testing
{
inline utility::OwnedPtr<containers::ICompoundObject>
MakePreferences(const std::vector<containers::NamedValue>& values)
{
    return containers::MakeCompound(values);
}
} // namespace zu::dlvo::testing

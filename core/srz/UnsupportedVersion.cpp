/*
 * Builds the message once at construction, so what() can return a pointer into the stored string.
 */
#include "srz/UnsupportedVersion.h"

namespace zu::srz::except
{

UnsupportedVersion::UnsupportedVersion(const std::string& typeName, uint64_t version)
    : message("Version " + std::to_string(version) + " of " + typeName + " is unsupported")
{
}

} // namespace zu::srz::except

/*
 * Turns the throwing text cast into an optional and carries the failure reason out through
 * `error`.
 */
#include "containers/TryCastWithError.h"

#include "containers/Cast.h"

#include <exception>

namespace zu::containers
{

std::optional<std::string> TryCastWithError(const ITypelessObject* value, std::string& error)
{
    try
    {
        return Cast<std::string>(value);
    }
    catch (const std::exception& exception)
    {
        error = exception.what();
    }
    catch (...)
    {
        error = "unhandled exception";
    }
    // On success `error` is never touched.
    return std::nullopt;
}

} // namespace zu::containers

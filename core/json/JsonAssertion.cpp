/*
 * Keeps a per-thread failure flag and throw switch for JSON consistency checks; a failure throws
 * at once or, while silenced, waits for ThrowIfJsonAssertionFailed.
 */
#include "json/JsonAssertion.h"

#include <stdexcept>

namespace zu::json
{

constinit thread_local int32_t JsonAssertionFailed = 0;
constinit thread_local bool ThrowOnJsonAssertion = true;

namespace
{
[[noreturn]] void ThrowInvalidJsonSyntax()
{
    // Cleared before throwing so a later check does not throw again for the same failure.
    JsonAssertionFailed = 0;
    throw std::logic_error("Invalid JSON syntax");
}
} // namespace

void OnJsonAssertionFailed()
{
    JsonAssertionFailed = 1;
    if (ThrowOnJsonAssertion)
    {
        ThrowInvalidJsonSyntax();
    }
}

void ThrowIfJsonAssertionFailed()
{
    if (JsonAssertionFailed != 0)
    {
        ThrowInvalidJsonSyntax();
    }
}

ScopedJsonAssertionSilence::ScopedJsonAssertionSilence() : previous_(ThrowOnJsonAssertion)
{
    ThrowOnJsonAssertion = false;
}

ScopedJsonAssertionSilence::~ScopedJsonAssertionSilence()
{
    ThrowOnJsonAssertion = previous_;
}

} // namespace zu::json

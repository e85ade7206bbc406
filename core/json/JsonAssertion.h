#pragma once

#include <cstdint>

namespace zu::json
{

// The hook behind RapidJSON's consistency checks. Each library that builds
// these sources has its own copy; both variables are per thread, so one
// thread switching the throw off never lets another thread's misuse run on.

// Set to 1 by a failed check; cleared when the failure is thrown.
extern thread_local constinit int32_t JsonAssertionFailed;

// Whether a failed check throws std::logic_error("Invalid JSON syntax").
extern thread_local constinit bool ThrowOnJsonAssertion;

// Records a failed check and throws while the switch is on.
void OnJsonAssertionFailed();

// Throws std::logic_error("Invalid JSON syntax") and clears the flag when a
// check failed while the switch was off.
void ThrowIfJsonAssertionFailed();

// Turns the throw off for its lifetime and restores the previous switch,
// also when an exception passes.
class ScopedJsonAssertionSilence
{
public:
    ScopedJsonAssertionSilence();
    ~ScopedJsonAssertionSilence();
    ScopedJsonAssertionSilence(const ScopedJsonAssertionSilence&) = delete;
    ScopedJsonAssertionSilence& operator=(const ScopedJsonAssertionSilence&) = delete;

private:
    bool previous_;
};

} // namespace zu::json

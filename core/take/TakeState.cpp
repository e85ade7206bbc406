/*
 * Writes a take state as the text that ReadTakeState reads back.
 */
#include "take/TakeState.h"

namespace zu::dlvo::take
{

const char* TakeStateToString(int32_t state)
{
    return state == kTakeStateNoError ? "noerror" : "error";
}

} // namespace zu::dlvo::take

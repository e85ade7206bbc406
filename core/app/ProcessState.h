#pragma once

#include "zu/utility/TypeInfo.h"

#include <cstdint>

namespace zu::dlvo::app
{
// The state of a background process of the recorder (backup, clean-up), stored in four bytes.
enum class ProcessState : std::int32_t
{
    Running = 0,
    Succeeded = 1,
    Failed = 2,
    Idle = 3,
};
} // namespace zu::dlvo::app

ZU_DEFINE_TYPE_NAME(zu::dlvo::app::ProcessState, "zu::dlvo::app::ProcessState");

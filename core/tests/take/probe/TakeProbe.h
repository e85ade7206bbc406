#pragma once

#include "zu/take/ISlate.h"
#include "zu/take/ITake.h"
#include "zu/time/ITimecodeRange.h"

// A small shared library with its own copy of the take model, built like the JSON facade, standing in
// for the second library that hands model objects across.
#define ZU_TAKE_PROBE_API __attribute__((visibility("default")))

extern "C"
{
    // New objects of the probe's own classes, given back through Release.
    ZU_TAKE_PROBE_API zu::dlvo::take::ISlate* ZuTakeProbe_CreateSlate(const char* project, int takeNumber);
    ZU_TAKE_PROBE_API zu::dlvo::take::ITake* ZuTakeProbe_CreateTake();
    ZU_TAKE_PROBE_API zu::time::ITimecodeRange* ZuTakeProbe_CreateTimecodeRange(unsigned short startHours,
                                                                                unsigned short endHours);
}

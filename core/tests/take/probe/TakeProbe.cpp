/*
 * C-linkage factories that heap-allocate a slate, a take and a timecode range from this library's
 * own model classes and hand them out through their interfaces. The range endpoints carry only the
 * given hours, with every other field zero.
 */
#include "TakeProbe.h"

#include "take/Slate.h"
#include "take/Take.h"
#include "time/TimecodeRange.h"

extern "C"
{
    zu::dlvo::take::ISlate* ZuTakeProbe_CreateSlate(const char* project, int takeNumber)
    {
        auto* slate = new zu::dlvo::take::Slate();
        slate->SetProject(project);
        slate->SetTakeNumber(takeNumber);
        return slate;
    }

    zu::dlvo::take::ITake* ZuTakeProbe_CreateTake()
    {
        return new zu::dlvo::take::Take();
    }

    zu::time::ITimecodeRange* ZuTakeProbe_CreateTimecodeRange(unsigned short startHours,
                                                              unsigned short endHours)
    {
        return new zu::time::TimecodeRange(
            zu::time::Timecode(int32_t{startHours}, 0, int64_t{0}, 0, 0, false, false),
            zu::time::Timecode(int32_t{endHours}, 0, int64_t{0}, 0, 0, false, false));
    }
}

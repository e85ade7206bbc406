/*
 * Casts the int level to a log level and passes the record to the log core linked into this
 * library.
 */
#include "FacadeLogProbe.h"

#include "log/Log.h"

extern "C" __attribute__((visibility("default"))) void ZuFacadeProbe_Log(int level, const char* context,
                                                                         const char* message)
{
    zu::log::Log(static_cast<zu::log::Level>(level), context, message);
}

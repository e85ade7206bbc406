#pragma once

// A small shared library with its own copy of the shared logging sources,
// standing in for a second library of the system.
#define ZU_LOG_PROBE_API __attribute__((visibility("default")))

extern "C"
{
    typedef void (*ZuLogProbeCallback)(int level, const char* context, const char* message);

    // Logs one record through the probe's own logging core.
    ZU_LOG_PROBE_API void ZuLogProbe_Log(int level, const char* context, const char* message);

    // Installs, as the probe's default handler, a handler that calls `callback`;
    // a null callback puts the probe's original default back.
    ZU_LOG_PROBE_API void ZuLogProbe_SetDefaultHandler(ZuLogProbeCallback callback);

    // Identity of the probe's current default handler.
    ZU_LOG_PROBE_API const void* ZuLogProbe_DefaultHandler();
}

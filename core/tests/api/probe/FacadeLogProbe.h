#pragma once

// A library built like the JSON facade: its own copy of the shared sources, hidden, so it keeps its own
// logging core. Logs one record through that core.
extern "C" __attribute__((visibility("default"))) void ZuFacadeProbe_Log(int level, const char* context,
                                                                         const char* message);

#pragma once

// Symbols of ZuDelvoAPI that other libraries and programs import. Everything
// else of the library stays hidden.
#define ZU_DELVO_API __attribute__((visibility("default")))

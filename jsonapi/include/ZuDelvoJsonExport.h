#pragma once

// Symbols of ZuDelvoJsonAPI that programs import. Everything else of the library stays hidden.
#define ZU_DELVO_JSON_API __attribute__((visibility("default")))

#pragma once

// Interface classes that cross library boundaries keep default visibility, so that their type_info and
// vtable symbols are shared and dynamic_cast works between libraries built with hidden visibility.
#define ZU_INTERFACE __attribute__((visibility("default")))

#pragma once

// The plain C exports of ZuContainersLib; everything else in the library stays hidden.
#define ZU_CONTAINERS_API __attribute__((visibility("default")))

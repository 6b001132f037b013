#pragma once
#include "platform/core/Resources.h"

// A good template and the identifier the goods it makes carry.
struct GoodPrefab {
    int objectID = 0;
    jam::Template make;
};

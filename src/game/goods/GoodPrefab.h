#pragma once
#include "platform/core/Resources.h"

namespace jam::game::goods {

// A good template and the identifier the goods it makes carry.
struct GoodPrefab {
    int objectID = 0;
    jam::Template make;
};

}  // namespace jam::game::goods

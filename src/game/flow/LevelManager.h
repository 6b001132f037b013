#pragma once
#include "platform/core/Component.h"

namespace jam::game::flow {

// A marker on a level template's root; it has no behaviour.
class LevelManager : public jam::Component {};

}  // namespace jam::game::flow

#pragma once
#include "platform/core/Component.h"

// A marker on a level template's root; it has no behaviour.
class LevelManager : public jam::Component {};

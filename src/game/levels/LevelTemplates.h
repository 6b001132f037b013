#pragma once
#include <string>

namespace jam {
class Object;
}

namespace jam::game {

// Registers the level templates "Level0" to "Level24", each built when instantiated from its
// level file by the kind the file names, and every kind's pictures and sounds.
void RegisterLevelTemplates();

// Reads "levels/level_<n>.json" and builds it by its kind. A missing or bad file logs an error
// naming the file and the fault, and builds nothing.
jam::Object* BuildLevelFromAsset(int n, jam::Object* parent = nullptr);

}  // namespace jam::game

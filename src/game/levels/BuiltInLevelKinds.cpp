#include "game/levels/LevelKind.h"

namespace jam::game {

// Each kind lives in its own file and is added here with one line.
void RegisterGoodsLevelKind();

void RegisterBuiltInLevelKinds() {
    RegisterGoodsLevelKind();
}

}  // namespace jam::game

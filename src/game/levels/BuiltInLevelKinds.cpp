#include "game/levels/LevelKind.h"

namespace jam::game {

// Each kind lives in its own file and is added here with one line.
void RegisterGoodsLevelKind();
void RegisterGridLevelKind();

void RegisterBuiltInLevelKinds() {
    RegisterGoodsLevelKind();
    RegisterGridLevelKind();
}

}  // namespace jam::game

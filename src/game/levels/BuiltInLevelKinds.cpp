#include "game/levels/LevelKind.h"

namespace jam::game {

// Each kind lives in its own file and is added here with one line.
void RegisterGoodsLevelKind();
void RegisterGridLevelKind();
void RegisterCarsLevelKinds();

void RegisterBuiltInLevelKinds() {
    RegisterGoodsLevelKind();
    RegisterGridLevelKind();
    RegisterCarsLevelKinds();
}

}  // namespace jam::game

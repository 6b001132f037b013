#include "platform/core/Engine.h"

int main() {
    jam::Engine engine;
    engine.Step(1.f / 60.f);
    return 0;
}

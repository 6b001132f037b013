#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace jam::shell {

// The first component of a kind anywhere in the active scene, inactive objects included.
template <class T>
T* FindInActiveScene() {
    for (auto& root : jam::Engine::Current().scenes().active().roots())
        if (T* t = root->GetComponentInChildren<T>(true)) return t;
    return nullptr;
}

}  // namespace jam::shell

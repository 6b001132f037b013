#pragma once
#include "platform/core/Engine.h"

namespace jam {

// State that belongs to a run of the game rather than to the process: each engine (each run,
// each test) starts with a fresh T, made on first use and gone with the engine, so nothing
// needs resetting by hand. T is a plain struct whose member initialisers are its start.
template <class T>
struct PerEngineState : EngineService {
    T value{};
};

template <class T>
T& PerEngine() {
    return Engine::Current().Service<PerEngineState<T>>().value;
}

}  // namespace jam

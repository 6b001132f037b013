/*
 * Holds the AdColony ids in an engine service, so they live as long as the engine.
 */
#include "ads/Constants.h"

#include "platform/core/Engine.h"

namespace jam::ads {

namespace {
struct ConstantsService : EngineService {
    Constants constants;
};
}  // namespace

Constants& Constants::Get() {
    return Engine::Current().Service<ConstantsService>().constants;
}

}  // namespace jam::ads

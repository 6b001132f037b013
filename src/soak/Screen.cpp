/*
 * Answers questions about the current screen by searching the running engine's components: which
 * controls can be pressed, where they are, which level, ad or dialogues are up. Controls are
 * searched afresh on each call, while goods and dialogues are kept for the frame because several
 * checks ask for them after the same step.
 */
#include "soak/Screen.h"

#include "game/goods/DragObject.h"
#include "game/levels/LevelKind.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/SdkRegistry.h"
#include "platform/sdk/TestNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "shell/UiKit.h"

namespace jam::soak {

namespace {

template <class T>
std::vector<T*> Live() {
    std::vector<T*> out;
    auto& scenes = jam::Engine::Current().scenes();
    jam::Scene* active = &scenes.active();
    jam::Scene* kept = &scenes.persistent();
    for (T* b : jam::Object::FindComponents<T>()) {
        jam::Object& o = b->gameObject();
        if (!o.activeInHierarchy() || !b->enabled() || !b->IsInteractable()) continue;
        // An object can be active and enabled in a scene that is neither the current one nor the
        // persistent one; such a control is left out.
        if (o.scene() != active && o.scene() != kept) continue;
        out.push_back(b);
    }
    return out;
}

}  // namespace

std::vector<jam::Button*> LiveButtons() {
    return Live<jam::Button>();
}

std::vector<jam::Toggle*> LiveToggles() {
    return Live<jam::Toggle>();
}

jam::Button* LiveButtonNamed(const std::string& name) {
    for (jam::Button* b : LiveButtons())
        if (b->gameObject().name == name) return b;
    return nullptr;
}

// A control without a RectTransform gives a default Vec2, which a caller cannot tell from a real
// position.
Vec2 ControlCentre(const jam::Selectable& b) {
    auto* rt = b.GetComponent<jam::RectTransform>();
    return rt ? rt->ScreenCenter() : Vec2{};
}

Vec2 ButtonCentre(const jam::Button& b) {
    return ControlCentre(b);
}

const game::LevelKind* LevelInPlay() {
    // A kind may have no inPlay function, so it is tested before the call. The result points into
    // the LevelKinds table; it is not a copy.
    for (auto& kind : game::LevelKinds())
        if (kind.inPlay && kind.inPlay()) return &kind;
    return nullptr;
}

bool AdShown() {
    auto* net = jam::sdk::Sdks().testNetwork();
    return net && net->overlayShown();
}

Vec2 ScreenSize() {
    auto& r = jam::Engine::Current().Service<jam::Renderer>();
    return {static_cast<float>(r.screenWidth), static_cast<float>(r.screenHeight)};
}

namespace {
// Asked by several checks after each step: read once a frame.
struct Dialogues : jam::EngineService {
    std::vector<jam::Object*> shown;
    // No real frame has this number, so the first call on an engine searches. As a service, the
    // list belongs to its engine and does not carry over to the next session.
    uint64_t frame = ~0ull;
};
struct GoodsSeen : jam::EngineService {
    std::vector<game::goods::DragObject*> goods;
    uint64_t frame = ~0ull;
};
}  // namespace

// The first call in a frame fixes the list: a good created later in that frame appears in the next
// one. The returned reference is refilled then, so it should not be held across frames.
const std::vector<game::goods::DragObject*>& Goods() {
    jam::Engine& e = jam::Engine::Current();
    GoodsSeen& g = e.Service<GoodsSeen>();
    if (e.frameCount() != g.frame) {
        g.frame = e.frameCount();
        g.goods = jam::Object::FindComponents<game::goods::DragObject>();
    }
    return g.goods;
}

// The objects listed are those carrying the dialogue's backdrop; an inactive one is a dialogue
// that is not up.
const std::vector<jam::Object*>& ShownDialogues() {
    jam::Engine& e = jam::Engine::Current();
    Dialogues& d = e.Service<Dialogues>();
    if (e.frameCount() == d.frame) return d.shown;
    d.frame = e.frameCount();
    d.shown.clear();
    for (auto* b : jam::Object::FindComponents<jam::shell::UiKit::DialogueBackdrop>())
        if (b->gameObject().activeInHierarchy()) d.shown.push_back(&b->gameObject());
    return d.shown;
}

}  // namespace jam::soak

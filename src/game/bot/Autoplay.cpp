#include "game/bot/Autoplay.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "game/levels/LevelBot.h"
#include "game/levels/LevelKind.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/sdk/SdkRegistry.h"
#include "platform/sdk/TestNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace jam::game {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Earlier words win: a help screen's Got it first, then the dialogues from the topmost down (the
// ad notices: a notice over privacy over information over update; the rating prompt's Not now,
// an exit dialogue's No), then a dialogue over the screen (a reward to claim, a life to earn by
// video, then its close), then a result screen's Next beats its Home.
int Rank(const std::string& name) {
    static const char* const kWords[] = {
        "gotit",  "okdialogue", "acceptprivacy", "doneinformation", "notnowupdate",
        "notnow", "exitno",     "claim",         "videolife",       "close",
        "next",   "retry",      "restart",       "continue",        "play"};
    std::string n = Lower(name);
    for (int i = 0; i < static_cast<int>(std::size(kWords)); ++i)
        if (n.find(kWords[i]) != std::string::npos) return i;
    return -1;
}

// Up to this rank a dialogue waits for its button; the level bot stays off meanwhile.
constexpr int kGotItRank = 6;  // "exitno"

void Collect(jam::Object* o, jam::Button*& best, int& bestRank) {
    if (!o->activeSelf()) return;
    if (auto* b = o->GetComponent<jam::Button>(); b && b->enabled() && b->IsInteractable()) {
        int r = Rank(o->name);
        if (r >= 0 && (bestRank < 0 || r < bestRank)) best = b, bestRank = r;
    }
    for (int i = 0; i < o->childCount(); ++i) Collect(o->GetChild(i), best, bestRank);
}

}  // namespace

Autoplay* Autoplay::Install() {
    jam::game::RegisterBuiltInLevelKinds();
    jam::Object* o = jam::Object::Create("Autoplay");
    jam::Object::DontDestroyOnLoad(o);
    jam::Log::Info("Autoplay on");
    return o->AddComponent<Autoplay>();
}

void Autoplay::Update() {
    if (pendingUp_) {
        pendingUp_ = false;
        jam::GetInput().PushPointer(jam::PointerEvent::Type::Up, 0, upAt_);
        return;
    }
    // A shown ad takes every press until it is closed: tap its close button once it appears.
    if (auto* net = jam::sdk::Sdks().testNetwork(); net && net->overlayShown()) {
        auto close = net->closeButton();
        wait_ += jam::Time::unscaledDeltaTime();
        if (close.x >= 0 && wait_ >= tapEverySeconds) {
            wait_ = 0;
            Tap({close.cx(), close.cy()}, "the ad's close button");
        }
        return;
    }
    const jam::game::LevelKind* inLevel = nullptr;
    for (auto& kind : jam::game::LevelKinds())
        if (kind.inPlay && kind.inPlay()) inLevel = &kind;
    jam::Object* botObject = jam::Object::Find("Autoplay/LevelBot");
    if (inLevel && !HelpShown()) {
        if (!botObject) {
            botObject = jam::Object::Create("LevelBot", &gameObject());
            inLevel->addBot(*botObject);
        }
        return;
    }
    if (botObject) {
        botObject->SetParent(nullptr);
        jam::Object::Destroy(botObject);
    }
    wait_ += jam::Time::unscaledDeltaTime();
    if (wait_ < tapEverySeconds) return;
    wait_ = 0;
    jam::Button* best = nullptr;
    int rank = -1;
    for (auto& root : jam::Engine::Current().scenes().active().roots())
        Collect(root.get(), best, rank);
    if (!best) return;
    auto* rt = best->GetComponent<jam::RectTransform>();
    if (!rt) return;
    Tap(rt->ScreenCenter(), best->gameObject().name);
}

bool Autoplay::HelpShown() const {
    jam::Button* best = nullptr;
    int rank = -1;
    for (auto& root : jam::Engine::Current().scenes().active().roots())
        Collect(root.get(), best, rank);
    return best && rank <= kGotItRank;
}

void Autoplay::Tap(jam::Vec2 p, const std::string& what) {
    jam::GetInput().PushPointer(jam::PointerEvent::Type::Down, 0, p);
    // The release follows on the next frame, like a finger's tap.
    pendingUp_ = true;
    upAt_ = p;
    ++taps;
    jam::Log::Info("Autoplay taps " + what);
}

}  // namespace jam::game

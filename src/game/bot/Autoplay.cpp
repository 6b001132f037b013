#include "game/bot/Autoplay.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

#include "game/flow/GameManager.h"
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

using jam::game::flow::Managers::GameManager;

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

// Where an object stands in its scene's depth-first order: its root's index, then the sibling
// index of each object on the way down to it. A parent comes before its children.
std::vector<int> TreeOrder(const jam::Object& o) {
    std::vector<int> path;
    for (const jam::Object* p = &o; p; p = p->parent()) path.push_back(p->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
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
    // A lost level waits for its fail screen's buttons (Retry), not for the board.
    if (auto* gm = GameManager::Instance.get(); gm && gm->isAnyFailScreenActive())
        inLevel = nullptr;
    jam::Object* botObject = bot_.get();
    if (inLevel && !HelpShown()) {
        // The pause screen's RESUME, or first, from its "Leave level?", KEEP PLAYING.
        jam::Button* resume = LiveButton("Resume");
        if (!resume) resume = LiveButton("KeepPlaying");
        paused_ = resume && resume == pausedOn_ ? paused_ + jam::Time::unscaledDeltaTime() : 0;
        pausedOn_ = resume;
        if (resume && paused_ >= resumeAfterSeconds) {
            paused_ = 0;
            if (auto* rt = resume->GetComponent<jam::RectTransform>())
                Tap(rt->ScreenCenter(), resume->gameObject().name);
            return;
        }
        if (!botObject) {
            botObject = jam::Object::Create("LevelBot", &gameObject());
            inLevel->addBot(*botObject);
            bot_ = botObject;
        }
        return;
    }
    if (botObject) {
        botObject->SetParent(nullptr);
        jam::Object::Destroy(botObject);
        bot_.reset();
    }
    wait_ += jam::Time::unscaledDeltaTime();
    if (wait_ < tapEverySeconds) return;
    wait_ = 0;
    int rank = -1;
    jam::Button* best = BestButton(rank);
    if (!best) return;
    auto* rt = best->GetComponent<jam::RectTransform>();
    if (!rt) return;
    Tap(rt->ScreenCenter(), best->gameObject().name);
}

namespace {
// A button counts when its object and all above it are active in the active scene, it is its
// object's button, enabled and interactable.
bool Pressable(jam::Button* b, const jam::Scene* active) {
    jam::Object& o = b->gameObject();
    return o.scene() == active && o.activeInHierarchy() && o.GetComponent<jam::Button>() == b &&
           b->enabled() && b->IsInteractable();
}
}  // namespace

jam::Button* Autoplay::LiveButton(const std::string& name) {
    const jam::Scene* active = &jam::Engine::Current().scenes().active();
    for (jam::Button* b : jam::Object::FindComponents<jam::Button>())
        if (b->gameObject().name == name && Pressable(b, active)) return b;
    return nullptr;
}

jam::Button* Autoplay::BestButton(int& bestRank) {
    // Asked every frame in a level: the engine's list of buttons spares a walk of the scene.
    // Of the pressable buttons, the lowest rank wins, and of equal ranks the one met first in
    // the scene's depth-first order.
    const jam::Scene* active = &jam::Engine::Current().scenes().active();
    jam::Button* best = nullptr;
    bestRank = -1;
    for (jam::Button* b : jam::Object::FindComponents<jam::Button>()) {
        if (!Pressable(b, active)) continue;
        jam::Object& o = b->gameObject();
        int r = RankOf(o.name);
        if (r < 0 || (bestRank >= 0 && r > bestRank)) continue;
        if (r == bestRank && TreeOrder(best->gameObject()) < TreeOrder(o)) continue;
        best = b;
        bestRank = r;
    }
    return best;
}

int Autoplay::RankOf(const std::string& name) {
    auto it = ranks_.find(name);
    if (it == ranks_.end()) it = ranks_.emplace(name, Rank(name)).first;
    return it->second;
}

bool Autoplay::HelpShown() {
    int rank = -1;
    return BestButton(rank) && rank <= kGotItRank;
}

void Autoplay::Tap(jam::Vec2 p, const std::string& what) {
    auto& input = jam::GetInput();
    // The level bot may have left a good held (a dialogue or an ad came up in the middle of its
    // drag): the finger lifts where it is before it presses again, as a hand would.
    bool held = input.GetMouseButton(0) && !input.GetMouseButtonUp(0);
    jam::Vec2 at = input.mousePosition();
    for (const auto& e : input.queued())
        if (!e.isKey && e.finger == 0) {
            held = e.type != jam::PointerEvent::Type::Up;
            at = e.pos;
        }
    if (held) input.PushPointer(jam::PointerEvent::Type::Up, 0, at);
    input.PushPointer(jam::PointerEvent::Type::Down, 0, p);
    // The release follows on the next frame, like a finger's tap.
    pendingUp_ = true;
    upAt_ = p;
    ++taps;
    jam::Log::Info("Autoplay taps " + what);
}

}  // namespace jam::game

/*
 * Puts due start-up notices on screen and answers their buttons. Enabled checks sit in a list kept
 * by an engine service, and each Update instantiates its template once its flag in AdInitializer
 * is set and no prompt is open. The flag is reached by reference, so clearing it there ends the
 * notice for later scenes too. Handlers on the dialogues fill in the texts, record notices as seen
 * and leave through Close().
 */
#include "ads/StartupDialogues.h"

#include <algorithm>
#include <vector>

#include "ads/AdInitializer.h"
#include "ads/AdPrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefKey.h"
#include "ui/PromptView.h"

namespace jam::ads {

namespace {

// The checks of the scenes loaded now.
struct StartupChecks : EngineService {
    std::vector<Ref<StartupDialogueCheck>> live;
};

// Drops the handles of destroyed checks on each access, so callers can dereference what is left.
std::vector<Ref<StartupDialogueCheck>>& Live() {
    auto& live = Engine::Current().Service<StartupChecks>().live;
    std::erase_if(live, [](const Ref<StartupDialogueCheck>& r) { return !r; });
    return live;
}

}  // namespace

void StartupDialogueCheck::OnEnable() {
    Live().emplace_back(this);
}

void StartupDialogueCheck::OnDisable() {
    std::erase_if(Live(), [this](const Ref<StartupDialogueCheck>& r) { return r.get() == this; });
}

// A check without a template doesn't count, so it can't hold back other prompts. The second Live()
// call finds nothing left to erase, so both iterators stay valid.
bool StartupDialogueCheck::AnyDue() {
    return std::any_of(Live().begin(), Live().end(), [](const Ref<StartupDialogueCheck>& r) {
        return r->Due() && r->Dialogue() && !r->Instance();
    });
}

void StartupDialogueCheck::Update() {
    bool& due = Due();
    if (!due || Instance()) return;
    if (ui::PromptView::AnyOpen()) return;  // its turn comes when the prompt on screen goes
    if (!Dialogue()) {
        // Stays due: a later screen that has the dialogue still shows it.
        if (!warned_) Log::Warning(std::string("No ") + What() + " in this scene; it stays due");
        warned_ = true;
        return;
    }
    Instance() = Resources::Instantiate(Dialogue());
    if (!Instance()) return;
    // Cleared only once an instance exists; after a failed instantiation the next Update tries
    // again.
    due = false;
    Log::Info(std::string("Showing the ") + What());
}

bool& UpdateDialogueShowTest::Due() {
    return AdInitializer::Shared().WillShowUpdateDialogueOnMainMenu;
}

bool& InformationDialogueCheck::Due() {
    return AdInitializer::Shared().WillShowInformationDialogue;
}

bool& PrivacyPolicyCheck::Due() {
    return AdInitializer::Shared().WillShowPrivacyDialogue;
}

// The button methods call this last, as it destroys the object that holds the handler.
void StartupDialogueHandler::Close() {
    Engine::Current().SetTimeScale(1);
    Object::Destroy(&object());
}

void UpdateDialogueHandler::Start() {
    if (UpdateText) UpdateText->text = AdInitializer::Shared().UpdateDialogueText;
}

void UpdateDialogueHandler::UpdateButtonPress() {
    AdInitializer::RateUsButtonPress();
    Close();
}

void InformationDialogueHandler::Start() {
    const auto& s = AdInitializer::Shared();
    if (Text) Text->text = s.InformationDialogueText;
    if (Heading) Heading->text = s.InformationDialogueHeading;
    // Recorded when the dialogue starts, so quitting with it open still counts as seen.
    std::string key = AdInitializer::InformationVersionKey();
    PrefKey<int>{key.c_str(), 0}.Set(1);
}

void PrivacyPolicyHandler::Start() {
    if (Text) Text->text = AdInitializer::Shared().PrivacyDialogueText;
    keys::PrivacyPolicy.Set(1);
}

void PrivacyPolicyHandler::PrivacyButtonPress() {
    AdInitializer::PrivacyPolicyButtonPress();
    Close();
}

}  // namespace jam::ads

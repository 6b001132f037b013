#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/ui/Text.h"

// The update, information and privacy dialogues that the ad settings document asks for, and
// the check components that put a due one on screen. Start-up decides once per process which
// are due; each check creates its dialogue the first time it finds it due and the template
// exists, so each dialogue shows at most once per process. They come one at a time: a due one
// waits while another prompt (`ui::PromptView`) is on screen.
namespace jam::ads {

class StartupDialogueCheck : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // A notice of this scene waits its turn: the other prompts (the daily reward) wait for it.
    static bool AnyDue();

protected:
    virtual bool& Due() = 0;
    virtual const Template& Dialogue() const = 0;
    virtual Ref<Object>& Instance() = 0;
    virtual const char* What() const = 0;

private:
    bool warned_ = false;
};

class UpdateDialogueShowTest : public StartupDialogueCheck {
public:
    Template UpdateDialogue;
    Ref<Object> UpdateDialogueInstance;

protected:
    bool& Due() override;
    const Template& Dialogue() const override { return UpdateDialogue; }
    Ref<Object>& Instance() override { return UpdateDialogueInstance; }
    const char* What() const override { return "update dialogue"; }
};

class InformationDialogueCheck : public StartupDialogueCheck {
public:
    Template InformationDialogue;
    Ref<Object> InformationDialogueInstance;

protected:
    bool& Due() override;
    const Template& Dialogue() const override { return InformationDialogue; }
    Ref<Object>& Instance() override { return InformationDialogueInstance; }
    const char* What() const override { return "information dialogue"; }
};

class PrivacyPolicyCheck : public StartupDialogueCheck {
public:
    Template PrivacyDialogue;
    Ref<Object> PrivacyDialogueInstance;

protected:
    bool& Due() override;
    const Template& Dialogue() const override { return PrivacyDialogue; }
    Ref<Object>& Instance() override { return PrivacyDialogueInstance; }
    const char* What() const override { return "privacy dialogue"; }
};

// Closing a dialogue puts the game's time back to normal speed and removes the dialogue.
class StartupDialogueHandler : public Component {
protected:
    void Close();
};

class UpdateDialogueHandler : public StartupDialogueHandler {
public:
    Ref<jam::Text> UpdateText;
    void Start() override;
    void UpdateButtonPress();  // the store page of the game, then close
    void NotNowButtonPressed() { Close(); }
    void Done() { Close(); }
};

class InformationDialogueHandler : public StartupDialogueHandler {
public:
    Ref<jam::Text> Text;
    Ref<jam::Text> Heading;
    void Start() override;  // also marks this information version as seen
    void DoneInformation() { Close(); }
};

class PrivacyPolicyHandler : public StartupDialogueHandler {
public:
    Ref<jam::Text> Text;
    void Start() override;      // also marks the privacy notice as seen
    void PrivacyButtonPress();  // the privacy policy page, then close
    void Done() { Close(); }
};

}  // namespace jam::ads

#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shell/DisplayRotation.h"
#include "ui/UIFade.h"

namespace jam {
class Text;
}

namespace jam::shell {

// Rotates the loading screen's tips, fading out and in between them.
class TextChangerDisplay : public jam::Component {
public:
    DisplayType displayType = DisplayType::Sequential;
    std::vector<std::string> texts;
    float DelayPerText = 5.f;
    bool DontAnimateIfSingle = true;
    std::vector<bool> Checked;
    bool FreeBit = false;
    int HelpIndex = -1;
    jam::Ref<jam::Text> Display;
    jam::Ref<ui::UIFade> Fade;

    void ChangeText();
    void Start() override;

private:
    void ShowNext();
    DisplayRotation rotation;
};

// Rotates the loading screen's pictures: the children of its object, one shown at a time.
class ChildEnablerDisplay : public jam::Component {
public:
    DisplayType displayType = DisplayType::Sequential;
    std::vector<jam::Ref<jam::Object>> Objects;
    float DelayPerObject = 5.f;
    bool DontAnimateIfSingleObject = true;
    std::vector<bool> Checked;
    bool FreeBit = false;
    int LastObjectIndex = -1;
    jam::Ref<ui::UIFade> Fade;

    void ChangeObject();
    void Start() override;

private:
    void ShowNext();
    DisplayRotation rotation;
};

}  // namespace jam::shell

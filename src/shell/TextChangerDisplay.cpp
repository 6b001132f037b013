/*
 * Rotates a list of texts and a set of child objects by the same scheme. Start resets a
 * DisplayRotation to the entry count, schedules the repeating change when Rotates allows it and
 * shows the first entry at once. Each change fades out, waits a second, then fades in and shows
 * the next entry. ShowNext copies the rotation's state into the public fields.
 */
#include "shell/TextChangerDisplay.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

using jam::ui::UIFade;

namespace jam::shell {

namespace {

// Whether an entry list rotates at all. An empty list has nothing to show, and in random order
// one entry can never be followed by a different one, so neither is scheduled.
bool Rotates(int count, bool dontAnimateIfSingle, DisplayType type) {
    if (count == 0) return false;
    if (count == 1) return !dontAnimateIfSingle && type == DisplayType::Sequential;
    return true;
}

}  // namespace

void TextChangerDisplay::Start() {
    if (!Display) Display = GetComponent<jam::Text>();
    if (!Fade) Fade = GetComponent<UIFade>();
    int count = static_cast<int>(texts.size());
    rotation.displayType = displayType;
    rotation.Reset(count);
    if (count == 0) jam::Log::Warning("TextChangerDisplay on '" + object().name + "' has no texts");
    if (Rotates(count, DontAnimateIfSingle, displayType))
        InvokeRepeating("ChangeText", DelayPerText, DelayPerText, [this] { ChangeText(); });
    ShowNext();
}

void TextChangerDisplay::ChangeText() {
    if (auto* f = Fade.get()) f->FadeOut();
    // The swap waits a second to leave time for the fade-out, so DelayPerText should stay above
    // that.
    Invoke(1.f, [this] {
        if (auto* f = Fade.get()) f->FadeIn();
        ShowNext();
    });
}

void TextChangerDisplay::ShowNext() {
    int i = rotation.Next(static_cast<int>(texts.size()));
    HelpIndex = i;
    Checked = rotation.Checked;
    FreeBit = rotation.FreeBit;
    // A negative index means there is nothing to show, and the text stays as it was.
    if (i < 0) return;
    if (auto* t = Display.get()) t->text = texts[i];
}

void ChildEnablerDisplay::Start() {
    if (!Fade) Fade = GetComponent<UIFade>();
    // The list is rebuilt from the children, so entries set beforehand are dropped.
    Objects.clear();
    for (int i = 0; i < object().childCount(); ++i) Objects.emplace_back(object().GetChild(i));
    for (auto& o : Objects)
        if (o) o->SetActive(false);
    int count = static_cast<int>(Objects.size());
    rotation.displayType = displayType;
    rotation.Reset(count);
    if (count == 0)
        jam::Log::Warning("ChildEnablerDisplay on '" + object().name + "' has no pictures");
    if (Rotates(count, DontAnimateIfSingleObject, displayType))
        InvokeRepeating("ChangeObject", DelayPerObject, DelayPerObject, [this] { ChangeObject(); });
    ShowNext();
}

void ChildEnablerDisplay::ChangeObject() {
    if (auto* f = Fade.get()) f->FadeOut();
    Invoke(1.f, [this] {
        if (auto* f = Fade.get()) f->FadeIn();
        ShowNext();
    });
}

void ChildEnablerDisplay::ShowNext() {
    // The previous picture is hidden before the next is chosen, so when the same index comes again
    // its picture still ends up shown.
    if (LastObjectIndex >= 0 && LastObjectIndex < static_cast<int>(Objects.size()))
        if (auto* o = Objects[LastObjectIndex].get()) o->SetActive(false);
    int i = rotation.Next(static_cast<int>(Objects.size()));
    LastObjectIndex = i;
    Checked = rotation.Checked;
    FreeBit = rotation.FreeBit;
    if (i < 0) return;
    if (auto* o = Objects[i].get()) o->SetActive(true);
}

}  // namespace jam::shell

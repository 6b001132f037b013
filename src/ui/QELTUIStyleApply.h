#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/QELTUIStyle.h"

namespace jam {
class Object;
class Selectable;
}  // namespace jam

namespace jam::ui {

// Puts one style of the current style file onto the control on its object: Type names the
// kind of control and selectedStyleIndex the style in that kind's list. A style is applied
// when the control is built (ApplyUIStyle); when the component starts, the style's sound is
// connected to the control's events (a click, a toggle, slider, scroll bar, drop-down or scroll
// view change, an input field's typing on Source1 and its end of edit on Source2). An index that is
// negative or past the end of the list leaves the control as it is.
class QELTUIStyleApply : public Component {
public:
    UIComponentType Type = UIComponentType::Text;
    int selectedStyleIndex = 0;
    std::vector<std::string> selectedStyleNames;  // every style of Type, refreshed on apply
    Ref<AudioSource> Source1;                     // the control's event sound
    Ref<AudioSource> Source2;                     // an input field's end-of-edit sound

    // Applies the selected style of Type from the current style file.
    void ApplyUIStyle();
    void ApplyUIStyle(const QELTUIStyle& style);

    void ApplyRectTransformStyles(const QELTUIStyle& style);
    void ApplyTextStyles(const QELTUIStyle& style);
    void ApplyImageStyles(const QELTUIStyle& style);
    void ApplyButtonStyles(const QELTUIStyle& style);
    void ApplyToggleStyles(const QELTUIStyle& style);
    void ApplySliderStyles(const QELTUIStyle& style);
    void ApplyScrollBarStyles(const QELTUIStyle& style);
    // The options are replaced by the style's list whether or not optionsList_sync is set.
    void ApplyDropDownStyles(const QELTUIStyle& style);
    void ApplyInputFieldStyles(const QELTUIStyle& style);
    void ApplyScrollRectStyles(const QELTUIStyle& style);

    // Whether the last application gave the control a sound of its own, so a builder does not
    // add a second click.
    bool HasStyleSound() const { return Source1.get() != nullptr; }

    // Logs "You have clicked the button!" and plays the source; a source that is unset or
    // destroyed is skipped.
    static void PlayAudio(AudioSource* source);

    void Start() override;

private:
    void ApplySelectable(const QELTUIStyleComponentSelectable& s, Selectable& control);
    void ApplySound(bool enabled, const QELTUISoundEffectAudioSource& rec,
                    Ref<AudioSource>& source);
    template <class List>
    const typename List::value_type* Pick(const List& list);
};

// Adds a QELTUIStyleApply for the style of that kind and name in the current style file and
// applies it; null (and the control unchanged) when the style file has no style of that name.
QELTUIStyleApply* ApplyNamedStyle(Object* control, UIComponentType kind,
                                  const std::string& stylename);

namespace QELTUtility {
inline constexpr const char* kButtonClickClip = "Sounds/Effects/Clicks/ClickSound";
inline constexpr const char* kBackgroundMusicClip = "Sounds/Music/Background Music";
// The object named "SoundManager", made when there is none.
Object* GetSoundManagerObject();
// A new object of that name under the sound manager, with an audio source.
AudioSource* AddAudioSourceWithName(const std::string& name);
AudioClipPtr GetButtonClickDefaultAudioClip();
AudioClipPtr GetBackgroundMusicDefaultAudioClip();
// The mixer's "Effects" and "Music" groups by name.
std::string GetDefaultAudioMixerGroupEffects();
std::string GetDefaultAudioMixerGroupMusic();
}  // namespace QELTUtility

}  // namespace jam::ui

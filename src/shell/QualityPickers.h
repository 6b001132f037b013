#pragma once
#include <string>
#include <vector>

#include "meta/progress/PrefKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam {
class Dropdown;
class Toggle;
class ToggleGroup;
}  // namespace jam

namespace jam::shell {

// Quality pickers with their own key, "QualityLevel", apart from the settings screen's.
namespace QualityLevelPref {
inline const std::string Key = meta::keys::QualityLevel.name;
inline constexpr int FirstUseLevel = 1;
}  // namespace QualityLevelPref

// A drop-down whose entry index is the quality level.
class QualitySettingsDropDown : public jam::Component {
public:
    jam::Ref<jam::Dropdown> Quality;
    void SetInitialValue();
    void SetValue();
    void ResetToDefault();
    void Start() override;
};

// A row of toggles, one per quality level.
class QualitySettingsToggleGroup : public jam::Component {
public:
    std::vector<jam::Ref<jam::Toggle>> AllToggles;
    jam::Ref<jam::ToggleGroup> toggleGroup;
    int GetSelectedToggleIndex() const;  // -1 when none is on
    void SetInitialValue();
    void SetValue();
    void ResetToDefault();
    void Start() override { SetInitialValue(); }
};

}  // namespace jam::shell

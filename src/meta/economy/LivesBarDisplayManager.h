#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam {
class Object;
class Text;
}  // namespace jam

namespace jam::meta {

// The lives indicator in a screen's header: the count, and either the full look or the time
// to the next life. Refreshed when enabled and then after every frame's updates.
class LivesBarDisplayManager : public Component {
public:
    Ref<Text> LivesCount;
    Ref<Object> LivesFullDisplay;
    Ref<Object> LivesNotFullDisplay;
    Ref<Text> GiveHeartTimeRemaining;

    void Refresh();
    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
};

}  // namespace jam::meta

#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace jam::ui {

// Marks a view the back key closes. While its object is active it sits on the scene's stack of
// open views; the topmost is the one drawn on top (on the canvas of the highest sorting order,
// and of those the one opened last), so a notice still over a dialogue that opened after it is
// closed first. A scene's back-key handler first asks CloseTopmost,
// and only when nothing was open does the key do the scene's own thing (exit dialogue, back to
// the main menu).
class CloseOnBack : public Component {
public:
    // What closing means for this view (resume, not now, close the dialogue). Empty: hide it,
    // through its animated view when it has one.
    std::function<void()> OnBack;
    // A view the player must answer (the privacy notice): while it is the topmost one the back
    // key does nothing at all.
    bool MustAnswer = false;

    void OnEnable() override;
    void OnDisable() override;

    // Closes the topmost open view (or, for one that must be answered, takes the key and does
    // nothing); false when none is open.
    static bool CloseTopmost();
    static bool AnyOpen();

private:
    void Close();
};

// The open views, in the order they opened.
class BackStack : public EngineService {
public:
    std::vector<Ref<CloseOnBack>> open;
};

}  // namespace jam::ui

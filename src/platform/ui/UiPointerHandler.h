#pragma once

namespace jam {

// Marks a component that takes pointer events from the UI. The UI picker hands a press to the
// nearest object, from the graphic under the pointer upward, holding an enabled component with
// this mixin; that object's components then get OnPointerDown/Drag/Up/Click. Game components
// inherit it next to Component:  class Foo : public Component, public UiPointerHandler.
class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
};

}  // namespace jam

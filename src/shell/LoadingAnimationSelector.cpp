/*
 * Keeps one icon active among the tagged children of its object and switches the others off. The
 * choice is applied again on every Update, so a changed index or a newly added icon shows without
 * further calls.
 */
#include "shell/LoadingAnimationSelector.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace jam::shell {

namespace {
const char* const kTag = "AnimatedIcon";
}

int LoadingAnimationSelector::GetLength() const {
    int n = 0;
    for (int i = 0; i < object().childCount(); ++i)
        if (object().GetChild(i)->tag == kTag) ++n;
    return n;
}

void LoadingAnimationSelector::Refresh() {
    names.clear();
    int k = 0;
    for (int i = 0; i < object().childCount(); ++i) {
        jam::Object* c = object().GetChild(i);
        if (c->tag != kTag || c->IsDestroyQueued()) continue;
        names.push_back(c->name);
        // The index counts tagged children only: with a background, icon A and icon B as children,
        // index 1 activates icon B.
        c->SetActive(k == LoadedAnimationIndex);
        ++k;
    }
    // Said once rather than every frame: the screen still works, it only carries spare icons.
    if (k > 1 && !warned) {
        jam::Log::Error("Havent Finalized Loading Screen Animation Yet !!");
        warned = true;
    }
}

void LoadingAnimationSelector::Finalize() {
    int k = 0;
    for (int i = 0; i < object().childCount(); ++i) {
        jam::Object* c = object().GetChild(i);
        if (c->tag != kTag) continue;
        if (k++ != LoadedAnimationIndex) jam::Object::Destroy(c);
    }
}

}  // namespace jam::shell

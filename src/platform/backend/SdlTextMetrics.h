#pragma once
#include "platform/backend/SdlPresenter.h"

namespace jam {

class Engine;

// Puts the fonts text is drawn with behind the engine's TextMetrics, so a text laid out by the
// game wraps where the drawn glyphs end. The fonts open on the first measure. The backends
// install it when they attach.
void InstallSdlTextMetrics(Engine& engine, SdlPresenter::Fonts fonts);

}  // namespace jam

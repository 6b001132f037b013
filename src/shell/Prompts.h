#pragma once

namespace jam::shell {

// Whether a prompt that waits its turn (the rating dialogues, the card gift) may open now: no
// other prompt is up and no full-screen ad is on screen. The game shows one of them at a time,
// the next when the one before has gone.
bool PromptMayOpen();

}  // namespace jam::shell

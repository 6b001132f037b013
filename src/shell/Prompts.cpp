/*
 * Combines live view and ad state, so a waiting caller can poll it.
 */
#include "shell/Prompts.h"

#include "ads/MediationManager.h"
#include "ui/PromptView.h"

namespace jam::shell {

bool PromptMayOpen() {
    return !ui::PromptView::AnyOpen() && !ads::MediationManager::AnyFullScreenAdShowing();
}

}  // namespace jam::shell

/*
 * Keeps the menu counter in per-engine storage and forwards scene changes to QELTSceneManager; the
 * reference returned lets callers count up.
 */
#include "shell/QELTApplication.h"

#include "platform/core/PerEngine.h"
#include "shell/QELTSceneManager.h"

namespace jam::shell {

namespace {
struct MenuVisits {
    int count = 0;
};
}  // namespace

int& QELTApplication::MainMenuDisplayCount() {
    return jam::PerEngine<MenuVisits>().count;
}

void QELTApplication::LoadLevel(const std::string& name) {
    QELTSceneManager::LoadLevel(name);
}

}  // namespace jam::shell

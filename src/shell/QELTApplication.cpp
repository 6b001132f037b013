/*
 * Passes scene changes on to QELTSceneManager, which does the work.
 */
#include "shell/QELTApplication.h"

#include "shell/QELTSceneManager.h"

namespace jam::shell {

void QELTApplication::LoadLevel(const std::string& name) {
    QELTSceneManager::LoadLevel(name);
}

}  // namespace jam::shell

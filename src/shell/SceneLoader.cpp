/*
 * Forwards a scene name unchanged to the application's static LoadLevel.
 */
#include "shell/SceneLoader.h"

#include "shell/QELTApplication.h"

namespace jam::shell {

void SceneLoader::LoadScene(const std::string& name) {
    QELTApplication::LoadLevel(name);
}

}  // namespace jam::shell

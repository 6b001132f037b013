#include "shell/SceneLoader.h"

#include "shell/QELTApplication.h"

void SceneLoader::LoadScene(const std::string& name) { QELTApplication::LoadLevel(name); }

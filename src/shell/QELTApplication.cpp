#include "shell/QELTApplication.h"

#include "shell/QELTSceneManager.h"

void QELTApplication::LoadLevel(const std::string& name) { QELTSceneManager::LoadLevel(name); }

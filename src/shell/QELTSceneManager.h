#pragma once
#include <string>

namespace jam::shell {

// Scene-change entry point: stores the target and opens a loading scene, which loads it.
class QELTSceneManager {
public:
    static void LoadLevel(const std::string& name);
    static void LoadLevel(const std::string& name, const std::string& loadingscenename);
};

}  // namespace jam::shell

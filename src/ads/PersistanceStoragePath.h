#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/device/Paths.h"

namespace jam::ads {

// Records the persistent folder when created, for scenes that show or inspect it.
class PersistanceStoragePath : public Component {
public:
    std::string PPath;
    void Awake() override { PPath = Paths::PersistentDataPath(); }
};

}  // namespace jam::ads

#pragma once
#include <map>
#include <string>

#include "platform/core/Component.h"

namespace jam {

// A small animation controller: named bool parameters that views and behaviours read to pick
// what they show. An unknown parameter reads as false.
class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }

private:
    std::map<std::string, bool> bools_;
};

}  // namespace jam

#pragma once
#include <map>
#include <string>

#include "platform/core/Component.h"

namespace jam {

// A small animation controller: named bool parameters that views and behaviours read to pick
// what they show. An unknown parameter reads as false. A trigger is a parameter that reads true
// until it is taken (ResetTrigger, or by whatever plays it); lastTrigger names the newest.
class Animator : public Component {
public:
    std::string controller;  // the name of the state machine it plays
    std::string avatar;
    bool applyRootMotion = false;
    int updateMode = 0;   // 0 with the frame's time, 1 with physics, 2 unscaled
    int cullingMode = 0;  // 0 always plays

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    void SetTrigger(const std::string& name) {
        bools_[name] = true;
        lastTrigger_ = name;
    }
    void ResetTrigger(const std::string& name) { bools_[name] = false; }
    const std::string& lastTrigger() const { return lastTrigger_; }
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }

private:
    std::map<std::string, bool> bools_;
    std::string lastTrigger_;
};

}  // namespace jam

#pragma once
#include <string>

namespace jam::ads {

// Receives the events that count towards the rating prompt ("StartButtonPress", "GameStart",
// "GameComplete", "GameFail", "MainMenuExit", "GameplayExit"). The rating prompt implements
// it; until one is installed the events are only logged.
class IRatingEventSink {
public:
    virtual ~IRatingEventSink() = default;
    virtual void EventDidOccur(const std::string& eventName) = 0;
};

}  // namespace jam::ads

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::flow {

// The in-level coin counter of a board (coins earned while the level runs). When one exists,
// a win pays its coins as the level reward and the leave-confirmation screen shows them.
class ILevelCoinCounter : public jam::Component {
public:
    virtual float GetLevelCoins() const = 0;
    // The registered counter; none when the board has no such counter.
    static ILevelCoinCounter* Current() { return current_.get(); }

protected:
    // Call when created; the first counter wins while it exists.
    bool RegisterCounter();

private:
    static inline jam::Ref<ILevelCoinCounter> current_;
};

}  // namespace jam::game::flow

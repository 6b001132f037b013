#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "harness/Harness.h"

namespace jam::test {

// A screen of the shapes the game is made for, with the notch and gesture bar a phone of that
// shape has.
struct ScreenShape {
    int w, h;
    friend void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.w << "x" << s.h; }
};

// Every shipped level file opened as the game opens it, on screens from a 9:16 phone to a 9:22
// one and a 3:4 tablet: a suite instantiates it with GameScreens().
class ShippedBoardTest : public EngineTest, public ::testing::WithParamInterface<ScreenShape> {
public:
    struct Level {
        int n;
        std::string kind;  // its kind's name ("goods")
    };
    static std::vector<Level> Levels();
    static std::string Name(const ::testing::TestParamInfo<ScreenShape>& info) {
        return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
    }

protected:
    // A new engine on the parameter's screen, the game registered, level file n opened in the
    // "Gameplay" scene with the help already seen, and `seconds` played.
    void Open(int n, double seconds = 2);
};

inline auto GameScreens() {
    return ::testing::Values(ScreenShape{1080, 1920}, ScreenShape{1080, 2400},
                             ScreenShape{1080, 2640}, ScreenShape{1536, 2048});
}

}  // namespace jam::test

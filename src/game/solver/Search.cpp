#include "game/solver/Search.h"

namespace jam::game::search {

const char* VerdictName(Verdict v) {
    switch (v) {
        case Verdict::Proven:
            return "proven";
        case Verdict::Bounded:
            return "bounded";
        case Verdict::NoWin:
            return "no win exists";
        case Verdict::Unknown:
            return "unknown";
    }
    return "unknown";
}

}  // namespace jam::game::search

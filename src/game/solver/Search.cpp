/*
 * Turns search verdicts into text and measures the processor time of a thread.
 */
#include "game/solver/Search.h"

#include <ctime>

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
    // Reached only by a value outside the enumerators.
    return "unknown";
}

double ProcessorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // 2 seconds and 500,000,000 nanoseconds give 2.5; compare readings from the same thread only.
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace jam::game::search

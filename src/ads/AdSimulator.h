#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "ads/AdvertisementType.h"

namespace jam::ads {

struct AdSimOptions {
    std::optional<std::string> documentText;  // none: the built-in document
    std::string documentLabel = "built-in";
    // One event per line: "GameComplete", or "125.5 GameComplete" for an event at 125.5 s
    // after start; "Banner" asks for a banner; "#" starts a comment.
    std::string eventsText;
    uint64_t seed = 1;
    std::optional<float> delay;  // none: the document's delay, else the settings default
    double defaultFailureRate = 0;
    std::map<AdvertisementType, double> failureRates;
    bool verbose = false;  // echo the policy's own log lines under each event
};

// Runs the game's ad event policy over a list of events on a fresh engine whose folders are
// empty temporary ones, and prints what it decided for each event and a summary. Returns the
// process exit status: 0, or 1 when the document was refused or a line could not be used.
int RunAdSimulation(const AdSimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace jam::ads

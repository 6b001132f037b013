// adsim: tries an ad settings document against a list of ad events with the game's own ad
// event policy, and prints what it decided for each event and each network's share.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdSimulator.h"
#include "ads/AdText.h"
#include "platform/device/AtomicFile.h"

// Gathers every input into AdSimOptions before the simulation starts, so a bad argument produces
// no partial report. An unreadable file ends with 1 and a malformed --fail with 2; otherwise the
// simulation's own result is the exit code.
int main(int argc, char** argv) {
    using namespace jam::ads;
    CLI::App app{
        "Runs the game's ad event policy over a list of ad events and prints its decisions"};
    std::string documentPath, eventsPath;
    uint64_t seed = 1;
    float delay = 0;
    std::vector<std::string> failures;
    bool verbose = false;
    app.add_option("--document", documentPath, "ad settings document (default: the built-in one)");
    app.add_option("--events", eventsPath, "ad events, one per line: [SECONDS] EVENT, or Banner")
        ->required();
    app.add_option("--seed", seed, "seed of the policy's rolls and of the simulated networks");
    auto* delayOption = app.add_option("--delay", delay,
                                       "minimum seconds between two ads (default: the document's)");
    app.add_option(
        "--fail", failures,
        "NETWORK=RATE: share of requests that network fails, 0 to 1; all=RATE for every network");
    app.add_flag("--verbose", verbose, "print the policy's own log lines under each event");
    CLI11_PARSE(app, argc, argv);

    AdSimOptions options;
    options.seed = seed;
    options.verbose = verbose;
    // The option converts to true only when it was given on the command line, so an explicit
    // --delay 0 overrides the document while leaving the flag out does not.
    if (*delayOption) options.delay = delay;
    if (!documentPath.empty()) {
        // Read past the parser's limit so that an oversized document is refused with its reason.
        auto text = jam::ReadFile(documentPath);
        if (!text) {
            std::error_code ec;
            // The error_code overloads keep a failed file query from throwing. The extra hint
            // appears only for a path that exists but is something else, such as a directory.
            const bool plain = std::filesystem::is_regular_file(documentPath, ec);
            std::cerr << "adsim: cannot read " << documentPath
                      << (plain || !std::filesystem::exists(documentPath, ec)
                              ? ""
                              : " (not a regular file)")
                      << "\n";
            return 1;
        }
        options.documentText = *text;
        options.documentLabel = documentPath;
    }
    auto events = jam::ReadFile(eventsPath);
    if (!events) {
        std::cerr << "adsim: cannot read " << eventsPath << "\n";
        return 1;
    }
    options.eventsText = *events;
    for (const std::string& f : failures) {
        auto eq = f.find('=');
        // A missing '=' and an unparsable number both end as an empty rate, so the test below
        // handles them together. For all=0.25 the rate is 0.25; both 0 and 1 are accepted.
        auto rate = eq == std::string::npos ? std::nullopt : text::ParseDecimal(f.substr(eq + 1));
        if (!rate || *rate < 0 || *rate > 1) {
            std::cerr << "adsim: --fail expects NETWORK=RATE with RATE from 0 to 1, not '" << f
                      << "'\n";
            return 2;
        }
        std::string network = f.substr(0, eq);
        if (text::EqualsFolded(network, "all")) {
            options.defaultFailureRate = *rate;
            continue;
        }
        AdvertisementType t = AdvertisementTypeFromName(network);
        // The lookup yields a type even for an unknown name, so the type is turned back into its
        // name and compared with what was typed.
        if (!text::EqualsFolded(network, AdvertisementTypeName(t))) {
            std::cerr << "adsim: '" << network << "' is not an ad network\n";
            return 2;
        }
        // A network named twice keeps its last rate.
        options.failureRates[t] = *rate;
    }
    return RunAdSimulation(options, std::cout, std::cerr);
}

#pragma once
#include <memory>

namespace jam::game::flow {

// The level reports of the three analytics services, as the level flow sends them: the event
// analytics, the game analytics progression and, when its reporter exists, attribution. The
// default goes to the reporters that live for the process; a test puts its own in to see every
// report.
class ILevelReports {
public:
    enum class Kind { Start, Complete, Fail };
    virtual ~ILevelReports() = default;

    virtual void ReportEvent(Kind kind, int levelNumber) = 0;        // event analytics
    virtual void ReportProgression(Kind kind, int levelNumber) = 0;  // game analytics
    // Attribution, skipped when that reporter does not exist.
    virtual void ReportAttribution(Kind kind, int levelNumber) = 0;

    // The reporters of this run of the game (each engine starts with the analytics reporters).
    static ILevelReports& Current();
    // Replaces the reporters in use; null puts the analytics reporters back.
    static void Use(std::shared_ptr<ILevelReports> reports);
};

}  // namespace jam::game::flow

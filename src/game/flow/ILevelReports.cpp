#include "game/flow/ILevelReports.h"

#include <string>

#include "platform/core/Log.h"

// Until the shell plugs in the analytics reporters, each report goes to the log.
namespace {

const char* KindName(ILevelReports::Kind k) {
    switch (k) {
        case ILevelReports::Kind::Start: return "start";
        case ILevelReports::Kind::Complete: return "complete";
        case ILevelReports::Kind::Fail: return "fail";
    }
    return "?";
}

class LoggedReports : public ILevelReports {
public:
    void ReportEvent(Kind k, int n) override {
        jam::Log::Info(std::string("level report (events): ") + KindName(k) + " " + std::to_string(n));
    }
    void ReportProgression(Kind k, int n) override {
        jam::Log::Info(std::string("level report (progression): ") + KindName(k) + " " +
                       std::to_string(n));
    }
    void ReportAttribution(Kind, int) override {}
};

std::shared_ptr<ILevelReports>& ReportsSlot() {
    static std::shared_ptr<ILevelReports> s = std::make_shared<LoggedReports>();
    return s;
}
}  // namespace

ILevelReports& ILevelReports::Current() {
    return *ReportsSlot();
}
void ILevelReports::Use(std::shared_ptr<ILevelReports> reports) {
    ReportsSlot() = reports ? std::move(reports) : std::make_shared<LoggedReports>();
}

/*
 * Sends a level's start, completion or failure to three analytics reporters. Each reporter is
 * looked up again at every call, so one that appears or goes away during play is handled. Callers
 * reach the reports through a per-engine slot, which Use() can refill.
 */
#include "game/flow/ILevelReports.h"

#include "analytics/AnalyticsMediator.h"
#include "analytics/FirebaseConnection.h"
#include "analytics/UIManagerScript.h"
#include "platform/core/Log.h"
#include "platform/core/PerEngine.h"

namespace jam::game::flow {

namespace {

class AnalyticsLevelReports : public ILevelReports {
public:
    void ReportEvent(Kind k, int n) override {
        auto* r = jam::analytics::FirebaseConnection::instance.get();
        // The report is dropped, not queued, so nothing here sends it again once a reporter
        // exists.
        if (!r) return jam::Log::Warning("level report dropped: no event analytics reporter");
        // The last branch takes every kind but Start and Complete, so a new Kind would go out as a
        // fail.
        if (k == Kind::Start)
            r->LevelStarted(n);
        else if (k == Kind::Complete)
            r->LevelComplete(n);
        else
            r->LevelFail(n);
    }
    void ReportProgression(Kind k, int n) override {
        auto* r = jam::analytics::AnalyticsMediator::instance.get();
        if (!r) return jam::Log::Warning("level report dropped: no game analytics reporter");
        if (k == Kind::Start)
            r->AnalyticsSendLevelStart(n);
        else if (k == Kind::Complete)
            r->AnalyticsSendLevelComplete(n);
        else
            r->AnalyticsSendLevelFail(n);
    }
    void ReportAttribution(Kind k, int n) override {
        auto* r = jam::analytics::UIManagerScript::instance.get();
        if (!r) return;
        if (k == Kind::Start)
            r->LevelStartSolarEngine(n);
        else if (k == Kind::Complete)
            r->LevelCompleteSolarEngine(n);
        else
            r->LevelFailSolarEngine(n);
    }
};

struct ReportsInUse {
    // The slot starts filled and Use() never stores null, which lets Current() dereference it
    // unchecked.
    std::shared_ptr<ILevelReports> reports = std::make_shared<AnalyticsLevelReports>();
};

std::shared_ptr<ILevelReports>& ReportsSlot() {
    return jam::PerEngine<ReportsInUse>().reports;
}
}  // namespace

ILevelReports& ILevelReports::Current() {
    return *ReportsSlot();
}
void ILevelReports::Use(std::shared_ptr<ILevelReports> reports) {
    // This may destroy the previous reports, so don't keep a reference from Current() across it.
    ReportsSlot() = reports ? std::move(reports) : std::make_shared<AnalyticsLevelReports>();
}

}  // namespace jam::game::flow

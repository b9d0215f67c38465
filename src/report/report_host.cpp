#include "report/report_host.h"

#include <utility>

namespace {

ReportHost& host_record()
{
    // Never destroyed: a sender left behind at exit still reads it.
    static ReportHost* host = new ReportHost();
    return *host;
}

} // namespace

void set_report_host(ReportHost host)
{
    host_record() = std::move(host);
}

const ReportHost& report_host()
{
    return host_record();
}

std::string report_fight_snapshot(const World* world)
{
    const ReportHost& host = host_record();
    if (host.fight_record_snapshot == nullptr)
        return {};
    return host.fight_record_snapshot(world);
}

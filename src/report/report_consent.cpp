#include "report/report_consent.h"

#include <atomic>

namespace {

std::atomic<int> consent{0};

} // namespace

bool reports_configured()
{
    // No report endpoint in this build.
    return false;
}

int report_consent_state()
{
    return consent.load(std::memory_order_relaxed);
}

void set_report_consent(bool on)
{
    // The consent file and the report session come with the report sender.
    consent.store(on ? 1 : 2, std::memory_order_relaxed);
}

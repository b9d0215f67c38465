#pragma once

#include <string_view>

// Whether a report endpoint is set; asked each time the options' GAME page is built.
bool reports_configured();
// The user's consent to reports: 0 not asked yet, 1 on, 2 off.
int report_consent_state();
// Stores the consent (1 on, 2 off) in memory and in the consent file; on starts the report
// session. Does nothing without a reports folder or an endpoint.
void set_report_consent(bool on);
// Whether the first-run setup and the title should ask for consent now.
bool should_ask_report_consent();
// The consent a consent file's text gives: its first word "yes" 1, "no" 2, else 0.
int consent_from_text(std::string_view text);

#pragma once

// Whether a report endpoint is set; asked each time the options' GAME page is built.
bool reports_configured();
// The user's consent to reports: 0 not asked yet, 1 on, 2 off.
int report_consent_state();
// Stores the consent (1 on, 2 off).
void set_report_consent(bool on);

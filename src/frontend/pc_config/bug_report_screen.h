#pragma once

struct FrontEnd;

// Opens the report note screen over the current screen when reports are configured and
// consented; the note screen comes with the report screens, so for now this only says so.
void open_bug_report_screen(FrontEnd& front_end, bool from_fight);

#pragma once

struct FrontEnd;

// Opens the report note screen over the current screen when a report endpoint is set; the
// picture of the fight is wanted when it is opened from the battle pause. The note written
// earlier in the run comes back.
void open_bug_report_screen(FrontEnd& front_end, bool from_pause);
// Closes either report screen, deleting a picture taken for it; the note is kept.
void close_report_screen(FrontEnd& front_end);

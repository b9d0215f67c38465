#pragma once

#include <string>
#include <vector>

namespace report_test {

// A stand-in for the upload: answers with the scripted statuses in turn (the last one
// repeats), records what it was handed and can hold its first call until released.
struct FakeUploadCall {
    std::string url;
    std::string token;
    std::string body;
};

void fake_upload_script(std::vector<int> statuses, bool hold_first = false, int delay_ms = 0);
// Lets a held call go on.
void fake_upload_release();
// Waits until the fake has been called count times (at most 10 s); false when it wasn't.
bool fake_upload_wait_calls(std::size_t count);
std::vector<FakeUploadCall> fake_upload_calls();
// Installs the fake as the report system's upload.
void use_fake_upload();

// Collects the report system's log lines from now on.
void capture_report_log();
std::string captured_report_log();

} // namespace report_test

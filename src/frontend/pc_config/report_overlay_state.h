#pragma once

#include <cstdint>
#include <string>

// The report overlay over the front end: the consent question and the note screen. All
// zero or empty when the front end is made.
struct ReportOverlay {
    std::int32_t screen = 0; // 0 closed, 1 consent question, 2 note screen
    std::int32_t row = 0;    // note screen focus: 0 note and letters, 1 picture row, 2 buttons
    std::int32_t choice = 0; // consent: 0 YES, 1 NO; note screen: 0 SEND, 1 CANCEL
    std::int32_t letter = 0; // letter cursor, 0..42
    std::string note;        // at most 180 note letters
    bool from_pause = false;
    bool attach_picture = false;
    std::int32_t shot_state = 0; // 0 none, 1 wanted, 3 capture asked for, 2 captured
    std::string message;         // a refusal or the thanks, under the list of what is sent
    std::int32_t message_timer = 0;
    bool consent_asked = false; // the consent question was shown in this run
    bool text_input_started = false;
};

inline constexpr std::int32_t kReportScreenClosed = 0;
inline constexpr std::int32_t kReportScreenConsent = 1;
inline constexpr std::int32_t kReportScreenNote = 2;
inline constexpr std::int32_t kReportShotNone = 0;
inline constexpr std::int32_t kReportShotWanted = 1;
inline constexpr std::int32_t kReportShotCaptured = 2;
inline constexpr std::int32_t kReportShotAsked = 3;
inline constexpr std::int32_t kReportMessageUpdates = 120; // how long a message shows

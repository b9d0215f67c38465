/*
 * Tables of cases for three small rules of the report system: reading the consent word, keeping
 * capture runs quiet, and choosing the endpoint. The functions get their input as arguments, so no
 * files or environment need preparing.
 */
#include <gtest/gtest.h>

#include <string>

#include "report/report_consent.h"
#include "report/report_endpoint_choice.h"
#include "report/reports.h"

namespace {

TEST(ReportConsentWord, FirstWordComparedExactly)
{
    struct Case {
        const char* text;
        int consent;
    };
    // 1 stands for yes, 2 for no and 0 for neither. White space before the word is skipped and
    // later words are ignored, so "no yes" is a no. Case and length must match exactly.
    const Case cases[] = {
        {"yes\n", 1}, {"yes more words\n", 1},
        {" yes", 1},  {"\t\nyes", 1},
        {"no\n", 2},  {"no yes", 2},
        {"YES\n", 0}, {"", 0},
        {"\n", 0},    {"yess", 0},
        {"ye", 0},    {"maybe", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(consent_from_text(c.text), c.consent) << '"' << c.text << '"';
}

TEST(ReportQuietRule, CaptureRunsAreQuietUnlessTheSwitchBeginsWithOne)
{
    struct Case {
        bool capture;
        const char* value;
        bool quiet;
    };
    // Only the first character of the value counts: "10" lifts the quiet as "1" does, "true"
    // doesn't. Outside capture runs the value makes no difference.
    const Case cases[] = {
        {true, "1", false},    {true, "10", false}, {true, "0", true},       {true, "true", true},
        {true, nullptr, true}, {true, "", true},    {false, nullptr, false}, {false, "0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report_run_quiet(c.capture, c.value), c.quiet)
            << c.capture << " " << (c.value != nullptr ? c.value : "(unset)");
}

TEST(ReportEndpointChoice, OnlyHttpsOrHttpToThisMachine)
{
    struct Case {
        const char* override_url;
        const char* built;
        const char* url;
        const char* token;
        bool refused;
    };
    // An override that isn't empty wins over the built-in address but gets no token, so the token
    // goes only to the built-in one. A refused override doesn't fall back to the built-in address,
    // and that address has to meet the same rule. In the case with an @ sign, the loopback address
    // is merely user info and the real host follows it.
    const Case cases[] = {
        {nullptr, "", "", "", false},
        {"", "", "", "", false},
        {"", "https://reports.example.org/quarrytide-reports",
         "https://reports.example.org/quarrytide-reports", "secret", false},
        {nullptr, "https://reports.example.org/r", "https://reports.example.org/r", "secret", false},
        {"https://other.example.org/r", "https://reports.example.org/r", "https://other.example.org/r", "",
         false},
        {"http://127.0.0.1:8080/r", "", "http://127.0.0.1:8080/r", "", false},
        {"http://[::1]:8080/r", "", "http://[::1]:8080/r", "", false},
        {"http://localhost/r", "", "http://localhost/r", "", false},
        {"http://example.org/r", "https://reports.example.org/r", "", "", true},
        {"http://127.0.0.1@example.org/", "", "", "", true},
        {"ftp://127.0.0.1/r", "", "", "", true},
        {"reports.example.org/r", "", "", "", true},
        {nullptr, "http://reports.example.org/r", "", "", true},
    };
    for (const Case& c : cases) {
        const ReportEndpointChoice choice = choose_report_endpoint(c.override_url, c.built, "secret");
        // A null override needs its own label, since a std::string can't be made from a null
        // pointer.
        const std::string label = c.override_url != nullptr ? c.override_url : "(unset)";
        EXPECT_EQ(choice.url, c.url) << label;
        EXPECT_EQ(choice.token, c.token) << label;
        EXPECT_EQ(choice.refused, c.refused) << label;
    }
}

} // namespace

/*
 * ReportTestServer hands its script and config to a ScriptServer, which runs the process. The free
 * functions make a certificate for serving https and turn the recorded base64 bodies back into
 * JSON.
 */
#include "support/report_test_server.h"

#include <cstdlib>

namespace report_test {

ReportTestServer::ReportTestServer(const nlohmann::json& config) : server_(QT_REPORT_SERVER, config)
{
}

// Both paths are set even when openssl fails. The folder is put in single quotes for the shell, so
// it must not contain one itself.
bool make_test_certificate(const std::string& folder, std::string& cert, std::string& key)
{
    cert = folder + "/cert.pem";
    key = folder + "/key.pem";
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                key + "' -out '" + cert + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::string decode_base64(const std::string& text)
{
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        return c == '+' ? 62 : c == '/' ? 63 : -1;
    };
    std::string out;
    // bits gathers six bits a character and count tells how many are not yet written. "QUI=" gives
    // A after U with 4 bits left, then B after I; the "=" is skipped.
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = value(c);
        if (v < 0)
            continue;
        bits = (bits << 6) | unsigned(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(char((bits >> count) & 0xff));
        }
    }
    return out;
}

// A recorded body that is not JSON makes parse throw.
std::vector<nlohmann::json> request_bodies(const ReportTestServer& server)
{
    std::vector<nlohmann::json> bodies;
    for (const nlohmann::json& request : server.requests())
        bodies.push_back(nlohmann::json::parse(decode_base64(request["body"].get<std::string>())));
    return bodies;
}

} // namespace report_test

#pragma once

#include <cstddef>
#include <string>

// Posts one report text to url and returns the reply's HTTP status, whatever it is; 0 when
// no reply came, with the reason in error (left alone otherwise). token, when not empty,
// goes in the access header. Only http and https, no redirects, TLS checked, at most 5 s to
// connect and timeout seconds in all.
int upload_report(const std::string& url, const std::string& token, const std::string& body,
                  std::string& error, double timeout);

// The write callback for the reply: read to its end and thrown away.
std::size_t discard_response(char* data, std::size_t size, std::size_t count, void* user);

// The upload the sender uses: upload_report unless a test sets its own (null: back to it).
using ReportUpload = int (*)(const std::string& url, const std::string& token, const std::string& body,
                             std::string& error, double timeout);
void set_report_upload(ReportUpload upload);
ReportUpload report_upload();

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Writes the files of one sample folder and collects its manifest lines; the first
// failure is kept and every later write is skipped.
class SampleWriter {
public:
    explicit SampleWriter(std::string folder) : folder_(std::move(folder)) {}

    bool text(const std::string& relative, std::string_view body);
    bool bytes(const std::string& relative, std::string_view body) { return text(relative, body); }
    bool picture(const std::string& relative, int width, int height, const std::vector<std::uint8_t>& rgba);
    void manifest_line(std::string line) { manifest_.push_back(std::move(line)); }
    // manifest.sexp, written last so an interrupted run leaves no manifest.
    bool finish();

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    int files() const { return files_; }

private:
    std::string folder_;
    std::string error_;
    std::vector<std::string> manifest_;
    int files_ = 0;
};

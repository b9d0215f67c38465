/*
 * Runs the ffmpeg and ffprobe command line tools through the shell, moves whole files in and out
 * of memory, and measures how close two sample runs are. A tool that exits with an error is
 * recorded as a failure of the running test, and the caller also gets false or an empty string so
 * that it can stop early.
 */
#include "audio/mpeg/mpeg_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace mpeg_test {

bool ffmpeg(const std::string& arguments)
{
    // The shell splits this string, so callers quote filter expressions that hold brackets. With
    // -nostdin ffmpeg never waits for the terminal.
    std::string command = "ffmpeg -nostdin -v error -y " + arguments;
    int status = std::system(command.c_str());
    if (status != 0) {
        ADD_FAILURE() << "ffmpeg failed (Debian's ffmpeg package is needed): " << command;
        return false;
    }
    return true;
}

std::string ffprobe(const std::string& arguments)
{
    std::string command = "ffprobe -v error " + arguments;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return "";
    }
    std::string out;
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
        out.append(chunk, got);
    }
    if (::pclose(pipe) != 0) {
        ADD_FAILURE() << "ffprobe failed: " << command;
        return "";
    }
    return out;
}

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

double psnr(const std::uint8_t* a, const std::uint8_t* b, std::size_t count)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        double d = static_cast<double>(a[i]) - static_cast<double>(b[i]);
        sum += d * d;
    }
    // Equal runs would divide by a zero error below; an empty run ends here too. For scale, a
    // difference of 1 in every sample gives about 48.1 dB.
    if (sum == 0.0) {
        return 99.0;
    }
    double mse = sum / static_cast<double>(count);
    return 10.0 * std::log10(255.0 * 255.0 / mse);
}

} // namespace mpeg_test

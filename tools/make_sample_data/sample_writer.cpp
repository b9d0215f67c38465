/*
 * Writes text and PNG files below one folder and counts those that succeed; once an error is
 * stored, both writers return false before touching the disk.
 */
#include "make_sample_data/sample_writer.h"

#include <SDL3/SDL.h>

#include <filesystem>

#include "base/whole_file_write.h"
#include "setup/rgba_png.h"

bool SampleWriter::text(const std::string& relative, std::string_view body)
{
    if (!ok()) {
        return false;
    }
    std::string error;
    if (!write_file_whole(folder_ + "/" + relative, body, error)) {
        error_ = "sample data: " + error;
        return false;
    }
    ++files_;
    return true;
}

bool SampleWriter::picture(const std::string& relative, int width, int height,
                           const std::vector<std::uint8_t>& rgba)
{
    if (!ok()) {
        return false;
    }
    const std::filesystem::path path = std::filesystem::path(folder_) / relative;
    std::error_code ec;
    // The error code overload doesn't throw. If the folders can't be made, the PNG write below
    // fails and reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (!write_rgba_png(path.string(), width, height, rgba.data())) {
        error_ = "sample data: can't write " + path.string() + ": " + SDL_GetError();
        return false;
    }
    ++files_;
    return true;
}

bool SampleWriter::finish()
{
    std::string body = ";; manifest: a made-up sample data folder, written by make_sample_data\n";
    for (const std::string& line : manifest_) {
        body += line + "\n";
    }
    // Going through text means an earlier failure leaves the manifest unwritten and its error in
    // place.
    return text("manifest.sexp", body);
}

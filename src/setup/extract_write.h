#pragma once

#include <string>
#include <string_view>

// What write_extract_file did.
enum class ExtractWrite {
    written, // the whole file is on disk
    refused, // the name isn't a plain relative name: the family skips the asset and goes on
    failed,  // it couldn't be written: the family fails
};

// Whether a data file's path holds no control byte: names from the copy reach the writers in
// many ways, and no file is made with such a name.
bool extract_path_is_plain(std::string_view path);

// Writes the bytes to the path (UTF-8) in place: opened at its final path, truncated, no
// folder made, refused when extract_path_is_plain says no. True only once the flush and the close succeeded,
// so a disk that fills at the end never counts as a written file. The core of every extraction writer.
bool write_file_in_place(const std::string& path, std::string_view bytes);

// The one writer of the families' files: out_dir + "/" + relative, made in place (opened at
// its final path, truncated) after its missing folders. relative is made from names in the
// executable or on the disc, so only a plain relative name passes (else refused, error
// "\"<relative>\" isn't a plain name"). Written is said only after the flush and the close
// succeeded, so a disk that fills at the end never counts as a good file (failed, error
// "can't write <path>").
ExtractWrite write_extract_file(const std::string& out_dir, std::string_view relative, std::string_view bytes,
                                std::string& error);

#pragma once

#include <filesystem>
#include <string>

namespace qt_test {

// The sample data folder of make_sample_data's default options, made at the first call in
// this test program and removed when the program ends: making it takes seconds, reading it
// none. Tests only read it. False with the reason, the same at every call, when it could not
// be made.
bool shared_sample_data(std::filesystem::path& folder, std::string& error);

// A copy of that folder at to, each file with its time, for a test that changes the folder or
// cooks it as a fresh one.
bool copy_shared_sample_data(const std::filesystem::path& to, std::string& error);

} // namespace qt_test

#include <gtest/gtest.h>

#include <SDL3/SDL_stdinc.h>

#include "support/test_support.h"

namespace {

// Every test of this program sees a private user folder, so the pref folder that SDL
// creates and the run logs land in a temporary folder.
class PrivateUserFolder : public testing::Environment {
public:
    void SetUp() override
    {
        folder_ = std::make_unique<qt_test::TempDir>();
        const std::string home = folder_->path().string();
        SDL_setenv_unsafe("HOME", home.c_str(), 1);
        SDL_setenv_unsafe("XDG_DATA_HOME", (home + "/xdg").c_str(), 1);
    }
    void TearDown() override { folder_.reset(); }

private:
    std::unique_ptr<qt_test::TempDir> folder_;
};

testing::Environment* const private_user_folder = testing::AddGlobalTestEnvironment(new PrivateUserFolder);

} // namespace

/*
 * Checks which folder ResolveDataDir picks from the flag, XDG_DATA_HOME and HOME, and which
 * permissions that folder ends up with. Environment variables and the umask belong to the whole
 * process, so the tests change them briefly and put them back.
 */
#include "engine/store/DataDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

/// Sets or clears an environment variable for one test and restores it afterwards.
class ScopedEnv {
  public:
    // The old value is copied into a string before the change, since setenv may invalidate the
    // pointer that getenv returned. The name is kept as a bare pointer and must outlive this
    // object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Masks off the file type and keeps the nine permission bits. If stat fails, the test is marked
// failed and the zeroed struct gives 0.
unsigned ModeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

TEST(ResolveDataDir, TheFlagWinsThenAnAbsoluteXdgDataHomeThenTheHomeFolder) {
    testsupport::TempDir tmp;
    const std::string home = (tmp.path() / "home").string();
    const std::string xdg = (tmp.path() / "xdg").string();
    // A null xdgValue means the variable is unset, and an empty flag means none was given. The
    // first case sets both flag and variable to show that the flag wins.
    struct Case {
        const char* name;
        std::string flag;
        const char* xdgValue;
        fs::path expected;
    };
    const Case cases[] = {
        {"flag", (tmp.path() / "flag" / "dir").string(), xdg.c_str(), tmp.path() / "flag" / "dir"},
        {"xdg", "", xdg.c_str(), tmp.path() / "xdg" / "tumble"},
        {"relative xdg is ignored", "", "relative/xdg", tmp.path() / "home/.local/share/tumble"},
        {"no xdg", "", nullptr, tmp.path() / "home/.local/share/tumble"},
    };
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
        EXPECT_EQ(engine::ResolveDataDir(c.flag), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST(ResolveDataDir, AMissingFolderIsCreatedPrivateAndAnExistingOneKeepsItsMode) {
    testsupport::TempDir tmp;
    // With a umask of 0 nothing is stripped from the requested mode, so 0700 must come from
    // ResolveDataDir itself.
    mode_t old = umask(0);
    fs::path made = engine::ResolveDataDir((tmp.path() / "new").string());
    umask(old);
    EXPECT_EQ(ModeOf(made), 0700u);

    fs::path existing = tmp.path() / "shared";
    fs::create_directory(existing);
    fs::permissions(existing, fs::perms(0755));
    EXPECT_EQ(engine::ResolveDataDir(existing.string()), existing);
    EXPECT_EQ(ModeOf(existing), 0755u);
}

}  // namespace

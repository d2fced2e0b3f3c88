/*
 * Checks which URLs may be opened and what reaches the program that opens them. A helper puts its
 * own `xdg-open` first on PATH; that script records its arguments in a file, which the tests wait
 * for when a URL is accepted and expect to be absent when it is refused. The opener for runs
 * without a window and the replaceable Android host are tested as well.
 */
#include "engine/host/OpenUrl.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/host/AndroidHost.h"
#include "support/TempDir.h"

namespace {

TEST(OpenUrl, AcceptsOnlyPlainHttpAndHttpsUrls) {
    const struct {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://play.example/store?id=com.tumble.game", true},
        {"http://127.0.0.1:8080/", true},
        {"mailto:feedback@tumble.example", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.example/x y", false},
        {"https://a.example/\nx", false},
        {"--help", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::IsOpenableUrl(c.url), c.ok) << c.url;
}

/// Puts a stand-in `xdg-open` first on PATH that writes its arguments, one per line.
class FakeOpener {
  public:
    // getenv may return null, which a std::string can't be built from, so an unset PATH is kept as
    // empty text.
    FakeOpener() : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        // The script writes to `args.tmp` and renames it when done, so a waiting test never reads
        // a half-written `args`. Each argument gets its own line, which makes a URL split in two
        // visible.
        const auto script = dir_.Write("bin/xdg-open",
                                       "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done"
                                       " > \"$(dirname \"$0\")/../args.tmp\"\n"
                                       "mv \"$(dirname \"$0\")/../args.tmp\" "
                                       "\"$(dirname \"$0\")/../args\"\n");
        // The script needs the execute bit to be run through PATH.
        chmod(script.c_str(), 0700);
        setenv("PATH", ((dir_.path() / "bin").string() + ":" + oldPath_).c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", oldPath_.c_str(), 1); }

    /// The arguments the opener got, once it has run (bounded wait).
    std::string Arguments() const {
        const auto file = dir_.path() / "args";
        // Waits at most about 400 * 5 ms = 2 s. If the file never appears the result is empty, so
        // the caller's comparison fails instead of hanging.
        for (int i = 0; i < 400 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    const std::filesystem::path& dir() const { return dir_.path(); }

  private:
    testsupport::TempDir dir_;
    std::string oldPath_;
};

TEST(OpenUrl, RunsTheOpenerWithTheUrlAsItsOneArgumentAndNoShell) {
    FakeOpener opener;
    const std::string marker = (opener.dir() / "pwned").string();
    // A shell that expanded this text would create the marker file. `${IFS}` takes the place of a
    // space, since a URL with a real one is refused before anything starts.
    const std::string url = "https://a.example/?q=$(touch${IFS}" + marker + ")&r=`id`;x|y";
    ASSERT_TRUE(engine::OpenUrl(url));
    EXPECT_EQ(opener.Arguments(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker)) << "nothing ran the URL as a command";
}

TEST(OpenUrl, RefusedUrlStartsNothing) {
    FakeOpener opener;
    EXPECT_FALSE(engine::OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(engine::OpenUrl("https://a.example/ --new-window"));
    // The opener would run as a separate process, so it gets a moment to write its file before the
    // file's absence means anything.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(opener.dir() / "args"));
}

TEST(OpenUrl, WithoutAWindowNothingIsStartedAndRefusalsStay) {
    FakeOpener opener;
    // Accepts more than IsOpenableUrl does: `mailto:` and `market:` links pass here. True means
    // that the URL was acceptable, not that something was started; a store id with a `;` is still
    // refused.
    engine::HeadlessUrlOpener headless("https://store.example/app?id=");
    EXPECT_TRUE(headless.Open("https://a.example/"));
    EXPECT_TRUE(headless.Open("market://details?id=com.tumble.game"));
    EXPECT_TRUE(headless.Open("mailto:feedback@tumble.example"));
    EXPECT_FALSE(headless.Open("file:///etc/passwd"));
    EXPECT_FALSE(headless.Open("market://details?id=a;b"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(opener.dir() / "args"));
}

TEST(AndroidHost, TheDesktopIsNotAndroidUntilAnotherHostIsSet) {
    struct Recording : engine::AndroidHost {
        bool IsAndroid() const override { return true; }
        void Call(const std::string&) override {}
        void Call(const std::string&, const std::string&) override {}
    } android;
    EXPECT_FALSE(engine::AndroidHost::Current().IsAndroid());
    engine::AndroidHost::SetCurrent(&android);
    EXPECT_EQ(&engine::AndroidHost::Current(), &android);
    // Null brings the default host back. Without this the current host would still point at the
    // local object after the test ends.
    engine::AndroidHost::SetCurrent(nullptr);
    EXPECT_FALSE(engine::AndroidHost::Current().IsAndroid());
}

}  // namespace

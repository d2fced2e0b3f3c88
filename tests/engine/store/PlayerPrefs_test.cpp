/*
 * Checks that the static PlayerPrefs calls go to whichever store SetStore last installed. Without
 * one, reads return the caller's default and writes are dropped with a log message. The fixture
 * supplies the store, and tests compare both sides of the forwarding.
 */
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/PrefsFixture.h"

using engine::PlayerPrefs;

namespace {

bool Logged(const testsupport::LogCapture& log, const std::string& text) {
    return log.Text().find(text) != std::string::npos;
}

class PlayerPrefsTest : public testsupport::PrefsFixture {};

TEST_F(PlayerPrefsTest, CallsReachTheCurrentStore) {
    PlayerPrefs::SetInt("i", -7);
    PlayerPrefs::SetFloat("f", 0.1f);
    PlayerPrefs::SetString("s", "x y");
    // Reading through the store itself proves that the static call reached it; the reads through
    // PlayerPrefs cover the way back.
    EXPECT_EQ(store->GetInt("i"), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "x y");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 3), 3);
    EXPECT_TRUE(PlayerPrefs::HasKey("i"));
    PlayerPrefs::DeleteKey("i");
    EXPECT_FALSE(store->HasKey("i"));
}

TEST_F(PlayerPrefsTest, WithoutAStoreReadsGiveDefaultsAndWritesAreDropped) {
    PlayerPrefs::SetStore(nullptr);
    testsupport::LogCapture log;
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetString("s", "v");
    EXPECT_EQ(PlayerPrefs::GetInt("i", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("f", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s", "d"), "d");
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    EXPECT_TRUE(Logged(log, "no preference store"));
    // Putting the store back shows that the earlier writes were dropped for good and not queued
    // until a store arrived.
    PlayerPrefs::SetStore(store.get());
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
}

}  // namespace

/*
 * Checks how arrays, bools, vectors and quaternions are laid out in PlayerPrefs, and how damaged
 * entries are read. The tests save through SaveDataManger and look at the raw keys, or plant raw
 * keys and read them through SaveDataManger, which pins the stored format as well as the round
 * trip. Changing a key suffix therefore breaks these tests even when saving and loading still
 * agree.
 */
#include "data/SaveDataManger.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/store/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/PrefsFixture.h"

using engine::PlayerPrefs;

namespace {

bool Logged(const testsupport::LogCapture& log, const std::string& text) {
    return log.Text().find(text) != std::string::npos;
}

class SaveDataMangerTest : public testsupport::PrefsFixture {};

TEST_F(SaveDataMangerTest, ArraysKeepEachElementAndTheLengthUnderSuffixedKeys) {
    SaveDataManger::SetIntArray("A", {4, -2, 9});
    EXPECT_EQ(PlayerPrefs::GetInt("AIntArray"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("AIntArray0"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("AIntArray2"), 9);
    EXPECT_EQ(SaveDataManger::GetIntArray("A"), (std::vector<int32_t>{4, -2, 9}));

    SaveDataManger::SetFloatArray("F", {0.5f, 0.1f});
    EXPECT_EQ(PlayerPrefs::GetInt("FFloatArray"), 2);
    // Compared exactly: 0.1 has no finite binary form, so a value that lost even one bit on its
    // way through the store fails here.
    EXPECT_EQ(PlayerPrefs::GetFloat("FFloatArray1"), 0.1f);
    EXPECT_EQ(SaveDataManger::GetFloatArray("F"), (std::vector<float>{0.5f, 0.1f}));

    SaveDataManger::SetStringArray("S", {"a", ""});
    EXPECT_EQ(PlayerPrefs::GetInt("SStringArray"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("SStringArray0"), "a");
    EXPECT_EQ(SaveDataManger::GetStringArray("S"), (std::vector<std::string>{"a", ""}));
}

TEST_F(SaveDataMangerTest, AShorterArrayReadsBackAtItsOwnLengthAndMissingArraysAreEmpty) {
    SaveDataManger::SetIntArray("A", {1, 2, 3});
    // The saved length decides how much is read: after 3 becomes 1, the result is just 7, whatever
    // is left under the keys of elements 1 and 2.
    SaveDataManger::SetIntArray("A", {7});
    EXPECT_EQ(SaveDataManger::GetIntArray("A"), (std::vector<int32_t>{7}));
    EXPECT_TRUE(SaveDataManger::GetFloatArray("none").empty());
    PlayerPrefs::SetInt("NFloatArray", -4);
    EXPECT_TRUE(SaveDataManger::GetFloatArray("N").empty());
}

TEST_F(SaveDataMangerTest, AStoredLengthBeyondTheLongestArrayReadsEmptyWithOneLogLine) {
    struct Case {
        int32_t length;
        std::size_t expected;
    };
    // Length 8 is the last one accepted and 9 the first refused. This test writes no elements, so
    // at 8 the reader still has to return eight entries for absent keys.
    for (const Case c : {Case{8, 8u}, Case{9, 0u}, Case{1 << 20, 0u}, Case{INT32_MAX, 0u}}) {
        SCOPED_TRACE(c.length);
        PlayerPrefs::SetInt("DFloatArray", c.length);
        PlayerPrefs::SetInt("DIntArray", c.length);
        PlayerPrefs::SetInt("DStringArray", c.length);
        // Made anew for each case, so the three lines expected of a refused length are not added
        // to those of the case before.
        testsupport::LogCapture log;
        EXPECT_EQ(SaveDataManger::GetFloatArray("D").size(), c.expected);
        EXPECT_EQ(SaveDataManger::GetIntArray("D").size(), c.expected);
        EXPECT_EQ(SaveDataManger::GetStringArray("D").size(), c.expected);
        const std::string text = log.Text();
        std::size_t lines = 0;
        for (std::size_t at = text.find("[error]"); at != std::string::npos;
             at = text.find("[error]", at + 1))
            ++lines;
        EXPECT_EQ(lines, c.expected == 0 ? 3u : 0u);  // one per damaged array
        if (c.expected == 0) {
            EXPECT_TRUE(Logged(log, "DFloatArray"));
        }
    }
}

TEST_F(SaveDataMangerTest, BoolsAreTextAndABadOrMissingTextReadsFalseWithALogLine) {
    SaveDataManger::SetBool("B", true);
    EXPECT_EQ(PlayerPrefs::GetString("BBool"), "True");
    EXPECT_TRUE(SaveDataManger::GetBool("B"));
    SaveDataManger::SetBool("B", false);
    EXPECT_EQ(PlayerPrefs::GetString("BBool"), "False");
    EXPECT_FALSE(SaveDataManger::GetBool("B"));

    testsupport::LogCapture log;
    EXPECT_FALSE(SaveDataManger::GetBool("missing"));
    EXPECT_TRUE(Logged(log, "SaveDataManager中获取missing的bool类型值出现错误"));
    // Surrounding spaces and lower case are accepted, while the yes below is refused, reads as
    // false and is logged with its key.
    PlayerPrefs::SetString("YBool", " true ");
    EXPECT_TRUE(SaveDataManger::GetBool("Y"));
    PlayerPrefs::SetString("ZBool", "yes");
    EXPECT_FALSE(SaveDataManger::GetBool("Z"));
    EXPECT_TRUE(Logged(log, "SaveDataManager中获取Z"));
}

TEST_F(SaveDataMangerTest, VectorsAndQuaternionsKeepOneFloatPerComponent) {
    SaveDataManger::SetVector2("P", {1.5f, -2.0f});
    SaveDataManger::SetVector3("Q", {1.0f, 2.0f, 3.0f});
    const glm::quat q(0.5f, 0.1f, 0.2f, 0.3f);  // w, x, y, z
    SaveDataManger::SetQuaternion("R", q);
    EXPECT_EQ(PlayerPrefs::GetFloat("PVector2Y"), -2.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("QVector3Z"), 3.0f);
    // The constructor takes w first, so X must hold 0.1 and W 0.5; a shifted order would show
    // here.
    EXPECT_EQ(PlayerPrefs::GetFloat("RQuaternionX"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("RQuaternionW"), 0.5f);
    EXPECT_EQ(SaveDataManger::GetVector2("P"), glm::vec2(1.5f, -2.0f));
    EXPECT_EQ(SaveDataManger::GetVector3("Q"), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(SaveDataManger::GetQuaternion("R"), q);
}

}  // namespace

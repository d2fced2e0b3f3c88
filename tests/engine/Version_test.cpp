/*
 * Checks that the version string begins with `tumble-engine`; `rfind` from position 0 can match
 * only there.
 */
#include "engine/Version.h"

#include <gtest/gtest.h>

#include <string>

TEST(Version, NamesTheEngine) {
    EXPECT_EQ(std::string(engine::Version()).rfind("tumble-engine", 0), 0u);
}

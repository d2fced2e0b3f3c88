#include "engine/store/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefsStore;

const std::string kAsidePrefix = "prefs.db.damaged-";

class PrefsStoreTest : public ::testing::Test {
  protected:
    fs::path File() const { return dir_.path() / "prefs.db"; }
    std::unique_ptr<PrefsStore> Open() const { return PrefsStore::Open(File()); }

    /// Files in the folder whose name marks them as moved aside.
    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
            std::string name = entry.path().filename().string();
            std::string stamp = name.substr(std::min(name.size(), kAsidePrefix.size()));
            if (name.starts_with(kAsidePrefix) && stamp.size() == 14 &&
                stamp.find_first_not_of("0123456789") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    testsupport::TempDir dir_;
};

/// "prefix<i>", a key for the i-th case of a table.
std::string Key(const char* prefix, std::size_t i) {
    return std::string(prefix).append(std::to_string(i));
}

std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

TEST_F(PrefsStoreTest, ValuesOfEveryTypeReadBackExactlyAfterAReopen) {
    const std::vector<float> floats = {0.1f,
                                       3.4e38f,
                                       1e-45f,
                                       -0.0f,
                                       -1.5f,
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::lowest(),
                                       16777217.0f};
    const std::vector<std::int32_t> ints = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()};
    const std::vector<std::string> strings = {"", "plain", "∞：！ 中文", std::string("a\0b", 3),
                                              "2024-01-02 03:04:05"};
    {
        auto store = Open();
        ASSERT_FALSE(store->InMemory());
        for (std::size_t i = 0; i < floats.size(); ++i) {
            EXPECT_TRUE(store->SetFloat(Key("f", i), floats[i]));
        }
        for (std::size_t i = 0; i < ints.size(); ++i) {
            EXPECT_TRUE(store->SetInt(Key("i", i), ints[i]));
        }
        for (std::size_t i = 0; i < strings.size(); ++i) {
            EXPECT_TRUE(store->SetString(Key("s", i), strings[i]));
        }
    }
    auto store = Open();
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(Bits(store->GetFloat(Key("f", i), 7.f)), Bits(floats[i]))
            << "float " << floats[i];
    }
    for (std::size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(store->GetInt(Key("i", i), 7), ints[i]);
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(store->GetString(Key("s", i), "default"), strings[i]);
    }
}

TEST_F(PrefsStoreTest, ASetSurvivesTheProcessBeingKilledRightAfterItReturns) {
    for (auto durability : {PrefsStore::Durability::PowerSafe, PrefsStore::Durability::CrashSafe}) {
        SCOPED_TRACE(durability == PrefsStore::Durability::PowerSafe ? "power-safe" : "crash-safe");
        fs::remove(File());
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = PrefsStore::Open(File(), durability);
            bool ok = store->SetInt("LocalCoinValue", 123) && store->SetFloat("LocalMoney", 0.1f);
            if (!ok) _exit(1);
            raise(SIGKILL);  // no destructor, no checkpoint, no close
            _exit(2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        auto store = Open();
        EXPECT_EQ(store->GetInt("LocalCoinValue"), 123);
        EXPECT_EQ(Bits(store->GetFloat("LocalMoney")), Bits(0.1f));
    }
}

TEST_F(PrefsStoreTest, MissingKeysReadTheDefaults) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("LocalCoinValue"), 0);
    EXPECT_EQ(store->GetInt("LocalCoinValue", 50), 50);
    EXPECT_EQ(Bits(store->GetFloat("LocalMoney")), Bits(0.f));
    EXPECT_EQ(store->GetFloat("LocalMoney", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("init_time"), "");
    EXPECT_EQ(store->GetString("init_time", "x"), "x");
    EXPECT_FALSE(store->HasKey("LocalCoinValue"));
}

TEST_F(PrefsStoreTest, AKeyReadAsAnotherTypeReadsTheDefaultAndASetOfAnotherTypeReplacesIt) {
    auto store = Open();
    store->SetInt("key", 5);
    EXPECT_EQ(store->GetFloat("key", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("key", "d"), "d");
    EXPECT_EQ(store->GetInt("key"), 5);

    store->SetString("key", "12");
    EXPECT_EQ(store->GetInt("key", 9), 9);
    EXPECT_EQ(store->GetString("key"), "12");

    store->SetFloat("key", 1.25f);
    EXPECT_EQ(store->GetString("key", "d"), "d");
    EXPECT_EQ(store->GetFloat("key"), 1.25f);
}

TEST_F(PrefsStoreTest, DeletedKeysStayDeletedAfterAReopen) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetString("c", "3");
        EXPECT_TRUE(store->DeleteKey("a"));
        EXPECT_TRUE(store->DeleteKey("never-set"));
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_TRUE(store->HasKey("b"));
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        EXPECT_TRUE(store->DeleteAll());
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
}

TEST_F(PrefsStoreTest, KeysAndValuesThatLookLikeSqlAreStoredAsPlainText) {
    const std::vector<std::string> keys = {"'; DROP TABLE prefs; --",
                                           "Robert'); DELETE FROM prefs WHERE ('1'='1",
                                           "\"quoted\"",
                                           "%",
                                           "_",
                                           "?1",
                                           "key' OR '1'='1"};
    {
        auto store = Open();
        store->SetInt("plain", 42);
        EXPECT_FALSE(store->HasKey("%"));
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_TRUE(store->SetString(keys[i], keys[(i + 1) % keys.size()]));
        }
        EXPECT_TRUE(store->DeleteKey("' OR 1=1 --"));
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("plain"), 42);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetString(keys[i]), keys[(i + 1) % keys.size()]) << keys[i];
    }
    EXPECT_FALSE(store->HasKey("key"));
}

TEST_F(PrefsStoreTest, TheStoreAndItsJournalAreReadableByTheOwnerOnlyWhateverTheUmask) {
    struct Case {
        const char* name;
        bool preexisting;  // an empty file with mode 0644 is there before the first open
    };
    for (Case c : {Case{"new file", false}, Case{"file with mode 0644", true}}) {
        SCOPED_TRACE(c.name);
        fs::remove(File());
        fs::remove(fs::path(File()) += "-wal");
        if (c.preexisting) {
            std::ofstream(File()).close();
            fs::permissions(File(), fs::perms(0644));
        }
        mode_t old = umask(0);
        auto store = Open();
        store->SetInt("a", 1);
        umask(old);
        ASSERT_FALSE(store->InMemory());
        struct stat st {};
        ASSERT_EQ(stat(File().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        fs::path wal = fs::path(File()) += "-wal";
        ASSERT_EQ(stat(wal.c_str(), &st), 0) << "the store runs in WAL mode";
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

/// Makes a real store file with some keys, then overwrites its second page with garbage.
void WriteStoreWithCorruptPage(const fs::path& file) {
    {
        auto store = PrefsStore::Open(file);
        for (std::size_t i = 0; i < 500; ++i) {
            store->SetString(Key("key", i), std::string(40, 'v'));
        }
    }
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(4096);
    out << std::string(4096, '\x5a');
}

TEST_F(PrefsStoreTest, ADamagedFileIsMovedAsideWithAWarningAndAFreshEmptyStoreWorks) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path& file);
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& file) {
             std::ofstream(file, std::ios::binary) << std::string(3000, '\x07') << "not sqlite";
         }},
        {"corrupt page", WriteStoreWithCorruptPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& old : DamagedFiles()) fs::remove(old);
        fs::remove(File());
        c.damage(File());
        const std::string damagedBytes = ReadAll(File());

        testsupport::LogCapture log;
        auto store = Open();
        ASSERT_FALSE(store->InMemory());
        EXPECT_EQ(store->File(), File());
        EXPECT_FALSE(store->HasKey("key1"));
        EXPECT_TRUE(store->SetInt("fresh", 3));

        std::vector<fs::path> aside = DamagedFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadAll(aside[0]), damagedBytes);
        EXPECT_NE(log.Text().find("[warning]"), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(File().string()), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(aside[0].string()), std::string::npos) << log.Text();

        store.reset();
        EXPECT_EQ(Open()->GetInt("fresh"), 3);
    }
}

TEST_F(PrefsStoreTest, AStoreThatCannotBeOpenedKeepsItsValuesInMemoryAndLogsAnError) {
    std::ofstream(dir_.path() / "not-a-folder") << "x";
    testsupport::LogCapture log;
    auto store = PrefsStore::Open(dir_.path() / "not-a-folder" / "prefs.db");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->InMemory());
    EXPECT_TRUE(store->SetFloat("f", -0.0f));
    EXPECT_EQ(Bits(store->GetFloat("f", 1.f)), Bits(-0.0f));
    EXPECT_NE(log.Text().find("[error]"), std::string::npos) << log.Text();
}

TEST_F(PrefsStoreTest, AFolderInPlaceOfTheFileIsMovedAside) {
    fs::create_directory(File());
    auto store = Open();
    EXPECT_FALSE(store->InMemory());
    EXPECT_TRUE(store->SetInt("a", 1));
    EXPECT_EQ(DamagedFiles().size(), 1u);
}

}  // namespace

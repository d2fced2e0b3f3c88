/*
 * Exercises PrefsStore, a typed key-value store kept in a SQLite file, through reopening, killed
 * processes, damaged files and failing disks. The usual pattern is to write through one store,
 * close it, then read through a second one, so that values must come from the file. A damaged file
 * is moved aside and replaced, while a file that cannot be used is left untouched and the run goes
 * on in memory. Child processes killed with SIGKILL show that a set which returned survives, and a
 * fault-injecting VFS supplies the disk errors.
 */
#include "engine/store/PrefsStore.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/FaultyVfs.h"
#include "support/LogCapture.h"
#include "support/SqliteQuery.h"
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
            // The min keeps substr from throwing on names shorter than the 17-character prefix:
            // "prefs.db" has 8 characters and gives an empty stamp. What is cut off need not be
            // the prefix, so the next condition checks that too.
            std::string stamp = name.substr(std::min(name.size(), kAsidePrefix.size()));
            if (name.starts_with(kAsidePrefix) && stamp.size() == 14 &&
                stamp.find_first_not_of("0123456789") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Binary mode keeps every byte as stored, so two results can be compared for exact equality. A
    // file that cannot be opened gives an empty string.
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

// Looks at the entry itself without following a link, so a symlink whose target is missing still
// counts as existing. The error code overload avoids an exception.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// The search resumes one character after each match, so overlapping matches count: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Comparing bit patterns is stricter than comparing floats: -0.0f == 0.0f is true, yet their bits
// are 0x80000000 and 0.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

TEST_F(PrefsStoreTest, ValuesOfEveryTypeReadBackExactlyAfterAReopen) {
    // The list covers negative zero, values near both ends of the range, and 1e-45f, which is
    // subnormal. 16777217 has no exact float form and becomes 16777216 before it is stored.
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
    // The explicit length of 3 keeps the zero byte inside the string; code that treats the value
    // as a C string would return just "a".
    const std::vector<std::string> strings = {"", "plain", "∞：！ 中文", std::string("a\0b", 3),
                                              "2024-01-02 03:04:05"};
    {
        // The inner scope destroys this store, so the reads below come from a newly opened one.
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
        // The default of 7 is not among the saved floats or ints, so a lost key cannot pass for a
        // stored value.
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
        // The child does the writing and dies, while the parent waits and then inspects the file.
        // The child opens its own store after the fork, so no SQLite connection is shared between
        // the processes.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = PrefsStore::Open(File(), durability);
            bool ok = store->SetInt("LocalCoinValue", 123) && store->SetFloat("LocalMoney", 0.1f);
            // _exit ends the child at once, without running the destructors or exit handlers it
            // inherited from the test program.
            if (!ok) _exit(1);
            raise(SIGKILL);  // no destructor, no checkpoint, no close
            _exit(2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Confirms that the child died from the signal. An exit code of 1 would mean that a set
        // failed, and the reads below would then prove nothing.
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

// A value is kept with its type and is never converted on reading: the string "12" read as an int
// gives the default 9, not 12. A key has one value at a time, so setting another type drops the
// earlier one.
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
        // Deleting a key that does not exist counts as success, since the key is absent afterwards
        // either way.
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
        // At this point the store holds just "plain", so a lookup that treated % as a wildcard
        // would wrongly find it.
        EXPECT_FALSE(store->HasKey("%"));
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Each key stores the next key as its value, and the modulo wraps the last one round
            // to the first. Every string is thus tried in both places, and a mix-up of rows shows
            // as a wrong value.
            EXPECT_TRUE(store->SetString(keys[i], keys[(i + 1) % keys.size()]));
        }
        // Pasted into a statement as raw text, this key would make the condition true for every
        // row; the reads after the reopen show that nothing was deleted.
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
        // += appends text to the file name, giving "prefs.db-wal", whereas / would add a path
        // component. The journal is removed as well so that the next case creates its own.
        fs::remove(fs::path(File()) += "-wal");
        if (c.preexisting) {
            std::ofstream(File()).close();
            fs::permissions(File(), fs::perms(0644));
        }
        // With no umask in force, the 0600 modes below must be set by the store. The mask is
        // restored after the first write, because the journal has to be created while it is still
        // 0.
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
        // Closing the store at the end of this scope moves the journal's content into the main
        // file, which must happen before its bytes are overwritten.
        auto store = PrefsStore::Open(file);
        // 500 values of 40 characters are about 20000 bytes, enough to spread the data over
        // several pages.
        for (std::size_t i = 0; i < 500; ++i) {
            store->SetString(Key("key", i), std::string(40, 'v'));
        }
    }
    // Opening for both reading and writing keeps the existing content; opening for output alone
    // would truncate the file.
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    // Bytes 4096 to 8191 are replaced, while the header in the first page stays intact. The file
    // therefore still looks like a SQLite database at first sight.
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
        // Files moved aside by the previous case must go, or the count of exactly one below would
        // be wrong.
        for (const fs::path& old : DamagedFiles()) fs::remove(old);
        fs::remove(File());
        c.damage(File());
        // Taken before the open, so the file that was moved aside can be compared byte for byte
        // with what was damaged.
        const std::string damagedBytes = ReadAll(File());

        testsupport::LogCapture log;
        auto store = Open();
        ASSERT_FALSE(store->InMemory());
        EXPECT_EQ(store->File(), File());
        // "key1" is one of the keys in the store with the corrupt page, so its absence shows that
        // the replacement started empty.
        EXPECT_FALSE(store->HasKey("key1"));
        EXPECT_TRUE(store->SetInt("fresh", 3));

        std::vector<fs::path> aside = DamagedFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadAll(aside[0]), damagedBytes);
        EXPECT_NE(log.Text().find("[warning]"), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(File().string()), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(aside[0].string()), std::string::npos) << log.Text();

        // The store is closed before the file is opened again, so the value read next comes from
        // disk.
        store.reset();
        EXPECT_EQ(Open()->GetInt("fresh"), 3);
    }
}

TEST_F(PrefsStoreTest, AStoreThatCannotBeOpenedKeepsItsValuesInMemoryAndLogsAnError) {
    // A regular file stands where the path needs a folder, so the database can neither be opened
    // nor created there.
    std::ofstream(dir_.path() / "not-a-folder") << "x";
    testsupport::LogCapture log;
    auto store = PrefsStore::Open(dir_.path() / "not-a-folder" / "prefs.db");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->InMemory());
    EXPECT_TRUE(store->SetFloat("f", -0.0f));
    EXPECT_EQ(Bits(store->GetFloat("f", 1.f)), Bits(-0.0f));
    EXPECT_NE(log.Text().find("[error]"), std::string::npos) << log.Text();
}

/// A store file holding the saved progress of a player with 172 coins.
void WriteHealthySave(const fs::path& file) {
    // The store closes when this function returns, leaving the save complete in the main file for
    // callers that read its bytes. An ASSERT that fails here ends just this helper, not the test
    // that called it.
    auto store = PrefsStore::Open(file);
    ASSERT_FALSE(store->InMemory());
    ASSERT_TRUE(store->SetString("LocalCoinValue", "172"));
    ASSERT_TRUE(store->SetInt("IsOldPlayer", 1));
}

TEST_F(PrefsStoreTest, AFileThatCannotBeUsedIsLeftAsItIsAndTheRunGoesOnInMemoryWithOneNotice) {
    const fs::path other = dir_.path() / "other.txt";
    const fs::path otherDb = dir_.path() / "other.db";
    const fs::path missing = dir_.path() / "missing" / "target.db";
    std::string saved;
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void()> untouched;  // asserts that nothing was changed
    };
    // lstat reports on the path itself and does not follow a link. The mask 07777 takes in the
    // set-id and sticky bits besides the nine permission bits.
    auto fileModeIs = [](const fs::path& path, unsigned mode) {
        struct stat st {};
        ASSERT_EQ(lstat(path.c_str(), &st), 0) << path;
        EXPECT_EQ(st.st_mode & 07777, mode) << path;
    };
    const Case cases[] = {
        {"a symlink to another file",
         [&] {
             std::ofstream(other) << "someone else's file";
             fs::permissions(other, fs::perms(0644));
             fs::create_symlink(other, File());
         },
         [&] {
             EXPECT_EQ(ReadAll(other), "someone else's file");
             fileModeIs(other, 0644);
         }},
        {"a symlink to another SQLite database",
         [&] {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(otherDb.c_str(), &db), SQLITE_OK);
             sqlite3_exec(db, "CREATE TABLE t (x); INSERT INTO t VALUES (1)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
             fs::permissions(otherDb, fs::perms(0644));
             fs::create_symlink(otherDb, File());
         },
         [&] {
             const auto tables = testsupport::QueryRows(
                 otherDb.string(), "SELECT name FROM sqlite_master ORDER BY name");
             ASSERT_EQ(tables.size(), 1u);
             EXPECT_EQ(tables[0][0].value_or(""), "t");
             // WAL mode is recorded in the database file, so a store that had switched this
             // foreign database over would still be found out here. "delete" is SQLite's default
             // mode.
             const auto mode = testsupport::QueryRows(otherDb.string(), "PRAGMA journal_mode");
             ASSERT_EQ(mode.size(), 1u);
             EXPECT_EQ(mode[0][0].value_or(""), "delete");
             fileModeIs(otherDb, 0644);
             EXPECT_FALSE(Exists(fs::path(otherDb) += "-wal"));
         }},
        {"a symlink to a missing path", [&] { fs::create_symlink(missing, File()); },
         [&] {
             // Neither the link's target nor the folder meant to hold it may be created by
             // following the link.
             EXPECT_FALSE(fs::exists(missing.parent_path()));
             EXPECT_TRUE(fs::is_symlink(File()));
         }},
        {"a folder", [&] { fs::create_directory(File()); },
         [&] { EXPECT_TRUE(fs::is_directory(File())); }},
        {"a healthy save whose journal is a symlink",
         [&] {
             WriteHealthySave(File());
             // Read before the journal link is made. The clean close in WriteHealthySave removed
             // the real journal, so its name is free for the symlink.
             saved = ReadAll(File());
             std::ofstream(other) << "someone else's file";
             fs::create_symlink(other, fs::path(File()) += "-wal");
         },
         [&] {
             EXPECT_EQ(ReadAll(other), "someone else's file");
             EXPECT_EQ(ReadAll(File()), saved);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, since a link or folder left at the store's path
        // would get in the way of the next setup.
        for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove_all(entry.path());
        c.make();

        testsupport::LogCapture log;
        auto store = Open();
        EXPECT_TRUE(store->InMemory());
        EXPECT_TRUE(store->File().empty());
        EXPECT_TRUE(store->SetInt("a", 1));
        EXPECT_EQ(store->GetInt("a"), 1);
        // Asking for the notice also clears it, which is why the second call must return false.
        EXPECT_TRUE(store->TakeSaveProblemNotice());
        EXPECT_FALSE(store->TakeSaveProblemNotice()) << "the player is told once";
        EXPECT_NE(log.Text().find("[error]"), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find("left as it is"), std::string::npos) << log.Text();
        // Closing the store before the checks means that anything it might do to the file on
        // shutdown is covered too.
        store.reset();
        EXPECT_TRUE(DamagedFiles().empty());
        c.untouched();
    }
}

// The counterpart to the failure cases: a notice here would tell the player about a problem that
// does not exist.
TEST_F(PrefsStoreTest, AStoreThatOpensWellGivesNoSaveProblemNotice) {
    auto store = Open();
    EXPECT_TRUE(store->SetInt("a", 1));
    EXPECT_FALSE(store->TakeSaveProblemNotice());
}

TEST_F(PrefsStoreTest, AHealthySaveThatCannotBeOpenedOrWrittenIsNeverMovedAsideNorChanged) {
    struct Case {
        const char* name;
        int openCode;
        int writeCode;
    };
    // The first three cases fail while the file is being opened, the last two let it open and fail
    // on writing. SQLITE_OK stands for no fault.
    const Case cases[] = {
        {"an I/O error at open", SQLITE_IOERR, SQLITE_OK},
        {"no permission at open", SQLITE_CANTOPEN, SQLITE_OK},
        {"a read-only file", SQLITE_READONLY, SQLITE_OK},
        {"a full disk", SQLITE_OK, SQLITE_FULL},
        {"a disk that fails every write", SQLITE_OK, SQLITE_IOERR_WRITE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove_all(entry.path());
        WriteHealthySave(File());
        const std::string before = ReadAll(File());
        {
            testsupport::LogCapture log;
            // Declared before the store, so the store is destroyed first and can still use the VFS
            // while it closes.
            testsupport::FaultyVfs vfs;
            vfs.FailOpens(c.openCode);
            vfs.FailWrites(c.writeCode);
            auto store = Open();
            // A write that fails is refused and said once; nothing in the file changes.
            store->SetString("LocalCoinValue", "0");
            store->SetInt("IsOldPlayer", 0);
            // One notice is due in both kinds of case, whether the store fell back to memory or
            // had its writes refused.
            EXPECT_TRUE(store->TakeSaveProblemNotice());
            EXPECT_FALSE(store->TakeSaveProblemNotice());
            EXPECT_NE(log.Text().find("[error]"), std::string::npos) << log.Text();
            EXPECT_EQ(log.Text().find("moved it aside"), std::string::npos) << log.Text();
            // The retry at a trip to the background keeps a file that holds saved progress.
            vfs.FailOpens(SQLITE_OK);
            vfs.FailWrites(SQLITE_OK);
            // A store that fell back to memory must not take over this file even though opening
            // works again: that would replace the saved 172 coins with the "0" set during the run.
            if (store->InMemory()) {
                EXPECT_FALSE(store->RetryFile());
                EXPECT_TRUE(store->InMemory());
            }
        }
        EXPECT_TRUE(DamagedFiles().empty());
        // Opened with no faults in force. Reading "172" and 1 instead of "0" and 0 shows that none
        // of the failed run's values reached the file.
        auto store = Open();
        ASSERT_FALSE(store->InMemory());
        EXPECT_EQ(store->GetString("LocalCoinValue"), "172");
        EXPECT_EQ(store->GetInt("IsOldPlayer"), 1);
    }
}

TEST_F(PrefsStoreTest, WritesThatFailedOnAFullDiskSucceedOnceThereIsRoomAgain) {
    WriteHealthySave(File());
    testsupport::FaultyVfs vfs;
    auto store = Open();
    ASSERT_FALSE(store->InMemory());
    vfs.FailWrites(SQLITE_FULL);
    EXPECT_FALSE(store->SetString("LocalCoinValue", "180"));
    // A refused set leaves the old value readable, so what the run sees does not get ahead of what
    // the file holds.
    EXPECT_EQ(store->GetString("LocalCoinValue"), "172");
    vfs.FailWrites(SQLITE_OK);
    EXPECT_TRUE(store->SetString("LocalCoinValue", "180"));
    store.reset();
    EXPECT_EQ(Open()->GetString("LocalCoinValue"), "180");
}

TEST_F(PrefsStoreTest, ARetryMovesTheRunIntoAFileThatCouldNotBeCreatedAtStart) {
    // Declared outside the scope of the VFS, which is why the reset further down is needed: it
    // closes the store while the VFS still exists.
    std::unique_ptr<PrefsStore> store;
    {
        testsupport::FaultyVfs vfs;
        vfs.FailOpens(SQLITE_CANTOPEN);
        store = Open();
        ASSERT_TRUE(store->InMemory());
        EXPECT_TRUE(store->SetString("LocalCoinValue", "5"));
        EXPECT_FALSE(store->RetryFile()) << "still failing";
        EXPECT_TRUE(store->InMemory());
        vfs.FailOpens(SQLITE_OK);
        // No save existed at the path, so there is nothing to overwrite and the retry may create
        // the file. This differs from a retry on a healthy save, which is refused.
        EXPECT_TRUE(store->RetryFile());
        EXPECT_FALSE(store->InMemory());
        EXPECT_EQ(store->File(), File());
        EXPECT_TRUE(store->SetInt("IsOldPlayer", 1));
        store.reset();
    }
    auto reopened = Open();
    // "5" was set while the store was in memory and had to be carried over by the retry; the other
    // value was written straight to the file afterwards.
    EXPECT_EQ(reopened->GetString("LocalCoinValue"), "5");
    EXPECT_EQ(reopened->GetInt("IsOldPlayer"), 1);
}

TEST_F(PrefsStoreTest, AStoredNumberThatIsNotFiniteReadsAsTheDefaultWithOneLogLine) {
    const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    {
        auto store = Open();
        // Creates the row that the UPDATE below changes. An UPDATE that matches no row also ends
        // with SQLITE_DONE, so without this row the test would alter nothing unnoticed.
        store->SetFloat("LocalMoneyValue", 1.5f);
    }
    for (float value : values) {
        SCOPED_TRACE(value);
        {
            // What a tampered file holds: the float's bit pattern as written by the store.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, "UPDATE prefs SET int_value = ?1 WHERE key = 'LocalMoneyValue'",
                               -1, &stmt, nullptr);
            // A float is stored as the integer value of its bits: 1.5f is 0x3FC00000 or
            // 1069547520, and positive infinity is 0x7F800000 or 2139095040.
            sqlite3_bind_int64(stmt, 1, Bits(value));
            EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
            sqlite3_finalize(stmt);
            sqlite3_close(db);
        }
        testsupport::LogCapture log;
        auto store = Open();
        EXPECT_EQ(store->GetFloat("LocalMoneyValue", 2.f), 2.f);
        EXPECT_EQ(store->GetFloat("LocalMoneyValue"), 0.f);
        // Two reads give two lines, so each bad read is logged once and falls back to the default
        // its caller passed, 2 and then 0.
        EXPECT_EQ(Occurrences(log.Text(), "not a finite number"), 2u) << log.Text();
        // A value that is not finite is refused; the stored one stays.
        EXPECT_FALSE(store->SetFloat("Other", value));
        EXPECT_FALSE(store->HasKey("Other"));
    }
}

// A set returns before it has been synced and leaves a sync pending. Sync clears that at once,
// while SyncIfDue does so when kSyncEvery has passed since the oldest waiting set.
TEST_F(PrefsStoreTest, SetsWaitForASyncAtMostTwoSecondsWhenSyncIfDueIsCalled) {
    auto store = Open();
    EXPECT_FALSE(store->SyncPending());
    ASSERT_TRUE(store->SetInt("a", 1));
    EXPECT_TRUE(store->SyncPending());
    EXPECT_TRUE(store->Sync());
    EXPECT_FALSE(store->SyncPending());

    ASSERT_TRUE(store->SetInt("a", 2));
    store->SyncIfDue();
    EXPECT_TRUE(store->SyncPending()) << "a fresh set waits for the next due sync";
    // The extra 50 milliseconds put the first set clearly past its due time. Were the time counted
    // from the latest set, the one that follows would keep the sync pending and fail the last
    // check.
    std::this_thread::sleep_for(PrefsStore::kSyncEvery + std::chrono::milliseconds(50));
    ASSERT_TRUE(store->SetInt("a", 3));  // later sets do not push the due time back
    store->SyncIfDue();
    EXPECT_FALSE(store->SyncPending());
}

/// The values the kill test's child sets, round by round: each round sets all three.
struct KillRound {
    // Parent and child both derive the values from the round number, so the parent needs just that
    // number to know what to expect. Round 3 gives 3, 0.75 and "round 3".
    static std::int32_t Counter(int round) { return round; }
    static float Money(int round) { return static_cast<float>(round) * 0.25f; }
    static std::string Text(int round) { return "round " + std::to_string(round); }
};

TEST_F(PrefsStoreTest, NoSetThatReturnedIsLostWhenTheProcessIsKilledAtRandomPoints) {
    constexpr int kKills = 50;
    constexpr int kMaxRounds = 1'000'000;
    // The fixed seed repeats the same sequence of pauses on each run with a given library, though
    // where a kill lands still depends on scheduling.
    std::mt19937 random(20261224);
    for (int k = 0; k < kKills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        // Each round starts where the last kill left off, so the file grows over the kills.
        int start = 0;
        {
            // Closed again before the fork, because a SQLite connection must not be carried into a
            // child process. The first pass finds no counter and starts from 0.
            auto store = Open();
            start = store->GetInt("Counter");
        }
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            auto store = PrefsStore::Open(File());
            // Separate exit codes tell the failures apart in the status printed below: 3 for a
            // store in memory, 4 for a failed set and 5 for a failed write to the pipe.
            if (store->InMemory()) _exit(3);
            for (int round = start + 1; round < start + kMaxRounds; ++round) {
                const bool ok = store->SetInt("Counter", KillRound::Counter(round)) &&
                                store->SetFloat("Money", KillRound::Money(round)) &&
                                store->SetString("Text", KillRound::Text(round));
                if (!ok) _exit(4);
                // Told only after every set of the round returned.
                if (write(pipeFds[1], &round, sizeof round) != sizeof round) _exit(5);
                if (round % 64 == 0) store->Sync();  // kills also land inside a checkpoint
                store->SyncIfDue();
            }
            _exit(0);
        }
        // The parent must give up its copy of the write end. While it stayed open, the read loop
        // below would never see the end of the pipe and would hang.
        close(pipeFds[1]);
        // Wait for the first round, then kill after a random pause.
        int acked = start;
        pollfd wait{pipeFds[0], POLLIN, 0};
        ASSERT_EQ(poll(&wait, 1, 60000), 1) << "the child never finished a round";
        // The pause lasts up to 30 milliseconds, which spreads the kills over different points in
        // the child's work.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        // Rounds already in the pipe outlive the child, so they can be read after its death. The
        // loop drains them to the end and keeps the last, the highest round known to be complete.
        for (int round = 0; read(pipeFds[0], &round, sizeof round) == sizeof round;) {
            acked = round;
        }
        close(pipeFds[0]);
        ASSERT_GT(acked, start);

        auto store = Open();
        ASSERT_FALSE(store->InMemory());
        // The round told of is there in full; the one after it may have been under way.
        const int counter = store->GetInt("Counter");
        // If round 40 was the last one reported, the counter is 40 or 41. A lower value would be a
        // lost set, and a higher one is impossible because each round is reported before the next
        // begins.
        ASSERT_TRUE(counter == acked || counter == acked + 1) << counter << " vs " << acked;
        const float money = store->GetFloat("Money");
        // When the counter is one ahead, the kill may have come before or after this set, so both
        // rounds are accepted: 10.0 for round 40 or 10.25 for round 41.
        EXPECT_TRUE(money == KillRound::Money(acked) || money == KillRound::Money(counter))
            << money;
        const std::string text = store->GetString("Text");
        EXPECT_TRUE(text == KillRound::Text(acked) || text == KillRound::Text(counter)) << text;
        // With 40 reported and the counter at 41, money and text may both be from 40, both from
        // 41, or money from 41 with text from 40. Text from 41 beside money from 40 must fail.
        if (counter == acked + 1) {
            // Sets are in order: a later value never stands beside an older earlier one.
            EXPECT_TRUE(money == KillRound::Money(counter) || text == KillRound::Text(acked));
        }
    }
    // None of the kills may leave a file that the next open takes for damaged, as the progress in
    // it would then be moved aside.
    EXPECT_TRUE(DamagedFiles().empty());
}

}  // namespace

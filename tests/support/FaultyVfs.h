#pragma once

#include <sqlite3.h>

namespace testsupport {

/// Makes SQLite's default file layer fail on purpose while the object lives, the way a full
/// disk or a file without write permission does, then puts the real layer back. Wraps the
/// real "unix" layer; every call it does not fail goes through unchanged.
class FaultyVfs {
  public:
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    /// Opening a database file (the store itself, not its -wal or -shm) answers `code`
    /// (SQLITE_OK: opens work).
    void FailOpens(int code) { openCode_ = code; }
    /// Every write and truncation answers `code` (SQLITE_OK: writes work), e.g. SQLITE_FULL.
    void FailWrites(int code) { writeCode_ = code; }

  private:
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags);
    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset);
    static int Truncate(sqlite3_file* file, sqlite3_int64 size);

    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    int openCode_ = SQLITE_OK;
    int writeCode_ = SQLITE_OK;
};

}  // namespace testsupport

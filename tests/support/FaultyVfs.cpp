/*
 * Registers a copy of the real file layer as SQLite's default, with its own open function, so
 * connections that name no layer pass through it. Each file it opens is a small header followed in
 * the same memory block by the real layer's file. SQLite passes in the header, and the methods
 * forward the call with the real file behind it. Write failures are looked up through the header's
 * owner at each call, so a changed code also affects open files. The object must outlive the
 * connections opened through it.
 */
#include "support/FaultyVfs.h"

#include <cstddef>

namespace testsupport {
namespace {

/// An open file of the faulty layer: the real layer's file follows this header.
struct FaultyFile {
    // Must stay the first member, because SQLite treats the start of the block as a plain
    // sqlite3_file.
    sqlite3_file base;
    FaultyVfs* owner;
    int (*write)(sqlite3_file*, const void*, int, sqlite3_int64);
    // The address just past this header; the enlarged szOsFile reserves the room there.
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

// SQLite keeps a pointer to this table for as long as a file is open, so it has static storage.
// All wrapped files share it.
sqlite3_io_methods g_methods{};

sqlite3_file* RealOf(sqlite3_file* f) {
    return reinterpret_cast<FaultyFile*>(f)->Real();
}

}  // namespace

FaultyVfs::FaultyVfs() {
    real_ = sqlite3_vfs_find("unix");
    // Copying keeps the real layer's functions for everything that is not replaced below.
    vfs_ = *real_;
    vfs_.zName = "tumble-faulty";
    vfs_.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &FaultyVfs::Open;
    // The 1 makes this layer the default.
    sqlite3_vfs_register(&vfs_, 1);
}

FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&vfs_);
    // Names the real layer as default again, rather than leaving the choice to SQLite after the
    // removal.
    sqlite3_vfs_register(real_, 1);
}

int FaultyVfs::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
    auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
    auto* wrapped = reinterpret_cast<FaultyFile*>(file);
    // SQLite calls xClose on a file whose pMethods is set even if opening failed, so it must be
    // null before any early return.
    wrapped->base.pMethods = nullptr;
    if ((flags & SQLITE_OPEN_MAIN_DB) != 0 && self->openCode_ != SQLITE_OK) {
        return self->openCode_;
    }
    // Passes real_ and not the copy, whose pAppData now points to this object.
    const int rc = self->real_->xOpen(self->real_, name, wrapped->Real(), flags, outFlags);
    if (rc != SQLITE_OK || wrapped->Real()->pMethods == nullptr) return rc;
    wrapped->owner = self;
    // Every call but the failing ones goes to the real file's own methods.
    const sqlite3_io_methods* real = wrapped->Real()->pMethods;
    g_methods = *real;
    // The forwarders capture nothing, as function pointers require, and find the real method
    // through the file they are given.
    g_methods.xClose = [](sqlite3_file* f) { return RealOf(f)->pMethods->xClose(RealOf(f)); };
    g_methods.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return RealOf(f)->pMethods->xRead(RealOf(f), data, amount, offset);
    };
    g_methods.xWrite = &FaultyVfs::Write;
    g_methods.xTruncate = &FaultyVfs::Truncate;
    g_methods.xSync = [](sqlite3_file* f, int fl) {
        return RealOf(f)->pMethods->xSync(RealOf(f), fl);
    };
    g_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return RealOf(f)->pMethods->xFileSize(RealOf(f), size);
    };
    g_methods.xLock = [](sqlite3_file* f, int l) {
        return RealOf(f)->pMethods->xLock(RealOf(f), l);
    };
    g_methods.xUnlock = [](sqlite3_file* f, int l) {
        return RealOf(f)->pMethods->xUnlock(RealOf(f), l);
    };
    g_methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out);
    };
    g_methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg);
    };
    g_methods.xSectorSize = [](sqlite3_file* f) {
        return RealOf(f)->pMethods->xSectorSize(RealOf(f));
    };
    g_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
        return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f));
    };
    g_methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return RealOf(f)->pMethods->xShmMap(RealOf(f), page, size, extend, out);
    };
    g_methods.xShmLock = [](sqlite3_file* f, int offset, int n, int fl) {
        return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, fl);
    };
    g_methods.xShmBarrier = [](sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); };
    g_methods.xShmUnmap = [](sqlite3_file* f, int del) {
        return RealOf(f)->pMethods->xShmUnmap(RealOf(f), del);
    };
    g_methods.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return RealOf(f)->pMethods->xFetch(RealOf(f), offset, amount, out);
    };
    g_methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* p) {
        return RealOf(f)->pMethods->xUnfetch(RealOf(f), offset, p);
    };
    // Version 3 ends with xFetch and xUnfetch. Methods of a later version would not be wrapped and
    // would receive the header instead of the real file. A lower version is kept, so SQLite does
    // not call methods the real layer lacks.
    if (g_methods.iVersion > 3) g_methods.iVersion = 3;
    wrapped->base.pMethods = &g_methods;
    return SQLITE_OK;
}

int FaultyVfs::Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    auto* wrapped = reinterpret_cast<FaultyFile*>(file);
    // Returns before the real layer is reached, so a failed write leaves the file's content as it
    // was.
    if (wrapped->owner->writeCode_ != SQLITE_OK) return wrapped->owner->writeCode_;
    return wrapped->Real()->pMethods->xWrite(wrapped->Real(), data, amount, offset);
}

int FaultyVfs::Truncate(sqlite3_file* file, sqlite3_int64 size) {
    auto* wrapped = reinterpret_cast<FaultyFile*>(file);
    if (wrapped->owner->writeCode_ != SQLITE_OK) return wrapped->owner->writeCode_;
    return wrapped->Real()->pMethods->xTruncate(wrapped->Real(), size);
}

}  // namespace testsupport

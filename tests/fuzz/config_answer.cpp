// The configuration answer as raw bytes, into the same entry point as a download: parse,
// check, and install what the checker accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "server/NetInfoMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::World();
    NetInfoMgr::GetInstance()->ApplyConfigurationBody(
        std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}

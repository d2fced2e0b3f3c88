// The event-log form body as tumble-server receives it: parsed, then validated as a report
// and as a login query.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "tools/server/RequestValidation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string body(reinterpret_cast<const char*>(data), size);
    const httplib::Params form = ParseFormBody(body);
    ValidateReport(form);
    ValidateLogin(form);
    return 0;
}

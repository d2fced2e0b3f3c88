// The text parsers and formats: numbers, big integers, date-times, the short coin text, the
// comma lists of the configuration. Whatever parses formats back and parses again the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzWorld.h"
#include "engine/text/BigInteger.h"
#include "engine/text/DateTime.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "server/CalcMgr.h"
#include "server/ConfigRead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::TryParseInt(text);
    engine::TryParseDouble(text);
    if (auto f = engine::TryParseFloat(text)) {
        engine::FormatGeneral(*f);
        for (int decimals = 1; decimals <= 3; ++decimals) engine::FormatFixed(*f, decimals);
        engine::RoundHalfToEven(static_cast<double>(*f));
    }
    if (text.size() <= 4096) {
        if (auto big = engine::BigInteger::TryParse(text)) {
            const std::string shown = big->ToString();
            if (engine::BigInteger::TryParse(shown) != big) std::abort();
            CalcMgr::CoinShowConvert(shown);
        }
        CalcMgr::CoinShowConvert(text);
    }
    if (auto t = engine::ParseDateTime(text)) {
        if (engine::ParseDateTime(engine::FormatDateTime(*t)) != t) std::abort();
    }
    ConfigRead::Split(text, ',');
    return 0;
}

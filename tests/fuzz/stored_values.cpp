// Stored values as a damaged or tampered store would hold them: any int, float or text under
// a key, read back through every typed reader (arrays, vectors, flags, big integers, dates).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzWorld.h"
#include "data/SaveDataManger.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/BigInteger.h"
#include "engine/text/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::World();
    if (size < 9) return 0;
    int32_t i = 0;
    float f = 0.0f;
    std::memcpy(&i, data + 1, sizeof i);
    std::memcpy(&f, data + 5, sizeof f);
    const std::string text(reinterpret_cast<const char*>(data) + 9, size - 9);
    const std::string key = "Fuzz";
    // The typed readers keep their parts under derived keys: reach them too. (An array's
    // stored length is left out: a huge one is a known fault of its own, fixed elsewhere.)
    const std::string where[] = {key,
                                 key + "Bool",
                                 key + "Vector2X",
                                 key + "Vector3Z",
                                 key + "IntArray0",
                                 key + "FloatArray0",
                                 key + "StringArray0"};
    const std::string& at = where[data[0] % 7];
    for (const char* array : {"IntArray", "FloatArray", "StringArray"})
        engine::PlayerPrefs::SetInt(key + array, 1);
    engine::PlayerPrefs::SetInt(at, i);
    engine::PlayerPrefs::SetFloat(at, f);
    engine::PlayerPrefs::SetString(at, text);
    SaveDataManger::GetInt(key);
    SaveDataManger::GetFloat(key);
    SaveDataManger::GetBool(key);
    SaveDataManger::GetIntArray(key);
    SaveDataManger::GetFloatArray(key);
    SaveDataManger::GetStringArray(key);
    SaveDataManger::GetVector2(key);
    SaveDataManger::GetVector3(key);
    SaveDataManger::GetQuaternion(key);
    const std::string stored = SaveDataManger::GetString(key);
    if (stored.size() <= 4096) engine::BigInteger::TryParse(stored);
    engine::ParseDateTime(stored);
    return 0;
}

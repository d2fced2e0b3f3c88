#pragma once

// Parses JSON text from outside the program (a server answer, a file) without letting its
// shape harm the process: a scan that builds nothing runs first and refuses a document nested
// deeper than its reader needs, or one the parser would throw on (numbers beyond double range
// included), with the place where it stopped. Only a document that passed is built as a tree.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One step of a path into a JSON document: an object member or an array element.
struct JsonStep {
    bool isIndex = false;
    std::string key;        ///< the member's name, when !isIndex
    std::size_t index = 0;  ///< the element's position, when isIndex
};

/// The outcome of ParseJsonWithin.
struct JsonParseResult {
    /// TooDeep: nested past the limit; NumberOutOfRange: a number beyond double range (the
    /// path names it); Invalid: not JSON.
    enum class Failure { None, TooDeep, NumberOutOfRange, Invalid };

    nlohmann::ordered_json value;     ///< the document; discarded unless ok()
    Failure failure = Failure::None;  ///< why the document was refused
    std::vector<JsonStep> at;         ///< where the scan stopped (empty: the document itself)
    std::string message;              ///< what the parser said, without its "[json...]" tag

    bool ok() const { return failure == Failure::None; }
};

/// Parses `text` keeping member order. A document with more than `maxDepth` objects and
/// arrays nested in one another is refused as TooDeep before any of it is built; a number
/// beyond double range as NumberOutOfRange; anything else that is not JSON as Invalid.
/// Never throws.
JsonParseResult ParseJsonWithin(std::string_view text, std::size_t maxDepth);

/// How deeply the objects and arrays of a built tree nest (0 for a scalar), counted without
/// recursion and stopping once past `limit` (then returns limit + 1).
std::size_t JsonDepth(const nlohmann::ordered_json& value, std::size_t limit);

}  // namespace engine

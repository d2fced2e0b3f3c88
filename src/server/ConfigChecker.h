#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/text/JsonParse.h"

/// One thing wrong with a configuration document: where it is and what is wrong.
struct ConfigProblem {
    /// Member path, e.g. `init.dollar_weight["5"][2]`; "" for the document itself.
    std::string path;
    /// What is wrong, e.g. `"abc" is not a decimal`.
    std::string message;

    /// "path: message" (just the message when the path is empty).
    std::string ToString() const;
};

/// Validates a configuration document once, when it arrives or before it is served, so that
/// the readers that parse its texts at each use never meet a value they cannot read.
class ConfigChecker {
  public:
    /// Most objects and arrays nested in one another in any configuration text: the schema
    /// needs 6 (the answer, data, init, a threshold map, a list, an entry), so anything far
    /// deeper is refused before it is built.
    static constexpr std::size_t kMaxDepth = 16;
    /// Longest numeric text read: far above any real amount, far below what slows a parse.
    static constexpr std::size_t kMaxNumberLength = 100;

    /// Validates a whole ServerData document (as received inside RootData.data). Its "init"
    /// member may be a string holding the Init document (as the server sends it) or the Init
    /// object itself (as written in a config file). Returns every problem found, in document
    /// order; an empty list means the document is complete and every value reads. Never throws.
    static std::vector<ConfigProblem> Check(const nlohmann::ordered_json& serverData);

    /// Parses configuration text (an answer, a file, an init document) no deeper than
    /// kMaxDepth. A refusal for depth or for a number beyond double range is one problem at
    /// the member path under `base` (the text's own place in the document); any other refusal
    /// is one problem at `base` itself, "is not a JSON document: ...". Never throws.
    static nlohmann::ordered_json Parse(std::string_view text, const std::string& base,
                                        std::vector<ConfigProblem>& problems);

    /// The member path of `steps` under `base`, written as problems write it: members of
    /// records as `.name`, keys of maps as `["key"]`, list elements as `[i]`. The document
    /// itself, its "init" and every list element are records; other objects are maps.
    static std::string PathOf(const std::vector<engine::JsonStep>& steps, const std::string& base);
};

#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
    /// Validates a whole ServerData document (as received inside RootData.data). Its "init"
    /// member may be a string holding the Init document (as the server sends it) or the Init
    /// object itself (as written in a config file). Returns every problem found, in document
    /// order; an empty list means the document is complete and every value reads. Never throws.
    static std::vector<ConfigProblem> Check(const nlohmann::ordered_json& serverData);
};

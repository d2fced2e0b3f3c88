#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

/// The configuration document the server hands out: a ServerData object whose "init" member
/// holds the Init document (as an object, or already as JSON text).
namespace ConfigDocument {

/// Why a document could not be loaded.
enum class LoadFailure { Unreadable, NotJson };

/// A loaded document, or the failure with a one-line reason.
struct Loaded {
    std::optional<nlohmann::ordered_json> document;  ///< set on success
    LoadFailure failure = LoadFailure::Unreadable;   ///< meaningful when `document` is empty
    std::string reason;                              ///< one line, names the file
    /// When the text is JSON the checker cannot take (nested too deeply, a number beyond
    /// double range): its problem, "path: message", listed like the checker's.
    std::vector<std::string> problems;
};

/// Reads and parses the file at `path`, keeping member order.
Loaded Load(const std::string& path);

/// Every problem the configuration checker finds, one "path: message" line each.
std::vector<std::string> Problems(const nlohmann::ordered_json& serverData);

/// The configuration response body: {"code":0,"msg":"success","data":ServerData} where
/// data's "init" is the Init document serialised as a JSON string (text passes through).
std::string RootDataBody(const nlohmann::ordered_json& serverData);

}  // namespace ConfigDocument

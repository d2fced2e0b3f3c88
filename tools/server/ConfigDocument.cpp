/*
 * Reads a configuration file into JSON, lists what the checker finds wrong with it and wraps it in
 * the server's response body. Load reports failure through its result, while the two other
 * functions expect a document already parsed.
 */
#include "ConfigDocument.h"

#include <fstream>
#include <iterator>

#include "server/ConfigChecker.h"

namespace ConfigDocument {

Loaded Load(const std::string& path) {
    Loaded loaded;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        // The failure field keeps its default, Unreadable, on this return and the next.
        loaded.reason = "cannot open " + path;
        return loaded;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        loaded.reason = "cannot read " + path;
        return loaded;
    }
    std::vector<ConfigProblem> refused;
    auto document = ConfigChecker::Parse(text, "", refused);
    if (document.is_discarded()) {
        loaded.failure = LoadFailure::NotJson;
        loaded.reason = path + " is not a JSON document";
        // Depth and number range are problems of a member, listed with its path; broken
        // syntax leaves the document unreadable.
        for (const ConfigProblem& problem : refused) {
            if (problem.path.empty()) {
                loaded.reason += ": " + problem.message.substr(problem.message.find(": ") + 2);
            } else {
                loaded.problems.push_back(problem.ToString());
            }
        }
        return loaded;
    }
    loaded.document = std::move(document);
    return loaded;
}

std::vector<std::string> Problems(const nlohmann::ordered_json& serverData) {
    std::vector<std::string> lines;
    for (const ConfigProblem& problem : ConfigChecker::Check(serverData)) {
        lines.push_back(problem.ToString());
    }
    return lines;
}

std::string RootDataBody(const nlohmann::ordered_json& serverData) {
    // A copy, because init is replaced below and the caller's document must keep its object form.
    nlohmann::ordered_json data = serverData;
    if (data.is_object()) {
        auto init = data.find("init");
        // An object such as {"a":1} is replaced by a string holding that same text. A string
        // already there is left alone, or it would be encoded twice; a missing init is not added.
        if (init != data.end() && !init->is_string()) *init = init->dump();
    }
    nlohmann::ordered_json root;
    root["code"] = 0;
    root["msg"] = "success";
    root["data"] = std::move(data);
    return root.dump();
}

}  // namespace ConfigDocument

/*
 * Reads the text twice: ScanSax first walks the parser's events, holding only the path to the
 * current position, and the tree is built only if that walk ends without a refusal. Opening events
 * push a frame, closing events pop it, and each finished value updates the frame around it, so
 * path() can name the place at the moment of failure. JsonDepth measures a tree that is already
 * built, using its own stack.
 */
#include "engine/text/JsonParse.h"

#include <exception>
#include <utility>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

/// Strips the "[json.exception.parse_error.101] " tag from a parser message.
std::string untagged(std::string_view what) {
    // A message without the tag passes through unchanged; close + 2 skips the bracket and the
    // space.
    if (auto close = what.find("] ");
        !what.empty() && what.front() == '[' && close != std::string_view::npos) {
        what.remove_prefix(close + 2);
    }
    return std::string(what);
}

/// Follows the parser's events without keeping any value: only the path to the current
/// position, so that a refusal can say where it happened.
class ScanSax : public nlohmann::json_sax<Json> {
  public:
    explicit ScanSax(std::size_t maxDepth) : maxDepth_(maxDepth) {}

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }

    bool start_object(std::size_t) override { return enter(false); }
    // Keys are reported only inside an object, so a frame is there to hold the name.
    bool key(string_t& name) override {
        frames_.back().key = name;
        frames_.back().hasKey = true;
        return true;
    }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(true); }
    bool end_array() override { return leave(); }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // 406 is the parser's "number overflow"; everything else is broken syntax.
        failure_ = error.id == 406 ? JsonParseResult::Failure::NumberOutOfRange
                                   : JsonParseResult::Failure::Invalid;
        message_ = untagged(error.what());
        at_ = path();
        // Returning false ends the scan, so the place and message stored here stay as they are.
        return false;
    }

    JsonParseResult::Failure failure() const { return failure_; }
    std::vector<JsonStep> takePath() { return std::move(at_); }
    std::string takeMessage() { return std::move(message_); }

  private:
    struct Frame {
        bool isArray = false;
        bool hasKey = false;
        std::string key;
        std::size_t count = 0;  // elements finished, for arrays
    };

    bool enter(bool isArray) {
        // Tested before the push: with maxDepth 2, the third "[" of "[[[" finds two frames and is
        // refused. With maxDepth 0 only a scalar passes.
        if (frames_.size() >= maxDepth_) {
            failure_ = JsonParseResult::Failure::TooDeep;
            message_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
            at_ = path();
            return false;
        }
        frames_.push_back(Frame{isArray, false, {}, 0});
        return true;
    }
    bool leave() {
        // The container's own frame must go first, so that value() counts it as one finished
        // element or member of its parent.
        frames_.pop_back();
        return value();
    }
    /// A value (or a whole container) has ended inside the current container.
    bool value() {
        if (frames_.empty()) return true;
        Frame& top = frames_.back();
        if (top.isArray) {
            // The count of finished elements is also the index of the one being read: after 1 and
            // 2 in [1, 2, x it is 2.
            ++top.count;
        } else {
            // The name stays in key, but path() ignores it until the next key arrives.
            top.hasKey = false;
        }
        return true;
    }
    std::vector<JsonStep> path() const {
        std::vector<JsonStep> steps;
        // Runs from the outermost frame inward: for {"a": [1, {"b": 1e999 the steps are "a", 1,
        // "b", since the failing number was never counted as finished.
        for (const Frame& f : frames_) {
            if (f.isArray) {
                steps.push_back(JsonStep{true, {}, f.count});
            } else if (f.hasKey) {
                steps.push_back(JsonStep{false, f.key, 0});
            } else {
                break;  // between members: the object itself is the place
            }
        }
        return steps;
    }

    std::size_t maxDepth_;
    std::vector<Frame> frames_;
    JsonParseResult::Failure failure_ = JsonParseResult::Failure::None;
    std::vector<JsonStep> at_;
    std::string message_;
};

}  // namespace

JsonParseResult ParseJsonWithin(std::string_view text, std::size_t maxDepth) {
    JsonParseResult result;
    // Stays discarded until the second pass succeeds, so a refusal hands back no document.
    result.value = Json(Json::value_t::discarded);
    try {
        ScanSax scan(maxDepth);
        if (!Json::sax_parse(text, &scan)) {
            // A scan that stopped without recording a reason still counts as a failure, as
            // Invalid.
            result.failure = scan.failure() == JsonParseResult::Failure::None
                                 ? JsonParseResult::Failure::Invalid
                                 : scan.failure();
            result.at = scan.takePath();
            result.message = scan.takeMessage();
            return result;
        }
        // With exceptions off, a failed parse yields a discarded value, which the check after the
        // try block turns into Invalid.
        result.value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    } catch (const std::exception& e) {
        result.value = Json(Json::value_t::discarded);
        result.message = untagged(e.what());
    }
    if (result.value.is_discarded()) {
        result.failure = JsonParseResult::Failure::Invalid;
        if (result.message.empty()) result.message = "not a JSON document";
    }
    return result;
}

std::size_t JsonDepth(const nlohmann::ordered_json& value, std::size_t limit) {
    // Each entry is a container and its depth; scalars add nothing.
    std::vector<std::pair<const Json*, std::size_t>> pending;
    std::size_t deepest = 0;
    // A scalar adds no entry, so the loop is skipped and the depth is 0.
    if (value.is_structured()) pending.emplace_back(&value, 1);
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > deepest) deepest = depth;
        // With limit 3, the first container found at depth 4 ends the walk and 4 is returned.
        if (deepest > limit) return limit + 1;
        for (const Json& child : *node) {
            // Only pointers into the tree are stored; for [[1], {}] both children enter at depth
            // 2, which is the result.
            if (child.is_structured()) pending.emplace_back(&child, depth + 1);
        }
    }
    return deepest;
}

}  // namespace engine

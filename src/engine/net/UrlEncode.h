#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Percent-encodes every byte outside RFC 3986's unreserved set (A-Z a-z 0-9 - . _ ~), so
/// UTF-8 text becomes %XX per byte and a space becomes "%20".
std::string UrlEncode(std::string_view text);

/// Joins name/value pairs, each side URL-encoded, as "a=1&b=x%20y" in the given order. Serves
/// both query strings and application/x-www-form-urlencoded bodies.
std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& fields);

/// `url` without its query and fragment (what follows the first '?' or '#'): what a log line
/// may show of a request whose query carries device identifiers.
std::string WithoutQuery(std::string_view url);

}  // namespace engine

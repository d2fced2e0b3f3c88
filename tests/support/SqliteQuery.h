#pragma once

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

/// One row of a query: each column's text, NULL as an empty optional.
using SqlRow = std::vector<std::optional<std::string>>;

/// Every row of `sql` over the database at `path` (opened read-only), with `bind` as ?1 when
/// given. No rows when the file or the statement cannot be opened.
std::vector<SqlRow> QueryRows(const std::string& path, const std::string& sql,
                              const std::optional<std::string>& bind = std::nullopt);

}  // namespace testsupport

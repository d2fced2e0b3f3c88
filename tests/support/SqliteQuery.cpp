/*
 * Runs one query on a SQLite file through a read-only connection opened for that call, and copies
 * the result out as text.
 */
#include "support/SqliteQuery.h"

#include <sqlite3.h>

namespace testsupport {

std::vector<SqlRow> QueryRows(const std::string& path, const std::string& sql,
                              const std::optional<std::string>& bind) {
    std::vector<SqlRow> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        // SQLite numbers parameters from 1.
        if (bind) sqlite3_bind_text(stmt, 1, bind->c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            SqlRow row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto* text = sqlite3_column_text(stmt, i);
                // A null pointer is how SQLite reports NULL; numbers arrive converted to text, so
                // 1 becomes "1".
                if (text == nullptr) {
                    row.emplace_back();
                } else {
                    row.emplace_back(reinterpret_cast<const char*>(text));
                }
            }
            rows.push_back(std::move(row));
        }
    }
    // The statement goes before its connection, which cannot close while statements remain; both
    // calls accept null.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

}  // namespace testsupport

/*
 * Decides from the text of a setting, or from the environment when there is none, whether the
 * server uses PostgreSQL or a SQLite file.
 */
#include "StoreTarget.h"

#include <cstdlib>
#include <string_view>

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

StoreTarget ParseStoreTarget(const std::string& db) {
    if (StartsWith(db, "postgresql://") || StartsWith(db, "postgres://")) {
        return {StoreTarget::Kind::Postgres, db};
    }
    // Reached only when no "//" follows the scheme, which is then cut off: "postgres:host=db"
    // gives "host=db".
    for (std::string_view scheme : {"postgresql:", "postgres:"}) {
        if (StartsWith(db, scheme)) {
            return {StoreTarget::Kind::Postgres, db.substr(scheme.size())};
        }
    }
    return {StoreTarget::Kind::Sqlite, db};
}

std::string DefaultStoreTarget(const std::string& sqliteDefault) {
    for (const char* name : {"PGHOST", "PGHOSTADDR", "PGDATABASE", "PGSERVICE"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The bare URI leaves every setting to libpq.
        if (value != nullptr && *value != '\0') return "postgresql://";
    }
    return sqliteDefault;
}

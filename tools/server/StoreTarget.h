#pragma once

#include <string>

/// Which database a `--db` value names.
struct StoreTarget {
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    /// The SQLite file, or the libpq connection string (a URI or key=value pairs).
    std::string location;
};

/// Reads a `--db` value: "postgresql://…" and "postgres://…" are PostgreSQL URIs,
/// "postgres:KEY=VALUE …" (or "postgresql:…") a key=value connection string; anything else
/// is a SQLite file. Unset parts of a PostgreSQL connection come from the standard PG*
/// environment variables, as libpq reads them.
StoreTarget ParseStoreTarget(const std::string& db);

/// The `--db` value to use when none was given: PostgreSQL with every setting from the
/// environment when PGHOST, PGHOSTADDR, PGDATABASE or PGSERVICE is set, else the SQLite file
/// `sqliteDefault`.
std::string DefaultStoreTarget(const std::string& sqliteDefault);

/*
 * Picks the back end from the kind of target the setting names and returns it already opened, or
 * null with the error filled in by that back end.
 */
#include "ServerStore.h"

#include "PostgresServerStore.h"
#include "SqliteServerStore.h"
#include "StoreTarget.h"

std::unique_ptr<ServerStore> ServerStore::Open(const std::string& db, std::string& error) {
    const StoreTarget target = ParseStoreTarget(db);
    if (target.kind == StoreTarget::Kind::Postgres) {
        return PostgresServerStore::Open(target.location, error);
    }
    auto store = std::make_unique<SqliteServerStore>();
    if (!store->Open(target.location, error)) return nullptr;
    return store;
}

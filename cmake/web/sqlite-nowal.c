/* The browser's file system cannot share a write-ahead log's index between connections, so
 * SQLite is built there without WAL (SQLITE_OMIT_WAL), which also drops these two functions.
 * They stand in with what SQLite itself does for a database that is not in WAL mode: the hook
 * is never called, and a checkpoint has nothing to copy and succeeds. */
#include "sqlite3.h"

#include <stddef.h>

void* sqlite3_wal_hook(sqlite3* db, int (*hook)(void*, sqlite3*, const char*, int), void* arg) {
  (void)db;
  (void)hook;
  (void)arg;
  return NULL;
}

int sqlite3_wal_checkpoint_v2(sqlite3* db, const char* schema, int mode, int* log, int* done) {
  (void)db;
  (void)schema;
  (void)mode;
  if (log) *log = -1;
  if (done) *done = -1;
  return SQLITE_OK;
}

// A SQLite file a label reads, opened so that it and its folder stay exactly as they were: no journal merged or
// deleted, no -shm or -wal file made beside it.
#pragma once

#include <string>

namespace zt {

// The file as a URI that SQLite opens only to read (database: a path, relative to the folder the program started
// in, or a "file:" URI whose own parameters are kept):
// - a rollback-journal database: "mode=ro"; its locks keep a writer's changes out of what is read;
// - a WAL database with its -wal and -shm beside it: "mode=ro", which shares the index of the log that a program
//   that has it open keeps, so its changes are read and nothing is made;
// - a WAL database with no -wal, or an empty one: "immutable=1", as SQLite documents for a file no one writes: the
//   file holds all there is, and no index of a log is made for it;
// - a WAL database whose -wal holds changes but has no -shm (a writer that was killed, files copied without it)
//   cannot be read without making one: throws CComError saying so, rather than print the file without them.
std::string SqliteReadUri(const std::string& database);

}  // namespace zt

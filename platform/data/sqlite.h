#pragma once
// The SQLCipher build of the SQLite C API, with its key functions declared.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>

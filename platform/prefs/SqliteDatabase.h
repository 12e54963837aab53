#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/SqliteStatement.h"

struct sqlite3;

namespace engine {

// One SQLite connection. Nothing here throws or logs: calls report failure through their result, and
// LastErrorCode()/LastErrorMessage() say what SQLite objected to, so the caller decides what to tell the
// player. Single-threaded use only.
class SqliteDatabase {
 public:
  // Opens the file for reading and writing, creating it when missing. SQLite reads nothing yet, so a
  // damaged file only shows on the first query. Null on failure, with SQLite's reason in `error`.
  static std::unique_ptr<SqliteDatabase> Open(const std::filesystem::path& file, std::string& error);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Runs one or more statements that take no parameters.
  bool Exec(std::string_view sql);
  // An invalid statement when SQLite rejects the text.
  SqliteStatement Prepare(std::string_view sql);
  // First column of the first row, for pragmas and queries that report one value.
  std::optional<std::string> QueryText(std::string_view sql);
  std::optional<std::int64_t> QueryInt(std::string_view sql);

  bool InTransaction() const;
  // How long a statement waits for another connection's lock before failing with SQLITE_BUSY.
  void SetBusyTimeout(int milliseconds);
  // When off, closing leaves the write-ahead log as it is instead of copying it into the file.
  void SetCheckpointOnClose(bool enabled);

  // Primary result code (SQLITE_CORRUPT, SQLITE_NOTADB, ...) of the last failed call.
  int LastErrorCode() const;
  std::string LastErrorMessage() const;

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  explicit SqliteDatabase(std::unique_ptr<sqlite3, Closer> db);

  std::unique_ptr<sqlite3, Closer> _db;
};

}  // namespace engine

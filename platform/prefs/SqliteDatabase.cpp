/*
 * Wraps one SQLite connection and turns its C calls into owned handles and plain results. The
 * connection is opened first and statements are prepared on it; the single-value queries prepare,
 * step and finalize a statement of their own. A failure leaves its code and message on the
 * connection, where a later call may replace them, so they must be read at once.
 */
#include "platform/prefs/SqliteDatabase.h"

#include <sqlite3.h>

namespace engine {

void SqliteDatabase::Closer::operator()(sqlite3* db) const {
  // The v2 close waits for leftover statements to be finalized instead of refusing with
  // SQLITE_BUSY.
  sqlite3_close_v2(db);
}

SqliteDatabase::SqliteDatabase(std::unique_ptr<sqlite3, Closer> db) : _db(std::move(db)) {}

SqliteDatabase::~SqliteDatabase() = default;

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::filesystem::path& file, std::string& error) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int result = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  // SQLite hands back a handle even when opening fails; it must be closed either way.
  std::unique_ptr<sqlite3, Closer> db(raw);
  if (result != SQLITE_OK) {
    // The handle is null when SQLite could not allocate it; the result code then supplies the
    // text.
    error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(result);
    return nullptr;
  }
  sqlite3_extended_result_codes(db.get(), 1);
  return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(std::move(db)));
}

bool SqliteDatabase::Exec(std::string_view sql) {
  // sqlite3_exec needs a terminated string, which a string_view does not promise.
  const std::string text(sql);
  return sqlite3_exec(_db.get(), text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(_db.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  return SqliteStatement(statement);
}

std::optional<std::string> SqliteDatabase::QueryText(std::string_view sql) {
  SqliteStatement statement = Prepare(sql);
  if (statement.Step() != SqliteStatement::StepResult::Row) return std::nullopt;
  return statement.ColumnText(0);
}

std::optional<std::int64_t> SqliteDatabase::QueryInt(std::string_view sql) {
  SqliteStatement statement = Prepare(sql);
  if (statement.Step() != SqliteStatement::StepResult::Row) return std::nullopt;
  return statement.ColumnInt(0);
}

bool SqliteDatabase::InTransaction() const {
  return sqlite3_get_autocommit(_db.get()) == 0;
}

void SqliteDatabase::SetBusyTimeout(int milliseconds) {
  sqlite3_busy_timeout(_db.get(), milliseconds);
}

void SqliteDatabase::SetCheckpointOnClose(bool enabled) {
  // The SQLite option is negative, so enabled passes 0.
  sqlite3_db_config(_db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

int SqliteDatabase::LastErrorCode() const {
  // Extended codes keep the primary code in the low byte: 266 (SQLITE_IOERR_READ) gives 10
  // (SQLITE_IOERR).
  return sqlite3_errcode(_db.get()) & 0xff;
}

std::string SqliteDatabase::LastErrorMessage() const {
  return sqlite3_errmsg(_db.get());
}

}  // namespace engine

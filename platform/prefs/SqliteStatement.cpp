/*
 * Takes one prepared statement through a cycle of bind, step, read columns and reset. A failed
 * bind is remembered in a flag that blocks stepping until Reset clears it, so callers can bind
 * several values and check just the outcome of Step or Run. Column reads need a current row: the
 * last Step returned Row and no Reset followed.
 */
#include "platform/prefs/SqliteStatement.h"

#include <sqlite3.h>

namespace engine {

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(sqlite3_stmt* statement) : _statement(statement) {}

void SqliteStatement::NoteBind(int resultCode) {
  // Sticky, so a later good bind does not hide an earlier failure.
  _bindFailed = _bindFailed || resultCode != SQLITE_OK;
}

void SqliteStatement::BindInt(int index, std::int64_t value) {
  if (_statement) NoteBind(sqlite3_bind_int64(_statement.get(), index, value));
}

void SqliteStatement::BindDouble(int index, double value) {
  if (_statement) NoteBind(sqlite3_bind_double(_statement.get(), index, value));
}

void SqliteStatement::BindText(int index, std::string_view value) {
  // SQLITE_TRANSIENT copies the bytes, so the caller's string may change before the step.
  if (_statement) {
    NoteBind(sqlite3_bind_text64(_statement.get(), index, value.data(), value.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8));
  }
}

void SqliteStatement::BindNull(int index) {
  if (_statement) NoteBind(sqlite3_bind_null(_statement.get(), index));
}

SqliteStatement::StepResult SqliteStatement::Step() {
  if (!_statement || _bindFailed) return StepResult::Error;
  switch (sqlite3_step(_statement.get())) {
    case SQLITE_ROW:
      return StepResult::Row;
    case SQLITE_DONE:
      return StepResult::Done;
    default:
      return StepResult::Error;
  }
}

bool SqliteStatement::Run() {
  // A returned row counts as failure, since the statement has then not run to its end.
  const bool ok = Step() == StepResult::Done;
  // Needed on failure too: a statement left on a row refuses new binds until it is reset.
  Reset();
  return ok;
}

void SqliteStatement::Reset() {
  if (!_statement) return;
  // Bound values survive a reset, so the next use must bind again each parameter that changes.
  sqlite3_reset(_statement.get());
  _bindFailed = false;
}

SqliteStatement::ColumnType SqliteStatement::TypeOf(int column) const {
  switch (sqlite3_column_type(_statement.get(), column)) {
    case SQLITE_INTEGER:
      return ColumnType::Integer;
    case SQLITE_FLOAT:
      return ColumnType::Real;
    case SQLITE_TEXT:
      return ColumnType::Text;
    case SQLITE_BLOB:
      return ColumnType::Blob;
    default:
      return ColumnType::Null;
  }
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
  return sqlite3_column_int64(_statement.get(), column);
}

double SqliteStatement::ColumnDouble(int column) const {
  return sqlite3_column_double(_statement.get(), column);
}

std::string SqliteStatement::ColumnText(int column) const {
  // The byte count, not the terminator, ends the text: stored strings may hold NUL characters.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement.get(), column));
  // Asked after the text call, which may convert the value to UTF-8 and so change its size.
  const int size = sqlite3_column_bytes(_statement.get(), column);
  // SQL NULL gives a null pointer and reads as an empty string.
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace engine

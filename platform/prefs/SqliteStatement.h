#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace engine {

// One prepared SQLite statement. Values always travel as bound parameters, never spliced into SQL text,
// because keys and strings come from outside the store. A default-constructed statement is invalid and
// every operation on it fails quietly; the owning SqliteDatabase reports why through LastErrorMessage().
class SqliteStatement {
 public:
  enum class StepResult { Row, Done, Error };
  enum class ColumnType { Integer, Real, Text, Blob, Null };

  SqliteStatement() = default;
  // Takes ownership of a statement from sqlite3_prepare_v2 (null gives an invalid statement).
  explicit SqliteStatement(sqlite3_stmt* statement);

  bool IsValid() const { return _statement != nullptr; }

  // Parameter indices start at 1, as in SQLite.
  void BindInt(int index, std::int64_t value);
  void BindDouble(int index, double value);
  void BindText(int index, std::string_view value);
  void BindNull(int index);

  // Moves to the next row. A failed bind makes the step fail, so a statement never runs with stale values.
  StepResult Step();
  // Runs a statement that returns no rows and makes it ready for the next use. False on any error.
  bool Run();
  void Reset();

  // Columns of the current row, numbered from 0.
  ColumnType TypeOf(int column) const;
  std::int64_t ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  std::string ColumnText(int column) const;

 private:
  void NoteBind(int resultCode);

  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  std::unique_ptr<sqlite3_stmt, Finalizer> _statement;
  bool _bindFailed = false;
};

}  // namespace engine

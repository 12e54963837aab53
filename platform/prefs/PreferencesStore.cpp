/*
 * Keeps preferences as typed entries in memory and mirrors them to an SQLite file. Open checks the
 * file, loads its rows into _entries and prepares the write statements; the getters then read
 * memory alone. Setters and DeleteKey change memory at once and mark the key in _changed, and
 * Flush later writes the marked keys in one transaction. A damaged or foreign file is moved aside
 * and replaced by an empty one, while a file that cannot be opened leaves a store with a null _db
 * that works in memory.
 */
#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/StorageSync.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Stamped into the file header so a foreign SQLite file in our place is recognised as such ("CldW").
constexpr std::int64_t kApplicationId = 0x436C6457;
// Verify treats a file with any other version as unusable and has it moved aside, so raising this
// number without adding a migration starts existing players with an empty store.
constexpr std::int64_t kSchemaVersion = 1;
// Another process may briefly hold the file while the game starts; later writes never wait.
constexpr int kOpenBusyTimeoutMs = 1000;

// These numbers are stored in the kind column, so changing one would make existing rows load as
// another type or be skipped.
enum Kind : std::int64_t { kIntKind = 1, kFloatKind = 2, kStringKind = 3 };

// The value column has no declared type, so SQLite keeps each value exactly as bound. The header stamps go
// in the same transaction as the table: a file is either fully ours or still empty. There is deliberately no
// CHECK on `kind` (loading skips unknown kinds instead): with one, a flush of 1,000 keys took 6 ms instead of
// 1.2 ms on the development machine.
std::string CreateSchemaSql() {
  return "BEGIN;"
         "CREATE TABLE prefs ("
         "  key TEXT PRIMARY KEY NOT NULL,"
         "  kind INTEGER NOT NULL,"
         "  value"
         ") WITHOUT ROWID;"
         "PRAGMA application_id = " +
         std::to_string(kApplicationId) + ";PRAGMA user_version = " + std::to_string(kSchemaVersion) +
         ";COMMIT;";
}

// integrity_check lists every problem on its own line under a "*** in database main ***" heading; the log
// line gets the first one.
std::string FirstProblem(std::string report) {
  // Erases the heading through its newline. If the report has no newline, find returns npos and
  // npos + 1 wraps to 0, so nothing is erased.
  if (report.starts_with("***")) report.erase(0, report.find('\n') + 1);
  const std::size_t end = report.find('\n');
  if (end == std::string::npos) return report;
  return report.substr(0, end) + ", and more";
}

bool IsDamage(int code) {
  // These codes mean the contents are bad and the file should go aside. Any other error, such as a
  // lock or a missing permission, leaves the file where it is.
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

bool Taken(const std::filesystem::path& path) {
  std::error_code error;
  // symlink_status does not follow links, so a dangling symlink still counts as taken.
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// SQLite's companion files belong to the database they sit next to; a stale log left beside a fresh file
// would be replayed into it.
constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};

std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::string stamp =
      ".corrupt-" + std::to_string(std::chrono::floor<std::chrono::seconds>(now).count());
  std::filesystem::path target = WithSuffix(file, stamp);
  // At second 1000, "prefs.db" becomes "prefs.db.corrupt-1000", or "prefs.db.corrupt-1000.2" if
  // that name is in use. The log's name is checked too, so a rename does not replace a log kept
  // from earlier.
  for (int n = 2; Taken(target) || Taken(WithSuffix(target, "-wal")); ++n) {
    target = WithSuffix(file, stamp + "." + std::to_string(n));
  }
  return target;
}

// Renames the file and its companions; never deletes anything, so the player's data can still be rescued.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
  const std::filesystem::path target = FreeAsideName(file);
  std::error_code code;
  // The main file goes first, so if it cannot be renamed its companions stay beside it. The first
  // error ends the loop and is the one reported.
  std::filesystem::rename(file, target, code);
  for (std::string_view suffix : kCompanions) {
    if (code) break;
    if (Taken(WithSuffix(file, suffix))) {
      // The suffix goes after the new name, so SQLite still finds the log when the moved file is
      // opened for rescue.
      std::filesystem::rename(WithSuffix(file, suffix), WithSuffix(target, suffix), code);
    }
  }
  if (code) {
    error = code.message();
    return std::nullopt;
  }
  return target;
}

std::optional<std::int32_t> IntValue(const SqliteStatement& row) {
  if (row.TypeOf(2) != SqliteStatement::ColumnType::Integer) return std::nullopt;
  const std::int64_t value = row.ColumnInt(2);
  using Limits = std::numeric_limits<std::int32_t>;
  // A number beyond 32 bits, such as 3000000000, is refused instead of truncated, and Load then
  // counts the row as skipped.
  if (value < Limits::min() || value > Limits::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<float> FloatValue(const SqliteStatement& row) {
  switch (row.TypeOf(2)) {
    case SqliteStatement::ColumnType::Null:
      return std::numeric_limits<float>::quiet_NaN();  // SQLite stores NaN as NULL
    // An integer is accepted as well, so a float row holding 3 loads as 3.0.
    case SqliteStatement::ColumnType::Integer:
    case SqliteStatement::ColumnType::Real:
      return static_cast<float>(row.ColumnDouble(2));
    default:
      return std::nullopt;
  }
}

std::optional<std::string> StringValue(const SqliteStatement& row) {
  if (row.TypeOf(2) != SqliteStatement::ColumnType::Text) return std::nullopt;
  return row.ColumnText(2);
}

}  // namespace

PreferencesStore::PreferencesStore(std::filesystem::path file) : _file(std::move(file)) {}

PreferencesStore::~PreferencesStore() {
  // Saves what is still marked while _db and the statements exist, since members are destroyed
  // after this body has run.
  Flush();
}

std::unique_ptr<PreferencesStore> PreferencesStore::InMemory() {
  // An empty path and a null _db make a store that never touches the disk; its Flush clears the
  // marks and returns false.
  return std::unique_ptr<PreferencesStore>(new PreferencesStore({}));
}

std::unique_ptr<PreferencesStore> PreferencesStore::Open(const std::filesystem::path& file) {
  std::unique_ptr<PreferencesStore> store(new PreferencesStore(file));
  std::string reason;
  switch (store->Attach(reason)) {
    case OpenResult::Ready:
      LogInfo("Preferences: opened " + file.string() + " (" + std::to_string(store->_entries.size()) +
              " entries)");
      break;
    case OpenResult::Corrupt:
      store->OpenReplacingDamaged(reason);
      break;
    case OpenResult::Unavailable:
      store->FallBackToMemory("cannot open " + file.string() + ": " + reason);
      break;
  }
  return store;
}

// --- Opening -------------------------------------------------------------------------------------------

PreferencesStore::OpenResult PreferencesStore::Attach(std::string& reason) {
  _db = SqliteDatabase::Open(_file, reason);
  if (!_db) return OpenResult::Unavailable;
  // A damaged file must go aside exactly as it was found, so nothing is copied into it before it passes.
  _db->SetCheckpointOnClose(false);
  _db->SetBusyTimeout(kOpenBusyTimeoutMs);
  // Each stage needs the one before it: Verify creates the table in an empty file, Load reads that
  // table, and the write statements can only be prepared against it.
  OpenResult result = Verify(reason);
  if (result == OpenResult::Ready) result = Load(reason);
  if (result == OpenResult::Ready && !PrepareStatements()) result = Fail("preparing statements", reason);
  if (result != OpenResult::Ready) {
    // Closes the file so that OpenReplacingDamaged can rename it, and drops rows that were loaded
    // before the failure.
    Detach();
    return result;
  }
  // Switching the journal mode can write to the file, so it waits until every check has passed.
  UseWriteAheadLog();
  _db->SetCheckpointOnClose(true);
  _db->SetBusyTimeout(0);
  return OpenResult::Ready;
}

PreferencesStore::OpenResult PreferencesStore::Verify(std::string& reason) {
  const std::optional<std::string> check = _db->QueryText("PRAGMA integrity_check");
  // No answer means the query itself failed, which Fail sorts into corrupt or unavailable. An
  // answer other than "ok" is always corrupt.
  if (!check) return Fail("integrity check", reason);
  if (*check != "ok") {
    reason = "integrity check failed: " + FirstProblem(*check);
    return OpenResult::Corrupt;
  }
  const std::optional<std::int64_t> applicationId = _db->QueryInt("PRAGMA application_id");
  const std::optional<std::int64_t> version = _db->QueryInt("PRAGMA user_version");
  const std::optional<std::int64_t> objects = _db->QueryInt("SELECT count(*) FROM sqlite_schema");
  if (!applicationId || !version || !objects) return Fail("reading the schema", reason);
  // Three zeros describe a new, empty database, which is claimed by creating the table. Unstamped
  // files that already hold objects, say 0, 0 and 2, go on to the next check and are refused as
  // foreign.
  if (*applicationId == 0 && *version == 0 && *objects == 0) return CreateSchema(reason);
  if (*applicationId != kApplicationId) {
    reason = "wrong schema: an SQLite file of another application";
    return OpenResult::Corrupt;
  }
  if (*version != kSchemaVersion) {
    reason =
        "wrong schema: version " + std::to_string(*version) + ", expected " + std::to_string(kSchemaVersion);
    return OpenResult::Corrupt;
  }
  return OpenResult::Ready;
}

PreferencesStore::OpenResult PreferencesStore::CreateSchema(std::string& reason) {
  if (_db->Exec(CreateSchemaSql())) return OpenResult::Ready;
  // Fail reads the connection's last error, so it must come before the ROLLBACK, which would
  // replace it.
  OpenResult result = Fail("creating the table", reason);
  // BEGIN may be what failed, and a ROLLBACK outside a transaction is itself an error.
  if (_db->InTransaction()) _db->Exec("ROLLBACK");
  return result;
}

PreferencesStore::OpenResult PreferencesStore::Load(std::string& reason) {
  SqliteStatement rows = _db->Prepare("SELECT key, kind, value FROM prefs");
  // With a readable file, this code means the table or one of its columns is missing even though
  // the stamps match.
  if (!rows.IsValid() && _db->LastErrorCode() == SQLITE_ERROR) {
    reason = "wrong schema: " + _db->LastErrorMessage();
    return OpenResult::Corrupt;
  }
  int skipped = 0;
  SqliteStatement::StepResult step;
  while ((step = rows.Step()) == SqliteStatement::StepResult::Row) {
    std::optional<Value> value;
    // There is no default case: an unknown kind leaves value empty, and the row is counted as
    // skipped.
    switch (rows.ColumnInt(1)) {
      case kIntKind:
        value = IntValue(rows);
        break;
      case kFloatKind:
        value = FloatValue(rows);
        break;
      case kStringKind:
        value = StringValue(rows);
        break;
    }
    if (value) _entries.insert_or_assign(rows.ColumnText(0), std::move(*value));
    // A skipped row stays in the file until a Set of the same key replaces it or DeleteAll clears
    // the table.
    skipped += value ? 0 : 1;
  }
  if (step == SqliteStatement::StepResult::Error) return Fail("reading the entries", reason);
  if (skipped > 0) {
    LogWarning("Preferences: " + _file.string() + ": ignored " + std::to_string(skipped) +
               " entries that hold no valid value");
  }
  return OpenResult::Ready;
}

PreferencesStore::OpenResult PreferencesStore::Fail(std::string_view what, std::string& reason) {
  reason = std::string(what) + ": " + _db->LastErrorMessage();
  // The code decides what happens to the file: damage has it replaced, while anything else, such
  // as a lock, leaves it untouched and the store in memory.
  return IsDamage(_db->LastErrorCode()) ? OpenResult::Corrupt : OpenResult::Unavailable;
}

void PreferencesStore::UseWriteAheadLog() {
  // With a write-ahead log and synchronous=NORMAL a commit is a plain write: only checkpoints fsync, and a
  // killed process still leaves every committed transaction in the file.
  const std::optional<std::string> mode = _db->QueryText("PRAGMA journal_mode = WAL");
  if (mode != "wal") {
    LogWarning("Preferences: " + _file.string() + ": no write-ahead log (" +
               mode.value_or(_db->LastErrorMessage()) + "); saving works but is slower");
  }
  // SQLite does not store this setting in the file, so it has to be set on each connection.
  _db->Exec("PRAGMA synchronous = NORMAL");
}

bool PreferencesStore::PrepareStatements() {
  // IMMEDIATE takes the write lock up front, so a file locked by another process fails here
  // instead of after some rows have been written.
  _statements.begin = _db->Prepare("BEGIN IMMEDIATE");
  _statements.commit = _db->Prepare("COMMIT");
  _statements.rollback = _db->Prepare("ROLLBACK");
  // REPLACE overwrites a row with the same key, so new and changed entries share one statement.
  _statements.upsert = _db->Prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
  _statements.remove = _db->Prepare("DELETE FROM prefs WHERE key = ?1");
  _statements.removeAll = _db->Prepare("DELETE FROM prefs");
  return _statements.begin.IsValid() && _statements.commit.IsValid() && _statements.rollback.IsValid() &&
         _statements.upsert.IsValid() && _statements.remove.IsValid() && _statements.removeAll.IsValid();
}

void PreferencesStore::Detach() {
  // Statements go before the connection, because SQLite cannot fully close a connection that still
  // has prepared statements.
  _statements = {};
  _db.reset();
  _entries.clear();
}

void PreferencesStore::OpenReplacingDamaged(const std::string& reason) {
  const std::string damaged = _file.string() + " is damaged (" + reason + ")";
  std::string error;
  const std::optional<std::filesystem::path> aside = MoveAside(_file, error);
  if (!aside) {
    FallBackToMemory(damaged + " and cannot be moved aside: " + error);
    return;
  }
  // The path is free now, so this attempt creates a new file. A second failure ends in memory
  // instead of another move, so one Open sets aside at most one file.
  if (Attach(error) != OpenResult::Ready) {
    FallBackToMemory(damaged + "; moved it to " + aside->string() +
                     " but cannot create a new store: " + error);
    return;
  }
  LogError("Preferences: " + damaged + "; moved it to " + aside->string() + " and started an empty store");
}

void PreferencesStore::FallBackToMemory(std::string_view why) {
  // This only logs. Every path that leads here has already left _db null, and that is what keeps
  // the store in memory.
  LogError("Preferences: " + std::string(why) +
           "; keeping preferences in memory only, progress will not be kept");
}

// --- Saving --------------------------------------------------------------------------------------------

bool PreferencesStore::Flush() {
  // With nothing to write, the result just tells whether a file is attached.
  if (!IsDirty()) return _db != nullptr;
  // On failure the marks and _clearAll stay set, so the next flush tries the whole set again.
  if (_db && !WriteChanges()) return false;
  if (_failedFlushes > 0) {
    LogInfo("Preferences: saved to " + _file.string() + " again after " + std::to_string(_failedFlushes) +
            " failed attempts");
  }
  _failedFlushes = 0;
  // Reached without a database too: a memory-only store drops its marks here so that they do not
  // pile up.
  _changed.clear();
  _clearAll = false;
  if (_db) StorageSync::AfterCommit();
  return _db != nullptr;
}

bool PreferencesStore::Save() {
  if (!Flush() || !_db) return false;
  const bool checkpointed = _db->QueryText("PRAGMA wal_checkpoint(PASSIVE)").has_value();
  StorageSync::Now();
  return checkpointed;
}

bool PreferencesStore::WriteChanges() {
  bool ok = _statements.begin.Run();
  // The table is cleared before any key is written, because keys set after DeleteAll are in
  // _changed and must survive it.
  if (ok && _clearAll) ok = _statements.removeAll.Run();
  // In key order the writes walk the B-tree once instead of jumping about: a quarter faster for 1,000 keys.
  std::vector<const std::string*> keys;
  keys.reserve(_changed.size());
  for (const std::string& key : _changed) keys.push_back(&key);
  std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  for (auto key = keys.begin(); ok && key != keys.end(); ++key) ok = WriteEntry(**key);
  // Each step runs only while ok holds, so one failed row skips the commit and none of the set is
  // kept.
  ok = ok && _statements.commit.Run();
  if (!ok) {
    ReportFlushFailure(_db->LastErrorMessage());
    // SQLite ends the transaction by itself after some errors, such as a full disk, and then there
    // is nothing left to roll back.
    if (_db->InTransaction()) _statements.rollback.Run();
  }
  return ok;
}

bool PreferencesStore::WriteEntry(const std::string& key) {
  const auto entry = _entries.find(key);
  // A marked key that is no longer in _entries was deleted since the last flush, so its row goes
  // too. Deleting a row that was never saved changes nothing and still succeeds.
  if (entry == _entries.end()) {
    _statements.remove.BindText(1, key);
    return _statements.remove.Run();
  }
  SqliteStatement& upsert = _statements.upsert;
  upsert.BindText(1, key);
  if (const auto* number = std::get_if<std::int32_t>(&entry->second)) {
    upsert.BindInt(2, kIntKind);
    upsert.BindInt(3, *number);
  } else if (const auto* real = std::get_if<float>(&entry->second)) {
    upsert.BindInt(2, kFloatKind);
    if (std::isnan(*real)) {
      upsert.BindNull(3);  // SQLite would turn NaN into NULL anyway, which FloatValue reads back as NaN
    } else {
      // A double holds every float value exactly, so the cast in FloatValue gets the same number
      // back.
      upsert.BindDouble(3, *real);
    }
  } else {
    upsert.BindInt(2, kStringKind);
    upsert.BindText(3, std::get<std::string>(entry->second));
  }
  return upsert.Run();
}

void PreferencesStore::ReportFlushFailure(const std::string& error) {
  // A full disk or a lock held by another process fails every frame until it clears: say it once.
  if (_failedFlushes++ == 0) {
    LogError("Preferences: cannot save to " + _file.string() + ": " + error +
             "; will retry with the next flush");
  }
}

// --- Entries -------------------------------------------------------------------------------------------

template <typename T>
const T* PreferencesStore::Find(std::string_view key) const {
  const auto entry = _entries.find(key);
  // Null stands for a missing key and also for a value of another type. GetInt on a key that holds
  // 2.5 therefore returns the default; nothing is converted.
  return entry == _entries.end() ? nullptr : std::get_if<T>(&entry->second);
}

std::vector<std::string> PreferencesStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_entries.size());
  for (const auto& [key, value] : _entries) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

bool PreferencesStore::HasKey(std::string_view key) const {
  return _entries.contains(key);
}

PreferencesStore::ValueKind PreferencesStore::KindOf(std::string_view key) const {
  const auto entry = _entries.find(key);
  if (entry == _entries.end()) return ValueKind::None;
  if (std::holds_alternative<std::int32_t>(entry->second)) return ValueKind::Int;
  return std::holds_alternative<float>(entry->second) ? ValueKind::Float : ValueKind::String;
}

std::int32_t PreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const std::int32_t* value = Find<std::int32_t>(key);
  return value ? *value : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key);
  // Returns a copy, so the result stays valid when the key is later changed or deleted.
  return value ? *value : std::string(defaultValue);
}

void PreferencesStore::SetInt(std::string_view key, std::int32_t value) {
  Set(key, value);
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
  Set(key, value);
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void PreferencesStore::Seal() {
  // Sealing stops new changes only. Flush does not look at this flag, so changes marked earlier
  // can still be saved.
  _sealed = true;
}

bool PreferencesStore::Writable(std::string_view key) {
  if (!_sealed) return true;
  // Only the first dropped change is logged, which keeps repeated writes after sealing from
  // filling the log.
  if (!_sealReported) {
    _sealReported = true;
    LogInfo("Preferences: sealed until the app quits, '" + std::string(key) +
            "' and later changes are dropped");
  }
  return false;
}

void PreferencesStore::Set(std::string_view key, Value value) {
  if (!Writable(key)) return;
  const auto entry = _entries.find(key);
  if (entry == _entries.end()) {
    _entries.emplace(std::string(key), std::move(value));
  } else {
    // Floats compare bitwise: -0 over 0 is a change, the same NaN again is not.
    const auto* oldReal = std::get_if<float>(&entry->second);
    const auto* newReal = std::get_if<float>(&value);
    // Both pointers are set only when a float replaces a float. Otherwise the variants are
    // compared, and those differ whenever their types do, so int 1 over float 1.0 counts as a
    // change.
    const bool same = oldReal && newReal
                          ? std::bit_cast<std::uint32_t>(*oldReal) == std::bit_cast<std::uint32_t>(*newReal)
                          : entry->second == value;
    // Game code often writes the value a key already holds; that needs no disk write.
    if (same) return;
    entry->second = std::move(value);
  }
  MarkChanged(key);
}

void PreferencesStore::DeleteKey(std::string_view key) {
  if (!Writable(key)) return;
  const auto entry = _entries.find(key);
  // Deleting an absent key marks nothing and so causes no disk write.
  if (entry == _entries.end()) return;
  _entries.erase(entry);
  // The entry is already gone from _entries, which is how WriteEntry knows to delete the row
  // instead of writing it.
  MarkChanged(key);
}

void PreferencesStore::DeleteAll() {
  // The "*" only fills the key's place in the log line.
  if (!Writable("*")) return;
  // _changed counts as well: after a saved store's only key is deleted, _entries is empty but the
  // row is still in the file, and the mark that would remove it is cleared below.
  _clearAll = _clearAll || !_entries.empty() || !_changed.empty();
  _entries.clear();
  // Earlier marks are covered by clearing the whole table; keys set from now on are marked again
  // and written after it.
  _changed.clear();
}

void PreferencesStore::MarkChanged(std::string_view key) {
  // Several writes to one key leave a single mark, so a flush writes just the latest value.
  // Checking first avoids building a string for a key that is already marked.
  if (!_changed.contains(key)) _changed.emplace(key);
}

}  // namespace engine

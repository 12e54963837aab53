#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/prefs/SqliteDatabase.h"

namespace engine {

// The game's persistent key-value store: int32, float32 and string entries under case-sensitive keys.
//
// Every read and write works on memory and never touches the disk. Flush() writes the keys changed since
// the last flush (deletions and DeleteAll included) to an SQLite file in one transaction; the engine calls
// it at the end of each frame in which something changed, on app pause and at quit, so a crash loses at
// most one frame of progress. The file uses a write-ahead log with synchronous=NORMAL, which makes a
// commit a plain write without fsync.
//
// Opening never fails and never throws: a damaged file is moved aside (renamed with a ".corrupt-<unix
// time>" suffix, never deleted) and replaced by an empty store; when no file can be used at all the store
// keeps working in memory only. Either case gives one log line. Main thread only.
class PreferencesStore {
 public:
  static constexpr std::string_view kDefaultFileName = "preferences.sqlite";

  static std::unique_ptr<PreferencesStore> Open(const std::filesystem::path& file);
  // A store that never touches the disk, for tools and tests.
  static std::unique_ptr<PreferencesStore> InMemory();
  // Writes pending changes before closing.
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  bool HasKey(std::string_view key) const;
  // Every key held, sorted.
  std::vector<std::string> Keys() const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Keeps the store as it is until the app ends: later writes and deletes are dropped (logged once). For
  // a reset that must reach the next launch untouched by what the running game saves at quit.
  void Seal();
  bool IsSealed() const { return _sealed; }

  enum class ValueKind { None, Int, Float, String };
  // What the key holds; None when it is absent.
  ValueKind KindOf(std::string_view key) const;

  // A key that is absent or holds another kind of value reads as the default.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  // A setter replaces whatever the key held, of any kind.
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // Writes the pending changes in one transaction; does nothing when there are none. True when everything
  // is on disk afterwards (never for a memory-only store). On a failure (disk full, file locked by another
  // process) the changes stay pending for the next call.
  bool Flush();
  // Flush, then copy the write-ahead log into the file with an fsync so the data also survives a power
  // loss. Slower than Flush: for explicit saves, not for every frame.
  bool Save();
  // Changes are waiting for Flush(). Always false once a memory-only store has been flushed.
  bool IsDirty() const { return _clearAll || !_changed.empty(); }

  // The file this store was opened on (empty for InMemory()), even when it fell back to memory.
  const std::filesystem::path& File() const { return _file; }
  bool IsPersistent() const { return _db != nullptr; }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Entries = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
  using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

  enum class OpenResult { Ready, Corrupt, Unavailable };
  struct Statements {
    SqliteStatement begin, commit, rollback, upsert, remove, removeAll;
  };

  explicit PreferencesStore(std::filesystem::path file);

  OpenResult Attach(std::string& reason);
  OpenResult Verify(std::string& reason);
  OpenResult CreateSchema(std::string& reason);
  OpenResult Load(std::string& reason);
  OpenResult Fail(std::string_view what, std::string& reason);
  void UseWriteAheadLog();
  bool PrepareStatements();
  void Detach();
  void OpenReplacingDamaged(const std::string& reason);
  void FallBackToMemory(std::string_view why);

  bool WriteChanges();
  bool WriteEntry(const std::string& key);
  void ReportFlushFailure(const std::string& error);

  template <typename T>
  const T* Find(std::string_view key) const;
  void Set(std::string_view key, Value value);
  // False, with one log line per store, while sealed.
  bool Writable(std::string_view key);
  void MarkChanged(std::string_view key);

  std::filesystem::path _file;
  Entries _entries;
  bool _sealed = false;
  bool _sealReported = false;
  KeySet _changed;  // keys set or deleted since the last successful flush
  bool _clearAll = false;
  int _failedFlushes = 0;
  std::unique_ptr<SqliteDatabase> _db;
  Statements _statements;  // declared after _db: finalized before the connection closes
};

}  // namespace engine

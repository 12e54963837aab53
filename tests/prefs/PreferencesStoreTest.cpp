/*
 * Checks that preferences keep their kind, value and pending state in memory and across a reopen
 * of the file. File tests share a fixture with one temp folder per test; a value goes from a
 * setter into the store, reaches the file on a flush or on closing, and is read back through a
 * newly opened store. Other tests hold the write lock from a second connection to make a flush
 * fail, or seal the store to see its changes dropped.
 */
#include "platform/prefs/PreferencesStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/SqliteDatabase.h"
#include "tests/prefs/TempFolder.h"

using engine::PreferencesStore;

namespace {

class PreferencesStoreFile : public ::testing::Test {
 protected:
  // Takes the caller's pointer by reference so that the old store is closed, and its pending
  // changes written, before the file is opened again. Passing the result straight to an assignment
  // would otherwise open the new store while the old one was still alive.
  std::unique_ptr<PreferencesStore> Reopen(std::unique_ptr<PreferencesStore>& store) {
    store.reset();
    return PreferencesStore::Open(file);
  }

  TempFolder folder;
  // Built from the folder, so it must stay declared after it: members are initialised in
  // declaration order.
  std::filesystem::path file = folder.Path() / "prefs.sqlite";
};

using Stored = std::variant<std::int32_t, float, std::string>;

struct Entry {
  std::string key;
  Stored value;
};

// The variant holds one alternative at a time, so just one of the three setters runs and the
// entry's type decides the kind stored.
void Put(PreferencesStore& store, const Entry& entry) {
  if (const auto* number = std::get_if<std::int32_t>(&entry.value)) store.SetInt(entry.key, *number);
  if (const auto* real = std::get_if<float>(&entry.value)) store.SetFloat(entry.key, *real);
  if (const auto* text = std::get_if<std::string>(&entry.value)) store.SetString(entry.key, *text);
}

void ExpectHolds(const PreferencesStore& store, const Entry& entry) {
  SCOPED_TRACE("key \"" + entry.key + "\"");
  // A fatal failure leaves only this helper; the calling test goes on with its next entry.
  ASSERT_TRUE(store.HasKey(entry.key));
  if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
    // The defaults 7, 7.0f and "default" match no value in the entries, so a lost entry or one of
    // the wrong kind cannot pass as a match.
    EXPECT_EQ(store.GetInt(entry.key, 7), *number);
  }
  if (const auto* real = std::get_if<float>(&entry.value)) {
    // Bitwise, so NaN and the sign of zero are checked too.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(entry.key, 7.0f)),
              std::bit_cast<std::uint32_t>(*real));
  }
  if (const auto* text = std::get_if<std::string>(&entry.value)) {
    EXPECT_EQ(store.GetString(entry.key, "default"), *text);
  }
}

}  // namespace

TEST_F(PreferencesStoreFile, ValuesOfEveryKindSurviveReopen) {
  using namespace std::string_literals;
  // The s suffix keeps the characters after an embedded NUL, which a plain literal converted to a
  // string would lose.
  const std::vector<Entry> entries = {
      {"LEVEL1", 12},
      {"level1", -3},  // keys are case-sensitive
      {"INT_MIN", std::numeric_limits<std::int32_t>::min()},
      {"INT_MAX", std::numeric_limits<std::int32_t>::max()},
      {"VOLUME", 0.75f},
      {"NEG_ZERO", -0.0f},
      {"TINY", std::numeric_limits<float>::denorm_min()},
      {"HUGE", -std::numeric_limits<float>::infinity()},
      {"BROKEN_MATH", std::numeric_limits<float>::quiet_NaN()},
      {"ANIMALS_KEY", R"({"entities":[{"id":0,"level":3}]})"s},
      {"PSEUDO", "Zoé €"s},
      {"EMPTY", ""s},
      {"with\0nul"s, "a\0b"s},
      {"", "empty key"s},
      {"KIND_CHANGE", "was an int"s},
  };
  auto store = PreferencesStore::Open(file);
  ASSERT_TRUE(store->IsPersistent());
  // Stored as an int first, then overwritten with a string by the loop. After the reopen GetInt
  // must return its default, so the new kind has replaced the old one and not joined it.
  store->SetInt("KIND_CHANGE", 5);
  for (const Entry& entry : entries) Put(*store, entry);
  EXPECT_TRUE(store->Flush());
  EXPECT_FALSE(store->IsDirty());

  store = Reopen(store);
  for (const Entry& entry : entries) ExpectHolds(*store, entry);
  EXPECT_EQ(store->GetInt("KIND_CHANGE", -1), -1);
}

TEST_F(PreferencesStoreFile, DeletionsAndDeleteAllSurviveReopen) {
  auto store = PreferencesStore::Open(file);
  store->SetInt("a", 1);
  store->SetFloat("b", 2.0f);
  store->SetString("c", "3");
  // Puts all three keys in the file first, so that the deletion below has to remove something
  // already saved.
  store->Flush();
  store->DeleteKey("b");
  store->Flush();

  store = Reopen(store);
  EXPECT_TRUE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_TRUE(store->HasKey("c"));

  store->DeleteAll();
  store->SetInt("after", 4);  // a write after DeleteAll in the same flush must survive it
  store->Flush();
  store = Reopen(store);
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_EQ(store->GetInt("after"), 4);

  // Closing writes what is still pending, as at quit.
  store->SetInt("at_close", 5);
  store->DeleteKey("after");
  store = Reopen(store);
  EXPECT_EQ(store->GetInt("at_close"), 5);
  EXPECT_FALSE(store->HasKey("after"));
}

// A getter does not convert: the int 1 read as a float gives the default -1.0f, not 1.0f, and the
// string "3" read as an int gives -1. Keys differ by case, so "INT" is missing.
TEST(PreferencesStore, GetOfAnotherKindReturnsTheDefault) {
  auto store = PreferencesStore::InMemory();
  store->SetInt("int", 1);
  store->SetFloat("float", 2.5f);
  store->SetString("string", "3");

  EXPECT_EQ(store->GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("int", "d"), "d");
  EXPECT_EQ(store->GetInt("float", -1), -1);
  EXPECT_EQ(store->GetString("float", "d"), "d");
  EXPECT_EQ(store->GetInt("string", -1), -1);
  EXPECT_EQ(store->GetFloat("string", -1.0f), -1.0f);
  EXPECT_EQ(store->GetInt("missing", -1), -1);
  EXPECT_EQ(store->GetInt("INT", -1), -1);
  // The entry itself is untouched by a read of the wrong kind.
  EXPECT_TRUE(store->HasKey("float"));
  EXPECT_EQ(store->GetFloat("float"), 2.5f);
}

TEST_F(PreferencesStoreFile, OnlyFlushReachesTheFile) {
  auto store = PreferencesStore::Open(file);
  store->SetInt("coins", 10);
  EXPECT_TRUE(store->IsDirty());
  EXPECT_EQ(store->GetInt("coins"), 10);
  // A second store on the same file sees only what has been flushed, while the first already
  // returns 10 from memory.
  EXPECT_FALSE(PreferencesStore::Open(file)->HasKey("coins"));

  EXPECT_TRUE(store->Flush());
  EXPECT_FALSE(store->IsDirty());
  EXPECT_EQ(PreferencesStore::Open(file)->GetInt("coins"), 10);

  // Writing the value a key already holds, or deleting a missing key, leaves nothing to write.
  store->SetInt("coins", 10);
  store->DeleteKey("missing");
  EXPECT_FALSE(store->IsDirty());
  // The same number under another kind is a change: the int 10 becomes the float 10.0f and has to
  // be written.
  store->SetFloat("coins", 10.0f);
  EXPECT_TRUE(store->IsDirty());
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(PreferencesStore::Open(file)->GetFloat("coins"), 10.0f);
}

TEST_F(PreferencesStoreFile, FailedFlushKeepsChangesForTheNextOne) {
  auto store = PreferencesStore::Open(file);
  std::string error;
  auto other = engine::SqliteDatabase::Open(file, error);
  ASSERT_TRUE(other) << error;
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so the
  // store's flush finds the database locked.
  ASSERT_TRUE(other->Exec("BEGIN IMMEDIATE"));  // another process holds the write lock

  engine::LogCapture capture;
  store->SetInt("coins", 3);
  EXPECT_FALSE(store->Flush());
  // The second failure must not log again, yet it counts: the message after the recovery speaks of
  // 2 failed attempts.
  EXPECT_FALSE(store->Flush());
  EXPECT_TRUE(store->IsDirty());
  EXPECT_EQ(capture.Count("cannot save to " + file.string() + ": database is locked"), 1);

  // Gives up the lock, so the same pending change can now be written without being set again.
  ASSERT_TRUE(other->Exec("ROLLBACK"));
  EXPECT_TRUE(store->Flush());
  EXPECT_TRUE(capture.Contains("again after 2 failed attempts"));
  EXPECT_EQ(PreferencesStore::Open(file)->GetInt("coins"), 3);
}

namespace engine {
namespace {

// Three changes are tried after the seal, and none takes effect: the new key is not added, and
// neither DeleteKey nor DeleteAll removes the old one. The log line names the key of the first
// dropped change and covers the later ones.
TEST(PreferencesStoreSeal, ASealedStoreKeepsWhatItHoldsAndSaysSoOnce) {
  auto store = PreferencesStore::InMemory();
  store->SetString("SAMPLE1", "1-control");
  store->Seal();
  LogCapture capture;
  store->SetInt("ANIMALS1", 3);
  store->DeleteKey("SAMPLE1");
  store->DeleteAll();
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"SAMPLE1"});
  EXPECT_TRUE(store->IsSealed());
  EXPECT_EQ(
      capture.Count("Preferences: sealed until the app quits, 'ANIMALS1' and later changes are dropped"), 1);
}

}  // namespace
}  // namespace engine

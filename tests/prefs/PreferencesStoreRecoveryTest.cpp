#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/SqliteDatabase.h"
#include "tests/prefs/TempFolder.h"

using engine::PreferencesStore;

namespace {

constexpr int kKeysPerRound = 50;

// The writer of the kill test: every round rewrites the same keys to the round number, adds a key for the
// round and drops the previous round's key, flushes, and only then reports the round through the pipe.
[[noreturn]] void WriteRoundsForever(const std::filesystem::path& file, int reportFd) {
  auto store = PreferencesStore::Open(file);
  const std::string padding(200, 'x');
  for (int round = store->GetInt("k0") + 1;; ++round) {
    for (int k = 0; k < kKeysPerRound; ++k) {
      store->SetInt("k" + std::to_string(k), round);
      store->SetString("s" + std::to_string(k), std::to_string(round) + padding);
    }
    store->SetFloat("half", static_cast<float>(round) * 0.5f);
    store->SetInt("r" + std::to_string(round), round);
    store->DeleteKey("r" + std::to_string(round - 1));
    if (store->Flush() && write(reportFd, &round, sizeof round) != sizeof round) _exit(1);
  }
}

// Runs the writer in a child process and kills it with SIGKILL once it has reported `rounds` flushes.
// Returns the last round the child reported, or -1 when the child did not get that far.
int KillWriterAfter(const std::filesystem::path& file, int rounds) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    WriteRoundsForever(file, fds[1]);
  }
  close(fds[1]);
  int reported = -1;
  int seen = 0;
  int round = 0;
  pollfd wait{fds[0], POLLIN, 0};
  while (seen < rounds && poll(&wait, 1, 10000) == 1 && read(fds[0], &round, sizeof round) == sizeof round) {
    reported = round;
    ++seen;
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // Rounds reported between the last read and the kill.
  while (read(fds[0], &round, sizeof round) == sizeof round) reported = round;
  close(fds[0]);
  if (seen < rounds || !WIFSIGNALED(status)) return -1;
  return reported;
}

}  // namespace

TEST(PreferencesStoreRecovery, KillDuringWritesKeepsEveryFlushedRound) {
  TempFolder folder;
  const std::filesystem::path file = folder.Path() / "prefs.sqlite";
  // Each trial continues from what the previous kill left behind.
  for (int rounds : {30, 120, 300}) {
    SCOPED_TRACE("killed after " + std::to_string(rounds) + " reported rounds");
    const int reported = KillWriterAfter(file, rounds);
    ASSERT_GT(reported, 0);

    engine::LogCapture capture;
    auto store = PreferencesStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_FALSE(capture.Contains("damaged"));
    // The round being written at the kill is either all there or not there at all.
    const int round = store->GetInt("k0");
    EXPECT_GE(round, reported);
    EXPECT_LE(round, reported + 1);
    for (int k = 0; k < kKeysPerRound; ++k) {
      ASSERT_EQ(store->GetInt("k" + std::to_string(k)), round) << k;
      ASSERT_EQ(store->GetString("s" + std::to_string(k)).substr(0, std::to_string(round).size() + 1),
                std::to_string(round) + "x");
    }
    EXPECT_EQ(store->GetFloat("half"), static_cast<float>(round) * 0.5f);
    EXPECT_TRUE(store->HasKey("r" + std::to_string(round)));
    EXPECT_FALSE(store->HasKey("r" + std::to_string(round - 1)));
  }
}

namespace {

struct Damage {
  const char* name;
  std::function<void(const std::filesystem::path&)> apply;
  const char* reason;  // part of the log line
};

// A real store with enough entries to span many pages.
void WriteStore(const std::filesystem::path& file) {
  auto store = PreferencesStore::Open(file);
  for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

void RunSql(const std::filesystem::path& file, const char* sql) {
  std::string error;
  auto db = engine::SqliteDatabase::Open(file, error);
  ASSERT_TRUE(db && db->Exec(sql)) << error;
}

const Damage kDamages[] = {
    {"garbage bytes", [](auto& file) { WriteFile(file, std::string(8192, '\x5a') + "not a database"); },
     "file is not a database"},
    {"truncated store",
     [](auto& file) {
       WriteStore(file);
       std::filesystem::resize_file(file, 3 * 4096 + 100);
     },
     "malformed"},
    {"overwritten page",
     [](auto& file) {
       WriteStore(file);
       std::string bytes = ReadFile(file);
       bytes.replace(5 * 4096 + 64, 1024, std::string(1024, '\xa5'));
       WriteFile(file, bytes);
     },
     "integrity check failed"},
    {"another application's database",
     [](auto& file) { RunSql(file, "CREATE TABLE scores (name, points);"); }, "wrong schema"},
    {"newer schema version",
     [](auto& file) {
       WriteStore(file);
       RunSql(file, "PRAGMA user_version = 2;");
     },
     "version 2, expected 1"},
};

std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> found;
  const std::string prefix = file.filename().string() + ".corrupt-";
  for (const auto& item : std::filesystem::directory_iterator(file.parent_path())) {
    if (item.path().filename().string().starts_with(prefix)) found.push_back(item.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

TEST(PreferencesStoreRecovery, DamagedFileIsMovedAsideAndReplacedByAnEmptyStore) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "prefs.sqlite";
    damage.apply(file);
    const std::string damagedBytes = ReadFile(file);

    engine::LogCapture capture;
    auto store = PreferencesStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("key1"));
    ASSERT_EQ(capture.Count("moved it to"), 1);
    const std::string line = capture.Lines().back().message;
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find(damage.reason), std::string::npos) << line;

    // The broken file is kept, byte for byte, beside the new one.
    const std::vector<std::filesystem::path> aside = AsideFiles(file);
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ReadFile(aside.front()), damagedBytes);
    EXPECT_NE(line.find(aside.front().string()), std::string::npos) << line;

    // The replacement is a working store.
    store->SetInt("fresh", 1);
    store.reset();
    capture.Clear();
    EXPECT_EQ(PreferencesStore::Open(file)->GetInt("fresh"), 1);
    EXPECT_FALSE(capture.Contains("damaged"));
  }
}

TEST(PreferencesStoreRecovery, UnwritableLocationKeepsPreferencesInMemory) {
  TempFolder folder;
  WriteFile(folder.Path() / "not-a-folder", "x");
  // A path below a regular file cannot be created, even by root.
  const std::filesystem::path file = folder.Path() / "not-a-folder" / "prefs.sqlite";

  engine::LogCapture capture;
  auto store = PreferencesStore::Open(file);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(store->File(), file);
  ASSERT_EQ(capture.Count("progress will not be kept"), 1);
  EXPECT_TRUE(capture.Contains(file.string()));

  store->SetInt("coins", 4);
  EXPECT_EQ(store->GetInt("coins"), 4);
  EXPECT_FALSE(store->Flush());
  EXPECT_FALSE(store->IsDirty());
}

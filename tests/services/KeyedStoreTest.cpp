/*
 * Checks the keyed store, a static layer that saves game values in the preferences store under
 * their logical name followed by "1". The tests write through one side and read through the other:
 * the layer itself, the raw store, or the sqlite3 tool reading the file from outside. They cover
 * defaults, JSON values, erasing, restarts, values of the wrong kind and counters at their limit.
 * The layer works on whichever store is bound, which a test world sets up and one test removes for
 * a while.
 */
#include <stdio.h>

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "services/ADataManager.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "tests/services/ServicesTestWorld.h"

namespace {

using Brenvik::Toolvane::ADataManager;
using Brenvik::Toolvane::QXDataManager;
using servicestest::ServicesTestWorld;

// Runs the sqlite3 command-line tool on `file`: a second program reading the store behind the game's back.
std::string SqliteQuery(const std::filesystem::path& file, const std::string& sql) {
  // The SQL stands in double quotes for the shell, so it may contain single-quoted texts but no
  // double quotes of its own. Error output is joined to the result, so a failed query shows its
  // message in the test output.
  const std::string command = "sqlite3 -readonly '" + file.string() + "' \"" + sql + "\" 2>&1";
  // The deleter closes the pipe on every way out and is not called when popen returned null.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  if (!pipe) return output;
  // Each read takes at most 255 characters; longer lines arrive in pieces and are joined again in
  // `output`.
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  return output;
}

bool HaveSqliteTool() {
  return system("command -v sqlite3 > /dev/null 2>&1") == 0;
}

TEST(KeyedStore, EveryLogicalKeyReachesTheFileWithTheVersionSuffix) {
  if (!HaveSqliteTool()) GTEST_SKIP() << "the sqlite3 command-line tool is not installed";
  ServicesTestWorld app;
  ADataManager::SetInt("SOUNDEFFECT", 0);
  app.Root()->dataManager->SetLanguage("FR");
  app.Run(1);  // the frame's changes are written at its end

  const std::string keys = SqliteQuery(app.PreferencesFile(), "SELECT key FROM prefs ORDER BY key;");
  EXPECT_NE(keys.find("SOUNDEFFECT1\n"), std::string::npos) << keys;
  EXPECT_NE(keys.find("LANGUAGE1\n"), std::string::npos) << keys;
  // This key and the launch count are not written by the test; the services store them while
  // starting.
  EXPECT_NE(keys.find("TIMESTAMP1\n"), std::string::npos) << keys;
  EXPECT_NE(keys.find("QX_PLAYER_LAUNCH_COUNT1\n"), std::string::npos) << keys;
  // Looks at the character before each line end. For "LANGUAGE1" at the start of the text, the
  // line end is at 9 and the character at 8 must be '1'. Empty output would pass this loop, which
  // the searches above rule out.
  for (std::size_t start = 0, end; (end = keys.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_EQ(keys[end - 1], '1') << "key without the suffix: " << keys.substr(start, end - start);
  EXPECT_EQ(SqliteQuery(app.PreferencesFile(), "SELECT value FROM prefs WHERE key = 'SOUNDEFFECT1';"), "0\n");
}

TEST(KeyedStore, BoolIsTrueOnlyForAStoredOne) {
  ServicesTestWorld app;
  ADataManager::SetInt("FLAG", 2);
  // The default is true and the result still false: a stored 2 is a value, so the default is not
  // used, but it is not the 1 that stands for true.
  EXPECT_FALSE(ADataManager::GetBool("FLAG", true));
  ADataManager::SetBool("FLAG", true);
  EXPECT_EQ(app.Store().GetInt("FLAG1", -1), 1);
  EXPECT_TRUE(ADataManager::GetBool("FLAG", false));
  ADataManager::SetBool("FLAG", false);
  EXPECT_EQ(app.Store().GetInt("FLAG1", -1), 0);
  EXPECT_TRUE(ADataManager::GetBool("ABSENT", true));
  EXPECT_FALSE(ADataManager::GetBool("ABSENT", false));
}

TEST(KeyedStore, ObjectsAreJsonTextAndMalformedTextFallsBackToTheDefault) {
  ServicesTestWorld app;
  QXDataManager& data = *app.Root()->dataManager;
  EXPECT_TRUE(data.GetFerrundRevenue().empty());

  const std::map<std::string, double> revenue{{"INTERnetUS", 0.25}, {"BANNERnetFR", 1.5}};
  data.SetFerrundRevenue(revenue);
  // The names come out sorted because std::map keeps them so, which makes the stored text the same
  // whatever the order of insertion.
  EXPECT_EQ(app.Store().GetString("FERRUND_REVENUE1"), R"({"BANNERnetFR":1.5,"INTERnetUS":0.25})");
  EXPECT_EQ(data.GetFerrundRevenue(), revenue);

  engine::LogCapture capture;
  app.Store().SetString("FERRUND_REVENUE1", "{not json");
  EXPECT_TRUE(data.GetFerrundRevenue().empty());
  EXPECT_TRUE(capture.Contains("FERRUND_REVENUE"));
}

TEST(KeyedStore, DeleteAllErasesEverythingOnlyWhenForced) {
  ServicesTestWorld app;
  app.Root()->dataManager->SetMmpEventSent("10_interstitials_watched", true);
  // A key without the suffix shows that a forced erase clears the whole store and not just the
  // keys of this layer.
  app.Store().SetInt("SYRINGE_KEYRed", 4);  // written directly, without the suffix
  ASSERT_TRUE(ADataManager::HasKey("TIMESTAMP"));

  ADataManager::DeleteAll(false);
  EXPECT_TRUE(ADataManager::HasKey("TIMESTAMP"));

  ADataManager::DeleteAll(true);
  EXPECT_FALSE(ADataManager::HasKey("TIMESTAMP"));
  EXPECT_FALSE(app.Root()->dataManager->IsMmpEventSent("10_interstitials_watched"));
  EXPECT_FALSE(app.Store().HasKey("SYRINGE_KEYRed"));

  app.Restart();  // the next creation of the data service writes a new first-launch time
  EXPECT_TRUE(ADataManager::HasKey("TIMESTAMP"));
  // A difference of 1 is allowed because the clock may move on between the write at startup and
  // this read.
  EXPECT_LE(std::abs(app.Root()->dataManager->GetDiffTimestamp()), 1);
}

TEST(KeyedStore, UnboundStoreGivesDefaultsAndDropsWritesWithAWarning) {
  // The binding is shared by the whole test program, so the earlier one is remembered and put back
  // at the end.
  engine::PreferencesStore* before = ADataManager::BoundStore();
  ADataManager::Bind(nullptr);
  engine::LogCapture capture;
  ADataManager::SetInt("LEVEL", 5);
  // The default 1 comes back and not the 5 just written, so the write was dropped and not kept in
  // memory.
  EXPECT_EQ(ADataManager::GetInt("LEVEL", 1), 1);
  EXPECT_TRUE(capture.Contains("'LEVEL' is not kept"));
  ADataManager::Bind(before);
}

TEST(KeyedStore, ValuesSurviveARestart) {
  ServicesTestWorld app;
  ADataManager::SetFloat("VOLUME", 0.75f);
  ADataManager::SetString("PSEUDO", "Rex");
  app.Restart();
  EXPECT_FLOAT_EQ(ADataManager::GetFloat("VOLUME", 0.0f), 0.75f);
  EXPECT_EQ(ADataManager::GetString("PSEUDO", "Player"), "Rex");
}

// A damaged or hand-edited store may hold a value of the wrong kind under a key. It reads as the
// default, says so once, and is mended: the default replaces it and survives a restart.
TEST(KeyedStore, WrongKindValuesAreReportedOnceAndReplacedByTheDefault) {
  ServicesTestWorld app;
  // The raw store needs the full key names, suffix included, while the reads below use the logical
  // ones.
  app.Store().SetString("LEVEL1", "seven");
  app.Store().SetInt("VOLUME1", 3);
  app.Store().SetFloat("PSEUDO1", 2.5f);
  engine::LogCapture log;

  EXPECT_EQ(ADataManager::GetInt("LEVEL", 1), 1);
  // The second read finds the default that the first one stored, which is why the report is
  // counted once.
  EXPECT_EQ(ADataManager::GetInt("LEVEL", 1), 1);
  // The stored integer 3 is not converted to 3.0; a value of another kind gives the default.
  EXPECT_FLOAT_EQ(ADataManager::GetFloat("VOLUME", 0.5f), 0.5f);
  EXPECT_EQ(ADataManager::GetString("PSEUDO", "Player"), "Player");

  EXPECT_EQ(log.Count("stored value of 'LEVEL' is a string, not an integer"), 1);
  EXPECT_TRUE(log.Contains("stored value of 'VOLUME' is an integer, not a float"));
  EXPECT_TRUE(log.Contains("stored value of 'PSEUDO' is a float, not a string"));
  app.Restart();
  EXPECT_EQ(app.Store().KindOf("LEVEL1"), engine::PreferencesStore::ValueKind::Int);
  EXPECT_EQ(app.Store().GetInt("LEVEL1", -1), 1);
  EXPECT_EQ(app.Store().GetString("PSEUDO1", "?"), "Player");
}

// A launch count at the top of the int range once overflowed at every start (undefined behaviour; the
// sanitizer build stopped there). Counters now stay at the largest value.
TEST(KeyedStore, CountersStopAtTheLargestValue) {
  ServicesTestWorld app;
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  ADataManager::SetInt(QXDataManager::PLAYER_LAUNCH_COUNT, kMax);
  // One below the limit, so the first of the two increments below reaches the largest value and
  // the second must leave it there.
  ADataManager::SetInt(QXDataManager::INTERSTITIALS_NB, kMax - 1);
  // Each start counts as a launch, so the restart tries to raise a count that is already at its
  // limit.
  app.Restart();
  app.Run(2);
  EXPECT_EQ(ADataManager::GetInt(QXDataManager::PLAYER_LAUNCH_COUNT, 0), kMax);
  QXDataManager& data = *app.Root()->dataManager;
  data.IncrementInterstitialsNb();
  data.IncrementInterstitialsNb();
  data.IncrementPlayerGameCount();
  EXPECT_EQ(data.GetInterstitialsNb(), kMax);
  // A counter far from the limit still counts normally, from nothing to 1.
  EXPECT_EQ(data.GetPlayerGameCount(), 1);
  EXPECT_EQ(ADataManager::Increment("ANY", kMax), kMax);
}

}  // namespace

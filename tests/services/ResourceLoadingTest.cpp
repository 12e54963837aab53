/*
 * Checks how the static resource loader finds assets, turns JSON into records and behaves when
 * something is absent or malformed. The fixture starts the services from the shipped content, then
 * binds the loader to a small store of test assets, so the loads in its tests read from there.
 * Failures come back as empty values, and a log capture shows whether they were also reported. The
 * last test covers the JSON array helper, which needs no running services.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "services/AResourcesManager.h"
#include "services/JsonUtilityArray.h"
#include "services/QXManager.h"
#include "tests/services/ServicesTestWorld.h"

namespace {

using Brenvik::Toolvane::AResourcesManager;
using Brenvik::Toolvane::JsonUtilityArray;

struct Fruit {
  std::string name;
  int count = 0;
  std::vector<std::string> tags;
  // Ties each JSON key to its member; the loader fills a record through this visit.
  void VisitFields(engine::FieldVisitor& fields) { fields("name", name)("count", count)("tags", tags); }
};

struct Record {
  int a = 0;
  void VisitFields(engine::FieldVisitor& fields) { fields("a", a); }
  // Lets the round trip compare whole vectors of records.
  bool operator==(const Record&) const = default;
};

// The services running over the test assets, with resource logging switched on or off.
class ResourceLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root comes from the shipped content; the loader is then pointed at the test assets.
    _assets =
        std::make_shared<engine::Resources>(std::filesystem::path(CLADEWORKS_TEST_DATA_DIR) / "services");
    // Must come after the services have started, since the root template is not among the test
    // assets.
    AResourcesManager::Bind(_assets);
  }
  void Logging(bool on) {
    // Replaces the whole set of log flags, so switching off clears the other kinds of log as well.
    app.Root()->qxConfig.activeLogs = on ? Brenvik::Toolvane::QXConfig::LOG_RESOURCES : 0;
  }

  servicestest::ServicesTestWorld app;
  std::shared_ptr<engine::Resources> _assets;
};

TEST_F(ResourceLoading, IteratorStopsAtTheFirstGap) {
  Logging(true);
  engine::LogCapture capture;
  // Numbers are appended to the path from the given start: Item1 and Item2 load, Item3 is absent
  // and ends the run.
  const auto items = AResourcesManager::LoadIterator<engine::TextAsset>("Items/Item", 1);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->text, "item 1\n");
  EXPECT_EQ(items[1]->text, "item 2\n");
  EXPECT_TRUE(capture.Contains("[Toolvane - Ressource Loader] [Items/Item] : 2 TextAsset load !"));

  // Starting at 0 meets the gap at once, so the result is empty although Item1 exists.
  EXPECT_TRUE(AResourcesManager::LoadIterator<engine::TextAsset>("Items/Item", 0).empty());
  EXPECT_TRUE(capture.Contains("[Toolvane - Ressource Loader] [Items/Item] : 0 TextAsset load !"));
}

TEST_F(ResourceLoading, DictionaryKeysAssetsByNameAcrossSubFolders) {
  const auto tables = AResourcesManager::LoadDictionary<engine::TextAsset>("Tables");
  EXPECT_EQ(tables.size(), 3u);
  // The key is the bare asset name, without the folder it was found in.
  EXPECT_TRUE(tables.contains("Fruit"));
  EXPECT_TRUE(tables.contains("Fig"));
  EXPECT_TRUE(AResourcesManager::LoadDictionary<engine::TextAsset>("Nowhere").empty());
}

TEST_F(ResourceLoading, JsonRecordsAndTheirFailures) {
  const Fruit fruit = AResourcesManager::LoadJson<Fruit>("Tables/Fruit");
  EXPECT_EQ(fruit.name, "apple");
  EXPECT_EQ(fruit.count, 3);
  EXPECT_EQ(fruit.tags, (std::vector<std::string>{"red", "round"}));

  engine::LogCapture capture;
  // A failed parse returns a record with its default values instead of throwing.
  EXPECT_EQ(AResourcesManager::LoadJson<Fruit>("Tables/Broken").name, "");
  EXPECT_TRUE(capture.Contains("Tables/Broken:")) << "malformed JSON names the asset";

  Logging(false);
  // Drops the line left by the malformed asset, which would otherwise fail the check for silence
  // below.
  capture.Clear();
  EXPECT_EQ(AResourcesManager::LoadJson<Fruit>("Tables/Missing").count, 0);
  EXPECT_TRUE(capture.Lines().empty()) << "with resource logging off nothing is logged";
  Logging(true);
  EXPECT_EQ(AResourcesManager::LoadJson<Fruit>("Tables/Missing").count, 0);
  EXPECT_TRUE(capture.Contains("[Toolvane - Ressource Loader] [JSON]: Tables/Missing not found !"));
}

TEST_F(ResourceLoading, AStoreThatIsGoneReadsAsEmpty) {
  // Gives up the fixture's own handle too, so that nothing here keeps the store alive.
  _assets.reset();
  AResourcesManager::Bind(nullptr);
  EXPECT_EQ(AResourcesManager::Load<engine::TextAsset>("Items/Item1"), nullptr);
  EXPECT_TRUE(AResourcesManager::LoadIterator<engine::TextAsset>("Items/Item", 1).empty());
}

TEST(JsonUtilityArray, RoundTripOfBareArrays) {
  const std::vector<Record> records{{1}, {2}};
  EXPECT_EQ(JsonUtilityArray::ToJson(records), R"([{"a":1},{"a":2}])");
  EXPECT_EQ(JsonUtilityArray::FromJson<Record>(R"([{"a":1},{"a":2}])"), records);
  EXPECT_EQ(JsonUtilityArray::ToJson(std::vector<Record>{}), "[]");

  engine::LogCapture capture;
  EXPECT_TRUE(JsonUtilityArray::FromJson<Record>("[{\"a\":1},").empty());
  // Valid JSON with an object at the top is refused like the truncated text above: both give an
  // empty vector.
  EXPECT_TRUE(JsonUtilityArray::FromJson<Record>("{\"a\":1}").empty());
  EXPECT_FALSE(capture.Lines().empty());
}

}  // namespace

/*
 * Checks how the game picks a language, finds its texts and keeps labels on screen up to date. The
 * device language is mapped to a short code and stored on the first start; a later choice replaces
 * it and survives a restart. Labels carry a translation component that remembers their key, so a
 * language switch can redo them all. Most tests use the shipped content, while one builds a small
 * content folder with overlapping and malformed tables.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ADataManager.h"
#include "services/I18nElement.h"
#include "services/I18nManager.h"
#include "services/I18nResourcesManager.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "tests/services/ServicesTestWorld.h"

namespace {

using Brenvik::Toolvane::ADataManager;
using Brenvik::Toolvane::I18nElement;
using Brenvik::Toolvane::I18nManager;
using servicestest::ServicesTestWorld;
using servicestest::WorldSetup;

// Makes a label the way a scene would. The text must hold the key before I18nElement is added,
// since that is where the component finds it. Translation happens on adding, so the returned text
// can be checked without running a frame.
engine::Text& Label(engine::World& world, const std::string& key) {
  engine::GameObject& object = world.CreateGameObject("Label " + key);
  engine::RectTransform::Ensure(object);
  auto& text = object.AddComponent<engine::Text>();
  text.text = key;
  object.AddComponent<I18nElement>();
  return text;
}

// The cases cover plain codes, codes with a region, such as "pt-br" giving "PT", full names such
// as "Catalan", and empty or unknown input, which gives "EN". Several languages share another
// one's code: "uk" and "be" both give "RU".
TEST(I18n, DeviceLanguagesMapToTheirCodesAndEverythingElseToEnglish) {
  struct Case {
    const char* system;
    const char* code;
  };
  for (const Case& c :
       {Case{"ca", "ES"}, Case{"eu", "ES"}, Case{"es-mx", "ES"}, Case{"hi", "EN"}, Case{"", "EN"},
        Case{"xx", "EN"}, Case{"pt-br", "PT"}, Case{"uk", "RU"}, Case{"be", "RU"}, Case{"zh-hant", "ZH"},
        Case{"nb", "NO"}, Case{"he", "IW"}, Case{"id", "IN"}, Case{"hr", "SH"}, Case{"ja", "JA"},
        Case{"Catalan", "ES"}, Case{"Hindi", "EN"}})
    EXPECT_EQ(I18nManager::MapSystemLanguage(c.system), c.code) << c.system;
}

TEST(I18n, AFreshInstallTakesTheDeviceLanguageAndShowsItsTexts) {
  ServicesTestWorld app(WorldSetup{.systemLanguage = "ca"});
  I18nManager& i18n = *app.Root()->i18nManager;
  EXPECT_EQ(ADataManager::GetString("LANGUAGE", ""), "ES");
  EXPECT_EQ(i18n.GetLanguage(), "ES");
  EXPECT_EQ(Label(app.World(), "MENU_PLAY").text, "JUGAR");
  EXPECT_EQ(i18n.GetString("MENU_GAME_TITLE"), "CLADEWORKS") << "from the Spanish base table";

  // The stored choice wins over the device from then on.
  i18n.SetLanguage("FR");
  // The device still reports "ca" after the restart, so "FR" can only come from the store.
  app.Restart();
  EXPECT_EQ(app.Root()->i18nManager->GetLanguage(), "FR");
}

// Separates two kinds of fallback. Hindi is mapped to English and stored as such, while "sv-se" is
// stored as "SV" although no table exists: GetLanguage then answers "EN", but labels show their
// keys and no missing-key error is logged.
TEST(I18n, HindiIsEnglishAndALanguageWithoutTableShowsKeysWithoutErrors) {
  {
    // The inner scope ends this world before the next one starts, because ADataManager is static
    // and works on one bound store at a time.
    ServicesTestWorld app(WorldSetup{.systemLanguage = "hi"});
    EXPECT_EQ(ADataManager::GetString("LANGUAGE", ""), "EN");
  }
  // Starts before the world is built, so that lines logged during startup are caught too.
  engine::LogCapture capture;
  ServicesTestWorld app(WorldSetup{.systemLanguage = "sv-se"});
  I18nManager& i18n = *app.Root()->i18nManager;
  EXPECT_EQ(ADataManager::GetString("LANGUAGE", ""), "SV") << "stored even without a table";
  EXPECT_EQ(i18n.GetLanguage(), "EN");
  EXPECT_EQ(Label(app.World(), "MENU_PLAY").text, "MENU_PLAY");
  EXPECT_FALSE(capture.Contains("Couldn't find"));
}

TEST(I18n, SwitchingRefreshesEveryLabelAtOnceAndLaterLabelsFollow) {
  ServicesTestWorld app;
  I18nManager& i18n = *app.Root()->i18nManager;
  engine::Text& play = Label(app.World(), "MENU_PLAY");
  engine::Text& next = Label(app.World(), "MENU_NEXT");
  EXPECT_EQ(play.text, "PLAY");
  int changes = 0;
  i18n.onChange.Subscribe([&] { ++changes; });

  i18n.SetLanguage("DE");
  EXPECT_EQ(play.text, "SPIELEN");
  EXPECT_EQ(next.text, "WEITER");
  // One switch gives one notification, however many labels were refreshed.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Label(app.World(), "MENU_RETRY").text, "NOCHMAL");
  i18n.SetLanguage("JA");
  EXPECT_EQ(play.text, "プレイ");

  // A copy keeps its key although its text is already translated; a destroyed label leaves the list.
  engine::GameObject* copy = app.World().Instantiate(play.GetGameObject());
  ASSERT_NE(copy, nullptr);
  i18n.SetLanguage("RU");
  EXPECT_EQ(copy->GetComponent<engine::Text>()->text, "ИГРАТЬ");
  const std::size_t before = i18n.ElementCount();
  app.World().Destroy(*copy);
  // The count is compared only after a frame has run, so that the destruction has had time to take
  // effect.
  app.Run(1);
  i18n.SetLanguage("EN");
  EXPECT_EQ(i18n.ElementCount(), before - 1);
}

TEST(I18n, AMissingKeyShowsItselfWithTheErrorLineAndAMissingTextComponentIsReported) {
  ServicesTestWorld app;
  // The language is set before the capture starts, so the lines found below come from the new
  // labels and not from the switch.
  app.Root()->i18nManager->SetLanguage("FR");
  engine::LogCapture capture;
  EXPECT_EQ(Label(app.World(), "NO_SUCH_KEY").text, "NO_SUCH_KEY");
  EXPECT_TRUE(
      capture.Contains("[QXManager.i18nManager] Couldn't find the FR translation for \"NO_SUCH_KEY\""));

  engine::GameObject& bare = app.World().CreateGameObject("NoText");
  bare.AddComponent<I18nElement>();
  EXPECT_TRUE(capture.Contains("Text component not found for translation"));
}

// Builds a content folder in which French has two tables. "play" is in both and the one in I18n
// wins, giving "Jouer"; "quit" is only in the base and is still found. The German and Italian
// tables are malformed in different ways.
TEST(I18n, ALanguagesOwnFileWinsOverItsBaseAndMalformedTablesAreLeftOut) {
  testsupport::TempFolder content;
  const std::filesystem::path shipped = CLADEWORKS_CONTENT_DIR;
  for (const char* file : {"QXManager.prefab", "QXConfigData.json"})
    std::filesystem::copy_file(shipped / file, content.Path() / file);
  std::filesystem::create_directories(content.Path() / "I18n");
  std::filesystem::create_directories(content.Path() / "I18nBase");
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the world reads them.
  std::ofstream(content.Path() / "I18n/FR.json") << R"({"play": "Jouer"})";
  std::ofstream(content.Path() / "I18nBase/FR.json") << R"({"play": "Lancer", "quit": "Quitter"})";
  std::ofstream(content.Path() / "I18n/EN.json") << R"({"play": "Play", "quit": "Quit"})";
  std::ofstream(content.Path() / "I18n/DE.json") << R"({"play": 3})";
  std::ofstream(content.Path() / "I18n/IT.json") << R"(["not", "a", "table"])";

  engine::LogCapture capture;
  ServicesTestWorld app(WorldSetup{.contentRoot = content.Path(), .systemLanguage = "fr"});
  I18nManager& i18n = *app.Root()->i18nManager;
  EXPECT_EQ(i18n.GetString("play"), "Jouer");
  EXPECT_EQ(i18n.GetString("quit"), "Quitter");
  // One value of the wrong kind drops the whole German table, and the Italian file is no object at
  // all, so neither language is offered.
  EXPECT_EQ(i18n.Languages(), (std::vector<std::string>{"EN", "FR"}));
  EXPECT_TRUE(capture.Contains("'I18n/DE': the value of \"play\" is not a text"));
  EXPECT_TRUE(capture.Contains("'I18n/IT' is not a JSON object of texts"));
}

TEST(I18n, FormatsAndFlags) {
  ServicesTestWorld app;
  I18nManager& i18n = *app.Root()->i18nManager;
  i18n.SetLanguage("FR");
  EXPECT_EQ(i18n.GetFormat("HOUSE_AD_CLOSE_IN", {"5"}), "Fermer dans 5 s");
  EXPECT_EQ(i18n.GetCurrentSprite().path, "Sprites/I18n/FR");
  EXPECT_TRUE(i18n.GetLangSprite("XX").IsEmpty());
  // Every shipped language has a table, a flag and every key of English.
  const auto* english = app.Root()->i18nManager->i18NResourcesManager->GetStrings("EN");
  // Fatal, because the loop below reads through this pointer.
  ASSERT_NE(english, nullptr);
  // A lower bound, so adding a language does not break the test.
  EXPECT_GE(i18n.Languages().size(), 12u);
  for (const std::string& code : i18n.Languages()) {
    EXPECT_FALSE(i18n.GetLangSprite(code).IsEmpty()) << code;
    const auto* table = app.Root()->i18nManager->i18NResourcesManager->GetStrings(code);
    // The check goes one way: a key that English lacks goes unnoticed in another table.
    for (const auto& [key, text] : *english) EXPECT_TRUE(table->contains(key)) << code << " lacks " << key;
  }
}

}  // namespace

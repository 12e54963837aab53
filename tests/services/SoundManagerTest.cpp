/*
 * Drives the sound service in a game world that is stepped by hand, checking returned players,
 * scene objects, log lines and rendered samples. Effects are found in two ways: the scene object
 * is named after the effect alone, while the service's stop, pause and lookup calls take the
 * effect name followed by its key. Each test gets a fresh world from the fixture, already stepped
 * once. Retrigger timing depends on game time, so it moves only when a test steps the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/SoundElement.h"
#include "services/SoundManager.h"
#include "tests/services/GameServicesWorld.h"

namespace {

using engine::AudioSource;
using servicestest::GameServicesWorld;

constexpr float kStep = 0.01f;

// Returns every object with exactly this name, duplicates included, so that tests can count
// players as well as find them.
std::vector<engine::GameObject*> Named(engine::World& world, const std::string& name) {
  std::vector<engine::GameObject*> found;
  for (engine::GameObject* object : world.AllObjects(true))
    if (object->Name() == name) found.push_back(object);
  return found;
}

// Loudest absolute sample, or 0 for an empty buffer. Widening to int first matters for -32768,
// whose magnitude does not fit in 16 bits.
int Peak(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (const std::int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  return peak;
}

class SoundManagerTest : public testing::Test {
 protected:
  SoundManagerTest() { app.Step(kStep); }

  GameServicesWorld app;
  // Bound from app, so it must stay declared after it: members are initialised in declaration
  // order.
  Brenvik::Toolvane::SoundManager& sound = app.Sound();
};

}  // namespace

TEST_F(SoundManagerTest, TheRootCarriesTheSoundServiceWithBothCatalogues) {
  EXPECT_EQ(app.Root().soundManager.Get(), &sound);
  for (const char* effect : {"Footstep", "Shoot", "Pop", "Click", "Success", "Syringe"})
    EXPECT_TRUE(sound.GetEffectAudioClip(effect)) << effect;
  EXPECT_TRUE(sound.GetMusicAudioClip("Lab"));
  EXPECT_FALSE(sound.GetEffectAudioClip("Lab")) << "music is not an effect";
  // Must be an ASSERT, since the next check indexes the first element.
  ASSERT_EQ(Named(app.World(), "SoundResourcesManager").size(), 1u);
  EXPECT_EQ(&Named(app.World(), "SoundResourcesManager")[0]->GetTransform().Parent()->GetGameObject(),
            &sound.GetGameObject());
}

// Footsteps come at most every `delta` seconds of game time per element, on one reused player.
TEST_F(SoundManagerTest, TheRetriggerGuardSwallowsAStepInsideDeltaAndOneObjectServesEveryStep) {
  AudioSource* first = sound.PlayEffect("Footstep", 0.5f, 1.4f, "", 0.03f);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->IsLooping());
  EXPECT_FLOAT_EQ(first->Volume(), 0.5f);
  EXPECT_FLOAT_EQ(first->Pitch(), 1.4f);
  EXPECT_GT(Peak(app.Audio().RenderSamples(4410)), 500) << "the footstep is heard";

  app.Step(kStep);  // 0.01 s later
  // A swallowed play returns null, so callers cannot count on getting a player back.
  EXPECT_EQ(sound.PlayEffect("Footstep", 0.5f, 1.0f, "", 0.03f), nullptr);
  app.Run(3, kStep);  // 0.04 s after the first
  EXPECT_EQ(sound.PlayEffect("Footstep", 0.5f, 1.0f, "", 0.03f), first);
  EXPECT_EQ(Named(app.World(), "AudioSourceEffects-Footstep").size(), 1u);
}

TEST_F(SoundManagerTest, KeysMakeSeparatePlayersAddressedByNamePlusKey) {
  engine::LogCapture capture;
  // With a bool in fourth place the call takes the looping form and the key moves to fifth; in the
  // one-shot form the key itself is fourth.
  AudioSource* a = sound.PlayEffect("Footstep", 1.0f, 1.0f, true, "a");
  AudioSource* b = sound.PlayEffect("Footstep", 1.0f, 1.0f, true, "b");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  const auto players = Named(app.World(), "AudioSourceEffects-Footstep");
  ASSERT_EQ(players.size(), 2u);
  for (const engine::GameObject* player : players)
    EXPECT_EQ(&player->GetTransform().Parent()->GetGameObject(), &sound.GetGameObject());

  // Both players were started with a key, so the bare name matches neither. The service knows them
  // as "Footstep" + "a" = "Footstepa" and "Footstepb".
  sound.StopEffect("Footstep");
  EXPECT_TRUE(capture.Contains("[SOUNDMANAGER] EFFECT NOT FOUND Footstep"));
  EXPECT_TRUE(a->IsPlaying() && b->IsPlaying());
  sound.StopEffect("Footstepa");
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_TRUE(b->IsPlaying());
  EXPECT_EQ(sound.GetEffectAudioSource("Footstepb"), b);

  sound.PauseEffect("Footstepb");
  EXPECT_TRUE(b->IsPaused());
  sound.UnPauseEffect("Footstepb");
  EXPECT_TRUE(b->IsPlaying());
}

TEST_F(SoundManagerTest, PausingAOneShotElementLogsNotLoopingAndLeavesItPlaying) {
  engine::LogCapture capture;
  // A literal key must pick the key form, not the looping form.
  AudioSource* shot = sound.PlayEffect("Shoot", 1.0f, 1.0f, "x");
  ASSERT_NE(shot, nullptr);
  EXPECT_FALSE(shot->IsLooping());
  sound.PauseEffect("Shootx");
  EXPECT_TRUE(capture.Contains("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING Shootx"));
  EXPECT_TRUE(shot->IsPlaying());
  sound.PauseEffect("Shooty");  // never played: nothing at all
  // Still the single line from Shootx, so the unknown Shooty logged nothing.
  EXPECT_EQ(capture.Count("NOT LOOPING"), 1);

  EXPECT_EQ(sound.PlayEffect("Nope"), nullptr);
  EXPECT_TRUE(capture.Contains("[SOUNDMANAGER] EFFECT NOT FOUND Nope"));
}

TEST_F(SoundManagerTest, EffectsSwitchedOffPlayNothingAndCreateNothing) {
  struct Case {
    const char* name;
    bool config;
    bool player;
  };
  // Each case turns off one switch and leaves the other on, so either one alone must be enough to
  // silence effects.
  for (const Case c : {Case{"player switch off", true, false}, Case{"configuration off", false, true}}) {
    SCOPED_TRACE(c.name);
    app.Root().qxConfig.SoundEffect = c.config;
    app.Data().SetSoundEffect(c.player);
    engine::GameObject& carrier = app.World().CreateGameObject("Carrier");
    // One call for each way to play: plain, keyed, looping and attached to an object. Each must be
    // refused before it creates a player.
    EXPECT_EQ(sound.PlayEffect("Pop"), nullptr);
    EXPECT_EQ(sound.PlayEffect("Pop", 1.0f, 1.0f, "k"), nullptr);
    EXPECT_EQ(sound.PlayEffect("Pop", 1.0f, 1.0f, true), nullptr);
    EXPECT_EQ(sound.PlayEffect("Pop", 1.0f, 1.0f, &carrier, 10.0f), nullptr);
    EXPECT_TRUE(Named(app.World(), "AudioSourceEffects-Pop").empty());
    app.World().DestroyImmediate(carrier);
  }
}

// A 3D element rides on its parent and dies with it; the next play makes a fresh one under the service.
TEST_F(SoundManagerTest, A3DElementFollowsItsParentAndIsReplacedOnceTheParentIsGone) {
  engine::GameObject& animal = app.World().CreateGameObject("Animal");
  // Away from the origin, so a zero local position below means that the element really sits at the
  // animal.
  animal.GetTransform().SetPosition({3.0f, 0.0f, 4.0f});
  AudioSource* attached = sound.PlayEffect("Syringe", 1.0f, 1.0f, &animal, 25.0f);
  ASSERT_NE(attached, nullptr);
  engine::Transform& element = attached->GetTransform();
  EXPECT_EQ(element.Parent(), &animal.GetTransform());
  EXPECT_EQ(element.LocalPosition(), glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(attached->SpatialBlend(), 1.0f);
  EXPECT_FLOAT_EQ(attached->MaxDistance(), 25.0f);
  EXPECT_FALSE(attached->RolloffCurve().empty()) << "the template's roll-off curve";

  // From here on, attached and element refer to an object that goes away with the animal, so they
  // must not be used again. The check for leftovers comes after a step.
  app.World().Destroy(animal);
  app.Step(kStep);
  EXPECT_TRUE(Named(app.World(), "AudioSourceEffects-Syringe").empty());
  AudioSource* fresh = sound.PlayEffect("Syringe");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(&fresh->GetTransform().Parent()->GetGameObject(), &sound.GetGameObject());
  EXPECT_EQ(Named(app.World(), "AudioSourceEffects-Syringe").size(), 1u);
}

TEST_F(SoundManagerTest, MusicObeysBothSwitchesAndCheckStartStopFollowsThePlayersSwitch) {
  engine::LogCapture capture;
  app.Data().SetSoundMusic(false);
  sound.PlayMusic("Lab");
  EXPECT_EQ(sound.GetMusicAudiosource(), nullptr) << "no player before a play passes the gate";

  app.Data().SetSoundMusic(true);
  sound.PlayMusic("Lab");
  AudioSource* music = sound.GetMusicAudiosource();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->GetGameObject().Name(), "AudioSourceMusics");
  EXPECT_TRUE(music->IsPlaying() && music->IsLooping());
  // PlayMusic was given no volume, so this is the level music gets by default.
  EXPECT_FLOAT_EQ(music->Volume(), 0.5f);

  // An unknown name is logged and otherwise ignored: the current clip keeps playing instead of
  // being cut off.
  sound.PlayMusic("Missing");
  EXPECT_TRUE(capture.Contains("[SOUNDMANAGER] MUSIC NOT FOUND Missing"));
  EXPECT_EQ(music->Clip(), sound.GetMusicAudioClip("Lab"));
  EXPECT_TRUE(music->IsPlaying());

  sound.PauseMusic();
  app.Data().SetSoundMusic(false);
  sound.UnPauseMusic();
  EXPECT_TRUE(music->IsPaused()) << "the switch is off";
  app.Data().SetSoundMusic(true);
  // One call works both ways: it resumes paused music when the player's switch is on and, below,
  // pauses it when the switch is off.
  sound.CheckStartStopMusic();
  EXPECT_TRUE(music->IsPlaying());
  app.Data().SetSoundMusic(false);
  sound.CheckStartStopMusic();
  EXPECT_TRUE(music->IsPaused());

  app.Data().SetSoundMusic(true);
  // Unlike a pause, which keeps the clip, a stop clears it but keeps the player object.
  sound.StopMusic();
  EXPECT_EQ(music->Clip(), nullptr);
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(sound.GetMusicAudiosource(), music) << "the player stays for later plays";
}

// The rating popup of the shipped HUD, driven by taps on its stars and buttons.

#include <gtest/gtest.h>

#include <string>

#include "dna/DinoManager.h"
#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "services/QXRatePopup.h"
#include "tests/support/MainSceneWorld.h"

namespace {

using Brenvik::Toolvane::QXRatePopup;

// The log line that stands for opening the store. Tests look for it in the captured log instead of
// leaving the game.
constexpr const char* kStorePage = "[System] open URL market://details?id=com.brenvik.cladeworks";

// The main scene at a stored level; the popup's thresholds as a test sets them.
class RatePopupTest : public testing::Test {
 protected:
  // Must be called first in each test: it stores the level before loading, then fetches the popup
  // that the other helpers dereference.
  void Start(int level) {
    app.Store().SetInt("LEVEL1", level);
    ASSERT_TRUE(app.LoadMainScene());
    app.Run(2);
    popup = Brenvik::QXBehaviour::game()->menuGame()->ratePopup.Get();
    ASSERT_NE(popup, nullptr);
  }
  bool Shown() const { return popup->GetGameObject().ActiveSelf(); }
  // Looks at the whole hierarchy, so it is also false when the popup itself is hidden, whatever
  // the feedback window's own flag says.
  bool Feedback() const { return popup->_improvementWindow->ActiveInHierarchy(); }
  // A star counts as full when it carries the popup's full-star sprite. Values start at zero, so
  // value 2 fills three stars.
  int FullStars() const {
    int full = 0;
    for (const auto& star : popup->_bStars) full += star.image->sprite == popup->_iStar ? 1 : 0;
    return full;
  }
  // The index starts at zero: TapStar(2) gives a rating of three stars.
  void TapStar(int index) {
    app.Run(1);
    app.Tap(*popup->_bStars[static_cast<std::size_t>(index)].button);
  }
  // Show may leave the popup hidden, for instance after a rating, so callers check Shown()
  // afterwards.
  void Reopen(int value = -1) {
    popup->Show(value);
    app.Run(1);
  }

  frametest::MainSceneWorld app;
  QXRatePopup* popup = nullptr;
};

TEST_F(RatePopupTest, FromLevelFourTheHudOffersItWithTheStarsOfItsInitialValue) {
  Start(4);
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(Feedback());
  EXPECT_EQ(FullStars(), popup->initialValue + 1);
  EXPECT_TRUE(QXRatePopup::GetRatePopupShown());
  EXPECT_EQ(app.Store().GetInt("RATE_POPUP_SHOWN1", 0), 1);
  Reopen(2);
  EXPECT_EQ(FullStars(), 3) << "Show(2) pre-selects three stars, whatever initialValue says";
}

TEST_F(RatePopupTest, ALowRatingAsksForFeedbackAndAGoodOneOpensTheStorePage) {
  Start(4);
  // The threshold counts stars from one. Index 2 is three stars, below 4, and leads to feedback;
  // index 3 is four stars and goes to the store.
  popup->minValueForRedirect = 4;
  engine::LogCapture capture;
  TapStar(2);
  EXPECT_TRUE(Feedback()) << "three stars, below four";
  EXPECT_FALSE(popup->_starsWindow->ActiveSelf());
  EXPECT_FALSE(QXRatePopup::GetRatePopupDone()) << "nothing is stored yet";

  Reopen();
  int submitted = 0;
  // Counts only completions that report a rating; a plain close passes false and adds nothing.
  popup->onComplete.Subscribe([&](bool rated) { submitted += rated ? 1 : 0; });
  TapStar(3);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(QXRatePopup::GetRatePopupDone());
  EXPECT_EQ(submitted, 1);
  EXPECT_TRUE(capture.Contains(kStorePage));

  Reopen();
  EXPECT_FALSE(Shown()) << "rated: never again, showOnce or not";
}

TEST_F(RatePopupTest, FeedbackIsSubmittedWithoutTheStoreAndAThresholdOfOneAlwaysRedirects) {
  Start(4);
  popup->minValueForRedirect = 4;
  engine::LogCapture capture;
  TapStar(0);
  ASSERT_TRUE(Feedback());
  app.Run(1);
  app.Tap(*popup->_bImprovementSubmit);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(QXRatePopup::GetRatePopupDone());
  EXPECT_FALSE(capture.Contains("market://")) << "a low rating never goes to the store";

  // Removing the stored flag makes the popup willing to open again in the same world. The log held
  // no store address up to here, so a match below must come from the next tap.
  app.Store().DeleteKey("RATE_POPUP_DONE1");
  popup->minValueForRedirect = 1;
  Reopen();
  TapStar(0);
  EXPECT_FALSE(Feedback());
  EXPECT_TRUE(capture.Contains(kStorePage)) << "one star is enough with a threshold of one";
}

TEST_F(RatePopupTest, ClosingLeavesItOfferedAgainUnlessShowOnce) {
  Start(4);
  int closed = 0;
  // The mirror of counting ratings: only a completion without a rating adds one.
  popup->onComplete.Subscribe([&](bool rated) { closed += rated ? 0 : 1; });
  app.Run(1);
  app.Tap(*popup->_bStarClose);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(QXRatePopup::GetRatePopupDone());
  Reopen();
  EXPECT_TRUE(Shown());
  app.Tap(*popup->_bStarClose);
  // Set only after the popup has been shown twice, so the next Show is refused because of showOnce
  // and not because of a rating.
  popup->showOnce = true;
  Reopen();
  EXPECT_FALSE(Shown()) << "shown once already";
}

TEST_F(RatePopupTest, BelowLevelFourItWaitsForTheUnlockThatReachesIt) {
  Start(3);
  EXPECT_FALSE(Shown());
  Brenvik::DinoManager* dinos = Brenvik::DinoManager::Instance();
  ASSERT_NE(dinos, nullptr);
  // No frame is run between the unlock and the check, so the popup has to appear within this call.
  dinos->UnlockDino(dinos->dinos[1]);  // level 3 → 4
  EXPECT_TRUE(Shown());
}

}  // namespace

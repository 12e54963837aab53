#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiSprite.h"
#include "services/BaseManager.h"

namespace engine {
class Button;
class GameObject;
class UiImage;
}  // namespace engine

namespace Brenvik::Toolvane {

// One star of the rating popup.
struct StarButton {
  engine::Ref<engine::UiImage> image;
  engine::Ref<engine::Button> button;
  void VisitFields(engine::FieldVisitor& fields);
};

// Asks the player for one to five stars. A rating of at least minValueForRedirect stars is submitted
// and opens the game's store page; a lower one shows the feedback window, whose submit button records
// it without the store. Once a rating was submitted the popup never shows again on this installation;
// with showOnce it shows at most once, rated or not. Its windows and graphics are content.
class QXRatePopup : public BaseManager {
  ENGINE_COMPONENT(QXRatePopup)

  static constexpr std::string_view RATE_POPUP_SHOWN = "RATE_POPUP_SHOWN";
  static constexpr std::string_view RATE_POPUP_DONE = "RATE_POPUP_DONE";
  static constexpr std::string_view STORE_PAGE = "market://details?id=";

  void VisitFields(engine::FieldVisitor& fields) override;
  void Awake() override;

  virtual void InitPopup(int value = -1);
  virtual void InitButtons();
  virtual void Show(int value = -1);
  virtual void SelectStar(int index, bool submit = true);
  virtual void Submit();
  virtual void OpenStorePage();

  static bool GetRatePopupShown();
  static void SetRatePopupShown(bool shown);
  static bool GetRatePopupDone();
  static void SetRatePopupDone(bool done);

  engine::Ref<engine::GameObject> _starsWindow;
  std::vector<StarButton> _bStars;
  engine::Ref<engine::Button> _bStarClose;
  engine::Ref<engine::GameObject> _improvementWindow;
  engine::Ref<engine::Button> _bImprovementSubmit;
  engine::UiSprite _iEmptyStar;
  engine::UiSprite _iStar;
  int initialValue = 0;
  int minValueForRedirect = 4;
  bool showOnce = false;
  // True for a submitted rating, false when the popup was closed.
  engine::Event<bool> onComplete;

 private:
  void Hide();
  bool _buttonsWired = false;
};

}  // namespace Brenvik::Toolvane

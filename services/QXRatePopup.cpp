/*
 * Drives the rating popup from showing it to recording the answer. Show checks two stored flags,
 * then resets the windows; a click on a star goes through SelectStar, which either opens the
 * feedback window or submits, hides and opens the store page. Both ways of rating end in Submit,
 * which tells the listeners and stores the done flag, while the close button reports false and
 * leaves that flag alone.
 */
#include "services/QXRatePopup.h"

#include <algorithm>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/net/DeviceInfo.h"
#include "platform/net/UrlHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "services/ADataManager.h"

namespace Brenvik::Toolvane {

void StarButton::VisitFields(engine::FieldVisitor& fields) {
  fields("image", image)("button", button);
}

void QXRatePopup::VisitFields(engine::FieldVisitor& fields) {
  fields("_starsWindow", _starsWindow)("_bStars", _bStars)("_bStarClose", _bStarClose)(
      "_improvementWindow", _improvementWindow)("_bImprovementSubmit", _bImprovementSubmit)(
      "_iEmptyStar", _iEmptyStar)("_iStar", _iStar)("initialValue", initialValue)(
      "minValueForRedirect", minValueForRedirect)("showOnce", showOnce);
}

void QXRatePopup::Awake() {
  InitPopup(-1);
  InitButtons();
}

void QXRatePopup::InitPopup(int value) {
  if (_starsWindow) _starsWindow->SetActive(true);
  if (_improvementWindow) _improvementWindow->SetActive(false);
  SelectStar(value < 0 ? initialValue : value, false);
}

void QXRatePopup::InitButtons() {
  // InitButtons is public and adds listeners, so a second run without this guard would make one
  // click act twice.
  if (_buttonsWired) return;
  _buttonsWired = true;
  if (_bStarClose)
    _bStarClose->onClick.AddListener(*this, [this] {
      Hide();
      onComplete.Raise(false);
    });
  if (_bImprovementSubmit)
    _bImprovementSubmit->onClick.AddListener(*this, [this] {
      Hide();
      Submit();
    });
  for (std::size_t j = 0; j < _bStars.size(); ++j)
    if (_bStars[j].button)
      _bStars[j].button->onClick.AddListener(*this, [this, j] { SelectStar(static_cast<int>(j), true); });
}

void QXRatePopup::Show(int value) {
  // A submitted rating blocks the popup whatever showOnce says. The shown flag is written on each
  // showing, even with showOnce off, so earlier showings count if content turns it on later.
  if (GetRatePopupDone()) return;
  if (showOnce && GetRatePopupShown()) return;
  GetGameObject().SetActive(true);
  // Comes after the activation, so the caller's value still wins should waking the object run
  // Awake and its default selection.
  InitPopup(value);
  SetRatePopupShown(true);
}

void QXRatePopup::SelectStar(int index, bool submit) {
  // The index is zero-based: index 2 fills stars 0, 1 and 2, and the default initialValue of 0
  // lights one star.
  for (std::size_t j = 0; j < _bStars.size(); ++j)
    if (_bStars[j].image) _bStars[j].image->sprite = static_cast<int>(j) > index ? _iEmptyStar : _iStar;
  if (!submit) return;
  // Compares a zero-based index with a number of stars: with minValueForRedirect at 4, index 2
  // (three stars) opens the feedback window and index 3 (four stars) goes to the store.
  if (index < minValueForRedirect - 1) {
    if (_improvementWindow) _improvementWindow->SetActive(true);
    if (_starsWindow) _starsWindow->SetActive(false);
    return;
  }
  Submit();
  Hide();
  OpenStorePage();
}

void QXRatePopup::Submit() {
  if (_starsWindow) _starsWindow->SetActive(false);
  // Listeners run before the done flag is stored, so GetRatePopupDone does not yet reflect this
  // rating inside them.
  onComplete.Raise(true);
  SetRatePopupDone(true);
}

void QXRatePopup::OpenStorePage() {
  engine::UrlHandler::Open(GetWorld(),
                           std::string(STORE_PAGE) + engine::DeviceInfoConfig{}.packageIdentifier);
}

void QXRatePopup::Hide() {
  GetGameObject().SetActive(false);
}

bool QXRatePopup::GetRatePopupShown() {
  return ADataManager::GetBool(RATE_POPUP_SHOWN, false);
}
void QXRatePopup::SetRatePopupShown(bool shown) {
  ADataManager::SetBool(RATE_POPUP_SHOWN, shown);
}
bool QXRatePopup::GetRatePopupDone() {
  return ADataManager::GetBool(RATE_POPUP_DONE, false);
}
void QXRatePopup::SetRatePopupDone(bool done) {
  ADataManager::SetBool(RATE_POPUP_DONE, done);
}

}  // namespace Brenvik::Toolvane

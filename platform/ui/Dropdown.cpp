/*
 * Keeps a chosen option with its caption and opens a list of buttons to change it. Show puts a
 * blocker under the root canvas, builds the list from the template or from plain defaults, then
 * labels the rows and connects them to Pick. Pick sets the value and calls Hide, which destroys
 * list and blocker. Both hang under the root canvas rather than the drop-down, so disabling or
 * destroying the drop-down has to hide them explicitly.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>
#include <optional>

#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"

namespace engine {
namespace {

constexpr glm::vec4 kListColour{0.16f, 0.16f, 0.16f, 1.0f};
constexpr glm::vec4 kRowColour{0.24f, 0.24f, 0.24f, 1.0f};
constexpr glm::vec4 kChosenRowColour{0.36f, 0.36f, 0.36f, 1.0f};

// Sibling indices leading from `ancestor` down to `node`, or nothing when `node` is not below it.
std::optional<std::vector<int>> PathBelow(const Transform& ancestor, const Transform& node) {
  std::vector<int> path;
  for (const Transform* t = &node; t != &ancestor; t = t->Parent()) {
    // The top was reached without meeting the ancestor.
    if (!t->Parent()) return std::nullopt;
    path.push_back(t->SiblingIndex());
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// Replays a path taken from the template inside its copy, which works only while both have the
// same child order.
Transform* Follow(Transform& root, const std::vector<int>& path) {
  Transform* t = &root;
  for (int index : path)
    if (!(t = t->GetChild(index))) return nullptr;
  return t;
}

}  // namespace

void Dropdown::VisitFields(FieldVisitor& fields) {
  Selectable::VisitFields(fields);
  fields("captionText", captionText)("template", listTemplate)("itemTemplate", itemTemplate)(
      "options", options)("value", _value);
}

int Dropdown::Clamp(int value) const {
  // std::clamp needs its upper bound to be no less than the lower one, and an empty list would
  // make it -1. With three options, 5 becomes 2 and -1 becomes 0.
  if (options.empty()) return 0;
  return std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int value) {
  const int clamped = Clamp(value);
  // Compared after clamping, so with three options and value 2, asking for 9 notifies nobody.
  if (clamped == _value) return;
  _value = clamped;
  // Listeners run after the caption is updated, so they find the new text in place.
  RefreshShownValue();
  onValueChanged.Invoke(_value);
}

void Dropdown::SetValueWithoutNotify(int value) {
  _value = Clamp(value);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.Get())
    caption->text = options.empty() ? std::string() : options[static_cast<std::size_t>(Clamp(_value))].text;
}

// Resets the value to 0 without calling onValueChanged.
void Dropdown::ClearOptions() {
  options.clear();
  _value = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) options.push_back({text, {}});
  RefreshShownValue();
}

std::vector<Button*> Dropdown::Items() const {
  std::vector<Button*> items;
  for (const Ref<Button>& item : _items)
    if (Button* button = item.Get()) items.push_back(button);
  return items;
}

void Dropdown::Awake() {
  // A value set through VisitFields has not been clamped yet.
  _value = Clamp(_value);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::OnDestroy() {
  Selectable::OnDestroy();
  Hide();
}

void Dropdown::OnPointerRelease(glm::vec2 screenPoint, bool over) {
  Selectable::OnPointerRelease(screenPoint, over);
  if (over && IsInteractable()) Show();
}

// Picking the row already chosen raises no event but still closes the list.
void Dropdown::Pick(int index) {
  SetValue(index);
  Hide();
}

// Empty references are skipped, so this can be called with nothing open, or with only the blocker
// made.
void Dropdown::Hide() {
  if (GameObject* list = _list.Get()) GetWorld().Destroy(*list);
  if (GameObject* blocker = _blocker.Get()) GetWorld().Destroy(*blocker);
  _list.Reset();
  _blocker.Reset();
  _items.clear();
}

void Dropdown::MakeBlocker(RectTransform& root) {
  RectTransform& blocker = RectTransform::CreateObject(GetWorld(), "Blocker", &root);
  // Anchors at opposite corners with no size delta stretch the blocker over the whole root.
  blocker.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
  blocker.SetSizeDelta(glm::vec2(0.0f));
  blocker.SetAnchoredPosition(glm::vec2(0.0f));
  auto& image = blocker.GetGameObject().AddComponent<UiImage>();
  // Fully transparent, so the image gives the button an area to press without hiding the UI.
  image.color = glm::vec4(0.0f);
  auto& button = blocker.GetGameObject().AddComponent<Button>();
  button.transition = SelectableTransition::None;
  button.onClick.AddListener(*this, [this] { Hide(); });
  _blocker = &blocker.GetGameObject();
}

void Dropdown::PlaceList(RectTransform& root, RectTransform& list, glm::vec2 size) {
  // The drop-down's own rectangle in the root canvas's space.
  const auto corners = GetComponent<RectTransform>() ? GetComponent<RectTransform>()->WorldCorners()
                                                     : std::array<glm::vec3, 4>{};
  const Transform& rootTransform = root.GetTransform();
  glm::vec2 min(rootTransform.InverseTransformPoint(corners[0]));
  // The box grows over all four corners, so it also encloses a rotated drop-down.
  glm::vec2 max = min;
  for (const glm::vec3& corner : corners) {
    const glm::vec2 local(rootTransform.InverseTransformPoint(corner));
    min = glm::min(min, local);
    max = glm::max(max, local);
  }
  const UiRect rootRect = root.Rect();
  // With the root's bottom at -500 and the drop-down's at -300, a list 240 high would reach -540,
  // so it opens upwards. It does so even if there is too little room above.
  const bool roomBelow = min.y - size.y >= rootRect.min.y;
  list.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  list.SetPivot(roomBelow ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f, 0.0f));
  list.SetSizeDelta(size);
  // The anchors sit at the root's lower left corner, so the position is measured from
  // rootRect.min. The pivot is the list's top left corner when it hangs below and its bottom left
  // when it stands above.
  list.SetAnchoredPosition(glm::vec2(min.x, roomBelow ? min.y : max.y) - rootRect.min);
}

RectTransform& Dropdown::BuildDefaultList(RectTransform& root, std::vector<RectTransform*>& rows) {
  RectTransform& list = RectTransform::CreateObject(GetWorld(), GetGameObject().Name() + " List", &root);
  list.GetGameObject().AddComponent<UiImage>().color = kListColour;
  const glm::vec2 own =
      GetComponent<RectTransform>() ? GetComponent<RectTransform>()->Size() : glm::vec2(200, 60);
  const float rowHeight = own.y;
  const int fontSize = captionText ? captionText->fontSize : 32;
  for (std::size_t i = 0; i < options.size(); ++i) {
    RectTransform& row = RectTransform::CreateObject(GetWorld(), "Item " + std::to_string(i), &list);
    row.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    row.SetPivot({0.5f, 1.0f});
    row.SetSizeDelta({0.0f, rowHeight});
    // Rows are anchored and pivoted at the top, so with a height of 60 the third row sits at -120.
    row.SetAnchoredPosition({0.0f, -static_cast<float>(i) * rowHeight});
    row.GetGameObject().AddComponent<UiImage>().color =
        static_cast<int>(i) == _value ? kChosenRowColour : kRowColour;
    RectTransform& label = RectTransform::CreateObject(GetWorld(), "Label", &row);
    label.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    label.SetOffsetMin({10.0f, 0.0f});
    label.SetOffsetMax({-10.0f, 0.0f});
    auto& text = label.GetGameObject().AddComponent<Text>();
    text.fontSize = fontSize;
    text.alignment = UiAlignment::MiddleLeft;
    // Lets presses on the text reach the row's button.
    text.raycastTarget = false;
    rows.push_back(&row);
  }
  PlaceList(root, list, {own.x, rowHeight * static_cast<float>(options.size())});
  return list;
}

// Expects listTemplate to be set, which Show checks before calling. Returns null when no list can
// be built.
RectTransform* Dropdown::BuildTemplateList(RectTransform& root, std::vector<RectTransform*>& rows) {
  RectTransform* templateRect = listTemplate.Get();
  RectTransform* itemRect = itemTemplate.Get();
  const auto path =
      itemRect ? PathBelow(templateRect->GetTransform(), itemRect->GetTransform()) : std::nullopt;
  // An empty path means the item is the template itself, which cannot serve as a row inside it.
  if (!path || path->empty()) {
    LogWarning("Dropdown '" + GetGameObject().Name() + "': itemTemplate is not inside its template");
    return nullptr;
  }
  const glm::vec2 templateSize = templateRect->Size();
  const float rowHeight = itemRect->Size().y;
  GameObject* copy = GetWorld().Instantiate(templateRect->GetGameObject(), &root.GetTransform());
  if (!copy) return nullptr;
  copy->SetName(GetGameObject().Name() + " List");
  // The template may be kept inactive in the scene, so its copy is switched on.
  copy->SetActive(true);
  RectTransform& list = RectTransform::Ensure(*copy);
  Transform* firstRow = Follow(copy->GetTransform(), *path);
  if (!firstRow) return nullptr;
  firstRow->GetGameObject().SetActive(true);
  RectTransform& first = RectTransform::Ensure(firstRow->GetGameObject());
  const glm::vec2 firstPosition = first.AnchoredPosition();
  for (std::size_t i = 0; i < options.size(); ++i) {
    // The copied item becomes row 0 and the others are cloned from it. Show adds labels and
    // listeners only afterwards, so the clones do not inherit those of row 0.
    GameObject* row = i == 0 ? &firstRow->GetGameObject()
                             : GetWorld().Instantiate(firstRow->GetGameObject(), firstRow->Parent());
    if (!row) break;
    RectTransform& rowRect = RectTransform::Ensure(*row);
    rowRect.SetAnchoredPosition(firstPosition - glm::vec2(0.0f, rowHeight * static_cast<float>(i)));
    rows.push_back(&rowRect);
  }
  if (options.empty()) firstRow->GetGameObject().SetActive(false);
  // The template's height already includes one row, so a template of 300 with rows of 50 grows to
  // 450 for four options. The max keeps the unsigned subtraction from wrapping when there are no
  // options.
  const float extraRows = static_cast<float>(std::max<std::size_t>(options.size(), 1) - 1);
  PlaceList(root, list, {templateSize.x, templateSize.y + rowHeight * extraRows});
  return &list;
}

void Dropdown::Show() {
  if (IsExpanded() || !IsInteractable()) return;
  Canvas* canvas = Canvas::RootOf(GetGameObject());
  if (!canvas) return;
  RectTransform& root = RectTransform::Ensure(canvas->GetGameObject());
  // Created before the list, so the list is the later sibling and lies on top of it.
  MakeBlocker(root);
  std::vector<RectTransform*> rows;
  RectTransform* list = listTemplate ? BuildTemplateList(root, rows) : &BuildDefaultList(root, rows);
  if (!list) {
    // Removes the blocker, which would otherwise keep covering the canvas.
    Hide();
    return;
  }
  _list = &list->GetGameObject();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    GameObject& row = rows[i]->GetGameObject();
    // Rows are built in option order and may be fewer than the options, so i is a valid index in
    // both.
    if (Text* label = row.GetComponentInChildren<Text>()) label->text = options[i].text;
    Button* button = row.GetComponent<Button>();
    if (!button) button = &row.AddComponent<Button>();
    // Captured by value, so each button keeps its own row number after the loop ends.
    const int index = static_cast<int>(i);
    button->onClick.AddListener(*this, [this, index] { Pick(index); });
    _items.emplace_back(button);
  }
}

}  // namespace engine

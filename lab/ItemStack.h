#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "frame/QXSingleton.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Fields.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace Brenvik {

class UI_Item;

// The items the player holds (chickens, to feed the zoo's dinosaurs), with one HUD counter per kind
// that hides itself at 0. Every change is written at once to the preferences store under ITEM_KEY +
// the kind's name.
class ItemStack final : public QXSingleton<ItemStack> {
  ENGINE_COMPONENT(ItemStack)

  // Stored as its number; the member names are part of the stored keys. Not the character's hand item.
  enum class ItemType : std::int32_t { Chicken = 0 };
  static constexpr int ITEM_TYPE_COUNT = 1;

  struct Item {
    ItemType itemType = ItemType::Chicken;
    std::int32_t count = 0;
    engine::Ref<UI_Item> uiItem;
  };

  static constexpr std::string_view ITEM_KEY = "ITEM";

  void VisitFields(engine::FieldVisitor& fields) override;
  // Registers the instance, then makes a record and a counter for every kind with its stored count.
  void Awake() override;

  void AddItem(ItemType itemType, std::int32_t count);
  // Never below 0: removing more than is held leaves none.
  void RemoveItem(ItemType itemType, std::int32_t count);
  // Writes the count to its key and shows it on the counter.
  void UpdateItem(ItemType itemType);
  static std::string GetItemKey(ItemType itemType);

  const std::map<ItemType, Item>& ItemDic() const { return itemDic; }
  std::int32_t CountOf(ItemType itemType) const;

  engine::AssetRef<engine::Prefab> uiItem;  // its root carries a UI_Item

 private:
  UI_Item* MakeCounter();

  std::map<ItemType, Item> itemDic;
};

}  // namespace Brenvik

template <>
struct engine::EnumNames<Brenvik::ItemStack::ItemType> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, Brenvik::ItemStack::ITEM_TYPE_COUNT> kNames = {"Chicken"};
};

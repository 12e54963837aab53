/*
 * Keeps one record per item kind in a map, loaded from the store in Awake. AddItem and RemoveItem
 * alter the count in memory, then UpdateItem pushes it to the store and to the HUD counter. A kind
 * whose counter could not be made is still counted and saved.
 */
#include "lab/ItemStack.h"

#include <algorithm>

#include "lab/InventoryStore.h"
#include "lab/UI_Item.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Brenvik {

void ItemStack::VisitFields(engine::FieldVisitor& fields) {
  fields("uiItem", uiItem);
}

void ItemStack::Awake() {
  QXSingleton::Awake();
  // A duplicate that is not the registered instance stops here, so it makes no counters and
  // touches no stored counts.
  if (Instance() != this) return;
  for (int index = 0; index < ITEM_TYPE_COUNT; ++index) {
    const auto type = static_cast<ItemType>(index);
    itemDic[type] = Item{.itemType = type, .count = 0, .uiItem = {}};
  }
  for (auto& [type, item] : itemDic) {
    item.uiItem = MakeCounter();
    // Must come before UpdateItem, which writes the record's count back: the initial 0 would
    // overwrite the stored one.
    item.count = ReadInventoryCount(GetWorld(), GetItemKey(type));
    UpdateItem(type);
  }
}

std::string ItemStack::GetItemKey(ItemType itemType) {
  const auto index = static_cast<std::size_t>(itemType);
  const auto& names = engine::EnumNames<ItemType>::kNames;
  // Chicken gives "ITEMChicken"; a value past the names gives the bare "ITEM".
  return std::string(ITEM_KEY) + std::string(index < names.size() ? names[index] : std::string_view());
}

std::int32_t ItemStack::CountOf(ItemType itemType) const {
  const auto found = itemDic.find(itemType);
  return found != itemDic.end() ? found->second.count : 0;
}

void ItemStack::AddItem(ItemType itemType, std::int32_t count) {
  itemDic[itemType].count = AddCounts(itemDic[itemType].count, count);
  UpdateItem(itemType);
}

void ItemStack::RemoveItem(ItemType itemType, std::int32_t count) {
  Item& item = itemDic[itemType];
  // Widened before negating, since the negative of -2147483648 does not fit in 32 bits. With 3
  // held, removing 5 gives -2, which is raised to 0.
  item.count = std::max(0, AddCounts(item.count, -static_cast<std::int64_t>(count)));
  UpdateItem(itemType);
}

void ItemStack::UpdateItem(ItemType itemType) {
  Item& item = itemDic[itemType];
  WriteInventoryCount(GetWorld(), GetItemKey(itemType), item.count);
  if (item.uiItem) item.uiItem->SetCount(item.count);
}

UI_Item* ItemStack::MakeCounter() {
  if (!uiItem) {
    engine::LogError("ItemStack: no uiItem template: items get no HUD counter");
    return nullptr;
  }
  engine::GameObject* object = GetWorld().Instantiate(*uiItem, &GetTransform());
  auto* counter = object ? object->GetComponent<UI_Item>() : nullptr;
  if (!counter) {
    engine::LogError("ItemStack: the template '" + uiItem.Path() + "' has no UI_Item");
    if (object) GetWorld().Destroy(*object);
  }
  return counter;
}

}  // namespace Brenvik

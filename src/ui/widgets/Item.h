#pragma once

#include "engine/scene/Component.h"

/// Marks the row template of a ScrollView; it carries no data.
class Item : public engine::ComponentT<Item> {
  public:
    static constexpr const char* kTypeName = "Item";
};

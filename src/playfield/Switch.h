#pragma once

#include "engine/scene/Component.h"

/// Hides its object when the server's review switch `apple_pie` reads "apple".
class Switch : public engine::ComponentT<Switch> {
  public:
    static constexpr const char* kTypeName = "Switch";
    void Start() override;
};

#pragma once

#include "engine/scene/Component.h"

/// Marks a ground trigger in templates; it has no behaviour.
class GroundTrigger : public engine::ComponentT<GroundTrigger> {
  public:
    static constexpr const char* kTypeName = "GroundTrigger";
};

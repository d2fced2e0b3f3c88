/*
 * Sizes an element once from the screen's pixel size against the reference layout, then shifts it
 * if its object name is in a short list.
 */
#include "ui/widgets/UIFrame_kem.h"

#include <array>
#include <string_view>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kReferenceWidth = 720.0f;
constexpr float kReferenceHeight = 1280.0f;
constexpr float kSideButtonOffset = 120.0f;
constexpr std::array<std::string_view, 4> kSideButtons = {"ShopButton", "WallButton",
                                                          "CheckInButton", "BoxButton"};

}  // namespace

void UIFrame_kem::Deserialize(const nlohmann::json& j) {
    useHeight = engine::fields::Bool(j, "useHeight", useHeight);
}

void UIFrame_kem::Awake() {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const float factor = useHeight ? height / kReferenceHeight : width / kReferenceWidth;
    // Both axes take one factor, so proportions hold: 1080 x 2400 gives 1.5 by width, or 1.875
    // with useHeight.
    transform().setLocalScale({factor, factor, 1.0f});

    const std::string& name = gameObject()->name();
    for (std::string_view side : kSideButtons) {
        if (name != side) continue;
        // At height 1600 the shift is 1.25 * 120 - 120 = 30 down; at 1280 it is 0, and on a
        // shorter screen it turns negative and moves the element up.
        if (auto* rt = gameObject()->GetComponent<engine::RectTransform>())
            rt->anchoredPosition.y -=
                height / kReferenceHeight * kSideButtonOffset - kSideButtonOffset;
        break;
    }
}

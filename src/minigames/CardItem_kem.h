#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
}

/// One cell of the scratch card's 3 x 3 grid: the symbol in its normal look ("Black"), the
/// same symbol in its lit look drawn over it ("White") and the glow that pops over a winning
/// cell ("Reward").
class CardItem_kem : public engine::ComponentT<CardItem_kem> {
  public:
    static constexpr const char* kTypeName = "CardItem_kem";
    /// Picture of a symbol id (1 ... 114).
    static std::string SymbolSprite(int id);

    engine::Ref<engine::Image> black_image;
    engine::Ref<engine::Image> white_image;
    engine::Ref<engine::Image> reward_image;
    bool isReward = false;
    int symbol = 0;  ///< the symbol id shown

    void Awake() override;

    /// Shows symbol `image_id` in its normal look; the lit look and the glow are hidden.
    void initCardItem(int image_id, bool is_reward);
    /// A winning cell lights up, pops and glows (0.9 s), then `action` runs (if given); a
    /// non-winning cell does nothing.
    void showRewardItemAnimation(std::function<void()> action);

  private:
    void Find();
};

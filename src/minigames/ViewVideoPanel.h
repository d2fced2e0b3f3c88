#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "ui/framework/BaseUIForms.h"

class MessageData;

/// The offer of one more spin (source 0, video "17") or one more scratch card (source 1,
/// video "16") for a rewarded video, opened by the wheel or the scratch card when none is
/// left; opened with the form, then "OpenViewVideoPanel" carrying the source. Declining the
/// card offer closes the scratch card too.
class ViewVideoPanel : public engine::ComponentT<ViewVideoPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "ViewVideoPanel";

    std::string BonusSprite = "UI/Scratch";
    std::string SpinSprite = "UI/TurnTable";
    int source = 0;  ///< 0 the wheel's offer, 1 the scratch card's

    void Deserialize(const nlohmann::json& j) override;
    void Awake() override;
    void OnDestroy() override;

    /// The video was watched: one more card or spin, its notice and its follow-up event.
    void VideoSuccess();
    void OnGetBtn();
    void OnNoThanksBtn();

  private:
    void OnOpen(const MessageData* data);
};

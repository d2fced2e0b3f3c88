#pragma once

#include "ui/framework/BaseUIForms.h"

class MessageData;

/// The note a prize widget's tap opens: the prize's fragment picture and how many puzzles it
/// takes ("Collect 50 Puzzles Cloud Exchange ..."). Nothing is exchanged or spent; OK closes.
class ExchangeFragmentPanel : public engine::ComponentT<ExchangeFragmentPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "ExchangeFragmentPanel";

    void Awake() override;
    void OnDestroy() override;
    void OnOkBtn();

  private:
    void OnOpen(const MessageData* data);
};

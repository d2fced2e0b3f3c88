#pragma once

#include <string>

#include "engine/scene/Component.h"

/// Opens one form over the game in play, for screenshots and for looking at a pop-up without
/// playing up to it (`tumble --show-form NAME`): it starts play as the title's start button
/// does, takes the new player's money gift, and one second into play shows the form with
/// sample contents (a fever total to settle, a reward notice's code and amount). A name may
/// carry the reward notice's code and amount: "FragmentCoinMoneyPanel:2:12345".
class FormShowcase : public engine::ComponentT<FormShowcase> {
  public:
    static constexpr const char* kTypeName = "FormShowcase";
    /// Seconds of play before the form opens (the level has settled on its tables).
    static constexpr float kDelay = 1.0f;

    /// Whether `spec` names a form the game can show ("Name" or "Name:code:amount").
    static bool IsKnown(const std::string& spec);

    void Update() override;

    std::string spec;    ///< what to show, as given on the command line
    bool shown = false;  ///< the form has been opened

  private:
    void Open();
    float playing_ = 0.0f;
};

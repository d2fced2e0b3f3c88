#pragma once

#include <string>

#include "core/GameSeams.h"
#include "engine/scene/Singleton.h"

/// The form seam of the game: a form whose class is in FormRegistry is shown and closed
/// through the form manager (UIManger); a request for any other form goes to the one
/// MissingFormStandIn. The pop-up check reads the form manager's stack.
class GameForms : public engine::MonoSingleton<GameForms>, public FormService {
  public:
    static constexpr const char* kTypeName = "GameForms";

    engine::Component* ShowUIForms(const std::string& name) override;
    void CloseUIForms(const std::string& name) override;
    bool IsAnyPopUpFormOpen() const override;
};

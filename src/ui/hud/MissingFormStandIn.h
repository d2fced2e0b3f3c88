#pragma once

#include <string>

/// Stands in for the forms whose classes are not built yet (GamePanel, UIEffectPanel, the
/// mini-games' pop-ups, ...), so that play goes on without them: a request is logged and
/// counted in RunStats; the HUD's showing
/// runs the stand-in HUD's display steps (HudStandIn::OnHudDisplay). Each form leaves this
/// stand-in by itself once its class is in FormRegistry.
class MissingFormStandIn {
  public:
    /// A request to show the missing form `name`.
    static void Show(const std::string& name);
    /// A request to close the missing form `name` (logged only).
    static void Close(const std::string& name);
};

#pragma once

#include "core/GameSeams.h"
#include "engine/scene/Singleton.h"

/// The fragment pop-up's set-up as the game flow reaches it: GetFragmentPanel exists only
/// once shown, so the composition root registers this stand-by, which hands each call to the
/// loaded form (a log line when it is not loaded).
class FragmentPanelSeam : public engine::MonoSingleton<FragmentPanelSeam>,
                          public FragmentPanelSetup {
  public:
    static constexpr const char* kTypeName = "FragmentPanelSeam";

    void SetUIList() override;
    void SetGuaGuaSource() override;

  private:
    /// The loaded pop-up, or null (logged with the call `what` that did not run).
    static class GetFragmentPanel* Panel(const char* what);
};

#pragma once

#include "engine/scene/Singleton.h"

class MessageData;

/// Stands in for the HUD's two flow listeners until the HUD (GamePanel) exists: "GameOver"
/// counts the level and loads the next one (GameMgr::OnGameOverChooseNextLevel with its
/// PassLevelCount), and "StartFeverMode" runs the fever countdown of fever_time seconds
/// (GameMgr::OnFeverStart / OnFeverEnd, the settlement form when something was collected).
/// Registered when play starts; the HUD replaces it.
class HudStandIn : public engine::MonoSingleton<HudStandIn> {
  public:
    static constexpr const char* kTypeName = "HudStandIn";

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Levels passed in this run, counted as the HUD counts them (1 at creation).
    int PassLevelCount = 1;
    /// Fever seconds left; counts down while fever runs.
    float Timer = 0.0f;

  private:
    void OnGameOver(const MessageData*);
    void OnStartFeverMode(const MessageData*);
};

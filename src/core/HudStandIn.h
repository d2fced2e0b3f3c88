#pragma once

#include "engine/scene/Singleton.h"

class MessageData;

/// Stands in for the HUD's two flow listeners until the HUD (GamePanel) exists: "GameOver"
/// counts the level and loads the next one (GameMgr::OnGameOverChooseNextLevel with its
/// PassLevelCount), and "StartFeverMode" runs the fever countdown of fever_time seconds
/// (GameMgr::OnFeverStart / OnFeverEnd, the settlement form when something was collected).
/// On the HUD's display it gives the first-money notice once per installation. The composition
/// root creates it only while there is no HUD form class, and it steps aside (answers
/// neither event) once a real "GamePanel" form is loaded.
class HudStandIn : public engine::MonoSingleton<HudStandIn> {
  public:
    static constexpr const char* kTypeName = "HudStandIn";

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// The HUD's display steps that exist so far: on the first start ever ("ShowFirstGetMoneyPanel"
    /// reads 0) the key is set and FirstGetMoneyPanel is shown.
    void OnHudDisplay();

    /// Levels passed in this run, counted as the HUD counts them (1 at creation).
    int PassLevelCount = 1;
    /// Fever seconds left; counts down while fever runs.
    float Timer = 0.0f;

  private:
    /// Whether a real HUD form is loaded (it answers the two events itself).
    static bool RealHudExists();
    void OnGameOver(const MessageData*);
    void OnStartFeverMode(const MessageData*);
};

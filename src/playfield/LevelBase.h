#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "playfield/LevelActionType.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine
class ObstacleBase;
class RandRewardItemList;

/// Base of every level kind: the component on a level template's root. On its first frame it
/// fills its tables with random small levels ("ObstacleLevel/SmallLevel/1".."19"), swaps
/// some of their obstacles for reward obstacles, and from then on watches for the moment
/// every obstacle is gone, which it reports to the game flow controller.
class LevelBase : public engine::Component {
  public:
    /// Small-level templates are numbered 1 up to, not including, this.
    static constexpr int MaxSmallLevelCount = 20;
    /// Seconds the tables stand still after the level starts.
    static constexpr float kStillSeconds = 2.0f;

    void Start() override;

    /// Fills the tables; run once on the level's first frame.
    virtual void LoadLevel() {}
    /// The level is cleared: tells the controller (which clears it and loads the next one).
    virtual void PassLevel();
    /// Whether this kind is a reward (chest) level.
    virtual bool IsRewardKind() const { return false; }

    /// Places one random small level under `parent` (nothing when its template is missing).
    void LoadRandomLevel(engine::GameObject* parent);
    /// Swaps slots of the small level `parent` for reward obstacles.
    void LoadRewardObStacle(engine::GameObject* parent);
    /// Places the level's one random-reward obstacle on a random slot of `list`.
    void CreateOneRandomRewardOb(RandRewardItemList* list, engine::GameObject* parent);
    /// A template by resource path, or null (logged).
    engine::GameObject* LoadLevelTrans(const std::string& path);

    /// Obstacles removed so far in this level, by kind (the obstacle's class name), each
    /// counted once.
    const std::map<std::string, int>& DroppedByKind() const { return dropped_; }

    LevelActionType ActionType = LevelActionType::StaticAct;
    bool IsCreateRandomReward = false;

  protected:
    /// ActionType := LeftAndRight or UpAndDown, drawn uniformly.
    void DrawActionType();
    /// True on the frames the pass check runs: even frame numbers while play runs.
    bool IsPassCheckFrame() const;
    /// The table body at `path`, or null (logged).
    engine::Rigidbody* FindTable(const char* path) const;
    engine::GameObject* FindPoint(const char* path) const;
    /// Whether `point` holds a small level with no obstacle left.
    static bool IsPointCleared(const engine::GameObject* point);
    /// Notes obstacles that have gone since the last call (run on pass-check frames).
    void TrackDrops();
    /// Posts an event-log id through the controller's reporter.
    static void PostEvent(const std::string& id, const std::vector<std::string>& params = {});
    /// Reports the pass once: event 1005 and PassLevel.
    void ReportPass();

    bool passed_ = false;

  private:
    /// Starts watching the obstacles of a freshly filled small level.
    void Watch(engine::GameObject* smallLevel);
    /// Every obstacle whose removal counts, with its kind.
    std::vector<std::pair<engine::Ref<ObstacleBase>, std::string>> watched_;
    std::map<std::string, int> dropped_;
};

/*
 * Runs the part of a level that its kinds share. Start lets LoadLevel fill the tables, then
 * records each standing obstacle in watched_. LoadRandomLevel clones a small level and hands it to
 * LoadRewardObStacle, which swaps slots for reward obstacles. Later, TrackDrops moves vanished
 * obstacles from watched_ into the counts in dropped_, and ReportPass closes the level once,
 * guarded by passed_.
 */
#include "playfield/LevelBase.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/RunStats.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "playfield/ObstacleBase.h"
#include "playfield/RandRewardItemList.h"
#include "server/ConfigRead.h"
#include "server/NetInfoMgr.h"
#include "server/ServerConfigCalc.h"

namespace {
constexpr const char* kSmallLevelPath = "ObstacleLevel/SmallLevel/";
constexpr const char* kRewardItemPath = "ObstacleLevel/RandomRewardItem/";
}  // namespace

// LoadLevel must come first: the list is taken from the finished tables, so swapped-in reward
// obstacles are watched too and those already gone are left out. The type name is stored beside
// the handle because the obstacle itself may no longer exist when it is counted.
void LevelBase::Start() {
    LoadLevel();
    // Everything that stands in the level now counts once it goes.
    watched_.clear();
    std::vector<ObstacleBase*> obs;
    gameObject()->GetComponentsInChildren<ObstacleBase>(obs);
    for (ObstacleBase* ob : obs)
        if (!ob->IsGone()) watched_.emplace_back(ob, ob->typeName());
}

void LevelBase::PassLevel() {
    if (RunStats* stats = RunStats::GetInstance()) stats->OnLevelPassed(IsRewardKind());
    if (GameMgr* g = GameMgr::GetInstance()) g->CheckGameOver();
}

engine::GameObject* LevelBase::LoadLevelTrans(const std::string& path) {
    return scene().resources().LoadTemplate(path);
}

void LevelBase::LoadRandomLevel(engine::GameObject* parent) {
    if (!parent) return;
    // The upper bound is exclusive, so this draws 1 to 19.
    const int n = scene().random().Range(1, MaxSmallLevelCount);
    engine::GameObject* tpl = LoadLevelTrans(kSmallLevelPath + std::to_string(n));
    if (!tpl) return;
    engine::GameObject* clone = scene().Instantiate(*tpl, parent);
    clone->transform().setLocalPosition(glm::vec3(0.0f));
    LoadRewardObStacle(clone);
}

namespace {

/// Clones a reward obstacle template under `parent` where `slot` stands, and removes the slot.
void SwapSlot(engine::Scene& scene, RandRewardItemList& list, engine::GameObject* parent,
              ObstacleBase* slot, const std::string& path) {
    engine::GameObject* tpl = scene.resources().LoadTemplate(path);
    if (!tpl) return;
    // The slot's world position is converted to the parent's space because the clone is placed by
    // local position. The slot is removed last, after its position has been read, and stays in
    // place if the template is missing.
    const glm::vec3 local = parent->transform().InverseTransformPoint(slot->transform().position());
    engine::GameObject* clone = scene.Instantiate(*tpl, parent);
    clone->transform().setLocalPosition(local);
    if (auto* ob = clone->GetComponent<ObstacleBase>()) ob->InitObstacle();
    list.RemoveObStacle(slot);
}

}  // namespace

void LevelBase::CreateOneRandomRewardOb(RandRewardItemList* list, engine::GameObject* parent) {
    if (!list) return;
    const std::vector<ObstacleBase*> slots = list->Slots();
    if (slots.empty()) return;
    const int a = scene().random().Range(0, static_cast<int>(slots.size()));
    SwapSlot(scene(), *list, parent, slots[static_cast<std::size_t>(a)],
             std::string(kRewardItemPath) + ObstacleTypeName(ObstacleType::RandRewardOb));
    // Keeps LoadRewardObStacle from placing another one when the level's other tables are filled.
    IsCreateRandomReward = true;
}

// Works in two passes: first the level's single random-reward obstacle, skipped in fever, then a
// configured share of the slots, each with a kind drawn by weight.
void LevelBase::LoadRewardObStacle(engine::GameObject* parent) {
    if (!parent) return;
    RandRewardItemList* list = parent->GetComponent<RandRewardItemList>();
    GameMgr* g = GameMgr::GetInstance();
    const NetInfoMgr* net = NetInfoMgr::GetInstance();
    const bool fever = g && g->IsStartFever;
    const bool apple = net && net->NetServerData.apple_pie == std::optional<std::string>("apple");
    if (!IsCreateRandomReward && !fever && !apple) CreateOneRandomRewardOb(list, parent);

    if (!list) return;
    const auto share = ConfigRead::Float(net->InitData.reward_box_pr, "reward_box_pr");
    if (!share) return;
    // Rounds up, so any share above zero swaps at least one slot if there are any: 0.25 of 10
    // slots gives 2.5, hence 3.
    const int count = static_cast<int>(std::ceil(*share * static_cast<float>(list->SlotCount())));
    const std::vector<float> weights = ServerConfigCalc::GetRewardObList();
    for (int i = 0; i < count; ++i) {
        // Read again on each pass, since every successful swap takes a slot off the list and an
        // old copy could name a removed obstacle.
        const std::vector<ObstacleBase*> slots = list->Slots();
        if (slots.empty()) continue;
        const int a = scene().random().Range(0, static_cast<int>(slots.size()));
        const ObstacleType kind = ServerConfigCalc::GetRewardObType(weights);
        SwapSlot(scene(), *list, parent, slots[static_cast<std::size_t>(a)],
                 std::string(kRewardItemPath) + ObstacleTypeName(kind));
    }
}

void LevelBase::DrawActionType() {
    // Draws 1 or 2, which are LeftAndRight and UpAndDown; StaticAct (0) is never drawn.
    ActionType = static_cast<LevelActionType>(scene().random().Range(1, 3));
}

bool LevelBase::IsPassCheckFrame() const {
    if (engine::Time::frameCount() % 2 != 0) return false;
    const GameMgr* g = GameMgr::PeekInstance();
    return g && g->IsStartGame;
}

engine::Rigidbody* LevelBase::FindTable(const char* path) const {
    engine::GameObject* go = gameObject()->Find(path);
    engine::Rigidbody* rb = go ? go->GetComponent<engine::Rigidbody>() : nullptr;
    if (!rb) spdlog::error("{}: no table body at {}", typeName(), path);
    return rb;
}

engine::GameObject* LevelBase::FindPoint(const char* path) const {
    engine::GameObject* go = gameObject()->Find(path);
    if (!go) spdlog::error("{}: no anchor point at {}", typeName(), path);
    return go;
}

// The point's first child is the small level and that object's children are its obstacles, reward
// clones included. A point with nothing under it counts as not cleared, so a table that was never
// filled does not pass as empty.
bool LevelBase::IsPointCleared(const engine::GameObject* point) {
    if (!point || point->childCount() == 0) return false;
    return point->child(0)->childCount() == 0;
}

// The predicate counts as it filters: an entry that has gone is tallied and erased in the same
// step, which is why no obstacle is counted twice.
void LevelBase::TrackDrops() {
    std::erase_if(watched_, [this](const auto& entry) {
        const ObstacleBase* ob = entry.first.get();
        if (ob && !ob->IsGone()) return false;
        ++dropped_[entry.second];
        if (RunStats* stats = RunStats::GetInstance()) stats->OnObstacleDropped(entry.second);
        return true;
    });
}

void LevelBase::PostEvent(const std::string& id, const std::vector<std::string>& params) {
    if (GameMgr* g = GameMgr::GetInstance()) g->PostEvent(id, params);
}

void LevelBase::ReportPass() {
    if (passed_) return;
    // Set before anything is reported, so a repeated or nested call does nothing. The last drops
    // are tallied next, so that they are in the counts before PassLevel tells the controller to go
    // on.
    passed_ = true;
    TrackDrops();
    PostEvent(ConstantConfiguration::EventLevelPassed);
    PassLevel();
}

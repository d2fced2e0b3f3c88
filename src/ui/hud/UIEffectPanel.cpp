/*
 * Draws the overlay effects: reward icons flying into the counters, a single icon flying to a HUD
 * button, a rising tip, and the fever pictures and guide hand. Awake collects the template nodes
 * and offers the panel to the shared seams, through which callers such as the pop-ups reach it. A
 * reward flight converts its start to canvas units, takes icons from a pool, moves each with a
 * tween and hands it back on landing, while a counter shared by the batch runs the caller's
 * callback after the last one. Callbacks hold references and check them, since their objects may
 * be gone by then.
 */
#include "ui/hud/UIEffectPanel.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <memory>
#include <optional>

#include "audio/MusicMgr.h"
#include "core/GameMgr.h"
#include "data/DataMgr.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/SceneEffectMgr.h"
#include "server/ConfigRead.h"
#include "server/NetInfoMgr.h"
#include "ui/hud/GamePanel.h"
#include "ui/widgets/FrameAnimator.h"

namespace {

constexpr float kIconScale = 0.8f;
constexpr float kFlightSeconds = 1.0f;  ///< a reward icon's way from its jump into the counter
constexpr float kTipRise = 200.0f;
const glm::vec2 kHandEnd{84.0f, 79.0f};

engine::RectTransform* RectOf(engine::GameObject* go) {
    return go ? go->GetComponent<engine::RectTransform>() : nullptr;
}

/// Places an element by its pivot's canvas point, as RectTransform::SetCanvasPivot does, with
/// the map from anchored position to canvas point measured once: a flight's frames then walk
/// no hierarchy and look up no component (the overlay does not move meanwhile).
class CanvasMover {
  public:
    explicit CanvasMover(engine::RectTransform* rt) : rect_(rt) {
        if (!rt) return;
        start_ = rt->anchoredPosition;
        p0_ = rt->canvasPivot();
        // Shifts the element by one unit along each axis and notes how far its pivot moves on the
        // canvas. The two results are the columns of the map. If one anchored unit covers 0.5
        // canvas units, the inverse turns a 100-unit canvas step into 200 anchored units.
        rt->anchoredPosition = start_ + glm::vec2(1.0f, 0.0f);
        const glm::vec2 px = rt->canvasPivot() - p0_;
        rt->anchoredPosition = start_ + glm::vec2(0.0f, 1.0f);
        const glm::vec2 py = rt->canvasPivot() - p0_;
        // The probing must leave no trace: the element goes back to where it was before either map
        // is used.
        rt->anchoredPosition = start_;
        const glm::mat2 m(px, py);
        if (std::abs(glm::determinant(m)) < 1e-12f) return;  // scaled to nothing: stays put
        toCanvas_ = m;
        toAnchored_ = glm::inverse(m);
        ok_ = true;
    }
    /// The element's pivot on the canvas now.
    glm::vec2 Current() const {
        const engine::RectTransform* rt = rect_.get();
        return rt ? p0_ + toCanvas_ * (rt->anchoredPosition - start_) : p0_;
    }
    void MoveTo(glm::vec2 canvasPoint) const {
        engine::RectTransform* rt = rect_.get();
        // Without a usable inverse the element is left alone. The start is subtracted first
        // because the map was measured relative to it.
        if (rt && ok_) rt->anchoredPosition = start_ + toAnchored_ * (canvasPoint - p0_);
    }

  private:
    engine::Ref<engine::RectTransform> rect_;
    glm::vec2 start_{0.0f}, p0_{0.0f};
    glm::mat2 toCanvas_{1.0f}, toAnchored_{1.0f};
    bool ok_ = false;
};

/// Tweens an element's pivot on the canvas to `end` (canvas units).
engine::TweenPtr DOCanvasMove(engine::GameObject* go, glm::vec2 end, float duration) {
    // Measured here, once per tween, and copied into both lambdas, which outlive this function.
    const CanvasMover mover(RectOf(go));
    return engine::DOTo<glm::vec2>(
        go->lifeToken(), [mover] { return mover.Current(); },
        [mover](const glm::vec2& p) { mover.MoveTo(p); }, end, duration);
}

/// The element's pivot on the canvas, or the canvas centre when it has none.
glm::vec2 CanvasPointOf(engine::GameObject* go) {
    engine::RectTransform* rt = RectOf(go);
    // Half of the 720 x 1280 size that CanvasSize falls back to. A flight whose target is missing
    // therefore heads for this point.
    return rt ? rt->canvasPivot() : glm::vec2(360.0f, 640.0f);
}

}  // namespace

void UIEffectPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::Top;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::Normal;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Penetrable;
    engine::GameObject* root = gameObject();
    CoinIcon = root->Find(kCoinIcon);
    MoneyIcon = root->Find(kMoneyIcon);
    if (engine::GameObject* t = root->Find(kCoinValue)) CoinValue = t->GetComponent<engine::Text>();
    if (engine::GameObject* t = root->Find(kMoneyValue))
        MoneyValue = t->GetComponent<engine::Text>();
    if (engine::GameObject* t = root->Find("TipText")) {
        TipText = t->GetComponent<engine::Text>();
        // The tip stays hidden until TipEffect shows it.
        t->SetActive(false);
    }
    feverEffect_ = root->Find("FeverEffect");
    feverEffect2_ = root->Find("FeverEffect2");
    feverGuide_ = root->Find("FeverGuide");
    hand_ = root->Find("FeverGuide/Hand");
    randomRewardIcon_ = root->Find("RandomRewardIcon");
    for (const char* path :
         {kCoinIcon, kCoinValue, kMoneyIcon, kMoneyValue, "TipText", "FeverEffect", "FeverEffect2",
          "FeverGuide", "FeverGuide/Hand", "RandomRewardIcon"})
        if (!root->Find(path)) spdlog::error("UIEffectPanel: the template has no {}", path);
    // Tips, reward flights and icon flights go through this overlay from now on.
    GameSeams& seams = GameSeams::Get();
    seams.effects.UseIfUnset(this);
    seams.rewardFlights.UseIfUnset(this);
    seams.popupFlights.UseIfUnset(this);
}

// ---- the seams ----

engine::GameObject* UIEffectPanel::CounterIcon(ObstacleType type) const {
    // Any type other than money gets the coin counter. Types that are neither coin nor money have
    // no icon pool, so their flights end before this target matters.
    return type == ObstacleType::MoneyObstacle ? MoneyIcon.get() : CoinIcon.get();
}

void UIEffectPanel::SetRewardEffect(ObstacleType type, const glm::vec3& worldPosition, int rate,
                                    std::function<void()> onArrival) {
    SetRewardEffect(type, worldPosition, CounterIcon(type), std::move(onArrival), rate);
}

void UIEffectPanel::OutScreenSetRewardEffect(ObstacleType type, const glm::vec3& localPosition,
                                             int /*rate*/, std::function<void()> onArrival) {
    OutScreenSetRewardEffect(type, localPosition, CounterIcon(type), std::move(onArrival));
}

void UIEffectPanel::SetRewardEffectFromUi(ObstacleType type, engine::GameObject* from, int rate,
                                          std::function<void()> onArrival) {
    // A pop-up's element has no world place: the icons start at its place on the canvas,
    // hopping about as far as from an obstacle in the middle of the playfield.
    constexpr float kHopUnit = 60.0f;
    // With a unit of 60 the icons hop 30 canvas units high and drift up to 60 to either side.
    LaunchRewardIcons(type, CanvasPointOf(from), kHopUnit, CounterIcon(type), std::move(onArrival),
                      rate);
}

void UIEffectPanel::RandomRewardIconFly(int type) {
    const GameMgr* game = GameMgr::PeekInstance();
    const auto* hud = game ? dynamic_cast<const GamePanel*>(game->CurGamePanel.get()) : nullptr;
    engine::GameObject* target = nullptr;
    if (hud) target = type == 0 ? hud->TurnTableBtn.get() : hud->BonusBtn.get();
    // The icon starts at the world origin. If there is no HUD, the target stays null: the icon
    // then flies to the fallback point and no button is shaken.
    RandomRewardIconFly(type, glm::vec3(0.0f), target, nullptr);
}

// ---- placement ----

glm::vec2 UIEffectPanel::CanvasSize() const {
    const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(gameObject());
    return canvas ? canvas->size() : glm::vec2(720.0f, 1280.0f);
}

glm::vec2 UIEffectPanel::WorldToCanvas(const glm::vec3& world, float* unit) const {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(gameObject());
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    if (!camera || scale <= 0.0f) {
        // Without a camera or a usable scale there is nothing to project, so callers get the
        // canvas centre and a plausible hop size.
        if (unit) *unit = 60.0f;
        return CanvasSize() * 0.5f;
    }
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    // Measures how many canvas units one world unit spans by projecting a second point one unit to
    // the right. With screen x at 300 and 420 and a scale factor of 2, the unit is 60. The lower
    // limit of 1 keeps the hops from collapsing to nothing.
    if (unit) {
        const glm::vec3 q = camera->WorldToScreenPoint(world + glm::vec3(1.0f, 0.0f, 0.0f));
        *unit = std::max(std::abs(q.x - p.x) / scale, 1.0f);
    }
    // Screen pixels divided by the canvas scale factor give canvas units.
    return glm::vec2(p.x, p.y) / scale;
}

const std::string* UIEffectPanel::IconPool(ObstacleType type) {
    // Kept as strings: an icon goes back to its pool many times a second in fever.
    static const std::string coin = SceneEffectMgr::kCoinEffectPool;
    // Static storage also matters for lifetime: flights keep the bare pointer returned here and
    // use it when the icon lands.
    static const std::string dollar = SceneEffectMgr::kDollarEffectPool;
    return type == ObstacleType::CoinObstacle    ? &coin
           : type == ObstacleType::MoneyObstacle ? &dollar
                                                 : nullptr;
}

engine::GameObject* UIEffectPanel::TakeIcon(const std::string* pool) {
    ObjectPoolManager* pools = ObjectPoolManager::GetInstance();
    engine::GameObject* icon = pools ? pools->GetPooledObject(*pool) : nullptr;
    if (!icon) {
        spdlog::error("UIEffectPanel: no icon from the pool {}", *pool);
        return nullptr;
    }
    // A pooled icon may come with another parent, order and scale, so all three are set on each
    // take. As last sibling it is drawn over the overlay's other elements.
    icon->SetParent(gameObject(), false);
    icon->SetAsLastSibling();
    icon->transform().setLocalScale(glm::vec3(kIconScale));
    ++inFlight_;
    return icon;
}

void UIEffectPanel::ReturnIcon(const std::string* pool, engine::GameObject* icon) {
    // Lowered before the pool manager is looked up, so the count is right even when that manager
    // is already gone.
    --inFlight_;
    if (ObjectPoolManager* pools = ObjectPoolManager::PeekInstance())
        pools->RecyclePooledObject(*pool, icon);
}

void UIEffectPanel::FlyTo(engine::GameObject* icon, engine::GameObject* target, float duration,
                          engine::Ease ease, std::function<void()> arrived) {
    // The target's place is read once, at launch. A target that moves during the flight is not
    // followed, unlike in LaunchRewardIcons, which reads it after the hops.
    DOCanvasMove(icon, CanvasPointOf(target), duration)
        ->SetEase(ease)
        .OnComplete(std::move(arrived));
}

// ---- the flights ----

void UIEffectPanel::SetRewardEffect(ObstacleType type, const glm::vec3& worldPos,
                                    engine::GameObject* target, std::function<void()> Finish,
                                    int rate) {
    float unit = 60.0f;
    const glm::vec2 start = WorldToCanvas(worldPos, &unit);
    LaunchRewardIcons(type, start, unit, target, std::move(Finish), rate);
}

void UIEffectPanel::LaunchRewardIcons(ObstacleType type, glm::vec2 start, float unit,
                                      engine::GameObject* target, std::function<void()> Finish,
                                      int rate) {
    const std::string* pool = IconPool(type);
    // Nothing is launched for a type without a pool or for a rate of zero or less, and Finish is
    // not run either.
    if (!pool || rate <= 0) return;
    const int total = 3 * rate;
    // The count and the callback are shared by the whole batch and must outlive this call. With
    // six icons of which two are missing, the count starts at 2 and the fourth landing brings it
    // to 6, which runs Finish once.
    auto arrived = std::make_shared<int>(0);
    auto finish = std::make_shared<std::function<void()>>(std::move(Finish));
    engine::Random& random = scene().random();
    engine::Ref<engine::GameObject> targetRef(target);
    engine::Ref<UIEffectPanel> self(this);
    for (int i = 0; i < total; ++i) {
        engine::GameObject* icon = TakeIcon(pool);
        if (!icon) {
            ++*arrived;  // a missing icon counts as arrived, so Finish still runs once
            continue;
        }
        RectOf(icon)->SetCanvasPivot(start);
        // Each icon draws its own sideways drift and hop time, so a batch spreads out and does not
        // land all at once.
        const glm::vec2 end = start + glm::vec2(random.Range(-1.0f, 1.0f) * unit, 0.0f);
        const float height = 0.5f * unit;
        const float jump = random.Range(0.8f, 1.1f);
        const float whole = jump + kFlightSeconds;
        const CanvasMover mover(RectOf(icon));
        engine::Ref<engine::GameObject> iconRef(icon);
        // One tween carries the icon's whole way: three hops from the start to `end`
        // (ease-in-sine), then into the target (ease-in-back), whose place is read when the
        // jump ends. Nothing is made or looked up while it flies.
        auto into = std::make_shared<std::optional<glm::vec2>>();
        engine::DOTo<float>(
            icon->lifeToken(), [] { return 0.0f; },
            [mover, start, end, height, jump, targetRef, into](const float& t) {
                if (t < jump) {
                    const float u = engine::Evaluate(engine::Ease::InSine, t / jump);
                    // The sine passes through zero at u = 0, 1/3, 2/3 and 1, and its absolute
                    // value makes three equal arcs between them. Each peaks at height, half a
                    // unit: 30 canvas units for a unit of 60.
                    const float hop = std::abs(std::sin(u * 3.0f * 3.14159265f));
                    mover.MoveTo(start + (end - start) * u + glm::vec2(0.0f, height * hop));
                    return;
                }
                if (!*into) *into = CanvasPointOf(targetRef.get());
                // Ease-in-back first goes slightly below zero, so the icon pulls away from the
                // counter before it shoots in. The progress is capped at 1, which puts the last
                // frame on the target.
                const float v = engine::Evaluate(engine::Ease::InBack,
                                                 std::min((t - jump) / kFlightSeconds, 1.0f));
                mover.MoveTo(end + (**into - end) * v);
            },
            whole, whole)
            ->SetEase(engine::Ease::Linear)
            .OnComplete([self, iconRef, pool, arrived, total, finish] {
                UIEffectPanel* p = self.get();
                if (!p) return;
                // The icon goes back to its pool before the count is checked, because the check
                // returns early for all but the last icon.
                if (engine::GameObject* done = iconRef.get()) p->ReturnIcon(pool, done);
                if (++*arrived != total) return;
                if (*finish) (*finish)();
                MusicMgr::GetInstance()->PlayEffect(MusicType::SceneMusic::GetCoin);
            });
    }
    // With no icon in the air no landing will ever run the callback, so it runs at once, without
    // the coin sound. A payment tied to it is still made.
    if (*arrived == total && *finish) (*finish)();  // every icon was missing
}

void UIEffectPanel::OutScreenSetRewardEffect(ObstacleType type, const glm::vec3& localPos,
                                             engine::GameObject* target,
                                             std::function<void()> finish) {
    const std::string* pool = IconPool(type);
    if (!pool) return;
    constexpr int kIcons = 3;
    // An x of exactly 0 counts as the left side.
    const float side = localPos.x > 0.0f ? 1.0f : -1.0f;
    const glm::vec2 size = CanvasSize();
    auto arrived = std::make_shared<int>(0);
    auto done = std::make_shared<std::function<void()>>(std::move(finish));
    engine::Random& random = scene().random();
    engine::Ref<UIEffectPanel> self(this);
    for (int i = 0; i < kIcons; ++i) {
        engine::GameObject* icon = TakeIcon(pool);
        if (!icon) {
            ++*arrived;
            continue;
        }
        // Below the bottom edge, on the side where the obstacle left (centre origin).
        const glm::vec2 fromCentre(
            side * (0.25f * size.x + static_cast<float>(random.Range(100, 200))),
            -0.5f * size.y - 100.0f);
        RectOf(icon)->SetCanvasPivot(size * 0.5f + fromCentre);
        engine::Ref<engine::GameObject> iconRef(icon);
        // The random duration staggers the landings; the shared count waits for the slowest icon
        // before the callback and the sound.
        FlyTo(icon, target, random.Range(1.0f, 1.5f), engine::Ease::OutQuad,
              [self, iconRef, pool, arrived, done] {
                  UIEffectPanel* p = self.get();
                  if (!p) return;
                  if (engine::GameObject* ic = iconRef.get()) p->ReturnIcon(pool, ic);
                  if (++*arrived != kIcons) return;
                  if (*done) (*done)();
                  MusicMgr::GetInstance()->PlayEffect(MusicType::SceneMusic::GetCoin);
              });
    }
    if (*arrived == kIcons && *done) (*done)();
}

void UIEffectPanel::RandomRewardIconFly(int type, const glm::vec3& worldPos,
                                        engine::GameObject* target, std::function<void()> finish) {
    // This flight uses the template's one icon, not a pooled one, so it is hidden at the end and
    // not returned.
    engine::GameObject* icon = randomRewardIcon_.get();
    if (!icon) return;
    DataMgr* data = DataMgr::GetInstance();
    const Init* init = NetInfoMgr::PeekInstance() ? &NetInfoMgr::PeekInstance()->InitData : nullptr;
    std::string sprite = FragmentSprite;
    bool strong = false;
    if (type == 0) {
        sprite = TurnTableSprite;
        const auto limit = init ? ConfigRead::Int(init->slot_limit, "slot_limit") : std::nullopt;
        // The button is shaken harder once the count has reached the configured limit. With a
        // limit of 5, a count of 4 gives 10 degrees for 1 s and a count of 5 gives 15 degrees for
        // 2 s. An absent limit means the mild shake.
        strong = limit && data->GetTurnTableCount() >= *limit;
    } else if (type == 1) {
        sprite = GuaGuaSprite;
        const auto limit =
            init ? ConfigRead::Int(init->scratch_limit, "scratch_limit") : std::nullopt;
        strong = limit && data->GetGuaGuaCount() >= *limit;
    }
    if (auto* img = icon->GetComponent<engine::Image>()) img->sprite = sprite;
    icon->SetActive(true);
    icon->SetAsLastSibling();
    // The previous flight left the icon at scale 0.4.
    icon->transform().setLocalScale(glm::vec3(1.0f));
    RectOf(icon)->SetCanvasPivot(WorldToCanvas(worldPos));
    // Runs for the same 0.8 s as the flight, so the icon reaches its smallest size as it lands.
    engine::DOScale(icon->transform(), 0.4f, 0.8f)->SetEase(engine::Ease::InQuad);
    engine::Ref<engine::GameObject> iconRef(icon);
    engine::Ref<engine::GameObject> targetRef(target);
    FlyTo(icon, target, 0.8f, engine::Ease::InQuad,
          [iconRef, targetRef, strong, finish = std::move(finish)] {
              // Comes before the target check, so the caller's callback runs even when the button
              // has gone.
              if (finish) finish();
              if (engine::GameObject* ic = iconRef.get()) ic->SetActive(false);
              engine::GameObject* t = targetRef.get();
              if (!t) return;
              engine::DOPunchRotation(t->transform(), glm::vec3(0, 0, strong ? 15.0f : 10.0f),
                                      strong ? 2.0f : 1.0f, strong ? 10 : 6, 0.0f)
                  ->OnComplete([targetRef] {
                      // Ends at rest: every tween on the button is finished off.
                      if (engine::GameObject* b = targetRef.get())
                          engine::DOKill(b->transform(), true);
                  });
          });
}

void UIEffectPanel::TipEffect(const std::string& text) {
    engine::Text* tip = TipText.get();
    // A tip that arrives while another is rising is dropped, not queued. The missing-text check
    // sits here too, because the flag is cleared only when the tween completes and must not be set
    // without one.
    if (IsPlayingTip || !tip) return;
    IsPlayingTip = true;
    engine::GameObject* go = tip->gameObject();
    tip->text = text;
    go->SetActive(true);
    go->SetAsLastSibling();
    // The last tip ended 200 units up, so the text is put back to its base before it rises again.
    if (engine::RectTransform* rt = RectOf(go)) rt->anchoredPosition = glm::vec2(0.0f);
    engine::Ref<engine::GameObject> ref(go);
    engine::Ref<UIEffectPanel> self(this);
    engine::DOTo<float>(
        go->lifeToken(), [] { return 0.0f; },
        [ref](const float& y) {
            if (engine::RectTransform* rt = RectOf(ref.get())) rt->anchoredPosition = {0.0f, y};
        },
        kTipRise, 1.0f)
        ->SetEase(engine::Ease::OutQuad)
        .OnComplete([ref, self] {
            if (engine::GameObject* g = ref.get()) g->SetActive(false);
            if (UIEffectPanel* p = self.get()) p->IsPlayingTip = false;
        });
}

// ---- fever ----

void UIEffectPanel::ShowFeverUiEffect() {
    const std::pair<engine::GameObject*, const std::string*> effects[] = {
        {feverEffect_.get(), &OrgFeverUIEffectSprite},
        {feverEffect2_.get(), &OrgFeverUIEffectSprite2}};
    for (auto [go, sprite] : effects) {
        if (!go) continue;
        go->SetActive(true);
        // The animator may have left another frame in the image, so the first picture is restored
        // before the animation starts over.
        if (auto* img = go->GetComponent<engine::Image>()) img->sprite = *sprite;
        if (auto* anim = go->GetComponent<FrameAnimator>()) {
            anim->Reset();
            anim->Play();
        }
    }
}

void UIEffectPanel::CloseFeverUiEffect() {
    for (engine::GameObject* go : {feverEffect_.get(), feverEffect2_.get()}) {
        if (!go) continue;
        // The animation is stopped while the object is still active, then the object is hidden.
        if (auto* anim = go->GetComponent<FrameAnimator>()) anim->Stop();
        go->SetActive(false);
    }
}

void UIEffectPanel::ShowFeverGuide() {
    engine::GameObject* guide = feverGuide_.get();
    engine::GameObject* hand = hand_.get();
    if (!guide || !hand) return;
    guide->SetActive(true);
    // The hand's tween is made at the first showing and kept. Later showings restart it, so the
    // hand begins from its original place and no second tween competes for it.
    if (FeverGuideTweener) {
        FeverGuideTweener->Restart();
        return;
    }
    engine::Ref<engine::GameObject> ref(hand);
    FeverGuideTweener = engine::DOTo<glm::vec2>(
        hand->lifeToken(),
        [ref] {
            engine::RectTransform* rt = RectOf(ref.get());
            return rt ? rt->anchoredPosition : glm::vec2(0.0f);
        },
        [ref](const glm::vec2& p) {
            if (engine::RectTransform* rt = RectOf(ref.get())) rt->anchoredPosition = p;
        },
        kHandEnd, 1.0f);
    // Endless, so it never completes by itself: CloseFeverGuide has to pause it.
    FeverGuideTweener->SetEase(engine::Ease::OutQuad).SetLoops(-1, engine::LoopType::Yoyo);
}

void UIEffectPanel::CloseFeverGuide() {
    // Paused, not destroyed, so that ShowFeverGuide can restart the same tween. Before the first
    // showing there is no tween and only the guide is hidden.
    if (FeverGuideTweener) FeverGuideTweener->Pause();
    if (engine::GameObject* guide = feverGuide_.get()) guide->SetActive(false);
}

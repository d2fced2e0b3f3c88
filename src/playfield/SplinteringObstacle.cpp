/*
 * Replaces a hit block with smaller copies of itself that shrink away. IsSplintering gives an
 * object its role: while it is false a hit splits the block, and once it is true Update shrinks
 * the piece and further hits are ignored, so pieces never split again.
 */
#include "playfield/SplinteringObstacle.h"

#include "core/GameSeams.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

void SplinteringObstacle::Update() {
    ObstacleBase::Update();
    if (!IsSplintering || IsGone()) return;
    const float d = kShrinkPerSecond * engine::Time::deltaTime();
    engine::Transform& t = transform();
    t.setLocalScale(t.localScale() - glm::vec3(d));
    // A block of scale 1 gives pieces of 0.3, which last about (0.3 - 0.02) / 0.1 = 2.8 s.
    if (t.localScale().x <= kGoneScale) DestroyObstacle();
}

namespace {
engine::GameObject* SplinterHolder(engine::Scene& scene) {
    if (engine::GameObject* p = GameSeams::Get().playfieldFlow->SplinterParent()) return p;
    return scene.Find("SplitParent");
}
}  // namespace

void SplinteringObstacle::HitObstacle(const engine::Collision&) {
    if (IsSplintering) return;
    GameSeams::Get().sounds->PlaySceneSound("ObSplintering");
    engine::GameObject* self = gameObject();
    engine::GameObject* holder = SplinterHolder(scene());
    const glm::vec3 pos = transform().position();
    const glm::quat rot = transform().rotation();
    // World scale, because the pieces do not stay under the block's own parent.
    const glm::vec3 scale = transform().lossyScale() * kPieceScale;
    for (int i = 0; i < SplinteringCount; ++i) {
        engine::GameObject* piece = scene().Instantiate(*self, holder);
        piece->transform().setPosition(pos);
        piece->transform().setRotation(rot);
        piece->transform().setLocalScale(scale);
        if (auto* s = piece->GetComponent<SplinteringObstacle>()) {
            s->IsSplintering = true;
            s->IsAddExpValue = false;
        }
    }
    // Comes last, since every piece is cloned from this object.
    DestroyObstacle();
}

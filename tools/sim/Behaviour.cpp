#include "Behaviour.h"

namespace {

AutoPlayPolicy Policy(float watch, float keepDeclining, float buy, float closeEarly) {
    AutoPlayPolicy p;
    p.watchChance = watch;
    p.keepDecliningChance = keepDeclining;
    p.buyChance = buy;
    p.closeEarlyChance = closeEarly;
    return p;
}

}  // namespace

const std::vector<Behaviour>& Behaviours() {
    static const std::vector<Behaviour> kBehaviours = {
        // Takes every video offered and watches it to the end.
        {"every-video", Policy(1.0f, 0.0f, 0.6f, 0.0f), 2},
        // Declines every video offer, or pays with money when it can (the game may still play a
        // video after a reward paid on the tap).
        {"declines-videos", Policy(0.0f, 1.0f, 0.6f, 0.0f), 2},
        // Mostly watches, declines in streaks now and then, sometimes closes a video early.
        {"sometimes-declines", AutoPlayPolicy{}, 2},
        // Many short sessions a day: more returns from the background.
        {"short-sessions", AutoPlayPolicy{}, 6},
        // One long session a day.
        {"one-long-session", AutoPlayPolicy{}, 1},
    };
    return kBehaviours;
}

const Behaviour* FindBehaviour(const std::string& name) {
    for (const Behaviour& b : Behaviours())
        if (b.name == name) return &b;
    return nullptr;
}

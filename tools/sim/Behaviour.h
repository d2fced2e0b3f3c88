#pragma once

#include <string>
#include <vector>

#include "core/AutoPlayer.h"

/// One kind of simulated player: how it answers the game's offers (the built-in player's
/// policy) and into how many sessions it splits a day's play.
struct Behaviour {
    std::string name;
    AutoPlayPolicy policy;
    int sessionsPerDay = 2;
};

/// The behaviours simulated players are drawn from. Player i plays behaviour i mod n, so every
/// behaviour is played by about as many players whatever the run's size.
const std::vector<Behaviour>& Behaviours();

/// The behaviour named `name`, or null.
const Behaviour* FindBehaviour(const std::string& name);

#pragma once
// A persona: a small policy for one kind of player. Each session the autoplayer asks it how long
// to play and how long to stay away after, then lets it play stretch after stretch until the
// session is over. Each persona lives in a file of its own (persona_<name>.cpp).
#include <memory>
#include <string>
#include <vector>

#include "autoplay/skills.h"

namespace canopy::autoplay {

class Referee;

class Persona {
  public:
    virtual ~Persona() = default;
    virtual Taste taste() const = 0;
    // Game seconds of play this session, and wall seconds away before the next one.
    virtual double sessionSeconds(Player& p) = 0;
    virtual double awaySeconds(Player& p) = 0;
    // One stretch of play (seconds to a minute of game time).
    virtual void play(Player& p, Referee& referee) = 0;
};

std::unique_ptr<Persona> makeNewcomer();
std::unique_ptr<Persona> makeSteady();
std::unique_ptr<Persona> makeCasual();
std::unique_ptr<Persona> makeAds();
std::unique_ptr<Persona> makeChaos();

// By name (newcomer, steady, casual, ads, chaos); null for another name.
std::unique_ptr<Persona> makePersona(const std::string& name);

// The round every tending persona plays: each shown shelf place tended, then the counter.
void tendTheRoom(Player& p, Referee& referee, const Taste& taste, int maxShelves);

}  // namespace canopy::autoplay

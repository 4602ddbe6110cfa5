#pragma once
// HunterHandler: on the player animal. Every few seconds it frightens the wild animals within
// its radius, each of which runs to a point away from the player.
#include "platform/core/behaviour.h"

namespace sj {

class HunterHandler : public Behaviour {
public:
    float scareDist = 10;       // radius of the fright around the player; 0 while invisible
    float checkHuntDelay = 2;   // seconds between frights

    void Start() override;
    void Update() override;

private:
    void ScareHunt();
    float tempTime = 0;
    friend void Register(TypeBuilder<HunterHandler>& t);
};

}  // namespace sj

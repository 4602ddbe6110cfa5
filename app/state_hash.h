#pragma once
// One number for the state of a running game, to tell whether two runs ended the same: every
// object's path, activity and transform, every character's health and state (the player's animal,
// people, wildlife, enemies), the level's progress, the time scale and every saved value.
#include <cstdint>
#include <string>

namespace sj {

class Engine;

std::uint64_t StateHash(const Engine& engine);
std::string HashText(std::uint64_t hash);  // 16 hexadecimal digits

}  // namespace sj

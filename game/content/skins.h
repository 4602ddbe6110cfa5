#pragma once
// The skins the shop sells, per animal, as textures made by our own code. Colour 0 of each is
// the animal's own look; the rest are patterns tinted over it (a skin multiplies the model's
// vertex colours, like "Scales").
//   textures  "Alligator Hide 0".."Alligator Hide 3", "Crocodile Hide 0".."Crocodile Hide 3"
#include <string>
#include <vector>

namespace sj {

// The texture names of one shop animal's skins (0 alligator, 1 crocodile), by colour number;
// empty for any other animal.
std::vector<std::string> AnimalSkinNames(int animal);

void RegisterSkins();

}  // namespace sj

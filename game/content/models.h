#pragma once
// The game's procedural models, built by our own code: flat-shaded, low-poly, in the palette.
// Every model faces +Z, stands on y = 0 (a boat floats with y = 0 at the waterline), and names
// the parts that animations move. Creatures have two sub-meshes: 0 the skin (takes the skin
// material and its texture), 1 the details (eyes, teeth, hooves, antlers).
#include <cstdint>

#include "platform/render/model_data.h"

namespace sj {

// Appends `src` to `dst` placed at `pos`, turned by `rot` and scaled (the model builders' step).
inline void Add(MeshData& dst, const MeshData& src, const Vector3& pos, const Quaternion& rot = Quaternion::identity(),
                const Vector3& scale = Vector3::one()) {
    dst.Append(src, Matrix4x4::TRS(pos, rot, scale));
}

// Parts: Body, Head, Jaw (hinged under the head), Tail1..Tail4, LegFL, LegFR, LegBL, LegBR.
ModelData AlligatorModel();
// Parts: Body, Neck, Head, Tail, LegFL, LegFR, LegBL, LegBR.
ModelData DeerModel();
// Parts: Body, Head, Tail, LegFL, LegFR, LegBL, LegBR.
ModelData BoarModel();

struct PersonLook {
    Color skin, hair, shirt, shorts;
    bool hat = false;
};
PersonLook PersonLookFromSeed(uint32_t seed);
// Parts: Hips, Torso, Head, ArmL, ArmR, LegL, LegR.
ModelData PersonModel(const PersonLook& look);

// Parts: Hull, Motor.
ModelData BoatModel();
// Parts: Trunk, Crown (the crown sways on its own).
ModelData PalmModel(uint32_t seed);
ModelData HutModel();
ModelData RockModel(uint32_t seed);
ModelData BushModel(uint32_t seed);
ModelData JettyModel(int planks);
// The swamp's plants: a cypress on its roots (a seed varies it) and a clump of reeds.
ModelData CypressModel(uint32_t seed);
ModelData ReedsModel(uint32_t seed);

}  // namespace sj

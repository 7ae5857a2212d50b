#pragma once

#include "content/characters/CharacterDef.h"

namespace engine {
class World;
}

namespace content {

// Builds a procedural low-poly fighter below `parent`: the bone hierarchy of
// content/characters/BonePaths.h under a root named `def.name` (feet at the
// root's origin, facing +z), body, face and hair meshes, six hidden hats, the
// head and body hit volumes, the throw point and an Animator playing the
// character controller. Fighter components are the caller's to add.
CharacterRig BuildCharacter(engine::World& world, engine::Transform* parent, const CharacterDef& def);

} // namespace content

/*
 * Spells out where each bone sits below the character's root, one slash-separated path per bone.
 * Every path repeats the chain of parents in the BONES table of CharacterBuilder.cpp, so renaming
 * or reparenting a bone there means changing its path here, and the paths of all bones below it.
 */
#pragma once

#include <string_view>

namespace content {

// Paths of the character bones below the character's root, as the animation
// clips name them. The right hand throws.
namespace bone {

inline constexpr std::string_view HIPS = "Hips";
inline constexpr std::string_view SPINE = "Hips/Spine";
inline constexpr std::string_view CHEST = "Hips/Spine/Chest";
inline constexpr std::string_view NECK = "Hips/Spine/Chest/Neck";
inline constexpr std::string_view HEAD = "Hips/Spine/Chest/Neck/Head";

// The arms branch off the chest, so bending or turning the spine carries them along.
inline constexpr std::string_view SHOULDER_L = "Hips/Spine/Chest/ShoulderL";
inline constexpr std::string_view ARM_L = "Hips/Spine/Chest/ShoulderL/ArmL";
inline constexpr std::string_view FOREARM_L = "Hips/Spine/Chest/ShoulderL/ArmL/ForearmL";
inline constexpr std::string_view HAND_L = "Hips/Spine/Chest/ShoulderL/ArmL/ForearmL/HandL";
inline constexpr std::string_view SHOULDER_R = "Hips/Spine/Chest/ShoulderR";
inline constexpr std::string_view ARM_R = "Hips/Spine/Chest/ShoulderR/ArmR";
inline constexpr std::string_view FOREARM_R = "Hips/Spine/Chest/ShoulderR/ArmR/ForearmR";
inline constexpr std::string_view HAND_R = "Hips/Spine/Chest/ShoulderR/ArmR/ForearmR/HandR";

// The legs branch off the hips, so spine and chest rotations leave them alone, while a hip
// rotation swings them too.
inline constexpr std::string_view THIGH_L = "Hips/ThighL";
inline constexpr std::string_view SHIN_L = "Hips/ThighL/ShinL";
inline constexpr std::string_view FOOT_L = "Hips/ThighL/ShinL/FootL";
inline constexpr std::string_view THIGH_R = "Hips/ThighR";
inline constexpr std::string_view SHIN_R = "Hips/ThighR/ShinR";
inline constexpr std::string_view FOOT_R = "Hips/ThighR/ShinR/FootR";

} // namespace bone

} // namespace content

/*
 * Builds the nine looping dance clips from a few key poses each. Dance picks a builder by index;
 * the builder fills in Pose values, sets them on a timeline and hands it to MakePoseClip with the
 * clip's length and the loop flag. The last key falls on the clip's full length and shows the same
 * stance as the first, so the loop has no visible jump; a change to one of the two must be made to
 * the other. Angles are in degrees, and a joint that a pose leaves out keeps the default from
 * Pose.
 */
#include "content/characters/CharacterClips.h"
#include "content/characters/PoseClip.h"

#include "engine/core/Assert.h"

namespace content {

namespace {

using engine::Interpolation;
using ClipPtr = std::shared_ptr<engine::AnimationClip>;

// DANCE1: both hands up, swaying from side to side with a dip between.
ClipPtr HandsUpSway() {
    // Left and right mirror each other: values swap sides, x angles keep their sign and z angles
    // flip it. The left arm's -130 here is the right arm's 130 in `right`, and the 185 of the
    // raised arm becomes -185. An edit to one pose needs its mirrored twin in the other, or the
    // sway turns lopsided.
    constexpr Pose left{.hipsOffset = {-0.05f, -0.02f, 0},
                        .hips = {0, 0, 6},
                        .spine = {0, 0, -4},
                        .head = {0, 0, 8},
                        .armL = {0, 0, -130},
                        .forearmL = {-20, 0, 0},
                        .armR = {0, 0, 185},
                        .forearmR = {-20, 0, 0},
                        .thighL = {0, 0, -4},
                        .shinL = {10, 0, 0},
                        .thighR = {0, 0, 2}};
    constexpr Pose right{.hipsOffset = {0.05f, -0.02f, 0},
                         .hips = {0, 0, -6},
                         .spine = {0, 0, 4},
                         .head = {0, 0, -8},
                         .armL = {0, 0, -185},
                         .forearmL = {-20, 0, 0},
                         .armR = {0, 0, 130},
                         .forearmR = {-20, 0, 0},
                         .thighL = {0, 0, -2},
                         .thighR = {0, 0, 4},
                         .shinR = {10, 0, 0}};
    // Bending the knees has to go with lowering the hips, or the feet would leave the floor. The x
    // angles of thigh, shin and foot cancel out (-18 + 32 - 14 = 0), which keeps the soles level.
    // The pose is symmetric, so it serves both directions of the sway.
    constexpr Pose dip{.hipsOffset = {0, -0.09f, 0},
                       .spine = {5, 0, 0},
                       .armL = {0, 0, -160},
                       .forearmL = {-30, 0, 0},
                       .armR = {0, 0, 160},
                       .forearmR = {-30, 0, 0},
                       .thighL = {-18, 0, -4},
                       .shinL = {32, 0, 0},
                       .footL = {-14, 0, 0},
                       .thighR = {-18, 0, 4},
                       .shinR = {32, 0, 0},
                       .footR = {-14, 0, 0}};
    return MakePoseClip(2.0f, true, {{0.0f, left}, {0.5f, dip}, {1.0f, right}, {1.5f, dip}, {2.0f, left}});
}

// DANCE2: the robot: stiff snaps between held poses, elbows at right angles.
ClipPtr Robot() {
    // The upper arms stay put in `rightUp`, `leftUp` and `turned`; only the forearms flip between
    // 80 and -90, so one hand points up while the other hangs down.
    constexpr Pose rightUp{
        .armL = {-90, 0, -90}, .forearmL = {80, 0, 0}, .armR = {-90, 0, 90}, .forearmR = {-90, 0, 0}};
    constexpr Pose leftUp{.head = {0, 35, 0},
                          .armL = {-90, 0, -90},
                          .forearmL = {-90, 0, 0},
                          .armR = {-90, 0, 90},
                          .forearmR = {80, 0, 0},
                          .thighL = {-20, 0, 0},
                          .shinL = {30, 0, 0}};
    constexpr Pose forward{.hipsOffset = {0, -0.05f, 0},
                           .armL = {-90, 0, -5},
                           .forearmL = {-5, 0, 0},
                           .armR = {-90, 0, 5},
                           .forearmR = {-5, 0, 0},
                           .thighL = {-10, 0, 0},
                           .shinL = {15, 0, 0},
                           .thighR = {-10, 0, 0},
                           .shinR = {15, 0, 0}};
    // Has the same arms as `rightUp`, so the step across the loop's seam moves just the chest, the
    // head and the right leg.
    constexpr Pose turned{.chest = {0, 15, 0},
                          .head = {0, -35, 0},
                          .armL = {-90, 0, -90},
                          .forearmL = {80, 0, 0},
                          .armR = {-90, 0, 90},
                          .forearmR = {-90, 0, 0},
                          .thighR = {-20, 0, 0},
                          .shinR = {30, 0, 0}};
    // Each pose is keyed twice, 0.5 s apart, and the next follows 0.1 s later: four holds and four
    // snaps make 4 * 0.6 = 2.4 s. Linear interpolation between two equal keys stands perfectly
    // still, and between different ones it moves at a steady speed, which gives the mechanical
    // look. Moving a pose means moving both of its keys.
    return MakePoseClip(2.4f, true,
                        {{0.0f, rightUp},
                         {0.5f, rightUp},
                         {0.6f, leftUp},
                         {1.1f, leftUp},
                         {1.2f, forward},
                         {1.7f, forward},
                         {1.8f, turned},
                         {2.3f, turned},
                         {2.4f, rightUp}},
                        Interpolation::LINEAR);
}

// DANCE3: disco: the right hand points up to the sky, then down across the body.
ClipPtr Disco() {
    // The left arm has the same angles in all three poses, so it stays propped at the side while
    // the right one does the pointing.
    constexpr Pose up{.hipsOffset = {0.05f, 0, 0},
                      .hips = {0, 0, -8},
                      .spine = {0, -10, 6},
                      .head = {-10, -15, -8},
                      .armL = {-10, 0, -45},
                      .forearmL = {-100, 0, 0},
                      .armR = {-20, 0, 145},
                      .forearmR = {-5, 0, 0},
                      .thighL = {0, 0, -8},
                      .shinL = {15, 0, 0},
                      .thighR = {0, 0, 6}};
    // Sits halfway along the right arm's sideways swing: 145 in `up`, 60 here, -25 in `down`. Its
    // x angle of -70 pushes the arm further forward than either end pose does, so that the hand
    // travels in front of the body and not through it.
    constexpr Pose across{.hipsOffset = {0, -0.03f, 0},
                          .spine = {5, 0, 0},
                          .head = {0, 0, 0},
                          .armL = {-10, 0, -45},
                          .forearmL = {-100, 0, 0},
                          .armR = {-70, 0, 60},
                          .forearmR = {-10, 0, 0},
                          .thighL = {-8, 0, -4},
                          .shinL = {12, 0, 0},
                          .thighR = {-8, 0, 4},
                          .shinR = {12, 0, 0}};
    constexpr Pose down{.hipsOffset = {-0.04f, -0.06f, 0},
                        .hips = {0, 0, 8},
                        .spine = {10, 15, -4},
                        .head = {15, 10, 4},
                        .armL = {-10, 0, -45},
                        .forearmL = {-100, 0, 0},
                        .armR = {-40, 0, -25},
                        .forearmR = {-10, 0, 0},
                        .thighL = {-15, 0, -4},
                        .shinL = {28, 0, 0},
                        .thighR = {-12, 0, 8},
                        .shinR = {24, 0, 0}};
    // The swing from `up` to `down` and back takes 0.8 s and is played twice, so a change to the
    // first four keys has to be repeated in the next four to keep the beat even.
    return MakePoseClip(1.6f, true,
                        {{0.0f, up},
                         {0.2f, across},
                         {0.4f, down},
                         {0.6f, across},
                         {0.8f, up},
                         {1.0f, across},
                         {1.2f, down},
                         {1.4f, across},
                         {1.6f, up}});
}

// DANCE4: the chicken: flapping elbows, pecking head, knees stepping high.
ClipPtr Chicken() {
    // The left leg is the high one: its thigh is at -55 and its shin at 80, against -30 and 45 for
    // the standing leg, whose foot angle of -15 keeps the sole level.
    constexpr Pose peckLeft{.hipsOffset = {0, -0.12f, 0},
                            .spine = {20, 0, 0},
                            .neck = {10, 0, 0},
                            .head = {15, 0, 0},
                            .armL = {0, 0, -35},
                            .forearmL = {-150, 0, 0},
                            .armR = {0, 0, 35},
                            .forearmR = {-150, 0, 0},
                            .thighL = {-55, 0, -8},
                            .shinL = {80, 0, 0},
                            .footL = {-20, 0, 0},
                            .thighR = {-30, 0, 8},
                            .shinR = {45, 0, 0},
                            .footR = {-15, 0, 0}};
    // Neck and head go from 10 + 15 = 25 degrees forward in a peck to 30 degrees back here, which
    // makes the jerk of the head. The elbows rise at the same time, from 35 to 75 degrees out.
    constexpr Pose flap{.hipsOffset = {0, -0.09f, 0},
                        .spine = {15, 0, 0},
                        .neck = {-15, 0, 0},
                        .head = {-15, 0, 0},
                        .armL = {0, 0, -75},
                        .forearmL = {-150, 0, 0},
                        .armR = {0, 0, 75},
                        .forearmR = {-150, 0, 0},
                        .thighL = {-30, 0, -8},
                        .shinL = {45, 0, 0},
                        .footL = {-15, 0, 0},
                        .thighR = {-30, 0, 8},
                        .shinR = {45, 0, 0},
                        .footR = {-15, 0, 0}};
    // Only the legs differ between the two pecks, as the rest of the pose is symmetric. The x
    // angles swap sides, but each leg keeps its own z angle (-8 left, 8 right), since that one
    // turns it outwards.
    Pose peckRight = peckLeft;
    peckRight.thighL = {-30, 0, -8};
    peckRight.shinL = {45, 0, 0};
    peckRight.footL = {-15, 0, 0};
    peckRight.thighR = {-55, 0, 8};
    peckRight.shinR = {80, 0, 0};
    peckRight.footR = {-20, 0, 0};
    return MakePoseClip(
        1.0f, true, {{0.0f, peckLeft}, {0.25f, flap}, {0.5f, peckRight}, {0.75f, flap}, {1.0f, peckLeft}});
}

// DANCE5: a pirouette on one leg with the arms spread.
ClipPtr Spin() {
    Pose turn{.spine = {-4, 0, 0},
              .head = {-8, 0, 0},
              .armL = {0, 0, -95},
              .forearmL = {-10, 0, 0},
              .armR = {0, 0, 100},
              .forearmR = {-10, 0, 0},
              .thighR = {-50, 0, 10},
              .shinR = {70, 0, 0},
              .footR = {20, 0, 0}};
    // The lambda changes its own copy of `turn` and returns it by value. That copy lives on
    // between calls, so each varying field has to be set in every call; one set only sometimes
    // would carry over into later keys.
    auto at = [turn](float degrees, float lift) mutable {
        turn.hips.y = degrees;
        turn.hipsOffset.y = lift;
        return turn;
    };
    // The angle grows in quarter turns up to 360 and doesn't go back to 0: both face the same way,
    // but a last key of 0 would ask for an unwinding turn from 270. The small lifts at 90 and 270
    // degrees add a hop to each half turn.
    return MakePoseClip(2.0f, true,
                        {{0.0f, at(0, 0)},
                         {0.5f, at(90, 0.05f)},
                         {1.0f, at(180, 0)},
                         {1.5f, at(270, 0.05f)},
                         {2.0f, at(360, 0)}});
}

// DANCE6: jumping jacks.
ClipPtr JumpingJacks() {
    constexpr Pose closed{.armL = {0, 0, -10}, .armR = {0, 0, 10}};
    constexpr Pose air{.hipsOffset = {0, 0.12f, 0},
                       .armL = {0, 0, -95},
                       .forearmL = {-5, 0, 0},
                       .armR = {0, 0, 95},
                       .forearmR = {-5, 0, 0},
                       .thighL = {0, 0, -12},
                       .thighR = {0, 0, 12}};
    // The hips sink by 0.03 because spread legs reach less far down. Each foot turns back by the
    // 20 degrees its thigh leans out, so the soles stay flat on the floor.
    constexpr Pose open{.hipsOffset = {0, -0.03f, 0},
                        .head = {-8, 0, 0},
                        .armL = {0, 0, -170},
                        .forearmL = {-10, 0, 0},
                        .armR = {0, 0, 170},
                        .forearmR = {-10, 0, 0},
                        .thighL = {0, 0, -20},
                        .footL = {0, 0, 20},
                        .thighR = {0, 0, 20},
                        .footR = {0, 0, -20}};
    // `air` is used on the way out and on the way back, so the body leaves the ground twice per
    // loop, with four equal steps of 0.225 s.
    return MakePoseClip(0.9f, true,
                        {{0.0f, closed}, {0.225f, air}, {0.45f, open}, {0.675f, air}, {0.9f, closed}});
}

// DANCE7: the floss: straight arms swing through the hips, front and back swapping.
ClipPtr Floss() {
    // Both arms have the same z sign here, unlike in the mirrored poses of other dances, so they
    // swing to the same side while the hips shift to the opposite one. The x angles, -20 and 20,
    // put one hand in front of the body and the other behind it; `right` reverses both pairs.
    constexpr Pose left{.hipsOffset = {0.06f, 0, 0},
                        .hips = {0, 0, -8},
                        .spine = {0, 0, 5},
                        .armL = {-20, 0, -30},
                        .forearmL = {-5, 0, 0},
                        .armR = {20, 0, -30},
                        .forearmR = {-5, 0, 0},
                        .thighL = {-10, 0, 0},
                        .shinL = {20, 0, 0}};
    // With the x angles at 0, the arms pass beside the hips, and this is where front and back
    // change over.
    constexpr Pose middle{.spine = {3, 0, 0},
                          .armL = {0, 0, -5},
                          .forearmL = {-5, 0, 0},
                          .armR = {0, 0, 5},
                          .forearmR = {-5, 0, 0}};
    constexpr Pose right{.hipsOffset = {-0.06f, 0, 0},
                         .hips = {0, 0, 8},
                         .spine = {0, 0, -5},
                         .armL = {20, 0, 30},
                         .forearmL = {-5, 0, 0},
                         .armR = {-20, 0, 30},
                         .forearmR = {-5, 0, 0},
                         .thighR = {-10, 0, 0},
                         .shinR = {20, 0, 0}};
    return MakePoseClip(0.8f, true,
                        {{0.0f, left}, {0.2f, middle}, {0.4f, right}, {0.6f, middle}, {0.8f, left}});
}

// DANCE8: the twist: low knees, hips turning one way while the chest turns the other.
ClipPtr Twist() {
    Pose base{.hipsOffset = {0, -0.14f, 0},
              .spine = {10, 0, 0},
              .armL = {-30, 0, -45},
              .forearmL = {-90, 0, 0},
              .armR = {-30, 0, 45},
              .forearmR = {-90, 0, 0},
              .thighL = {-35, 0, -6},
              .shinL = {60, 0, 0},
              .footL = {-25, 0, 0},
              .thighR = {-35, 0, 6},
              .shinR = {60, 0, 0},
              .footR = {-25, 0, 0}};
    // For a turn of 35 the spine takes -21 and the chest -14, which together undo the hips' turn
    // and leave the chest facing forward. The arms pump against each other: the left goes to -30 -
    // 21 = -51 and the right to -30 + 21 = -9.
    auto at = [base](float turn, float drop) mutable {
        base.hips.y = turn;
        base.spine.y = -0.6f * turn;
        base.chest.y = -0.4f * turn;
        // The height and the arms' x angles are worked out from -0.14 and -30 written here, so
        // they don't build up from call to call. The values in `base` for these fields are
        // overwritten: to change the squat or the arm carriage, edit the lambda.
        base.hipsOffset.y = -0.14f - drop;
        base.armL.x = -30 - turn * 0.6f;
        base.armR.x = -30 + turn * 0.6f;
        return base;
    };
    // The drop of 0.05 falls where the hips pass the centre, taking them to -0.19, so the body
    // bobs twice per loop.
    return MakePoseClip(1.0f, true,
                        {{0.0f, at(35, 0)},
                         {0.25f, at(0, 0.05f)},
                         {0.5f, at(-35, 0)},
                         {0.75f, at(0, 0.05f)},
                         {1.0f, at(35, 0)}});
}

// DANCE9: squatting kicks with the arms spread for balance.
ClipPtr SquatKicks() {
    // The left leg carries the weight, folded by 125 degrees at the knee, while the right one is
    // almost straight with its shin at 5. The hips sit 0.05 back to balance the leg held out in
    // front. `kickLeft` swaps the two legs and must be kept in step.
    constexpr Pose kickRight{.hipsOffset = {0, -0.40f, -0.05f},
                             .spine = {5, 0, 0},
                             .armL = {0, 0, -85},
                             .forearmL = {-20, 0, 0},
                             .armR = {0, 0, 85},
                             .forearmR = {-20, 0, 0},
                             .thighL = {-80, 0, -8},
                             .shinL = {125, 0, 0},
                             .footL = {-40, 0, 0},
                             .thighR = {-75, 0, 8},
                             .shinR = {5, 0, 0},
                             .footR = {-10, 0, 0}};
    // Legs change over through this pose, with both knees folded and the hips 0.04 higher than in
    // a kick, which gives the small bounce between kicks. The soles are level again: -85 + 125 -
    // 40 = 0.
    constexpr Pose tucked{.hipsOffset = {0, -0.36f, -0.05f},
                          .spine = {8, 0, 0},
                          .armL = {0, 0, -80},
                          .forearmL = {-25, 0, 0},
                          .armR = {0, 0, 80},
                          .forearmR = {-25, 0, 0},
                          .thighL = {-85, 0, -8},
                          .shinL = {125, 0, 0},
                          .footL = {-40, 0, 0},
                          .thighR = {-85, 0, 8},
                          .shinR = {125, 0, 0},
                          .footR = {-40, 0, 0}};
    constexpr Pose kickLeft{.hipsOffset = {0, -0.40f, -0.05f},
                            .spine = {5, 0, 0},
                            .armL = {0, 0, -85},
                            .forearmL = {-20, 0, 0},
                            .armR = {0, 0, 85},
                            .forearmR = {-20, 0, 0},
                            .thighL = {-75, 0, -8},
                            .shinL = {5, 0, 0},
                            .footL = {-10, 0, 0},
                            .thighR = {-80, 0, 8},
                            .shinR = {125, 0, 0},
                            .footR = {-40, 0, 0}};
    return MakePoseClip(
        1.2f, true, {{0.0f, kickRight}, {0.3f, tucked}, {0.6f, kickLeft}, {0.9f, tucked}, {1.2f, kickRight}});
}

} // namespace

// The index counts from 0, one less than the number in the dance's name. A further dance needs a
// case here, a higher DANCE_COUNT in the header and a new range in the assertion text.
ClipPtr CharacterClips::Dance(int index) {
    switch (index) {
    case 0:
        return HandsUpSway();
    case 1:
        return Robot();
    case 2:
        return Disco();
    case 3:
        return Chicken();
    case 4:
        return Spin();
    case 5:
        return JumpingJacks();
    case 6:
        return Floss();
    case 7:
        return Twist();
    case 8:
        return SquatKicks();
    default:
        FRUTTY_ASSERT(false, "dance index runs from 0 (DANCE1) to 8 (DANCE9)");
        // If the assertion lets execution go on, the caller still gets a playable clip and not a
        // null pointer.
        return HandsUpSway();
    }
}

} // namespace content

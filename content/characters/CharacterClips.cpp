/*
 * Keyframes the fighter's moves by hand as whole-body poses. Each function lists its poses with
 * times in seconds and passes them to MakePoseClip with the clip's length and whether it loops;
 * the first key is at 0 and the last at the full length. Looping clips end on the pose they began
 * with, so the seam does not show. Angles are degrees: a negative x swings an arm or thigh
 * forward, a positive x bends a knee or leans the spine forward, and a negative z on the left or a
 * positive z on the right spreads a limb outwards.
 */
#include "content/characters/CharacterClips.h"

#include "content/characters/PoseClip.h"

namespace content {

namespace {

// The stance the frutty is aimed from: left arm points at the target, the
// right hand holds the frutty cocked beside the head, shoulders turned.
constexpr Pose AIM{.hipsOffset = {0, -0.03f, 0},
                   .hips = {0, 15, 0},
                   .spine = {-6, 5, 0},
                   .chest = {0, 20, 0},
                   .neck = {0, -15, 0},
                   .head = {0, -25, 0},
                   .armL = {-75, 0, -12},
                   .forearmL = {-15, 0, 0},
                   .armR = {-90, 30, 95},
                   .forearmR = {-105, 0, 0},
                   .handR = {-20, 0, 0},
                   .thighL = {-18, 0, -4},
                   .shinL = {12, 0, 0},
                   .footL = {6, 0, 0},
                   .thighR = {14, 0, 4},
                   .shinR = {10, 0, 0},
                   .footR = {-20, 0, 0}};

// Knees bent and the hips low, as for a duck or a take-off.
constexpr Pose CROUCH{.hipsOffset = {0, -0.2f, 0},
                      .spine = {25, 0, 0},
                      .armL = {40, 0, -15},
                      .forearmL = {-30, 0, 0},
                      .armR = {40, 0, 15},
                      .forearmR = {-30, 0, 0},
                      .thighL = {-55, 0, -5},
                      .shinL = {90, 0, 0},
                      .footL = {-30, 0, 0},
                      .thighR = {-55, 0, 5},
                      .shinR = {90, 0, 0},
                      .footR = {-30, 0, 0}};

// Getting back on the feet after a fall, just before standing.
constexpr Pose RISING{.hipsOffset = {0, -0.3f, -0.05f},
                      .spine = {35, 0, 0},
                      .armL = {-30, 0, -20},
                      .armR = {-30, 0, 20},
                      .thighL = {-75, 0, -5},
                      .shinL = {110, 0, 0},
                      .footL = {-35, 0, 0},
                      .thighR = {-75, 0, 5},
                      .shinR = {110, 0, 0},
                      .footR = {-35, 0, 0}};

} // namespace

// A slow breath: the hips sink 1.2 cm while the arms drift outwards and the elbows bend a little,
// then everything returns.
std::shared_ptr<engine::AnimationClip> CharacterClips::Idle() {
    // The thighs keep the same 3 degree spread in both poses, so the feet do not slide sideways
    // with the breath.
    constexpr Pose rest{.thighL = {0, 0, -3}, .thighR = {0, 0, 3}};
    constexpr Pose breath{.hipsOffset = {0, -0.012f, 0},
                          .spine = {3, 0, 0},
                          .chest = {-2, 0, 0},
                          .head = {-3, 6, 2},
                          .armL = {2, 0, -9},
                          .forearmL = {-16, 0, 0},
                          .armR = {2, 0, 9},
                          .forearmR = {-16, 0, 0},
                          .thighL = {0, 0, -3},
                          .thighR = {0, 0, 3}};
    return MakePoseClip(2.4f, true, {{0.0f, rest}, {1.2f, breath}, {2.4f, rest}});
}

// The right arm reaches back, comes forward with the frutty and stops in front of the body. The
// left arm and the legs are not posed, so they keep their default.
std::shared_ptr<engine::AnimationClip> CharacterClips::Draw() {
    // Turning the chest by 20 degrees takes the right shoulder back, which helps the hand reach
    // behind. The head turns 10 degrees the other way to keep looking ahead.
    constexpr Pose reach{.spine = {-4, 0, 0},
                         .chest = {0, 20, 0},
                         .head = {0, -10, 0},
                         .armR = {35, 0, 18},
                         .forearmR = {-35, 0, 0}};
    constexpr Pose lift{.chest = {0, -5, 0}, .armR = {-55, 0, 22}, .forearmR = {-75, 0, 0}};
    // The clip ends here instead of at the default pose; the controller's exit to IDLE then lowers
    // the arm during its 0.3 s fade.
    constexpr Pose hold{.armR = {-45, 0, 18}, .forearmR = {-80, 0, 0}};
    return MakePoseClip(0.9f, false, {{0.0f, {}}, {0.3f, reach}, {0.55f, lift}, {0.9f, hold}});
}

// Holds the aim with a slight sway, for as long as the player takes. In AIM the hips, spine and
// chest turn 15 + 5 + 20 = 40 degrees, and the neck and head turn back 15 + 25 = 40, so the face
// stays on the target. Changing one of these angles calls for a matching change in another.
std::shared_ptr<engine::AnimationClip> CharacterClips::Aiming() {
    // Starts as a copy, so the legs, torso and gaze are the same in both keys and only the hip
    // height and the arms move.
    Pose bob = AIM;
    // 1.5 cm below AIM, too little for the unchanged legs to look wrong.
    bob.hipsOffset.y = -0.045f;
    bob.armR = {-90, 35, 97};
    bob.forearmR = {-110, 0, 0};
    bob.armL = {-72, 0, -14};
    return MakePoseClip(1.6f, true, {{0.0f, AIM}, {0.8f, bob}, {1.6f, AIM}});
}

// Starts from AIM, so the switch from the aiming loop hardly shows, even with the controller's
// short fade of 0.08 s.
std::shared_ptr<engine::AnimationClip> CharacterClips::Throwing() {
    // Winds up further than AIM: hips, spine and chest now add up to 58 degrees instead of 40, and
    // the elbow folds from 105 to 125. By the release the torso has turned to -43, about 100
    // degrees in a quarter of a second, which gives the throw its snap.
    constexpr Pose windUp{.hipsOffset = {0, -0.05f, 0},
                          .hips = {0, 22, 0},
                          .spine = {-10, 8, 0},
                          .chest = {0, 28, 0},
                          .neck = {0, -18, 0},
                          .head = {0, -28, 0},
                          .armL = {-80, 0, -20},
                          .forearmL = {-10, 0, 0},
                          .armR = {-90, 55, 100},
                          .forearmR = {-125, 0, 0},
                          .handR = {-35, 0, 0},
                          .thighL = {-18, 0, -4},
                          .shinL = {12, 0, 0},
                          .footL = {6, 0, 0},
                          .thighR = {18, 0, 4},
                          .shinR = {12, 0, 0},
                          .footR = {-22, 0, 0}};
    // The whip over the shoulder peaks where the frutty leaves the hand.
    constexpr Pose release{.hipsOffset = {0, -0.03f, 0.05f},
                           .hips = {0, -10, 0},
                           .spine = {14, -8, 0},
                           .chest = {5, -25, 0},
                           .neck = {0, 10, 0},
                           .head = {-5, 15, 0},
                           .armL = {-20, 0, -30},
                           .forearmL = {-30, 0, 0},
                           .armR = {-152, 0, 12},
                           .forearmR = {-10, 0, 0},
                           .handR = {10, 0, 0},
                           .thighL = {-25, 0, -4},
                           .shinL = {20, 0, 0},
                           .thighR = {10, 0, 4},
                           .shinR = {25, 0, 0}};
    // The torso turns on to -60 degrees and the hips reach their furthest point, 8 cm forward, so
    // the body seems to follow the frutty instead of stopping dead.
    constexpr Pose followThrough{.hipsOffset = {0, -0.07f, 0.08f},
                                 .hips = {0, -20, 0},
                                 .spine = {25, -10, 0},
                                 .chest = {10, -30, 0},
                                 .neck = {0, 15, 0},
                                 .head = {-10, 20, 0},
                                 .armL = {25, 0, -25},
                                 .forearmL = {-40, 0, 0},
                                 .armR = {-55, -45, 0},
                                 .forearmR = {-25, 0, 0},
                                 .thighL = {-30, 0, -4},
                                 .shinL = {30, 0, 0},
                                 .thighR = {15, 0, 4},
                                 .shinR = {35, 0, 0},
                                 .footR = {-15, 0, 0}};
    // A step on the way back to standing. Without it the body would swing from the deep
    // follow-through to the default pose in one move.
    constexpr Pose settle{
        .hipsOffset = {0, -0.02f, 0.02f}, .spine = {8, 0, 0}, .armR = {-20, -10, 8}, .forearmR = {-20, 0, 0}};
    // The keys lie closest together around the release, and the recovery gets the last 0.45 s.
    return MakePoseClip(
        1.1f, false,
        {{0.0f, AIM}, {0.2f, windUp}, {0.45f, release}, {0.65f, followThrough}, {0.88f, settle}, {1.1f, {}}});
}

// Drops fast and comes up more slowly: 0.15 s down, 0.4 s held low and 0.25 s back to standing.
std::shared_ptr<engine::AnimationClip> CharacterClips::Dodge() {
    // The arms go up over the head and the forearms fold across it. Thigh, shin and foot add up to
    // -70 + 105 - 30 = 5 degrees, so the soles stay nearly flat. The bent legs are about 0.31 m
    // shorter than straight ones, which is why the hips come down by about as much; changing one
    // without the other would lift or sink the feet.
    constexpr Pose duck{.hipsOffset = {0, -0.28f, -0.05f},
                        .spine = {30, 0, 0},
                        .chest = {10, 0, 0},
                        .head = {10, 0, 0},
                        .armL = {-150, 0, -35},
                        .forearmL = {-110, 0, 0},
                        .armR = {-150, 0, 35},
                        .forearmR = {-110, 0, 0},
                        .thighL = {-70, 0, -10},
                        .shinL = {105, 0, 0},
                        .footL = {-30, 0, 0},
                        .thighR = {-70, 0, 10},
                        .shinR = {105, 0, 0},
                        .footR = {-30, 0, 0}};
    // Slightly deeper than the duck, by 2 cm at the hips and 5 degrees at the head, so the fighter
    // does not freeze while staying low.
    Pose hold = duck;
    hold.hipsOffset.y = -0.3f;
    hold.head = {15, 0, 0};
    return MakePoseClip(0.8f, false, {{0.0f, {}}, {0.15f, duck}, {0.55f, hold}, {0.8f, {}}});
}

// One cycle is two steps of 0.3 s, each going from a stride to a pass. The hips turn against the
// shoulders, and the turns add up to -8 + 4 + 8 - 4 = 0, so the face keeps pointing forward.
std::shared_ptr<engine::AnimationClip> CharacterClips::Run() {
    // Right leg forward, left arm forward; the second half mirrors it.
    constexpr Pose stride{.hipsOffset = {0, -0.02f, 0},
                          .hips = {0, -8, 0},
                          .spine = {12, 4, 0},
                          .chest = {0, 8, 0},
                          .head = {-8, -4, 0},
                          .armL = {-45, 0, -10},
                          .forearmL = {-80, 0, 0},
                          .armR = {40, 0, 10},
                          .forearmR = {-60, 0, 0},
                          .thighL = {30, 0, 0},
                          .shinL = {70, 0, 0},
                          .footL = {10, 0, 0},
                          .thighR = {-45, 0, 0},
                          .shinR = {20, 0, 0},
                          .footR = {-10, 0, 0}};
    // Derived from stride by swapping left and right and negating the y and z angles. Any change
    // to one has to be carried over to the other, or the run will limp.
    constexpr Pose strideMirror{.hipsOffset = {0, -0.02f, 0},
                                .hips = {0, 8, 0},
                                .spine = {12, -4, 0},
                                .chest = {0, -8, 0},
                                .head = {-8, 4, 0},
                                .armL = {40, 0, -10},
                                .forearmL = {-60, 0, 0},
                                .armR = {-45, 0, 10},
                                .forearmR = {-80, 0, 0},
                                .thighL = {-45, 0, 0},
                                .shinL = {20, 0, 0},
                                .footL = {-10, 0, 0},
                                .thighR = {30, 0, 0},
                                .shinR = {70, 0, 0},
                                .footR = {10, 0, 0}};
    // The left leg, behind in stride, swings through with its knee bent 80 degrees while the right
    // one carries the weight nearly straight. The hips are 6 cm higher than in the strides, which
    // gives the run its bounce.
    constexpr Pose passLeft{.hipsOffset = {0, 0.04f, 0},
                            .spine = {12, 0, 0},
                            .head = {-8, 0, 0},
                            .armL = {0, 0, -10},
                            .forearmL = {-70, 0, 0},
                            .armR = {0, 0, 10},
                            .forearmR = {-70, 0, 0},
                            .thighL = {-10, 0, 0},
                            .shinL = {80, 0, 0},
                            .thighR = {5, 0, 0},
                            .shinR = {10, 0, 0}};
    // The same moment for the other side: only the thigh and shin values are swapped, since the
    // rest of passLeft is symmetrical.
    constexpr Pose passRight{.hipsOffset = {0, 0.04f, 0},
                             .spine = {12, 0, 0},
                             .head = {-8, 0, 0},
                             .armL = {0, 0, -10},
                             .forearmL = {-70, 0, 0},
                             .armR = {0, 0, 10},
                             .forearmR = {-70, 0, 0},
                             .thighL = {5, 0, 0},
                             .shinL = {10, 0, 0},
                             .thighR = {-10, 0, 0},
                             .shinR = {80, 0, 0}};
    // The first stride is repeated at 0.6 s to close the loop.
    return MakePoseClip(
        0.6f, true,
        {{0.0f, stride}, {0.15f, passLeft}, {0.3f, strideMirror}, {0.45f, passRight}, {0.6f, stride}});
}

// Crouch, take-off, tuck and landing in 0.9 s. The hips rise only 5 cm above standing at the
// highest key, so the clip shows the body's shape in the air and does not itself supply the height
// of a jump.
std::shared_ptr<engine::AnimationClip> CharacterClips::Jump() {
    // The arms pass from behind the body in the crouch to well in front while the knees begin to
    // open, which makes the push-off readable.
    constexpr Pose swing{.hipsOffset = {0, -0.1f, 0},
                         .spine = {10, 0, 0},
                         .armL = {-60, 0, -25},
                         .armR = {-60, 0, 25},
                         .thighL = {-30, 0, -5},
                         .shinL = {50, 0, 0},
                         .thighR = {-30, 0, 5},
                         .shinR = {50, 0, 0}};
    // The legs are tucked unevenly, 60 degrees on the left thigh and 40 on the right, so the pose
    // looks less stiff.
    constexpr Pose tuck{.hipsOffset = {0, 0.05f, 0},
                        .spine = {-5, 0, 0},
                        .head = {-10, 0, 0},
                        .armL = {-160, 0, -30},
                        .forearmL = {-20, 0, 0},
                        .armR = {-160, 0, 30},
                        .forearmR = {-20, 0, 0},
                        .thighL = {-60, 0, -8},
                        .shinL = {100, 0, 0},
                        .thighR = {-40, 0, 8},
                        .shinR = {60, 0, 0}};
    // Shallower than the crouch before the jump, with the hips 15 cm down instead of 20. The
    // angles of each leg add up to 0, so the soles meet the ground flat.
    constexpr Pose landing{.hipsOffset = {0, -0.15f, 0},
                           .spine = {20, 0, 0},
                           .armL = {-40, 0, -25},
                           .armR = {-40, 0, 25},
                           .thighL = {-45, 0, -5},
                           .shinL = {75, 0, 0},
                           .footL = {-30, 0, 0},
                           .thighR = {-45, 0, 5},
                           .shinR = {75, 0, 0},
                           .footR = {-30, 0, 0}};
    // JUMP has no exit to IDLE, so this last pose, leaning forward with bent elbows, is what stays
    // on screen until the next trigger.
    constexpr Pose ready{.spine = {10, 0, 0}, .forearmL = {-60, 0, 0}, .forearmR = {-60, 0, 0}};
    // CROUCH balances its own legs: thighs at 55 and knees at 90 degrees shorten them by about
    // 0.23 m, near the 0.2 m its hips drop.
    return MakePoseClip(
        0.9f, false,
        {{0.0f, {}}, {0.12f, CROUCH}, {0.22f, swing}, {0.35f, tuck}, {0.65f, landing}, {0.9f, ready}});
}

// Two hops per loop with both arms overhead, the second landing varied by a pump of the left arm.
std::shared_ptr<engine::AnimationClip> CharacterClips::QuestWin() {
    // The arms go up sideways, through z instead of x: 150 degrees puts the hands above the head
    // and still apart.
    constexpr Pose low{.hipsOffset = {0, -0.08f, 0},
                       .spine = {8, 0, 0},
                       .armL = {0, 0, -150},
                       .forearmL = {-30, 0, 0},
                       .armR = {0, 0, 150},
                       .forearmR = {-30, 0, 0},
                       .thighL = {-30, 0, -5},
                       .shinL = {50, 0, 0},
                       .footL = {-20, 0, 0},
                       .thighR = {-30, 0, 5},
                       .shinR = {50, 0, 0},
                       .footR = {-20, 0, 0}};
    // The hips travel 26 cm between the two poses, from -0.08 to 0.18 m, so the feet leave the
    // ground.
    constexpr Pose high{.hipsOffset = {0, 0.18f, 0},
                        .spine = {-6, 0, 0},
                        .head = {-15, 0, 0},
                        .armL = {0, 0, -170},
                        .forearmL = {-5, 0, 0},
                        .armR = {0, 0, 170},
                        .forearmR = {-5, 0, 0},
                        .thighL = {-20, 0, -8},
                        .shinL = {30, 0, 0},
                        .thighR = {-20, 0, 8},
                        .shinR = {30, 0, 0}};
    // Copied from low, so both landings have the same legs and hip height and only the left arm
    // differs.
    Pose pump = low;
    pump.armL = {0, 0, -125};
    pump.forearmL = {-70, 0, 0};
    // The high pose is used twice, 0.3 s from the key on either side, which keeps the hops even.
    return MakePoseClip(1.2f, true, {{0.0f, low}, {0.3f, high}, {0.6f, pump}, {0.9f, high}, {1.2f, low}});
}

// Down within 0.7 s, on the ground for a second, then up by way of sitting and RISING. Hip offset
// and hip pitch work together: the pitch lays the body down, and the offset lowers it to the
// ground and moves it in the direction of the fall.
std::shared_ptr<engine::AnimationClip> CharacterClips::FallBackwards() {
    // The spine, chest and head whip back while the hips stay level, so the blow seems to land
    // high on the body.
    constexpr Pose stagger{.hipsOffset = {0, -0.05f, -0.08f},
                           .spine = {-25, 0, 0},
                           .chest = {-10, 0, 0},
                           .head = {-25, 0, 0},
                           .armL = {-70, 0, -40},
                           .forearmL = {-30, 0, 0},
                           .armR = {-70, 0, 40},
                           .forearmR = {-30, 0, 0},
                           .thighL = {-20, 0, 0},
                           .shinL = {30, 0, 0},
                           .thighR = {10, 0, 0},
                           .shinR = {10, 0, 0}};
    // Halfway over: the pitch is at 45 of its 88 degrees and the hips are 0.35 m down, with the
    // arms flung out for balance.
    constexpr Pose tipping{.hipsOffset = {0, -0.35f, -0.25f},
                           .hips = {-45, 0, 0},
                           .spine = {-10, 0, 0},
                           .head = {-10, 0, 0},
                           .armL = {-40, 0, -80},
                           .armR = {-40, 0, 80},
                           .thighL = {-50, 0, 0},
                           .shinL = {60, 0, 0},
                           .thighR = {-40, 0, 0},
                           .shinR = {50, 0, 0}};
    // Leaves the hips at 0.85 - 0.63 = 0.22 m, room for the body's thickness, so the back rests on
    // the ground instead of in it. The head is bent 20 degrees forward to keep the face in view.
    constexpr Pose onBack{.hipsOffset = {0, -0.63f, -0.45f},
                          .hips = {-88, 0, 0},
                          .head = {20, 0, 0},
                          .armL = {0, 0, -100},
                          .forearmL = {-10, 0, 0},
                          .armR = {0, 0, 100},
                          .forearmR = {-10, 0, 0},
                          .thighL = {-15, 0, 0},
                          .shinL = {20, 0, 0},
                          .thighR = {-25, 0, 0},
                          .shinR = {35, 0, 0}};
    // Turns only the head, over the full second on the ground, so the fighter looks dazed and not
    // switched off.
    Pose dizzy = onBack;
    dizzy.head = {20, 15, 0};
    // The hips stay almost as low as before while the trunk comes up: -10 + 35 + 10 gives a
    // forward lean of 35 degrees. The thighs lie along the ground and the arms prop the body from
    // behind.
    constexpr Pose sitting{.hipsOffset = {0, -0.62f, -0.3f},
                           .hips = {-10, 0, 0},
                           .spine = {35, 0, 0},
                           .chest = {10, 0, 0},
                           .head = {-10, 0, 0},
                           .armL = {30, 0, -30},
                           .forearmL = {-10, 0, 0},
                           .armR = {30, 0, 30},
                           .forearmR = {-10, 0, 0},
                           .thighL = {-85, 0, -8},
                           .shinL = {30, 0, 0},
                           .thighR = {-85, 0, 8},
                           .shinR = {30, 0, 0}};
    // RISING bends the legs so that thigh, shin and foot cancel out, -75 + 110 - 35 = 0, and the
    // soles are flat before the fighter stands up.
    return MakePoseClip(2.8f, false,
                        {{0.0f, {}},
                         {0.15f, stagger},
                         {0.45f, tipping},
                         {0.7f, onBack},
                         {1.7f, dizzy},
                         {2.1f, sitting},
                         {2.45f, RISING},
                         {2.8f, {}}});
}

// Uses the same key times as the backwards fall, so both keep a fighter down equally long. The
// hips move forward and pitch the other way.
std::shared_ptr<engine::AnimationClip> CharacterClips::FallForward() {
    constexpr Pose stumble{.hipsOffset = {0, -0.05f, 0.08f},
                           .spine = {30, 0, 0},
                           .head = {15, 0, 0},
                           .armL = {-90, 0, -30},
                           .armR = {-90, 0, 30},
                           .thighL = {15, 0, 0},
                           .shinL = {30, 0, 0},
                           .thighR = {-25, 0, 0},
                           .shinR = {20, 0, 0}};
    // The arms are already reaching past the head to break the fall, before the body is flat.
    constexpr Pose tipping{.hipsOffset = {0, -0.35f, 0.25f},
                           .hips = {45, 0, 0},
                           .spine = {10, 0, 0},
                           .armL = {-130, 0, -30},
                           .armR = {-130, 0, 30},
                           .thighL = {20, 0, 0},
                           .shinL = {20, 0, 0},
                           .thighR = {10, 0, 0},
                           .shinR = {10, 0, 0}};
    // The hips come to rest at 0.85 - 0.64 = 0.21 m. The head is bent back 35 degrees so that the
    // face does not go into the ground.
    constexpr Pose onFace{.hipsOffset = {0, -0.64f, 0.45f},
                          .hips = {88, 0, 0},
                          .spine = {-5, 0, 0},
                          .head = {-35, 0, 0},
                          .armL = {-165, 0, -35},
                          .forearmL = {-20, 0, 0},
                          .armR = {-165, 0, 35},
                          .forearmR = {-20, 0, 0},
                          .thighL = {0, 0, -6},
                          .shinL = {25, 0, 0},
                          .thighR = {0, 0, 6},
                          .shinR = {15, 0, 0}};
    // Again only the head moves during the second on the ground, here towards the other side.
    Pose groggy = onFace;
    groggy.head = {-35, -15, 0};
    // Rests on the left knee: with the hips at 0.45 m and the thigh nearly upright, the knee comes
    // out about 2 cm above the ground, and the shin lies back along it. The right thigh points
    // forward to set that foot down for standing up.
    constexpr Pose kneeling{.hipsOffset = {0, -0.4f, 0.25f},
                            .hips = {15, 0, 0},
                            .spine = {30, 0, 0},
                            .head = {-20, 0, 0},
                            .armL = {-60, 0, -15},
                            .forearmL = {-10, 0, 0},
                            .armR = {-60, 0, 15},
                            .forearmR = {-10, 0, 0},
                            .thighL = {-10, 0, -5},
                            .shinL = {95, 0, 0},
                            .footL = {20, 0, 0},
                            .thighR = {-80, 0, 5},
                            .shinR = {80, 0, 0}};
    // Ends on the default pose, as the backwards fall does, so the exit to IDLE has little left to
    // blend.
    return MakePoseClip(2.8f, false,
                        {{0.0f, {}},
                         {0.15f, stumble},
                         {0.45f, tipping},
                         {0.7f, onFace},
                         {1.7f, groggy},
                         {2.1f, kneeling},
                         {2.45f, RISING},
                         {2.8f, {}}});
}

} // namespace content

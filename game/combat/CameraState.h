#pragma once

namespace game {

// The named viewpoints the rest of the game asks the camera rig for.
enum class CameraState {
    DEFAULT = 0,
    LOOK_AT_FRUTTY_SELECT = 1,
    LOOK_AT_PLAYERS_HEAD = 2,
    LOOK_AT_PLAYER = 3,
    LOOK_AT_BOT = 4,
    LOOK_AT_BOT_FROM_DISTANCE = 5,
    LOOK_AT_BOTH = 6,
    LOOK_AT_THROWABLE = 7,
    FOLLOW_PLAYER = 8,
    GO_BACK_TO_PLAYER = 9,
};

} // namespace game

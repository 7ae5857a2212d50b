#pragma once

#include <memory>

namespace engine {
class Sprite;
} // namespace engine

namespace content {

// White icons on transparent ground, painted in code at `size` x `size`
// pixels; an Image's colour tints them.

// A loudspeaker with sound waves (on) or with a cross (off).
std::shared_ptr<engine::Sprite> SpeakerIcon(int size, bool on);

} // namespace content

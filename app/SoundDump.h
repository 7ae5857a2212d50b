#pragma once

#include <string>

namespace engine {
class Resources;
}

// Writes every registered clip ("Sounds", then "Music") to DIR/NAME.wav,
// creating DIR. Returns the exit code: 0, or 1 with a message on stderr.
int DumpSounds(engine::Resources& resources, const std::string& directory);

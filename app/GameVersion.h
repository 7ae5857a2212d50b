#pragma once

// This build's identity: the release number and, built from a git checkout,
// the commit ("-dirty" when files differ from it). A replay plays only on the
// build that recorded it: any change to the game may play it differently.
const char* GameVersion();

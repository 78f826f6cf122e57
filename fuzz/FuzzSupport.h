// What the fuzz harnesses share: a scratch folder for the files they write,
// and the engine object.
#pragma once

#include "hge.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A folder of the process's own below the temporary folder, made on first
// use and removed at exit.
const std::string& Scratch();

// Writes the bytes to Scratch()/relative (making folders on the way) and
// returns the full path.
std::string WriteScratch(const std::string& relative, const uint8_t* data, size_t size);

// The engine object, made once and kept; `initiated`: with a small window on
// the offscreen driver (for textures and drawing).
HGE* Engine(bool initiated);

// The engine (not initiated: the rules need no window) and the play field,
// set up once, with the scratch folder as the working directory (the game
// names its data files relative to it).
void SetUpPlayField();

} // namespace fuzz

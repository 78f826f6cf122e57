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

} // namespace fuzz

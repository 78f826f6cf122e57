// Temporary: empty drawing groups for modules not written yet, so the
// generator links while the modules are being written. A module's own
// definition replaces its placeholder. This file goes once all exist.
#include "Art.h"

#define MWT_PLACEHOLDER(f) __attribute__((weak)) void f() {}
MWT_PLACEHOLDER(MakeLoadingScreen)
MWT_PLACEHOLDER(MakeLogos)
MWT_PLACEHOLDER(MakeCharacters)
MWT_PLACEHOLDER(MakeTutorials)
MWT_PLACEHOLDER(MakeTrophies)
MWT_PLACEHOLDER(MakeBackdrops)
MWT_PLACEHOLDER(MakeInterface)
MWT_PLACEHOLDER(MakeElements)
MWT_PLACEHOLDER(MakeParticles)
MWT_PLACEHOLDER(MakeFonts)
__attribute__((weak)) void MakeIcon(const std::string&) {}

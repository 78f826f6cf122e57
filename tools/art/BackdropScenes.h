// The backdrop scenes, one file per theme. Each Draw function paints its
// scene in picture coordinates (1280x768 unless said otherwise); Backdrops.cpp
// renders them into the textures of the pack.
#pragma once

#include <cairo.h>

namespace backdrop {

// BackdropGate.cpp
void DrawGate(cairo_t* cr);
void MakeStreak(int index); // saves "Backdrops\Gate\Streak<index>.png", 1 to 4

// BackdropIce.cpp
void DrawIceWorld(cairo_t* cr);
void DrawBridge(cairo_t* cr); // the ice-bridge overlay
void DrawRuneStone(cairo_t* cr);
void DrawIcecave(cairo_t* cr);
void DrawIceArchives(cairo_t* cr);

// BackdropAir.cpp
void DrawAirEntrance(cairo_t* cr);
void DrawAirGate(cairo_t* cr);
void DrawAirHall(cairo_t* cr);
void DrawAirArchives(cairo_t* cr);

// BackdropEarth.cpp
void DrawForestGate(cairo_t* cr);
void DrawClearing(cairo_t* cr);
void DrawMountainGate(cairo_t* cr);
void DrawForestFinal(cairo_t* cr);
void DrawCliff(cairo_t* cr); // the cliff overlay, 640x768 units
void DrawStone(cairo_t* cr); // the stone-ground picture

} // namespace backdrop

// The story scenes: the scenery-file loader and the story screen.
#pragma once

// The scene loader and the story screen's routines that the rest of the game
// calls are in GameFlow.h.
#include "GameFlow.h"

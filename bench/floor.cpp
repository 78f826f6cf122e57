// The floor alone (floor.h): per renderer, the median time of a frame that
// only copies one full-screen texture (accelerated) or uploads and copies it
// (software), at 1280x720.
//   ./bench_floor [frames] [renderer...]
// Under the offscreen driver only the software renderer runs; for the
// accelerated one: xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_floor
#include "floor.h"

#include <cstdio>

int main(int argc, char** argv)
{
    int frames = 0;
    for (const char* d : bench::Renderers(argc, argv, frames)) {
        bench::FloorFigures f = bench::MeasureFloor(d, 1280, 720, frames);
        if (!f.ok)
            printf("%-9s floor not available: %s\n", d, SDL_GetError());
        else
            printf("%-9s floor median per frame: %6.2f ms CPU (main thread), %6.2f ms wall, %6.2f ms CPU all threads\n",
                   d, f.cpuMs, f.wallMs, f.allCpuMs);
    }
    return 0;
}

// The two story sequences that play on the backdrops: the gate (backdrop 1),
// whose lights come on one by one until a portal opens and carries the story
// into the next scene, and the forest finale (backdrop 13), with its
// fireballs, explosions and the fall onto the stone ground.
//
// The backdrop code calls these four steps at their places every frame and
// resets the sequences' state (Backdrop.h) on every backdrop change. Until
// the sequences are written the steps add nothing: the gate shows its
// picture, streaks and bugs, and the finale its forest, cliff and fire
// creatures.
#include "Backdrop.h"

void GateSequenceStep(float DeltaT)
{
    (void)DeltaT; // the gate's lights, portal and scene change go here
}

void DrawGateSequence()
{
    // Adam, the gate's lights, the portal and the shaking gate go here.
}

void FinaleSequenceStep(float DeltaT)
{
    (void)DeltaT; // the finale's two fireballs go here
}

void DrawFinaleSequence()
{
    // The finale's explosions, the shaking and falling forest and the stone
    // ground go here.
}

// The two story sequences that play on the backdrops: the gate (backdrop 1),
// whose lights come on one by one until a portal opens and carries the story
// into the next scene, and the forest finale (backdrop 13), with its
// fireballs, explosions and the fall onto the stone ground.
//
// The backdrop code calls these four steps at their places every frame and
// resets the sequences' state (Backdrop.h) on every backdrop change. Both
// sequences count rendered frames (the lights, the portal, the explosions,
// the fall), so some of their state moves on in the drawing; only the
// fireballs fly by the frame time.
#include "Backdrop.h"

#include "Audio.h"
#include "LoadAssets.h"
#include "MainMenu.h"
#include "SceneryFiles.h"

#include "animation.h"
#include "particles.h"
#include "sprite.h"

#include <string>

namespace {

int ScreenW() { return hge->System_GetState(HGE_SCREENWIDTH); }
int ScreenH() { return hge->System_GetState(HGE_SCREENHEIGHT); }

// ------------------------------------------------------------ the gate

// The frames of the lights phase at which the four lights come on, and the
// frame at which the portal opens.
const int LightFrames[4] = {1, 90, 180, 270};
const int PortalOpensAt = 360;
// After the portal has reached its full size it stays there until this
// frame, then grows by PortalRush per frame until it fills the screen and
// the next scene loads.
const int PortalRushAfter = 460;
const float PortalRush = 0.4f;
const float PortalOpening = 0.025f; // growth per rendered frame up to full size
const float PortalLeadsOn = 20.0f;

// The gate's overlays are drawn, and its portal moves on, only in the story
// and splash states: never behind the menu or a level, where a portal left
// open must not carry the player off into a scene.
bool GateSequenceShown() { return currentState != gsInGame && currentState != gsMenu; }

bool* const Lights[4] = {&EnabledLight1, &EnabledLight2, &EnabledLight3, &EnabledLight4};

// Where the gate's pieces sit on the picture in one layout.
struct GatePlaces {
    float adam[4];      // Adam's rectangle
    float lights[4][2]; // the lamps, each light drawn at its hot spot
    float portal[2];    // the portal's centre
    float bar[4];       // the light bar under the portal
};

GatePlaces GatePlacesNow()
{
    const float c = float(ScreenW() / 2);
    if (LargeBackdropLayout())
        return {{c + 112, 180, c + 282, 630},
                {{c - 102, 335}, {c - 84, 230}, {c + 38, 161}, {c + 113, 228}},
                {c + 14, 346},
                {c - 96, 455, c + 124, 530}};
    return {{c + 92, 120, c + 232, 491},
            {{319, 263}, {334, 179}, {430, 127}, {489, 180}},
            {411, 255},
            {353, 357, 470, 397}};
}

void DrawAdam(hgeSprite* adam, const GatePlaces& p)
{
    if (!adam)
        return;
    adam->SetColor(BackdropColor());
    adam->RenderStretch(p.adam[0], p.adam[1], p.adam[2], p.adam[3]);
}

// The lights that are on, in the light sprite's own colour.
void DrawGateLights(const GatePlaces& p)
{
    if (!SGateLight)
        return;
    for (int i = 0; i < 4; i++)
        if (*Lights[i])
            SGateLight->Render(p.lights[i][0], p.lights[i][1]);
}

// The open portal: it grows to full size over the first frames, then the
// light bar under it; neither fades with the backdrop.
void DrawPortal(const GatePlaces& p)
{
    if (ES < 1)
        ES += PortalOpening;
    if (P_GateEffect)
        P_GateEffect->RenderEx(p.portal[0], p.portal[1], 0, ES, ES);
    if (SGateLight)
        SGateLight->RenderStretch(p.bar[0], p.bar[1], p.bar[2], p.bar[3]);
}

void DrawShakenGate()
{
    hgeSprite *left, *right;
    if (BackdropHalves(1, left, right))
        DrawShakenBackdropPicture(left, right);
}

// ------------------------------------------------------------ the finale

// The finale's pieces in one layout: where each fireball starts and lands,
// how fast it flies, and where the explosions and the stone ground go.
struct FinalePlaces {
    float firstFrom[2], firstTo[2];
    float firstSpeedX, firstSpeedY;
    float secondFrom[2], secondTo[2];
    float secondSpeedX, secondSpeedY;
    float firstBlast[4], secondBlast[4];
    float half;     // half the picture's width
    int height;     // the picture's height, and how far the forest falls
    int fallStep;   // how far the forest falls per rendered frame
    float zoomStep; // how fast the stone ground grows once the forest is gone
};

FinalePlaces FinalePlacesNow()
{
    const int W = ScreenW(), H = ScreenH();
    const float c = float(W / 2);
    if (LargeBackdropLayout())
        return {{c - 195, 220}, {c - 424, 248}, 150, 20,
                {c - 52, 220},  {c + 128, float(H)}, 125, 350,
                {c - 552, 120, c - 296, 376}, {c - 1024, float(H - 1024), c + 1024, float(H + 1024)},
                640, 768, 30, 2};
    return {{250, 165}, {65, 190}, 140, 20,
            {359, 165}, {c + 64, float(H)}, 125, 350,
            {-31, 94, 161, 286}, {c - 500, float(H - 500), c + 500, float(H + 500)},
            500, 600, 20, 1};
}

const int FirstBlastFrames = 60;  // 30 pictures, two rendered frames each
const int SecondBlastFrames = 90; // 30 pictures, three rendered frames each
const int FallAfterBlastFrame = 55;
const float Landed = 10.0f; // a fireball this close to its target has hit

// A fireball leaves its fire creature when none is in flight. One that an
// earlier scene cut short flies on from where it was; the small layout
// launches each coordinate that is still 0 on its own.
void Launch(const float from[2])
{
    if (LargeBackdropLayout()) {
        if (ProjectileX == 0 && ProjectileY == 0) {
            ProjectileX = from[0];
            ProjectileY = from[1];
        }
        return;
    }
    if (ProjectileX == 0)
        ProjectileX = from[0];
    if (ProjectileY == 0)
        ProjectileY = from[1];
}

// A fireball's coordinate moves toward its target by step and stops exactly
// on it however long the frame was: up to a larger target, down to a smaller.
void MoveUp(float& v, float target, float step)
{
    if (v < target) {
        v += step;
        if (v > target)
            v = target;
    }
}

void MoveDown(float& v, float target, float step)
{
    if (v > target) {
        v -= step;
        if (v <= target)
            v = target;
    }
}

// The fireball has hit its target: none is in flight any more and the
// explosion starts from its first frame.
bool Hit(const float target[2])
{
    if (DistanceBetween(ProjectileX, ProjectileY, target[0], target[1]) >= Landed)
        return false;
    ProjectileX = ProjectileY = 0;
    CurrentExploFrame = 0;
    return true;
}

// A fireball's trail: one explosion effect at each point, left behind as it
// flies.
void Trail(float x, float y)
{
    if (P_Manager && XPloParticles)
        P_Manager->SpawnPS(&XPloParticles->info, x, y);
}

// One explosion picture of the bomb strip, additive, at frame / pace.
void DrawBlast(int pace, const float r[4])
{
    if (!P_Explo_Bomb)
        return;
    P_Explo_Bomb->SetBlendMode(BLEND_ALPHAADD);
    P_Explo_Bomb->SetColor(BackdropColor());
    P_Explo_Bomb->SetFrame(CurrentExploFrame / pace);
    CurrentExploFrame += 1;
    P_Explo_Bomb->RenderStretch(r[0], r[1], r[2], r[3]);
}

// The forest picture moved by (dx, dy).
void DrawForest(float dx, float dy)
{
    hgeSprite *left, *right;
    if (BackdropHalves(13, left, right))
        DrawBackdropPicture(left, right, BackdropColor(), dx, dy);
}

// The stone ground under the forest, growing beyond its rectangle once the
// forest has fallen away, twice: in place and moved by the shake.
void DrawStoneGround(const FinalePlaces& p)
{
    int rx, ry;
    ShakeOffset(rx, ry);
    if (FallY <= -p.height)
        Zoom += p.zoomStep;
    if (!SStoneGrnd)
        return;
    const float c = float(ScreenW() / 2);
    const double grow = 0.6 * double(Zoom);
    const float x1 = (c - p.half) - Zoom, x2 = (c + p.half) + Zoom;
    const float y1 = float(double(FallY + p.height) - grow), y2 = float(double(FallY + 2 * p.height) + grow);
    SStoneGrnd->SetColor(BackdropColor());
    SStoneGrnd->RenderStretch(x1, y1, x2, y2);
    const float dx = float(rx - 4), dy = float(ry - 4);
    SStoneGrnd->RenderStretch(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
}

} // namespace

void GateSequenceStep(float DeltaT)
{
    (void)DeltaT; // the gate counts frames
    if (SpecialFeatureEnabled == 2) {
        LightEnabler += 1;
        for (int i = 0; i < 4; i++)
            if (LightEnabler == LightFrames[i]) {
                *Lights[i] = true;
                PlayGameSound(sfxEarthCannotMove);
                PlayGameSound(sfxEarthCannotMove);
            }
        if (LightEnabler == PortalOpensAt) {
            SpecialFeatureEnabled = 3;
            ES = 0;
            PlayGameSound(sfxElectricity);
        }
    }
    if (ES >= 1 && SpecialFeatureEnabled == 3 && GateSequenceShown()) {
        LightEnabler += 1;
        if (LightEnabler > PortalRushAfter)
            ES += PortalRush;
        if (ES >= PortalLeadsOn) {
            // The portal has filled the screen: on into the scene it leads
            // to, which starts with the gate at rest whatever it asks for.
            const std::string next = HotSpots[0].LinkedScenery;
            LoadScenery(next.c_str());
            SpecialFeatureEnabled = 0;
        }
    }
}

void DrawGateSequence()
{
    if (!GateSequenceShown())
        return;
    const GatePlaces p = GatePlacesNow();
    const int phase = SpecialFeatureEnabled;
    if (LargeBackdropLayout()) {
        // Once Adam has stood in flames he stays so on this backdrop.
        if (phase >= 1 && phase <= 3 && !WasFour)
            DrawAdam(Adam_Full, p);
        if (phase == 4 || WasFour) {
            WasFour = true;
            DrawAdam(Adam_Fire, p);
        }
        if (phase == 2 || phase == 3)
            DrawGateLights(p);
        if (phase == 3)
            DrawPortal(p);
    } else {
        if (phase >= 1 && phase <= 3)
            DrawAdam(Adam_Full, p);
        if (phase == 2 || phase == 3)
            DrawGateLights(p);
        if (phase == 3)
            DrawPortal(p);
        if (phase == 4)
            DrawAdam(Adam_Fire, p);
    }
    if (phase == 5)
        DrawShakenGate();
}

void FinaleSequenceStep(float DeltaT)
{
    const FinalePlaces p = FinalePlacesNow();
    if (SpecialFeatureEnabled == 1) {
        Launch(p.firstFrom);
        Trail(ProjectileX, ProjectileY);
        // Down to the left, onto the forest.
        MoveDown(ProjectileX, p.firstTo[0], p.firstSpeedX * DeltaT);
        MoveUp(ProjectileY, p.firstTo[1], p.firstSpeedY * DeltaT);
        if (Hit(p.firstTo))
            SpecialFeatureEnabled = 2;
    }
    if (SpecialFeatureEnabled == 3) {
        Launch(p.secondFrom);
        Trail(ProjectileX, ProjectileY);
        Trail(ProjectileX + 5, ProjectileY);
        Trail(ProjectileX - 5, ProjectileY);
        // Down to the right, into the ground under the heroes' feet.
        MoveUp(ProjectileX, p.secondTo[0], p.secondSpeedX * DeltaT);
        MoveUp(ProjectileY, p.secondTo[1], p.secondSpeedY * DeltaT);
        if (Hit(p.secondTo)) {
            SpecialFeatureEnabled = 4;
            // The ground gives way: the cave's echo, loud at first.
            EnvPath = "\\Audio\\Sounds\\IceCave_Loop.ogg";
            SetCurrentFallSound(EnvPath);
            EnvSndOn = true;
            PlayGameSound(sfxBombExplo);
        }
    }
}

void DrawFinaleSequence()
{
    const FinalePlaces p = FinalePlacesNow();
    const int phase = SpecialFeatureEnabled;
    if (phase == 5)
        DrawStoneGround(p);
    if (phase == 2) {
        hgeSprite *left, *right;
        if (BackdropHalves(13, left, right))
            DrawShakenBackdropPicture(left, right);
        if (CurrentExploFrame < FirstBlastFrames)
            DrawBlast(2, p.firstBlast);
    }
    if (phase == 4 || phase == 5) {
        int rx, ry;
        ShakeOffset(rx, ry);
        // Reaching the end in timed play earns the relaxed trophy; it is
        // kept in the progress file at once.
        if (IsTimedMode) {
            UnlockedRelaxed = true;
            SaveToProfile();
        }
        if (phase == 4) {
            DrawForest(float(rx - 4), float(ry - 4));
        } else {
            if (FallY > -768) {
                FallY -= p.fallStep;
                if (FallY < -p.height)
                    FallY = -p.height;
            }
            DrawForest(float(rx - 4), float(FallY));
        }
        if (CurrentExploFrame < SecondBlastFrames) {
            DrawBlast(3, p.secondBlast);
            if (CurrentExploFrame > FallAfterBlastFrame)
                SpecialFeatureEnabled = 5;
        }
    }
}

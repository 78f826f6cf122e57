// The story sequences on the backdrops, in both layouts: the gate's lights
// with their sounds, the portal that opens, grows and loads the scene of the
// first hotspot (always at rest afterwards), held behind the menu and the
// levels; Adam in flames; the finale's two fireballs landing exactly on their
// targets, the explosions' frames, the fall and the stone ground, the cave's
// loop, and the relaxed trophy saved in timed play only.
#include "test_story_fixture.h"

#include "Backdrop.h"
#include "LoadAssets.h"

#include "animation.h"
#include "particles.h"
#include "sprite.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace story_test;

class Sequences : public StoryOnScreen {
protected:
    bool Large() const { return GetParam().W > 800; }
    int W() const { return GetParam().W; }
    int H() const { return GetParam().H; }

public:
    void SetUp() override
    {
        SKIP_WITHOUT_PACKS();
        Story::SetUp();
        LoadSnd();
        InitInGame(); // the particle manager and the explosion preset
        P_Manager->KillAll();
        InitBackdrops();
        hge->Random_Seed(5);
        ProjectileX = ProjectileY = 0;
        CurrentExploFrame = 0;
    }

    // One frame as the game runs it: the backdrop's step, the story screen's
    // logic once faded in, then the backdrop drawn.
    void Frame(float dt = Dt)
    {
        hge->Input_SetTestState(mx, my, true, false, false);
        UpdateBackdrop(dt);
        if (FinishedFadeIn && currentState == gsStory)
            ProgressScenery(dt);
        Draw();
    }
    void Draw()
    {
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0);
        DrawBackdrop();
        hge->Gfx_EndScene();
    }

    // The gate scene in the lights phase, whose first hotspot (off the
    // picture) leads to `link`.
    void GateScene(const std::string& link)
    {
        Scene("gate.scn", {"Background=1", "BckFeatures=2", "Character=Adam_Neutral", "HotSpot_0_Scn=" + link});
        Load("gate.scn");
        ASSERT_EQ(Backdrop_Type, 1);
        ASSERT_EQ(SpecialFeatureEnabled, 2);
    }

    // Counts the effect calls of one frame: before it each watched effect is
    // parked part-way through, stopped; a single call resumes it from there,
    // a second call in the same frame starts it again from the beginning.
    struct Calls {
        int before = 0, after = 0;
    };
    void Park(int id)
    {
        snd::OutputStream& s = **GameSoundSlot(id);
        ASSERT_GT(s.getLength(), 3 * ParkAt) << "effect " << id << " is too short to count calls";
        s.stop();
        s.reset();
        s.play();
        Mix(ParkAt);
        s.stop();
    }
    // 0, 1, or 2 for two calls or more since Park.
    int CallsSincePark(int id)
    {
        snd::OutputStream& s = **GameSoundSlot(id);
        if (!s.isPlaying())
            return 0;
        Mix(10);
        return s.getPosition() > ParkAt / 2 ? 1 : 2;
    }
    void Mix(int frames)
    {
        std::vector<float> buf(size_t(frames) * 2);
        device->Mix(buf.data(), frames);
    }
    static constexpr int ParkAt = 1000;

    // A player "Ann" with a progress file, made current.
    void Player()
    {
        WriteList({"Ann"}, 0);
        InitProfiles();
        ASSERT_EQ(CurrentUserName, "Ann");
    }

    // The finale on its backdrop, faded in, in `phase`.
    void Finale(int phase)
    {
        SetBackdrop(13);
        UpdateBackdrop(1.0f);
        ASSERT_TRUE(FinishedFadeIn);
        SpecialFeatureEnabled = phase;
    }
};

// ------------------------------------------------------------ the gate

TEST_P(Sequences, GateLightsComeOnAtTheirFramesWithTwoSoundsAndThePortalOpensAt360)
{
    GateScene("none");
    const int lightAt[4] = {1, 90, 180, 270};
    const bool* lights[4] = {&EnabledLight1, &EnabledLight2, &EnabledLight3, &EnabledLight4};
    for (int frame = 1; frame <= 365; frame++) {
        SCOPED_TRACE(frame);
        Park(sfxEarthCannotMove);
        Park(sfxElectricity);
        Frame();
        ASSERT_EQ(LightEnabler, std::min(frame, 360));
        const bool lightFrame = frame == 90 || frame == 1 || frame == 180 || frame == 270;
        ASSERT_EQ(CallsSincePark(sfxEarthCannotMove), lightFrame ? 2 : 0);
        ASSERT_EQ(CallsSincePark(sfxElectricity), frame == 360 ? 1 : 0);
        for (int i = 0; i < 4; i++)
            ASSERT_EQ(*lights[i], frame >= lightAt[i]) << "light " << i + 1;
        ASSERT_EQ(SpecialFeatureEnabled, frame < 360 ? 2 : 3);
        // The portal opens at 0 and grows in every drawn frame from then on.
        if (frame >= 360) {
            ASSERT_NEAR(ES, 0.025f * float(frame - 359), 1e-4f);
        } else {
            ASSERT_EQ(ES, 0.0f);
        }
    }
}

struct Landing {
    const char* name;
    const char* scene; // the first hotspot's link
    int backdrop;      // the backdrop after the load
    const char* character;
    bool whole; // from the lights on, or only the portal's last growth
};

TEST_P(Sequences, ThePortalGrowsAndLoadsTheFirstHotspotsSceneAtRestWhateverItAsks)
{
    Scene("on.scn", {"Background=1", "BckFeatures=4", "Character=Ent_Neutral"});
    Scene("away.scn", {"Background=5", "BckFeatures=1", "Character=FirePrince"});
    const Landing cases[] = {
        {"same backdrop", "\\Data\\Scenery\\on.scn", 1, "Ent_Neutral", true},
        {"other backdrop", "\\Data\\Scenery\\away.scn", 5, "FirePrince", false},
        // No link: the scene starts again, with the gate at rest.
        {"no link", "none", 1, "Adam_Neutral", false},
    };
    for (const Landing& c : cases) {
        SCOPED_TRACE(c.name);
        SetBackdrop(14);
        GateScene(c.scene);
        if (!c.whole) {
            // Fully open, its counter at the end of the wait.
            SpecialFeatureEnabled = 3;
            ES = 1;
            LightEnabler = 460;
        }
        while (c.whole && SpecialFeatureEnabled == 2)
            Frame();
        if (c.whole) {
            ASSERT_EQ(LightEnabler, 360);
            // Up to full size by 0.025 per drawn frame, the counter waiting.
            int opening = 0;
            while (ES < 1) {
                Frame();
                opening++;
                ASSERT_EQ(LightEnabler, 360);
                ASSERT_LE(opening, 41);
            }
            EXPECT_GE(opening, 39);
            // Then the counter runs on to 460 with the portal at full size...
            const float full = ES;
            for (int frame = 361; frame <= 460; frame++) {
                Frame();
                ASSERT_EQ(LightEnabler, frame);
                ASSERT_EQ(ES, full);
            }
        }
        // ...after which it grows by 0.4 a frame, and at 20 the next scene loads.
        int rush = 0;
        while (SpecialFeatureEnabled == 3) {
            const float before = ES;
            Frame();
            rush++;
            ASSERT_LE(rush, 48);
            if (rush < 48) {
                ASSERT_NEAR(ES, before + 0.4f, 1e-3f);
            }
        }
        EXPECT_EQ(rush, 48);
        EXPECT_EQ(currentState, gsStory);
        EXPECT_EQ(Backdrop_Type, c.backdrop);
        EXPECT_EQ(SpecialFeatureEnabled, 0);
        // At rest: no light, no portal, no further load.
        for (int i = 0; i < 30; i++)
            Frame();
        EXPECT_EQ(SpecialFeatureEnabled, 0);
        EXPECT_EQ(Character, c.character);
    }
    EXPECT_NE(Log().find("Scenery file could not be read: none"), std::string::npos);
}

TEST_P(Sequences, AnOpenPortalWaitsBehindTheMenuAndALevel)
{
    Scene("next.scn", {"Background=1", "Character=Ent_Neutral"});
    struct Case {
        GameState state;
        bool moves;
    };
    const Case cases[] = {{gsInGame, false}, {gsMenu, false}, {gsStory, true}, {gsSplash, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        SetBackdrop(14);
        GateScene("\\Data\\Scenery\\next.scn");
        UpdateBackdrop(1.0f);
        // Opening, and fully open and rushing.
        for (float es : {0.5f, 8.0f}) {
            SpecialFeatureEnabled = 3;
            ES = es;
            LightEnabler = 470;
            currentState = c.state;
            for (int i = 0; i < 10; i++) {
                UpdateBackdrop(Dt);
                Draw();
            }
            if (c.moves) {
                EXPECT_GT(ES, es);
            } else {
                EXPECT_EQ(ES, es);
                EXPECT_EQ(LightEnabler, 470);
                EXPECT_EQ(currentState, c.state);
                EXPECT_EQ(Character, "Adam_Neutral");
            }
        }
        // The rush goes on until the next scene in the states that show it.
        for (int i = 0; i < 60; i++) {
            UpdateBackdrop(Dt);
            Draw();
        }
        EXPECT_EQ(Character, c.moves ? "Ent_Neutral" : "Adam_Neutral");
        EXPECT_EQ(currentState, c.moves ? gsStory : c.state);
    }
}

// The mean colour difference of two frames over Adam's place beside the gate.
double AdamDifference(const std::vector<unsigned>& a, const std::vector<unsigned>& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); i++)
        for (int shift : {0, 8, 16})
            sum += std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF));
    return sum / double(a.size());
}

TEST_P(Sequences, AdamStaysInFlamesInTheLargeLayoutOnly)
{
    SetBackdrop(1);
    Backdrop_Alpha = 1;
    FinishedFadeIn = true;
    currentState = gsStory;
    for (float& a : StreakAlphas)
        a = 0; // no streak light over the picture
    // Adam's rectangle.
    const int x1 = W() / 2 + (Large() ? 112 : 92), y1 = Large() ? 180 : 120;
    const int x2 = W() / 2 + (Large() ? 282 : 232), y2 = Large() ? 630 : 491;
    auto adam = [&](int phase) {
        SpecialFeatureEnabled = phase;
        Draw();
        std::vector<unsigned> px;
        for (int y = y1 + 4; y < y2 - 4; y += 3)
            for (int x = x1 + 4; x < x2 - 4; x += 3)
                px.push_back(hge->Gfx_GetPixel(x, y));
        return px;
    };
    const std::vector<unsigned> none = adam(0), standing = adam(1);
    EXPECT_FALSE(WasFour);
    ASSERT_GT(AdamDifference(none, standing), 20.0) << "Adam is not drawn in his place";
    const std::vector<unsigned> burning = adam(4);
    ASSERT_GT(AdamDifference(standing, burning), 10.0) << "Adam in flames looks like Adam";
    EXPECT_EQ(WasFour, Large());
    adam(5);
    EXPECT_EQ(WasFour, Large());
    // Back in a phase with Adam: in flames in the large layout, himself in the
    // small one.
    for (int phase : {1, 2, 3}) {
        SCOPED_TRACE(phase);
        const std::vector<unsigned> later = adam(phase);
        const std::vector<unsigned>& expected = Large() ? burning : standing;
        EXPECT_LT(AdamDifference(later, expected), AdamDifference(later, Large() ? standing : burning) / 4);
    }
    // A backdrop change ends the latch.
    SetBackdrop(1);
    Backdrop_Alpha = 1;
    EXPECT_FALSE(WasFour);
    EXPECT_LT(AdamDifference(adam(1), standing), 2.0);
}

// ------------------------------------------------------------ the finale

struct Flight {
    const char* name;
    bool large;
    int phase;
    float fromX, fromY; // where the fireball is (0, 0: not launched)
    float dt;
    float x, y; // where it is after the frame
    int phaseAfter;
};

TEST_P(Sequences, FireballsFlyFromTheirCreaturesAndStopExactlyOnTheirTargets)
{
    const float c = float(W() / 2);
    const float h = float(H());
    // clang-format off
    const Flight flights[] = {
        // The first fireball from the left creature down onto the forest.
        {"first launches",         true,  1, 0, 0,     0.1f,  c - 195 - 15, 222, 1},
        {"first passes its y",     true,  1, 0, 0,     1.45f, c - 195 - 217.5f, 248, 1},
        {"first lands",            true,  1, 0, 0,     100,   0, 0, 2},
        {"first flies on",         true,  1, 0, 170,   0.1f,  0, 172, 1},
        {"first launches (small)", false, 1, 0, 0,     0.1f,  250 - 14, 167, 1},
        {"first passes its y (small)", false, 1, 400, 180, 1, 260, 190, 1},
        {"first lands (small)",    false, 1, 0, 0,     100,   0, 0, 2},
        // A coordinate still 0 launches alone in the small layout.
        {"first half-launched (small)", false, 1, 0, 170, 0.1f, 250 - 14, 172, 1},
        // The second from the right creature down through the ground.
        {"second launches",        true,  3, 0, 0,     0.1f,  c - 52 + 12.5f, 255, 3},
        {"second passes its y",    true,  3, 100, 220, 2,     350, h, 3},
        {"second lands",           true,  3, 0, 0,     100,   0, 0, 4},
        {"second launches (small)", false, 3, 0, 0,    0.1f,  359 + 12.5f, 200, 3},
        {"second passes its y (small)", false, 3, 100, 220, 2, 350, h, 3},
        {"second lands (small)",   false, 3, 0, 0,     100,   0, 0, 4},
    };
    // clang-format on
    for (const Flight& f : flights) {
        if (f.large != Large())
            continue;
        SCOPED_TRACE(f.name);
        Finale(f.phase);
        ProjectileX = f.fromX;
        ProjectileY = f.fromY;
        CurrentExploFrame = 77;
        P_Manager->KillAll();
        FinaleSequenceStep(f.dt);
        EXPECT_FLOAT_EQ(ProjectileX, f.x);
        EXPECT_FLOAT_EQ(ProjectileY, f.y);
        EXPECT_EQ(SpecialFeatureEnabled, f.phaseAfter);
        // A trail of one explosion for the first, three for the second.
        EXPECT_EQ(P_Manager->GetSystemCount(), f.phase == 1 ? 1 : 3);
        // A landing starts the explosion from its first frame.
        EXPECT_EQ(CurrentExploFrame, f.phaseAfter != f.phase ? 0 : 77);
    }
}

TEST_P(Sequences, TheSecondFireballOpensTheCavesLoopLoudAndSoundsTheBomb)
{
    for (float volume : {0.5f, 0.0f}) {
        SCOPED_TRACE(volume);
        SetSoundVolume = volume;
        Env.reset();
        EnvSndOn = false;
        Finale(3);
        Park(sfxBombExplo);
        UpdateBackdrop(100);
        ASSERT_EQ(SpecialFeatureEnabled, 4);
        EXPECT_EQ(EnvPath, "\\Audio\\Sounds\\IceCave_Loop.ogg");
        EXPECT_TRUE(EnvSndOn);
        if (volume > 0) {
            ASSERT_TRUE(Env);
            EXPECT_TRUE(Env->isPlaying());
            EXPECT_FLOAT_EQ(Env->getVolume(), 4 * volume);
            EXPECT_EQ(CallsSincePark(sfxBombExplo), 1);
        } else {
            EXPECT_FALSE(Env && Env->isPlaying());
            EXPECT_EQ(CallsSincePark(sfxBombExplo), 0);
        }
    }
}

struct Blast {
    int phase;
    int pace;       // drawn frames per picture
    int frames;     // drawn frames in all
    int fallsAfter; // the frame after which the phase is 5 (0: never)
};

TEST_P(Sequences, ExplosionsRunTheirFramesAdditiveAndTheSecondStartsTheFall)
{
    const Blast blasts[] = {{2, 2, 60, 0}, {4, 3, 90, 56}};
    for (const Blast& b : blasts) {
        SCOPED_TRACE(b.phase);
        Finale(b.phase);
        CurrentExploFrame = 0;
        for (int frame = 1; frame <= b.frames + 20; frame++) {
            SCOPED_TRACE(frame);
            Draw();
            ASSERT_EQ(CurrentExploFrame, std::min(frame, b.frames));
            if (frame <= b.frames) {
                ASSERT_EQ(P_Explo_Bomb->GetFrame(), (frame - 1) / b.pace);
            }
            ASSERT_EQ(SpecialFeatureEnabled, b.fallsAfter && frame >= b.fallsAfter ? 5 : b.phase);
        }
        EXPECT_EQ(P_Explo_Bomb->GetBlendMode(), BLEND_ALPHAADD);
        EXPECT_EQ(P_Explo_Bomb->GetFrame(), 29);
    }
}

TEST_P(Sequences, TheForestFallsOffTheScreenAndTheStoneGroundGrows)
{
    Finale(5);
    CurrentExploFrame = 90; // the explosion is over
    const int step = Large() ? 30 : 20, floor = Large() ? -768 : -600;
    const float zoom = Large() ? 2.0f : 1.0f;
    const int frames = (-floor + step - 1) / step; // 26 or 30
    for (int frame = 1; frame <= frames; frame++) {
        Draw();
        ASSERT_EQ(FallY, std::max(-step * frame, floor)) << frame;
        ASSERT_EQ(Zoom, 0.0f) << frame;
    }
    EXPECT_EQ(FallY, floor);
    // From the next frame on the ground grows, without end.
    for (int frame = 1; frame <= 200; frame++)
        Draw();
    EXPECT_EQ(FallY, floor);
    EXPECT_FLOAT_EQ(Zoom, 200 * zoom);
    EXPECT_EQ(SpecialFeatureEnabled, 5);
}

struct Award {
    const char* name;
    bool timed;
    bool player;
    bool flag; // UnlockedRelaxed afterwards
    bool saved;
};

TEST_P(Sequences, TheRelaxedTrophyIsSetAndSavedInEveryFinalFrameOfTimedPlayOnly)
{
    // Without a player first: nobody is current yet.
    const Award cases[] = {
        {"timed, no player", true, false, true, false},
        {"timed", true, true, true, true},
        {"relaxed", false, true, false, false},
    };
    for (const Award& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.player)
            Player();
        UnlockedRelaxed = false;
        IsTimedMode = c.timed;
        currentState = gsStory;
        const std::vector<std::string> filesBefore = SaveFiles();
        const std::string before = c.player ? ReadSave("Ann.ini") : "";
        // The fireball phases and the first explosion never save.
        for (int phase : {0, 1, 2, 3}) {
            Finale(phase);
            PuzzleCurrentLvl = 40 + phase;
            UpdateBackdrop(Dt);
            Draw();
            EXPECT_FALSE(UnlockedRelaxed) << phase;
        }
        if (c.player) {
            EXPECT_EQ(ReadSave("Ann.ini"), before);
        }
        // Phases 4 and 5 save in every drawn frame.
        Finale(4);
        CurrentExploFrame = 0;
        for (int frame = 1; frame <= 100; frame++) {
            PuzzleCurrentLvl = frame;
            Draw();
            if (c.saved && frame % 10 == 0) {
                const auto progress = Keys("Ann.ini", "PROFILE");
                EXPECT_EQ(progress.at("PCL"), std::to_string(frame)) << frame;
                EXPECT_EQ(progress.at("T_R"), "1") << frame;
            }
        }
        EXPECT_EQ(SpecialFeatureEnabled, 5);
        EXPECT_EQ(UnlockedRelaxed, c.flag);
        EXPECT_EQ(SaveFiles(), filesBefore);
        if (c.player && !c.saved) {
            EXPECT_EQ(ReadSave("Ann.ini"), before);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, Sequences, ::testing::Values(Screen{1280, 720}, Screen{800, 600}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.W) + "x" + std::to_string(info.param.H);
                         });

} // namespace

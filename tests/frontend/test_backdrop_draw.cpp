// The backdrops as drawn, in both layouts: every location's picture at fixed
// screen points against the picture's own pixels (right half, offset, crop),
// the grey behind a level, the fade-in alpha, the glow and the book at full
// strength, the light streaks, the shaking clearing and the black screens.
#include "test_backdrop_fixture.h"

#include <cmath>

using namespace backdrop_test;

namespace {

class BackdropDrawing : public BackdropScreen {
protected:
    void Show(int id, int phase = 0)
    {
        SetBackdrop(id);
        SpecialFeatureEnabled = phase;
        Backdrop_Alpha = 1.0f;
        for (float& a : StreakAlphas)
            a = 0.0f; // additive at alpha 0: no light added
    }
    void LoadHalves(int id)
    {
        const HalfFiles f = LocationFiles(id);
        ASSERT_TRUE(halves[0].Load(f.left)) << f.left;
        ASSERT_TRUE(halves[1].Load(f.right)) << f.right;
    }
    // How many grid points of the last frame show the picture, times grey,
    // moved by (dx, dy); points off the picture count when black.
    int PointsShowingPicture(float grey, float dx = 0, float dy = 0, int maxX = 1 << 30)
    {
        int matching = 0;
        for (auto [x, y] : DetailPoints(halves)) {
            if (x >= maxX)
                continue;
            int half, tx, ty;
            const unsigned c = Pixel(x, y);
            if (!PictureTexel(x, y, half, tx, ty, dx, dy))
                matching += Brightness(c) == 0;
            else
                matching += MatchesTexel(c, halves[half], tx, ty, grey);
        }
        return matching;
    }
    int GridCount(int maxX = 1 << 30)
    {
        int n = 0;
        for (auto [x, y] : DetailPoints(halves))
            n += x < maxX;
        return n;
    }
    Texels halves[2];
};

const float Grey = 191.0f / 255.0f; // 0.75 as a packed colour

TEST_P(BackdropDrawing, EveryLocationShowsItsPictureInTheLayout)
{
    for (int id = 1; id <= 12; id++) {
        SCOPED_TRACE(id);
        LoadHalves(id);
        Show(id);
        DrawFrame();
        EXPECT_EQ(PointsShowingPicture(1.0f), GridCount());
        // The same test fails for a picture moved sideways.
        EXPECT_LT(PointsShowingPicture(1.0f, 12, 0), GridCount() * 3 / 4);
    }
    // The finale's left half (the cliff and the fire creatures stand on the
    // right and in the middle).
    LoadHalves(13);
    Show(13);
    DrawFrame();
    const int leftOfCreatures = W() / 2 - (Large() ? 330 : 260);
    EXPECT_EQ(PointsShowingPicture(1.0f, 0, 0, leftOfCreatures), GridCount(leftOfCreatures));
}

TEST_P(BackdropDrawing, ThreeOutdoorBackdropsAreGreyExactlyDuringALevel)
{
    const GameState states[] = {gsMenu, gsInGame, gsStory, gsSplash};
    for (int id : {1, 10, 12, 2, 11, 4}) {
        LoadHalves(id);
        for (GameState s : states) {
            SCOPED_TRACE(std::to_string(id) + " in state " + std::to_string(int(s)));
            Show(id);
            currentState = s;
            DrawFrame();
            const bool grey = s == gsInGame && (id == 1 || id == 10 || id == 12);
            // Bugs may cover a point or two.
            EXPECT_GE(PointsShowingPicture(grey ? Grey : 1.0f), GridCount() - 3);
            EXPECT_LT(PointsShowingPicture(grey ? 1.0f : Grey), GridCount() / 2);
        }
    }
}

TEST_P(BackdropDrawing, ThePictureFadesInWhileGlowAndBookStayFull)
{
    LoadHalves(3);
    Show(3);
    Backdrop_Alpha = 0.5f;
    DrawFrame();
    EXPECT_EQ(PointsShowingPicture(128.0f / 255.0f), GridCount());

    // The burning book of the ice archives: the same pixels at any fade.
    SetBackdrop(5);
    SpecialFeatureEnabled = 1;
    UpdateBackdrop(1.0f / 60);
    ASSERT_TRUE(PlayedAnim);
    const int bx = W() / 2, by = Large() ? 368 : 288;
    auto bookArea = [&] {
        std::vector<unsigned> px;
        for (int y = by - 20; y <= by + 20; y += 4)
            for (int x = bx - 20; x <= bx + 20; x += 4)
                px.push_back(Pixel(x, y));
        return px;
    };
    Backdrop_Alpha = 1.0f;
    DrawFrame();
    const std::vector<unsigned> full = bookArea();
    Backdrop_Alpha = 0.3f;
    DrawFrame();
    const std::vector<unsigned> faded = bookArea();
    SpecialFeatureEnabled = 0;
    Backdrop_Alpha = 1.0f;
    DrawFrame();
    const std::vector<unsigned> noBook = bookArea();
    int same = 0, book = 0;
    for (size_t i = 0; i < full.size(); i++) {
        same += ColourDistance(full[i], faded[i]) <= 6;
        book += ColourDistance(full[i], noBook[i]) > 30;
    }
    // The book covers most of the area at full strength at either fade...
    EXPECT_GE(same, int(full.size()) * 3 / 4);
    // ...and is not there without the phase.
    EXPECT_GE(book, int(full.size()) / 2);

    // The ice glow adds the same light over an invisible and a faded picture.
    const int gx = Large() ? W() / 2 - 89 : 331, gy = Large() ? 447 : 347;
    auto glowLight = [&](float alpha) {
        std::vector<int> added;
        for (int phase : {1, 0}) {
            Show(2, phase);
            Backdrop_Alpha = alpha;
            DrawFrame();
            for (int d = -40; d <= 40; d += 20)
                added.push_back(Brightness(Pixel(gx + d, gy + d / 2)));
        }
        std::vector<int> light;
        for (size_t i = 0; i < added.size() / 2; i++)
            light.push_back(added[i] - added[i + added.size() / 2]);
        return light;
    };
    const std::vector<int> overBlack = glowLight(0.0f), overFaded = glowLight(0.3f);
    // Over the invisible picture the glow still shines at its own strength,
    // and over the faded one it adds light too.
    int lit = 0, added = 0;
    for (size_t i = 0; i < overBlack.size(); i++) {
        lit += overBlack[i] > 60;
        added += overFaded[i] > 10;
    }
    EXPECT_GE(lit, 3);
    EXPECT_GE(added, 3);
}

TEST_P(BackdropDrawing, TheGateHasFourStreaksInTheLargeLayoutAndThreeInTheSmall)
{
    const int left[4] = {W() / 2 - 428, W() / 2 - 384, W() / 2 - 256, W() / 2 - 128};
    const int right[4] = {W() / 2 + H() - 448, W() / 2 + H() - 384, W() / 2 + H() - 256, W() / 2 + H() - 128};
    for (int n = 0; n < 4; n++) {
        SCOPED_TRACE(n + 1);
        Show(1);
        Backdrop_Alpha = 0.0f; // the picture invisible: only the streak's light shows
        StreakAlphas[n] = 1.0f;
        BugParticles->Stop(true);
        DrawFrame();
        int lit = 0, outside = 0;
        for (int y = 0; y < H(); y += 4)
            for (int x = 0; x < W(); x += 4) {
                const bool on = Brightness(Pixel(x, y)) > 0;
                const bool inRect = x >= left[n] && x < right[n];
                lit += on && inRect;
                outside += on && !inRect;
            }
        EXPECT_EQ(outside, 0);
        if (n == 0 && !Large())
            EXPECT_EQ(lit, 0);
        else
            EXPECT_GT(lit, 50);
    }
}

TEST_P(BackdropDrawing, TheClearingShakesInPhaseOne)
{
    LoadHalves(11);
    // rx, ry = 8, 8: the copy sits 4 pixels right of and below the picture.
    Show(11, 1);
    BugParticles->Stop(true);
    hge->Random_Script({8, 8});
    DrawFrame();
    EXPECT_GE(PointsShowingPicture(1.0f, 4, 4), GridCount() - 2);
    EXPECT_LT(PointsShowingPicture(1.0f), GridCount() * 3 / 4);
    // rx, ry = 0, 0: 4 pixels left and up.
    hge->Random_Script({0, 0});
    DrawFrame();
    EXPECT_GE(PointsShowingPicture(1.0f, -4, -4), GridCount() - 2);
    // Phase 0 is still.
    Show(11, 0);
    BugParticles->Stop(true);
    DrawFrame();
    EXPECT_EQ(PointsShowingPicture(1.0f), GridCount());
}

TEST_P(BackdropDrawing, BlackScreensForBackdropFourteenAndUnknownIds)
{
    for (int id : {14, 0, 15, -3}) {
        SCOPED_TRACE(id);
        SetBackdrop(id);
        UpdateBackdrop(1.0f);
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0xFFFF0000);
        DrawBackdrop();
        hge->Gfx_EndScene();
        for (auto [x, y] : GridPoints())
            EXPECT_EQ(Pixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
    }
}

TEST_P(BackdropDrawing, TheIceBridgeShowsInPhaseTwoAtItsAlpha)
{
    const int gx = Large() ? W() / 2 - 89 : 331, gy = Large() ? 447 : 347;
    std::vector<std::pair<int, int>> points;
    for (auto [x, y] : GridPoints(40, 30))
        if (std::hypot(x - gx, y - gy) > 110) // away from the glow of phase 1
            points.push_back({x, y});
    auto frame = [&](int phase, float bridge) {
        Show(2, phase);
        BridgeAlpha = bridge;
        DrawFrame();
        std::vector<unsigned> px;
        for (auto [x, y] : points)
            px.push_back(Pixel(x, y));
        return px;
    };
    const std::vector<unsigned> plain = frame(0, 1.0f);
    EXPECT_EQ(frame(2, 0.0f), plain);
    EXPECT_EQ(frame(1, 1.0f), plain); // the bridge is a phase-2 extra only
    const std::vector<unsigned> shown = frame(2, 1.0f);
    int changed = 0;
    for (size_t i = 0; i < plain.size(); i++)
        changed += shown[i] != plain[i];
    EXPECT_GT(changed, 8);
}

INSTANTIATE_TEST_SUITE_P(Screen, BackdropDrawing,
                         ::testing::Values(Layout{1280, 720}, Layout{1024, 768}, Layout{800, 600}), LayoutName);

} // namespace

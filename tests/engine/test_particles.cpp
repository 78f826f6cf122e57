// Particle systems and managers: the description's format, firing and
// re-firing, emission rate and caps, stopping, drawing with the sprite, and
// the manager's retirement of finished systems.
#include "particles.h"

#include "RendererFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Still particles that live long: they stay where they were emitted.
const char* kStill = "emission=100\n"
                     "lifetime=0.05\n"
                     "particle_life=10 10\n"
                     "speed=0 0\n"
                     "color_start=1 0 0 1\n"
                     "color_end=1 0 0 1\n";

// Runs particle systems and the manager with fixed time steps, then checks live counts and, after
// a render, single pixels. A test writes a description to the scratch folder with Psi, builds a
// system from that file and the shared dot sprite, starts it with FireAt and advances it with
// Update. The dot is a 4x4 block with its hot spot in the middle, so a particle of size 1 covers
// two pixels either side of its point. Expected counts are mostly emission rate times elapsed
// time. Pixels are read before the scene is ended.
class ParticleTest : public mwt_test::RendererFixture {
protected:
    void SetUp() override
    {
        if (!StartEngine(100, 100))
            return;
        dot = std::make_unique<hgeSprite>(0, 0, 0, 4, 4);
        dot->SetHotSpot(2, 2);
    }
    void TearDown() override
    {
        // The sprite is freed first, while the engine is still up.
        dot.reset();
        RendererFixture::TearDown();
    }
    std::string Psi(const std::string& name, const std::string& text) { return dir.Write(name, text); }
    // Alpha is forced to opaque, so the checks compare colour alone.
    DWORD Px(int x, int y) { return hge->Gfx_GetPixel(x, y) | 0xFF000000; }

    mwt_test::TempDir dir;
    std::unique_ptr<hgeSprite> dot;
};

MWT_RENDERER_TESTS(ParticleTest);

// The text starts with a byte order mark and mixes line ends and spaces. Angles are given in
// degrees and stored as radians. A bad line leaves the earlier value alone: after speed=7 the
// range is still 40 to 120, and after emission=-5 the rate is still 60.
TEST(ParticleDescription, KeysUnitsAndBadInput)
{
    hgeParticleSystemInfo info;
    std::string text = "\xEF\xBB\xBF# bugs\r\n"
                       "emission=60\r\n"
                       "lifetime=0.2\n"
                       "particle_life=0.4 0.8\n"
                       "direction=90\n"
                       " spread = 360 \n"
                       "relative=1\n"
                       "speed=40 120\n"
                       "gravity=5 6\n"
                       "radial_accel=-1 2\n"
                       "tangential_accel=3 4\n"
                       "size=1.5 0.2 0.1\n"
                       "spin=180 0 0.5\n"
                       "color_start=1 0.5 0.25 1\n"
                       "color_end=0 0 0 0\n"
                       "color_var=0.3\n"
                       "alpha_var=0.4\n"
                       "speed=7\n"          // too few numbers: ignored
                       "gravity=x y\n"      // not numbers: ignored
                       "emission=-5\n"      // out of range: ignored
                       "sprite=P_Hint\n"    // unknown key
                       "#lifetime=9\n"
                       "no pair here\n";
    ASSERT_TRUE(hgeParseParticleInfo(text.data(), text.size(), info));
    const float deg = 3.14159265f / 180;
    EXPECT_EQ(info.emission, 60);
    EXPECT_FLOAT_EQ(info.lifetime, 0.2f);
    EXPECT_FLOAT_EQ(info.particleLifeMin, 0.4f);
    EXPECT_FLOAT_EQ(info.particleLifeMax, 0.8f);
    EXPECT_FLOAT_EQ(info.direction, 90 * deg);
    EXPECT_FLOAT_EQ(info.spread, 360 * deg);
    EXPECT_TRUE(info.relative);
    EXPECT_FLOAT_EQ(info.speedMin, 40);
    EXPECT_FLOAT_EQ(info.speedMax, 120);
    EXPECT_FLOAT_EQ(info.gravityMin, 5);
    EXPECT_FLOAT_EQ(info.gravityMax, 6);
    EXPECT_FLOAT_EQ(info.radialAccelMin, -1);
    EXPECT_FLOAT_EQ(info.tangentialAccelMax, 4);
    EXPECT_FLOAT_EQ(info.sizeStart, 1.5f);
    EXPECT_FLOAT_EQ(info.sizeEnd, 0.2f);
    EXPECT_FLOAT_EQ(info.sizeVar, 0.1f);
    EXPECT_FLOAT_EQ(info.spinStart, 180 * deg);
    EXPECT_FLOAT_EQ(info.spinVar, 0.5f);
    EXPECT_TRUE(info.colorStart == hgeColorRGB(1, 0.5f, 0.25f, 1));
    EXPECT_TRUE(info.colorEnd == hgeColorRGB(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(info.colorVar, 0.3f);
    EXPECT_FLOAT_EQ(info.alphaVar, 0.4f);

    // Neither an unknown key nor a known key with an unusable value counts as a description, so
    // the parser returns false and emission keeps its 0.
    hgeParticleSystemInfo none;
    std::string junk = "# nothing usable\nfoo=bar\nemission=lots\n";
    EXPECT_FALSE(hgeParseParticleInfo(junk.data(), junk.size(), none));
    EXPECT_EQ(none.emission, 0);
}

TEST_P(ParticleTest, NewAndMissingSystemsEmitNothing)
{
    hgeParticleSystem unfired(Psi("Sel_Particle.psi", kStill).c_str(), dot.get());
    hgeParticleSystem missing((dir.Path() + "/Nothing.psi").c_str(), dot.get());
    hgeParticleSystem junk(Psi("Junk.psi", "not a description\n").c_str(), dot.get());
    // Firing must have no effect on a system whose file is missing or unusable. The valid one
    // stays empty for another reason: it is never fired.
    missing.FireAt(50, 50);
    junk.FireAt(50, 50);
    for (int i = 0; i < 30; ++i) {
        unfired.Update(1.0f / 60);
        missing.Update(1.0f / 60);
        junk.Update(1.0f / 60);
    }
    EXPECT_EQ(unfired.GetParticlesAlive(), 0);
    EXPECT_EQ(missing.GetParticlesAlive(), 0);
    EXPECT_EQ(junk.GetParticlesAlive(), 0);
    EXPECT_EQ(unfired.info.sprite, dot.get());
    EXPECT_EQ(missing.info.sprite, dot.get());
}

TEST_P(ParticleTest, RefiringKeepsLiveParticlesWhereTheyAre)
{
    hgeParticleSystem ps(Psi("Still.psi", kStill).c_str(), dot.get());
    // At 100 a second, 0.05 s yields 5 particles and also uses up the lifetime. The age of -2
    // marks the stopped emitter.
    ps.FireAt(20, 20);
    ps.Update(0.05f); // five particles, then the emitter stops
    EXPECT_EQ(ps.GetParticlesAlive(), 5);
    EXPECT_EQ(ps.GetAge(), -2.0f);
    ps.Update(0.05f);
    EXPECT_EQ(ps.GetParticlesAlive(), 5);

    ps.FireAt(70, 60); // a stopped emitter jumps there
    // The new firing grants another 0.05 s, so 5 more join the first 5, which live for 10 s.
    ps.Update(0.05f);
    EXPECT_EQ(ps.GetParticlesAlive(), 10);

    ASSERT_TRUE(hge->Gfx_BeginScene());
    ps.Render();
    EXPECT_EQ(Px(20, 20), 0xFFFF0000u); // the first burst stayed
    EXPECT_EQ(Px(70, 60), 0xFFFF0000u);
    // Halfway between (20, 20) and (70, 60): an emitter that slid to its new place would leave
    // particles along this line.
    EXPECT_EQ(Px(45, 40), 0xFF000000u); // nothing between the two points
    hge->Gfx_EndScene();
    EXPECT_EQ(dot->GetColor(), 0xFFFFFFFFu); // the sprite's own colour is restored

    // Re-firing a running emitter adds to the particles alive.
    hgeParticleSystem stream(Psi("Stream.psi", "emission=60\nlifetime=-1\nparticle_life=10 10\n").c_str(), dot.get());
    stream.FireAt(10, 10);
    for (int i = 0; i < 30; ++i) {
        // One particle a step at 60 a second, so 30 steps give 30 if no firing clears the earlier
        // ones.
        stream.Update(1.0f / 60);
        stream.FireAt(10.0f + i, 10);
    }
    EXPECT_EQ(stream.GetParticlesAlive(), 30);
}

TEST_P(ParticleTest, EmissionRateCapAndParticleLife)
{
    hgeParticleSystem ps(Psi("Rate.psi", "emission=30\nlifetime=-1\nparticle_life=0.5 0.5\n").c_str(), dot.get());
    ps.FireAt(50, 50);
    EXPECT_EQ(ps.GetAge(), -1.0f);
    // Half a particle a frame, fired again every frame (as the bug swarm is):
    // the fractions still add up.
    for (int i = 0; i < 12; ++i) {
        // 30 a second over 1/60 s is 0.5 particles, and 12 steps make 6. If FireAt dropped the
        // fraction, the count would stay at 0.
        ps.Update(1.0f / 60);
        ps.FireAt(50, 50);
    }
    EXPECT_EQ(ps.GetParticlesAlive(), 6);
    ps.Stop();
    // The oldest particle is about 0.17 s old here, so after 0.3 s it is still under its 0.5 s.
    // The next 0.3 s takes even the newest past it.
    ps.Update(0.3f);
    EXPECT_EQ(ps.GetParticlesAlive(), 6); // stopped: no new ones, the old ones live on
    ps.Update(0.3f);
    EXPECT_EQ(ps.GetParticlesAlive(), 0); // past their half second
    EXPECT_TRUE(ps.IsFinished());

    hgeParticleSystem flood(Psi("Flood.psi", "emission=100000\nparticle_life=5 5\n").c_str(), dot.get());
    flood.FireAt(50, 50);
    // Each step asks for 10000 particles; the count must stop at MaxParticles.
    flood.Update(0.1f);
    flood.Update(0.1f);
    EXPECT_EQ(flood.GetParticlesAlive(), hgeParticleSystem::MaxParticles);
}

TEST_P(ParticleTest, StopWithKillRemovesEveryParticle)
{
    hgeParticleSystem ps(Psi("Bugs.psi", "emission=60\nlifetime=-1\nparticle_life=5 5\nspeed=10 20\nspread=360\n")
                             .c_str(),
                         dot.get());
    ps.FireAt(50, 50);
    for (int i = 0; i < 10; ++i)
        ps.Update(1.0f / 60);
    EXPECT_EQ(ps.GetParticlesAlive(), 10);
    ps.Stop(true);
    EXPECT_EQ(ps.GetParticlesAlive(), 0);
    // A further step shows that the emitter is stopped too, not just emptied.
    ps.Update(1.0f / 60);
    EXPECT_EQ(ps.GetParticlesAlive(), 0);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    ps.Render();
    EXPECT_EQ(Px(50, 50), 0xFF000000u);
    hge->Gfx_EndScene();
}

TEST_P(ParticleTest, ParticlesMoveAndUseTheSpriteHotSpotAndSize)
{
    // Straight right at 100 px/s, growing from 1 to 3 times the sprite.
    hgeParticleSystem ps(Psi("Move.psi", "emission=60\nlifetime=0\nparticle_life=2 2\nspeed=100 100\n"
                                         "direction=0\nsize=1 3 0\n")
                             .c_str(),
                         dot.get());
    ps.FireAt(20, 50);
    ps.Update(1.0f / 60); // one particle at the emitter
    ASSERT_EQ(ps.GetParticlesAlive(), 1);
    // Size runs from 1 to 3 over 2 s, so after 0.5 s it is 1 + 2 * 0.25 = 1.5. The 4-pixel sprite
    // becomes 6 pixels wide, covering 67 to 72 across and 47 to 52 down.
    for (int i = 0; i < 30; ++i)
        ps.Update(1.0f / 60); // half a second: 50 px right, size 1.5
    ASSERT_TRUE(hge->Gfx_BeginScene());
    ps.Render();
    // 6 x 6 centred on (70, 50).
    EXPECT_EQ(Px(70, 50), 0xFFFFFFFFu);
    EXPECT_EQ(Px(67, 47), 0xFFFFFFFFu);
    EXPECT_EQ(Px(72, 52), 0xFFFFFFFFu);
    EXPECT_EQ(Px(75, 50), 0xFF000000u);
    EXPECT_EQ(Px(20, 50), 0xFF000000u);
    hge->Gfx_EndScene();
}

TEST_P(ParticleTest, EffectsDoNotUseTheEngineRandomNumbers)
{
    hgeParticleSystem ps(Psi("Spray.psi", "emission=600\nlifetime=-1\nparticle_life=0.1 2\nspeed=10 90\n"
                                          "spread=360\nsize=1 0 1\n")
                             .c_str(),
                         dot.get());
    // Queues the results that Random_Int is to give. Speeds, sizes and lives vary in this effect,
    // and a draw from the engine's generator would use up queued numbers, so the first call below
    // would no longer return 4.
    hge->Random_Script({4, 7, 2});
    ps.FireAt(50, 50);
    for (int i = 0; i < 20; ++i)
        ps.Update(1.0f / 60);
    EXPECT_GT(ps.GetParticlesAlive(), 100);
    EXPECT_EQ(hge->Random_Int(0, 10), 4);
    EXPECT_EQ(hge->Random_Int(0, 10), 7);
    EXPECT_EQ(hge->Random_Int(0, 10), 2);
}

TEST_P(ParticleTest, ManagerRetiresFinishedSystems)
{
    hgeParticleSystem tmpl(Psi("Explo.psi", "emission=100\nlifetime=0.1\nparticle_life=0.2 0.2\n").c_str(),
                           dot.get());
    hgeParticleManager mgr;
    hgeParticleSystem* a = mgr.SpawnPS(&tmpl.info, 10, 10);
    hgeParticleSystem* b = mgr.SpawnPS(&tmpl.info, 80, 80);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(tmpl.GetParticlesAlive(), 0); // the template itself is not fired
    EXPECT_EQ(mgr.GetSystemCount(), 2);
    EXPECT_TRUE(mgr.IsPSAlive(a));
    mgr.Update(0.05f);
    EXPECT_EQ(a->GetParticlesAlive(), 5);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    mgr.Render();
    EXPECT_EQ(Px(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(Px(80, 80), 0xFFFFFFFFu);
    hge->Gfx_EndScene();

    // After this, b may be passed to IsPSAlive for comparison but must not be dereferenced.
    mgr.KillPS(b);
    EXPECT_FALSE(mgr.IsPSAlive(b));
    EXPECT_EQ(mgr.GetSystemCount(), 1);
    // Emitter stops at 0.1 s, its last particles die by 0.3 s.
    for (int i = 0; i < 4; ++i)
        mgr.Update(0.05f);
    // The clock stands at 0.25 s here and at 0.40 s after the next three steps. Both are well away
    // from the 0.3 s limit, so rounding cannot tip the result.
    EXPECT_TRUE(mgr.IsPSAlive(a));
    for (int i = 0; i < 3; ++i)
        mgr.Update(0.05f);
    EXPECT_FALSE(mgr.IsPSAlive(a));
    EXPECT_EQ(mgr.GetSystemCount(), 0);
    EXPECT_EQ(mgr.SpawnPS(nullptr, 0, 0), nullptr);
}

TEST_P(ParticleTest, ManagerKillAllAndCap)
{
    hgeParticleSystem cont(Psi("Snow.psi", "emission=60\nlifetime=-1\nparticle_life=10 10\n").c_str(), dot.get());
    hgeParticleManager mgr;
    mgr.SpawnPS(&cont.info, 90, 90); // the oldest, in a corner of its own
    // Starts at 1 because the system in the corner already counts, which fills the manager exactly
    // to its limit.
    for (int i = 1; i < hgeParticleManager::MaxSystems; ++i)
        mgr.SpawnPS(&cont.info, 10, 10);
    mgr.Update(1.0f / 60);
    EXPECT_EQ(mgr.GetSystemCount(), hgeParticleManager::MaxSystems);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    mgr.Render();
    EXPECT_EQ(Px(90, 90), 0xFFFFFFFFu);
    hge->Gfx_EndScene();

    // One more: the oldest makes room.
    hgeParticleSystem* newest = mgr.SpawnPS(&cont.info, 50, 10);
    EXPECT_EQ(mgr.GetSystemCount(), hgeParticleManager::MaxSystems);
    EXPECT_TRUE(mgr.IsPSAlive(newest));
    mgr.Update(1.0f / 60);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    mgr.Render();
    // The displaced system takes its particles with it at once, although they had nearly 10 s left
    // to live.
    EXPECT_EQ(Px(90, 90), 0xFF000000u);
    EXPECT_EQ(Px(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(Px(50, 10), 0xFFFFFFFFu);
    hge->Gfx_EndScene();

    // Continuous systems never finish by themselves.
    for (int i = 0; i < 60; ++i)
        mgr.Update(1.0f / 60);
    EXPECT_EQ(mgr.GetSystemCount(), hgeParticleManager::MaxSystems);
    mgr.KillAll();
    EXPECT_EQ(mgr.GetSystemCount(), 0);
    // The pointer is stale after KillAll; asking whether it is alive is still allowed and gives
    // false.
    EXPECT_FALSE(mgr.IsPSAlive(newest));
    // Updating and drawing an empty manager must work and leave the picture black.
    mgr.Update(1.0f / 60);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    mgr.Render();
    EXPECT_EQ(Px(10, 10), 0xFF000000u);
    hge->Gfx_EndScene();
}

} // namespace

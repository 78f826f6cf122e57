// The game's audio service on a silent device: the test pulls the mix and
// looks at the samples. Sound files are small Oggs written under a scratch
// working directory with the game's names.
#include "Audio.h"
#include "TestOgg.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace mwt_test;

namespace {

constexpr int Rate = 44100;

float Peak(const std::vector<float>& v)
{
    float m = 0;
    for (float x : v)
        m = std::max(m, std::fabs(x));
    return m;
}

// The relative game name as a path below a folder.
std::string Below(const std::string& dir, const std::string& gameName)
{
    std::string rel = gameName;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    return dir + rel;
}

class AudioService : public ::testing::Test {
protected:
    TempDir dir;
    std::string oldCwd = std::filesystem::current_path().string();
    static inline std::unique_ptr<TempDir> files; // made once, copied for every test

    static void SetUpTestSuite()
    {
        files = std::make_unique<TempDir>();
        const std::string& root = files->Path();
        // Effects: a ramp each, so the value tells the position.
        for (int id = 0; id < GameSoundCount; ++id)
            MakeRamp(Below(root, GameSoundFiles[id]), Rate / 2, Rate);
        // Streams: sines of a known height.
        MakeSine(Below(root, "\\Audio\\MainMenu.ogg"), Rate, Rate, 441.0, 0.5f);
        MakeSine(Below(root, "\\Audio\\Music\\Earth.ogg"), Rate, Rate, 441.0, 0.5f);
        MakeSine(Below(root, "\\Audio\\Sounds\\Nature_Loop.ogg"), Rate, Rate, 441.0, 0.2f);
        MakeSine(Below(root, "\\Audio\\Sounds\\IceCave_Loop.ogg"), Rate, Rate, 441.0, 0.2f);
        MakeSine(Below(root, "\\Audio\\Voice\\Scene_00.ogg"), Rate / 2, Rate, 441.0, 0.5f);
    }
    static void TearDownTestSuite() { files.reset(); }

    void SetUp() override
    {
        std::filesystem::copy(files->Path(), dir.Path(), std::filesystem::copy_options::recursive);
        for (int id = 0; id < GameSoundCount; ++id)
            ASSERT_TRUE(std::filesystem::exists(Below(dir.Path(), GameSoundFiles[id])));
        std::filesystem::current_path(dir.Path());

        device = snd::OpenSilentDevice(Rate);
        SetMusicVolume = 0.8f;
        SetSoundVolume = 1.0f;
        MusicVolume = 0;
        EnvSndOn = true;
    }

    void TearDown() override
    {
        ReleaseAudio();
        std::filesystem::current_path(oldCwd);
        SetMusicVolume = SetSoundVolume = MusicVolume = 0;
    }

    std::vector<float> Mix(int frames) { return MixLeft(device, frames); }
};

TEST_F(AudioService, EffectsLoadWholeAndPlayByNumber)
{
    // One file missing: only its slot stays empty.
    std::filesystem::remove(Below(dir.Path(), GameSoundFiles[9]));
    LoadSnd();
    for (int id = 0; id < GameSoundCount; ++id) {
        ASSERT_NE(GameSoundSlot(id), nullptr);
        if (id == 9) {
            EXPECT_FALSE(*GameSoundSlot(id));
        } else {
            ASSERT_TRUE(*GameSoundSlot(id)) << id;
            EXPECT_FALSE((*GameSoundSlot(id))->isStreamed());
        }
    }
    EXPECT_EQ(GameSoundSlot(6), &BombExplo);
    EXPECT_EQ(GameSoundSlot(17), &Match5);
    EXPECT_EQ(GameSoundSlot(18), nullptr);
    EXPECT_EQ(GameSoundSlot(-1), nullptr);

    PlayGameSound(9); // empty slot: nothing
    PlayGameSound(18);
    PlayGameSound(-1);
    EXPECT_EQ(device->PlayingCount(), 0);

    // The power-up-ready signal: three at once.
    PlayGameSound(11);
    PlayGameSound(15);
    PlayGameSound(5);
    EXPECT_EQ(device->PlayingCount(), 3);
    EXPECT_TRUE(Earth_CannotMove->isPlaying() && Air_CannotMove->isPlaying() && PowerUp->isPlaying());
}

TEST_F(AudioService, ARepeatedEffectRestartsAtTheSoundVolume)
{
    LoadSnd();
    SetSoundVolume = 0.5f;
    PlayGameSound(6);
    std::vector<float> fresh = Mix(2000);
    EXPECT_FLOAT_EQ(BombExplo->getVolume(), 0.5f);
    Mix(8000);
    // Two calls in one frame: one sound, from the second call.
    PlayGameSound(6);
    PlayGameSound(6);
    std::vector<float> again = Mix(2000);
    EXPECT_EQ(device->PlayingCount(), 1);
    for (size_t i = 0; i < again.size(); ++i)
        ASSERT_NEAR(again[i], fresh[i], 1e-6);
    EXPECT_NEAR(again[100], 0.5f * RampValue(100, Rate / 2), 0.03);

    // An effect that ended by itself plays from its start again.
    Mix(Rate);
    EXPECT_FALSE(BombExplo->isPlaying());
    PlayGameSound(6);
    std::vector<float> third = Mix(2000);
    for (size_t i = 0; i < third.size(); ++i)
        ASSERT_NEAR(third[i], fresh[i], 1e-6);

    // Sound off: nothing plays.
    Mix(Rate);
    SetSoundVolume = 0;
    PlayGameSound(6);
    PlayGameSound(0);
    EXPECT_EQ(device->PlayingCount(), 0);
}

TEST_F(AudioService, MusicOpensLoopedAndFadesFromZero)
{
    Mus = "\\Audio\\MainMenu.ogg";
    SetCurrentMusic(Mus, true);
    ASSERT_TRUE(Music);
    EXPECT_TRUE(Music->isStreamed());
    EXPECT_TRUE(Music->isPlaying());
    EXPECT_TRUE(Music->getRepeat());
    EXPECT_EQ(Music->getVolume(), 0.0f);
    EXPECT_EQ(MusicVolume, 0.0f);
    EXPECT_EQ(Peak(Mix(2000)), 0.0f);

    // A level's music: at the music volume at once; the old stream is let go.
    std::weak_ptr<snd::OutputStream> menu = Music;
    MusicVolume = 0.8f;
    SetCurrentMusic("\\Audio\\Music\\Earth.ogg", false);
    ASSERT_TRUE(Music);
    EXPECT_TRUE(menu.expired());
    EXPECT_FLOAT_EQ(Music->getVolume(), 0.8f);
    EXPECT_FLOAT_EQ(MusicVolume, 0.8f);
    EXPECT_NEAR(Peak(Mix(4410)), 0.4f, 0.03f);
    // Looped: still going after more than its length.
    Mix(Rate * 3 / 2);
    EXPECT_TRUE(Music->isPlaying());

    // Music off: nothing is opened and the stream in the slot is left as it was.
    std::weak_ptr<snd::OutputStream> earth = Music;
    SetMusicVolume = 0;
    SetCurrentMusic("\\Audio\\MainMenu.ogg", true);
    EXPECT_EQ(Music, earth.lock());
    EXPECT_TRUE(Music->isPlaying());
    EXPECT_FLOAT_EQ(MusicVolume, 0.8f);

    // A missing file, or no name at all: the slot is empty.
    SetMusicVolume = 0.8f;
    SetCurrentMusic("\\Audio\\Music\\NoSuch.ogg", true);
    EXPECT_FALSE(Music);
    EXPECT_TRUE(earth.expired());
    SetCurrentMusic("", true);
    EXPECT_FALSE(Music);
    EXPECT_EQ(device->PlayingCount(), 0);
}

TEST_F(AudioService, MusicVolumeSetDirectlyStaysPlaying)
{
    SetMusicVolume = 0.6f;
    SetCurrentMusic("\\Audio\\Music\\Earth.ogg", false);
    ASSERT_TRUE(Music);
    MusicVolume = 0.3f; // somewhere in a fade
    SetMusicVolumeDirectly(0);
    EXPECT_TRUE(Music->isPlaying());
    EXPECT_EQ(Peak(Mix(4410)), 0.0f);
    EXPECT_FLOAT_EQ(MusicVolume, 0.6f); // the fade leaves it alone now
    // Lowered under a voice line; a negative value is silence.
    SetMusicVolumeDirectly(0.2f);
    EXPECT_NEAR(Peak(Mix(4410)), 0.1f, 0.01f);
    SetMusicVolumeDirectly(-0.1f);
    EXPECT_EQ(Peak(Mix(4410)), 0.0f);
    // The next music fades in from 0 again.
    SetCurrentMusic("\\Audio\\MainMenu.ogg", true);
    EXPECT_EQ(MusicVolume, 0.0f);
    EXPECT_EQ(Music->getVolume(), 0.0f);
    // Music off: no change.
    Music->setVolume(0.5f);
    SetMusicVolume = 0;
    SetMusicVolumeDirectly(0.1f);
    EXPECT_EQ(Music->getVolume(), 0.5f);
    EXPECT_EQ(MusicVolume, 0.0f);
}

TEST_F(AudioService, AmbientLoopAndFallSound)
{
    SetSoundVolume = 0.5f;
    EnvPath = "\\Audio\\Sounds\\Nature_Loop.ogg";
    SetCurrentEnvSound(EnvPath);
    ASSERT_TRUE(Env);
    EXPECT_TRUE(Env->isStreamed());
    EXPECT_TRUE(Env->getRepeat());
    EXPECT_TRUE(Env->isPlaying());
    EXPECT_NEAR(Peak(Mix(4410)), 0.1f, 0.01f);

    // The fall sound: four times the sound volume, clipped by the mix.
    SetCurrentFallSound("\\Audio\\Sounds\\IceCave_Loop.ogg");
    ASSERT_TRUE(Env);
    EXPECT_FLOAT_EQ(Env->getVolume(), 2.0f);
    EXPECT_NEAR(Peak(Mix(4410)), 0.4f, 0.03f);
    SetSoundVolume = 0.9f;
    SetCurrentFallSound("\\Audio\\Sounds\\IceCave_Loop.ogg");
    EXPECT_FLOAT_EQ(Env->getVolume(), 3.6f);
    EXPECT_NEAR(Peak(Mix(4410)), 0.72f, 0.05f);
}

TEST_F(AudioService, AmbientWithSoundOff)
{
    SetSoundVolume = 1;
    SetCurrentEnvSound("\\Audio\\Sounds\\Nature_Loop.ogg");
    ASSERT_TRUE(Env);
    std::weak_ptr<snd::OutputStream> nature = Env;
    StopEnvSound();
    EXPECT_FALSE(Env->isPlaying());
    Env->play();

    // Sound off: the running loop is paused, nothing new is opened.
    SetSoundVolume = 0;
    SetCurrentEnvSound("\\Audio\\Sounds\\IceCave_Loop.ogg");
    EXPECT_EQ(Env, nature.lock());
    EXPECT_FALSE(Env->isPlaying());
    Env->play();
    StopEnvSound(); // does nothing with the sound off
    EXPECT_TRUE(Env->isPlaying());

    // A missing ambient file empties the slot.
    SetSoundVolume = 1;
    SetCurrentEnvSound("\\Audio\\Sounds\\Missing_Loop.ogg");
    EXPECT_FALSE(Env);
    StopEnvSound();
}

TEST_F(AudioService, VoiceLinePlaysOnceAtFullVolume)
{
    SetSoundVolume = 0.1f;
    EXPECT_FALSE(IsVoicePlaying());
    StopVoiceFile(); // empty slot: nothing
    PlayAVoiceFile("\\Audio\\Voice\\Scene_00.ogg");
    ASSERT_TRUE(Voice);
    EXPECT_TRUE(Voice->isStreamed());
    EXPECT_FALSE(Voice->getRepeat());
    EXPECT_TRUE(IsVoicePlaying());
    EXPECT_NEAR(Peak(Mix(4410)), 0.5f, 0.03f); // full volume, not 0.1

    StopVoiceFile();
    EXPECT_FALSE(IsVoicePlaying());
    long pos = Voice->getPosition();
    EXPECT_NEAR(double(pos), 4410.0, 2.0); // paused where it was, not rewound
    Voice->play();
    Mix(Rate);
    EXPECT_FALSE(IsVoicePlaying()); // ended by itself

    // A new line replaces the old one; with the sound off nothing is opened
    // and a playing line is paused.
    PlayAVoiceFile("\\Audio\\Voice\\Scene_00.ogg");
    std::weak_ptr<snd::OutputStream> line = Voice;
    SetSoundVolume = 0;
    PlayAVoiceFile("\\Audio\\Voice\\Scene_00.ogg");
    EXPECT_EQ(Voice, line.lock());
    EXPECT_FALSE(IsVoicePlaying());
    // A missing voice file empties the slot.
    SetSoundVolume = 1;
    PlayAVoiceFile("\\Audio\\Voice\\Missing.ogg");
    EXPECT_FALSE(Voice);
    EXPECT_FALSE(IsVoicePlaying());
}

TEST_F(AudioService, NamesAreResolvedAgainstTheWorkingDirectory)
{
    // The game's letter case need not match the disk's.
    std::filesystem::rename(Below(dir.Path(), "\\Audio\\Music\\Earth.ogg"),
                            Below(dir.Path(), "\\Audio\\Music\\earth.OGG"));
    SetCurrentMusic("\\Audio\\Music\\Earth.ogg", false);
    EXPECT_TRUE(Music);
    // The working directory is asked on every call.
    TempDir other;
    std::filesystem::current_path(other.Path());
    SetCurrentMusic("\\Audio\\MainMenu.ogg", false);
    EXPECT_FALSE(Music);
    std::filesystem::current_path(dir.Path());
    SetCurrentMusic("\\Audio\\MainMenu.ogg", false);
    EXPECT_TRUE(Music);
}

TEST_F(AudioService, NoDeviceMeansSilenceForTheRun)
{
    ReleaseAudio();
    SetMusicVolume = 0.8f;
    SetSoundVolume = 1;
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
        EXPECT_FALSE(OpenAudioDevice());
    }
    EXPECT_FALSE(device);
    EXPECT_EQ(SetMusicVolume, 0.0f);
    EXPECT_EQ(SetSoundVolume, 0.0f);
    LoadSnd();
    for (int id = 0; id < GameSoundCount; ++id)
        EXPECT_FALSE(*GameSoundSlot(id));
    // Even with volumes up again nothing can open without a device.
    SetMusicVolume = SetSoundVolume = 1;
    SetCurrentMusic("\\Audio\\MainMenu.ogg", true);
    SetCurrentEnvSound("\\Audio\\Sounds\\Nature_Loop.ogg");
    PlayAVoiceFile("\\Audio\\Voice\\Scene_00.ogg");
    PlayGameSound(3);
    EXPECT_FALSE(Music || Env || Voice);
    EXPECT_FALSE(IsVoicePlaying());
}

TEST_F(AudioService, RealDeviceOpensAndReleasesInOrder)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ReleaseAudio();
    ASSERT_TRUE(OpenAudioDevice());
    EXPECT_TRUE(device->HasOutput());
    EXPECT_FLOAT_EQ(SetMusicVolume, 0.8f);
    LoadSnd();
    SetCurrentMusic("\\Audio\\MainMenu.ogg", true);
    SetCurrentEnvSound("\\Audio\\Sounds\\Nature_Loop.ogg");
    PlayAVoiceFile("\\Audio\\Voice\\Scene_00.ogg");
    PlayGameSound(5);
    EXPECT_TRUE(Music && Env && Voice && PowerUp);
    std::weak_ptr<snd::AudioDevice> dev = device;
    std::weak_ptr<snd::OutputStream> music = Music;
    ReleaseAudio();
    EXPECT_TRUE(music.expired());
    EXPECT_TRUE(dev.expired());
    EXPECT_FALSE(Music || Env || Voice || PowerUp || device);
}

} // namespace

// The game's audio service (see Audio.h).
#include "Audio.h"

#include "hge.h"
#include "main.h"

// The order of these definitions is the order of release at exit, reversed:
// effects last to first, then ambient, voice, music, and the device last.
snd::AudioDevicePtr device;
snd::OutputStreamPtr Music;
snd::OutputStreamPtr Voice;
snd::OutputStreamPtr Env;
snd::OutputStreamPtr ExploSnd1;
snd::OutputStreamPtr ExploSnd2;
snd::OutputStreamPtr ExploSnd3;
snd::OutputStreamPtr CannotMove;
snd::OutputStreamPtr Alarm;
snd::OutputStreamPtr PowerUp;
snd::OutputStreamPtr BombExplo;
snd::OutputStreamPtr Electri;
snd::OutputStreamPtr Earth_ExploSnd1;
snd::OutputStreamPtr Earth_ExploSnd2;
snd::OutputStreamPtr Earth_ExploSnd3;
snd::OutputStreamPtr Earth_CannotMove;
snd::OutputStreamPtr Air_ExploSnd1;
snd::OutputStreamPtr Air_ExploSnd2;
snd::OutputStreamPtr Air_ExploSnd3;
snd::OutputStreamPtr Air_CannotMove;
snd::OutputStreamPtr Match4;
snd::OutputStreamPtr Match5;

// Both user volumes start at 0, so the tests for a volume above 0 below keep music, ambient sound
// and voice closed until a setting is stored here.
float SetMusicVolume = 0;
float SetSoundVolume = 0;
float MusicVolume = 0;

// SetCurrentMusic and the ambient routines open the path they are given and leave these two
// strings as they are.
std::string Mus;
std::string EnvPath;
bool EnvSndOn = true;

// The position in this table is the effect id, so its order must match the slots table in
// GameSoundSlot and the GameSoundId values. A missing entry would be a null pointer, which
// FullSoundPath turns into the bare working directory.
const char* const GameSoundFiles[GameSoundCount] = {
    "\\Audio\\Sounds\\IceXPlo_0.ogg",
    "\\Audio\\Sounds\\IceXPlo_1.ogg",
    "\\Audio\\Sounds\\IceXPlo_2.ogg",
    "\\Audio\\Sounds\\Ice_CannotMove.ogg",
    "\\Audio\\Sounds\\Alarm.ogg",
    "\\Audio\\Sounds\\Achievement.ogg",
    "\\Audio\\Sounds\\Explosion.ogg",
    "\\Audio\\Sounds\\Electricity.ogg",
    "\\Audio\\Sounds\\EarthXPlo_0.ogg",
    "\\Audio\\Sounds\\EarthXPlo_1.ogg",
    "\\Audio\\Sounds\\EarthXPlo_2.ogg",
    "\\Audio\\Sounds\\Earth_CannotMove.ogg",
    "\\Audio\\Sounds\\AirXPlo_0.ogg",
    "\\Audio\\Sounds\\AirXPlo_1.ogg",
    "\\Audio\\Sounds\\AirXPlo_2.ogg",
    "\\Audio\\Sounds\\Air_CannotMove.ogg",
    "\\Audio\\Sounds\\Match_4.ogg",
    "\\Audio\\Sounds\\Match_5.ogg",
};

snd::OutputStreamPtr* GameSoundSlot(int ID)
{
    // The table holds the addresses of the globals, not their streams, so it stays right when
    // LoadSnd fills the slots or ReleaseAudio empties them.
    static snd::OutputStreamPtr* const slots[GameSoundCount] = {
        &ExploSnd1, &ExploSnd2, &ExploSnd3, &CannotMove, &Alarm, &PowerUp,
        &BombExplo, &Electri, &Earth_ExploSnd1, &Earth_ExploSnd2, &Earth_ExploSnd3, &Earth_CannotMove,
        &Air_ExploSnd1, &Air_ExploSnd2, &Air_ExploSnd3, &Air_CannotMove, &Match4, &Match5,
    };
    if (ID < 0 || ID >= GameSoundCount)
        return nullptr;
    return slots[ID];
}

namespace {

// The working directory (asked afresh) followed by the game's relative name.
std::string FullSoundPath(const char* relative)
{
    // A null name becomes an empty one because a std::string cannot be built from a null pointer.
    return WorkingDirPath(relative ? relative : "");
}

// Opens a sound named by the game; null when it cannot be found or read.
snd::OutputStreamPtr OpenGameSound(const char* relative, bool streaming)
{
    if (!device)
        return nullptr;
    std::string path = ResolvePath(FullSoundPath(relative).c_str());
    if (path.empty())
        return nullptr;
    return snd::OpenSound(device, path.c_str(), streaming);
}

// Shared by the backdrop loop and the fall sound, which differ only in the volume they pass.
void OpenAmbient(const char* SoundPath, float volume)
{
    // The old loop is halted before the volume test, so it falls silent even when sound is off and
    // nothing replaces it.
    if (Env && Env->isPlaying())
        Env->stop();
    if (SetSoundVolume > 0) {
        // The assignment drops the previous stream even when the new file fails to open; Env is
        // then null.
        Env = OpenGameSound(SoundPath, true);
        if (Env) {
            Env->setRepeat(true);
            // Repeat and volume are set before play, so the loop is never heard at another level.
            Env->setVolume(volume);
            Env->play();
        }
    }
}

} // namespace

bool OpenAudioDevice()
{
    device = snd::OpenDevice();
    if (!device) {
        SetMusicVolume = 0;
        SetSoundVolume = 0;
    }
    return device != nullptr;
}

void LoadSnd()
{
    // One id indexes both the slot and the file table. A file that fails leaves its slot null,
    // which PlayGameSound skips. The device must be open before this runs, or every slot stays
    // empty.
    for (int id = 0; id < GameSoundCount; ++id)
        *GameSoundSlot(id) = OpenGameSound(GameSoundFiles[id], false);
}

void PlayGameSound(int ID)
{
    // Written as a negated test so that a NaN volume also counts as off.
    if (!(SetSoundVolume > 0))
        return;
    snd::OutputStreamPtr* slot = GameSoundSlot(ID);
    if (!slot || !*slot)
        return;
    snd::OutputStream& s = **slot;
    if (s.isPlaying()) {
        // stop alone only pauses. The reset here is the stream's own rewind, not the pointer's
        // release, and makes the effect start again from the beginning.
        s.stop();
        s.reset();
    }
    s.setVolume(SetSoundVolume);
    s.play();
}

void SetCurrentMusic(const char* MusicPath, bool ResetVolume)
{
    // Leaves before anything is touched, so with music off the slot and MusicVolume keep their
    // state.
    if (!(SetMusicVolume > 0))
        return;
    if (Music && Music->isPlaying())
        Music->stop();
    Music = OpenGameSound(MusicPath, true);
    if (ResetVolume)
        MusicVolume = 0;
    if (Music) {
        Music->setVolume(SetMusicVolume);
        Music->setRepeat(true);
        // Overrides the level set just above before playback begins, so a track that is to fade in
        // starts silent.
        if (ResetVolume)
            Music->setVolume(0);
        Music->play();
    }
}

void SetMusicVolumeDirectly(float Volume)
{
    if (!(SetMusicVolume > 0))
        return;
    if (Music)
        Music->setVolume(Volume);
    // Records the user's setting rather than Volume. With Volume 0.2 and a setting of 0.8 the
    // stream plays at 0.2 while MusicVolume reads 0.8, so the fade sees nothing left to do.
    MusicVolume = SetMusicVolume;
}

void SetCurrentEnvSound(const char* SoundPath)
{
    OpenAmbient(SoundPath, SetSoundVolume);
}

void SetCurrentFallSound(const char* SoundPath)
{
    // A sound volume of 0.5 asks for 2.0 here; at 0 the product is still 0 and OpenAmbient opens
    // nothing.
    OpenAmbient(SoundPath, 4 * SetSoundVolume);
}

void StopEnvSound()
{
    if (SetSoundVolume > 0 && Env)
        Env->stop();
}

void PlayAVoiceFile(const char* VoicePath)
{
    if (Voice && Voice->isPlaying())
        Voice->stop();
    if (SetSoundVolume > 0) {
        Voice = OpenGameSound(VoicePath, true);
        if (Voice)
            Voice->play();
    }
}

bool IsVoicePlaying()
{
    return Voice && Voice->isPlaying();
}

void StopVoiceFile()
{
    if (Voice && Voice->isPlaying())
        Voice->stop();
}

void ReleaseAudio()
{
    // These resets act on the smart pointers and drop the streams. The device goes last because
    // the streams were opened on it. Afterwards the globals are empty, so their destruction at
    // exit has nothing left to release.
    for (int id = GameSoundCount - 1; id >= 0; --id)
        GameSoundSlot(id)->reset();
    Env.reset();
    Voice.reset();
    Music.reset();
    device.reset();
}

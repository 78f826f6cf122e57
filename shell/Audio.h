// The game's audio service: one output device, three streamed slots (music,
// ambient loop, voice line) and 18 effects loaded whole and played by number.
// Everything that sounds goes through these routines.
//
// Two user volumes govern it all: SetMusicVolume for the music, SetSoundVolume
// for the effects, the ambient loop and the voice. A volume of 0 switches that
// channel off: nothing is opened or played on it (the effects are loaded at
// start all the same). An empty slot (no device, or a file that failed to
// open) makes every operation on it do nothing.
//
// Sound files are named relative to the working directory with a leading
// backslash ("\Audio\MainMenu.ogg"); the full path is the working directory,
// asked afresh on every call, followed by that name, resolved by ResolvePath.
//
// Lifetime: every audio global below is defined in Audio.cpp in the order
// device, Music, Voice, Env, the effects 0 to 17, so when the program's
// globals are destroyed after WinMain has returned (and the engine has shut
// down) they go in reverse: the effects from the last to the first, then the
// ambient, voice and music streams, the device last. WinMain therefore needs
// to do nothing at exit. ReleaseAudio() does the same release on demand.
//
// The per-frame music fade and ambient upkeep and the focus callbacks live in
// main.cpp; they work on the globals below directly.
#pragma once

#include "Sound.h"

#include <string>

// ------------------------------------------------------------ state

// The output device, opened once before the engine starts (OpenAudioDevice).
extern snd::AudioDevicePtr device;

// The three streamed slots. Opening a new file into a slot releases the old one.
extern snd::OutputStreamPtr Music; // looped music
extern snd::OutputStreamPtr Voice; // one-shot story voice line
extern snd::OutputStreamPtr Env;   // looped ambient sound of the backdrop

// The 18 effects, ids 0 to 17 (PlayGameSound).
extern snd::OutputStreamPtr ExploSnd1;        // 0  Ice explosion
extern snd::OutputStreamPtr ExploSnd2;        // 1  Ice explosion
extern snd::OutputStreamPtr ExploSnd3;        // 2  Ice explosion
extern snd::OutputStreamPtr CannotMove;       // 3  Ice "cannot move"
extern snd::OutputStreamPtr Alarm;            // 4  time running out
extern snd::OutputStreamPtr PowerUp;          // 5  achievement
extern snd::OutputStreamPtr BombExplo;        // 6  bomb explosion
extern snd::OutputStreamPtr Electri;          // 7  electricity
extern snd::OutputStreamPtr Earth_ExploSnd1;  // 8  Earth explosion
extern snd::OutputStreamPtr Earth_ExploSnd2;  // 9  Earth explosion
extern snd::OutputStreamPtr Earth_ExploSnd3;  // 10 Earth explosion
extern snd::OutputStreamPtr Earth_CannotMove; // 11 Earth "cannot move"
extern snd::OutputStreamPtr Air_ExploSnd1;    // 12 Air explosion
extern snd::OutputStreamPtr Air_ExploSnd2;    // 13 Air explosion
extern snd::OutputStreamPtr Air_ExploSnd3;    // 14 Air explosion
extern snd::OutputStreamPtr Air_CannotMove;   // 15 Air "cannot move"
extern snd::OutputStreamPtr Match4;           // 16 a match of four
extern snd::OutputStreamPtr Match5;           // 17 a match of five

// The effect ids for PlayGameSound. Each theme has three explosions (played
// at random) and a "cannot move" sound.
enum GameSoundId {
    sfxIceExplo1 = 0,
    sfxIceExplo2 = 1,
    sfxIceExplo3 = 2,
    sfxIceCannotMove = 3,
    sfxAlarm = 4,
    sfxAchievement = 5,
    sfxBombExplo = 6,
    sfxElectricity = 7,
    sfxEarthExplo1 = 8,
    sfxEarthExplo2 = 9,
    sfxEarthExplo3 = 10,
    sfxEarthCannotMove = 11,
    sfxAirExplo1 = 12,
    sfxAirExplo2 = 13,
    sfxAirExplo3 = 14,
    sfxAirCannotMove = 15,
    sfxMatch4 = 16,
    sfxMatch5 = 17,
};

const int GameSoundCount = 18;
// The effect files by id, relative to the working directory.
extern const char* const GameSoundFiles[GameSoundCount];
// The effect slot of an id 0 to 17 (null for any other id).
snd::OutputStreamPtr* GameSoundSlot(int ID);

// The user's volumes (0 to 1, 0 = off), read from the configuration at start
// and changed by the options window; MusicVolume is the volume last applied to
// the music stream by the fade.
extern float SetMusicVolume;
extern float SetSoundVolume;
extern float MusicVolume;

// The current music path and ambient path, relative to the working directory
// (the service's own copies). The upkeep reopens them while their channel is
// on and no stream is open.
extern std::string Mus;
extern std::string EnvPath;
// The current backdrop has an ambient loop; while false the upkeep and the
// focus callbacks leave the ambient stream alone.
extern bool EnvSndOn;

// ------------------------------------------------------------ operations

// Opens the default output device into `device`. When there is none, both
// user volumes become 0 for the run, so nothing is ever opened or played.
// Returns whether a device was opened. Called by WinMain before the engine
// is initiated.
bool OpenAudioDevice();

// Opens the 18 effect files, loaded whole, into their slots. Called once in
// the start-up load; it does not look at the volumes.
void LoadSnd();

// Plays effect ID (0 to 17) from its start at the sound volume; a second call
// while it plays cuts the first one off. Nothing for other ids or at volume 0.
void PlayGameSound(int ID);

// Opens MusicPath streamed into Music, looped, at the music volume, and plays
// it; with ResetVolume it starts at 0 (MusicVolume = 0) and the frame's fade
// brings it up. Does nothing while the music volume is 0.
void SetCurrentMusic(const char* MusicPath, bool ResetVolume);
inline void SetCurrentMusic(const std::string& MusicPath, bool ResetVolume) { SetCurrentMusic(MusicPath.c_str(), ResetVolume); }

// Sets the music stream's volume to Volume and MusicVolume = SetMusicVolume,
// so the fade leaves it there until the music is set again or the user changes
// the music volume. Does nothing while the music volume is 0.
void SetMusicVolumeDirectly(float Volume);

// Pauses the running ambient loop, then, while sound is on, opens SoundPath
// streamed into Env, looped, at the sound volume, and plays it.
void SetCurrentEnvSound(const char* SoundPath);
inline void SetCurrentEnvSound(const std::string& SoundPath) { SetCurrentEnvSound(SoundPath.c_str()); }

// As SetCurrentEnvSound, at four times the sound volume (not clamped; the mix
// clips). The upkeep brings the volume back in the next frame while EnvSndOn.
void SetCurrentFallSound(const char* SoundPath);
inline void SetCurrentFallSound(const std::string& SoundPath) { SetCurrentFallSound(SoundPath.c_str()); }

// Pauses the ambient stream (while sound is on).
void StopEnvSound();

// Pauses a running voice line, then, while sound is on, opens VoicePath
// streamed into Voice and plays it once, at full volume whatever the sound
// volume is.
void PlayAVoiceFile(const char* VoicePath);
inline void PlayAVoiceFile(const std::string& VoicePath) { PlayAVoiceFile(VoicePath.c_str()); }

// True while a voice line is open and playing (false once paused or ended).
bool IsVoicePlaying();

// Pauses the voice line if it is playing; it stays open where it was.
void StopVoiceFile();

// Releases every audio object now, in the exit order: the effects from the
// last to the first, the ambient, voice and music streams, the device last.
void ReleaseAudio();

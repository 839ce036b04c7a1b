#pragma once
#include <QString>

// Playback of the wave files of the spoken amount due. The voice prompt plays
// its sounds one after the other on a thread of its own, so every call here
// may come from any thread and returns only when its sound has ended.

// Where the sounds go: the ALSA player (alsa_player.h) by default, a recording
// stand-in in tests.
class SoundSeam {
  public:
    virtual ~SoundSeam() = default;
    // Plays the wave file at `path` to its end.
    virtual void playFile(const QString& path) = 0;
    // Ends a sound that is still playing; nothing when none is.
    virtual void stop() = 0;
};

// Installs a seam (nullptr: the ALSA player on the "default" device again);
// returns the one it replaces. Install while nothing is playing.
SoundSeam* SetSoundSeam(SoundSeam* seam);

// Through the installed seam.
void PlaySoundFile(const QString& path);
void StopSound();

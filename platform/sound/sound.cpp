/*
 * Forwards play and stop calls to one process-wide seam, held in an atomic so any thread may read
 * it; with none installed, an AlsaPlayer built on first use serves.
 */
#include "platform/sound/sound.h"

#include <atomic>

#include "platform/sound/alsa_player.h"

namespace {

std::atomic<SoundSeam*>& InstalledSeam() {
    static std::atomic<SoundSeam*> seam{nullptr};
    return seam;
}

SoundSeam& CurrentSeam() {
    if (SoundSeam* seam = InstalledSeam().load()) return *seam;
    static AlsaPlayer player;
    return player;
}

}  // namespace

SoundSeam* SetSoundSeam(SoundSeam* seam) { return InstalledSeam().exchange(seam); }

void PlaySoundFile(const QString& path) { CurrentSeam().playFile(path); }

void StopSound() { CurrentSeam().stop(); }

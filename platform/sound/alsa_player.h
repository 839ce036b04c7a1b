#pragma once
#include <QByteArray>
#include <QString>
#include <atomic>
#include <optional>

#include "platform/sound/sound.h"

// The PCM samples of a wave file, interleaved as the file holds them.
struct WaveSound {
    int channels = 1;
    int sampleRate = 8000;
    int bitsPerSample = 16;  // 8 (unsigned), 16, 24 or 32 (signed, little-endian)
    QByteArray samples;

    int frameBytes() const { return channels * (bitsPerSample / 8); }
    qint64 frameCount() const { return frameBytes() > 0 ? samples.size() / frameBytes() : 0; }
};

// A RIFF wave file of uncompressed PCM samples; nullopt when the file is
// missing, unreadable or of another kind.
std::optional<WaveSound> ReadWaveFile(const QString& path);

// What plays in place of a file that cannot be played: a short soft tone of
// our own (0.15 s, 16-bit mono).
WaveSound FallbackTone();

// Plays wave files synchronously on an ALSA device. A device that cannot be
// opened, or refuses the file's format, plays nothing and says nothing: the
// till works the same without a sound card.
class AlsaPlayer : public SoundSeam {
  public:
    explicit AlsaPlayer(const QString& device = QStringLiteral("default"));

    enum class Outcome {
        File,      // the file was played
        Tone,      // the file could not be read: the fallback tone was played
        NoDevice,  // nothing was played
    };
    struct Result {
        Outcome outcome = Outcome::NoDevice;
        qint64 framesPlayed = 0;
    };
    // Plays the file (or the tone) to its end, or until stop().
    Result play(const QString& path);

    void playFile(const QString& path) override { play(path); }
    // The sound that is playing ends after the block being written.
    void stop() override { ++stopCount_; }

  private:
    Result playSound(const WaveSound& sound, Outcome played);

    QString device_;
    std::atomic<quint64> stopCount_{0};
};

#pragma once
// The recording stand-in for sound playback: every file "played" is recorded
// at once instead. A test can hold one play until a condition holds, to look
// at the voice while it speaks. Defined here in full, so only the test
// programs that use it need the sound library.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtEndian>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/sound/sound.h"

// Writes a PCM wave file of `frames` frames of a rising ramp; false when it
// cannot be written. `extraChunk` puts an odd-sized chunk before the samples,
// as some writers do.
inline bool WriteTestWave(const QString& path, int frames, int channels = 1, int bits = 16,
                          int rate = 8000, bool extraChunk = false) {
    const int frameBytes = channels * bits / 8;
    QByteArray samples(frames * frameBytes, '\0');
    for (int i = 0; i < samples.size(); ++i) samples[i] = static_cast<char>(i % 97);
    auto u16 = [](QByteArray& b, quint16 v) {
        char c[2];
        qToLittleEndian(v, c);
        b.append(c, 2);
    };
    auto u32 = [](QByteArray& b, quint32 v) {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    };
    QByteArray body("WAVE");
    body.append("fmt ");
    u32(body, 16);
    u16(body, 1);
    u16(body, static_cast<quint16>(channels));
    u32(body, static_cast<quint32>(rate));
    u32(body, static_cast<quint32>(rate * frameBytes));
    u16(body, static_cast<quint16>(frameBytes));
    u16(body, static_cast<quint16>(bits));
    if (extraChunk) {
        body.append("LIST");
        u32(body, 3);
        body.append("abc", 3);
        body.append('\0');  // the pad byte of an odd chunk
    }
    body.append("data");
    u32(body, static_cast<quint32>(samples.size()));
    body.append(samples);
    QByteArray file("RIFF");
    u32(file, static_cast<quint32>(body.size()));
    file.append(body);
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
}

class RecordingSound : public SoundSeam {
  public:
    RecordingSound() : previous_(SetSoundSeam(this)) {}
    ~RecordingSound() override { SetSoundSeam(previous_); }
    RecordingSound(const RecordingSound&) = delete;
    RecordingSound& operator=(const RecordingSound&) = delete;

    // The play with this index (0 = the first) returns only once `release`
    // gives true (checked every millisecond; after 10 s it gives up).
    void holdAt(int index, std::function<bool()> release) {
        std::lock_guard<std::mutex> lock(mutex_);
        holdIndex_ = index;
        release_ = std::move(release);
    }

    // The paths played so far, in order.
    QStringList played() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return played_;
    }
    // Their file names only.
    QStringList playedNames() const {
        QStringList names;
        for (const QString& path : played()) names << QFileInfo(path).fileName();
        return names;
    }
    int stops() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return stops_;
    }
    // Waits (at most 10 s) until `count` plays have begun.
    bool waitForPlays(int count) const {
        for (int i = 0; i < 10000; ++i) {
            if (played().size() >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    void playFile(const QString& path) override {
        std::function<bool()> release;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (played_.size() == holdIndex_) release = release_;
            played_ << QDir::cleanPath(path);
        }
        if (!release) return;
        for (int i = 0; i < 10000 && !release(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() override {
        std::lock_guard<std::mutex> lock(mutex_);
        ++stops_;
    }

  private:
    SoundSeam* previous_;
    mutable std::mutex mutex_;
    QStringList played_;
    int stops_ = 0;
    qsizetype holdIndex_ = -1;
    std::function<bool()> release_;
};

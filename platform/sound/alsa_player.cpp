/*
 * Loads a wave file into memory, or synthesises a short tone when that fails, and plays the
 * samples on an ALSA device in the calling thread. ReadWaveFile accepts only sample sizes that
 * AlsaFormat can map, and playSound relies on that. playSound writes the sound in blocks and
 * compares the stop counter with the value it read at its start, which is how stop() on another
 * thread ends it. Each sound opens and closes its own device handle.
 */
#include "platform/sound/alsa_player.h"

#include <alsa/asoundlib.h>

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstdarg>
#include <mutex>
#include <numbers>

namespace {

constexpr quint16 kPcmFormat = 1;
constexpr quint16 kExtensibleFormat = 0xFFFE;
constexpr unsigned kLatencyMicroseconds = 100000;
// Bounds how much is written between two looks at the stop counter: 1024 frames are 0.128 s at
// 8000 Hz.
constexpr snd_pcm_uframes_t kBlockFrames = 1024;

// ALSA reports a missing device on stderr by default; a till without a sound
// card is normal, so its messages are dropped.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaOnce() {
    static std::once_flag once;
    // The handler is process-wide, so one installation serves however many players are built.
    std::call_once(once, [] { snd_lib_error_set_handler(QuietAlsaErrors); });
}

quint16 U16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 U32(const char* p) { return qFromLittleEndian<quint32>(p); }

// nullopt doubles as the test for an unsupported sample size. 24-bit samples are the packed
// three-byte kind, matching frameBytes(), which counts 3 bytes for each.
std::optional<snd_pcm_format_t> AlsaFormat(int bitsPerSample) {
    switch (bitsPerSample) {
        case 8:
            return SND_PCM_FORMAT_U8;
        case 16:
            return SND_PCM_FORMAT_S16_LE;
        case 24:
            return SND_PCM_FORMAT_S24_3LE;
        case 32:
            return SND_PCM_FORMAT_S32_LE;
        default:
            return std::nullopt;
    }
}

// Closes the device on every way out.
struct OpenPcm {
    snd_pcm_t* pcm = nullptr;
    ~OpenPcm() {
        if (pcm) snd_pcm_close(pcm);
    }
};

}  // namespace

std::optional<WaveSound> ReadWaveFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;

    std::optional<WaveSound> sound;
    bool haveFormat = false;
    // Chunks start after the 12-byte RIFF header. A 16-byte "fmt " chunk there has its body at 20
    // and the next chunk at 12 + 8 + 16 = 36.
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = U32(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        // A writer that streamed the file may leave the size open: take what is there.
        const qsizetype available = std::min<qsizetype>(size, bytes.size() - body);
        if (id == "fmt " && available >= 16) {
            const char* f = bytes.constData() + body;
            const quint16 format = U16(f);
            WaveSound s;
            s.channels = U16(f + 2);
            s.sampleRate = static_cast<int>(U32(f + 4));
            s.bitsPerSample = U16(f + 14);
            bool pcm = format == kPcmFormat;
            // The extensible header keeps the real format code in the sub-format field at offset
            // 24, so 26 bytes must be present; a shorter one is refused.
            if (format == kExtensibleFormat && available >= 26) pcm = U16(f + 24) == kPcmFormat;
            if (!pcm || s.channels < 1 || s.sampleRate < 1 || !AlsaFormat(s.bitsPerSample))
                return std::nullopt;
            sound = s;
            haveFormat = true;
        } else if (id == "data") {
            // Without the format the samples cannot be divided into frames, so "fmt " has to come
            // first.
            if (!haveFormat) return std::nullopt;
            sound->samples = bytes.mid(body, available);
            // Drops a partial last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame, become 2
            // frames or 8 bytes.
            sound->samples.truncate(sound->frameCount() * sound->frameBytes());
            return sound;
        }
        at = body + size + (size % 2);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

WaveSound FallbackTone() {
    WaveSound tone;
    tone.channels = 1;
    tone.sampleRate = 8000;
    tone.bitsPerSample = 16;
    constexpr int frames = 1200;  // 0.15 s
    constexpr int fade = 200;
    constexpr double frequency = 880;
    tone.samples.resize(frames * 2);
    for (int i = 0; i < frames; ++i) {
        // Ramps up over the first 200 frames and down over the last 200 so the tone does not
        // click: 0 at frame 0, 0.5 at 100, 1 from 200 to 1000, 0.5 again at 1100.
        const double envelope = std::min({1.0, i / double(fade), (frames - i) / double(fade)});
        const double value =
            0.25 * envelope * std::sin(2 * std::numbers::pi * frequency * i / tone.sampleRate);
        qToLittleEndian<qint16>(static_cast<qint16>(std::lround(value * 32767)),
                                tone.samples.data() + 2 * i);
    }
    return tone;
}

AlsaPlayer::AlsaPlayer(const QString& device) : device_(device) { SilenceAlsaOnce(); }

AlsaPlayer::Result AlsaPlayer::play(const QString& path) {
    if (std::optional<WaveSound> sound = ReadWaveFile(path))
        return playSound(*sound, Outcome::File);
    return playSound(FallbackTone(), Outcome::Tone);
}

AlsaPlayer::Result AlsaPlayer::playSound(const WaveSound& sound, Outcome played) {
    // Any change from this value means stop() was called during this sound. A counter needs no
    // reset, so one stop ends a sound without affecting the next.
    const quint64 stopsAtStart = stopCount_.load();
    OpenPcm open;
    if (snd_pcm_open(&open.pcm, device_.toLocal8Bit().constData(), SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return {};
    // The dereference holds because ReadWaveFile refuses sizes AlsaFormat does not know and the
    // tone is 16-bit. The 1 lets ALSA resample when the card lacks the file's rate.
    if (snd_pcm_set_params(open.pcm, *AlsaFormat(sound.bitsPerSample),
                           SND_PCM_ACCESS_RW_INTERLEAVED, static_cast<unsigned>(sound.channels),
                           static_cast<unsigned>(sound.sampleRate), 1, kLatencyMicroseconds) < 0)
        return {};

    const qint64 total = sound.frameCount();
    qint64 written = 0;
    while (written < total) {
        if (stopCount_.load() != stopsAtStart) {
            // Discards what is still queued instead of playing it out, so the returned count can
            // exceed the frames actually heard.
            snd_pcm_drop(open.pcm);
            return {played, written};
        }
        const auto block = static_cast<snd_pcm_uframes_t>(
            std::min<qint64>(static_cast<qint64>(kBlockFrames), total - written));
        const snd_pcm_sframes_t n = snd_pcm_writei(
            open.pcm, sound.samples.constData() + written * sound.frameBytes(), block);
        // The device may take fewer frames than offered; the next block starts after those it
        // took. After a recovered error, such as an underrun, written is unchanged and the same
        // block is tried again.
        if (n >= 0) {
            written += n;
        } else if (snd_pcm_recover(open.pcm, static_cast<int>(n), 1) < 0) {
            break;  // the device went away: the rest of the sound is dropped
        }
    }
    // Waits until the queued frames have sounded; closing the device straight away could cut off
    // the end.
    snd_pcm_drain(open.pcm);
    return {played, written};
}

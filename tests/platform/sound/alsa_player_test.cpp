#include "platform/sound/alsa_player.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/recording_sound.h"

namespace {

// GoogleTest builds a new fixture for each test, so each gets its own folder, which QTemporaryDir
// removes at the end; files of the same name in two tests cannot collide.
class AlsaPlayerTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QTemporaryDir folder;
};

TEST_F(AlsaPlayerTest, ReadsTheSamplesOfPcmWaveFiles) {
    // Without further arguments the file is mono, 16 bit, 8000 Hz, as the first case below
    // expects. The count is in frames, one sample for each channel, so 300 frames of 8-bit stereo
    // take 600 bytes.
    ASSERT_TRUE(WriteTestWave(path("mono16.wav"), 800));
    ASSERT_TRUE(WriteTestWave(path("stereo8.wav"), 300, 2, 8, 11025));
    ASSERT_TRUE(WriteTestWave(path("listed.wav"), 50, 1, 16, 22050, true));
    const struct {
        const char* file;
        int channels;
        int bits;
        int rate;
        qint64 frames;
    } cases[] = {
        {"mono16.wav", 1, 16, 8000, 800},
        {"stereo8.wav", 2, 8, 11025, 300},
        {"listed.wav", 1, 16, 22050, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::optional<WaveSound> wave = ReadWaveFile(path(c.file));
        ASSERT_TRUE(wave.has_value());
        EXPECT_EQ(wave->channels, c.channels);
        EXPECT_EQ(wave->bitsPerSample, c.bits);
        EXPECT_EQ(wave->sampleRate, c.rate);
        EXPECT_EQ(wave->frameCount(), c.frames);
        // Byte 5 of the written samples has the value 5, so reading from a wrong offset, with
        // header bytes in front, would show here even when the counts are right.
        EXPECT_EQ(wave->samples.at(5), char(5)) << "the samples start after the header";
    }
}

TEST_F(AlsaPlayerTest, AFileThatIsNoPcmWaveCannotBeRead) {
    ASSERT_TRUE(WriteTestWave(path("ok.wav"), 100));
    QFile ok(path("ok.wav"));
    ASSERT_TRUE(ok.open(QIODevice::ReadOnly));
    const QByteArray good = ok.readAll();

    // ASSERT_TRUE returns from the lambda alone, not from the test, and requires it to return
    // void. The file is closed, and its bytes flushed, when f goes out of scope, before
    // ReadWaveFile opens it.
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    QByteArray floatFormat = good;
    // The format tag follows the 12-byte RIFF header and the 8-byte "fmt " chunk header, hence
    // offset 20. PCM has 1 there; the rest of the file stays valid, so the tag alone must cause
    // the refusal.
    floatFormat[20] = 3;  // IEEE float samples
    write("float.wav", floatFormat);
    write("text.wav", "just some text, not a sound");
    write("cut.wav", good.left(30));  // the header ends inside "fmt "
    write("empty.wav", {});
    // "missing.wav" is deliberately never written, so a file that cannot be opened must also give
    // an empty result.
    for (const char* name : {"float.wav", "text.wav", "cut.wav", "empty.wav", "missing.wav"}) {
        EXPECT_FALSE(ReadWaveFile(path(name)).has_value()) << name;
    }
}

TEST_F(AlsaPlayerTest, TheNullDevicePlaysAWaveToItsEndAndTheToneForAMissingFile) {
    // ALSA's "null" device needs no sound card.
    ASSERT_TRUE(WriteTestWave(path("ding.wav"), 4000));  // 0.5 s, several blocks
    AlsaPlayer player(QStringLiteral("null"));

    const AlsaPlayer::Result played = player.play(path("ding.wav"));
    EXPECT_EQ(played.outcome, AlsaPlayer::Outcome::File);
    // All 4000 frames must count, including a last block that may be only partly filled.
    EXPECT_EQ(played.framesPlayed, 4000);

    const AlsaPlayer::Result missing = player.play(path("壹.wav"));
    EXPECT_EQ(missing.outcome, AlsaPlayer::Outcome::Tone);
    EXPECT_EQ(missing.framesPlayed, FallbackTone().frameCount());
    // Without this check, an empty fallback tone would satisfy the comparison above with 0 == 0.
    EXPECT_GT(missing.framesPlayed, 0);
}

TEST_F(AlsaPlayerTest, ADeviceThatCannotBeOpenedPlaysNothing) {
    // The wave itself is readable, so only the device can be the cause of the result; the fallback
    // tone must not be reported either.
    ASSERT_TRUE(WriteTestWave(path("ding.wav"), 800));
    AlsaPlayer player(QStringLiteral("no_such_sound_device"));
    const AlsaPlayer::Result result = player.play(path("ding.wav"));
    EXPECT_EQ(result.outcome, AlsaPlayer::Outcome::NoDevice);
    EXPECT_EQ(result.framesPlayed, 0);
}

TEST_F(AlsaPlayerTest, TheSeamTakesTheSoundsWhileItIsInstalled) {
    const QString file = path("tc.wav");
    {
        RecordingSound sound;
        PlaySoundFile(file);
        StopSound();
        EXPECT_EQ(sound.played(), QStringList{file});
        EXPECT_EQ(sound.stops(), 1);
        {
            RecordingSound inner;
            PlaySoundFile(file);
            EXPECT_EQ(inner.played().size(), 1);
        }
        PlaySoundFile(file);
        EXPECT_EQ(sound.played().size(), 2) << "the outer stand-in is back";
    }
}

}  // namespace

#ifdef CLUB_MEDIA_DIR
namespace {

// The files the build spoke with espeak-ng, played on the "null" device.
TEST(MediaFilesTest, EverySoundOfTheSpokenAmountPlaysToItsEnd) {
    const QDir media(QStringLiteral(CLUB_MEDIA_DIR));
    // The marker file tells whether the build generated the sounds; without it the test is skipped
    // instead of failing on each missing file.
    if (!media.exists(QStringLiteral(".generated")))
        GTEST_SKIP() << "espeak-ng is not installed: the build spoke no sound files";
    AlsaPlayer player(QStringLiteral("null"));
    const QStringList names = {"tc", "qf", "零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌",
                               "玖", "拾", "佰", "仟", "万", "亿", "元", "角", "分", "整", "负"};
    for (const QString& name : names) {
        const QString file = media.filePath(name + QStringLiteral(".wav"));
        SCOPED_TRACE(file.toStdString());
        const std::optional<WaveSound> wave = ReadWaveFile(file);
        ASSERT_TRUE(wave.has_value());
        // The rate is frames per second, so a tenth of it is 0.1 s: at 22050 Hz more than 2205
        // frames are needed.
        EXPECT_GT(wave->frameCount(), wave->sampleRate / 10) << "at least 0.1 s of speech";
        const AlsaPlayer::Result result = player.play(file);
        // Checking the outcome matters because an unreadable file would still play something, the
        // fallback tone.
        EXPECT_EQ(result.outcome, AlsaPlayer::Outcome::File);
        EXPECT_EQ(result.framesPlayed, wave->frameCount());
    }
}

}  // namespace
#endif

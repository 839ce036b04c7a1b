/*
 * An amount due is turned into Chinese capital numerals and spoken as one sound file per character
 * after two opening sounds. A console starts the announcement on its own exclusive thread, which
 * refuses a second start while it runs. A pending flag drives the speech: it is checked between
 * sounds, so clearing it ends the prompt early, and it is false once the prompt is over. Stopping
 * background work clears the flag and waits for the thread, as the console's destruction must too.
 * Most tests record the sounds instead of playing them.
 */
#include "core/spoken_amount.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/exclusive_thread.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "platform/sound/alsa_player.h"
#include "support/database_fixture.h"
#include "support/recording_sound.h"
#include "support/window_seams.h"

namespace {

// Mode 0 writes money, mode 1 a plain number. Money is rounded to two decimals, so 12.346 becomes
// 12.35, 拾贰元叁角伍分, while mode 1 keeps 拾贰点叁肆陆. 整 is added only when neither 角 nor 分 follows, and a
// missing 角 is filled with 零, as in 1.05, 壹元零伍分. Below one yuan the 元 part is dropped: 0.05 is 伍分.
TEST(AmountToChineseCapitalsTest, MoneyAndPlainNumberWords) {
    const struct {
        int mode;
        double value;
        const char* words;
    } cases[] = {
        {0, 128, "壹佰贰拾捌元整"},
        {0, 128.5, "壹佰贰拾捌元伍角"},
        {0, 0.05, "伍分"},
        {0, 1.05, "壹元零伍分"},
        {0, 10, "拾元整"},
        {0, 0, "零元整"},
        {0, -3, "负叁元整"},
        {0, 1001, "壹仟零壹元整"},
        {0, 1010, "壹仟零壹拾元整"},
        {0, 11000, "壹万壹仟元整"},
        {0, 10010, "壹万零拾元整"},
        {0, 100001000, "壹亿零壹仟元整"},
        {0, 101000000, "壹亿零壹佰万元整"},
        {0, 105, "壹佰零伍元整"},
        {0, 110000, "拾壹万元整"},
        {0, 123456789, "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元整"},
        {0, 0.5, "伍角"},
        {0, -0.5, "负伍角"},
        {0, 100000005, "壹亿零伍元整"},
        {0, 100000000, "壹亿元整"},
        {0, 1e12, "壹万亿元整"},
        {0, 1100, "壹仟壹佰元整"},
        {0, 10.05, "拾元零伍分"},
        {0, 12.346, "拾贰元叁角伍分"},  // more than two decimals: rounded to two
        {0, 7.001, "柒元整"},
        {1, 128.5, "壹佰贰拾捌点伍"},
        {1, 0.05, "零点零伍"},
        {1, 12.346, "拾贰点叁肆陆"},
        {1, -3, "负叁"},
        {1, 20000, "贰万"},
    };
    RecordingPrompts prompts;
    for (const auto& c : cases) {
        EXPECT_EQ(AmountToChineseCapitals(c.mode, c.value), QString::fromUtf8(c.words))
            << "mode " << c.mode << ", " << c.value;
    }
    EXPECT_TRUE(prompts.empty());

    // Any valid mode above stays silent; an unknown one returns an empty text and shows an error
    // prompt.
    EXPECT_TRUE(AmountToChineseCapitals(2, 128).isEmpty());
    EXPECT_EQ(prompts.texts(), QStringList{"参数错误：选择转换类型参数值错误！"});
}

// Positions count from 1 and a Chinese character takes two bytes in GBK. In 壹元整, six bytes long,
// start 3 with count 2 covers bytes 3 and 4, which is 元. Start 7 lies past the end and returns the
// marker text, while start 0 behaves like 1.
TEST(MidTextTest, CountsInGbkBytes) {
    const struct {
        const char* text;
        int start;
        int count;
        const char* result;
    } cases[] = {
        {"壹元整", 1, 2, "壹"},
        {"壹元整", 3, 2, "元"},
        {"壹元整", 5, 9, "整"},  // fewer bytes when the text ends first
        {"壹元整", 1, 6, "壹元整"},
        {"壹元整", 7, 2, "ERROR_OVERSTRING"},
        {"a壹b", 2, 2, "壹"},
        {"a壹b", 4, 1, "b"},
        {"abc", 0, 2, "ab"},
        {"abc", 3, 0, ""},
        {"", 1, 2, "ERROR_OVERSTRING"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MidText(QString::fromUtf8(c.text), c.start, c.count), QString::fromUtf8(c.result))
            << c.text << " " << c.start << " " << c.count;
    }
}

TEST(ExclusiveThreadTest, RefusesAStartWhileItsThreadRuns) {
    ExclusiveThread thread;
    std::atomic<bool> release{false};
    std::atomic<int> runs{0};
    int before = 0;
    // The first body spins until release is set, so the second start is certain to meet a running
    // thread.
    EXPECT_TRUE(thread.StartExclusive(
        [&] {
            ++runs;
            while (!release) QThread::msleep(1);
        },
        [&] { ++before; }));
    // If this start were accepted, runs would grow by 10 and before by 1, so both counters reveal
    // it.
    EXPECT_FALSE(thread.StartExclusive([&] { runs += 10; }, [&] { ++before; }));
    release = true;
    thread.wait();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(before, 1) << "a refused start runs nothing";
    // Once the thread has finished, the same object can be started again; the preparing function
    // is optional.
    EXPECT_TRUE(thread.StartExclusive([&] { ++runs; }));
    thread.wait();
    EXPECT_EQ(runs, 2);
}

// The voice of a console over a test database, its sounds recorded.
class VoiceTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        SetCurrentOperatorName(SuperUserName);
        console = std::make_unique<TmainForm>();
    }
    void TearDown() override {
        // The voice thread has to end before the console whose flag and thread object it uses is
        // destroyed.
        StopBackgroundWork();
        console.reset();
        DatabaseFixture::TearDown();
    }
    void waitForVoice() { console->obthrd_JzYyts->wait(); }
    static QStringList names(std::initializer_list<const char*> files) {
        QStringList list;
        for (const char* f : files) list << QString::fromUtf8(f);
        return list;
    }

    RecordingPrompts prompts;
    RecordingSound sound;
    std::unique_ptr<TmainForm> console;
};

TEST_F(VoiceTest, SpeaksTheTwoOpeningSoundsAndOneFilePerCharacter) {
    EXPECT_TRUE(console->StartAmountAnnouncement(1.05));
    EXPECT_DOUBLE_EQ(console->AnnounceAmount, 1.05);
    waitForVoice();
    // 1.05 is 壹元零伍分, five characters, which makes seven sounds with the two opening ones.
    EXPECT_EQ(sound.playedNames(),
              names({"tc.wav", "qf.wav", "壹.wav", "元.wav", "零.wav", "伍.wav", "分.wav"}));
    for (const QString& path : sound.played())
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir::cleanPath(MediaFolder()));
    EXPECT_EQ(QFileInfo(MediaFolder()).fileName(), "MEDIA");
    EXPECT_EQ(sound.stops(), 1) << "a sound still playing is stopped at the end";
    EXPECT_FALSE(console->AnnouncePending);
    EXPECT_TRUE(prompts.empty());
}

TEST_F(VoiceTest, ARequestWhileSpeakingChangesNothingAndIsNeverSpoken) {
    std::atomic<bool> released{false};
    // Holds the first sound until released, which keeps the thread busy for the second request.
    sound.holdAt(0, [&] { return released.load(); });
    ASSERT_TRUE(console->StartAmountAnnouncement(1.05));
    ASSERT_TRUE(sound.waitForPlays(1));

    // The refused amount must not overwrite the one being spoken: AnnounceAmount stays 1.05, not
    // 7.
    EXPECT_FALSE(console->StartAmountAnnouncement(7));
    EXPECT_DOUBLE_EQ(console->AnnounceAmount, 1.05);
    EXPECT_TRUE(console->AnnouncePending);
    released = true;
    waitForVoice();
    EXPECT_EQ(sound.playedNames(),
              names({"tc.wav", "qf.wav", "壹.wav", "元.wav", "零.wav", "伍.wav", "分.wav"}));

    // Once the prompt has ended, the next start speaks again.
    EXPECT_TRUE(console->StartAmountAnnouncement(7));
    waitForVoice();
    // Skips the seven sounds of the first prompt.
    EXPECT_EQ(sound.playedNames().mid(7),
              names({"tc.wav", "qf.wav", "柒.wav", "元.wav", "整.wav"}));
}

TEST_F(VoiceTest, TheExitStopsThePromptBetweenTwoSoundsAndWaitsForItsThread) {
    TmainForm* raw = console.get();
    // The third sound lasts until the exit has cleared the flag.
    sound.holdAt(2, [raw] { return !raw->AnnouncePending; });
    ASSERT_TRUE(console->StartAmountAnnouncement(128));
    ASSERT_TRUE(sound.waitForPlays(3));

    // Clearing the flag lets the held third sound finish; the loop then sees the flag and ends
    // before 佰.wav.
    StopBackgroundWork();
    EXPECT_FALSE(console->obthrd_JzYyts->isRunning()) << "the exit waited for the thread";
    EXPECT_FALSE(console->AnnouncePending);
    EXPECT_EQ(sound.playedNames(), names({"tc.wav", "qf.wav", "壹.wav"}));

    // A later start registers its stop again; so does closing the console
    // while it speaks, which must not leave a running thread behind.
    sound.holdAt(sound.played().size() + 1, [raw] { return !raw->AnnouncePending; });
    // Three sounds are already recorded, so the hold at index 3 + 1 catches the fifth overall,
    // qf.wav of this new prompt.
    ASSERT_TRUE(console->StartAmountAnnouncement(5));
    ASSERT_TRUE(sound.waitForPlays(5));
    // Destroys the console in mid-prompt; only the two opening sounds may have been played, with
    // nothing from 伍.wav on.
    console.reset();
    EXPECT_EQ(sound.playedNames().mid(3), names({"tc.wav", "qf.wav"}));
    StopBackgroundWork();  // the registered stop finds no console
}

// The real player on ALSA's "null" device behind the seam.
class NullDeviceVoice : public AlsaPlayer {
  public:
    // Installs itself as the sound seam and keeps the previous one, which the destructor puts
    // back, so instances must be destroyed in reverse order of creation.
    NullDeviceVoice() : AlsaPlayer(QStringLiteral("null")), previous_(SetSoundSeam(this)) {}
    ~NullDeviceVoice() override { SetSoundSeam(previous_); }
    void playFile(const QString& path) override { outcomes << play(path).outcome; }
    QList<Outcome> outcomes;

  private:
    SoundSeam* previous_;
};

TEST(SpeakAmountDueTest, AMissingFilePlaysTheToneAndThePromptGoesOn) {
    QTemporaryDir media;
    // Only qf.wav and 拾.wav exist in the folder; the other three files of the prompt are missing
    // on purpose.
    ASSERT_TRUE(WriteTestWave(QDir(media.path()).filePath("qf.wav"), 400));
    ASSERT_TRUE(WriteTestWave(QDir(media.path()).filePath("拾.wav"), 400));
    NullDeviceVoice voice;
    std::atomic<bool> pending{true};
    SpeakAmountDue(10, media.path(), pending);
    using O = AlsaPlayer::Outcome;
    // 10 is 拾元整, so five sounds are due. Each missing file gives a tone in its place, and the
    // order shows that the prompt went on after each one.
    EXPECT_EQ(voice.outcomes, (QList<O>{O::Tone, O::File, O::File, O::Tone, O::Tone}))
        << "tc, qf, 拾, 元, 整";
    EXPECT_FALSE(pending);

    // Not pending: nothing is spoken.
    voice.outcomes.clear();
    // The flag was cleared by the first prompt, so this call returns without a sound; a caller has
    // to set it before speaking.
    SpeakAmountDue(10, media.path(), pending);
    EXPECT_TRUE(voice.outcomes.isEmpty());
}

}  // namespace

/*
 * Settings are read from and written to an INI file in a temporary folder, which each test fills
 * with exact bytes. Reading falls back to defaults when the file, section or key is missing and
 * never changes the file. Writing creates what is missing, replaces only the line of its key and
 * keeps the other lines and their line endings.
 */
#include "core/settings_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class SettingsFileTest : public ::testing::Test {
  protected:
    QString path() const { return dir_.filePath(QStringLiteral("club.INI")); }

    void write(const QByteArray& text) {
        // WriteOnly truncates, so a second call in the same test replaces the whole content. The
        // file is closed when f goes out of scope, before the code under test opens the path.
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // A file that cannot be opened reads as an empty string, so a missing file fails the text
    // comparison.
    QString text() const {
        QFile f(path());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    }

    QTemporaryDir dir_;
};

TEST(SettingsFilePath, IsTheProgramPathWithTheExtensionINI) {
    // Without an extension ".INI" is appended; an existing one such as ".exe" is replaced.
    EXPECT_EQ(SettingsFilePathFor(QStringLiteral("/opt/club/bin/club")),
              QStringLiteral("/opt/club/bin/club.INI"));
    EXPECT_EQ(SettingsFilePathFor(QStringLiteral("/opt/club/club.exe")),
              QStringLiteral("/opt/club/club.INI"));
}

TEST_F(SettingsFileTest, MissingFileGivesTheDefaultsAndIsNotCreated) {
    EXPECT_EQ(ReadInputMethodName(path()), QString());
    EXPECT_EQ(ReadSmsSignature(path()), QStringLiteral("蔚川软件"));
    const QString url = ReadSmsGatewayUrl(path());
    EXPECT_TRUE(url.endsWith(QStringLiteral("/smsgbk.aspx"))) << url.toStdString();
    EXPECT_EQ(url, DefaultSmsGatewayUrl(kDefaultSmsGatewayHost));
    // Reading must not leave a file behind as a side effect.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(SettingsFileTest, MissingKeysGiveTheDefaultsAndTheFileStaysAsItWas) {
    // Input is set, but under [other], so it does not count for the [dorpha] section.
    const QByteArray original = "[dorpha]\n; nothing set yet\n[other]\nInput=ibus\n";
    write(original);
    EXPECT_EQ(ReadInputMethodName(path()), QString());
    EXPECT_EQ(ReadSmsSignature(path()), QStringLiteral("蔚川软件"));
    EXPECT_EQ(text().toUtf8(), original);
}

TEST_F(SettingsFileTest, GatewayHostIsASettingAndAStoredAddressWins) {
    write("[installation]\nsms_gateway_host=gateway.club.lan\n");
    EXPECT_EQ(ReadSmsGatewayUrl(path()), QStringLiteral("http://gateway.club.lan/smsgbk.aspx"));
    write(
        "[installation]\nsms_gateway_host=gateway.club.lan\n[dorpha]\nurl=http://10.0.0.5/"
        "x.aspx\n");
    EXPECT_EQ(ReadSmsGatewayUrl(path()), QStringLiteral("http://10.0.0.5/x.aspx"));
}

TEST_F(SettingsFileTest, NamesMatchWithoutRegardToCaseAndBlanksAreTrimmed) {
    // The first three bytes are a UTF-8 byte order mark, which must not hide the section header
    // behind it. The line "  input = fcitx5 \r\n" must give "fcitx5", without blanks or carriage
    // return.
    write("\xEF\xBB\xBF[DORPHA]\r\n  input = fcitx5 \r\nSIGN=蔚川会所\r\n");
    EXPECT_EQ(ReadInputMethodName(path()), QStringLiteral("fcitx5"));
    EXPECT_EQ(ReadSmsSignature(path()), QStringLiteral("蔚川会所"));
}

TEST_F(SettingsFileTest, AKeyThatIsPresentButEmptyReadsEmpty) {
    // The default stands in for an absent key only; an empty value is a value, so a signature can
    // be switched off.
    write("[dorpha]\nsign=\n");
    EXPECT_EQ(ReadSmsSignature(path()), QString());
}

TEST_F(SettingsFileTest, AKeyOfAnotherSectionIsNotRead) {
    write("[general]\nsign=别处\n[dorpha]\nInput=ibus\n");
    EXPECT_EQ(ReadSmsSignature(path()), QStringLiteral("蔚川软件"));
}

TEST_F(SettingsFileTest, WritingCreatesTheFileWithTheSection) {
    ASSERT_TRUE(WriteInputMethodName(path(), QStringLiteral("ibus")));
    EXPECT_EQ(text(), QStringLiteral("[dorpha]\nInput=ibus\n"));
    EXPECT_EQ(ReadInputMethodName(path()), QStringLiteral("ibus"));
}

TEST_F(SettingsFileTest, WritingReplacesTheKeyAndKeepsEveryOtherLine) {
    // The old "input=old" comes back as "Input=fcitx5", in the writer's spelling and at the same
    // place, still ending in \r\n. Comment, blank line and [backup] section stay as they were.
    write(
        "; club "
        "settings\r\n[dorpha]\r\nsign=蔚川软件\r\ninput=old\r\n\r\n[backup]\r\nauto_folder=/srv/"
        "bak\r\n");
    ASSERT_TRUE(WriteInputMethodName(path(), QStringLiteral("fcitx5")));
    ASSERT_TRUE(WriteSmsSignature(path(), QStringLiteral("新签名")));
    EXPECT_EQ(text(),
              QStringLiteral("; club settings\r\n[dorpha]\r\nsign=新签名\r\nInput=fcitx5\r\n\r\n"
                             "[backup]\r\nauto_folder=/srv/bak\r\n"));
}

TEST_F(SettingsFileTest, ANewKeyGoesToTheEndOfItsSection) {
    // The key goes after the last filled line of [dorpha], ahead of the blank line that separates
    // it from [backup]. An empty value is still written, as "Input=".
    write("[dorpha]\nsign=甲\n\n[backup]\nauto_folder=x\n");
    ASSERT_TRUE(WriteInputMethodName(path(), QString()));
    EXPECT_EQ(text(), QStringLiteral("[dorpha]\nsign=甲\nInput=\n\n[backup]\nauto_folder=x\n"));
    EXPECT_EQ(ReadInputMethodName(path()), QString());
}

}  // namespace

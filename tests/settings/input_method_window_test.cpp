/*
 * Drives the input method window through its combo box and two buttons, then checks what reached
 * the settings file. Each test has its own window and temporary folder, so nothing carries over
 * between tests. BitBtn1 stores the chosen name, or an empty one, while BitBtn2 leaves the file
 * unwritten.
 */
#include "settings/input_method_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/input_method.h"
#include "core/settings_file.h"
#include "support/window_controls.h"

namespace {

class InputMethodWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder exists but club.INI does not. The cancel test relies on this, since it takes
        // a missing file as proof that nothing was written.
        window.SettingsFile = dir.filePath(QStringLiteral("club.INI"));
        window.show();
    }
    QComboBox* list() { return control<QComboBox>(&window, QStringLiteral("ComboBox1")); }
    void press(const char* button) {
        control<QPushButton>(&window, QString::fromLatin1(button))->click();
    }

    // Declared before the window, so the folder is still there when the window is destroyed.
    QTemporaryDir dir;
    TsrfForm window;
};

TEST_F(InputMethodWindowTest, OffersTheInstalledFrameworksWithNothingChosen) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("设置输入法"));
    QStringList offered;
    for (int i = 0; i < list()->count(); ++i) offered << list()->itemText(i);
    EXPECT_EQ(offered, InstalledInputMethodFrameworks());
    EXPECT_EQ(list()->currentIndex(), -1);
    bool noted = false;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        noted = noted || label->text() == QStringLiteral("注：软件重启后输入法设置生效！");
    }
    EXPECT_TRUE(noted);
}

TEST_F(InputMethodWindowTest, OkWithNothingChosenStoresAnEmptyName) {
    // A name is stored first, so an empty value afterwards shows that OK overwrote it.
    WriteInputMethodName(window.SettingsFile, QStringLiteral("ibus"));
    press("BitBtn1");
    // The default tells a missing key from an empty one: a missing key would read as "<missing>"
    // and fail.
    EXPECT_EQ(ReadSetting(window.SettingsFile, QStringLiteral("dorpha"), QStringLiteral("Input"),
                          QStringLiteral("<missing>")),
              QString());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(InputMethodWindowTest, OkStoresTheChosenNameForTheNextStartOnly) {
    const QByteArray before = qgetenv("QT_IM_MODULE");
    // The added entry makes the test independent of what the machine has installed. It is the last
    // entry, so count() - 1 selects it.
    list()->addItem(QStringLiteral("fcitx5"));
    list()->setCurrentIndex(list()->count() - 1);
    press("BitBtn1");
    EXPECT_EQ(ReadInputMethodName(window.SettingsFile), QStringLiteral("fcitx5"));
    EXPECT_EQ(qgetenv("QT_IM_MODULE"), before) << "the running program keeps its input method";
}

TEST_F(InputMethodWindowTest, CancelWritesNothing) {
    list()->addItem(QStringLiteral("fcitx5"));
    // Index 0 is valid even where no framework is installed, because the list then holds the added
    // entry.
    list()->setCurrentIndex(0);
    press("BitBtn2");
    EXPECT_FALSE(QFile::exists(window.SettingsFile));
}

TEST_F(InputMethodWindowTest, EveryOpeningStartsWithNothingChosen) {
    list()->addItem(QStringLiteral("fcitx5"));
    list()->setCurrentIndex(list()->count() - 1);
    press("BitBtn2");
    // The same window object is shown again, so the choice has to be cleared on showing and not
    // just on construction.
    window.show();
    EXPECT_EQ(list()->currentIndex(), -1);
}

}  // namespace

/*
 * Checks the fixed list of window and control pairs that take free text, the discovery of Qt
 * input-method plugins in a folder, and the choice of one of them through the QT_IM_MODULE
 * environment variable. Which plugins exist depends on the Qt installation, so those cases compare
 * against what is found on disk or skip. The selection cases change a variable of the whole
 * process and therefore run in a fixture that puts it back.
 */
#include "core/input_method.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>

namespace {

TEST(InputMethodControls, AreTheNinetyTwoFreeTextControlsOfFortySevenWindows) {
    const auto& controls = InputMethodControls();
    // An ASSERT, because front() and back() below are undefined on an empty list.
    ASSERT_EQ(controls.size(), 92u);
    QSet<QString> windows;
    QSet<QString> pairs;
    for (const auto& c : controls) {
        windows.insert(QString::fromLatin1(c.window));
        pairs.insert(QString::fromLatin1(c.window) + '.' + QString::fromLatin1(c.control));
    }
    EXPECT_EQ(windows.size(), 47);
    // A set drops repeats, so 92 distinct pairs from 92 entries means that no pair occurs twice.
    EXPECT_EQ(pairs.size(), 92) << "no control is listed twice";
    EXPECT_STREQ(controls.front().window, "TbkxfmxForm");
    EXPECT_STREQ(controls.front().control, "Edit1");
    EXPECT_STREQ(controls.back().window, "TfsdxForm");
    EXPECT_STREQ(controls.back().control, "Memo2");
    for (const char* edit : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"}) {
        EXPECT_TRUE(pairs.contains(QStringLiteral("TuserinfoForm.") + edit)) << edit;
    }
}

TEST(InputMethodFrameworks, AFolderWithoutPluginsGivesNone) {
    QTemporaryDir dir;
    EXPECT_TRUE(InputMethodFrameworksIn(dir.filePath(QStringLiteral("missing"))).isEmpty());
    // The name looks like a plugin but the content is no library; the scan must pass over it
    // instead of listing it.
    QFile fake(dir.filePath(QStringLiteral("libnotaplugin.so")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a library");
    // Closing flushes the text, so the scan meets a file with content.
    fake.close();
    EXPECT_TRUE(InputMethodFrameworksIn(dir.path()).isEmpty());
}

TEST(InputMethodFrameworks, InstalledOnesAreTheKeysOfQtsInputContextPlugins) {
    const QString folder =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforminputcontexts");
    const QStringList names = InstalledInputMethodFrameworks();
    EXPECT_EQ(names, InputMethodFrameworksIn(folder));
    // The plugin is an optional part of a Qt installation, so its key is demanded only where its
    // file is present.
    if (QFile::exists(folder + QStringLiteral("/libcomposeplatforminputcontextplugin.so"))) {
        EXPECT_TRUE(names.contains(QStringLiteral("compose"))) << names.join(',').toStdString();
    }
    if (QFile::exists(folder + QStringLiteral("/libibusplatforminputcontextplugin.so"))) {
        EXPECT_TRUE(names.contains(QStringLiteral("ibus"))) << names.join(',').toStdString();
    }
}

class SelectInputMethodTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // qgetenv returns an empty array both for an unset and for an empty variable, so a
        // separate flag remembers which it was.
        hadValue_ = qEnvironmentVariableIsSet("QT_IM_MODULE");
        saved_ = qgetenv("QT_IM_MODULE");
        qunsetenv("QT_IM_MODULE");
    }
    void TearDown() override {
        if (hadValue_) {
            qputenv("QT_IM_MODULE", saved_);
        } else {
            qunsetenv("QT_IM_MODULE");
        }
    }
    bool hadValue_ = false;
    QByteArray saved_;
};

TEST_F(SelectInputMethodTest, AnEmptyOrUnknownNameKeepsTheSessionDefault) {
    EXPECT_FALSE(SelectInputMethodFramework(QString()));
    // Blanks alone count as no name.
    EXPECT_FALSE(SelectInputMethodFramework(QStringLiteral("   ")));
    EXPECT_FALSE(SelectInputMethodFramework(QStringLiteral("no-such-framework")));
    // Three refusals in a row must leave the variable unset, as SetUp made it.
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_IM_MODULE"));
}

TEST_F(SelectInputMethodTest, AnInstalledNameBecomesQtImModule) {
    const QStringList installed = InstalledInputMethodFrameworks();
    if (installed.isEmpty()) GTEST_SKIP() << "no input-method framework installed";
    // The leading blank and the capitals must not matter, and the variable receives the installed
    // spelling: " IBUS" would select "ibus".
    EXPECT_TRUE(SelectInputMethodFramework(QStringLiteral(" ") + installed.first().toUpper()));
    EXPECT_EQ(qgetenv("QT_IM_MODULE"), installed.first().toUtf8());
}

TEST(ApplyInputMethod, WindowsOutsideTheListAreLeftAlone) {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    // Edit1 is a control name from the list, but this plain QWidget is not a listed window, so the
    // name alone must not be enough.
    edit->setObjectName(QStringLiteral("Edit1"));
    EXPECT_EQ(ApplyInputMethod(QStringLiteral("ibus"), {&window}), 0);
    EXPECT_FALSE(edit->property(kInputMethodProperty).isValid());
}

}  // namespace

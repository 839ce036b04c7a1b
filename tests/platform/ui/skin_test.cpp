/*
 * Applies the skin to the whole application and compares rendered buttons pixel by pixel, to show
 * that a button marked with the unskinned property is drawn differently and that the mark can be
 * set and taken off again.
 */
#include "platform/ui/skin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

namespace {

// The skin is application-wide; the test puts the plain look back after it.
class SkinTest : public ::testing::Test {
  protected:
    // Font and style sheet must be read before ApplySkin replaces them, or TearDown would restore
    // the skin itself.
    void SetUp() override {
        font_ = QApplication::font();
        sheet_ = qApp->styleSheet();
        ApplySkin(*qApp);
    }
    void TearDown() override {
        qApp->setStyleSheet(sheet_);
        QApplication::setFont(font_);
    }
    QFont font_;
    QString sheet_;
};

TEST_F(SkinTest, SkinsControlsButLeavesMarkedOnesPlain) {
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("Noto Sans CJK SC"));
    EXPECT_EQ(qApp->styleSheet(), SkinStyleSheet());

    QPushButton skinned(QStringLiteral("确定"));
    QPushButton plain(QStringLiteral("确定"));
    plain.setProperty(kUnskinnedProperty, true);
    QPushButton markedLater(QStringLiteral("确定"));
    // Equal size and text leave the skin as the only reason for two images to differ.
    for (QPushButton* b : {&skinned, &plain, &markedLater}) b->resize(90, 30);
    SetUnskinned(&markedLater);

    const QImage skinnedLook = skinned.grab().toImage();
    const QImage plainLook = plain.grab().toImage();
    EXPECT_NE(skinnedLook, plainLook);
    EXPECT_EQ(markedLater.grab().toImage(), plainLook);
    SetUnskinned(&markedLater, false);
    EXPECT_EQ(markedLater.grab().toImage(), skinnedLook);
}

}  // namespace

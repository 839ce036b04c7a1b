#pragma once
// The operator's paste into a numeric edit (its whole text selected, then
// Ctrl+V as the keyboard gives it; a spin edit takes the key on the spin box)
// and a table check that the numeric edits of windows refuse one that does
// not fit.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <initializer_list>
#include <memory>

#include "core/current_operator.h"
#include "core/sentinels.h"
#include "support/database_fixture.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

// The line edit that holds an edit's text (a spin edit's inner one).
inline QLineEdit* TextLineOf(QWidget* edit) {
    if (auto* line = qobject_cast<QLineEdit*>(edit)) return line;
    return edit->findChild<QLineEdit*>();
}

inline void OperatorPaste(QWidget* edit, const QString& text) {
    TextLineOf(edit)->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// Eleven digits: longer than any numeric edit takes and more than any of
// their fields holds.
inline const QString kElevenNines = QStringLiteral("99999999999");

// One numeric edit of a window, with the message its window gives a value it
// cannot take.
struct NumericEditCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    const char* edit;
    QString message;
};

template <class Window>
std::function<std::unique_ptr<QWidget>()> MakeWindow() {
    return [] { return std::make_unique<Window>(); };
}

// Pastes kElevenNines over "7" in each edit (enabled, as its window enables
// it when it is used): the edit keeps "7" and the message is shown once.
inline void ExpectUnfitPastesRefused(RecordingPrompts& prompts,
                                     std::initializer_list<NumericEditCase> cases) {
    for (const NumericEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        std::unique_ptr<QWidget> window = c.make();
        auto* edit = control<QWidget>(window.get(), QString::fromLatin1(c.edit));
        edit->setEnabled(true);
        TextLineOf(edit)->setText(QStringLiteral("7"));
        OperatorPaste(edit, kElevenNines);
        EXPECT_EQ(TextLineOf(edit)->text(), QStringLiteral("7"));
        EXPECT_EQ(prompts.texts(), QStringList{c.message});
    }
}

// A database with the super user logged in and the prompts recorded.
class NumericPasteFixture : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        SetCurrentOperatorName(SuperUserName);
    }
    RecordingPrompts prompts;
};

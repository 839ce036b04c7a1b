/*
 * Exercises PrepareAndShow in two settings. While a ScriptedModals object exists, showing a window
 * runs the script registered under its object name and returns, so nothing waits for an operator.
 * The last two tests create no such object and enter the real modal wait, which a zero timer
 * started beforehand has to end.
 */
#include "platform/ui/modal.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "support/window_seams.h"

namespace {

// A window as the program has them: controls the opener fills, a public
// field it reads back, buttons wired to accept and reject.
class TsampleForm : public QDialog {
  public:
    TsampleForm() {
        // Scripts are looked up by this name, so it must match the one passed to on() and
        // always().
        setObjectName(QStringLiteral("sampleForm"));
        auto* layout = new QVBoxLayout(this);
        Edit1 = new QLineEdit(this);
        BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
        BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
        layout->addWidget(Edit1);
        layout->addWidget(BitBtn1);
        layout->addWidget(BitBtn2);
        connect(BitBtn1, &QPushButton::clicked, this, [this] {
            // Set before accept() so that the opener finds it in place once the call returns; the
            // reject button leaves it false.
            Confirmed = true;
            accept();
        });
        connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    }
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    bool Confirmed = false;
};

TEST(ScriptedModals, ScriptFillsControlsAndPressesAButton) {
    ScriptedModals modals;
    TsampleForm form;
    modals.on(QStringLiteral("sampleForm"), [](QWidget* w) {
        auto* f = static_cast<TsampleForm*>(w);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->Edit1->text(), QStringLiteral("A01"));  // filled by the opener
        f->Edit1->setText(QStringLiteral("A02"));
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    });
    // Runs before the script does: registering a script only stores it, and PrepareAndShow calls
    // it.
    form.Edit1->setText(QStringLiteral("A01"));
    EXPECT_EQ(PrepareAndShow(&form), QDialog::Accepted);
    EXPECT_TRUE(form.Confirmed);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("A02"));
    EXPECT_FALSE(form.isVisible());
}

TEST(ScriptedModals, QueuedScriptsThenTheStandingOne) {
    ScriptedModals modals;
    TsampleForm form;
    int standing = 0;
    // on() supplies one showing, always() the ones after the queue is used up. Three showings
    // therefore give one Accepted from the queue, two Rejected from the standing script, a
    // standing count of 2 and three entries in shown().
    modals.on(QStringLiteral("sampleForm"), [](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    modals.always(QStringLiteral("sampleForm"), [&standing](QWidget*) { ++standing; });
    EXPECT_EQ(PrepareAndShow(&form), QDialog::Accepted);
    // A script that leaves the window open is a window closed by its close box.
    EXPECT_EQ(PrepareAndShow(&form), QDialog::Rejected);
    EXPECT_EQ(PrepareAndShow(&form), QDialog::Rejected);
    EXPECT_EQ(standing, 2);
    EXPECT_EQ(modals.shown().size(), 3);
}

TEST(ScriptedModals, NestedWindowsRunTheirOwnScripts) {
    ScriptedModals modals;
    TsampleForm outer;
    QDialog inner;
    inner.setObjectName(QStringLiteral("innerForm"));
    modals.on(QStringLiteral("innerForm"), [](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    // The outer script opens the inner window while the outer call is still in progress. The outer
    // is accepted only if the inner was, so the single check below covers both scripts.
    modals.on(QStringLiteral("sampleForm"), [&inner](QWidget* w) {
        if (PrepareAndShow(&inner) == QDialog::Accepted) static_cast<QDialog*>(w)->accept();
    });
    EXPECT_EQ(PrepareAndShow(&outer), QDialog::Accepted);
}

TEST(ScriptedModals, WindowWithoutScriptFailsTheTestInsteadOfBlocking) {
    // The macro passes only if its block raises exactly one non-fatal failure containing the given
    // text. The EXPECT_EQ inside must therefore hold, or it would count as a second failure.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedModals modals;
            QDialog stray;
            EXPECT_EQ(PrepareAndShow(&stray), QDialog::Rejected);
        },
        "without a script");
}

TEST(PrepareAndShow, RealDialogRunsModallyUntilClosed) {
    TsampleForm form;
    // Queued before the blocking call and fired by that call's own event loop; started afterwards
    // it would never get to run.
    QTimer::singleShot(0, &form, [&form] {
        EXPECT_TRUE(form.isModal());
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(PrepareAndShow(&form), QDialog::Accepted);
    EXPECT_TRUE(form.Confirmed);
}

TEST(PrepareAndShow, RealNonDialogWindowWaitsUntilClosed) {
    QMainWindow window;
    bool wasModal = false;
    QTimer::singleShot(0, &window, [&] {
        // Recorded while the window is open, because afterwards it is hidden and its modality is
        // back to NonModal.
        wasModal = window.isVisible() && window.windowModality() == Qt::ApplicationModal;
        window.close();
    });
    EXPECT_EQ(PrepareAndShow(&window), 0);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
}

}  // namespace

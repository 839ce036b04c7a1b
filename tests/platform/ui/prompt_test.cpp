/*
 * Checks ShowPrompt in two ways: against the real QMessageBox, and with a RecordingPrompts object
 * taking its place. For the real box, PressWhenShown must be called first, because ShowPrompt does
 * not return until a button is pressed; the queued callback copies what the box shows into a
 * ShownBox and then clicks. With a RecordingPrompts alive no box needs pressing: it supplies the
 * results and keeps each prompt for the checks.
 */
#include "platform/ui/prompt.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "support/window_seams.h"

namespace {

struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Answers the real message box once it is up: notes what it shows and
// presses the button with the given text.
void PressWhenShown(const QString& buttonText, ShownBox* seen) {
    // The zero timer fires inside the event loop that the modal box runs. It writes through seen
    // after this function has returned, so the caller's ShownBox must outlive the ShowPrompt call.
    QTimer::singleShot(0, [buttonText, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen->caption = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        for (QAbstractButton* b : box->buttons()) seen->buttons.append(b->text());
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == buttonText) b->click();
        }
    });
}

TEST(ShowPrompt, RealBoxHasTheKindsIconButtonsAndCaption) {
    struct Case {
        PromptKind kind;
        QString caption;
        QString press;
        QMessageBox::Icon icon;
        QStringList buttons;
        bool result;
    };
    const QString ok = QStringLiteral("确定");
    const QString cancel = QStringLiteral("取消");
    // The two Question rows show the same buttons but press different ones: the first gives true,
    // the second false.
    const Case cases[] = {
        {PromptKind::Warning, kPromptCaption, ok, QMessageBox::Warning, {ok}, true},
        {PromptKind::Error, kPromptCaption, ok, QMessageBox::Critical, {ok}, true},
        {PromptKind::Question, kPromptCaption, ok, QMessageBox::Question, {ok, cancel}, true},
        {PromptKind::Question, kDeleteCaption, cancel, QMessageBox::Question, {ok, cancel}, false},
    };
    for (const Case& c : cases) {
        ShownBox seen;
        PressWhenShown(c.press, &seen);
        const bool result = ShowPrompt(QStringLiteral("确定删除此项目吗？"), c.kind, c.caption);
        SCOPED_TRACE(c.caption.toStdString() + " " + c.press.toStdString());
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.text, QStringLiteral("确定删除此项目吗？"));
        EXPECT_EQ(seen.icon, c.icon);
        QStringList buttons = seen.buttons;
        // Both lists are sorted, so the order in which the box hands out its buttons does not
        // matter.
        buttons.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(buttons, expected);
        EXPECT_EQ(result, c.result);
    }
}

TEST(ShowPrompt, DefaultCaptionIsPromptCaption) {
    ShownBox seen;
    // The press is needed only to end the modal box; its result is not looked at.
    PressWhenShown(QStringLiteral("确定"), &seen);
    ShowPrompt(QStringLiteral("保存成功！"), PromptKind::Warning);
    EXPECT_EQ(seen.caption, QStringLiteral("提示信息"));
}

TEST(RecordingPrompts, RecordsAndAnswersFromItsScript) {
    RecordingPrompts prompts;
    // Answers are used up in order: false for the first prompt, true for the second. The third
    // finds none left and still gets true.
    prompts.answer({false, true});
    EXPECT_FALSE(ShowPrompt(QStringLiteral("确定删除吗？"), PromptKind::Question, kDeleteCaption));
    EXPECT_TRUE(ShowPrompt(QStringLiteral("确定结账吗？"), PromptKind::Question));
    EXPECT_TRUE(ShowPrompt(QStringLiteral("对不起，您无权进行顾客开单操作！"), PromptKind::Error));

    ASSERT_EQ(prompts.prompts().size(), 3);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("删除"));
    EXPECT_EQ(prompts.prompts()[0].kind, PromptKind::Question);
    EXPECT_EQ(prompts.prompts()[1].caption, QStringLiteral("提示信息"));
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    EXPECT_EQ(prompts.last().text, QStringLiteral("对不起，您无权进行顾客开单操作！"));
}

TEST(RecordingPrompts, PutsBackTheSeamItReplaced) {
    RecordingPrompts outer;
    {
        // While both recorders live, the inner one takes the prompts. Its destruction at the
        // closing brace puts outer back, so outer holds only the later text.
        RecordingPrompts inner;
        ShowPrompt(QStringLiteral("内"), PromptKind::Warning);
        EXPECT_EQ(inner.texts(), QStringList{QStringLiteral("内")});
    }
    ShowPrompt(QStringLiteral("外"), PromptKind::Warning);
    EXPECT_EQ(outer.texts(), QStringList{QStringLiteral("外")});
}

}  // namespace

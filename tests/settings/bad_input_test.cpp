// Hostile input pasted into the fields of the settings dialogs: each kind of
// edit (money, whole number, time, text) refuses what its field cannot hold
// with a clear message, and nothing is written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>

#include "db/change_query.h"
#include "platform/data/database_error.h"
#include "platform/data/query.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/time_mask_edit.h"
#include "settings/goods_item_dialog.h"
#include "settings/shift_dialog.h"
#include "settings/unit_type_dialog.h"
#include "support/database_fixture.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace {

const QString kTenThousandDigits(10000, QLatin1Char('9'));
const QString kTenThousandHanzi(10000, QChar(0x5B57));
// The quote ends an SQL literal and the rest names the table that goodsCount reads, so if this
// text ran as SQL instead of being held as data, the next count would show it.
const QString kInjection = QStringLiteral("1'); drop table [商品信息]; --");

// Pastes as the operator does: the edit's whole text selected, then Ctrl+V.
void PasteOver(QLineEdit* edit, const QString& text) {
    // The selection matters: pasted text then replaces the old value instead of joining it, and an
    // empty paste empties the edit. When the edit refuses the paste, its old text stays.
    edit->setFocus();
    edit->selectAll();
    QApplication::clipboard()->setText(text);
    edit->paste();
}

// Gives the tests a database with the category 酒水, a recorder for prompts and the goods count from
// before a save, with which the later count is compared.
class BadInputTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        execute(
            QStringLiteral("insert into [商品类别] ([商品类别],[是否需要服务生提供服务]) "
                           "values ('酒水','不需要')"));
        goodsBefore = goodsCount();
    }
    int goodsCount() { return scalar(QStringLiteral("select count(*) from [商品信息]")).toInt(); }

    // A new goods item "B1" with every field valid, then `spoil` applied.
    void saveGoodsItem(const std::function<void(QWidget*)>& spoil) {
        TspszForm dialog;
        dialog.AddMode = true;
        dialog.PrepareAdd();
        // The edits are filled after PrepareAdd, so these values replace whatever it put there.
        control<QLineEdit>(&dialog, "Edit1")->setText(QStringLiteral("B1"));
        control<QLineEdit>(&dialog, "Edit2")->setText(QStringLiteral("啤酒"));
        control<MoneyEdit>(&dialog, "CurrencyEdit2")->setValue(12);
        // Runs last before the save, when the other fields are valid, so a refusal can be traced
        // to the spoiled field.
        spoil(&dialog);
        dialog.BitBtn1Click();
    }

    RecordingPrompts prompts;
    int goodsBefore = 0;
};

// One paste followed through two stages. Either the edit refuses it, keeps its old text and the
// save goes through with that, or the edit takes it and the save decides. For example, abc leaves
// 12.00 and saves, while -5 appears in the edit and then brings a prompt.
struct Refusal {
    QString pasted;
    QString shownAfterPaste;  // the edit's text once the paste was taken or refused
    QString message;          // the prompt of the save; empty: the save goes through
};

TEST_F(BadInputTest, MoneyFieldsRefuseWhatCannotBeAPrice) {
    const QString kept = QStringLiteral("12.00");
    // The limits show in pairs: 99999999.99 is taken and saved, the nine-digit 123456789 is
    // refused on paste; -5 gets as far as the save, -0 passes because it is not below zero. A
    // space or tab beside a number is not trimmed but makes the edit refuse the whole paste.
    const Refusal cases[] = {
        {QString(), QString(), QString()},  // emptied: 0, as the money edits read
        {QStringLiteral("abc"), kept, QString()},
        {QStringLiteral("'"), kept, QString()},
        {QStringLiteral("*"), kept, QString()},
        {QStringLiteral("%"), kept, QString()},
        {QStringLiteral("_"), kept, QString()},
        {QStringLiteral("."), QStringLiteral("."), QString()},
        {QStringLiteral("1e308"), kept, QString()},
        {kInjection, kept, QString()},
        {kTenThousandDigits, kept, QString()},
        {QStringLiteral("123456789"), kept, QString()},
        {QStringLiteral(" 5 "), kept, QString()},
        {QStringLiteral("5\t"), kept, QString()},
        {QStringLiteral("５"), kept, QString()},  // full-width digit
        {QStringLiteral("-5"), QStringLiteral("-5"), kNotAnAmountText},
        {QStringLiteral("-0"), QStringLiteral("-0"), QString()},
        {QStringLiteral("99999999.99"), QStringLiteral("99999999.99"), QString()},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.pasted.left(20).toStdString());
        prompts.clear();
        // Every case saves the code B1. Without the delete, the row of the case before would make
        // it a duplicate, and the count would not start from goodsBefore.
        execute(QStringLiteral("delete from [商品信息] where [项目编码]='B1'"));
        saveGoodsItem([&](QWidget* d) {
            auto* price = control<MoneyEdit>(d, "CurrencyEdit2");
            PasteOver(price, c.pasted);
            EXPECT_EQ(price->text(), c.shownAfterPaste);
        });
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts.empty()) << prompts.texts().join('|').toStdString();
            EXPECT_EQ(goodsCount(), goodsBefore + 1);
        } else {
            EXPECT_EQ(prompts.texts(), QStringList{c.message});
            EXPECT_EQ(goodsCount(), goodsBefore);
        }
    }
}

TEST_F(BadInputTest, WholeNumberFieldsRefuseWhatDoesNotFitAndNeverStoreZero) {
    // Signs, points, exponents and spaces stop at the edit, while size is judged at the save:
    // 2147483647, the largest signed 32-bit value, is stored, but 99999999999 stays visible in the
    // edit and is refused there.
    const Refusal cases[] = {
        {QStringLiteral("-5"), QStringLiteral("7"), QString()},
        {QStringLiteral("1e308"), QStringLiteral("7"), QString()},
        {QStringLiteral("1.5"), QStringLiteral("7"), QString()},
        {QStringLiteral("５"), QStringLiteral("7"), QString()},
        {kInjection, QStringLiteral("7"), QString()},
        {QStringLiteral(" 8"), QStringLiteral("7"), QString()},
        {kTenThousandDigits, kTenThousandDigits, kNotANumberText},
        {QStringLiteral("99999999999"), QStringLiteral("99999999999"), kNotANumberText},
        {QStringLiteral("2147483647"), QStringLiteral("2147483647"), QString()},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.pasted.left(20).toStdString());
        prompts.clear();
        execute(QStringLiteral("delete from [商品信息] where [项目编码]='B1'"));
        saveGoodsItem([&](QWidget* d) {
            auto* points = control<QLineEdit>(d, "Edit5");
            points->setText(QStringLiteral("7"));
            PasteOver(points, c.pasted);
            EXPECT_EQ(points->text(), c.shownAfterPaste);
        });
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts.empty()) << prompts.texts().join('|').toStdString();
            // Reading the column as text compares it straight with the edit: 7 after a refused
            // paste, 2147483647 after the accepted one. A value that failed to convert and was
            // saved as 0 would fail here.
            EXPECT_EQ(
                scalar(QStringLiteral("select [兑换积分] from [商品信息] where [项目编码]='B1'"))
                    .toString(),
                c.shownAfterPaste);
        } else {
            EXPECT_EQ(prompts.texts(), QStringList{c.message});
            EXPECT_EQ(goodsCount(), goodsBefore);
        }
    }
}

TEST_F(BadInputTest, TimeFieldsRefuseAnIncompleteOrImpossibleTime) {
    const int shiftsBefore = scalar(QStringLiteral("select count(*) from [班次]")).toInt();
    const struct {
        QString typed;
        bool refused;
    } cases[] = {
        {QStringLiteral("99:99:99"), true}, {QStringLiteral("::"), true},
        {QStringLiteral("13:08:"), true},   {QStringLiteral("24:00:00"), true},
        {QStringLiteral("ab:cd:ef"), true}, {QStringLiteral("23:59:59"), false},
    };
    // Counts the accepted times and also numbers the shift names. It stays 0 until the last case,
    // so the refused saves reuse one name, which works because they write no row.
    int added = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        prompts.clear();
        TfwbcForm dialog;
        dialog.AddMode = true;
        dialog.PrepareAdd();
        control<QLineEdit>(&dialog, "Edit1")->setText(QStringLiteral("夜班%1").arg(added));
        control<TimeMaskEdit>(&dialog, "MaskEdit1")->setTimeText(QStringLiteral("08:00:00"));
        control<TimeMaskEdit>(&dialog, "MaskEdit2")->setTimeText(c.typed);
        dialog.BitBtn1Click();
        if (c.refused) {
            EXPECT_EQ(prompts.texts(), QStringList{kIncompleteTimeText});
        } else {
            EXPECT_TRUE(prompts.empty());
            ++added;
        }
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from [班次]")).toInt(),
                  shiftsBefore + added);
    }
}

TEST_F(BadInputTest, TextFieldsStoreWhatWasTypedOrRefuseItWithAShortMessage) {
    // A1 is put in directly so that a1, and A1 between spaces, have a row to collide with: codes
    // are compared after trimming and without regard to case.
    execute(QStringLiteral(
        "insert into [商品信息] ([项目编码],[项目类别],[项目名称]) values ('A1','酒水','水')"));
    // The codes *, % and _ must be stored like other text. If the duplicate check took them as
    // patterns, % would match A1 and be refused as existing.
    const struct {
        QString code;
        QString message;  // empty: stored exactly, trimmed
    } cases[] = {
        {QString(), QStringLiteral("项目编码不能为空！")},
        {QStringLiteral("   "), QStringLiteral("项目编码不能为空！")},
        {QStringLiteral("a1"), QStringLiteral("该项目编码已存在！")},
        {QStringLiteral(" A1 "), QStringLiteral("该项目编码已存在！")},
        {QStringLiteral("O'Brien\""), QString()},
        {QStringLiteral("*"), QString()},
        {QStringLiteral("%"), QString()},
        {QStringLiteral("_"), QString()},
        {kInjection, QString()},
        {QStringLiteral("\tC1\t"), QString()},
        {kTenThousandHanzi, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.left(20).toStdString());
        prompts.clear();
        // Read anew in each case, because accepted rows stay in the table and goodsBefore would
        // soon be too low.
        const int before = goodsCount();
        TspszForm dialog;
        dialog.AddMode = true;
        dialog.PrepareAdd();
        control<QLineEdit>(&dialog, "Edit1")->setText(c.code);
        control<QLineEdit>(&dialog, "Edit2")->setText(QStringLiteral("啤酒"));
        dialog.BitBtn1Click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts.empty()) << prompts.texts().join('|').toStdString();
            EXPECT_EQ(goodsCount(), before + 1);
            Query& stored = ChangeQuery(
                QStringLiteral("select count(*) from [商品信息] where [项目编码]=:code"));
            // Bound rather than put into the SQL text, since some codes contain quotes. The
            // trimmed form is looked up: C1 typed between tabs is stored as C1.
            stored.bindText(QStringLiteral("code"), c.code.trimmed());
            stored.open();
            EXPECT_EQ(stored.field(0).asInt(), 1);
            stored.close();
        } else {
            EXPECT_EQ(prompts.texts(), QStringList{c.message});
            EXPECT_EQ(goodsCount(), before);
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from [商品信息] where [项目编码]='A1'")), 1);
}

TEST_F(BadInputTest, ASaveThatFailsInTheDatabaseReopensTheListBehindTheDialog) {
    // A reference to the query behind dm(), so the checks below see the state in which the failed
    // save left that same object.
    Query& types = dm().ADODS_fjlx;
    types.open();
    const int shown = types.recordCount();
    // The trigger makes the insert fail inside the database, so the error comes from the write
    // itself and not from a check of the dialog.
    execute(
        QStringLiteral("create trigger refuse before insert on [房间类型] "
                       "begin select raise(abort, 'disk I/O error'); end"));
    TfjlxForm dialog;
    dialog.AddMode = true;
    dialog.PrepareAdd();
    control<QLineEdit>(&dialog, "Edit1")->setText(QStringLiteral("新手牌"));
    // The error leaves BitBtn1Click as an exception, so the query must be open again before it
    // escapes.
    EXPECT_THROW(dialog.BitBtn1Click(), DatabaseError);
    EXPECT_TRUE(types.isOpen()) << "the operator still sees the rows that are there";
    EXPECT_EQ(types.recordCount(), shown);
    EXPECT_FALSE(dialog.result() == QDialog::Accepted);
}

}  // namespace

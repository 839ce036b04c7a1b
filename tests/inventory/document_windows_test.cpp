/*
 * Drives the purchase, return, transfer and loss windows through their own buttons and compares
 * labels, grids, totals and tables with amounts worked out by hand. OpenNewDocument starts a
 * document; picked lines are then staged in [临时货单], one table shared by the four windows, and a
 * confirmed save carries them into [单据汇总] and the stock figures. The picker, the line editor and
 * the prompts run inside a button's click, so their script or answer has to be registered before
 * that click.
 */
#include <QDateEdit>

#include "inventory/goods_launcher_window.h"
#include "inventory/goods_picker_window.h"
#include "inventory/line_editor_window.h"
#include "inventory/stock_document_window.h"
#include "inventory_fixture.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/numeric_text.h"

namespace inventory_test {
namespace {

// Document numbers contain the date, as in JH20240315 plus four digits, so changing this day
// breaks the literal numbers and printed dates expected in the tests.
const QDate kToday(2024, 3, 15);

class DocumentWindowsTest : public InventoryTest {
  protected:
    // The base SetUp has to run first because it creates the database and the windows. The rows
    // are added after the windows are built, which works because the lists are read at opening:
    // the first test finds both warehouses in the combo box.
    void SetUp() override {
        InventoryTest::SetUp();
        clock.set(QDateTime(kToday, QTime(10, 30, 0)));
        AddGoods("G1", "可乐", 1.25, 10);
        AddGoods("G2", "雪碧", 3, 10);
        AddGoods("S1", "按摩", 0, 0, false);
        test_rows::AddWarehouse(db(), {.code = "001", .name = "二号库"});
        test_rows::AddOperator(db(), {.name = "张三", .password = ""});
    }

    TcgjhForm* purchase() { return windows->CgjhForm.get(); }
    // Takes a plain QWidget so that the same helper also reads the transfer and loss windows,
    // which have this control although their total stays at 0.
    MoneyEdit* payable(QWidget* w) { return control<MoneyEdit>(w, "CurrencyEdit1"); }
    MoneyEdit* paid(QWidget* w) { return control<MoneyEdit>(w, "CurrencyEdit2"); }
};

// Two leftovers are planted before opening: a stale staged line and a last recorded number ending
// in 0004. Opening has to clear the first, so the grid shows 0 rows, and count on from the second,
// which gives 0005. The operator is set beforehand because ComboBox2 is preselected from it.
TEST_F(DocumentWindowsTest, ANewDocumentOpensEmptyWithItsKindsDefaults) {
    execute("insert into [临时货单] ([项目编码]) values('old')");
    execute("insert into [进货单号] values('2024-03-15 00:00:00','JH202403150004')");
    SetCurrentOperatorName("张三");
    TcgjhForm* w = purchase();
    w->OpenNewDocument();
    EXPECT_EQ(control<QComboBox>(w, "ComboBox1")->currentText(), "主仓库");
    EXPECT_EQ(control<QComboBox>(w, "ComboBox1")->count(), 2);
    EXPECT_EQ(control<QComboBox>(w, "ComboBox2")->currentText(), "张三");
    EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), "普通供货商");
    EXPECT_EQ(control<QDateEdit>(w, "DateEdit1")->date(), kToday);
    EXPECT_EQ(control<QLabel>(w, "Label3")->text(), "JH202403150005");
    EXPECT_EQ(count("select count(*) from [进货单号]"), 1);  // previewed, not recorded
    EXPECT_EQ(GridRows(w, "DBGrid1"), 0);
    EXPECT_EQ(payable(w)->text(), "0.00");
    for (const char* b : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5"}) {
        EXPECT_TRUE(control<QPushButton>(w, b)->isEnabled()) << b;
    }
    EXPECT_EQ(control<QLabel>(w, "Label4")->text(), "应付帐款：");
    // Returns count in a series of their own: the recorded purchase number 0004 does not affect
    // them, so the first TH number of the day ends in 0001.
    windows->CgthForm->OpenNewDocument();
    EXPECT_EQ(control<QLabel>(windows->CgthForm.get(), "Label4")->text(), "应收帐款：");
    EXPECT_EQ(control<QLabel>(windows->CgthForm.get(), "Label3")->text(), "TH202403150001");

    TkcdbForm* transfer = windows->KcdbForm.get();
    transfer->OpenNewDocument();
    // Unlike ComboBox2, this box starts with nothing selected. A transfer saved in that state is
    // refused for its missing 调入仓库, as the refusal test shows.
    EXPECT_EQ(control<QComboBox>(transfer, "ComboBox1")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(transfer, "ComboBox2")->currentText(), "主仓库");
    EXPECT_EQ(control<QComboBox>(transfer, "ComboBox3")->currentText(), "张三");
    EXPECT_EQ(control<QPushButton>(transfer, "BitBtn1")->text(), "添加调拨商品");

    TbsbyForm* loss = windows->BsbyForm.get();
    loss->OpenNewDocument();
    EXPECT_EQ(control<QLabel>(loss, "Label1")->text(), "商品报损");
    // One window serves both loss and surplus. Choosing index 1 changes the title and Kind() at
    // once, so code that depends on the kind must read it after the choice rather than at opening.
    control<QComboBox>(loss, "ComboBox1")->setCurrentIndex(1);
    EXPECT_EQ(control<QLabel>(loss, "Label1")->text(), "商品报溢");
    EXPECT_EQ(loss->Kind().typeName, "报溢");
}

TEST_F(DocumentWindowsTest, APurchaseComposedThroughPickerAndEditorIsSaved) {
    TcgjhForm* w = purchase();
    w->OpenNewDocument();
    // An amount paid that is entered before there are lines does not survive: adding the lines
    // overwrites 0.01 with the payable.
    paid(w)->setValue(0.01);
    modals.on<TcgjhzjspForm>([&](TcgjhzjspForm* picker) {
        EXPECT_EQ(control<QPushButton>(picker, "BitBtn1")->text(), "采购");
        EXPECT_EQ(control<QLabel>(picker, "Panel4")->text(), "商品采购清单");
        EXPECT_EQ(GridRows(picker, "DBGrid1"), 2);  // only stock-kept goods
        Pick(picker, "G1", "0.5");                  // 1.25 x 0.5 = 0.62, half to even
        Pick(picker, "G2", "-2", 5);                // 5 x -2 = -10.00
        // Picking the same goods again adds a separate line instead of merging with the earlier
        // one, hence three rows. This one, 3 x 3 = 9, is at row 2 and is deleted next; left in, it
        // would raise the payable from -9.38 to -0.38.
        Pick(picker, "G2", "3");
        EXPECT_EQ(GridRows(picker, "DBGrid2"), 3);
        PickRow(picker, "DBGrid2", 2);
        control<QPushButton>(picker, "BitBtn3")->click();  // "删除", no question
        EXPECT_EQ(GridRows(picker, "DBGrid2"), 2);
        control<QPushButton>(picker, "BitBtn2")->click();
    });
    control<QPushButton>(w, "BitBtn1")->click();
    // Neither the negative quantity nor the removal of a staged line may raise a prompt.
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(GridRows(w, "DBGrid1"), 2);
    EXPECT_DOUBLE_EQ(payable(w)->value(), -9.38);
    EXPECT_DOUBLE_EQ(paid(w)->value(), -9.38);  // the amount paid follows the payable

    // A line edit corrects the payable by the change of its amount.
    PickRow(w, "DBGrid1", 0);
    // OldAmount holds the line's amount from before the edit, and the payable moves by the
    // difference. Here 2 x 1.25 = 2.50 replaces 0.62, a change of 1.88, so -9.38 becomes -7.50.
    modals.on<TcgjhxgspForm>([](TcgjhxgspForm* editor) {
        EXPECT_EQ(editor->LineMode, 2);
        EXPECT_DOUBLE_EQ(editor->OldAmount, 0.62);
        EXPECT_EQ(control<QLineEdit>(editor, "Edit1")->text(), "0.5");
        control<QLineEdit>(editor, "Edit1")->setText("2");
        control<QPushButton>(editor, "BitBtn1")->click();
    });
    control<QPushButton>(w, "BitBtn2")->click();
    EXPECT_DOUBLE_EQ(payable(w)->value(), -7.5);
    // Entered after the last line change, so the saved document keeps 3 as paid beside a payable
    // of -7.5.
    paid(w)->setValue(3);

    prompts.answer(true);
    control<QPushButton>(w, "BitBtn5")->click();
    EXPECT_EQ(prompts.texts(), QStringList{"确定保存进货单吗？"});
    EXPECT_EQ(w->result(), QDialog::Accepted);
    Query head(db(), "select [应付帐款],[已付帐款],[备注] from [单据汇总]");
    head.open();
    EXPECT_DOUBLE_EQ(head.field(0).asDouble(), -7.5);
    EXPECT_DOUBLE_EQ(head.field(1).asDouble(), 3);
    EXPECT_EQ(head.field(2).asString(), ";进货仓库:主仓库");
    // Both goods started with 10. The edited quantity counts, giving 10 + 2 = 12, and a negative
    // purchase quantity takes stock away, giving 10 - 2 = 8.
    EXPECT_DOUBLE_EQ(OnHand("G1"), 12);
    EXPECT_DOUBLE_EQ(OnHand("G2"), 8);
}

TEST_F(DocumentWindowsTest, RefusalsAndCancelWriteNothingAndKeepTheWindow) {
    TcgjhForm* w = purchase();
    w->OpenNewDocument();
    // Snapshot covers the staging table as well as documents, stock and number tables, so equality
    // also proves that staged lines were left alone. It has to be taken again after AddLines,
    // which changes that table.
    const QString empty = Snapshot();
    control<QPushButton>(w, "BitBtn5")->click();
    EXPECT_EQ(prompts.last().text, "货单内容不能为空！");
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    EXPECT_EQ(Snapshot(), empty);

    AddLines(w, {{"G1", "2"}});
    const QString before = Snapshot();
    // Declining the question leaves the line and its 2 x 1.25 = 2.50 in place, so the user can
    // carry on with the same document.
    prompts.answer(false);
    control<QPushButton>(w, "BitBtn5")->click();
    EXPECT_EQ(prompts.last().text, "确定保存进货单吗？");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(GridRows(w, "DBGrid1"), 1);
    EXPECT_DOUBLE_EQ(payable(w)->value(), 2.5);

    TkcdbForm* transfer = windows->KcdbForm.get();
    transfer->OpenNewDocument();
    AddLines(transfer, {{"G1", "1"}});
    const QString composed = Snapshot();
    // No answer is queued here, because the missing warehouse is refused with a message and the
    // last prompt is that message, not the question about saving.
    control<QPushButton>(transfer, "BitBtn5")->click();
    EXPECT_EQ(prompts.last().text, "调入仓库不能为空！");
    EXPECT_EQ(Snapshot(), composed);
}

TEST_F(DocumentWindowsTest, PickerKeywordsCancelAndQuantitiesThatAreNoNumber) {
    TcgjhForm* w = purchase();
    w->OpenNewDocument();
    modals.on<TcgjhzjspForm>([&](TcgjhzjspForm* picker) {
        auto* keyword = control<QLineEdit>(picker, "Edit1");
        // The filter works as the text changes, without a search button. With no row left, the
        // name and the price shown for the current goods have to be emptied too, or they would
        // describe goods no longer listed.
        keyword->setText("zzz");
        EXPECT_EQ(GridRows(picker, "DBGrid1"), 0);
        EXPECT_EQ(control<QLabel>(picker, "Label2")->text(), "");
        EXPECT_EQ(control<MoneyEdit>(picker, "CurrencyEdit1")->value(), 0);
        control<QPushButton>(picker, "BitBtn1")->click();  // nothing to pick: no editor
        // A quote has to be searched for as an ordinary character; put unescaped into the SQL
        // text, it would break the statement.
        keyword->setText("'");
        EXPECT_EQ(GridRows(picker, "DBGrid1"), 0);
        keyword->setText("雪");
        EXPECT_EQ(GridRows(picker, "DBGrid1"), 1);
        EXPECT_EQ(control<QLabel>(picker, "Label2")->text(), "雪碧");
        EXPECT_DOUBLE_EQ(control<MoneyEdit>(picker, "CurrencyEdit1")->value(), 3);
        keyword->clear();
        EXPECT_EQ(GridRows(picker, "DBGrid1"), 2);

        // Each text consists of characters found in numbers yet is not a number. The editor has to
        // stay open without accepting, so the script leaves it through BitBtn2; otherwise the
        // modal would not end and the picker's click would not return.
        for (const char* bad : {".", "-", "1-2"}) {
            modals.on<TcgjhxgspForm>([bad](TcgjhxgspForm* editor) {
                control<QLineEdit>(editor, "Edit1")->setText(QString::fromUtf8(bad));
                control<QPushButton>(editor, "BitBtn1")->click();
                EXPECT_NE(editor->result(), QDialog::Accepted);
                control<QPushButton>(editor, "BitBtn2")->click();
            });
            control<QPushButton>(picker, "BitBtn1")->click();
            EXPECT_EQ(prompts.last().text, kNotANumberText);
        }
        EXPECT_EQ(GridRows(picker, "DBGrid2"), 0);
        modals.on<TcgjhxgspForm>([](TcgjhxgspForm* editor) {
            control<QLineEdit>(editor, "Edit1")->clear();  // empty is one
            control<QPushButton>(editor, "BitBtn1")->click();
        });
        control<QPushButton>(picker, "BitBtn1")->click();
        EXPECT_EQ(GridRows(picker, "DBGrid2"), 1);
        // The line exists only inside the picker until BitBtn2 confirms it, so cancelling must
        // leave the document grid, the payable and [临时货单] untouched.
        control<QPushButton>(picker, "BitBtn4")->click();  // "取消" drops the staged line
    });
    control<QPushButton>(w, "BitBtn1")->click();
    EXPECT_EQ(GridRows(w, "DBGrid1"), 0);
    EXPECT_EQ(payable(w)->value(), 0);
    EXPECT_EQ(count("select count(*) from [临时货单]"), 0);
}

// Deleting G1 removes 2 x 1.25 = 2.50 from 5.50 and leaves the 3.00 of G2 in the purchase and
// return windows. Transfer and loss keep no total, so theirs stays at 0 throughout.
TEST_F(DocumentWindowsTest, DeletingALineMovesOnlyThePurchaseAndReturnTotals) {
    struct Case {
        StockDocumentWindow* window;
        double after;
    };
    const Case cases[] = {{windows->CgjhForm.get(), 3.0},
                          {windows->CgthForm.get(), 3.0},
                          {windows->KcdbForm.get(), 0.0},
                          {windows->BsbyForm.get(), 0.0}};
    for (const Case& c : cases) {
        // The previous case leaves one line in the shared staging table. Opening must clear it, or
        // the grid would hold three rows instead of two after AddLines.
        c.window->OpenNewDocument();
        AddLines(c.window, {{"G1", "2"}, {"G2", "1"}});
        PickRow(c.window, "DBGrid1", 0);
        prompts.answer(false);
        control<QPushButton>(c.window, "BitBtn3")->click();
        EXPECT_EQ(prompts.last().text, "确定删除本记录吗？");
        EXPECT_EQ(GridRows(c.window, "DBGrid1"), 2);
        prompts.answer(true);
        control<QPushButton>(c.window, "BitBtn3")->click();
        EXPECT_EQ(GridRows(c.window, "DBGrid1"), 1);
        EXPECT_DOUBLE_EQ(payable(c.window)->value(), c.after);
    }
}

// One editor class serves the four windows, and LineMode tells it whose total to correct: 2 for
// the purchase, 3 for the return, and 4 for transfer and loss, where no total moves. A wrong mode
// would change the total of a window that is not being edited.
TEST_F(DocumentWindowsTest, ALineEditCorrectsOnlyItsOwnWindowsTotal) {
    struct Case {
        StockDocumentWindow* window;
        int lineMode;
        double after;  // the payable after 2 x 1.25 becomes 6 x 1.25
    };
    const Case cases[] = {{windows->CgjhForm.get(), 2, 7.5},
                          {windows->CgthForm.get(), 3, 7.5},
                          {windows->KcdbForm.get(), 4, 0},
                          {windows->BsbyForm.get(), 4, 0}};
    const std::vector<StockDocumentWindow*> raised = {windows->CgjhForm.get(),
                                                      windows->CgthForm.get()};
    for (const Case& c : cases) {
        // Both totals are reset because the windows live through the whole loop: the 7.5 left by
        // the purchase case would otherwise look like a wrong correction in the return case.
        for (StockDocumentWindow* other : raised) payable(other)->setValue(0);
        c.window->OpenNewDocument();
        AddLines(c.window, {{"G1", "2"}});
        PickRow(c.window, "DBGrid1", 0);
        modals.on<TcgjhxgspForm>([&](TcgjhxgspForm* editor) {
            EXPECT_EQ(editor->LineMode, c.lineMode);
            control<QLineEdit>(editor, "Edit1")->setText("6");
            control<QPushButton>(editor, "BitBtn1")->click();
        });
        control<QPushButton>(c.window, "BitBtn2")->click();
        // The staged amount becomes 6 x 1.25 = 7.50 in all four cases, including those whose
        // window total does not move.
        EXPECT_DOUBLE_EQ(scalar("select [金额] from [临时货单]").toDouble(), 7.5);
        EXPECT_DOUBLE_EQ(payable(c.window)->value(), c.after);
        for (StockDocumentWindow* other : raised) {
            if (other != c.window) {
                EXPECT_DOUBLE_EQ(payable(other)->value(), 0);
            }
        }
    }
}

TEST_F(DocumentWindowsTest, ThePrintoutShowsTheNumberPreviewedAtOpening) {
    PreviewRecorder previews;
    TcgjhForm* w = purchase();
    w->OpenNewDocument();
    // Printing needs no lines: an empty document still gives a complete report with a record count
    // of 0.
    control<QPushButton>(w, "BitBtn4")->click();  // no line yet
    ASSERT_EQ(previews.count(), 1);
    const RenderedReport& empty = previews.last();
    EXPECT_TRUE(empty.hasText("采购进货单据"));
    EXPECT_TRUE(empty.hasText("货单编号：JH202403150001    "));
    EXPECT_TRUE(empty.hasText("记录数：0"));
    EXPECT_TRUE(empty.hasText("制表时间：2024-03-15 10:30:00    "));

    // Moving the date back changes the printed date but not the number previewed at opening.
    // Saving assigns the number anew from the chosen date, so the stored document is
    // JH202403140001 while the printout showed JH202403150001.
    control<QDateEdit>(w, "DateEdit1")->setDate(kToday.addDays(-1));
    AddLines(w, {{"G1", "2"}, {"G2", "1"}});
    control<QPushButton>(w, "BitBtn4")->click();
    const RenderedReport& full = previews.last();
    EXPECT_TRUE(full.hasText("填单日期：2024-03-14"));
    EXPECT_TRUE(full.hasText("货单编号：JH202403150001    "));
    EXPECT_TRUE(full.hasText("记录数：2"));
    // The printed total is 2 x 1.25 + 1 x 3 = 5.50.
    EXPECT_TRUE(full.hasText("5.50"));
    EXPECT_TRUE(full.hasText("可乐"));
    prompts.answer(true);
    control<QPushButton>(w, "BitBtn5")->click();
    EXPECT_EQ(scalar("select [单号] from [单据汇总]").toString(), "JH202403140001");

    windows->BsbyForm->OpenNewDocument();
    control<QComboBox>(windows->BsbyForm.get(), "ComboBox1")->setCurrentIndex(1);
    // The report heading follows the kind selected at the time of printing, not the loss kind the
    // window opened with.
    control<QPushButton>(windows->BsbyForm.get(), "BitBtn4")->click();
    EXPECT_TRUE(previews.last().hasText("商品报溢单据"));
}

}  // namespace
}  // namespace inventory_test

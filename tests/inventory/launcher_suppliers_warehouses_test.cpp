/*
 * Checks how the launcher guards its windows and how the supplier and warehouse lists add, change,
 * delete, search and print. Suppliers and documents are planted straight into the tables, the list
 * is loaded with Prepare, a row is picked, and a button then opens a dialog or a question. Dialog
 * scripts and prompt answers are queued before the click that needs them. Documents and stock
 * refer to suppliers and warehouses by name rather than by code, which decides what a rename or a
 * delete reaches.
 */
#include <QPlainTextEdit>
#include <QToolButton>

#include "inventory/goods_launcher_window.h"
#include "inventory/stock_document_window.h"
#include "inventory/supplier_window.h"
#include "inventory/warehouse_window.h"
#include "inventory_fixture.h"
#include "platform/data/database_error.h"
#include "settings/settings_windows.h"

namespace inventory_test {
namespace {

class LauncherTest : public InventoryTest {};

TEST_F(LauncherTest, TheConsoleCommandOpensTheLauncher) {
    // A handler without a registered target would leave a console command that does nothing, so
    // the whole list is checked before one command is run for real.
    for (const QString& handler : InventoryWindows::CommandHandlers()) {
        EXPECT_TRUE(console->HasCommandTarget(handler)) << handler.toStdString();
    }
    modals.on<TspglForm>(
        [](TspglForm* launcher) { EXPECT_EQ(launcher->windowTitle(), "商品管理"); });
    console->RunConsoleCommand(QStringLiteral("ToolButton9Click"));
    EXPECT_EQ(modals.shown(), QStringList{"TspglForm"});
    EXPECT_EQ(windows->SpglForm->size(), QSize(518, 356));
}

// Each button is clicked twice: by an operator without rights, who must get exactly one refusal
// naming the right and no window, and then by the super user, who must get the window and no
// prompt.
TEST_F(LauncherTest, EachButtonChecksItsRightBeforeItsWindow) {
    struct Case {
        const char* button;
        const char* right;
        const char* window;
    };
    const Case cases[] = {
        {"BitBtn1", "采购进货", "TcgjhForm"},         {"BitBtn2", "采购退货", "TcgthForm"},
        {"BitBtn3", "库存调拨", "TkcdbForm"},         {"BitBtn4", "报损报溢", "TbsbyForm"},
        {"SpeedButton2", "供货商信息", "TghsxxForm"}, {"SpeedButton3", "仓库设置", "TckszForm"},
        {"SpeedButton1", "商品设置", "TxtszForm"},    {"BitBtn5", "单据查询", "TdjcxForm"},
        {"BitBtn6", "库存查询", "TdqkccxForm"},       {"BitBtn7", "成本分析", "TcbfxForm"},
        {"BitBtn8", "库存报警", "TkcbjForm"},
    };
    SettingsWindows settings(*console);
    // The 商品设置 button opens a window owned by SettingsWindows, so it has to be handed over before
    // the loop reaches that button.
    windows->SetSettingsWindow(settings.XtszForm.get());
    test_rows::AddOperator(db(), {.name = "李四", .password = ""});
    TspglForm* launcher = windows->SpglForm.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // An empty script is enough, since only the showing of the window is recorded and checked.
        modals.always(QString::fromUtf8(c.window), [](QWidget*) {});
        SetCurrentOperatorName("李四");
        prompts.clear();
        // The list of shown windows grows through the loop, so the refusal is checked against the
        // count just before the click instead of against zero.
        const int shown = modals.shown().size();
        QAbstractButton* button = control<QAbstractButton>(launcher, c.button);
        button->click();
        // An assertion rather than an expectation, because the next line reads the last prompt and
        // needs one to exist.
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.last().text,
                  QStringLiteral("对不起，您无权进行%1操作！").arg(QString::fromUtf8(c.right)));
        EXPECT_EQ(modals.shown().size(), shown);

        SetCurrentOperatorName(SuperUserName);
        prompts.clear();
        button->click();
        EXPECT_TRUE(prompts.empty());
        EXPECT_EQ(modals.shown().last(), QString::fromUtf8(c.window));
    }
}

class SuppliersTest : public InventoryTest {
  protected:
    TghsxxForm* list() { return windows->GhsxxForm.get(); }
    TghsxxsForm* dialog() { return windows->GhsxxsForm.get(); }
    void AddSupplier(const QString& code, const QString& name) {
        Query q(db(), "insert into [供货商] ([单位编号],[单位名称]) values(:c,:n)");
        q.bindText("c", code);
        q.bindText("n", name);
        q.exec();
    }
    // Writes a head row and a detail row with the same number, type and name, so a delete that
    // misses one of the two tables shows up in the counts. The link to the supplier is the name
    // alone.
    void AddDocument(const QString& number, const QString& type, const QString& counterparty) {
        Query h(db(), "insert into [单据汇总] ([单号],[类型],[单位名称]) values(:d,:t,:n)");
        h.bindText("d", number);
        h.bindText("t", type);
        h.bindText("n", counterparty);
        h.exec();
        Query l(db(), "insert into [单据明细] ([货单编号],[单据类型],[单位名称]) values(:d,:t,:n)");
        l.bindText("d", number);
        l.bindText("t", type);
        l.bindText("n", counterparty);
        l.exec();
    }
    // Fills the dialog and saves it from the script of its showing.
    void SaveDialogWith(const QString& code, const QString& name, const QString& memo = {}) {
        // Captures by value because the script runs later, when the dialog is shown, after this
        // function and its arguments are gone. The code field is disabled while an existing
        // supplier is edited, so callers pass an empty code then.
        modals.on<TghsxxsForm>([=](TghsxxsForm* d) {
            if (control<QLineEdit>(d, "Edit1")->isEnabled())
                control<QLineEdit>(d, "Edit1")->setText(code);
            control<QLineEdit>(d, "Edit2")->setText(name);
            control<QPlainTextEdit>(d, "Memo1")->setPlainText(memo);
            control<QPushButton>(d, "BitBtn1")->click();
            // A refused save leaves the dialog open. Cancelling it ends the modal, so the click
            // that opened it can return and the test can read the message.
            if (d->result() != QDialog::Accepted) control<QPushButton>(d, "BitBtn2")->click();
        });
    }
};

// The button and the double click are separate ways into the edit dialog, and both have to refuse.
// The final check on the shown windows proves that the refusal comes before the dialog opens, not
// when it is saved.
TEST_F(SuppliersTest, TheDefaultSupplierIsNeitherChangedNorDeleted) {
    list()->Prepare();
    PickRow(list(), "DBGrid1", 0);
    control<QToolButton>(list(), "SpeedButton2")->click();
    EXPECT_EQ(prompts.last().text, "普通供货商是系统保留名称，不能被修改！");
    list()->DBGrid1DblClick();
    EXPECT_EQ(prompts.last().text, "普通供货商是系统保留名称，不能被修改！");
    control<QToolButton>(list(), "SpeedButton3")->click();
    EXPECT_EQ(prompts.last().text, "普通供货商是系统保留名称，不能被删除！");
    EXPECT_EQ(count("select count(*) from [供货商]"), 1);
    EXPECT_TRUE(modals.shown().isEmpty());
}

TEST_F(SuppliersTest, TheDialogRefusesWhatIsMissingRepeatedOrReserved) {
    AddSupplier("001", "甲");
    list()->Prepare();
    struct Case {
        const char* code;
        const char* name;
        const char* message;
    };
    // Each row breaks one rule: blank code, blank name, code already used, and the two reserved
    // names. Blanks count as missing, so both fields are judged after trimming.
    const Case cases[] = {
        {"  ", "乙", "单位编号不能为空！"},
        {"002", "   ", "单位名称不能为空！"},
        {"001", "乙", "重复的单位编号！"},
        {"002", "普通供货商", "该名称是系统保留名称，不能作为供货商名称！"},
        {"002", "本单位", "该名称是系统保留名称，不能作为供货商名称！"},
    };
    for (const Case& c : cases) {
        SaveDialogWith(QString::fromUtf8(c.code), QString::fromUtf8(c.name));
        control<QToolButton>(list(), "SpeedButton1")->click();
        EXPECT_EQ(prompts.last().text, QString::fromUtf8(c.message)) << c.message;
    }
    // The default supplier and 001 are still the only ones, so none of the five refusals wrote a
    // row.
    EXPECT_EQ(count("select count(*) from [供货商]"), 2);

    // A quote, wildcard characters and more than 10000 characters in total must be stored
    // unchanged, while the spaces around the code are trimmed, since the row is then found under
    // 002.
    const QString odd = QString("它's *%") + QString(10000, QChar(u'长'));
    SaveDialogWith(" 002 ", odd, "第一行\n第二行");
    control<QToolButton>(list(), "SpeedButton1")->click();
    EXPECT_EQ(scalar("select [单位名称] from [供货商] where [单位编号]='002'").toString(), odd);
    EXPECT_EQ(scalar("select [备注] from [供货商] where [单位编号]='002'").toString(),
              "第一行\n第二行");
    // A second supplier may share a name; renaming keeps the documents' names.
    SaveDialogWith("003", "甲");
    control<QToolButton>(list(), "SpeedButton1")->click();
    EXPECT_EQ(count("select count(*) from [供货商] where [单位名称]='甲'"), 2);
    AddDocument("JH1", "进货", "甲");
    list()->Prepare();
    PickRow(list(), "DBGrid1", 1);  // 001 甲
    // The click loads the supplier's documents into the lower grid, found by name, so JH1 appears
    // for 甲.
    list()->DBGrid1CellClick();
    EXPECT_EQ(GridRows(list(), "DBGrid2"), 1);
    // The empty code is ignored because the field is disabled, and the row keeps code 001. The
    // document still says 甲, so after the rename to 丙 the lower grid finds nothing.
    SaveDialogWith("", "丙");
    control<QToolButton>(list(), "SpeedButton2")->click();
    EXPECT_EQ(scalar("select [单位名称] from [供货商] where [单位编号]='001'").toString(), "丙");
    EXPECT_EQ(scalar("select [单位名称] from [单据汇总]").toString(), "甲");
    EXPECT_EQ(GridRows(list(), "DBGrid2"), 0);
}

// Of the four documents only JH1 and TH1 belong to 甲. The transfer booked under 本单位 and the
// purchase from 乙 must survive, leaving two heads and two detail rows.
TEST_F(SuppliersTest, DeletingASupplierTakesOnlyItsPurchasesAndReturnsAtOnce) {
    AddSupplier("001", "本单位x");
    AddSupplier("002", "甲");
    AddDocument("JH1", "进货", "甲");
    AddDocument("TH1", "退货", "甲");
    AddDocument("DB1", "调拨", "本单位");
    AddDocument("JH2", "进货", "乙");
    list()->Prepare();
    ASSERT_EQ(GridRows(list(), "DBGrid1"), 3);

    // A failure of the second delete leaves everything in place.
    execute("create trigger [fail] before delete on [单据汇总] begin select raise(abort,'x'); end");
    PickRow(list(), "DBGrid1", 2);
    // Snapshot does not include [供货商], so its row count is appended; a supplier deleted before the
    // failure would otherwise go unnoticed.
    const QString before = Snapshot() + scalar("select count(*) from [供货商]").toString();
    prompts.answer(true);
    // The user confirms, the trigger aborts the delete in [单据汇总], and the error reaches the
    // caller. Equal snapshots then prove that the deletes share one transaction, which was rolled
    // back.
    EXPECT_THROW(control<QToolButton>(list(), "SpeedButton3")->click(), DatabaseError);
    EXPECT_EQ(Snapshot() + scalar("select count(*) from [供货商]").toString(), before);
    execute("drop trigger [fail]");

    // The list is loaded and the row picked again so that the second attempt starts from a known
    // selection.
    list()->Prepare();
    PickRow(list(), "DBGrid1", 2);
    prompts.answer(false);
    control<QToolButton>(list(), "SpeedButton3")->click();
    EXPECT_EQ(prompts.last().text, "删除该供货商其往来业务明细将一并删除，确定删除吗？");
    EXPECT_EQ(count("select count(*) from [供货商]"), 3);
    prompts.answer(true);
    control<QToolButton>(list(), "SpeedButton3")->click();
    EXPECT_EQ(count("select count(*) from [供货商]"), 2);
    EXPECT_EQ(count("select count(*) from [单据汇总]"), 2);
    EXPECT_EQ(count("select count(*) from [单据明细]"), 2);
    EXPECT_EQ(count("select count(*) from [单据汇总] where [单号] in ('DB1','JH2')"), 2);
}

TEST_F(SuppliersTest, TheKeywordIsMatchedLiterallyInCodesAndNames) {
    AddSupplier("100", "甲'*%");
    AddSupplier("200", "乙");
    list()->Prepare();
    struct Case {
        const char* keyword;
        int rows;
    };
    // The default supplier counts too: its code also contains a 0, so "0" finds all three. As a
    // wildcard, "%" would match three rows instead of the one name containing it. A keyword of
    // blanks means no filter.
    const Case cases[] = {{"0", 3}, {"'", 1}, {"*", 1}, {"%", 1}, {"zzz", 0}, {"  ", 3}};
    for (const Case& c : cases) {
        control<QLineEdit>(list(), "Edit1")->setText(QString::fromUtf8(c.keyword));
        control<QPushButton>(list(), "BitBtn1")->click();
        EXPECT_EQ(GridRows(list(), "DBGrid1"), c.rows) << c.keyword;
    }
    // With no supplier listed, the lower grid must be empty as well, not left with the documents
    // of an earlier selection.
    control<QLineEdit>(list(), "Edit1")->setText("zzz");
    control<QPushButton>(list(), "BitBtn1")->click();
    EXPECT_EQ(GridRows(list(), "DBGrid2"), 0);  // NoMatchKey

    PreviewRecorder previews;
    // The printout covers the filtered list, one record here, not the whole table.
    control<QLineEdit>(list(), "Edit1")->setText("'");
    control<QPushButton>(list(), "BitBtn1")->click();
    control<QPushButton>(list(), "BitBtn3")->click();
    EXPECT_TRUE(previews.last().hasText("记录数：1"));
    EXPECT_TRUE(previews.last().hasText("甲'*%"));
}

class WarehousesTest : public InventoryTest {
  protected:
    TckszForm* list() { return windows->CkszForm.get(); }
    // Works like the supplier helper: the code is typed only while its field is enabled, and a
    // refused dialog is cancelled so that the opening click can return.
    void SaveDialogWith(const QString& code, const QString& name) {
        modals.on<TckszsForm>([=](TckszsForm* d) {
            if (control<QLineEdit>(d, "Edit1")->isEnabled())
                control<QLineEdit>(d, "Edit1")->setText(code);
            control<QLineEdit>(d, "Edit2")->setText(name);
            control<QPushButton>(d, "BitBtn1")->click();
            if (d->result() != QDialog::Accepted) control<QPushButton>(d, "BitBtn2")->click();
        });
    }
};

TEST_F(WarehousesTest, ReservedValidationRenameAndDelete) {
    list()->Prepare();
    PickRow(list(), "DBGrid1", 0);
    control<QPushButton>(list(), "BitBtn2")->click();
    EXPECT_EQ(prompts.last().text, "主仓库是系统保留名称，不能被修改！");
    list()->DBGrid1DblClick();
    EXPECT_EQ(prompts.last().text, "主仓库是系统保留名称，不能被修改！");
    control<QPushButton>(list(), "BitBtn3")->click();
    EXPECT_EQ(prompts.last().text, "主仓库是系统保留名称，不能被删除！");

    struct Case {
        const char* code;
        const char* name;
        const char* message;
    };
    // Code 000 already belongs to the main warehouse, so it serves as the duplicate without
    // another row being added.
    const Case cases[] = {{" ", "二号库", "仓库编号不能为空！"},
                          {"001", " ", "仓库名称不能为空！"},
                          {"000", "二号库", "重复的仓库编号！"}};
    for (const Case& c : cases) {
        SaveDialogWith(QString::fromUtf8(c.code), QString::fromUtf8(c.name));
        control<QPushButton>(list(), "BitBtn1")->click();
        EXPECT_EQ(prompts.last().text, QString::fromUtf8(c.message));
    }
    // Spaces around both the code and the name are trimmed before storing, which is why the query
    // finds the bare values.
    SaveDialogWith(" 001 ", " 二号库 ");
    control<QPushButton>(list(), "BitBtn1")->click();
    EXPECT_EQ(scalar("select [仓库名称] from [仓库信息] where [仓库编号]='001'").toString(),
              "二号库");
    // Stock is planted under the current name before the rename, to show that changing the
    // warehouse does not carry over to [商品库存].
    test_rows::AddWarehouseStock(db(), {.code = "G1", .warehouse = "二号库", .quantity = 5});

    PickRow(list(), "DBGrid1", 1);
    SaveDialogWith("", "三号库");
    control<QPushButton>(list(), "BitBtn2")->click();
    EXPECT_EQ(scalar("select [仓库名称] from [仓库信息] where [仓库编号]='001'").toString(),
              "三号库");
    EXPECT_DOUBLE_EQ(WarehouseStock("G1", "二号库"), 5);  // the stock keeps the old name

    PickRow(list(), "DBGrid1", 1);
    prompts.answer(false);
    control<QPushButton>(list(), "BitBtn3")->click();
    EXPECT_EQ(prompts.last().text, "删除后将不能恢复，真的要删除？");
    EXPECT_EQ(count("select count(*) from [仓库信息]"), 2);
    prompts.answer(true);
    control<QPushButton>(list(), "BitBtn3")->click();
    EXPECT_EQ(count("select count(*) from [仓库信息]"), 1);
    // Deleting the warehouse leaves stock rows alone; the one under 二号库 is still there.
    EXPECT_EQ(count("select count(*) from [商品库存]"), 1);
}

}  // namespace
}  // namespace inventory_test

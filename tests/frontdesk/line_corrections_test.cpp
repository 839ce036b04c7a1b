/*
 * Drives the refund, comp and move buttons of the consumption window against a test database and
 * checks what they leave behind: lines, commission rows, totals, prompts and the printed note. A
 * test seeds lines on bill KD01, shows the window with one line selected, queues how the coming
 * dialog or question is answered, and then calls the button handler directly. The queueing has to
 * come before the handler, because the handler runs the dialog before it returns. Expected rows
 * are compared as strings with the fields joined by spaces.
 */
#include <QComboBox>
#include <QLabel>

#include "consumption_fixture.h"
#include "core/open_bill.h"
#include "frontdesk/line_move.h"
#include "frontdesk/line_move_note.h"
#include "frontdesk/line_refund.h"
#include "support/table_rows.h"

namespace {

// The consumption window on A04 (bill KD01) with the refund and move dialogs;
// A01 shares the bill, B01 is occupied on its own bill KD02, A02 is occupied
// without an open-bill row.
class LineCorrectionsTest : public ConsumptionFixture {
  protected:
    // The base runs first because the window and the database used below come from it. The dialogs
    // are owned here, while the window and the move dialog hold raw pointers to them, so whatever
    // borrows a dialog must go before it in TearDown.
    void SetUp() override {
        ConsumptionFixture::SetUp();
        refund = std::make_unique<TgktcForm>();
        note = std::make_unique<TxfzdreportForm>();
        move = std::make_unique<TxfzdForm>();
        move->XfzdreportForm = note.get();
        window->GktcForm = refund.get();
        window->XfzdForm = move.get();
        // B01 then gets an open bill of its own and A02 does not, which makes A02 an occupied
        // wristband that a move has to refuse.
        execute("update [手牌房间] set [状态]='占用' where [编号] in ('A01','B01','A02')");
        test_rows::AddOpenBill(db(), {.bill = "KD02", .wristband = "B01", .arrival = clock.now()});
    }
    // The window goes first since it points at the refund and move dialogs, and move goes before
    // note, which it points at. The note form is released with the fixture object.
    void TearDown() override {
        window.reset();
        move.reset();
        refund.reset();
        ConsumptionFixture::TearDown();
    }

    // Puts a line on KD01 straight into the table, without the window, and returns its id. Tests
    // use that id to find the line after its name or wristband has changed, and to tie a
    // commission row to it.
    qint64 addLine(const QString& code, const QString& item, double price, double quantity,
                   const QString& wristband = QStringLiteral("A04"),
                   const QString& waiter = QStringLiteral("T01")) {
        return test_rows::AddLine(db(), {.bill = "KD01",
                                         .wristband = wristband,
                                         .code = code,
                                         .item = item,
                                         .price = price,
                                         .quantity = quantity,
                                         .waiter = waiter});
    }
    // Writes T01's commission for a line; [标记编号] holds the line's id and is the link the
    // corrections have to follow.
    void addCommission(qint64 lineId, double quantity, double price) {
        test_rows::InsertRow(db(), QStringLiteral("员工提成"),
                             {{"技师编号", "T01"},
                              {"标记编号", lineId},
                              {"数量", quantity},
                              {"消费金额", price},
                              {"帐单号", "KD01"},
                              {"手牌号", "A04"}});
    }
    // The window shown for A04 with the line named `item` selected.
    void select(const QString& item) {
        // Preparing again reloads the grid, so lines inserted directly into the table since the
        // last call can be picked. Column 3 holds the item name.
        window->PrepareFor(QStringLiteral("A04"));
        PickGridRow(control<QTableView>(window.get(), "DBGrid2"), 3, item);
    }
    // The refund dialog answers by confirming `quantity`.
    void refundWith(const QString& quantity) {
        // The quantity is captured by value because the handler runs later, when the button opens
        // the dialog and this function has already returned.
        modals.on<TgktcForm>([quantity](TgktcForm* w) {
            control<QLineEdit>(w, "Edit1")->setText(quantity);
            w->BitBtn1Click();
        });
    }
    void moveTo(const QString& target) {
        modals.on<TxfzdForm>([target](TxfzdForm* w) {
            auto* list = control<QComboBox>(w, "ComboBox1");
            // A wristband missing from the list gives index -1, which leaves the box without a
            // selection.
            list->setCurrentIndex(list->findText(target));
            w->BitBtn1Click();
        });
    }
    // Reads one column of the commission row tied to the line; a test uses it to see whether
    // quantity, amount, bill or wristband followed the line.
    QVariant commission(const char* column, qint64 lineId) {
        return scalar(QStringLiteral("select [%1] from [员工提成] where [标记编号]=%2")
                          .arg(QString::fromUtf8(column))
                          .arg(lineId));
    }
    // Turns each result row into one string with single spaces between the fields. An item such as
    // 红 茶 contains a space itself, so such a string can be split reliably only from the right.
    QStringList lineRows(const QString& sql) {
        QStringList rows;
        Query q(db(), sql);
        for (q.open(); !q.eof(); q.next()) {
            QStringList fields;
            for (int i = 0; i < q.fieldCount(); ++i) fields << q.field(i).asString();
            rows << fields.join(' ');
        }
        return rows;
    }

    std::unique_ptr<TgktcForm> refund;
    std::unique_ptr<TxfzdreportForm> note;
    std::unique_ptr<TxfzdForm> move;
};

// Runs the three buttons over lines of different kinds and records how each one reacts. Nothing
// may be written, since the dialogs are cancelled and the comp question is answered with no.
TEST_F(LineCorrectionsTest, EachButtonAcceptsOrRefusesTheSelectedLineByItsKind) {
    const QString dialog = QStringLiteral("dialog");
    const QString question = QStringLiteral("赠送此消费项目吗？");
    const struct {
        const char* item;
        double quantity;
        // An outcome is "dialog" when a modal window opened, the text of the last prompt when one
        // was shown instead, and empty when the button did nothing visible.
        QString refundOutcome, compOutcome, moveOutcome;
    } cases[] = {
        {"红 茶", 3, dialog, question, dialog},
        {"零数", 0, "", question, dialog},
        {"退过(退)", -1, "", "此消费项目已经退单！", "执行过退单操作的项目不能转单！"},
        {"退过", 2, dialog, "此消费项目已经退单！", dialog},
        {"送的(赠)", 1, dialog, "此消费项目已经赠送！", dialog},
        {"R02包间", 0, "此消费项目不能退单！", "此消费项目不能赠单！", "此消费项目不能转单！"},
        {"包间费", 0, "此消费项目不能退单！", "此消费项目不能赠单！", "此消费项目不能转单！"},
        {"最低消费", 1, "此消费项目不能退单！", "此消费项目不能赠单！", "此消费项目不能转单！"},
    };
    // The lines are all inserted before the first press, so 退过 is tried while its cancelling line
    // 退过(退) stands on the same bill.
    for (const auto& c : cases) addLine("G2", c.item, 5, c.quantity);
    modals.always<TgktcForm>([](TgktcForm* w) { w->BitBtn2Click(); });
    modals.always<TxfzdForm>([](TxfzdForm* w) { w->BitBtn2Click(); });
    const int lineCount = count("顾客消费");
    for (const auto& c : cases) {
        const QString item = QString::fromUtf8(c.item);
        const QStringList expected{c.refundOutcome, c.compOutcome, c.moveOutcome};
        QStringList outcomes;
        // The order refund, comp, move matches the order of the expected outcomes.
        for (auto button :
             {&TzjxfForm::BitBtn2Click, &TzjxfForm::BitBtn3Click, &TzjxfForm::BitBtn5Click}) {
            select(item);
            prompts.clear();
            // The list of shown dialogs keeps growing through the test, so a new dialog is
            // recognised by comparing its size before and after the press.
            const qsizetype shownBefore = modals.shown().size();
            if (button == &TzjxfForm::BitBtn3Click) prompts.answer(false);  // no comp
            (window.get()->*button)();
            if (modals.shown().size() > shownBefore)
                outcomes << dialog;
            else
                outcomes << (prompts.empty() ? QString() : prompts.last().text);
        }
        EXPECT_EQ(outcomes, expected) << c.item;
    }
    // Neither the lines nor the table of new consumption may have grown after 24 presses, eight
    // lines times three buttons.
    EXPECT_EQ(count("顾客消费"), lineCount);
    EXPECT_EQ(count("新增消费"), 0);
}

// A04 has no lines here, so there is no row to act on and the handlers must return before asking
// or opening anything.
TEST_F(LineCorrectionsTest, ClosedOrEmptyLinesAreSilent) {
    window->PrepareFor(QStringLiteral("A04"));
    window->BitBtn2Click();
    window->BitBtn3Click();
    window->BitBtn5Click();
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(modals.shown().isEmpty());
}

// Refunds part of a line, a line with a fraction of a cent, and a package. The refunded line
// stays, negative lines are added after it, and the commission quantity drops by what was
// refunded.
TEST_F(LineCorrectionsTest, ARefundAddsACancellingLineAndLowersTheCommission) {
    const struct {
        const char* code;
        const char* item;
        double price, quantity;
        const char* typed;
        // Two of three teas at 15 give quantity -2 and amount -30. One cola at 0.125 keeps its
        // price but has its amount held to cents, -0.12. The package writes its three components
        // at price 0 first and its own line last.
        QStringList written;  // the lines added: "item price quantity amount"
        // What remains in [数量] of the commission row: 3 sold less 2 refunded leaves 1.
        double commission;
    } cases[] = {
        {"G2", "红 茶", 15, 3, "2", {"红 茶(退) 15 -2 -30"}, 1},
        {"G1", "可乐", 0.125, 1, "1", {"可乐(退) 0.125 -1 -0.12"}, 0},
        {"T1",
         "套票A",
         50,
         1,
         "1",
         {"毛巾(退) 0 -1 0", "拖鞋(退) 0 -1 0", "茶水(退) 0 -1 0", "套票A(退) 50 -1 -50"},
         0},
    };
    for (const auto& c : cases) {
        // Emptying the three tables lets the line list, the total and the row checks see one case
        // at a time.
        execute("delete from [顾客消费]");
        execute("delete from [员工提成]");
        execute("delete from [新增消费]");
        const qint64 id = addLine(c.code, c.item, c.price, c.quantity);
        addCommission(id, c.quantity, c.price);
        const double before = c.price * c.quantity;
        select(c.item);
        refundWith(c.typed);
        window->BitBtn2Click();
        QStringList all = lines();
        ASSERT_FALSE(all.isEmpty());
        all.removeFirst();  // the refunded line stays as it was
        EXPECT_EQ(all, c.written) << c.item;
        // QString::arg prints a double without trailing zeros, so the first case expects "红 茶 15 3
        // 45", the same form lines() gives.
        EXPECT_EQ(
            lines().first(),
            QStringLiteral("%1 %2 %3 %4").arg(c.item).arg(c.price).arg(c.quantity).arg(before));
        EXPECT_DOUBLE_EQ(commission("数量", id).toDouble(), c.commission) << c.item;
        expectTotalIsLineSum();
        // The expected row is cut from the last written line, counting from the right because the
        // item may contain a space. "红 茶(退) 15 -2 -30" loses its last three fields to give the
        // item, and its last two give "-2 -30". One row is expected even for the package, whose
        // components are not reported separately.
        EXPECT_EQ(lineRows("select [消费项目],[数量],[金额],[服务生],[记帐人] from [新增消费]"),
                  QStringList{c.written.last().section(' ', 0, -4).trimmed() + " " +
                              c.written.last().section(' ', -2, -1) + " T01 前台甲"})
            << c.item;
        // The window is not prepared again here, so the button itself must have refreshed the
        // grid: for the package, four added lines and the original make five rows.
        EXPECT_EQ(control<QTableView>(window.get(), "DBGrid2")->model()->rowCount(),
                  c.written.size() + 1);
    }
    // The package was the last case, so its lines are still in the table. Its components carry "*"
    // as waiter, not T01.
    EXPECT_EQ(scalar("select [服务生] from [顾客消费] where [消费项目]='毛巾(退)'").toString(),
              "*");
    EXPECT_TRUE(prompts.empty());
}

// Of three teas two are refunded, so the second dialog offers one. Asking for two is refused and
// keeps the dialog open, after which one is accepted.
TEST_F(LineCorrectionsTest, ASecondRefundOffersOnlyWhatIsLeft) {
    const qint64 id = addLine("G2", "红 茶", 15, 3);
    addCommission(id, 3, 15);
    select("红 茶");
    refundWith("2");
    window->BitBtn2Click();
    select("红 茶");
    // The expectations sit inside the handler because the quantity on offer has to be read while
    // the dialog is open.
    modals.on<TgktcForm>([this](TgktcForm* w) {
        EXPECT_DOUBLE_EQ(w->RowQuantity, 1);
        EXPECT_EQ(control<QLabel>(w, "Label3")->text(), "可退数量：1.00");
        control<QLineEdit>(w, "Edit1")->setText("2");
        w->BitBtn1Click();
        EXPECT_TRUE(w->isVisible());
        control<QLineEdit>(w, "Edit1")->setText("1");
        w->BitBtn1Click();
    });
    window->BitBtn2Click();
    EXPECT_EQ(prompts.texts(), QStringList{"退单数量有误，可退数量为：1.00"});
    EXPECT_EQ(lines(),
              (QStringList{"红 茶 15 3 45", "红 茶(退) 15 -2 -30", "红 茶(退) 15 -1 -15"}));
    // The commission quantity ends at 3 - 2 - 1 = 0 and the total at 45 - 30 - 15 = 0.
    EXPECT_DOUBLE_EQ(commission("数量", id).toDouble(), 0);
    EXPECT_DOUBLE_EQ(total(), 0);
}

TEST_F(LineCorrectionsTest, ARefusedRefundQuantityKeepsTheDialogAndWritesNothing) {
    addLine("G2", "红 茶", 15, 3);
    // Empty and zero input give an error; text that is no number, and more than the three on the
    // line, give a warning. The twenty-digit entry must end in the same message as 4, not in an
    // overflow.
    const struct {
        const char* typed;
        const char* message;
        PromptKind kind;
    } cases[] = {
        {"", "退单数量不能为空或零！", PromptKind::Error},
        {"0", "退单数量不能为空或零！", PromptKind::Error},
        {"0.0", "退单数量不能为空或零！", PromptKind::Error},
        {".", "请输入有效的数值！", PromptKind::Warning},
        {"1..2", "请输入有效的数值！", PromptKind::Warning},
        {"4", "退单数量有误，可退数量为：3.00", PromptKind::Warning},
        {"99999999999999999999", "退单数量有误，可退数量为：3.00", PromptKind::Warning},
    };
    for (const auto& c : cases) {
        select("红 茶");
        prompts.clear();
        modals.on<TgktcForm>([&c](TgktcForm* w) {
            auto* edit = control<QLineEdit>(w, "Edit1");
            edit->setText(QString::fromUtf8(c.typed));
            w->BitBtn1Click();
            EXPECT_TRUE(w->isVisible()) << c.typed;
            // The refused text stays in the edit, so the operator can correct it.
            EXPECT_EQ(edit->text(), QString::fromUtf8(c.typed));
            w->BitBtn2Click();
        });
        window->BitBtn2Click();
        ASSERT_EQ(prompts.prompts().size(), 1) << c.typed;
        EXPECT_EQ(prompts.last().text, QString::fromUtf8(c.message)) << c.typed;
        EXPECT_EQ(prompts.last().kind, c.kind) << c.typed;
    }
    // Checked once after the seven refusals: the tea is still the sole line.
    EXPECT_EQ(count("顾客消费"), 1);
    EXPECT_EQ(count("新增消费"), 0);
}

// Unlike a refund, a comp adds no line: the row keeps its id and quantity, gains the (赠) suffix
// and has price and amount set to 0.
TEST_F(LineCorrectionsTest, ACompZeroesTheLineInPlaceAndItsCommissionAmount) {
    const qint64 id = addLine("G2", "红 茶", 5, 2);
    addCommission(id, 2, 5);
    addLine("G1", "可乐", 1, 1);
    select("红 茶");
    // No answer is queued, so the question gets the default answer of the test prompts, which lets
    // the comp go ahead.
    window->BitBtn3Click();
    EXPECT_EQ(prompts.texts(), QStringList{"赠送此消费项目吗？"});
    EXPECT_EQ(lines(), (QStringList{"红 茶(赠) 0 2 0", "可乐 1 1 1"}));
    // The line keeps T01 as its waiter and names 超级用户 as the one who booked it, while the row in
    // [新增消费] shows "*" as waiter.
    EXPECT_EQ(
        scalar(QStringLiteral("select [服务生]||[记帐人] from [顾客消费] where [编号]=%1").arg(id))
            .toString(),
        "T01超级用户");
    EXPECT_EQ(lineRows("select [消费项目],[单价],[数量],[金额],[服务生] from [新增消费]"),
              QStringList{"红 茶(赠) 0 2 0 *"});
    EXPECT_DOUBLE_EQ(commission("消费金额", id).toDouble(), 0);
    // The commission keeps its quantity of 2; its amount alone falls to 0.
    EXPECT_DOUBLE_EQ(commission("数量", id).toDouble(), 2);
    EXPECT_DOUBLE_EQ(total(), 1);
}

// B01 is on another bill, so the line and its commission row must change both bill and wristband,
// and the totals of both wristbands must follow.
TEST_F(LineCorrectionsTest, AMoveHandsTheLineAndItsCommissionToTheTargetBill) {
    const qint64 id = addLine("G2", "红 茶", 5, 2);
    addCommission(id, 2, 5);
    // The cancelling line of the same item has to stay on A04, since a move takes the selected row
    // and not its relatives.
    addLine("G2", "红 茶(退)", 5, -1);
    addLine("G1", "可乐", 1, 1);
    select("红 茶");
    modals.on<TxfzdForm>([](TxfzdForm* w) {
        auto* list = control<QComboBox>(w, "ComboBox1");
        EXPECT_EQ(list->currentIndex(), -1);
        QStringList offered;
        for (int i = 0; i < list->count(); ++i) offered << list->itemText(i);
        // The list offers the occupied wristbands, including A04 itself and A02 without an open
        // bill; those two are refused on confirming, not left out here.
        EXPECT_EQ(offered, (QStringList{"A01", "A02", "A04", "B01"}));
        EXPECT_EQ(control<QLabel>(w, "Label5")->text(), "A04");
        EXPECT_EQ(control<QLabel>(w, "Label6")->text(), "红 茶");
        EXPECT_EQ(control<QLabel>(w, "Label7")->text(), "10.00");
        list->setCurrentIndex(list->findText("B01"));
        w->BitBtn1Click();
    });
    // Declines the question about printing, which is why no preview is expected further down.
    prompts.answer(false);
    window->BitBtn5Click();
    EXPECT_EQ(prompts.texts(), QStringList{"您需要打印转单项目清单吗？"});
    EXPECT_EQ(previews.count(), 0);
    // SQLite writes a real number with a decimal, so bill, wristband and an amount of 10 join to
    // "KD02B0110.0".
    EXPECT_EQ(scalar(QStringLiteral("select [帐单号]||[手牌号]||[消费金额] from [顾客消费] "
                                    "where [编号]=%1")
                         .arg(id))
                  .toString(),
              "KD02B0110.0");
    EXPECT_EQ(commission("帐单号", id).toString() + commission("手牌号", id).toString(), "KD02B01");
    EXPECT_EQ(lines(), (QStringList{"红 茶(退) 5 -1 -5", "可乐 1 1 1"}));
    // The refund line of -5 and the cola of 1 remain on A04, giving -4, and B01 receives 5 times
    // 2.
    EXPECT_DOUBLE_EQ(total(), -4);
    EXPECT_DOUBLE_EQ(total("B01"), 10);
    EXPECT_EQ(GridColumnTexts(control<QTableView>(window.get(), "DBGrid2"), 3),
              (QStringList{"红 茶(退)", "可乐"}));
    EXPECT_EQ(count("新增消费"), 0);
}

// A01 shares KD01, so the bill number stays and the wristband alone changes. The print question is
// left at its default answer, which produces the note.
TEST_F(LineCorrectionsTest, AMoveOnTheSameBillChangesTheWristbandAndPrintsTheNote) {
    const qint64 id = addLine("G2", "红 茶", 5, 2);
    select("红 茶");
    moveTo("A01");
    window->BitBtn5Click();
    EXPECT_EQ(
        scalar(QStringLiteral("select [帐单号]||[手牌号] from [顾客消费] where [编号]=%1").arg(id))
            .toString(),
        "KD01A01");
    EXPECT_DOUBLE_EQ(total(), 0);
    EXPECT_DOUBLE_EQ(total("A01"), 10);
    ASSERT_EQ(previews.count(), 1);
    const RenderedReport& report = previews.last();
    EXPECT_EQ(report.caption, "消费转单");
    for (const char* text : {"顾客转单", "当前手牌：A04", "目标手牌：A01", "消费项目", "数量",
                             "金额", "红 茶", "2", "10.00", "打印时间：24-03-15 10:30"})
        EXPECT_TRUE(report.hasText(QString::fromUtf8(text))) << text;
    const QSizeF paper = report.page(0).pageLayout().pageSize().size(QPageSize::Millimeter);
    // A tenth of a millimetre of slack absorbs rounding when the page size is read in millimetres.
    EXPECT_NEAR(paper.width(), 58, 0.1);
    EXPECT_NEAR(paper.height(), 53.4, 0.1);
}

// The three cases fail for different reasons: no selection, the current wristband, and an occupied
// wristband without an open bill. The empty target is not in the list, so findText returns -1.
TEST_F(LineCorrectionsTest, AMoveWithoutAUsableTargetKeepsTheDialog) {
    const qint64 id = addLine("G2", "红 茶", 5, 2);
    const struct {
        const char* target;
        const char* message;
        PromptKind kind;
    } cases[] = {
        {"", "目标手牌不能为空！", PromptKind::Error},
        {"A04", "目标手牌不能和当前手牌相同！", PromptKind::Warning},
        {"A02", "目标手牌没有未结帐单，不能转单！", PromptKind::Warning},
    };
    for (const auto& c : cases) {
        select("红 茶");
        prompts.clear();
        modals.on<TxfzdForm>([&c](TxfzdForm* w) {
            auto* list = control<QComboBox>(w, "ComboBox1");
            list->setCurrentIndex(list->findText(QString::fromUtf8(c.target)));
            w->BitBtn1Click();
            EXPECT_TRUE(w->isVisible());
            w->BitBtn2Click();
        });
        window->BitBtn5Click();
        ASSERT_EQ(prompts.prompts().size(), 1) << c.target;
        EXPECT_EQ(prompts.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(prompts.last().kind, c.kind);
    }
    // The line must still be on A04 after the three attempts.
    EXPECT_EQ(scalar(QStringLiteral("select [手牌号] from [顾客消费] where [编号]=%1").arg(id))
                  .toString(),
              "A04");
}

// Makes refund, comp and move fail at their commission update and expects the lines, totals and
// new-consumption rows to be as they were.
TEST_F(LineCorrectionsTest, AFailingCommissionUpdateLeavesEveryRowAsBefore) {
    const qint64 id = addLine("G2", "红 茶", 5, 2);
    addCommission(id, 2, 5);
    // The line was inserted behind the window's back, so the stored total is brought up to 10
    // first and can be compared at the end.
    RecalcWristbandTotal("KD01", "A04");
    // In SQLite, raise(abort) undoes the failing statement but keeps earlier ones of the same
    // transaction. Rows written before the commission update therefore vanish only if the
    // correction rolls back as a whole.
    execute(
        "create trigger refuse before update on [员工提成] begin select raise(abort,'拒绝'); end");
    // Both wristbands are recorded, so a line that reached B01 without its commission would show
    // up.
    const QStringList before = lines() + lines("B01");

    select("红 茶");
    refundWith("1");
    EXPECT_ANY_THROW(window->BitBtn2Click());
    select("红 茶");
    EXPECT_ANY_THROW(window->BitBtn3Click());
    select("红 茶");
    prompts.answer(false);
    moveTo("B01");
    EXPECT_ANY_THROW(window->BitBtn5Click());

    EXPECT_EQ(lines() + lines("B01"), before);
    EXPECT_EQ(count("新增消费"), 0);
    EXPECT_DOUBLE_EQ(total(), 10);
    EXPECT_DOUBLE_EQ(total("B01"), 0);
}

}  // namespace

/*
 * Runs the counter sale up to payment. Enter in the member edit identifies a member and may set a
 * discount rate; the picker then adds goods to the basket at that rate, and lines can be changed
 * or deleted. SaleTotal is kept in step with the basket by hand: a change to a line's amount must
 * change it too. Basket and picker are datasets of the shared data module, and their current row
 * is what the buttons act on. ResetForNextSale sets the starting state before the window opens and
 * after a completed sale; done closes both datasets.
 */
#include "cashier/counter_sales_window.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include "cashier/counter_payment_window.h"
#include "cashier/counter_sale_rules.h"
#include "cashier/member_identification.h"
#include "core/card_password_prompt.h"
#include "core/current_operator.h"
#include "core/daily_number.h"
#include "core/money.h"
#include "core/scratch_table.h"
#include "db/data_module.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/data/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/modal.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_counter_sales_window.h"

namespace {

const QString kNone = QStringLiteral("无");
// Basket widths go by column position. There are eight, as many as the values given to appendRow
// for a line, so a new column needs an entry in both places.
const QList<int> kBasketWidths{kHiddenColumn, 110, 50, 60, 40, 60, 60, 100};
const QList<int> kPickerWidths{55, 90, 50, 55};

Query& Basket() { return vexmorDMForm->ADODS_tmpxsd; }
Query& Picker() { return vexmorDMForm->ADODS_xssp; }

// The quantity of a quantity edit: an empty edit becomes "1"; false (after
// the warning) when the text is no number.
bool ReadQuantity(QLineEdit* edit, QWidget* window, double* quantity) {
    // Filling in the "1" before parsing means that an empty edit is never refused as a wrong
    // number.
    if (edit->text().isEmpty()) edit->setText(QStringLiteral("1"));
    const std::optional<double> number = NumberInEdit(edit);
    if (number) *quantity = *number;
    if (!number) {
        ShowPrompt(kNotAQuantityText, PromptKind::Warning, kPromptCaption, window);
        edit->setFocus();
    }
    return number.has_value();
}

// Whether a line of `lineAmount` with the sale at `saleTotal` after it fits
// the money fields the sale is written to; false after the warning, with the
// quantity edit focused again.
bool QuantityFits(double lineAmount, double saleTotal, QLineEdit* edit, QWidget* window) {
    // The line and the sale are tested separately, since a line that fits can still push the total
    // out of range. Negative amounts are allowed: a quantity of -1 at 2.50 takes 2.50 off the
    // sale.
    if (IsValidAmount(lineAmount, AmountSign::MayBeNegative) &&
        IsValidAmount(saleTotal, AmountSign::MayBeNegative))
        return true;
    ShowPrompt(kNotAQuantityText, PromptKind::Warning, kPromptCaption, window);
    edit->setFocus();
    return false;
}

void EmptyBecomesOne(QLineEdit* edit) {
    if (edit->text().isEmpty()) edit->setText(QStringLiteral("1"));
}

}  // namespace

TcsxsForm::TcsxsForm(QWidget* parent) : QDialog(parent), ui(new Ui::TcsxsForm) {
    ui->setupUi(this);
    setFixedSize(size());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    ui->Panel1->hide();
    ui->Panel2->hide();
    // The quantity edits accept a sign, in line with the negative amounts that QuantityFits lets
    // through.
    FilterNumericKey(ui->Edit5, NumericKind::SignedQuantity);
    FilterNumericKey(ui->Edit6, NumericKind::SignedQuantity);

    BindQueryGrid(ui->DBGrid1, &Basket());
    ApplyGridLook(ui->DBGrid1, GridLook::striped());
    BindQueryGrid(ui->DBGrid2, &Picker());
    ApplyGridLook(ui->DBGrid2, GridLook::striped());

    ui->Edit1->installEventFilter(this);
    ui->Edit4->installEventFilter(this);
    connect(ui->Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Records only what the cashier types. Without the showing_ test, ShowSale's own setText
        // would write back into Sale; once a member is identified, the edit shows that member's
        // number and is no longer an entry.
        if (!showing_ && !Sale.member) Sale.memberEntry = text;
    });
    connect(ui->Edit4, &QLineEdit::textChanged, this, &TcsxsForm::Edit4Change);
    connect(ui->Edit5, &QLineEdit::editingFinished, this, &TcsxsForm::Edit5Exit);
    connect(ui->Edit6, &QLineEdit::editingFinished, this, &TcsxsForm::Edit6Exit);
    connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, &TcsxsForm::DBGrid1DblClick);
    connect(ui->DBGrid2, &QAbstractItemView::doubleClicked, this, &TcsxsForm::DBGrid2DblClick);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TcsxsForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TcsxsForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TcsxsForm::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TcsxsForm::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TcsxsForm::BitBtn5Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &TcsxsForm::BitBtn6Click);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TcsxsForm::BitBtn7Click);
    connect(ui->BitBtn8, &QPushButton::clicked, this, &TcsxsForm::BitBtn8Click);
    // Called directly, after the edits and connections are set up. It sets the totals only; the
    // number, the basket and the guest texts wait for ResetForNextSale.
    FormCreate();
}

TcsxsForm::~TcsxsForm() { delete ui; }

void TcsxsForm::FormCreate() {
    StoredValueMember = false;
    SaleTotal = 0;
}

bool TcsxsForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit1KeyPress();
            // Swallowing the key keeps Enter from reaching the dialog, where it could press a
            // default button.
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // The click is handled here and then still passed on, so the edit places its cursor and
        // takes the focus as usual.
        if (watched == ui->Edit1) Edit1Click();
        if (watched == ui->Edit4) Edit4Click();
    }
    return QDialog::eventFilter(watched, event);
}

void TcsxsForm::ShowSale() {
    // Restores the previous value on leaving, so typing is recorded again after the labels are
    // filled.
    const QScopedValueRollback showing(showing_, true);
    const std::optional<BillMember>& member = Sale.member;
    ui->Edit3->setText(Sale.number);
    ui->Edit1->setText(member ? member->number : Sale.memberEntry);
    // An identified member locks the edit. Another member can be entered once the sale is back to
    // a guest, which ShowGuest brings about.
    ui->Edit1->setEnabled(!member);
    ui->Edit2->setText(Sale.rate ? dbvalue::numberText(*Sale.rate) : kNone);
    ui->Label6->setText(member ? member->label() : kGuestLabel);
    ui->Label7->setText(member ? member->level : kNone);
    ui->Label4->setText(MemberBalanceCaption(member));
    ui->Label8->setText(MemberBalanceText(member));
}

void TcsxsForm::ShowQuantityEditor(const QString& item, double quantity) {
    ui->Label14->setText(item);
    ui->Edit6->setText(dbvalue::numberText(quantity));
    ui->Panel2->show();
    ui->Panel2->raise();
    ui->Edit6->setFocus();
}

void TcsxsForm::ShowGuest() {
    // Member and rate are cleared together, because a rate left behind would discount a guest's
    // goods. Lines already in the basket keep the rate stored in their row.
    Sale.member.reset();
    Sale.rate.reset();
    Sale.memberEntry = kGuestLabel;
    ShowSale();
}

void TcsxsForm::ReloadBasket() { ReloadQueryGrid(ui->DBGrid1, kBasketWidths); }

void TcsxsForm::ResetForNextSale() {
    // Starts from an empty sale so that nothing of the last one survives; the previewed number is
    // set before ShowGuest, which displays it.
    Sale = CounterSale{};
    Sale.number = NextDailyNumber(DailyNumberKind::CounterSale);
    ShowGuest();
    {
        // Without the blocker, clearing the text would run Edit4Change, which opens the picker
        // when its panel is hidden.
        const QSignalBlocker quiet(ui->Edit4);
        ui->Edit4->clear();
    }
    ui->Edit5->setText(QStringLiteral("1"));
    // The basket dataset is closed before its table is emptied, and the grid is reloaded
    // afterwards to show the result.
    Basket().close();
    ResetScratchTable(QStringLiteral("临时销售单"), Basket());
    ReloadBasket();
    StoredValueMember = false;
    SaleTotal = 0;
    ui->Panel1->hide();
    ui->Panel2->hide();
}

void TcsxsForm::OpenForSale() {
    ResetForNextSale();
    PrepareAndShow(this);
}

void TcsxsForm::RefuseMember() {
    ShowPrompt(QStringLiteral("没有此会员或此会员卡已经停用，请") + QLatin1Char('\r') +
                   QStringLiteral("查看会员输入是否有误！"),
               PromptKind::Warning, kPromptCaption, this);
    // Falls back to the guest, so a refused number leaves neither a member nor a rate behind.
    ShowGuest();
    ui->Edit1->setFocus();
}

void TcsxsForm::Edit1KeyPress() {
    const QString number = ui->Edit1->text().trimmed();
    // The guest label is the edit's normal content, so Enter on it is no search and gives no
    // warning.
    if (number.isEmpty() || number == kGuestLabel) return;
    Query& member = vexmorDMForm->ADOQ_hybhxx;
    // Closed first so that the new number is bound and the query runs afresh.
    member.close();
    member.bindText(QStringLiteral("hybh"), number);
    member.open();
    // A card is valid through its expiry day.
    const QDate expiry = member.eof() ? QDate() : member.field(QStringLiteral("有效日期")).asDate();
    // The test for no row comes first; the fields after it are read only if a row was found.
    if (member.eof() ||
        member.field(QStringLiteral("当前状态")).asString() == QStringLiteral("停用") ||
        !CardValidOn(member.field(QStringLiteral("永久会员")).asBool(), expiry, Today())) {
        member.close();
        RefuseMember();
        return;
    }
    const QString password = member.field(QStringLiteral("密码")).asString();
    // A card without a password is accepted without asking. A failed confirmation returns to the
    // guest, but without the warning that RefuseMember shows.
    if (!password.isEmpty() && PasswordPrompt && !PasswordPrompt->ConfirmCardPassword(password)) {
        member.close();
        ShowGuest();
        ui->Edit1->setFocus();
        return;
    }
    // The member query is left open on purpose: AcceptMember reads the card from its current row
    // and closes it.
    AcceptMember(number);
}

// Expects ADOQ_hybhxx open on the member's row. The card is copied out before the query is closed,
// and the rest works on the copy.
void TcsxsForm::AcceptMember(const QString& number) {
    Query& member = vexmorDMForm->ADOQ_hybhxx;
    const TillMemberCard card = ReadTillMemberCard(member);
    member.close();
    const QString& kind = card.kind;
    Sale.member = BillMember{number, card.name, kind, card.level, card.balance, card.points};
    StoredValueMember = kind == kStoredValueCardKind;
    // A rate is set for a discount card, or for another card with level pricing, if the level is
    // found. Otherwise Sale.rate stays empty and the goods are sold at rate 1.
    if (kind == kDiscountCardKind || card.levelPricing) {
        const MemberLevel level = ReadMemberLevel(card.level);
        if (level.found) Sale.rate = level.goodsRate;
    }
    ShowSale();
}

void TcsxsForm::Edit1Click() {
    // Removes the guest label so that a number can be typed at once; a locked edit keeps the
    // member's number.
    if (ui->Edit1->isEnabled()) ui->Edit1->clear();
}

void TcsxsForm::OpenPicker() {
    // Reopened on each opening, so the list shows the goods as they are now and without the filter
    // of an earlier search.
    Picker().close();
    Picker().clearFilter();
    Picker().open();
    ReloadQueryGrid(ui->DBGrid2, kPickerWidths);
    ui->Panel1->show();
    ui->Panel1->raise();
}

void TcsxsForm::Edit4Click() {
    if (ui->Panel1->isVisible()) return;
    OpenPicker();
}

void TcsxsForm::Edit4Change() {
    // Typing without a click, for instance after tabbing into the edit, opens the picker too.
    if (!ui->Panel1->isVisible()) OpenPicker();
    // The old filter goes first, so an emptied edit shows the full list and a new text is not
    // searched within the previous result.
    Picker().clearFilter();
    const QString text = ui->Edit4->text().trimmed();
    if (!text.isEmpty())
        Picker().setFilter(
            CodeOrNameFilter(QStringLiteral("项目编码"), QStringLiteral("项目名称"), text));
    ReloadQueryGrid(ui->DBGrid2, kPickerWidths);
}

void TcsxsForm::ClosePicker() {
    Picker().clearFilter();
    Picker().close();
    ReloadQueryGrid(ui->DBGrid2, kPickerWidths);
    {
        // The panel is still visible here, so the signal would have Edit4Change filter and reload
        // a picker that has just been closed.
        const QSignalBlocker quiet(ui->Edit4);
        ui->Edit4->clear();
    }
    ui->Panel1->hide();
    ui->Edit4->setFocus();
}

void TcsxsForm::BitBtn5Click() {
    if (!HasCurrentRow(Picker())) return;
    // Code, name and price are copied before anything else, since ClosePicker closes the dataset
    // they come from.
    const QString code = Picker().field(QStringLiteral("项目编码")).asString();
    const QString name = Picker().field(QStringLiteral("项目名称")).asString();
    const double price = Picker().field(QStringLiteral("单价")).asDouble();

    Query& goods = vexmorDMForm->ADOQ_xmbmxx;
    goods.close();
    goods.bindText(QStringLiteral("xmbm"), code);
    goods.open();
    const bool noDiscount = !goods.eof() && goods.field(QStringLiteral("不打折")).asBool();
    const bool package = !goods.eof() && goods.field(QStringLiteral("项目类别")).asString() ==
                                             QStringLiteral("套票");
    goods.close();
    double rate = 1;
    // Goods marked as not discounted keep rate 1 even for a member with a rate. With a rate of
    // 0.85, three at 12.50 give 31.88, or 37.50 if marked.
    if (Sale.rate && !noDiscount) rate = *Sale.rate;

    double quantity = 0;
    if (!ReadQuantity(ui->Edit5, this, &quantity)) return;
    const QString clerk = CurrentOperatorName();
    const QDateTime now = Now();
    const double amount = CounterLineAmount(price, quantity, rate);
    const double total = RoundToCents(SaleTotal + amount);
    // Both checks end the method before the first write, so a refused quantity leaves the basket
    // as it was and the picker open for a correction.
    if (!QuantityFits(amount, total, ui->Edit5, this)) return;
    {
        TransactionGuard guard(vexmorDMForm->mainADOC);
        if (package) {
            Query& contents = vexmorDMForm->ADOQ_tpspxx;
            contents.close();
            contents.bindText(QStringLiteral("tpbh"), code);
            contents.open();
            for (; !contents.eof(); contents.next()) {
                // The contents get price and amount 0 and the package's quantity; the package line
                // below carries the money. Two packages at 50.00 and rate 0.9 add 90.00 to the
                // sale, while each content is listed with quantity 2.
                Basket().appendRow({contents.field(QStringLiteral("项目编号")).value(),
                                    contents.field(QStringLiteral("项目名称")).value(), 0.0, rate,
                                    quantity, 0.0, clerk, dbvalue::toStored(now)});
            }
            contents.close();
        }
        Basket().appendRow(
            {code, name, price, rate, quantity, amount, clerk, dbvalue::toStored(now)});
        // The contents and their package line belong together, hence one transaction for both.
        // SaleTotal changes only after this, so an exception during the writes leaves it
        // untouched.
        guard.commit();
    }
    // Kept at cent precision, so that the balance check compares what is shown.
    SaleTotal = total;
    ReloadBasket();
    ClosePicker();
}

void TcsxsForm::DBGrid2DblClick() { BitBtn5Click(); }

void TcsxsForm::BitBtn6Click() { ClosePicker(); }

void TcsxsForm::Edit5Exit() { EmptyBecomesOne(ui->Edit5); }

void TcsxsForm::Edit6Exit() { EmptyBecomesOne(ui->Edit6); }

void TcsxsForm::BitBtn1Click() {
    if (!HasCurrentRow(Basket())) return;
    ShowQuantityEditor(Basket().field(QStringLiteral("项目名称")).asString(),
                       Basket().field(QStringLiteral("数量")).asDouble());
}

void TcsxsForm::DBGrid1DblClick() { BitBtn1Click(); }

void TcsxsForm::BitBtn7Click() {
    if (!HasCurrentRow(Basket())) return;
    double quantity = 0;
    if (!ReadQuantity(ui->Edit6, this, &quantity)) return;
    Query& basket = Basket();
    // Uses the price and rate stored in the line, not the current member's rate, so changing a
    // quantity does not change the discount.
    const double amount =
        CounterLineAmount(basket.field(QStringLiteral("单价")).asDouble(), quantity,
                          basket.field(QStringLiteral("打折比例")).asDouble());
    const double oldAmount = basket.field(QStringLiteral("金额")).asDouble();
    // Takes the old amount out and puts the new one in. With a total of 50.00, a line going from 3
    // to 2 at 12.50 and 0.85 drops from 31.88 to 21.25, which gives 39.37.
    const double total = RoundToCents(SaleTotal - oldAmount + amount);
    if (!QuantityFits(amount, total, ui->Edit6, this)) return;
    basket.edit();
    basket.setField(QStringLiteral("数量"), quantity);
    basket.setField(QStringLiteral("金额"), amount);
    basket.post();
    SaleTotal = total;
    ReloadBasket();
    ui->Panel2->hide();
}

void TcsxsForm::BitBtn8Click() { ui->Panel2->hide(); }

void TcsxsForm::BitBtn2Click() {
    if (!HasCurrentRow(Basket())) return;
    if (!ShowPrompt(QStringLiteral("真的要删除此消费项目吗？"), PromptKind::Question,
                    kPromptCaption, this))
        return;
    // Read before the deletion, because afterwards the current row is no longer this line.
    const double amount = Basket().field(QStringLiteral("金额")).asDouble();
    Basket().deleteCurrent();
    SaleTotal = RoundToCents(SaleTotal - amount);
    ReloadBasket();
}

void TcsxsForm::BitBtn3Click() {
    if (!HasCurrentRow(Basket())) return;
    // Checked for a stored-value member before the payment window opens. A balance equal to the
    // total is enough.
    if (StoredValueMember && CompareMoney(MemberShownBalance(Sale.member), SaleTotal) < 0) {
        ShowPrompt(QStringLiteral("储值卡余额不足！"), PromptKind::Warning, kPromptCaption, this);
        return;
    }
    if (!PosjzForm) return;
    const std::optional<BillMember>& member = Sale.member;
    // A guest is passed as the guest label for both number and name; CommitCounterSale recognises
    // it and stores the marker instead.
    PosjzForm->PrepareForSale(Sale.number.trimmed(), SaleTotal, StoredValueMember,
                              member ? member->number.trimmed() : kGuestLabel,
                              member ? member->name : kGuestLabel);
    // Set before the window is shown, since a completed sale uses this pointer to reset the
    // basket.
    PosjzForm->CsxsForm = this;
    PrepareAndShow(PosjzForm);
}

// Ends in done(), like the other ways of closing the dialog, so the datasets are closed there and
// not here.
void TcsxsForm::BitBtn4Click() { reject(); }

void TcsxsForm::done(int result) {
    Picker().clearFilter();
    Picker().close();
    Basket().close();
    // The grids are reloaded after the datasets are closed, so they do not keep showing rows of
    // closed queries.
    ReloadQueryGrid(ui->DBGrid2, kPickerWidths);
    ReloadBasket();
    QDialog::done(result);
}

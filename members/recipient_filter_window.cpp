#include "members/recipient_filter_window.h"

#include "db/data_module.h"
#include "db/pick_list_fill.h"
#include "platform/ui/clock.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/numeric_text.h"
#include "ui_recipient_filter_window.h"

namespace {

// Points are 64-bit, but an edit of more digits than a count ever has is a
// typing slip.
constexpr int kWholeNumberDigits = 9;

// The operator chosen in a "不选择", ">=", "<=" list, with the value; no
// condition for the first entry.
ListFilter Comparison(const QString& column, const QComboBox* op, const QVariant& value) {
    switch (op->currentIndex()) {
        case 1:
            return ListFilter::compare(column, ListFilter::Op::GreaterOrEqual, value);
        case 2:
            return ListFilter::compare(column, ListFilter::Op::LessOrEqual, value);
        default:
            return {};
    }
}

// A chosen entry other than the first, trimmed.
ListFilter ChoiceEquals(const QString& column, const QComboBox* combo) {
    if (combo->currentIndex() <= 0) return {};
    return ListFilter::equals(column, combo->currentText().trimmed());
}

}  // namespace

TgjcxForm::TgjcxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TgjcxForm) {
    ui->setupUi(this);
    setFixedSize(size());
    EnterMovesFocus(this);
    FilterNumericKey(ui->Edit1, NumericKind::WholeNumber);
    ui->Edit1->setMaxLength(kWholeNumberDigits);
    FilterNumericKey(ui->Edit2, NumericKind::Money);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TgjcxForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TgjcxForm::~TgjcxForm() { delete ui; }

void TgjcxForm::PrepareForOpening() {
    ui->ComboBox1->clear();
    ui->ComboBox1->addItem(QStringLiteral("所有等级"));
    AppendFirstColumn(ui->ComboBox1,
                      QStringLiteral("select [会员等级] from [会员等级] order by rowid"));
    for (QComboBox* combo : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4}) {
        combo->setCurrentIndex(0);
    }
    ui->Edit1->setText(QStringLiteral("0"));
    ui->Edit2->setText(QStringLiteral("0"));
    ui->DateEdit1->setDate(Today());
    ui->DateEdit2->setDate(Today());
    ui->CheckBox1->setChecked(false);
}

ListFilter TgjcxForm::ChosenFilter() {
    if (ui->Edit1->text().isEmpty()) ui->Edit1->setText(QStringLiteral("0"));
    if (ui->Edit2->text().isEmpty()) ui->Edit2->setText(QStringLiteral("0"));
    // The edits take digits only (and "." for the amount), so a lone "." is
    // the only text without a number; it reads 0, as an empty edit does.
    const qint64 points = ui->Edit1->text().toLongLong();
    const double amount = ParseMoney(ui->Edit2->text());

    ListFilter filter = ChoiceEquals(QStringLiteral("会员等级"), ui->ComboBox1) &&
                        ChoiceEquals(QStringLiteral("当前状态"), ui->ComboBox2) &&
                        Comparison(QStringLiteral("当前积分"), ui->ComboBox3, points) &&
                        Comparison(QStringLiteral("储值卡余额"), ui->ComboBox4, amount);
    if (ui->CheckBox1->isChecked()) {
        filter = filter && ListFilter::equals(QStringLiteral("永久会员"), 0) &&
                 ListFilter::compare(QStringLiteral("有效日期"), ListFilter::Op::GreaterOrEqual,
                                     ui->DateEdit1->date()) &&
                 ListFilter::compare(QStringLiteral("有效日期"), ListFilter::Op::LessOrEqual,
                                     ui->DateEdit2->date());
    }
    return filter;
}

void TgjcxForm::BitBtn1Click() {
    Query& members = vexmorDMForm->ADODS_hyxx;
    const ListFilter filter = ChosenFilter();
    members.clearFilter();
    members.setFilter(filter);
    accept();
}

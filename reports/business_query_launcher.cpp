/*
 * Runs a menu of eight buttons for queries and reports. Seven of them go through OpenForToday,
 * which checks the operator's right, prepares the window for today and shows it; the sixth checks
 * its right and calls an installed function instead. RightNames ties rights to buttons by
 * position, so its order must follow the button numbers. The window pointers start null and have
 * to be set from outside before a button can open its window.
 */
#include "reports/business_query_launcher.h"

#include "core/operator_rights.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/modal.h"
#include "reports/cashier_takings.h"
#include "reports/commission_query.h"
#include "reports/consumption_details.h"
#include "reports/goods_consumption.h"
#include "reports/guest_info_query.h"
#include "reports/revenue_reports.h"
#include "reports/settled_bill_query.h"
#include "ui_business_query_launcher.h"

// The picture lives in this static library: referencing the initialiser
// keeps the linker from dropping it.
static void LoadReportsResources() {
    // The initialiser of the static runs once, however many launchers are built. The function
    // stands outside the namespace below because Q_INIT_RESOURCE declares the resource's function
    // where it is used and would not link from inside one.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(reports);
        return true;
    }();
    Q_UNUSED(loaded);
}

namespace {

// Checks the right, prepares the window and shows it; the hourglass of a
// computing preparation ends before the window shows.
template <class Window>
void OpenForToday(const QString& right, Window* window, bool computes) {
    // The right is checked before the window pointer, so the check runs even when no window is
    // set.
    if (!CheckOperatorRight(right)) return;
    if (!window) return;
    if (computes) {
        ScopedHourglass hourglass;
        window->PrepareForToday();
        hourglass.end();
    } else {
        window->PrepareForToday();
    }
    PrepareAndShow(window);
}

}  // namespace

// Entry n belongs to button n + 1, so at(5) is the right of BitBtn6. The strings are what
// CheckOperatorRight receives, so respelling one asks for a different right.
const QStringList& TyycxForm::RightNames() {
    static const QStringList names{QStringLiteral("来宾信息查询"),   QStringLiteral("收银明细查询"),
                                   QStringLiteral("宾客消费明细"),   QStringLiteral("结帐单查询"),
                                   QStringLiteral("服务生提成查询"), QStringLiteral("挂帐单查询"),
                                   QStringLiteral("商品消费统计"),   QStringLiteral("营业报表")};
    return names;
}

TyycxForm::TyycxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TyycxForm) {
    LoadReportsResources();
    ui->setupUi(this);
    // setupUi has just given the dialog its designed size, which is now fixed.
    setFixedSize(size());
    // These flags replace the default ones, so the title, system menu and close button must be
    // listed to be kept.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TyycxForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TyycxForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TyycxForm::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TyycxForm::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TyycxForm::BitBtn5Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &TyycxForm::BitBtn6Click);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TyycxForm::BitBtn7Click);
    connect(ui->BitBtn8, &QPushButton::clicked, this, &TyycxForm::BitBtn8Click);
}

// Frees only the Ui structure; the widgets are children of the dialog and are deleted with it.
TyycxForm::~TyycxForm() { delete ui; }

void TyycxForm::BitBtn1Click() { OpenForToday(RightNames().at(0), LbxxcxForm, false); }
void TyycxForm::BitBtn2Click() { OpenForToday(RightNames().at(1), SymxcxForm, false); }
void TyycxForm::BitBtn3Click() { OpenForToday(RightNames().at(2), BkxfmxForm, false); }
void TyycxForm::BitBtn4Click() { OpenForToday(RightNames().at(3), JzdcxForm, false); }
void TyycxForm::BitBtn5Click() { OpenForToday(RightNames().at(4), FwstccxForm, false); }

void TyycxForm::BitBtn6Click() {
    if (!CheckOperatorRight(RightNames().at(5))) return;
    if (OpenCreditBills) OpenCreditBills();
}

// The last two windows pass true, which shows the hourglass while they prepare.
void TyycxForm::BitBtn7Click() { OpenForToday(RightNames().at(6), SpxftjForm, true); }
void TyycxForm::BitBtn8Click() { OpenForToday(RightNames().at(7), YybbForm, true); }

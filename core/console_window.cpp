/*
 * Drives the front-desk main window: a board of wristbands or rooms, the panel and consumption
 * lines of the selected unit, and the commands around them. A click or quick search ends in
 * ShowUnitInfo, which clears the panel, records SelectedBoardItem, fetches the unit's info for the
 * current BoardMode and reopens the lines query. Menu and tool bar actions go by handler name
 * through RunConsoleCommand to a function in targets_. Overrides of the board's refresh methods
 * call the base first and then bring the panel into line with the selection. A voice thread and a
 * periodic worker use the window's fields, so both are stopped before it is destroyed.
 */
#include "core/console_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <stdexcept>

#include "core/board_worker.h"
#include "core/console_commands.h"
#include "core/console_icons.h"
#include "core/exclusive_thread.h"
#include "core/instant_reminders.h"
#include "core/operation_manual.h"
#include "core/reminder_window.h"
#include "core/sentinels.h"
#include "core/settings_file.h"
#include "core/shutdown.h"
#include "core/spoken_amount.h"
#include "core/unit_info.h"
#include "core/worker_pass.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "db/installation.h"
#include "platform/data/query.h"
#include "platform/data/query_table_model.h"
#include "platform/ui/clock.h"
#include "platform/ui/error_report.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "ui_console_window.h"

namespace {

const QList<int> kConsumptionWidths = {110, 80, 80, 80, 80, 140, 80, 80, 100};
// Horizontal position in Image1, in pixels, where the banner turns from wristbands to rooms. The
// test is strictly greater, so 232 still means wristbands and 233 means rooms.
constexpr int kBannerSplit = 232;
// Starting height of the consumption grid under the board; the splitter gives the rest of the
// height to the board.
constexpr int kConsumptionHeight = 150;

// The pointer is tested first, so this can be asked before the data module exists. FormCreate uses
// vexmorDMForm without a test of its own and relies on this answer.
bool DataModuleOpen() { return vexmorDMForm && vexmorDMForm->mainADOC.isOpen(); }

}  // namespace

// The order of the steps matters. setupUi comes first because the rest reaches through ui; the
// pop-up menus come before AttachBoard and WireCommands, which need them; FormCreate comes last
// because it fills widgets, captions and a board that must already be set up.
TmainForm::TmainForm(QWidget* parent, FirstBoard firstBoard)
    : QMainWindow(parent),
      obthrd_JzYyts(std::make_unique<ExclusiveThread>()),
      ui(new Ui::TmainForm),
      firstBoard_(firstBoard) {
    ui->setupUi(this);

    // The console's type: 宋体 at 12 pixels where it is installed, else the
    // skin's family at the same size.
    QFont type = font();
    type.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), type.family()});
    type.setPixelSize(12);
    setFont(type);

    // A fixed border: no size grip. The last panel gives up what the window
    // lacks at its design width, as a last panel runs off the window's edge.
    ui->StatusBar1->setSizeGripEnabled(false);
    constexpr std::array<int, 3> widths = {400, 160, 300};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(ui->StatusBar1);
        panels_[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        if (i < 2) {
            panels_[i]->setFixedWidth(widths[i]);
            ui->StatusBar1->addWidget(panels_[i]);
        } else {
            panels_[i]->setMaximumWidth(widths[i]);
            // Ignored takes the text's width out of the layout, so a long company name cannot
            // force the window wider. With stretch 1 the panel takes what the first two leave, up
            // to 300 pixels.
            panels_[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            ui->StatusBar1->addWidget(panels_[i], 1);
        }
    }
    panels_[0]->setText(QStringLiteral(" 蔚川休闲会所管理系统"));

    // Tool bar: 67 x 59 buttons with their captions under 60 x 40 icons.
    for (QAction* action : ui->ToolBar1->actions()) {
        if (action->isSeparator()) {
            action->setObjectName(QStringLiteral("ToolButton13"));
            continue;
        }
        // The picture is looked up by the action's object name, so renaming an action in the form
        // changes what is asked for here.
        action->setIcon(ConsoleToolIcon(action->objectName()));
        if (QWidget* button = ui->ToolBar1->widgetForAction(action)) button->setFixedSize(67, 59);
    }
    for (QAction* action : ui->N3->actions()) {
        if (action->isSeparator()) action->setObjectName(QStringLiteral("N42"));
    }

    // Must run before the board's widgets are gathered: PopupMenu1 and PopupMenu2 are null until
    // then, and their pointers are copied into the board below.
    BuildPopupMenus();
    ConsoleBoard::Widgets board;
    board.pages = ui->PageControl1;
    board.keptPages = ui->PageControl2;
    board.heading = ui->Label1;
    board.counters = {ui->Label22, ui->Label23, ui->Label24, ui->Label25, ui->Label26};
    board.wristbandMenu = PopupMenu1;
    board.roomMenu = PopupMenu2;
    AttachBoard(
        board, [this](QListWidget* view) { NewListViewClick(view); },
        [this](QListWidget* view) { NewListViewDblClick(view); });

    // The banner: the wristband picture first; Image2 and Image3 keep the two.
    ui->Image2->setPixmap(WristbandBanner());
    ui->Image3->setPixmap(RoomBanner());
    ui->Image1->setPixmap(WristbandBanner());
    // The banner's mouse presses and the search box's Enter key reach this class through
    // eventFilter, not through signals.
    ui->Image1->installEventFilter(this);
    ui->Edit1->installEventFilter(this);

    ApplyGridLook(ui->DBGrid1, GridLook::striped());
    ui->DBGrid1->horizontalHeader()->setHighlightSections(false);
    // Stretch 1 against 0 lets the board absorb a change of window height while the grid keeps its
    // own. With a height of 700 the starting sizes are 550 and 150.
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);
    ui->Splitter1->setSizes({height() - kConsumptionHeight, kConsumptionHeight});
    ui->Panel11->setStyleSheet(
        QStringLiteral("#Panel11 { background: #d7e9cf; border-top: 1px solid #b9cdb2; }"
                       "#Panel12 { color: #1d3a16; font-weight: bold; }"));
    ui->Panel1->setStyleSheet(QStringLiteral(
        "#Panel1 { background: #eef5eb; }"
        "#RxClock1 { background: #1f3b1a; color: #b8f5a8; border-radius: 4px; }"
        "#Label11, #Label12, #Label13, #Label14, #Label15 { color: #b3261e; }"
        "#Label22, #Label23, #Label24, #Label25, #Label26 { color: #0d47a1; font-weight: bold; }"));
    ui->BoardPages->setStyleSheet(QStringLiteral(
        "QTabBar::tab { background: #e4eee0; border: 1px solid #b9cdb2; border-radius: 3px;"
        " padding: 4px 12px; margin: 2px 2px 2px 0; }"
        "QTabBar::tab:selected { background: #4caf50; color: white; border-color: #2e7d32; }"
        "QTabBar::tab:!selected:hover { background: #d6ead0; }"
        "QListWidget { background: #ffffff; }"
        "QListWidget::item { border: 1px solid transparent; border-radius: 4px; }"
        "QListWidget::item:selected { background: #c8e6c9; border-color: #2e7d32;"
        " color: #b3261e; }"));

    ui->ToolBar1->setStyleSheet(QStringLiteral("QToolButton { padding: 1px; margin: 0; }"));

    WireCommands();
    StartClockAndAnimation();
    // Also needed without a database, when FormCreate does not run and the captions would
    // otherwise stay as the form file has them.
    ShowBoardModeCaptions();

    if (DataModuleOpen()) FormCreate();
}

// Both threads work on members of this window, so they are stopped while those members and ui
// still exist. The worker may be missing, since it is made at its first start; the voice thread
// object exists from construction on.
TmainForm::~TmainForm() {
    if (obthrd_ChangeCdje) obthrd_ChangeCdje->StopWorker();
    StopAmountAnnouncement();
    delete ui;
}

// The thread gets its own copies of the amount and the media path, the path being read here on the
// calling thread. AnnouncePending is a member used from the thread, so the window must outlive the
// prompt; the destructor sees to that. The fields are set in the second callback and not here, so
// that a refused start leaves those of the running prompt alone.
bool TmainForm::StartAmountAnnouncement(double amount) {
    const QString media = MediaFolder();
    const bool started = obthrd_JzYyts->StartExclusive(
        [this, amount, media] { SpeakAmountDue(amount, media, AnnouncePending); },
        [this, amount] {
            AnnouncePending = true;
            AnnounceAmount = amount;
        });
    // The flag keeps a second prompt from adding a second stop to the exit path. The QPointer
    // turns null when the window is destroyed, so a stop that is called later does nothing.
    if (started && !voiceStopRegistered_) {
        voiceStopRegistered_ = true;
        QPointer<TmainForm> self(this);
        AddBackgroundStop([self] {
            if (self) self->StopAmountAnnouncement();
        });
    }
    return started;
}

// The pending flag is cleared before the wait because the prompt watches it to end early; the
// other way round, the wait would last for the whole prompt. The call blocks until the thread has
// ended. Resetting voiceStopRegistered_ lets the next start register its stop again.
void TmainForm::StopAmountAnnouncement() {
    voiceStopRegistered_ = false;
    AnnouncePending = false;
    obthrd_JzYyts->wait();
}

bool TmainForm::StartBoardWorker(int intervalMs) {
    // The thread object is made once and kept, so a later start reuses it with the interval then
    // given.
    if (!obthrd_ChangeCdje) {
        obthrd_ChangeCdje = std::make_unique<BoardWorkerThread>(
            WorkerRunning, WorkerFirstPassDone, this, [this] { RunBoardPass(); }, intervalMs);
    }
    // Tested before the interval is written, so a refused start does not change the pace of the
    // running worker.
    if (obthrd_ChangeCdje->isRunning()) return false;
    obthrd_ChangeCdje->IntervalMs = intervalMs;
    if (!obthrd_ChangeCdje->StartWorker()) return false;
    QPointer<TmainForm> self(this);
    // Reached after a successful start, so a refused one adds no further stop. Both the window and
    // the worker are tested again when the stop runs.
    AddBackgroundStop([self] {
        if (self && self->obthrd_ChangeCdje) self->obthrd_ChangeCdje->StopWorker();
    });
    return true;
}

// Gathers the errors of a pass into one text, so that three failing rows give one report of three
// lines, not three reports.
void TmainForm::RunBoardPass() {
    WorkerPassHooks hooks;
    // The reminder window is null until FormCreate has run; it then counts as not shown, and the
    // next hook does nothing.
    hooks.reminderWindowShown = [this] { return txckForm && txckForm->isVisible(); };
    hooks.showReminders = [this] {
        if (txckForm) ShowReminders(*txckForm, *this);
    };
    QStringList errors;
    try {
        errors = RunWorkerPass(WorkerRunning, hooks, Now()).errors;
    } catch (...) {
        // When the pass throws, its result is never assigned, so the report holds the text of this
        // exception alone. Catching here keeps the exception from leaving the worker's callback.
        errors << UncaughtErrorText(std::current_exception());
    }
    if (!errors.isEmpty()) {
        ReportUncaught(std::make_exception_ptr(
            std::runtime_error(errors.join(QLatin1Char('\n')).toStdString())));
    }
}

void TmainForm::BuildPopupMenus() {
    struct Entry {
        const char* name;
        const char* caption;
    };
    // Builds one menu owned by the window, with entries in the order given. A null caption makes a
    // separator, which is named like the rest. The object names matter: WireCommands and the
    // filter connections below find the actions by them.
    auto build = [this](const char* menuName, std::initializer_list<Entry> entries) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(menuName));
        for (const Entry& e : entries) {
            QAction* action = nullptr;
            if (e.caption) {
                action = menu->addAction(QString::fromUtf8(e.caption));
            } else {
                action = menu->addSeparator();
            }
            action->setObjectName(QString::fromLatin1(e.name));
        }
        return menu;
    };
    PopupMenu1 = build("PopupMenu1", {{"N25", "顾客开单"},
                                      {"N26", "增加消费"},
                                      {"N27", "宾客结帐"},
                                      {"N46", nullptr},
                                      {"N28", "宾客预订"},
                                      {"N30", "修改登记"},
                                      {"N31", "更换手牌"},
                                      {"N32", "手牌状态"},
                                      {"N47", nullptr},
                                      {"N29", "消费明细"},
                                      {"N33", "合并帐单"},
                                      {"N34", "分拆结帐"}});
    PopupMenu2 = build("PopupMenu2", {{"N35", "开房间"},
                                      {"N36", "退房间"},
                                      {"N37", "换房间"},
                                      {"N48", nullptr},
                                      {"N38", "房内宾客"},
                                      {"N39", "改变房态"},
                                      {"N40", "换服务生"},
                                      {"N41", "预订房间"}});
    PopupMenu3 = build("PopupMenu3", {{"FilterFree", "显示可供"},
                                      {"FilterOccupied", "显示占用"},
                                      {"FilterReserved", "显示预订"},
                                      {"FilterDisabled", "显示停用"},
                                      {"FilterSeparator", nullptr},
                                      {"FilterAll", "显示全部"}});
    const std::pair<const char*, QString> filters[] = {{"FilterFree", kUnitFree},
                                                       {"FilterOccupied", kUnitOccupied},
                                                       {"FilterReserved", kUnitReserved},
                                                       {"FilterDisabled", kUnitDisabled}};
    for (const auto& [name, state] : filters) {
        // The result is used without a test, so the names in this table must match those given to
        // PopupMenu3 above.
        QAction* action = PopupMenu3->findChild<QAction*>(QString::fromLatin1(name));
        // A structured binding cannot be captured by a lambda in C++17, hence the named copy,
        // which also outlives the local table.
        const QString s = state;
        connect(action, &QAction::triggered, this, [this, s] { ShowStateClick(s); });
    }
    connect(PopupMenu3->findChild<QAction*>(QStringLiteral("FilterAll")), &QAction::triggered, this,
            &TmainForm::SpeedButton1Click);
}

void TmainForm::WireCommands() {
    // Every control of the command table runs its entry of the table.
    for (const ConsoleCommand& command : ConsoleCommandTable()) {
        // The search covers all descendants of the window, which takes in the actions of the
        // pop-up menus. A table entry whose control is not found is passed over.
        QAction* action = findChild<QAction*>(command.control);
        if (!action) continue;
        // The connection looks the command up again by this name at each trigger, so targets
        // installed or removed later take effect without rewiring.
        const QString handler = command.handler;
        connect(action, &QAction::triggered, this, [this, handler] { RunConsoleCommand(handler); });
    }
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TmainForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TmainForm::SpeedButton2Click);

    // The commands the console opens by itself.
    targets_.insert(QStringLiteral("N6Click"), [] { OpenOperationManual(ProgramFolder()); });
    // LoginForm is read when the command runs, not here: it is still null during construction and
    // is set by the application afterwards.
    targets_.insert(QStringLiteral("N7Click"), [this] { ExitSystem(LoginForm); });
}

void TmainForm::StartClockAndAnimation() {
    auto showTime = [this] {
        const QDateTime now = Now();
        ui->RxClock1->setText(QStringLiteral("<span style='font-size:16pt; font-weight:bold'>") +
                              now.toString(QStringLiteral("hh:mm:ss")) +
                              QStringLiteral("</span><br/>") +
                              now.toString(QStringLiteral("yyyy-MM-dd")));
    };
    // Called once by hand so that the clock is not blank for the first second, before the timer
    // fires.
    showTime();
    clockTimer_ = new QTimer(this);
    connect(clockTimer_, &QTimer::timeout, this, showTime);
    clockTimer_->start(1000);

    auto showFrame = [this] {
        // The minimum size is known before any layout has run, and the first frame is drawn from
        // the constructor.
        const QSize size = ui->RxGIFAnimator1->minimumSize();
        ui->RxGIFAnimator1->setPixmap(
            ConsoleAnimationFrame(animationFrame_, size.width(), size.height()));
        // Wraps to frame 0 after the last one, so the index stays from 0 to kAnimationFrames - 1.
        // At 120 ms a step, about eight frames are shown a second.
        animationFrame_ = (animationFrame_ + 1) % kAnimationFrames;
    };
    showFrame();
    animationTimer_ = new QTimer(this);
    connect(animationTimer_, &QTimer::timeout, this, showFrame);
    animationTimer_->start(120);
}

// Needs the data module open. The mode is set before the captions that read it, and the grid gets
// its model before EmptyConsumptionGrid reloads that model. The tests for an existing model and
// reminder window let the method run again without making second ones.
void TmainForm::FormCreate() {
    ReadSmsAndVoiceSettings();

    SelectedBoardItem = nullptr;
    BoardMode = kWristbandBoard;
    ui->Edit1->clear();
    ShowBoardModeCaptions();
    ClearUnitInfo();

    if (!ui->DBGrid1->model()) {
        auto* model = new QueryTableModel(&vexmorDMForm->ADOQ_xfxm, ui->DBGrid1);
        ui->DBGrid1->setModel(model);
    }
    EmptyConsumptionGrid();
    if (firstBoard_ == FirstBoard::AtCreation) BuildBoardOnce();
    EmptyInstantReminders();
    if (!txckForm) txckForm = std::make_unique<TtxckForm>();
}

// boardBuilt_ is set by RebuildBoard and by a click on the banner, so a board built either way
// counts as the first one.
void TmainForm::BuildBoardOnce() {
    if (!boardBuilt_) RebuildBoard();
}

void TmainForm::ReadSmsAndVoiceSettings() {
    const QString settingsFile = SettingsFilePath();
    SmsSignature = ReadSmsSignature(settingsFile);
    SmsGatewayUrl = ReadSmsGatewayUrl(settingsFile);
    // The leading :: picks the free function; inside the class the plain name means the field
    // being assigned.
    SmsTimeoutSeconds = ::SmsTimeoutSeconds(settingsFile);
    SmsLoginState = QStringLiteral("未登录");
    SmsAccount.clear();
    SmsPassword.clear();
    SmsRemaining = QStringLiteral("0");

    Query& checkout = vexmorDMForm->ADODS_xfsz;
    // Closing before opening makes the query run again even if it was left open, so settings saved
    // since are picked up.
    checkout.close();
    checkout.open();
    // The row count is tested first, so an empty settings table turns the prompt off and no field
    // is read without a row. The two SMS switches below follow the same rule.
    VoicePromptEnabled =
        checkout.recordCount() > 0 && checkout.field(QStringLiteral("结帐语音提示")).asBool();
    checkout.close();
    AnnouncePending = false;
    AnnounceAmount = 0;

    Query& sms = vexmorDMForm->ADODS_dxsz;
    sms.close();
    sms.open();
    SmsOnConsumption = sms.recordCount() > 0 && sms.field(QStringLiteral("消费短信")).asBool();
    SmsOnRecharge = sms.recordCount() > 0 && sms.field(QStringLiteral("充值短信")).asBool();
    sms.close();
}

QString TmainForm::StatusPanelText(int panel) const {
    // at() throws std::out_of_range for a panel outside 0 to 2. A negative number is caught too,
    // since the cast makes -1 a very large index.
    return panels_.at(static_cast<size_t>(panel))->text();
}

void TmainForm::SetStatusPanelText(int panel, const QString& text) {
    panels_.at(static_cast<size_t>(panel))->setText(text);
}

void TmainForm::ShowCompanyName(const QString& companyName) {
    setWindowTitle(ConsoleCaption(companyName));
    SetStatusPanelText(2, CompanyStatusText(companyName));
    // Sent last, so a receiver finds the caption and the status panel already showing the new
    // name.
    emit CompanyNameShown(companyName);
}

// -- The information panel and the consumption grid

void TmainForm::ShowBoardModeCaptions() {
    // The amount due changes place with the mode: it stands at Label5 for rooms and at Label6 for
    // wristbands, where Label5 holds the deposit. The values written by ApplyUnitInfo must follow
    // the same layout.
    const bool rooms = BoardMode == kRoomBoard;
    ui->Label1->setText(rooms ? QStringLiteral("房间信息") : QStringLiteral("手牌信息"));
    ui->Label5->setText(rooms ? QStringLiteral("应收金额：") : QStringLiteral("已交押金："));
    ui->Label6->setText(rooms ? QStringLiteral("当前人数：") : QStringLiteral("应收金额："));
    ui->Label7->setText(rooms ? QStringLiteral("房间总状态") : QStringLiteral("手牌总状态"));
    ui->Label30->setText(rooms ? QStringLiteral("房间总数：") : QStringLiteral("手牌总数："));
}

void TmainForm::ClearUnitInfo() {
    for (QLabel* label : {ui->Label11, ui->Label12, ui->Label13, ui->Label14, ui->Label15}) {
        label->clear();
    }
    ui->Panel12->clear();
}

// The query is closed before its two parameters are bound and opened after, so the rows belong to
// the new bill and wristband. The model is then told to reload, and titles and widths are set
// last, for the columns it now shows. Without a model the cast gives null and the reload is
// skipped.
void TmainForm::ReopenConsumptionLines(const QString& billNumber, const QString& wristband) {
    Query& lines = vexmorDMForm->ADOQ_xfxm;
    lines.close();
    lines.bindText(QStringLiteral("zdh"), billNumber);
    lines.bindText(QStringLiteral("sph"), wristband);
    lines.open();
    if (auto* model = qobject_cast<QueryTableModel*>(ui->DBGrid1->model())) model->reload();
    CenterTitles(ui->DBGrid1);
    SetColumnWidths(ui->DBGrid1, kConsumptionWidths);
}

void TmainForm::EmptyConsumptionGrid() { ReopenConsumptionLines(NoMatchKey, NoMatchKey); }

void TmainForm::ClearBoardDetail() {
    ClearUnitInfo();
    EmptyConsumptionGrid();
}

void TmainForm::ForgetShownUnit() {
    SelectedBoardItem = nullptr;
    ClearBoardDetail();
    // ApplyUnitInfo puts a unit's own heading in Label1, so the general one for the mode has to be
    // put back.
    ui->Label1->setText(BoardMode == kRoomBoard ? QStringLiteral("房间信息")
                                                : QStringLiteral("手牌信息"));
}

void TmainForm::RefreshBoardDetail() {
    if (SelectedBoardItem) {
        // Both arguments are passed by value, so they survive ShowUnitInfo clearing
        // SelectedBoardItem as its first step. Passing the stored flag keeps a unit found by quick
        // search shown in that form.
        ShowUnitInfo(SelectedBoardItem, shownByQuickSearch_);
    } else {
        ForgetShownUnit();
    }
}

void TmainForm::RebuildBoard() {
    // The qualified call runs the base version; a plain one would call this override again without
    // end.
    ConsoleBoard::RebuildBoard();
    boardBuilt_ = true;
    ForgetShownUnit();
}

void TmainForm::RefreshBoardItems(bool recount) {
    ConsoleBoard::RefreshBoardItems(recount);
    // Runs after the base has relisted the items, since it goes by whatever SelectedBoardItem is
    // by then: a unit still selected is read afresh, otherwise the panel is emptied.
    RefreshBoardDetail();
}

void TmainForm::RefreshBoardTab(const UnitTypeKey& type) {
    ConsoleBoard::RefreshBoardTab(type);
    RefreshBoardDetail();
}

void TmainForm::ShowUnitInfo(QListWidgetItem* item, bool quickSearch) {
    // Clearing comes first, so a null item leaves an empty panel, and a unit that lists no lines
    // does not keep those of the unit before it.
    ForgetShownUnit();
    if (!item) return;
    SelectedBoardItem = item;
    shownByQuickSearch_ = quickSearch;
    const QString number = item->text();
    // The second argument is the reverse of quickSearch: true for a click, false for a search. It
    // has no bearing on rooms.
    ApplyUnitInfo(BoardMode == kRoomBoard ? RoomUnitInfo(number)
                                          : WristbandUnitInfo(number, !quickSearch));
}

void TmainForm::ShowUnitInfo(const QString& unitNumber) { ShowUnitInfo(FindBoardItem(unitNumber)); }

void TmainForm::ApplyUnitInfo(const UnitInfo& info) {
    ui->Label1->setText(info.heading);
    ui->Label11->setText(info.billing);
    ui->Label12->setText(info.arrival);
    ui->Label13->setText(info.elapsed);
    ui->Label14->setText(info.fifthValue);
    ui->Label15->setText(info.sixthValue);
    ui->Panel12->setText(info.listCaption);
    // When the unit lists no lines the grid is left alone; ShowUnitInfo has already emptied it.
    if (info.listsLines) ReopenConsumptionLines(info.billNumber, info.wristband);
}

// -- The board's own controls

void TmainForm::NewListViewClick(QListWidget* view) {
    QListWidgetItem* item = nullptr;
    if (view) {
        const QList<QListWidgetItem*> selected = view->selectedItems();
        // With nothing selected in the view, item stays null and the click clears the panel.
        if (!selected.isEmpty()) item = selected.first();
    }
    ShowUnitInfo(item);
}

void TmainForm::NewListViewDblClick(QListWidget* view) {
    // Stored before the target runs, because the target takes no argument and reads the view from
    // this field. A double click does not pass through the command checks.
    DoubleClickedListView = view;
    const auto it = targets_.constFind(QStringLiteral("NewListViewDblClick"));
    if (it != targets_.constEnd() && *it) (*it)();
}

void TmainForm::Edit1KeyPress(QChar key) {
    // Acts on a carriage return alone; eventFilter turns both Enter keys into one. Blanks around
    // the number are dropped, so " 805 " searches for 805.
    if (key != QLatin1Char('\r')) return;
    const QString number = ui->Edit1->text().trimmed();
    if (number.isEmpty()) return;
    QListWidgetItem* item = SelectBoardItem(number);
    if (!item) {
        ShowPrompt(QStringLiteral("没有发现此手牌，请确认输入是否正确！"), PromptKind::Warning,
                   kPromptCaption, this);
        // The text is kept after a failed search so that it can be corrected; a successful one
        // clears the box for the next number.
        ui->Edit1->setFocus();
        return;
    }
    ui->Edit1->clear();
    ShowUnitInfo(item, true);
}

void TmainForm::Image1MouseDown(int x) {
    const bool rooms = x > kBannerSplit;
    ui->Image1->setPixmap(rooms ? ui->Image3->pixmap() : ui->Image2->pixmap());
    // Must be set before the captions and the board below, which follow the mode. A click on the
    // half already shown goes through the same steps and rebuilds the board too.
    BoardMode = rooms ? kRoomBoard : kWristbandBoard;
    ShowBoardModeCaptions();
    ClearUnitInfo();
    EmptyConsumptionGrid();
    // The panel is empty already; only the board is rebuilt.
    ConsoleBoard::RebuildBoard();
    boardBuilt_ = true;
}

void TmainForm::SpeedButton1Click() {
    // Dropping the selection first leaves RefreshBoardItems no unit to show again, so the panel
    // stays empty after the full list is back.
    ForgetShownUnit();
    RefreshBoardItems(false);
}

void TmainForm::SpeedButton2Click() { PopupMenu3->popup(QCursor::pos()); }

void TmainForm::ShowStateClick(const QString& state) {
    // The unit in the panel may not have the chosen state, so it is dropped before the board is
    // filtered.
    ForgetShownUnit();
    FilterBoardByState(state);
}

bool TmainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Image1 && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Rounding decides at the border: 232.4 becomes 232 and means wristbands, 232.5
            // becomes 233 and means rooms.
            Image1MouseDown(qRound(mouse->position().x()));
            return true;
        }
    }
    if (watched == ui->Edit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Edit1KeyPress(QLatin1Char('\r'));
            // True ends the event here, so the search box does not handle this Enter itself. Other
            // keys fall through to it and are typed as usual.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// -- Commands

void TmainForm::SetCommandTarget(const QString& handler, std::function<void()> open) {
    // The double click has no entry in the command table, so its name is let through by hand.
    if (!FindConsoleCommand(handler) && handler != QStringLiteral("NewListViewDblClick")) {
        throw std::invalid_argument("no console command " + handler.toStdString());
    }
    if (open) {
        targets_.insert(handler, std::move(open));
    } else {
        targets_.remove(handler);
    }
}

bool TmainForm::HasCommandTarget(const QString& handler) const {
    const ConsoleCommand* entry = FindConsoleCommand(handler);
    // An entry that stands for another command is looked up under that command's name, as
    // RunConsoleCommand does. A name outside the table is used as it is, which lets the double
    // click be asked about too.
    const QString key = entry ? ResolvedCommand(*entry).handler : handler;
    const auto it = targets_.constFind(key);
    return it != targets_.constEnd() && *it;
}

bool TmainForm::RunConsoleCommand(const QString& handler) {
    const ConsoleCommand* entry = FindConsoleCommand(handler);
    if (!entry) return false;
    // Resolved before the checks, so an entry that repeats another command gets that command's
    // checks as well as its target. A target therefore has to be installed under the resolved name
    // to be found.
    const ConsoleCommand& command = ResolvedCommand(*entry);
    CommandBoardState board;
    board.boardMode = BoardMode;
    // The checks get a snapshot of the mode and selection; the number stays empty when no unit is
    // selected.
    board.hasSelection = SelectedBoardItem != nullptr;
    if (SelectedBoardItem) board.selectedNumber = SelectedBoardItem->text();
    if (!PassesCommandChecks(command, board, this)) return false;
    const auto it = targets_.constFind(command.handler);
    if (it != targets_.constEnd() && *it) (*it)();
    // True means that the checks passed, even if no target was installed and nothing opened. An
    // unknown handler returns false, like a failed check.
    return true;
}

void TmainForm::closeEvent(QCloseEvent* event) {
    // Closing the window takes the same exit path as the N7Click command. Ignoring the event when
    // the exit is given up keeps the window open.
    if (ExitSystem(LoginForm)) {
        event->accept();
    } else {
        event->ignore();
    }
}

QString ConsoleCaption(const QString& companyName) {
    return QStringLiteral("蔚川休闲会所管理系统6.2版     用户名称：") + companyName;
}

QString CompanyStatusText(const QString& companyName) {
    return QStringLiteral(" 本软件使用单位：") + companyName;
}

// Meant for status panel 1, which the constructor creates without text; it stays blank until
// SetStatusPanelText fills it.
QString OperatorStatusText(const QString& operatorName) {
    return QStringLiteral(" 操作人员：") + operatorName;
}

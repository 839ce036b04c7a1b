#pragma once
#include <QHash>
#include <QMainWindow>
#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <memory>

#include "core/board.h"
#include "core/sms_gateway.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QTimer;
class BoardWorkerThread;
class ExclusiveThread;
class TtxckForm;
struct UnitInfo;
namespace Ui {
class TmainForm;
}

// The front-desk console "蔚川休闲会所管理系统": the tool bar, the menus, the
// board of wristbands or rooms (ConsoleBoard, whose fields are the console's
// own), the information panel of the unit clicked last with its consumption
// lines, the quick search, the state filter and the status bar.
//
// Every command of the tool bar, the main menu and the two board pop-ups runs
// its entry of the command table (console_commands.h), the one list of
// commands: its checks, then its target, which the window set owning the
// command installs from its table of targets (console_targets.h) and removes
// when it goes; a command without a target stops after its checks. The manual
// and the exit are the console's own targets.
class TmainForm : public QMainWindow, public ConsoleBoard {
    Q_OBJECT
  public:
    // When the board of wristband types is built the first time: with the
    // console (a console on its own), or once an operator is in (the
    // program's console, whose board nobody sees before a login: the login
    // builds it before it shows the console).
    enum class FirstBoard { AtCreation, OnceOperatorIn };

    // Builds the window; when the data module is open, also runs FormCreate
    // (a console built before the database is open shows only its layout).
    explicit TmainForm(QWidget* parent = nullptr, FirstBoard firstBoard = FirstBoard::AtCreation);
    ~TmainForm() override;

    // The console's creation: the SMS fields from the settings file and the
    // database, the voice setting, the empty consumption grid, the board of
    // wristband types (unless it waits for the operator) and an empty
    // instant-reminder list.
    void FormCreate();
    // The board of wristband types built, the first time only: later calls
    // leave the board as it stands.
    void BuildBoardOnce();

    // Status-bar panels 0 to 2 (widths 400, 160 and 300): a fixed text, the
    // operator, the company.
    QString StatusPanelText(int panel) const;
    void SetStatusPanelText(int panel, const QString& text);

    // The company name in the caption and in status panel 2, as the login and
    // the company window put it; CompanyNameShown tells the windows that keep it.
    void ShowCompanyName(const QString& companyName);

    // The login window, which the exit shows again; given by the application.
    QWidget* LoginForm = nullptr;

    // The SMS log-in state, in memory only.
    QString SmsGatewayUrl;
    QString SmsSignature;
    QString SmsLoginState;
    QString SmsAccount;
    QString SmsPassword;
    QString SmsRemaining;
    bool SmsOnConsumption = false;
    bool SmsOnRecharge = false;
    // The time-out of a member's message, from the settings file.
    int SmsTimeoutSeconds = kDefaultSmsTimeoutSeconds;

    // The spoken amount due. AnnounceAmount is the amount of the last accepted
    // start; the voice thread speaks its own copy of it.
    bool VoicePromptEnabled = false;
    double AnnounceAmount = 0;
    std::atomic<bool> AnnouncePending{false};
    std::unique_ptr<ExclusiveThread> obthrd_JzYyts;
    // Speaks `amount` off this thread (SpeakAmountDue). Refused (false,
    // nothing changes, the amount is never spoken) while a prompt is still
    // speaking. The first start after creation or an exit registers the
    // voice's stop with the exit path.
    bool StartAmountAnnouncement(double amount);
    // AnnouncePending := false; the prompt ends after the sound it plays and
    // its thread is joined.
    void StopAmountAnnouncement();

    // The background worker: started by StartBoardWorker (the program does
    // so once the login is asked to show), stopped by the exit path.
    std::atomic<bool> WorkerRunning{false};
    bool WorkerFirstPassDone = false;
    std::unique_ptr<BoardWorkerThread> obthrd_ChangeCdje;
    // The reminder window, which the worker's passes bring up.
    std::unique_ptr<TtxckForm> txckForm;
    // Starts the worker (a second start while it runs is refused: false) and
    // registers its stop with the exit path.
    bool StartBoardWorker(int intervalMs = 30000);
    // One pass of the worker on this thread; the errors of its rows are
    // reported once after it.
    void RunBoardPass();

    // What a command opens once its checks have passed, by its handler name
    // ("ToolButton7Click"); the entries that are the same as another command
    // run that command's target. "NewListViewDblClick" is the board's double
    // click. An empty function removes the target. A handler that is neither
    // in the command table nor the double click throws std::invalid_argument,
    // so a misspelt name fails where it is installed.
    void SetCommandTarget(const QString& handler, std::function<void()> open);
    // The list view of the board's last double click, for its target.
    QListWidget* DoubleClickedListView = nullptr;
    bool HasCommandTarget(const QString& handler) const;
    // Runs a command of the table: its checks, then its target. False when a
    // check stopped it.
    bool RunConsoleCommand(const QString& handler);

    // The information panel and the consumption grid of one unit (none:
    // cleared). `quickSearch` keeps a wristband's open-bill total.
    void ShowUnitInfo(QListWidgetItem* item, bool quickSearch = false);
    // The same for the first board item with this number (cleared when the
    // board does not show the unit).
    void ShowUnitInfo(const QString& unitNumber);
    // Label11 to Label15 and Panel12 emptied.
    void ClearUnitInfo();
    // The consumption grid reopened with no rows (NoMatchKey), titles centred,
    // widths set.
    void EmptyConsumptionGrid();
    // Both of the above (BoardLink).
    void ClearBoardDetail() override;
    // The panel and the lines shown again for the selected unit as the
    // database now holds them (as it was shown: clicked or found by the
    // quick search); emptied when no unit is selected (BoardLink).
    void RefreshBoardDetail() override;
    // The board rebuilt (ConsoleBoard); no unit is selected afterwards, so
    // the panel is emptied.
    void RebuildBoard() override;
    // The board's items listed again (ConsoleBoard): the selected unit stays
    // selected while it is still on the board, and its panel is shown again.
    void RefreshBoardItems(bool recount) override;
    // One type's tab listed again (ConsoleBoard); a selection in it is
    // dropped, and the panel follows.
    using ConsoleBoard::RefreshBoardTab;
    void RefreshBoardTab(const UnitTypeKey& type) override;
    // The captions of Label1, Label5, Label6, Label7 and Label30 for BoardMode.
    void ShowBoardModeCaptions();

    // The pop-up menus of the wristband tabs, the room tabs and the state
    // filter.
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QMenu* PopupMenu3 = nullptr;

  public slots:
    // Board.
    void NewListViewClick(QListWidget* view);
    void NewListViewDblClick(QListWidget* view);
    void Edit1KeyPress(QChar key);              // quick search on Enter
    void Image1MouseDown(int x);                // the banner: x > 232 rooms, else wristbands
    void SpeedButton1Click();                   // "显示全部"
    void SpeedButton2Click();                   // "过滤状态": PopupMenu3 at the mouse
    void ShowStateClick(const QString& state);  // "显示可供" ... "显示停用"
    // The system settings window saved the voice setting.
    void SetVoicePromptEnabled(bool enabled) { VoicePromptEnabled = enabled; }

  signals:
    // An operator has logged in and the console is shown (sent by the login).
    void OperatorLoggedIn();
    // ShowCompanyName was called.
    void CompanyNameShown(const QString& companyName);

  protected:
    // FormClose: the exit path; the window stays open when it is abandoned.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildPopupMenus();
    void WireCommands();
    void StartClockAndAnimation();
    void ReadSmsAndVoiceSettings();
    // No item selected, the panel, its lines and the heading for BoardMode
    // emptied.
    void ForgetShownUnit();
    void ApplyUnitInfo(const UnitInfo& info);
    void ReopenConsumptionLines(const QString& billNumber, const QString& wristband);

    Ui::TmainForm* ui;
    std::array<QLabel*, 3> panels_{};
    QHash<QString, std::function<void()>> targets_;
    QTimer* clockTimer_ = nullptr;
    QTimer* animationTimer_ = nullptr;
    int animationFrame_ = 0;
    bool voiceStopRegistered_ = false;
    FirstBoard firstBoard_;
    bool boardBuilt_ = false;
    // Whether the unit in the panel was found by the quick search, which
    // shows a wristband's open-bill total.
    bool shownByQuickSearch_ = false;
};

// The texts the console shows.
QString ConsoleCaption(
    const QString& companyName);  // "蔚川休闲会所管理系统6.2版     用户名称：" + name
QString CompanyStatusText(const QString& companyName);    // " 本软件使用单位：" + name
QString OperatorStatusText(const QString& operatorName);  // " 操作人员：" + name

#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class TkdxxreportForm;
class TyzhyForm;
struct UnitRow;
namespace Ui {
class TkfjForm;
}

// "开房间": puts a party into a room, or adds wristbands to an occupied one.
// The list holds the wristbands that can be staged, the grid the staged ones
// ([开房手牌区]); the first staged is the main wristband, which carries the
// deposit, the room's lines and its overcapacity fees. The save writes the
// room reminder, the new bill, the room lines, the opened wristbands and the
// room's row in one transaction (with the reservations picked at arrival);
// the board, its counters and the slip follow the commit.
class TkfjForm : public QDialog {
    Q_OBJECT
  public:
    explicit TkfjForm(QWidget* parent = nullptr);
    ~TkfjForm() override;

    // The room as it was when the window was opened.
    QString RoomState;
    QString RoomWristbands;  // [来宾手牌]: each number followed by ";"
    qint64 RoomGuestCount = 0;
    // The reservations the arrival pick handed over; the save deletes them.
    QList<qint64> PickedReservations;

    // Windows this one opens, given by the window set.
    TyzhyForm* YzhyForm = nullptr;
    TkdxxreportForm* KdxxreportForm = nullptr;

    // The common preparation of every opening, for the room's row.
    void PrepareForRoom(const UnitRow& room);

    // The staged wristbands in table order.
    QStringList StagedWristbands() const;

  public slots:
    void SpeedButton1Click();       // stage the selected wristband of the list
    void SpeedButton2Click();       // unstage the grid's current row
    void Edit2KeyPress(QChar key);  // Enter stages the typed number
    void Label19Click();            // "验证会员"
    void BitBtn1Click();            // "确定"
    void BitBtn2Click();            // "取消"

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ReloadStaged();
    void ShowGuestCount();
    void Save(const QString& mainWristband, double deposit, int reminderMinutes);

    Ui::TkfjForm* ui;
    // The room type's figures behind Label12 and Label14 to Label16, and the
    // guests behind Label13: kept as numbers, 0 without a type row.
    qint64 capacity_ = 0;
    double minimumCharge_ = 0;
    double allDayPrice_ = 0;
    double overcapacityFee_ = 0;
    qint64 shownGuests_ = 0;
    QString roomNumber_;
};

// The text of a room reminder: room + "房间已计时:" + minutes + "分钟！".
QString RoomReminderText(const QString& room, const QString& minutes);

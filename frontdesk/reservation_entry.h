#pragma once
#include <QDialog>
#include <QList>

#include "core/unit_type_key.h"

class QDateTime;
class Query;
class TydglForm;
namespace Ui {
class TyddjlrForm;
}

// "预订登记": a new reservation for the units picked into [临时预订单]
// (ADODS_tmpydd), or the guest data and times of one reservation changed.
// A new save writes one [预订包间] row per picked unit and reserves each free
// unit, all in one transaction; the board's icons follow the commit.
class TyddjlrForm : public QDialog {
    Q_OBJECT
  public:
    explicit TyddjlrForm(QWidget* parent = nullptr);
    ~TyddjlrForm() override;

    bool AddMode = false;
    qint64 ReservationId = 0;

    // The reservation list, reopened and laid out after a save; given by the
    // window set.
    TydglForm* YdglForm = nullptr;

    // A new reservation; a unit number that is not empty is picked in advance
    // whatever its state.
    void PrepareNew(const QString& pickedUnit = {});
    // The change of the reservation list's current row (ADODS_ydbj).
    void PrepareChange();

  public slots:
    void ComboBox1Change();
    void ComboBox2Change();
    void Edit1Exit();
    void ArrivalExit();        // leaving DateEdit1 or MaskEdit1
    void SpeedButton1Click();  // "添加到预订列表"
    void BitBtn1Click();       // "确定"
    void BitBtn2Click();       // "取消"

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;  // the booked guests and the picked units closed

  private:
    void FillTypes();
    void FillUnits(int typeIndex);
    void ShowBookedGuests(const QString& unitNumber);
    void SetTimes(const QDateTime& arrival, const QDateTime& hold, const QDateTime& departure);
    bool ChoicesStand();
    void BindGuestAndTimes(Query& statement, const QDateTime& bookedAt);
    void SaveNew();
    void SaveChange();
    void ReopenList();

    Ui::TyddjlrForm* ui;
    QList<UnitTypeKey> types_;  // one per entry of ComboBox1
};

// The openers: the window prepared and shown modally.
void OpenReservationEntry(TyddjlrForm* window, const QString& pickedUnit = {});
void OpenReservationEntryForChange(TyddjlrForm* window);

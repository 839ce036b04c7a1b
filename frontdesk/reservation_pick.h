#pragma once
#include <QDialog>
#include <QList>

class QModelIndex;
namespace Ui {
class TxzydbkForm;
}

// "此包间预订情况": the active reservations of a reserved unit whose guests
// arrive, listed from [选择预订宾客] (ADODS_xzydbk); the operator ticks the
// guests who arrived. The window deletes nothing: "确定" hands the ticked
// reservations over in PickedReservations, and the check-in that follows
// deletes them in its own save, so a cancelled check-in keeps them.
class TxzydbkForm : public QDialog {
    Q_OBJECT
  public:
    explicit TxzydbkForm(QWidget* parent = nullptr);
    ~TxzydbkForm() override;

    // [编号] of each reservation ticked when "确定" was pressed; empty after
    // "取消" or closing.
    QList<qint64> PickedReservations;

    // The list shown again: titles centred, widths 110, 70, 120, 100, [编号]
    // hidden, the first row current.
    void LayoutList();

  public slots:
    void DBGrid1CellClick(const QModelIndex& index);  // the tick column toggles
    void BitBtn1Click();                              // "确定"
    void BitBtn2Click();                              // "取消"

  protected:
    // Every way out closes the list; only "确定" hands reservations over.
    void done(int result) override;

  private:
    Ui::TxzydbkForm* ui;
};

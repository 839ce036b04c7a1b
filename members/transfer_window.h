#pragma once
#include <QDialog>
#include <QString>
#include <functional>

namespace Ui {
class ThyzzForm;
}

// "储值卡转帐": moves money from the payer's stored-value card (the member
// chosen in member management) to another stored-value card. The payer's
// card password proves it; the two journal rows and both balances are one
// transaction.
class ThyzzForm : public QDialog {
    Q_OBJECT
  public:
    explicit ThyzzForm(QWidget* parent = nullptr);
    ~ThyzzForm() override;

    // After a transfer: the member list and today's transfers are read again.
    std::function<void()> TransferBooked;

    // The opener of "转帐": a payer whose card is not "储值卡" is refused with
    // "非储值卡不能进行转帐！"; otherwise number and balance shown, password,
    // receiver and amount emptied.
    void ShowForMember(const QString& memberNumber);

  public slots:
    void Edit2Change();   // the receiver's name by the number typed
    void BitBtn1Click();  // "确定"

  private:
    bool Refuse(const QString& text, QWidget* focus);

    Ui::ThyzzForm* ui;
};

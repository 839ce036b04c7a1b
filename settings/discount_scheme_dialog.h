#pragma once
#include <QDialog>

namespace Ui {
class TyhfaForm;
}

// "按消费金额优惠": adds one discount scheme ([优惠方案]) with its item rates
// ([优惠明细]), staged in the scratch table [临时优惠明细] (ADODS_tmpyhmx) until
// "确定". There is no change of a saved scheme.
class TyhfaForm : public QDialog {
    Q_OBJECT
  public:
    explicit TyhfaForm(QWidget* parent = nullptr);
    ~TyhfaForm() override;

    // The scheme panel's "添加": empty fields, the goods list opened, the
    // staging list emptied.
    void PrepareAdd();

    // Every way of closing switches the goods filter off and closes the goods
    // list and the staging list; staged rows stay until the next opening.
    void done(int result) override;

  public slots:
    void BitBtn1Click();  // "添加到优惠项目", also a double click on the goods list
    void BitBtn2Click();  // "确定"
    void BitBtn3Click();  // "取消"
    void Edit2Change();   // keyword

  private:
    Ui::TyhfaForm* ui;
};

// Reopens the scheme items ADOQ_yhmx for the current row of the scheme list
// ADODS_yhfa, or with NoMatchKey when the list is closed or empty.
void ReopenSchemeItems();

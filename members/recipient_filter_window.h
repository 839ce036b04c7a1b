#pragma once
#include <QDialog>

#include "platform/data/list_filter.h"

namespace Ui {
class TgjcxForm;
}

// "高级查询": the combined filter of the SMS window's member list. "查询" sets
// the filter of ADODS_hyxx directly and closes; "取消" closes without change.
class TgjcxForm : public QDialog {
    Q_OBJECT
  public:
    explicit TgjcxForm(QWidget* parent = nullptr);
    ~TgjcxForm() override;

    // The opener's filling (TfsdxForm::N4Click): "所有等级" and every member
    // level in table order, the first entry of the four lists, both number
    // edits "0", both dates today, "到期时间" cleared.
    void PrepareForOpening();

    // The conditions chosen, in the window's order (level, state, points,
    // amount, expiry), joined with "and"; empty when none is chosen. An empty
    // points or amount edit reads "0" first.
    ListFilter ChosenFilter();

  public slots:
    void BitBtn1Click();  // "查询"

  private:
    Ui::TgjcxForm* ui;
};

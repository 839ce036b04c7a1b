#pragma once
#include <QDialog>

#include "platform/data/query.h"

namespace Ui {
class TfyxmForm;
}

class TfyszForm;
class TsrszForm;

// "类型": the income or expense types, added and deleted here; "退出"
// refills the type box of the entry window the list belongs to.
class TfyxmForm : public QDialog {
    Q_OBJECT
  public:
    explicit TfyxmForm(QWidget* parent = nullptr);
    ~TfyxmForm() override;

    // 1: [费用项目] of the expense entry; 2: [收入项目] of the income entry.
    int TypeListKind = 0;

    TfyszForm* FyszForm = nullptr;
    TsrszForm* SrszForm = nullptr;

    // The entry window's opening of the list: the grid on the kind's table,
    // both edits emptied.
    void PrepareList(int typeListKind);

  public slots:
    void ToolButton1Click();  // "增加"
    void ToolButton2Click();  // "删除"
    void ToolButton3Click();  // "退出"
    void reject() override;   // the close box: closes the table only

  private:
    QString TypeTable() const;
    void ReloadTypes();

    Ui::TfyxmForm* ui;
    Query types_;
};

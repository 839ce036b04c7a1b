#pragma once
#include <QDialog>

namespace Ui {
class TjsszForm;
}

// "技师设置": adds a technician with a rota row, or changes a technician's
// details (never the number, state, shift or times). A save reopens the
// technician list ADODS_js.
class TjsszForm : public QDialog {
    Q_OBJECT
  public:
    explicit TjsszForm(QWidget* parent = nullptr);
    ~TjsszForm() override;

    bool AddMode = false;

    void PrepareAdd();   // "添加技师"
    void PrepareEdit();  // "修改技师": the technician at the current row of ADODS_js

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    void FillTypes();
    Ui::TjsszForm* ui;
};

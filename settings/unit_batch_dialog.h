#pragma once
#include <QDialog>

namespace Ui {
class TplspfjForm;
}

// "批量增加手牌、房间": adds a numbered range of wristbands or rooms of one
// type, each room with its goods item, in one transaction.
class TplspfjForm : public QDialog {
    Q_OBJECT
  public:
    explicit TplspfjForm(QWidget* parent = nullptr);
    ~TplspfjForm() override;

    // "批量添加": the type list refilled, its first entry chosen, the range,
    // mark and location emptied, "置前" chosen.
    void PrepareAdd();

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TplspfjForm* ui;
};

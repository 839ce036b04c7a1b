#pragma once
#include <QDialog>

namespace Ui {
class TjflxForm;
}

// "包厢计费类型": adds or changes one hourly billing type ([钟点计费]). The
// hourly page of the settings window prepares it and shows it modally; a save
// reopens the page's list ADODS_zdjf.
class TjflxForm : public QDialog {
    Q_OBJECT
  public:
    explicit TjflxForm(QWidget* parent = nullptr);
    ~TjflxForm() override;

    bool AddMode = false;

    // "添加类型": an empty type with both tiers at 1 minute and 0.
    void PrepareAdd();
    // "修改类型": the type at the current row of ADODS_zdjf (open, not empty).
    void PrepareEdit();

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"
    void TierMinutesChange();

  private:
    Ui::TjflxForm* ui;
};

#pragma once
#include <QDialog>

namespace Ui {
class TspfjForm;
}

// "增加手牌、房间": adds one wristband or room, or changes the location of
// one. A new room also gets its goods item; a new unit of the kind the board
// shows reloads its type's board tab. A save reopens the unit list
// ADODS_spfj (and the goods list for a room).
class TspfjForm : public QDialog {
    Q_OBJECT
  public:
    explicit TspfjForm(QWidget* parent = nullptr);
    ~TspfjForm() override;

    bool AddMode = false;
    qint64 RowId = 0;  // [ID] of the edited row

    // "单个添加": the type list refilled, its first entry chosen.
    void PrepareAdd();
    // "修改包间": the unit at the current row of ADODS_spfj; only its location
    // can change.
    void PrepareEdit();

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TspfjForm* ui;
    QString editedNumber_;  // the number of the unit "修改包间" opened
};

#pragma once
#include <QDialog>

namespace Ui {
class TfjlxForm;
}

// "房间类型": adds or changes one wristband or room type ([房间类型]). Adding a
// room type also makes the goods category of its rooms; changing one
// reprices its rooms' goods items; a new type of the kind the board shows
// gets its board tab. A save reopens the types list ADODS_fjlx (and the goods
// lists it touched); the page reloads its grids after the dialog closes.
class TfjlxForm : public QDialog {
    Q_OBJECT
  public:
    explicit TfjlxForm(QWidget* parent = nullptr);
    ~TfjlxForm() override;

    bool AddMode = false;
    qint64 RowId = 0;  // [编号] of the edited row

    // "添加类型": an empty wristband type.
    void PrepareAdd();
    // "修改类型": the type of [编号] `id`; its name, kind and nature cannot change.
    void PrepareEdit(qint64 id);

  public slots:
    void BitBtn1Click();     // "确定"
    void BitBtn2Click();     // "取消"
    void ComboBox1Change();  // the kind
    void CheckBox1Click();   // "指定计费方式："

  private:
    void FillNatures(const QString& kind);
    Ui::TfjlxForm* ui;
};

#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class Query;
class QMenu;
class TphotoForm;

namespace Ui {
class ThyxxForm;
}

// "会员信息": adds a member (with the uses of its count-card items) or changes
// one; the photo is kept as the path of its file.
class ThyxxForm : public QDialog {
    Q_OBJECT
  public:
    explicit ThyxxForm(QWidget* parent = nullptr);
    ~ThyxxForm() override;

    bool AddMode = false;  // true: add, false: change
    QString PhotoPath;     // the picture file's full path; empty for none

    TphotoForm* PhotoForm = nullptr;  // "放大照片", given by the window set
    QWidget* Console = nullptr;       // the photo window is centred on it
    // The member list reopened and laid out after a save (and after a save
    // that failed, so the list shows the tables as they are).
    std::function<void()> MemberListChanged;

    // The openers of the member window (their rights already checked): the
    // lists filled, the controls preset, shown modally.
    void OpenForAdding();
    // `member` stands on the member to change.
    void OpenForChanging(const Query& member);

  public slots:
    void BitBtn1Click();     // "确定"
    void BitBtn2Click();     // "取消"
    void ComboBox3Change();  // a card type chosen
    void ComboBox4Change();  // a level chosen
    void CheckBox1Click();   // the password switch
    void CheckBox2Click();   // the expiry switch
    void N1Click();          // "选择照片"
    void N2Click();          // "放大照片"
    void N3Click();          // "清除照片"
    void Image1DblClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FillLists();
    void ShowPhoto();
    void SetPasswordFieldsEnabled(bool on);
    void Save();

    Ui::ThyxxForm* ui;
    QMenu* PopupMenu1;
};

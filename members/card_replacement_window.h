#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class Query;

namespace Ui {
class ThyhkForm;
}

// "会员换卡": the member keeps everything but its number, which changes in
// the member row and in every table that records the member, in one
// transaction.
class ThyhkForm : public QDialog {
    Q_OBJECT
  public:
    explicit ThyhkForm(QWidget* parent = nullptr);
    ~ThyhkForm() override;

    QString MemberPassword;  // the stored form of the member's password

    // The member list reopened when a replacement failed, so it shows the
    // tables as they are (given by the window set).
    std::function<void()> MemberListChanged;

    // "补卡" of the member window: `member` stands on the member; shown modally.
    void OpenForMember(const Query& member);

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::ThyhkForm* ui;
};

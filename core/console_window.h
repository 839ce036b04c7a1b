#pragma once
#include <QMainWindow>
#include <QString>
#include <array>

class QLabel;
class TbqxxForm;
class TxtjsForm;
namespace Ui {
class TmainForm;
}

// The front-desk console "蔚川休闲会所管理系统". For now it holds what the
// start-up, the login and the exit need: the caption, the status bar with its
// three panels, the menu items that only open a file or an information
// window, and the close that runs the exit path. The board comes later.
class TmainForm : public QMainWindow {
    Q_OBJECT
  public:
    explicit TmainForm(QWidget* parent = nullptr);
    ~TmainForm() override;

    // Status-bar panels 0 to 2 (widths 400, 160 and 300): a fixed text, the
    // operator, the company.
    QString StatusPanelText(int panel) const;
    void SetStatusPanelText(int panel, const QString& text);

    // The company name in the caption and in status panel 2, as the login and
    // the company window put it.
    void ShowCompanyName(const QString& companyName);

    // Windows this one opens or closes, given by the application object.
    QWidget* LoginForm = nullptr;
    TbqxxForm* BqxxForm = nullptr;
    TxtjsForm* XtjsForm = nullptr;

  public slots:
    void N6Click();   // "操作手册"
    void N7Click();   // "退出系统"
    void N8Click();   // "版权信息"
    void N10Click();  // "系统介绍"

  protected:
    // FormClose: the exit path; the window stays open when it is abandoned.
    void closeEvent(QCloseEvent* event) override;

  private:
    Ui::TmainForm* ui;
    std::array<QLabel*, 3> panels_{};
};

// The texts the console shows.
QString ConsoleCaption(
    const QString& companyName);  // "蔚川休闲会所管理系统6.2版     用户名称：" + name
QString CompanyStatusText(const QString& companyName);    // " 本软件使用单位：" + name
QString OperatorStatusText(const QString& operatorName);  // " 操作人员：" + name

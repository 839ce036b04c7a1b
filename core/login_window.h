#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>

class TmainForm;
namespace Ui {
class TLoginForm;
}

// The login window "欢迎使用蔚川休闲会所管理系统": the application's main
// window. Visible while nobody is logged in, hidden (never closed) while the
// console is in use; closing it ends the program.
class TLoginForm : public QDialog {
    Q_OBJECT
  public:
    // Fills the operator list; the data module must be open.
    explicit TLoginForm(QWidget* parent = nullptr);
    ~TLoginForm() override;

    // The operator who is logged in (before a login: the one chosen in the
    // list). Kept equal to CurrentOperatorName().
    QString OperatorName;

    // Windows the login releases or shows, given by the application object.
    // The splash deletes itself when closed. The windows that follow a login
    // (the birthday list) wait for the console's OperatorLoggedIn.
    QPointer<QWidget> SplashForm;
    TmainForm* MainForm = nullptr;
    // Run once an operator is in, before the console is shown (and its board
    // built): the program creates there the windows the console opens, where
    // it has not yet.
    std::function<void()> CreateConsoleWindows;

    // Esc closes the window as its close box does.
    void reject() override;

    // OperatorName and CurrentOperatorName() set together: the login and the
    // shift-change login.
    void SetOperatorName(const QString& name);

  public slots:
    void ComboBox1Click();  // an operator chosen
    void BitBtn1Click();    // "用户登录"
    void BitBtn2Click();    // "关闭系统"

  protected:
    // Any close: background work stopped, the connection closed, the program
    // ended.
    void closeEvent(QCloseEvent* event) override;

  private:
    Ui::TLoginForm* ui;
};

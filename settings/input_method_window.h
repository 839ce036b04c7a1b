#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TsrfForm;
}

// "设置输入法": the input-method framework the free-text fields get from the
// next start on. The list holds the frameworks installed for Qt (possibly
// none); "确定" writes the choice, or an empty name when nothing is chosen,
// to key "Input" of section "dorpha" of the settings file.
class TsrfForm : public QDialog {
    Q_OBJECT
  public:
    // Fills the list once; nothing is chosen.
    explicit TsrfForm(QWidget* parent = nullptr);
    ~TsrfForm() override;

    // The settings file written by "确定": the program's own by default.
    QString SettingsFile;

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  protected:
    // Nothing is chosen when the window opens.
    void showEvent(QShowEvent* event) override;

  private:
    Ui::TsrfForm* ui;
};

#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TbackupForm;
}
class TselctdirectoryForm;

// "数据备份": a consistent copy of the open database written to "club.clb" in
// the folder of "备份路径" (a relative path is taken from the program
// folder; a missing folder is created), replacing an earlier one.
class TbackupForm : public QDialog {
    Q_OBJECT
  public:
    explicit TbackupForm(QWidget* parent = nullptr);
    ~TbackupForm() override;

    // The folder picker "选择路径" opens.
    TselctdirectoryForm* SelctdirectoryForm = nullptr;

    // Edit1 ("备份路径") before the window is shown; the picker's "确定" too.
    void SetBackupPath(const QString& path);
    QString BackupPath() const;

  public slots:
    void BitBtn1Click();  // "备份"
    void BitBtn2Click();  // "取消"
    void BitBtn3Click();  // "选择路径"

  private:
    Ui::TbackupForm* ui;
};

#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TselctdirectoryForm;
}
class QFileSystemModel;
class TbackupForm;

// "硬盘备份路径选择": the folder tree of the computer (folders only, from "/")
// in the group "选择路径"; "确定" puts the chosen folder's full path into the
// backup window's "备份路径" and closes, "取消" closes.
class TselctdirectoryForm : public QDialog {
    Q_OBJECT
  public:
    explicit TselctdirectoryForm(QWidget* parent = nullptr);
    ~TselctdirectoryForm() override;

    // The window whose path "确定" fills.
    TbackupForm* BackupForm = nullptr;

    // The tree opened on `folder` (the nearest existing folder above it), or
    // on the home folder when there is none.
    void PrepareForOpening(const QString& folder);
    // The full path of the chosen folder; empty when none is chosen.
    QString SelectedFolder() const;
    // Chooses a folder as a click in the tree would.
    void SelectFolder(const QString& folder);

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TselctdirectoryForm* ui;
    QFileSystemModel* folders_;
};

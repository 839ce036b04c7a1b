#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TrestoreForm;
}

// "数据恢复": a backup file put in the place of the database. The file is
// copied beside the database and checked there first (key, integrity, the
// system's tables); after the operator's confirmation the current database is
// kept as a dated copy in the backup folder, and the checked file is renamed
// over it under a closed connection. Afterwards the console's detail panel is
// cleared, its board rebuilt and the instant reminders emptied.
class TrestoreForm : public QDialog {
    Q_OBJECT
  public:
    explicit TrestoreForm(QWidget* parent = nullptr);
    ~TrestoreForm() override;

    // Edit1 ("恢复文件") before the window is shown.
    void SetRestorePath(const QString& path);
    QString RestorePath() const;

  public slots:
    void BitBtn1Click();  // "恢复"
    void BitBtn2Click();  // "取消"
    void BitBtn3Click();  // "选择文件"

  private:
    Ui::TrestoreForm* ui;
};

#pragma once
#include <QDialog>

namespace Ui {
class TsjysForm;
}
class TysgcForm;

// "数据压缩": "开始压缩" compacts the database file (CompactDatabaseFile) and
// brings the console in line with the reopened file.
class TsjysForm : public QDialog {
    Q_OBJECT
  public:
    explicit TsjysForm(QWidget* parent = nullptr);
    ~TsjysForm() override;

    // The progress window shown while the file is compacted.
    TysgcForm* YsgcForm = nullptr;

    // The progress window "压缩数据" shown, the file compacted under a closed
    // connection (CompactLiveDatabase), the progress window closed; false
    // when it failed (the file unchanged, the connection open).
    bool CompactDatabaseFile();

  public slots:
    void BitBtn1Click();  // "开始压缩"

  private:
    Ui::TsjysForm* ui;
};

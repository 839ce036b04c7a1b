#pragma once
#include <QDialog>
#include <QString>

class QLabel;

// "会员照片": a member's picture over the whole window, at the picture's size.
class TphotoForm : public QDialog {
    Q_OBJECT
  public:
    explicit TphotoForm(QWidget* parent = nullptr);

    // Loads the file, takes the picture's size and is placed centred on
    // `console` (left or top 0 where the picture is wider or taller), then
    // shown modally. A file that cannot be read shows nothing.
    void ShowPicture(const QString& path, const QWidget* console);

  private:
    QLabel* Image1;
};

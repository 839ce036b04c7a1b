#pragma once
#include <QString>
#include <QWidget>

namespace Ui {
class TysgcForm;
}

// The borderless progress window of the compaction and the clean-up: one
// large panel text, centred on the screen, shown without blocking while the
// work runs on the user-interface thread.
class TysgcForm : public QWidget {
    Q_OBJECT
  public:
    explicit TysgcForm(QWidget* parent = nullptr);
    ~TysgcForm() override;

    // Caption and text set, the window shown, centred and painted at once
    // (pending events processed, user input left waiting), so it shows
    // before the work starts.
    void ShowProgress(const QString& caption, const QString& text);
    void CloseProgress();
    QString PanelText() const;

  private:
    Ui::TysgcForm* ui;
};

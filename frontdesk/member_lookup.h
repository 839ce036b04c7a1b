#pragma once
#include <QDialog>

class Query;

namespace Ui {
class TyzhyForm;
}

// "验证会员": shows a member's card, personal data, photo and count-card
// balances by member number at check-in. Reads only; hands nothing back.
class TyzhyForm : public QDialog {
    Q_OBJECT
  public:
    explicit TyzhyForm(QWidget* parent = nullptr);
    ~TyzhyForm() override;

    // Labels, number and photo emptied; the count-card list open with no row.
    void PrepareForOpening();

  public slots:
    void SpeedButton1Click();  // the look-up; Enter in Edit1 does the same

  protected:
    void done(int result) override;  // closing closes the count-card list

  private:
    void ReopenCountCards(const QString& memberNumber);
    void Refuse(const QString& text);

    Ui::TyzhyForm* ui;
};

// The opening of the "验证会员" link of guest registration and room opening.
void ShowMemberLookup(TyzhyForm* window);

// The data module's ADOQ_hybhxx reopened on one member number (at eof when
// there is no such member); the caller closes it.
Query& OpenMemberByNumber(const QString& memberNumber);

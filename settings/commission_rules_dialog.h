#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TtcszForm;
}

// "提成设置": every commission rule of one item ([提成设置], one row per
// technician type), staged in the scratch table [临时提成设置]
// (ADODS_tmptcsz) while the editor is open; "确定" replaces the item's rules.
class TtcszForm : public QDialog {
    Q_OBJECT
  public:
    explicit TtcszForm(QWidget* parent = nullptr);
    ~TtcszForm() override;

    // The item whose rules are edited and its category when the editor opened.
    QString ItemCode;
    QString ItemCategory;

    // The goods page's "提成设置" for the current row of ADODS_spxx: false
    // (nothing to show) when the list is closed or empty or the category has
    // no row; false after a warning when the category needs no technician.
    // Otherwise the editor is filled and true returned; the caller shows it.
    bool PrepareForCurrentItem();

    void done(int result) override;

  public slots:
    void BitBtn1Click();  // "添加"
    void BitBtn2Click();  // "删除"
    void BitBtn3Click();  // "确定"
    void BitBtn4Click();  // "取消"

  private:
    Ui::TtcszForm* ui;
};

// The kind of a rule: values per unit of the service, or ratios of its price.
inline constexpr int kFixedAmountCommission = 1;
inline constexpr int kRatioCommission = 2;

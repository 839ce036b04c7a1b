#pragma once
#include <QDialog>

namespace Ui {
class TczszForm;
}
class QModelIndex;
class RightsBatchModel;
class TgzrysingleForm;

// "操作人员权限设置": the operators other than "超级用户" (DBGrid1 over
// ADODS_gzry) and the rights of one of them (DBGrid2 over ADOQ_czqx). Rights
// are ticked in the list and kept as a pending batch until another operator
// is clicked, an operator is added or the window closes.
class TczszForm : public QDialog {
    Q_OBJECT
  public:
    explicit TczszForm(QWidget* parent = nullptr);
    ~TczszForm() override;

    TgzrysingleForm* GzrysingleForm;  // the add-operator dialog (owned by the window)

    // The console's preparation (N11Click): the operator list, and the rights
    // of its first operator (none when there is no operator).
    void PrepareForOpening();

    // Writes the pending rights changes.
    void WritePendingRights();
    // Shows the rights of the operator list's current operator, or no rights
    // (NoMatchKey) when the list is empty; lays out both lists.
    void ShowRightsOfCurrentOperator();

    RightsBatchModel* Rights() const { return rights_; }

    // Closing in any way writes the pending changes and closes both lists.
    void done(int result) override;

  public slots:
    void DBGrid1CellClick();                         // an operator clicked
    void DBGrid2CellClick(const QModelIndex& cell);  // a right clicked
    void BitBtn1Click();                             // "增加"
    void BitBtn2Click();                             // "删除"

  private:
    Ui::TczszForm* ui;
    RightsBatchModel* rights_;
};

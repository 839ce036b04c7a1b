#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>

#include "platform/ui/tree_nodes.h"

class QTreeWidget;
class QTreeWidgetItem;
class TkdxxreportForm;
class TyzhyForm;
namespace Ui {
class TlbdjForm;
}

// "来宾登记": opens one new bill for a party's wristbands. The left tree lists
// the free wristbands by type, the right tree the staged ones; one staged
// wristband is the main wristband, which alone carries the deposit. The
// save takes a bill number, opens every staged wristband with its opening
// lines, deletes the reservations handed over by the arrival pick and makes
// the wristbands "占用", all in one transaction; the board and the slip
// follow the commit.
class TlbdjForm : public QDialog {
    Q_OBJECT
  public:
    explicit TlbdjForm(QWidget* parent = nullptr);
    ~TlbdjForm() override;

    int StagedCount = 0;
    // Beside which a new type group of the staged tree is added (none: the
    // groups are top-level nodes).
    QTreeWidgetItem* StagedRootNode = nullptr;
    // The reservations the arrival pick handed over; the save deletes them.
    QList<qint64> PickedReservations;

    // Windows this one opens, given by the window set.
    TyzhyForm* YzhyForm = nullptr;
    TkdxxreportForm* KdxxreportForm = nullptr;

    // Opening with nothing staged: both trees built again, the edits
    // emptied, deposit 0, "预备开单手牌".
    void PrepareEmpty();
    // Opening with one wristband staged and made the main wristband.
    void PrepareWithWristband(const QString& wristband, const QString& typeName,
                              const QString& nature);

    // The staged wristbands in saving order (group by group from the top).
    QStringList StagedWristbands() const;

    // The node images: 0 normal, 1 selected (kept under these roles too).
    static constexpr int kImageRole = kTreeImageRole;
    static constexpr int kSelectedImageRole = kTreeSelectedImageRole;

  public slots:
    void Edit1KeyPress(QChar key);  // Enter stages the typed wristband
    void SpeedButton1Click();       // stage the selected free wristband
    void SpeedButton2Click();       // unstage the selected staged wristband
    void TreeView2Click();          // the clicked staged wristband becomes main
    void Label8Click();             // "验证会员"
    void BitBtn1Click();            // "确定"
    void BitBtn2Click();            // "取消"

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildTrees();
    void StageNode(QTreeWidgetItem* node, bool expandExistingGroup);
    void ShowStagedCount();

    Ui::TlbdjForm* ui;
};

// Whether a node is a wristband (it has a parent and no children).
bool IsWristbandNode(const QTreeWidgetItem* node);

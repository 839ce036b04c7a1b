#pragma once
#include <QDialog>
#include <QString>

class QModelIndex;
class QTreeWidgetItem;
class TgktcForm;
class TxfdjreportForm;
class TxfzdForm;
class TxzjsForm;
class TxzydbkForm;
namespace Ui {
class TzjxfForm;
}

// "增加消费": books goods, tickets, packages, rooms and technician services
// on one occupied wristband of an open bill. The goods list (ADODS_xmqd) or
// the tree by category gives the item; each booking writes its lines, the
// room it takes, the technician's rows and the wristband's total in one
// transaction, and is recorded in [新增消费] for the slip.
class TzjxfForm : public QDialog {
    Q_OBJECT
  public:
    explicit TzjxfForm(QWidget* parent = nullptr);
    ~TzjxfForm() override;

    QString SelectedItemCode;
    QString SelectedItemName;
    double SelectedItemPrice = 0;
    QString BillNumber;
    QString WristbandNumber;

    // The windows this one opens.
    TxzjsForm* XzjsForm = nullptr;
    TxzydbkForm* XzydbkForm = nullptr;
    TxfdjreportForm* XfdjreportForm = nullptr;
    TgktcForm* GktcForm = nullptr;
    TxfzdForm* XfzdForm = nullptr;

    // The window prepared for a wristband: selection cleared, goods list and
    // tree filled, the wristband's bill and lines, the quantity "1", the
    // new-consumption list emptied, the first page shown.
    void PrepareFor(const QString& wristband);

  public slots:
    void DBGrid1CellClick(const QModelIndex& index);  // picking from the list
    void DBGrid1DblClick(const QModelIndex& index);
    void TreeView1MouseDown(QTreeWidgetItem* node);  // picking from the tree
    void TreeView1DblClick(QTreeWidgetItem* node);
    void Edit1Change(const QString& text);  // searching
    void BitBtn1Click();                    // "加单"
    void BitBtn7Click();                    // "加单" of the left panel
    void BitBtn2Click();                    // "退单"
    void BitBtn3Click();                    // "赠单"
    void BitBtn5Click();                    // "转单"
    void BitBtn4Click();                    // "打印"
    void BitBtn6Click();                    // "退出"

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    Ui::TzjxfForm* ui;
};

// The window prepared for the wristband and shown modally (the command
// "增加消费" after its checks, the board's double click on an occupied
// wristband).
void OpenConsumptionWindow(TzjxfForm* window, const QString& wristband);

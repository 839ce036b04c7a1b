#pragma once
#include <QDialog>

namespace Ui {
class TspglForm;
}
class StockDocumentWindow;
class TxtszForm;
class TghsxxForm;
class TckszForm;
class TdjcxForm;
class TdqkccxForm;
class TcbfxForm;
class TkcbjForm;

// "商品管理": the front door to goods, purchasing and stock. Each button
// checks its right, prepares its window and shows it modally over this one.
class TspglForm : public QDialog {
    Q_OBJECT
  public:
    explicit TspglForm(QWidget* parent = nullptr);
    ~TspglForm() override;

    // Given by the window set.
    StockDocumentWindow* CgjhForm = nullptr;
    StockDocumentWindow* CgthForm = nullptr;
    StockDocumentWindow* KcdbForm = nullptr;
    StockDocumentWindow* BsbyForm = nullptr;
    TxtszForm* XtszForm = nullptr;
    TghsxxForm* GhsxxForm = nullptr;
    TckszForm* CkszForm = nullptr;
    TdjcxForm* DjcxForm = nullptr;
    TdqkccxForm* DqkccxForm = nullptr;
    TcbfxForm* CbfxForm = nullptr;
    TkcbjForm* KcbjForm = nullptr;

  public slots:
    void BitBtn1Click();       // "采购进货"
    void BitBtn2Click();       // "采购退货"
    void BitBtn3Click();       // "库存调拨"
    void BitBtn4Click();       // "报损报溢"
    void BitBtn5Click();       // "单据查询"
    void BitBtn6Click();       // "库存查询"
    void BitBtn7Click();       // "成本分析"
    void BitBtn8Click();       // "库存报警"
    void SpeedButton1Click();  // "商品设置"
    void SpeedButton2Click();  // "供货商信息"
    void SpeedButton3Click();  // "仓库设置"

  private:
    void OpenDocument(const QString& right, StockDocumentWindow* window);
    Ui::TspglForm* ui;
};

// The launcher's picture, drawn here: shelves of goods boxes.
QPixmap GoodsLauncherPicture(const QSize& size);

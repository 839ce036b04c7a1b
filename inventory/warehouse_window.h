#pragma once
#include <QDialog>

namespace Ui {
class TckszForm;
class TckszsForm;
}  // namespace Ui

// "仓库设置": the warehouses (ADODS_ckxx); adds, renames and deletes them.
class TckszForm : public QDialog {
    Q_OBJECT
  public:
    explicit TckszForm(QWidget* parent = nullptr);
    ~TckszForm() override;

    // Given by the window set.
    class TckszsForm* CkszsForm = nullptr;

    // The launcher's preparation: the list opened, its widths set.
    void Prepare();

  public slots:
    void BitBtn1Click();  // "添加"
    void BitBtn2Click();  // "修改"
    void DBGrid1DblClick();
    void BitBtn3Click();  // "删除"
    void BitBtn4Click();  // "关闭"

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ReloadList();
    Ui::TckszForm* ui;
};

// The warehouse dialog "仓库设置": adds (AddMode) or renames the current
// warehouse of ADODS_ckxx.
class TckszsForm : public QDialog {
    Q_OBJECT
  public:
    explicit TckszsForm(QWidget* parent = nullptr);
    ~TckszsForm() override;

    bool AddMode = false;

    void PrepareAdd();
    void PrepareEdit();  // from the current row of ADODS_ckxx

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TckszsForm* ui;
};

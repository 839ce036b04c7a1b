/*
 * Lets the operator pick a folder from a file system tree and hands it to the backup window.
 * PrepareForOpening turns the given path into an existing folder and selects it; BitBtn1Click
 * reads the selection back and passes it to BackupForm, which must be set beforehand for the
 * choice to arrive.
 */
#include "settings/backup_folder_window.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>

#include "settings/backup_window.h"
#include "ui_backup_folder_window.h"

TselctdirectoryForm::TselctdirectoryForm(QWidget* parent)
    : QDialog(parent), ui(new Ui::TselctdirectoryForm), folders_(new QFileSystemModel(this)) {
    ui->setupUi(this);
    setFixedSize(size());
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_->setRootPath(QDir::rootPath());
    ui->ShellTreeView1->setModel(folders_);
    ui->ShellTreeView1->setRootIndex(folders_->index(QDir::rootPath()));
    // Column 0 holds the name; the model's further columns, such as size and date, are hidden.
    for (int column = 1; column < folders_->columnCount(); ++column) {
        ui->ShellTreeView1->hideColumn(column);
    }
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TselctdirectoryForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TselctdirectoryForm::BitBtn2Click);
}

TselctdirectoryForm::~TselctdirectoryForm() { delete ui; }

void TselctdirectoryForm::PrepareForOpening(const QString& folder) {
    QString start = folder;
    while (!start.isEmpty() && !QFileInfo(start).isDir()) {
        const QString parent = QFileInfo(start).absolutePath();
        // The root is its own parent, so the climb ends there. With only /data existing, /data/a/b
        // leads to /data/a and then /data.
        if (parent == start) break;
        start = parent;
    }
    if (start.isEmpty() || !QFileInfo(start).isDir()) start = QDir::homePath();
    SelectFolder(start);
}

void TselctdirectoryForm::SelectFolder(const QString& folder) {
    const QModelIndex index = folders_->index(QDir::cleanPath(folder));
    ui->ShellTreeView1->setCurrentIndex(index);
    if (index.isValid()) {
        // Opening the parent makes the folder's row visible; the folder itself is not expanded.
        ui->ShellTreeView1->expand(index.parent());
        ui->ShellTreeView1->scrollTo(index);
    }
}

QString TselctdirectoryForm::SelectedFolder() const {
    const QModelIndex index = ui->ShellTreeView1->currentIndex();
    if (!index.isValid()) return {};
    return QDir::toNativeSeparators(folders_->filePath(index));
}

void TselctdirectoryForm::BitBtn1Click() {
    const QString folder = SelectedFolder();
    // With nothing chosen the backup path stays as it was, and the window closes all the same.
    if (BackupForm && !folder.isEmpty()) BackupForm->SetBackupPath(folder);
    accept();
}

void TselctdirectoryForm::BitBtn2Click() { reject(); }

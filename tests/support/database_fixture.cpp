/*
 * Creates one template database per test process and gives each test its own copy, opened through
 * a data module that is also published in the global vexmorDMForm.
 */
#include "support/database_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "db/new_database.h"
#include "platform/data/query.h"

namespace {

// dir is declared before path so that the folder exists when the template is created, on the first
// call only.
QString TemplatePath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = QDir(dir.path()).filePath("template.cld");
        CreateNewDatabase(p, kTestDatabaseKey, kTestSuperUserPassword);
        return p;
    }();
    return path;
}

}  // namespace

void CopyTemplateDatabase(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QFile::copy does not overwrite an existing file.
    QFile::remove(path);
    if (!QFile::copy(TemplatePath(), path)) {
        throw std::runtime_error("cannot copy the template database");
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void DatabaseFixture::SetUp() {
    folder_ = std::make_unique<TempProgramFolder>();
    CopyTemplateDatabase(folder_->databasePath());
    module_ = std::make_unique<TvexmorDMForm>();
    module_->open(folder_->databasePath(), kTestDatabaseKey);
    vexmorDMForm = module_.get();
}

// The module goes before the folder, so the database is released before its file is deleted.
void DatabaseFixture::TearDown() {
    if (vexmorDMForm == module_.get()) vexmorDMForm = nullptr;
    module_.reset();
    folder_.reset();
}

// An empty result gives an invalid QVariant.
QVariant DatabaseFixture::scalar(const QString& sql) {
    Query q(db(), sql);
    q.open();
    if (q.recordCount() == 0) return {};
    return q.field(0).value();
}

int DatabaseFixture::execute(const QString& sql) {
    Query q(db(), sql);
    return q.exec();
}

#pragma once
#include <QString>
#include <QTemporaryDir>

// A throw-away program folder with its data/ subfolder, as the program has
// next to its executable.
class TempProgramFolder {
  public:
    TempProgramFolder();
    QString path() const { return dir_.path(); }
    QString databasePath() const;  // <folder>/data/club.cld
    QString file(const QString& relative) const;

  private:
    QTemporaryDir dir_;
};

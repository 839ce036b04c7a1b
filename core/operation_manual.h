#pragma once
#include <QString>

// "操作手册": opens "readme.htm" of the program folder with the desktop's
// program for it; when the file is missing, "操作手册不存在！" (error kind).
void OpenOperationManual(const QString& programFolder);

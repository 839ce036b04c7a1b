#pragma once
#include <memory>

#include "platform/report/report_layout.h"

// The two layouts the report tests print: an A4 list in the shape of the
// system's lists, and a 58 mm receipt whose length follows its lines.

// Rows with the columns "编号", "姓名", "金额", "时间": row i (1-based) has
// number "NO0001" style, name "宾客i", amount i × 1.25 and a time on
// 2024-03-15 at 08:00 plus i minutes.
std::shared_ptr<MemoryRowSource> MakeGuestRows(int count);

// A4 portrait, 10 mm margins. Title band 20 mm ("宾客消费清单", "打印时间："),
// column header 8 mm with boxed titles, detail 6 mm, summary 10 mm with
// "记录数：" + count and the sum of "金额" as "0.00", page footer 8 mm with
// "第N页 共M页". 40 rows fit on the first page, 43 on the next ones.
ReportLayout MakeSampleList(std::shared_ptr<const RowSource> rows);

// Columns "消费项目", "数量", "金额".
std::shared_ptr<MemoryRowSource> MakeReceiptLines(int count);

// 58 mm wide, margins 5 mm (2 mm right); title 28.8 mm, column header 5.3 mm,
// detail 5.3 mm, summary 31.8 mm; its length follows the number of lines:
// 10 + 28.8 + 5.3 + 5.3 × lines + 31.8 mm.
ReportLayout MakeSampleReceipt(std::shared_ptr<const RowSource> lines);

inline constexpr int kListRowsOnFirstPage = 40;

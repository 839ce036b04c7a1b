#pragma once
#include <QList>

#include "platform/ui/grid_look.h"

// Column widths of the settings window's lists, by column position, as every
// opening and every reopening after a change lays them out.
namespace settings_grid {

inline constexpr int kHidden = kHiddenColumn;

// [编号] hidden, [项目名称], [项目性质], [计费方式].
inline const QList<int> kUnitTypes{kHidden, 174, 170, 170};
// [ID] hidden, [编号], [名称], [性质], [状态], [所在区域].
inline const QList<int> kUnits{kHidden, 92, 90, 90, 90, 150};
inline const QList<int> kGoodsCategories{205, 310};
// [项目编码], [项目类别], [项目名称], [单位], [单位成本] hidden, [计费方式],
// [预设单价], [当前库存]; [进货标记] and every later column hidden.
inline const QList<int> kGoods{80,      80,      120,     50,      kHidden, 60,
                               60,      60,      kHidden, kHidden, kHidden, kHidden,
                               kHidden, kHidden, kHidden, kHidden};
// [班次], [上班时间], [下班时间], [不自动轮班] hidden.
inline const QList<int> kShifts{65, 65, 65, kHidden};
inline const QList<int> kTechnicianTypes{80, 115};
// [描述] hidden.
inline const QList<int> kTechnicians{70, 70, 70, 80, 106, 130, kHidden};
inline const QList<int> kMemberLevels{126, 126, 126, 126};
inline const QList<int> kCountCardTypes{90, 128, 100, 186};
inline const QList<int> kBillingTypes{80, 90, 90, 100, 150, 80, 140};
inline const QList<int> kSchemes{170, 170};
inline const QList<int> kSchemeItems{120, 120, 100};

}  // namespace settings_grid

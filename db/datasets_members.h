#pragma once
#include "db/dataset_group.h"

// The member windows' datasets.
// A dataset is declared once, its statement beside it; the windows reach it
// as a member of the data module (vexmorDMForm->ADODS_xxx).
struct MembersDatasets : DatasetGroup {
    using DatasetGroup::DatasetGroup;

    // One line per statement so that each reads as the windows use it.
    // clang-format off
    // Members.
    CLUB_DATASET(ADOQ_grxfmx, "select * from [结帐清单] where [帐单号]=:zdh");
    CLUB_DATASET(ADODS_dhspqd, "select [项目编码],[项目名称],[当前库存] as [数量],[兑换积分] from [商品信息] where [允许兑换]<>0");
    CLUB_DATASET(ADODS_tmpdhsp, "select * from [临时兑换商品]");
    CLUB_DATASET(ADOQ_hyjcxx, "select * from [会员计次信息] where [会员编号]=:hybh");
    // clang-format on
};

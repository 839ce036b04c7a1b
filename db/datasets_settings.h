#pragma once
#include "db/dataset_group.h"

// The settings windows' datasets: base data, discount schemes, operators.
// A dataset is declared once, its statement beside it; the windows reach it
// as a member of the data module (vexmorDMForm->ADODS_xxx).
struct SettingsDatasets : DatasetGroup {
    using DatasetGroup::DatasetGroup;

    // One line per statement so that each reads as the windows use it.
    // clang-format off
    // Settings, base data and operators.
    CLUB_DATASET(ADODS_gzqx, "select * from [操作权限集合表] order by rowid");
    CLUB_DATASET(ADOQ_findsamery, "select * from [操作人员] where [操作人员]=:czry");
    CLUB_DATASET(ADODS_tmptcsz, "select * from [临时提成设置] order by rowid");
    CLUB_DATASET(ADODS_yhfa, "select [方案名称],[消费金额] from [优惠方案]");
    CLUB_DATASET(ADOQ_yhmx, "select [方案名称],[项目名称],[打折比例] from [优惠明细] where [方案名称]=:famc");
    CLUB_DATASET(ADODS_xfyhsp, "select [项目编码],[项目名称],[预设单价] as [单价] from [商品信息]");
    CLUB_DATASET(ADODS_tmpyhmx, "select * from [临时优惠明细] order by rowid");
    CLUB_DATASET(ADOQ_jckxx, "select * from [计次卡信息] where [卡编号]=:kbh");
    CLUB_DATASET(ADODS_jcksp, "select [项目编码],[项目名称],[预设单价] as [单价],[当前库存],[计费方式] from [商品信息] order by [项目编码]");
    CLUB_DATASET(ADODS_tmpjckxx, "select * from [临时计次卡信息] order by rowid");
    // clang-format on
};

#pragma once
#include "db/dataset_group.h"

// Goods, purchasing and stock datasets.
// A dataset is declared once, its statement beside it; the windows reach it
// as a member of the data module (vexmorDMForm->ADODS_xxx).
struct InventoryDatasets : DatasetGroup {
    using DatasetGroup::DatasetGroup;

    // One line per statement so that each reads as the windows use it.
    // clang-format off
    // Goods, purchasing and stock.
    CLUB_DATASET(ADODS_ckxx, "select * from [仓库信息] order by [仓库编号]");
    CLUB_DATASET(ADODS_ghs, "select * from [供货商] order by [单位编号]");
    CLUB_DATASET(ADOQ_djhzxx, "select * from [单据汇总] where [单位名称]=:dwmc order by [登记时间] DESC");
    CLUB_DATASET(ADODS_tmphd, "select * from [临时货单] order by rowid");
    CLUB_DATASET(ADODS_jhsp, "select [项目编码],[项目名称],[单位成本],[当前库存],[单位] from [商品信息] where [进货标记]<>0 order by [项目编码]");
    CLUB_DATASET(ADODS_tmpxzhd, "select * from [临时新增货单] order by rowid");
    CLUB_DATASET(ADOQ_djhz, "select * from [单据汇总] where [日期]>=:time1 and [日期]<=:time2 order by [日期],[单号]");
    CLUB_DATASET(ADOQ_djhzmx, "select [货单编号],[项目编码],[项目名称],[单位],[单价],[数量],[金额],[时间] from [单据明细] where [货单编号]=:hdbh order by [项目编码]");
    CLUB_DATASET(ADOQ_djmx, "select * from [单据明细] where [时间]>=:time1 and [时间]<=:time2 order by [货单编号],[项目编码]");
    CLUB_DATASET(ADOQ_djhzdh, "select * from [单据汇总] where [单号]=:dh");
    CLUB_DATASET(ADODS_djhzsj, "select * from [单据汇总]");
    CLUB_DATASET(ADODS_spkc, "select [项目编码],[项目名称],[单位],[当前库存],[单位成本],([当前库存]*[单位成本]) as [库存总额],[项目类别] from [商品信息] where [进货标记]<>0 order by [项目编码]");
    CLUB_DATASET(ADOQ_spkcck, "select [商品库存].[项目编码],[项目名称],[单位],[数量] as [当前库存],[单位成本],([数量]*[单位成本]) as [库存总额],[项目类别] from [商品库存],[商品信息] where [商品库存].[项目编码]=[商品信息].[项目编码] and [仓库名称]=:ckmc order by [商品库存].[项目编码]");
    CLUB_DATASET(ADODS_kcbj, "select [项目编码],[项目名称],[单位],[当前库存],[报警库存],[单位成本],([当前库存]*[单位成本]) as [库存总额],[项目类别] from [商品信息] where [进货标记]<>0 order by [项目编码]");
    CLUB_DATASET(ADODS_cbfx, "select * from [成本分析] order by [项目编码]");
    CLUB_DATASET(ADOQ_cbfxxx, "select * from [成本分析] where [项目编码]=:xmbm");
    // The cost analysis's lines, in no set order (it adds them up in the order of the rowid), each with the first [商品信息] row of its code (null when none).
    CLUB_DATASET(ADOQ_cbfxqd, "select rowid,[项目编码],(select rowid from [商品信息] where [商品信息].[项目编码]=[结帐清单].[项目编码]) as [商品行],[项目单价],[打折比例],[消费数量],[应收金额] from [结帐清单] where [入帐时间]>=:begintime and [入帐时间]<=:endtime and [消费项目]<>'最低消费' and [消费项目]<>'最低消费补差'");
    // clang-format on
};

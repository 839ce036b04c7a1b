#pragma once
#include "db/dataset_group.h"

// The business queries', reports' and finance windows' datasets.
// A dataset is declared once, its statement beside it; the windows reach it
// as a member of the data module (vexmorDMForm->ADODS_xxx).
struct ReportsDatasets : DatasetGroup {
    using DatasetGroup::DatasetGroup;

    // One line per statement so that each reads as the windows use it.
    // clang-format off
    // Business queries and reports.
    CLUB_DATASET(ADODS_zdkr, "select * from [顾客开单] order by [进店时间]");
    // The departed guests who arrived in the period, and all of them for "刷新".
    CLUB_DATASET(ADODS_ldkr, "select [手牌号],[会员姓名] as [宾客姓名],[押金] as [押金金额],[消费金额],[进店时间],[收款时间] as [离店时间],[当前状态],[帐单号] as [结帐单号],[收款人] as [开单员工],[结帐备注] from [结帐单] where [进店时间]>=:time1 and [进店时间]<=:time2 order by [进店时间]");
    CLUB_DATASET(ADODS_ldkrqb, "select [手牌号],[会员姓名] as [宾客姓名],[押金] as [押金金额],[消费金额],[进店时间],[收款时间] as [离店时间],[当前状态],[帐单号] as [结帐单号],[收款人] as [开单员工],[结帐备注] from [结帐单] order by [进店时间]");
    CLUB_DATASET(ADOQ_jzd, "select * from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2 order by [收款时间]");
    CLUB_DATASET(ADODS_zdxf, "select * from [顾客消费] order by [手牌号]");
    CLUB_DATASET(ADOQ_ldxf, "select [结帐清单].[帐单号],[结帐清单].[手牌号],[结帐状态],[消费项目],[项目单价],[打折比例],[消费数量],[应收金额],[入帐时间],[消费结束时间],[记帐人],[服务生] from [结帐清单],[结帐单] where [结帐清单].[帐单号]=[结帐单].[帐单号] and [消费结束时间]>=:time1 and [消费结束时间]<=:time2 order by [消费结束时间]");
    CLUB_DATASET(ADOQ_jzdcx, "select [帐单号],[手牌号],[会员姓名] as [宾客姓名],[押金] as [已收押金],[消费金额],[实收金额],[优惠金额],[进店时间],[收款时间] as [结算时间],[结帐状态] as [结算状态],[结帐备注] as [备注] from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2 order by [帐单号]");
    // In no set order: the totals are added up in the order of the rowid.
    CLUB_DATASET(ADOQ_ygtchz, "select rowid,[技师编号],[技师姓名],[服务项目],[打折比例],[提成比例],[数量],[消费金额],[提成类别] from [员工提成] where [服务时间]>=:begintime and [服务时间]<=:endtime");
    CLUB_DATASET(ADOQ_ygtchzxx, "select * from [员工提成汇总] where [技师编号]=:jsbh");
    CLUB_DATASET(ADODS_ygtchz, "select * from [员工提成汇总] order by rowid");
    CLUB_DATASET(ADOQ_ygtcmx, "select [提成比例],[打折比例],[服务时间],[服务项目],[数量],[消费金额],[提成类别] from [员工提成] where [技师编号]=:jsbh and [服务时间]>=:begintime and [服务时间]<=:endtime order by rowid");
    CLUB_DATASET(ADODS_ygtcmx, "select * from [员工提成明细] order by [服务时间]");
    CLUB_DATASET(ADOQ_ryybb, "select [帐单号],[手牌号],[进店时间],[消费金额],[优惠金额],[实收金额],[签单/抹零],[结帐状态],[现金],[储值卡],[微信],[支付宝],[银行卡],[代金券],[计次卡],[收款人],[收款时间] from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2 order by [收款时间]");
    CLUB_DATASET(ADOQ_jzdskrq, "select * from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2 order by rowid");
    CLUB_DATASET(ADOQ_yyybbxx, "select * from [月营业报表] where [结算日期]=:jsrq");
    // The monthly report's day rows, of every state or of one: the bills are
    // fed to each day's sums in the order they were written (the ordered
    // subquery stands as it is under the group by, and the rows of one day
    // keep their order), so the unrounded sums are those of one bill added
    // after the other.
    CLUB_DATASET(ADOQ_yyybbtj, "insert into [月营业报表] ([结算日期],[消费金额],[优惠金额],[实收金额],[签单/抹零],[现金],[储值卡],[代金券],[银行卡],[计次卡],[微信],[支付宝]) select substr([收款时间],1,10),total([消费金额]),total([优惠金额]),total([实收金额]),total([签单/抹零]),total([现金]),total([储值卡]),total([代金券]),total([银行卡]),total([计次卡]),total([微信]),total([支付宝]) from (select [收款时间],[消费金额],[优惠金额],[实收金额],[签单/抹零],[现金],[储值卡],[代金券],[银行卡],[计次卡],[微信],[支付宝] from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2 order by rowid) group by substr([收款时间],1,10)");
    CLUB_DATASET(ADOQ_yyybbtjzt, "insert into [月营业报表] ([结算日期],[消费金额],[优惠金额],[实收金额],[签单/抹零],[现金],[储值卡],[代金券],[银行卡],[计次卡],[微信],[支付宝]) select substr([收款时间],1,10),total([消费金额]),total([优惠金额]),total([实收金额]),total([签单/抹零]),total([现金]),total([储值卡]),total([代金券]),total([银行卡]),total([计次卡]),total([微信]),total([支付宝]) from (select [收款时间],[消费金额],[优惠金额],[实收金额],[签单/抹零],[现金],[储值卡],[代金券],[银行卡],[计次卡],[微信],[支付宝] from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2 and [结帐状态]=:zt order by rowid) group by substr([收款时间],1,10)");
    CLUB_DATASET(ADODS_yyybb, "select * from [月营业报表] order by [结算日期]");
    CLUB_DATASET(ADOQ_jzqdmx, "select * from [结帐清单] where [入帐时间]>=:begintime and [入帐时间]<=:endtime and [消费项目]<>'最低消费' and [消费项目]<>'最低消费补差' order by rowid");
    CLUB_DATASET(ADOQ_spxfmx, "select [消费项目],[项目单价],[打折比例],[消费数量],[应收金额],[入帐时间],[记帐人] from [结帐清单] where [入帐时间]>=:begintime and [入帐时间]<=:endtime and [消费项目]<>'最低消费' and [消费项目]<>'最低消费补差' order by rowid");
    CLUB_DATASET(ADOQ_spxfhzxx, "select * from [商品消费汇总] where [消费项目]=:xfxm");
    // The goods summary's lines, in no set order: the rebuild adds them up in
    // the order of their rowid.
    CLUB_DATASET(ADOQ_spxfhzly, "select rowid,[消费项目],[消费数量],[应收金额] from [结帐清单] where [入帐时间]>=:begintime and [入帐时间]<=:endtime and [消费项目]<>'最低消费' and [消费项目]<>'最低消费补差'");
    CLUB_DATASET(ADODS_spxfhz, "select * from [商品消费汇总] where [销售数量]<>0 order by [消费项目]");

    // Finance.
    CLUB_DATASET(ADODS_fysrhz, "select * from [费用收入汇总] order by rowid");
    CLUB_DATASET(ADODS_jyqk, "select * from [经营情况] order by rowid");
    CLUB_DATASET(ADOQ_fysrxx, "select * from [费用收入] where [日期]>=:time1 and [日期]<=:time2 order by [日期] DESC,rowid DESC");
    CLUB_DATASET(ADOQ_fysrhzxx, "select * from [费用收入汇总] where [项目名称]=:xmmc");
    CLUB_DATASET(ADOQ_fysrmx, "select [日期],[金额],[经办人],[操作员],[备注] from [费用收入] where [日期]>=:time1 and [日期]<=:time2 and [项目名称]=:xmmc order by [日期] DESC");
    CLUB_DATASET(ADOQ_ysyfhz, "select [单号],[日期],[单位名称],[类型],[应付帐款],[已付帐款],[应收帐款],[已收帐款],[备注] from [单据汇总] where [日期]>=:time1 and [日期]<=:time2 order by [日期] DESC,rowid DESC");
    CLUB_DATASET(ADOQ_ysyfmx, "select [货单编号],[项目编码],[项目名称],[单位],[单价],[数量],[金额] from [单据明细] where [货单编号]=:hdbh order by [项目编码]");
    CLUB_DATASET(ADOQ_jyqkxssr, "select [收款时间] as [日期],[帐单号] as [项目名称],[实收金额] as [金额],[收款人] as [经办人] from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2 order by [收款时间]");
    CLUB_DATASET(ADODS_fyxm, "select * from [费用项目] order by rowid");
    CLUB_DATASET(ADODS_srxm, "select * from [收入项目] order by rowid");
    CLUB_DATASET(ADODS_fysrsj, "select * from [费用收入]");
    CLUB_DATASET(ADOQ_jyqkqtsr, "select [日期],[项目名称],[金额],[经办人] from [费用收入] where [项目类型]='收入' and [日期]>=:time1 and [日期]<=:time2 order by [日期]");
    CLUB_DATASET(ADOQ_jyqkxscb, "select [入帐时间] as [日期],[消费项目] as [项目名称],([消费数量]*[单位成本]) as [金额],[记帐人] as [经办人] from [结帐清单],[商品信息] where [结帐清单].[项目编码]=[商品信息].[项目编码] and [入帐时间]>=:time1 and [入帐时间]<=:time2 order by [入帐时间]");
    CLUB_DATASET(ADOQ_jyqkqtzc, "select [日期],[项目名称],-[金额] as [金额],[经办人] from [费用收入] where [项目类型]='费用' and [日期]>=:time1 and [日期]<=:time2 order by [日期]");
    CLUB_DATASET(ADOQ_jyqkdxsr, "select [日期],[项目名称],[金额],[经办人] from [费用收入] where [项目名称]=:xmmc and [日期]>=:time1 and [日期]<=:time2 order by [日期]");
    CLUB_DATASET(ADOQ_jyqkdxzc, "select [日期],[项目名称],-[金额] as [金额],[经办人] from [费用收入] where [项目名称]=:xmmc and [日期]>=:time1 and [日期]<=:time2 order by [日期]");
    // clang-format on
};

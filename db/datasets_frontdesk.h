/*
 * Builds the front desk's queries on the module's single connection. Constructing the group runs
 * each member's initializer, which records the member's name and address in the module's list and
 * takes its statement back, so the list follows the order of the lines here and a name already
 * taken throws during construction. In this group the ADODS_ statements run as they stand, while
 * the ADOQ_ ones hold :parameters that need values before opening.
 */
#pragma once
#include "db/dataset_group.h"

// The front desk's datasets: the console, registration, consumption and
// the open bills.
// A dataset is declared once, its statement beside it; the windows reach it
// as a member of the data module (vexmorDMForm->ADODS_xxx).
struct FrontdeskDatasets : DatasetGroup {
    using DatasetGroup::DatasetGroup;

    // One line per statement so that each reads as the windows use it.
    // clang-format off
    // Whole-table datasets of the front desk; single-row settings tables and
    // tables read in the order their rows were written are ordered by rowid.
    CLUB_DATASET(ADODS_hysz, "select * from [会员设置] order by rowid");
    CLUB_DATASET(ADODS_jszt, "select * from [技师状态] order by rowid");
    CLUB_DATASET(ADODS_bc, "select * from [班次] order by rowid");
    // With no order by, as here, SQLite promises no row order; code that depends on the order
    // needs a statement that sets it.
    CLUB_DATASET(ADODS_jslx, "select * from [技师类型]");
    CLUB_DATASET(ADODS_qtjf, "select * from [全天计费] order by rowid");
    CLUB_DATASET(ADODS_splb, "select * from [商品类别]");
    CLUB_DATASET(ADODS_xfsz, "select * from [消费设置] order by rowid");
    CLUB_DATASET(ADODS_jsgl, "select * from [技师]");
    CLUB_DATASET(ADODS_listydbj, "select * from [预订包间]");
    CLUB_DATASET(ADODS_jstx, "select * from [即时提醒]");
    CLUB_DATASET(ADODS_listkftx, "select * from [开房提醒]");
    CLUB_DATASET(ADODS_listsplb, "select * from [商品类别]");
    CLUB_DATASET(ADODS_xzxf, "select * from [新增消费]");
    CLUB_DATASET(ADODS_listjstx, "select * from [技师提醒]");
    CLUB_DATASET(ADODS_jspb, "select * from [技师排班]");
    CLUB_DATASET(ADODS_listgkxf, "select * from [顾客消费]");
    CLUB_DATASET(ADODS_djq, "select * from [代金券]");
    CLUB_DATASET(ADODS_hbq1, "select * from [合并区1]");
    CLUB_DATASET(ADODS_hbq2, "select * from [合并区2]");
    CLUB_DATASET(ADODS_tmpjzd, "select * from [临时结帐单] order by rowid");
    CLUB_DATASET(ADODS_srtx, "select * from [生日提醒]");
    CLUB_DATASET(ADODS_tmpxsd, "select * from [临时销售单]");
    CLUB_DATASET(ADODS_tmpydd, "select * from [临时预订单]");
    CLUB_DATASET(ADODS_xzydbk, "select * from [选择预订宾客]");
    CLUB_DATASET(ADODS_jzspq, "select * from [结帐手牌区] order by rowid");
    CLUB_DATASET(ADODS_kfspq, "select * from [开房手牌区] order by rowid");
    CLUB_DATASET(ADODS_jcklx, "select * from [计次卡类型]");
    CLUB_DATASET(ADODS_tmpjcjzd, "select * from [临时计次结帐单]");
    CLUB_DATASET(ADODS_dxsz, "select * from [短信设置] order by rowid");

    // Datasets and queries of the front desk, registration and settlement.
    CLUB_DATASET(ADODS_gzry, "select [操作人员] from [操作人员] where [操作人员]<>'超级用户' order by rowid");
    // Gives every permission row of one operator, where ADOQ_findgzqx fetches the permission for a
    // single function name.
    CLUB_DATASET(ADOQ_czqx, "select [操作人员],[系统功能类别],[系统功能名称],[操作权限] from [工作人员操作权限] where [操作人员]=:czry");
    CLUB_DATASET(ADODS_fjlx, "select [编号],[项目名称],[项目性质],[计费方式] from [房间类型]");
    CLUB_DATASET(ADODS_spfj, "select [ID],[编号],[名称],[性质],[状态],[所在区域] from [手牌房间] order by [编号]");
    CLUB_DATASET(ADODS_hydj, "select [会员等级],[初始积分],[商品打折],[房间费打折] from [会员等级]");
    CLUB_DATASET(ADOQ_hydjxx, "select * from [会员等级] where [会员等级]=:hydj");
    CLUB_DATASET(ADODS_js, "select [编号],[姓名],[性别],[技师类型],[联系方式],[身份证号],[描述] from [技师]");
    // The parentheses belong to the column names, so the brackets around them must stay.
    CLUB_DATASET(ADODS_zdjf, "select [包厢计费类型],[计费单位(分钟)],[单位价格(元)],[计费时间片(分钟)],[进店后多久开始计费(分钟)],[最高消费],[不足计费单位的计费方法] from [钟点计费]");
    CLUB_DATASET(ADODS_spxx, "select * from [商品信息] order by [项目编码]");
    CLUB_DATASET(ADOQ_xmbmxx, "select * from [商品信息] where [项目编码]=:xmbm");
    CLUB_DATASET(ADOQ_fjlxxx, "select * from [房间类型] where [项目名称]=:xmmc and [项目性质]=:xmxz");
    CLUB_DATASET(ADOQ_xmlbxx, "select * from [商品信息] where [项目类别]=:xmlb");
    CLUB_DATASET(ADODS_hyxx, "select * from [会员信息] order by [会员编号]");
    CLUB_DATASET(ADOQ_hybhxx, "select * from [会员信息] where [会员编号]=:hybh");
    CLUB_DATASET(ADODS_listjs, "select [编号],[姓名],[当前状态] from [技师] order by [编号]");
    CLUB_DATASET(ADODS_ydbj, "select * from [预订包间] order by [预抵时间] DESC");
    // The unary + keeps SQLite from using an index on [手牌号], leaving [帐单号] to drive the search. It
    // also strips the column's type affinity, so the bound value must have the stored type: a
    // number would not match digits stored as text.
    CLUB_DATASET(ADOQ_xfxm, "select [消费项目],[项目单价],[打折比例],[消费数量],[消费金额],[消费时间],[服务生],[记帐人],[计费方式] from [顾客消费] where [帐单号]=:zdh and +[手牌号]=:sph");
    CLUB_DATASET(ADODS_xmqd, "select [项目编码],[项目类别],[项目名称],[预设单价] as [单价],[当前库存] from [商品信息] order by [项目编码]");
    // Reads the same rows as ADOQ_xfxm but adds [编号] and [项目编码], and renames three columns; fields
    // must be looked up as [单价], [数量] and [金额] here.
    CLUB_DATASET(ADOQ_gkxf, "select [编号],[手牌号],[项目编码],[消费项目],[项目单价] as [单价],[打折比例],[消费数量] as [数量],[消费金额] as [金额],[消费时间],[服务生],[记帐人],[计费方式] from [顾客消费] where [帐单号]=:zdh and +[手牌号]=:sph");
    // Finds staff whose period covers the whole span asked for, both ends included: 09:00 to 18:00
    // matches time1 10:00 with time2 12:00, but not time2 19:00.
    CLUB_DATASET(ADOQ_xzfws, "select [编号],[姓名],[性别],[当前状态],[技师类型] from [技师] where [起始时间]<=:time1 and [终止时间]>=:time2");
    CLUB_DATASET(ADOQ_xfmx, "select [手牌号],[消费项目],[项目单价],[打折比例],[消费数量],[消费金额],[消费时间],[服务生],[记帐人] from [顾客消费] where [帐单号]=:zdh and +[手牌号]=:sph");
    // Takes the whole bill whatever the [手牌号], in the order the lines were written.
    CLUB_DATASET(ADOQ_zdhxf, "select * from [顾客消费] where [帐单号]=:zdh order by rowid");
    // The highest threshold reached comes first: with thresholds 100, 300 and 500, an amount of
    // 350 gives 300, then 100. An amount below them all gives no row.
    CLUB_DATASET(ADOQ_yhfa, "select * from [优惠方案] where [消费金额]<=:xfje order by [消费金额] DESC");
    CLUB_DATASET(ADOQ_jzbj, "select [手牌号] from [顾客开单] where [帐单号]=:zdh");
    CLUB_DATASET(ADODS_gzd, "select [会员编号],[会员姓名],[帐单号],[手牌号],[押金] as [已收押金],[消费金额],[优惠金额],[实收金额],[收款时间] as [挂帐日期],[结帐状态] as [结算状态] from [结帐单] where [结帐状态]='挂帐' order by [会员编号]");
    CLUB_DATASET(ADOQ_jzqdcx, "select * from [结帐清单] where [帐单号]=:zdh order by rowid");
    // Same rows as ADOQ_jzqdcx but in no promised order.
    CLUB_DATASET(ADOQ_gzxf, "select * from [结帐清单] where [帐单号]=:zdh");
    CLUB_DATASET(ADOQ_findgzqx, "select [操作权限] from [工作人员操作权限] where [操作人员]=:czry and [系统功能名称]=:gnmc");
    // Newest first, so the first row is the latest handover.
    CLUB_DATASET(ADODS_jbxx, "select * from [交班信息] order by [交班时间] DESC");
    // Always gives one row, whose sums are null rather than zero when no bill matches. The columns
    // have no aliases, so their order matters to code reading by position. A bill stamped exactly
    // :sksj is left out, and bills of every [结帐状态] count.
    CLUB_DATASET(ADOQ_jzdjexx, "select sum([现金]),sum([储值卡]),sum([代金券]),sum([银行卡]),sum([签单/抹零]),sum([微信]),sum([支付宝]) from [结帐单] where [收款时间]>:sksj");
    // An item without a row for that warehouse gives an empty result, not a quantity of zero.
    CLUB_DATASET(ADOQ_spkcxx, "select [数量] from [商品库存] where [项目编码]=:xmbm and [仓库名称]=:ckmc");
    CLUB_DATASET(ADOQ_gkxfxmxx, "select * from [顾客消费] where [消费项目]=:xfxm order by rowid");
    // Both ends of the period are included, so a bill on the boundary of two adjoining periods
    // appears in both. Bills with '*' or null as [会员编号] are excluded.
    CLUB_DATASET(ADOQ_hyxf, "select [会员编号],[会员姓名],[帐单号],[结帐状态] as [结算状态],[手牌号],[消费金额],[优惠金额],[实收金额],[储值卡] as [储值卡消费],[计次卡] as [计次卡消费],[收款时间] as [结算时间] from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2 and [会员编号]<>'*' order by [收款时间]");
    CLUB_DATASET(ADOQ_hyzz, "select * from [会员转帐] where [转帐时间]>=:time1 and [转帐时间]<=:time2 order by [转帐时间]");
    CLUB_DATASET(ADOQ_hycz, "select * from [会员充值] where [充值时间]>=:time1 and [充值时间]<=:time2 order by [充值时间]");
    CLUB_DATASET(ADOQ_dhspjl, "select * from [兑换商品记录] where [兑换时间]>=:time1 and [兑换时间]<=:time2 order by [兑换时间]");
    CLUB_DATASET(ADODS_xssp, "select [项目编码],[项目名称],[预设单价] as [单价],[当前库存] from [商品信息] order by [项目编码]");
    CLUB_DATASET(ADOQ_spfjbhxx, "select * from [手牌房间] where [编号]=:bh");
    CLUB_DATASET(ADOQ_spfjmcxzxx, "select * from [手牌房间] where [名称]=:mc and [性质]=:xz order by [编号]");
    CLUB_DATASET(ADODS_fjlxbjxx, "select * from [房间类型] where [项目类型]='区域类' order by rowid");
    CLUB_DATASET(ADODS_fjlxfbjxx, "select * from [房间类型] where [项目类型]='手牌类' order by rowid");
    // Sets no time limit, so past bookings still in the given state are returned as well.
    CLUB_DATASET(ADOQ_bjydbk, "select [宾客姓名],[预抵时间],[预离时间] from [预订包间] where [房间编号]=:cdbh and [预订状态]=:ydzt order by [预抵时间]");
    CLUB_DATASET(ADOQ_gkxfsph, "select * from [顾客消费] where [手牌号]=:sph order by rowid");
    CLUB_DATASET(ADOQ_gkkdsph, "select * from [顾客开单] where [手牌号]=:sph order by rowid");
    CLUB_DATASET(ADOQ_spfjmcxx, "select * from [手牌房间] where [名称]=:mc order by [编号]");
    CLUB_DATASET(ADOQ_spfjlxzt, "select * from [手牌房间] where [类型]=:lx and [状态]=:zt order by [编号]");
    // Unlike ADOQ_hyxf, this covers one member over all time, newest first, and only bills marked
    // '已结帐'; those marked '挂帐' do not appear.
    CLUB_DATASET(ADOQ_jzdhybh, "select [会员编号],[会员姓名],[帐单号],[结帐状态] as [结算状态],[手牌号],[消费金额],[优惠金额],[实收金额],[储值卡] as [储值卡消费],[计次卡] as [计次卡消费],[收款时间] as [结算时间] from [结帐单] where [会员编号]=:hybh and [结帐状态]='已结帐' order by [收款时间] DESC");
    CLUB_DATASET(ADOQ_hyjcxxhybh, "select [会员编号],[充值项目] as [消费项目],[当前可用次数] as [当前可刷卡次数],[最后一次充值次数] from [会员计次信息] where [会员编号]=:hybh");
    CLUB_DATASET(ADOQ_hyzzhybh, "select * from [会员转帐] where [会员编号]=:hybh order by [转帐时间] DESC");
    CLUB_DATASET(ADOQ_hyczhybh, "select * from [会员充值] where [会员编号]=:hybh order by [充值时间] DESC");
    CLUB_DATASET(ADOQ_hyjcczhybh, "select * from [会员计次充值] where [会员编号]=:hybh order by [充值时间] DESC");
    // Joins card types to their items through [卡编号], giving one row per matching item. [项目编号] and
    // [卡名称] carry no table name, so each must exist in just one of the two tables.
    CLUB_DATASET(ADOQ_jckmcxx, "select [项目编号] from [计次卡类型],[计次卡信息] where [计次卡类型].[卡编号]=[计次卡信息].[卡编号] and [卡名称]=:kmc");
    CLUB_DATASET(ADOQ_hyjccz, "select * from [会员计次充值] where [充值时间]>=:time1 and [充值时间]<=:time2 order by [充值时间]");
    CLUB_DATASET(ADOQ_tpspxx, "select * from [套票商品] where [套票编号]=:tpbh");
    // When several members share a phone number, the one with the lowest rowid comes first.
    CLUB_DATASET(ADOQ_hydhxx, "select * from [会员信息] where [电话]=:dh order by rowid");

    // Named in the module but opened by no window.
    CLUB_DATASET(ADODS_jzhzt, "select * from [结帐后状态]");
    CLUB_DATASET(ADODS_listspfj, "select * from [手牌房间] order by [编号]");
    CLUB_DATASET(ADODS_listsp, "select * from [房间类型]");
    // Filters on [性质] where ADOQ_spfjlxzt filters on [类型]; both also need the state.
    CLUB_DATASET(ADOQ_spfjxzzt, "select * from [手牌房间] where [性质]=:xz and [状态]=:zt order by [编号]");
    // clang-format on
};

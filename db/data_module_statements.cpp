/*
 * Keeps the SQL text of the data module's named datasets and queries in one constant table and
 * finds a text by its name. What ties the table to its users is strings that the compiler cannot
 * check: the dataset names, the :parameter names and the result columns. ReadUnitRow, for
 * instance, binds "bh" and reads [类型] and [人数] through ADOQ_spfjbhxx, whose text tests [编号]=:bh
 * and selects all columns. A renamed parameter, column or alias therefore has to change in the
 * calling code too. Only text is held here; binding, opening and reading happen on the Query
 * objects.
 */
#include "db/data_module_statements.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

// One line per statement so that each reads as the windows use it.
// clang-format off
namespace {

// Here ADOQ_ names have :parameters to bind before opening, ADODS_ names have none. Report ranges
// from :time1 to :time2 include both ends, so a row exactly on a shared boundary falls into both
// neighbouring ranges. ADOQ_yhfa sorts downwards to put the highest threshold reached first: with
// thresholds 100, 300 and 500, an amount of 350 gives 300, then 100. ADOQ_jyqkqtzc and
// ADOQ_jyqkdxzc negate the amount, 200 coming out as -200, while the cost in ADOQ_jyqkxscb keeps
// its sign. ADOQ_jzdjexx returns one row even when no bill matches; its sums are then null.
constexpr std::array kStatements{
    // Whole-table datasets of the front desk; single-row settings tables and
    // tables read in the order their rows were written are ordered by rowid.
    NamedStatement{"ADODS_hysz", "select * from [会员设置] order by rowid"},
    NamedStatement{"ADODS_jszt", "select * from [技师状态] order by rowid"},
    NamedStatement{"ADODS_bc", "select * from [班次] order by rowid"},
    NamedStatement{"ADODS_jslx", "select * from [技师类型]"},
    NamedStatement{"ADODS_qtjf", "select * from [全天计费] order by rowid"},
    NamedStatement{"ADODS_splb", "select * from [商品类别]"},
    NamedStatement{"ADODS_xfsz", "select * from [消费设置] order by rowid"},
    NamedStatement{"ADODS_jsgl", "select * from [技师]"},
    NamedStatement{"ADODS_listydbj", "select * from [预订包间]"},
    NamedStatement{"ADODS_jstx", "select * from [即时提醒]"},
    NamedStatement{"ADODS_listkftx", "select * from [开房提醒]"},
    NamedStatement{"ADODS_listsplb", "select * from [商品类别]"},
    NamedStatement{"ADODS_xzxf", "select * from [新增消费]"},
    NamedStatement{"ADODS_listjstx", "select * from [技师提醒]"},
    NamedStatement{"ADODS_jspb", "select * from [技师排班]"},
    NamedStatement{"ADODS_listgkxf", "select * from [顾客消费]"},
    NamedStatement{"ADODS_djq", "select * from [代金券]"},
    NamedStatement{"ADODS_hbq1", "select * from [合并区1]"},
    NamedStatement{"ADODS_hbq2", "select * from [合并区2]"},
    NamedStatement{"ADODS_tmpjzd", "select * from [临时结帐单]"},
    NamedStatement{"ADODS_srtx", "select * from [生日提醒]"},
    NamedStatement{"ADODS_fysrhz", "select * from [费用收入汇总] order by rowid"},
    NamedStatement{"ADODS_jyqk", "select * from [经营情况] order by rowid"},
    NamedStatement{"ADODS_tmpxsd", "select * from [临时销售单]"},
    NamedStatement{"ADODS_tmpydd", "select * from [临时预订单]"},
    NamedStatement{"ADODS_xzydbk", "select * from [选择预订宾客]"},
    NamedStatement{"ADODS_jzspq", "select * from [结帐手牌区]"},
    NamedStatement{"ADODS_kfspq", "select * from [开房手牌区]"},
    NamedStatement{"ADODS_jcklx", "select * from [计次卡类型]"},
    NamedStatement{"ADODS_tmpjcjzd", "select * from [临时计次结帐单]"},
    NamedStatement{"ADODS_dxsz", "select * from [短信设置] order by rowid"},

    // Datasets and queries of the front desk, registration and settlement.
    NamedStatement{"ADODS_gzry", "select [操作人员] from [操作人员] where [操作人员]<>'超级用户'"},
    NamedStatement{"ADOQ_czqx", "select [操作人员],[系统功能类别],[系统功能名称],[操作权限] from [工作人员操作权限] where [操作人员]=:czry"},
    NamedStatement{"ADODS_fjlx", "select [编号],[项目名称],[项目性质],[计费方式] from [房间类型]"},
    NamedStatement{"ADODS_spfj", "select [ID],[编号],[名称],[性质],[状态],[所在区域] from [手牌房间] order by [编号]"},
    NamedStatement{"ADODS_hydj", "select [会员等级],[初始积分],[商品打折],[房间费打折] from [会员等级]"},
    NamedStatement{"ADOQ_hydjxx", "select * from [会员等级] where [会员等级]=:hydj"},
    NamedStatement{"ADODS_js", "select [编号],[姓名],[性别],[技师类型],[联系方式],[身份证号],[描述] from [技师]"},
    NamedStatement{"ADODS_zdjf", "select [包厢计费类型],[计费单位(分钟)],[单位价格(元)],[计费时间片(分钟)],[进店后多久开始计费(分钟)],[最高消费],[不足计费单位的计费方法] from [钟点计费]"},
    NamedStatement{"ADODS_spxx", "select * from [商品信息] order by [项目编码]"},
    NamedStatement{"ADOQ_xmbmxx", "select * from [商品信息] where [项目编码]=:xmbm"},
    NamedStatement{"ADOQ_fjlxxx", "select * from [房间类型] where [项目名称]=:xmmc and [项目性质]=:xmxz"},
    NamedStatement{"ADOQ_xmlbxx", "select * from [商品信息] where [项目类别]=:xmlb"},
    NamedStatement{"ADODS_hyxx", "select * from [会员信息] order by [会员编号]"},
    NamedStatement{"ADOQ_hybhxx", "select * from [会员信息] where [会员编号]=:hybh"},
    NamedStatement{"ADODS_listjs", "select [编号],[姓名],[当前状态] from [技师] order by [编号]"},
    NamedStatement{"ADODS_ydbj", "select * from [预订包间] order by [预抵时间] DESC"},
    NamedStatement{"ADOQ_xfxm", "select [消费项目],[项目单价],[打折比例],[消费数量],[消费金额],[消费时间],[服务生],[记帐人],[计费方式] from [顾客消费] where [帐单号]=:zdh and [手牌号]=:sph"},
    NamedStatement{"ADODS_xmqd", "select [项目编码],[项目类别],[项目名称],[预设单价] as [单价],[当前库存] from [商品信息] order by [项目编码]"},
    NamedStatement{"ADOQ_gkxf", "select [编号],[手牌号],[项目编码],[消费项目],[项目单价] as [单价],[打折比例],[消费数量] as [数量],[消费金额] as [金额],[消费时间],[服务生],[记帐人],[计费方式] from [顾客消费] where [帐单号]=:zdh and [手牌号]=:sph"},
    NamedStatement{"ADOQ_xzfws", "select [编号],[姓名],[性别],[当前状态],[技师类型] from [技师] where [起始时间]<=:time1 and [终止时间]>=:time2"},
    NamedStatement{"ADOQ_xfmx", "select [手牌号],[消费项目],[项目单价],[打折比例],[消费数量],[消费金额],[消费时间],[服务生],[记帐人] from [顾客消费] where [帐单号]=:zdh and [手牌号]=:sph"},
    NamedStatement{"ADOQ_zdhxf", "select * from [顾客消费] where [帐单号]=:zdh"},
    NamedStatement{"ADOQ_yhfa", "select * from [优惠方案] where [消费金额]<=:xfje order by [消费金额] DESC"},
    NamedStatement{"ADOQ_jzbj", "select [手牌号] from [顾客开单] where [帐单号]=:zdh"},
    NamedStatement{"ADODS_gzd", "select [会员编号],[会员姓名],[帐单号],[手牌号],[押金] as [已收押金],[消费金额],[优惠金额],[实收金额],[收款时间] as [挂帐日期],[结帐状态] as [结算状态] from [结帐单] where [结帐状态]='挂帐' order by [会员编号]"},
    NamedStatement{"ADOQ_jzqdcx", "select * from [结帐清单] where [帐单号]=:zdh"},
    NamedStatement{"ADOQ_gzxf", "select * from [结帐清单] where [帐单号]=:zdh"},
    NamedStatement{"ADOQ_findgzqx", "select [操作权限] from [工作人员操作权限] where [操作人员]=:czry and [系统功能名称]=:gnmc"},
    NamedStatement{"ADODS_jbxx", "select * from [交班信息] order by [交班时间] DESC"},
    NamedStatement{"ADOQ_jzdjexx", "select sum([现金]),sum([储值卡]),sum([代金券]),sum([银行卡]),sum([签单/抹零]),sum([微信]),sum([支付宝]) from [结帐单] where [收款时间]>:sksj"},
    NamedStatement{"ADOQ_spkcxx", "select [数量] from [商品库存] where [项目编码]=:xmbm and [仓库名称]=:ckmc"},
    NamedStatement{"ADOQ_gkxfxmxx", "select * from [顾客消费] where [消费项目]=:xfxm order by rowid"},
    NamedStatement{"ADOQ_fysrxx", "select * from [费用收入] where [日期]>=:time1 and [日期]<=:time2 order by [日期] DESC"},
    NamedStatement{"ADOQ_fysrhzxx", "select * from [费用收入汇总] where [项目名称]=:xmmc"},
    NamedStatement{"ADOQ_fysrmx", "select [日期],[金额],[经办人],[操作员],[备注] from [费用收入] where [日期]>=:time1 and [日期]<=:time2 and [项目名称]=:xmmc order by [日期] DESC"},
    NamedStatement{"ADOQ_ysyfhz", "select [单号],[日期],[单位名称],[类型],[应付帐款],[已付帐款],[应收帐款],[已收帐款],[备注] from [单据汇总] where [日期]>=:time1 and [日期]<=:time2 order by [日期] DESC"},
    NamedStatement{"ADOQ_ysyfmx", "select [货单编号],[项目编码],[项目名称],[单位],[单价],[数量],[金额] from [单据明细] where [货单编号]=:hdbh order by [项目编码]"},
    NamedStatement{"ADOQ_jyqkxssr", "select [收款时间] as [日期],[帐单号] as [项目名称],[实收金额] as [金额],[收款人] as [经办人] from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2 order by [收款时间]"},
    NamedStatement{"ADOQ_hyxf", "select [会员编号],[会员姓名],[帐单号],[结帐状态] as [结算状态],[手牌号],[消费金额],[优惠金额],[实收金额],[储值卡] as [储值卡消费],[计次卡] as [计次卡消费],[收款时间] as [结算时间] from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2 and [会员编号]<>'*' order by [收款时间]"},
    NamedStatement{"ADOQ_hyzz", "select * from [会员转帐] where [转帐时间]>=:time1 and [转帐时间]<=:time2 order by [转帐时间]"},
    NamedStatement{"ADOQ_hycz", "select * from [会员充值] where [充值时间]>=:time1 and [充值时间]<=:time2 order by [充值时间]"},
    NamedStatement{"ADOQ_dhspjl", "select * from [兑换商品记录] where [兑换时间]>=:time1 and [兑换时间]<=:time2 order by [兑换时间]"},
    NamedStatement{"ADODS_xssp", "select [项目编码],[项目名称],[预设单价] as [单价],[当前库存] from [商品信息] order by [项目编码]"},
    NamedStatement{"ADOQ_spfjbhxx", "select * from [手牌房间] where [编号]=:bh"},
    NamedStatement{"ADOQ_spfjmcxzxx", "select * from [手牌房间] where [名称]=:mc and [性质]=:xz order by [编号]"},
    NamedStatement{"ADODS_fjlxbjxx", "select * from [房间类型] where [项目类型]='区域类' order by rowid"},
    NamedStatement{"ADODS_fjlxfbjxx", "select * from [房间类型] where [项目类型]='手牌类' order by rowid"},
    NamedStatement{"ADOQ_bjydbk", "select [宾客姓名],[预抵时间],[预离时间] from [预订包间] where [房间编号]=:cdbh and [预订状态]=:ydzt order by [预抵时间]"},
    NamedStatement{"ADOQ_gkxfsph", "select * from [顾客消费] where [手牌号]=:sph"},
    NamedStatement{"ADOQ_gkkdsph", "select * from [顾客开单] where [手牌号]=:sph"},
    NamedStatement{"ADOQ_spfjmcxx", "select * from [手牌房间] where [名称]=:mc order by [编号]"},
    NamedStatement{"ADOQ_spfjlxzt", "select * from [手牌房间] where [类型]=:lx and [状态]=:zt order by [编号]"},
    NamedStatement{"ADOQ_jzdhybh", "select [会员编号],[会员姓名],[帐单号],[结帐状态] as [结算状态],[手牌号],[消费金额],[优惠金额],[实收金额],[储值卡] as [储值卡消费],[计次卡] as [计次卡消费],[收款时间] as [结算时间] from [结帐单] where [会员编号]=:hybh and [结帐状态]='已结帐' order by [收款时间] DESC"},
    NamedStatement{"ADOQ_hyjcxxhybh", "select [会员编号],[充值项目] as [消费项目],[当前可用次数] as [当前可刷卡次数],[最后一次充值次数] from [会员计次信息] where [会员编号]=:hybh"},
    NamedStatement{"ADOQ_hyzzhybh", "select * from [会员转帐] where [会员编号]=:hybh order by [转帐时间] DESC"},
    NamedStatement{"ADOQ_hyczhybh", "select * from [会员充值] where [会员编号]=:hybh order by [充值时间] DESC"},
    NamedStatement{"ADOQ_hyjcczhybh", "select * from [会员计次充值] where [会员编号]=:hybh order by [充值时间] DESC"},
    NamedStatement{"ADOQ_jckmcxx", "select [项目编号] from [计次卡类型],[计次卡信息] where [计次卡类型].[卡编号]=[计次卡信息].[卡编号] and [卡名称]=:kmc"},
    NamedStatement{"ADOQ_hyjccz", "select * from [会员计次充值] where [充值时间]>=:time1 and [充值时间]<=:time2 order by [充值时间]"},
    NamedStatement{"ADOQ_tpspxx", "select * from [套票商品] where [套票编号]=:tpbh"},
    NamedStatement{"ADOQ_hydhxx", "select * from [会员信息] where [电话]=:dh"},

    // Settings, base data and operators.
    NamedStatement{"ADODS_gzqx", "select * from [操作权限集合表] order by rowid"},
    NamedStatement{"ADOQ_findsamery", "select * from [操作人员] where [操作人员]=:czry"},
    NamedStatement{"ADODS_tmptcsz", "select * from [临时提成设置] order by rowid"},
    NamedStatement{"ADODS_yhfa", "select [方案名称],[消费金额] from [优惠方案]"},
    NamedStatement{"ADOQ_yhmx", "select [方案名称],[项目名称],[打折比例] from [优惠明细] where [方案名称]=:famc"},
    NamedStatement{"ADODS_xfyhsp", "select [项目编码],[项目名称],[预设单价] as [单价] from [商品信息]"},
    NamedStatement{"ADODS_tmpyhmx", "select * from [临时优惠明细] order by rowid"},
    NamedStatement{"ADOQ_jckxx", "select * from [计次卡信息] where [卡编号]=:kbh"},
    NamedStatement{"ADODS_jcksp", "select [项目编码],[项目名称],[预设单价] as [单价],[当前库存],[计费方式] from [商品信息] order by [项目编码]"},
    NamedStatement{"ADODS_tmpjckxx", "select * from [临时计次卡信息] order by rowid"},

    // Members.
    NamedStatement{"ADOQ_grxfmx", "select * from [结帐清单] where [帐单号]=:zdh"},
    NamedStatement{"ADODS_dhspqd", "select [项目编码],[项目名称],[当前库存] as [数量],[兑换积分] from [商品信息] where [允许兑换]<>0"},
    NamedStatement{"ADODS_tmpdhsp", "select * from [临时兑换商品]"},
    NamedStatement{"ADOQ_hyjcxx", "select * from [会员计次信息] where [会员编号]=:hybh"},

    // Goods, purchasing and stock.
    NamedStatement{"ADODS_ckxx", "select * from [仓库信息] order by [仓库编号]"},
    NamedStatement{"ADODS_ghs", "select * from [供货商] order by [单位编号]"},
    NamedStatement{"ADOQ_djhzxx", "select * from [单据汇总] where [单位名称]=:dwmc order by [登记时间] DESC"},
    NamedStatement{"ADODS_tmphd", "select * from [临时货单] order by rowid"},
    NamedStatement{"ADODS_jhsp", "select [项目编码],[项目名称],[单位成本],[当前库存],[单位] from [商品信息] where [进货标记]<>0 order by [项目编码]"},
    NamedStatement{"ADODS_tmpxzhd", "select * from [临时新增货单] order by rowid"},
    NamedStatement{"ADOQ_djhz", "select * from [单据汇总] where [日期]>=:time1 and [日期]<=:time2 order by [日期],[单号]"},
    NamedStatement{"ADOQ_djhzmx", "select [货单编号],[项目编码],[项目名称],[单位],[单价],[数量],[金额],[时间] from [单据明细] where [货单编号]=:hdbh order by [项目编码]"},
    NamedStatement{"ADOQ_djmx", "select * from [单据明细] where [时间]>=:time1 and [时间]<=:time2 order by [货单编号],[项目编码]"},
    NamedStatement{"ADOQ_djhzdh", "select * from [单据汇总] where [单号]=:dh"},
    NamedStatement{"ADODS_djhzsj", "select * from [单据汇总]"},
    NamedStatement{"ADODS_spkc", "select [项目编码],[项目名称],[单位],[当前库存],[单位成本],([当前库存]*[单位成本]) as [库存总额],[项目类别] from [商品信息] where [进货标记]<>0 order by [项目编码]"},
    NamedStatement{"ADOQ_spkcck", "select [商品库存].[项目编码],[项目名称],[单位],[数量] as [当前库存],[单位成本],([数量]*[单位成本]) as [库存总额],[项目类别] from [商品库存],[商品信息] where [商品库存].[项目编码]=[商品信息].[项目编码] and [仓库名称]=:ckmc order by [商品库存].[项目编码]"},
    NamedStatement{"ADODS_kcbj", "select [项目编码],[项目名称],[单位],[当前库存],[报警库存],[单位成本],([当前库存]*[单位成本]) as [库存总额],[项目类别] from [商品信息] where [进货标记]<>0 order by [项目编码]"},
    NamedStatement{"ADODS_cbfx", "select * from [成本分析] order by [项目编码]"},
    NamedStatement{"ADOQ_cbfxxx", "select * from [成本分析] where [项目编码]=:xmbm"},

    // Business queries and reports.
    NamedStatement{"ADODS_zdkr", "select * from [顾客开单] order by [进店时间]"},
    NamedStatement{"ADODS_ldkr", "select [手牌号],[会员姓名] as [宾客姓名],[押金] as [押金金额],[消费金额],[进店时间],[收款时间] as [离店时间],[当前状态],[帐单号] as [结帐单号],[收款人] as [开单员工],[结帐备注] from [结帐单] order by [进店时间]"},
    NamedStatement{"ADOQ_jzd", "select * from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2 order by [收款时间]"},
    NamedStatement{"ADODS_zdxf", "select * from [顾客消费] order by [手牌号]"},
    NamedStatement{"ADOQ_ldxf", "select [结帐清单].[帐单号],[结帐清单].[手牌号],[结帐状态],[消费项目],[项目单价],[打折比例],[消费数量],[应收金额],[入帐时间],[消费结束时间],[记帐人],[服务生] from [结帐清单],[结帐单] where [结帐清单].[帐单号]=[结帐单].[帐单号] and [消费结束时间]>=:time1 and [消费结束时间]<=:time2 order by [消费结束时间]"},
    NamedStatement{"ADOQ_jzdcx", "select [帐单号],[手牌号],[会员姓名] as [宾客姓名],[押金] as [已收押金],[消费金额],[实收金额],[优惠金额],[进店时间],[收款时间] as [结算时间],[结帐状态] as [结算状态],[结帐备注] as [备注] from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2 order by [帐单号]"},
    NamedStatement{"ADOQ_ygtchz", "select [技师编号],[技师姓名],[服务项目],[打折比例],[提成比例],[数量],[消费金额],[提成类别] from [员工提成] where [服务时间]>=:begintime and [服务时间]<=:endtime"},
    NamedStatement{"ADOQ_ygtchzxx", "select * from [员工提成汇总] where [技师编号]=:jsbh"},
    NamedStatement{"ADODS_ygtchz", "select * from [员工提成汇总]"},
    NamedStatement{"ADOQ_ygtcmx", "select [提成比例],[打折比例],[服务时间],[服务项目],[数量],[消费金额],[提成类别] from [员工提成] where [技师编号]=:jsbh and [服务时间]>=:begintime and [服务时间]<=:endtime"},
    NamedStatement{"ADODS_ygtcmx", "select * from [员工提成明细] order by [服务时间]"},
    NamedStatement{"ADOQ_ryybb", "select [帐单号],[手牌号],[进店时间],[消费金额],[优惠金额],[实收金额],[签单/抹零],[结帐状态],[现金],[储值卡],[微信],[支付宝],[银行卡],[代金券],[计次卡],[收款人],[收款时间] from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2 order by [收款时间]"},
    NamedStatement{"ADOQ_jzdskrq", "select * from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2"},
    NamedStatement{"ADOQ_yyybbxx", "select * from [月营业报表] where [结算日期]=:jsrq"},
    NamedStatement{"ADODS_yyybb", "select * from [月营业报表] order by [结算日期]"},
    NamedStatement{"ADOQ_jzqdmx", "select * from [结帐清单] where [入帐时间]>=:begintime and [入帐时间]<=:endtime and [消费项目]<>'最低消费' and [消费项目]<>'最低消费补差'"},
    NamedStatement{"ADOQ_spxfmx", "select [消费项目],[项目单价],[打折比例],[消费数量],[应收金额],[入帐时间],[记帐人] from [结帐清单] where [入帐时间]>=:begintime and [入帐时间]<=:endtime and [消费项目]<>'最低消费' and [消费项目]<>'最低消费补差'"},
    NamedStatement{"ADOQ_spxfhzxx", "select * from [商品消费汇总] where [消费项目]=:xfxm"},
    NamedStatement{"ADODS_spxfhz", "select * from [商品消费汇总] where [销售数量]<>0 order by [消费项目]"},

    // Finance.
    NamedStatement{"ADODS_fyxm", "select * from [费用项目] order by rowid"},
    NamedStatement{"ADODS_srxm", "select * from [收入项目] order by rowid"},
    NamedStatement{"ADODS_fysrsj", "select * from [费用收入]"},
    NamedStatement{"ADOQ_jyqkqtsr", "select [日期],[项目名称],[金额],[经办人] from [费用收入] where [项目类型]='收入' and [日期]>=:time1 and [日期]<=:time2 order by [日期]"},
    NamedStatement{"ADOQ_jyqkxscb", "select [入帐时间] as [日期],[消费项目] as [项目名称],([消费数量]*[单位成本]) as [金额],[记帐人] as [经办人] from [结帐清单],[商品信息] where [结帐清单].[项目编码]=[商品信息].[项目编码] and [入帐时间]>=:time1 and [入帐时间]<=:time2 order by [入帐时间]"},
    NamedStatement{"ADOQ_jyqkqtzc", "select [日期],[项目名称],-[金额] as [金额],[经办人] from [费用收入] where [项目类型]='费用' and [日期]>=:time1 and [日期]<=:time2 order by [日期]"},
    NamedStatement{"ADOQ_jyqkdxsr", "select [日期],[项目名称],[金额],[经办人] from [费用收入] where [项目名称]=:xmmc and [日期]>=:time1 and [日期]<=:time2 order by [日期]"},
    NamedStatement{"ADOQ_jyqkdxzc", "select [日期],[项目名称],-[金额] as [金额],[经办人] from [费用收入] where [项目名称]=:xmmc and [日期]>=:time1 and [日期]<=:time2 order by [日期]"},

    // Named in the module but opened by no window.
    NamedStatement{"ADODS_jzhzt", "select * from [结帐后状态]"},
    NamedStatement{"ADODS_listspfj", "select * from [手牌房间] order by [编号]"},
    NamedStatement{"ADODS_listsp", "select * from [房间类型]"},
    NamedStatement{"ADOQ_spfjxzzt", "select * from [手牌房间] where [性质]=:xz and [状态]=:zt order by [编号]"},
};

}  // namespace
// clang-format on

std::span<const NamedStatement> NamedStatements() { return kStatements; }

// Gives back the text filed under exactly this name, upper and lower case included. The pointer
// leads to a string literal, so it stays valid for the whole run and is not the caller's to free.
// Several names carry the same text, as ADOQ_jzqdcx, ADOQ_gzxf and ADOQ_grxfmx do; each is an
// entry of its own, so editing one leaves the others as they were, and a text does not lead back
// to a single name.
const char* NamedStatementText(const char* name) {
    // A plain scan from the top needs no sorted table, so entries can stay grouped by subject and
    // a new one can go into the group it belongs to. If a name were listed twice, the first entry
    // would be used and this look-up would not reach the second.
    for (const NamedStatement& s : kStatements) {
        // strcmp compares the characters, where == would compare addresses, and equal literals
        // from two source files need not share one. The whole name has to match, which keeps
        // ADOQ_hyjcxx and ADOQ_hyjcxxhybh apart. `name` must be a terminated string and not null,
        // since strcmp is undefined for a null pointer.
        if (std::strcmp(s.name, name) == 0) return s.sql;
    }
    // An unknown name throws instead of returning null. QString::fromUtf8 makes a null string of a
    // null pointer, so a misspelt name could otherwise pass as an empty statement and show up only
    // when the dataset is used. The message carries the name asked for; its first part is wrapped
    // in std::string because two character pointers cannot be added.
    throw std::out_of_range(std::string("no statement named ") + name);
}

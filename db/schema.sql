-- The club database: every table of the system, created empty.
--
-- Conventions (the same in every table):
--   * text columns are TEXT COLLATE NOCASE, so "=", duplicate checks and sorting
--     ignore case,
--   * date, date-time and time-of-day columns are declared DATETIME and hold the
--     text "yyyy-mm-dd hh:nn:ss" (a date alone at 00:00:00, a time of day alone on
--     1899-12-30), shift and reminder times kept as "hh:nn:ss" are plain TEXT,
--   * yes/no columns are BOOLEAN holding 0 or 1,
--   * money, rates and quantities are REAL, whole counts INTEGER,
--   * autonumbers are INTEGER PRIMARY KEY AUTOINCREMENT, so an id is never reused,
--   * columns are declared in the order the program writes them: several working
--     tables are filled by column position,
--   * tables without a key column are addressed by rowid, and "the order the table
--     returns them" is rowid order,
--   * a unique index is declared only on a key column, and on the expression
--     "column || ''" rather than the bare column: an index on the bare column would
--     let a select of that one column walk the index and come back sorted by key
--     instead of in the order the rows were written (shift rotation order, pick
--     lists "in table order"). The indexes that serve look-ups and the reports
--     are in indexes.sql, which follows this script.
--
-- Column names chosen here where the system leaves them open:
--   [顾客开单].[编号]                 row key of an open-bill row (autonumber, hidden in lists)
--   [即时提醒].[序号], [提醒时间], [提醒内容]
--                                     the three columns of the instant-reminder list
--   [选择预订宾客].[宾客姓名], [预抵时间], [联系电话]
--                                     the middle three columns of the arrival pick
--   [临时计次结帐单] positions 2, 4, 5, 6, 9: [手牌号], [消费项目], [项目单价],
--                                     [折后单价], [编号]
--   [临时新增货单]                    the same seven names as [临时货单]: [项目编码],
--                                     [项目名称], [单位], [单价], [数量], [金额], [当前时间]
--   [兑换商品记录].[编号]             the leading automatic key
--   [收入项目].[编号], [费用项目].[编号]
--                                     the hidden automatic first column
--   [结帐后状态].[编号], [状态]        a table that only a never-opened dataset names
-- Storage choices where the system leaves them open:
--   [临时结帐单] price, rate, quantity and amount columns are REAL: the "0.00" texts
--     written into them are stored as numbers,
--   [月营业报表].[结算日期] is TEXT: rows are written and looked up with the text
--     "yyyy-mm-dd", which also lists in day order,
--   [费用收入汇总] and [经营情况] keep the order of writing through their rowid.

------------------------------------------------------------------------------
-- Operators and rights
------------------------------------------------------------------------------

-- The people who log in. The password is kept in the salted one-way form.
CREATE TABLE [操作人员] (
    [操作人员] TEXT COLLATE NOCASE,
    [操作密码] TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX [uq_操作人员_操作人员] ON [操作人员] (([操作人员] || '') COLLATE NOCASE);

-- One yes/no right per operator and guarded function.
CREATE TABLE [工作人员操作权限] (
    [操作人员] TEXT COLLATE NOCASE,
    [系统功能类别] TEXT COLLATE NOCASE,
    [系统功能名称] TEXT COLLATE NOCASE,
    [操作权限] BOOLEAN DEFAULT 0
);

-- The fixed catalogue of guarded functions. A new operator gets one right per row.
CREATE TABLE [操作权限集合表] (
    [系统功能类别] TEXT COLLATE NOCASE,
    [系统功能名称] TEXT COLLATE NOCASE
);

------------------------------------------------------------------------------
-- Console: reminders, handover, birthdays
------------------------------------------------------------------------------

-- Members whose birthday is near, rebuilt at every login.
CREATE TABLE [生日提醒] (
    [会员生日] DATETIME,
    [会员编号] TEXT COLLATE NOCASE,
    [会员姓名] TEXT COLLATE NOCASE,
    [会员电话] TEXT COLLATE NOCASE,
    [会员等级] TEXT COLLATE NOCASE
);

-- Reminders that fell due, as the reminder window lists them. Filled by position.
CREATE TABLE [即时提醒] (
    [序号] INTEGER,
    [提醒时间] TEXT COLLATE NOCASE,
    [提醒内容] TEXT COLLATE NOCASE
);

-- The shift handover log.
CREATE TABLE [交班信息] (
    [交班时间] DATETIME,
    [交班员工] TEXT COLLATE NOCASE,
    [接班员工] TEXT COLLATE NOCASE,
    [交接金额] REAL,
    [本班收款金额] REAL,
    [上交营业款] REAL,
    [下放营业款] REAL,
    [签单金额] REAL
);

------------------------------------------------------------------------------
-- Base data: units, billing, goods, technicians, members' settings
------------------------------------------------------------------------------

-- Wristband and room types.
CREATE TABLE [房间类型] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [项目名称] TEXT COLLATE NOCASE,
    [项目类型] TEXT COLLATE NOCASE,
    [项目性质] TEXT COLLATE NOCASE,
    [计费方式] TEXT COLLATE NOCASE,
    [容纳人数] INTEGER DEFAULT 0,
    [最低消费] REAL DEFAULT 0,
    [全天房价] REAL DEFAULT 0,
    [超员费] REAL DEFAULT 0,
    [免门票] BOOLEAN DEFAULT 0
);

-- One wristband or room with its state on the board. Numbers are not forced
-- unique: the system only asks the operator to keep them so.
CREATE TABLE [手牌房间] (
    [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
    [编号] TEXT COLLATE NOCASE,
    [类型] TEXT COLLATE NOCASE,
    [名称] TEXT COLLATE NOCASE,
    [性质] TEXT COLLATE NOCASE,
    [状态] TEXT COLLATE NOCASE DEFAULT '可供',
    [所在区域] TEXT COLLATE NOCASE,
    [来宾手牌] TEXT COLLATE NOCASE DEFAULT '',
    [人数] INTEGER DEFAULT 0
);

-- Hourly billing types.
CREATE TABLE [钟点计费] (
    [包厢计费类型] TEXT COLLATE NOCASE,
    [计费单位(分钟)] INTEGER,
    [单位价格(元)] REAL,
    [计费时间片(分钟)] INTEGER,
    [进店后多久开始计费(分钟)] INTEGER,
    [最高消费] REAL DEFAULT 0,
    [不足计费单位的计费方法] TEXT COLLATE NOCASE,
    [费用1] REAL DEFAULT 0,
    [开单时间2] INTEGER DEFAULT 0,
    [费用2] REAL DEFAULT 0
);
CREATE UNIQUE INDEX [uq_钟点计费_包厢计费类型] ON [钟点计费] (([包厢计费类型] || '') COLLATE NOCASE);

-- All-day billing settings (single row).
CREATE TABLE [全天计费] (
    [全天计费] TIME,
    [半天计费] TIME,
    [一天计费] TIME,
    [宽限时间] INTEGER DEFAULT 0,
    [不足一天计费] BOOLEAN DEFAULT 0,
    [小时转全天] INTEGER DEFAULT 0,
    [时间转全天] TIME
);

-- Checkout settings: discounts, rounding, voice prompt (single row).
CREATE TABLE [消费设置] (
    [结帐取整] BOOLEAN DEFAULT 0,
    [结帐四舍五入] BOOLEAN DEFAULT 0,
    [启用全场打折] BOOLEAN DEFAULT 0,
    [全场打折比率] REAL DEFAULT 1,
    [启用消费打折] BOOLEAN DEFAULT 0,
    [消费打折金额] REAL DEFAULT 0,
    [消费打折] REAL DEFAULT 1,
    [会员打折] BOOLEAN DEFAULT 0,
    [非会员打折] BOOLEAN DEFAULT 0,
    [启用消费优惠] BOOLEAN DEFAULT 0,
    [消费优惠金额] REAL DEFAULT 0,
    [优惠金额] REAL DEFAULT 0,
    [会员优惠] BOOLEAN DEFAULT 0,
    [非会员优惠] BOOLEAN DEFAULT 0,
    [启用消费打折方案] BOOLEAN DEFAULT 0,
    [任意打折] BOOLEAN DEFAULT 0,
    [结帐语音提示] BOOLEAN DEFAULT 0
);

-- Discount schemes by bill amount.
CREATE TABLE [优惠方案] (
    [方案名称] TEXT COLLATE NOCASE,
    [消费金额] REAL DEFAULT 0,
    [会员方案] BOOLEAN DEFAULT 0,
    [非会员方案] BOOLEAN DEFAULT 0
);
CREATE UNIQUE INDEX [uq_优惠方案_方案名称] ON [优惠方案] (([方案名称] || '') COLLATE NOCASE);

-- Per-item rates of a discount scheme.
CREATE TABLE [优惠明细] (
    [方案名称] TEXT COLLATE NOCASE,
    [项目编码] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [打折比例] REAL DEFAULT 1
);

-- Working list of the scheme editor.
CREATE TABLE [临时优惠明细] (
    [项目编码] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [打折比例] REAL DEFAULT 1
);

-- Goods categories.
CREATE TABLE [商品类别] (
    [商品类别] TEXT COLLATE NOCASE,
    [是否需要服务生提供服务] TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX [uq_商品类别_商品类别] ON [商品类别] (([商品类别] || '') COLLATE NOCASE);

-- Every bookable item: goods, services, tickets, rooms, packages.
CREATE TABLE [商品信息] (
    [项目编码] TEXT COLLATE NOCASE,
    [项目类别] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [单位] TEXT COLLATE NOCASE,
    [单位成本] REAL DEFAULT 0,
    [计费方式] TEXT COLLATE NOCASE,
    [预设单价] REAL DEFAULT 0,
    [当前库存] REAL DEFAULT 0,
    [进货标记] BOOLEAN DEFAULT 0,
    [允许兑换] BOOLEAN DEFAULT 0,
    [兑换积分] INTEGER DEFAULT 0,
    [销售总数] REAL DEFAULT 0,
    [报警库存] REAL DEFAULT 0,
    [免门票] BOOLEAN DEFAULT 0,
    [不打折] BOOLEAN DEFAULT 0,
    [不最低消费] BOOLEAN DEFAULT 0
);
CREATE UNIQUE INDEX [uq_商品信息_项目编码] ON [商品信息] (([项目编码] || '') COLLATE NOCASE);
-- The look-up by code (the unique index above is on an expression).
CREATE INDEX [ix_商品信息_项目编码] ON [商品信息] ([项目编码]);

-- Contents of the ticket packages, in stored order.
CREATE TABLE [套票商品] (
    [套票编号] TEXT COLLATE NOCASE,
    [项目编号] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [单价] REAL DEFAULT 0
);

-- Working list of the package and count-card editors. Filled by position.
CREATE TABLE [临时计次卡信息] (
    [项目编号] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [单价] REAL DEFAULT 0
);

-- Commission rules per item and technician type.
CREATE TABLE [提成设置] (
    [项目类别] TEXT COLLATE NOCASE,
    [项目编码] TEXT COLLATE NOCASE,
    [技师类型] TEXT COLLATE NOCASE,
    [轮单提成] REAL DEFAULT 0,
    [点单提成] REAL DEFAULT 0,
    [提成类别] INTEGER DEFAULT 1
);

-- Working list of the commission-rule editor. Filled by position.
CREATE TABLE [临时提成设置] (
    [技师类型] TEXT COLLATE NOCASE,
    [轮单提成] REAL DEFAULT 0,
    [点单提成] REAL DEFAULT 0,
    [提成类别] INTEGER DEFAULT 1
);

-- Technician settings (single row).
CREATE TABLE [技师状态] (
    [启用状态] BOOLEAN DEFAULT 0,
    [自动排班] BOOLEAN DEFAULT 0,
    [连续服务] BOOLEAN DEFAULT 0
);

-- Shifts. Their table order is the rotation order.
CREATE TABLE [班次] (
    [班次] TEXT COLLATE NOCASE,
    [上班时间] TEXT COLLATE NOCASE,
    [下班时间] TEXT COLLATE NOCASE,
    [不自动轮班] BOOLEAN DEFAULT 0
);
CREATE UNIQUE INDEX [uq_班次_班次] ON [班次] (([班次] || '') COLLATE NOCASE);

-- Technician types.
CREATE TABLE [技师类型] (
    [类型编号] TEXT COLLATE NOCASE,
    [技师类型] TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX [uq_技师类型_类型编号] ON [技师类型] (([类型编号] || '') COLLATE NOCASE);

-- Technicians with their current state and shift window.
CREATE TABLE [技师] (
    [编号] TEXT COLLATE NOCASE,
    [姓名] TEXT COLLATE NOCASE,
    [性别] TEXT COLLATE NOCASE,
    [技师类型] TEXT COLLATE NOCASE,
    [联系方式] TEXT COLLATE NOCASE,
    [身份证号] TEXT COLLATE NOCASE,
    [描述] TEXT COLLATE NOCASE,
    [当前状态] TEXT COLLATE NOCASE,
    [服务班次] TEXT COLLATE NOCASE,
    [起始时间] TEXT COLLATE NOCASE,
    [终止时间] TEXT COLLATE NOCASE,
    [当前服务对象] TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX [uq_技师_编号] ON [技师] (([编号] || '') COLLATE NOCASE);

-- The shift rota, one row per technician.
CREATE TABLE [技师排班] (
    [排班时间] DATETIME,
    [技师编号] TEXT COLLATE NOCASE,
    [服务班次] TEXT COLLATE NOCASE,
    [起始时间] TEXT COLLATE NOCASE,
    [终止时间] TEXT COLLATE NOCASE
);

-- Member settings: points, recharge ratio, birthday reminder (single row).
CREATE TABLE [会员设置] (
    [启用积分] BOOLEAN DEFAULT 0,
    [消费积分] REAL DEFAULT 1,
    [启用比例] BOOLEAN DEFAULT 0,
    [折对比例] REAL DEFAULT 1,
    [启用提醒] BOOLEAN DEFAULT 0,
    [生日提醒] INTEGER DEFAULT 0
);

-- Member levels with their discount rates and daily use limit.
CREATE TABLE [会员等级] (
    [会员等级] TEXT COLLATE NOCASE,
    [初始积分] INTEGER DEFAULT 0,
    [商品打折] REAL DEFAULT 1,
    [房间费打折] REAL DEFAULT 1,
    [限制使用] BOOLEAN DEFAULT 0,
    [限制次数] INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX [uq_会员等级_会员等级] ON [会员等级] (([会员等级] || '') COLLATE NOCASE);

-- Count-card types.
CREATE TABLE [计次卡类型] (
    [卡编号] TEXT COLLATE NOCASE,
    [卡名称] TEXT COLLATE NOCASE,
    [扣除类型] TEXT COLLATE NOCASE,
    [单次刷卡对应的储值金额] REAL DEFAULT 0
);
CREATE UNIQUE INDEX [uq_计次卡类型_卡编号] ON [计次卡类型] (([卡编号] || '') COLLATE NOCASE);

-- The items a count-card type covers.
CREATE TABLE [计次卡信息] (
    [卡编号] TEXT COLLATE NOCASE,
    [项目编号] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [单价] REAL DEFAULT 0
);

-- The venue's own name and contact details (single row).
CREATE TABLE [用户信息] (
    [用户名称] TEXT COLLATE NOCASE,
    [联系电话] TEXT COLLATE NOCASE,
    [电子邮箱] TEXT COLLATE NOCASE,
    [公司网址] TEXT COLLATE NOCASE,
    [联系地址] TEXT COLLATE NOCASE
);

------------------------------------------------------------------------------
-- Front desk: open bills, consumption, commissions, reservations
------------------------------------------------------------------------------

-- Counter of the "KD" bill numbers, one row per number issued.
CREATE TABLE [开单帐号] (
    [开单日期] DATETIME,
    [单据号] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_开单帐号_开单日期] ON [开单帐号] ([开单日期]);

-- Open bills: one row per wristband in the house.
CREATE TABLE [顾客开单] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [手牌号] TEXT COLLATE NOCASE,
    [宾客姓名] TEXT COLLATE NOCASE,
    [押金金额] REAL DEFAULT 0,
    [消费金额] REAL DEFAULT 0,
    [帐单号] TEXT COLLATE NOCASE,
    [进店时间] DATETIME,
    [离店时间] DATETIME,
    [当前状态] TEXT COLLATE NOCASE,
    [结帐单号] TEXT COLLATE NOCASE,
    [开单员工] TEXT COLLATE NOCASE,
    [备注] TEXT COLLATE NOCASE
);

-- Consumption lines of open bills. Commission rows and reminders point to [编号].
CREATE TABLE [顾客消费] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [帐单号] TEXT COLLATE NOCASE,
    [手牌号] TEXT COLLATE NOCASE,
    [项目编码] TEXT COLLATE NOCASE,
    [消费项目] TEXT COLLATE NOCASE,
    [项目单价] REAL DEFAULT 0,
    [打折比例] REAL DEFAULT 1,
    [消费数量] REAL DEFAULT 0,
    [消费金额] REAL DEFAULT 0,
    [消费时间] DATETIME,
    [服务生] TEXT COLLATE NOCASE,
    [记帐人] TEXT COLLATE NOCASE,
    [计费方式] TEXT COLLATE NOCASE
);

-- Wristbands staged by the room-opening window. Filled by position.
CREATE TABLE [开房手牌区] (
    [序号] INTEGER,
    [开房手牌] TEXT COLLATE NOCASE
);

-- Timed reminders of room openings.
CREATE TABLE [开房提醒] (
    [详细时间] DATETIME,
    [提醒时间] TEXT COLLATE NOCASE,
    [提醒内容] TEXT COLLATE NOCASE,
    [提醒标志] BOOLEAN DEFAULT 0
);

-- What the consumption window booked while it was open.
CREATE TABLE [新增消费] (
    [帐单号] TEXT COLLATE NOCASE,
    [手牌号] TEXT COLLATE NOCASE,
    [消费项目] TEXT COLLATE NOCASE,
    [单价] REAL DEFAULT 0,
    [数量] REAL DEFAULT 0,
    [金额] REAL DEFAULT 0,
    [服务生] TEXT COLLATE NOCASE,
    [消费时间] DATETIME,
    [记帐人] TEXT COLLATE NOCASE
);

-- The commission journal: one row per technician service booked.
CREATE TABLE [员工提成] (
    [技师编号] TEXT COLLATE NOCASE,
    [技师姓名] TEXT COLLATE NOCASE,
    [服务项目] TEXT COLLATE NOCASE,
    [提成比例] REAL DEFAULT 0,
    [数量] REAL DEFAULT 0,
    [消费金额] REAL DEFAULT 0,
    [打折比例] REAL DEFAULT 1,
    [提成类型] TEXT COLLATE NOCASE,
    [提成类别] INTEGER DEFAULT 1,
    [手牌号] TEXT COLLATE NOCASE,
    [帐单号] TEXT COLLATE NOCASE,
    [服务时间] DATETIME,
    [标记编号] INTEGER
);
CREATE INDEX [ix_员工提成_标记编号] ON [员工提成] ([标记编号]);

-- Timed reminders of technician services.
CREATE TABLE [技师提醒] (
    [详细时间] DATETIME,
    [提醒时间] TEXT COLLATE NOCASE,
    [提醒内容] TEXT COLLATE NOCASE,
    [提醒技师] TEXT COLLATE NOCASE,
    [包间名称] TEXT COLLATE NOCASE,
    [包间编号] TEXT COLLATE NOCASE,
    [消费编号] INTEGER,
    [提醒标志] BOOLEAN DEFAULT 0
);

-- The two lists of the bill-merge window.
CREATE TABLE [合并区1] (
    [帐单号] TEXT COLLATE NOCASE,
    [手牌号] TEXT COLLATE NOCASE,
    [进店时间] DATETIME
);
CREATE TABLE [合并区2] (
    [帐单号] TEXT COLLATE NOCASE,
    [手牌号] TEXT COLLATE NOCASE,
    [进店时间] DATETIME
);

-- Reservations, one row per reserved unit.
CREATE TABLE [预订包间] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [预订状态] TEXT COLLATE NOCASE,
    [房间类型] TEXT COLLATE NOCASE,
    [房间编号] TEXT COLLATE NOCASE,
    [会员编号] TEXT COLLATE NOCASE,
    [宾客姓名] TEXT COLLATE NOCASE,
    [联系电话] TEXT COLLATE NOCASE,
    [公司名称] TEXT COLLATE NOCASE,
    [预订单号] TEXT COLLATE NOCASE,
    [预抵时间] DATETIME,
    [预离时间] DATETIME,
    [保留时间] DATETIME,
    [预订时间] DATETIME,
    [备注] TEXT COLLATE NOCASE
);

-- Reservations offered when reserved guests arrive. Filled by position.
CREATE TABLE [选择预订宾客] (
    [选中要开单的宾客] BOOLEAN DEFAULT 0,
    [宾客姓名] TEXT COLLATE NOCASE,
    [预抵时间] DATETIME,
    [联系电话] TEXT COLLATE NOCASE,
    [编号] INTEGER
);

-- Units picked in the reservation entry window.
CREATE TABLE [临时预订单] (
    [预订类型] TEXT COLLATE NOCASE,
    [预订房间] TEXT COLLATE NOCASE
);

------------------------------------------------------------------------------
-- Cashier: settled bills, stock, counter sales, vouchers
------------------------------------------------------------------------------

-- Settled bills: one row per settlement, counter sale or card recharge.
CREATE TABLE [结帐单] (
    [帐单号] TEXT COLLATE NOCASE,
    [手牌号] TEXT COLLATE NOCASE,
    [押金] REAL DEFAULT 0,
    [消费金额] REAL DEFAULT 0,
    [优惠金额] REAL DEFAULT 0,
    [实收金额] REAL DEFAULT 0,
    [签单/抹零] REAL DEFAULT 0,
    [签单人] TEXT COLLATE NOCASE,
    [收款方式] TEXT COLLATE NOCASE,
    [现金] REAL DEFAULT 0,
    [储值卡] REAL DEFAULT 0,
    [代金券] REAL DEFAULT 0,
    [银行卡] REAL DEFAULT 0,
    [计次卡] REAL DEFAULT 0,
    [收款时间] DATETIME,
    [进店时间] DATETIME,
    [收款人] TEXT COLLATE NOCASE,
    [结帐状态] TEXT COLLATE NOCASE,
    [当前状态] TEXT COLLATE NOCASE,
    [银行卡号] TEXT COLLATE NOCASE,
    [会员编号] TEXT COLLATE NOCASE,
    [会员姓名] TEXT COLLATE NOCASE,
    [结帐备注] TEXT COLLATE NOCASE,
    [微信] REAL DEFAULT 0,
    [支付宝] REAL DEFAULT 0
);
CREATE INDEX [ix_结帐单_帐单号] ON [结帐单] ([帐单号]);

-- Lines of settled bills and counter sales.
CREATE TABLE [结帐清单] (
    [帐单号] TEXT COLLATE NOCASE,
    [手牌号] TEXT COLLATE NOCASE,
    [项目编码] TEXT COLLATE NOCASE,
    [消费项目] TEXT COLLATE NOCASE,
    [项目单价] REAL DEFAULT 0,
    [打折比例] REAL DEFAULT 1,
    [消费数量] REAL DEFAULT 0,
    [应收金额] REAL DEFAULT 0,
    [入帐时间] DATETIME,
    [消费结束时间] DATETIME,
    [记帐人] TEXT COLLATE NOCASE,
    [服务生] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_结帐清单_帐单号] ON [结帐清单] ([帐单号]);
-- The cost analysis reads the settled lines of a period.
CREATE INDEX [ix_结帐清单_入帐时间] ON [结帐清单] ([入帐时间]);

-- Counter of the "ZD" numbers of settlements and recharges.
CREATE TABLE [结帐单号] (
    [开单日期] DATETIME,
    [单据号] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_结帐单号_开单日期] ON [结帐单号] ([开单日期]);

-- Stock per goods item and warehouse name. May go negative.
CREATE TABLE [商品库存] (
    [项目编码] TEXT COLLATE NOCASE,
    [仓库名称] TEXT COLLATE NOCASE,
    [数量] REAL DEFAULT 0
);
CREATE INDEX [ix_商品库存_项目编码_仓库名称] ON [商品库存] ([项目编码], [仓库名称]);

-- Bill lines a count or bath-fee card may pay. Filled by position.
CREATE TABLE [临时计次结帐单] (
    [选中] BOOLEAN DEFAULT 0,
    [手牌号] TEXT COLLATE NOCASE,
    [项目编码] TEXT COLLATE NOCASE,
    [消费项目] TEXT COLLATE NOCASE,
    [项目单价] REAL DEFAULT 0,
    [折后单价] TEXT COLLATE NOCASE,
    [消费数量] REAL DEFAULT 0,
    [消费金额] REAL DEFAULT 0,
    [编号] INTEGER
);

-- Lines of the settlement being prepared. Filled by position. [编号] is the
-- consumption line's id, not a key of this table.
CREATE TABLE [临时结帐单] (
    [编号] INTEGER,
    [手牌号] TEXT COLLATE NOCASE,
    [项目编码] TEXT COLLATE NOCASE,
    [消费项目] TEXT COLLATE NOCASE,
    [项目单价] REAL DEFAULT 0,
    [打折比例] REAL DEFAULT 1,
    [消费数量] REAL DEFAULT 0,
    [消费金额] REAL DEFAULT 0,
    [服务生] TEXT COLLATE NOCASE,
    [消费时间] DATETIME,
    [记帐人] TEXT COLLATE NOCASE
);

-- Wristbands chosen in the settlement picker.
CREATE TABLE [结帐手牌区] (
    [手牌号] TEXT COLLATE NOCASE
);

-- The basket of the counter-sales window. Filled by position.
CREATE TABLE [临时销售单] (
    [项目编码] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [单价] REAL DEFAULT 0,
    [打折比例] REAL DEFAULT 1,
    [数量] REAL DEFAULT 0,
    [金额] REAL DEFAULT 0,
    [记帐人] TEXT COLLATE NOCASE,
    [点单时间] DATETIME
);

-- Counter of the "PK" counter-sale numbers.
CREATE TABLE [销售单号] (
    [开单日期] DATETIME,
    [单据号] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_销售单号_开单日期] ON [销售单号] ([开单日期]);

-- Issued vouchers. A number may be issued more than once.
CREATE TABLE [代金券] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [代金券编号] INTEGER,
    [票面金额] REAL DEFAULT 0,
    [发放时间] DATETIME,
    [是否有效] TEXT COLLATE NOCASE,
    [说明] TEXT COLLATE NOCASE
);

-- Named by a dataset of the data module that nothing opens.
CREATE TABLE [结帐后状态] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [状态] TEXT COLLATE NOCASE
);

------------------------------------------------------------------------------
-- Members and messaging
------------------------------------------------------------------------------

-- Members and their cards.
CREATE TABLE [会员信息] (
    [会员编号] TEXT COLLATE NOCASE,
    [会员姓名] TEXT COLLATE NOCASE,
    [性别] TEXT COLLATE NOCASE,
    [会员卡类型] TEXT COLLATE NOCASE,
    [储值卡余额] REAL DEFAULT 0,
    [储值卡打折] BOOLEAN DEFAULT 0,
    [会员等级] TEXT COLLATE NOCASE,
    [当前积分] INTEGER DEFAULT 0,
    [消费积分] BOOLEAN DEFAULT 0,
    [累计消费金额] REAL DEFAULT 0,
    [密码] TEXT COLLATE NOCASE DEFAULT '',
    [生日] DATETIME,
    [生日格式] TEXT COLLATE NOCASE,
    [电话] TEXT COLLATE NOCASE,
    [登记日期] DATETIME,
    [当前状态] TEXT COLLATE NOCASE,
    [永久会员] BOOLEAN DEFAULT 1,
    [有效日期] DATETIME,
    [备注] TEXT COLLATE NOCASE,
    [照片] TEXT COLLATE NOCASE DEFAULT ''
);
CREATE UNIQUE INDEX [uq_会员信息_会员编号] ON [会员信息] (([会员编号] || '') COLLATE NOCASE);

-- Remaining uses per count-card member and item.
CREATE TABLE [会员计次信息] (
    [会员编号] TEXT COLLATE NOCASE,
    [项目编号] TEXT COLLATE NOCASE,
    [充值项目] TEXT COLLATE NOCASE,
    [当前可用次数] INTEGER DEFAULT 0,
    [最后一次充值次数] INTEGER DEFAULT 0
);

-- The recharge journal of every card kind.
CREATE TABLE [会员充值] (
    [会员编号] TEXT COLLATE NOCASE,
    [会员姓名] TEXT COLLATE NOCASE,
    [充值时间] DATETIME,
    [本次充值金额] REAL DEFAULT 0,
    [折兑后金额] REAL DEFAULT 0,
    [收款人] TEXT COLLATE NOCASE
);

-- The journal of visit and count top-ups.
CREATE TABLE [会员计次充值] (
    [会员编号] TEXT COLLATE NOCASE,
    [会员姓名] TEXT COLLATE NOCASE,
    [本次开卡次数] INTEGER DEFAULT 0,
    [本次充值金额] REAL DEFAULT 0,
    [充值员工] TEXT COLLATE NOCASE,
    [充值时间] DATETIME
);

-- The transfer journal: a "转出" and a "转入" row per transfer.
CREATE TABLE [会员转帐] (
    [会员编号] TEXT COLLATE NOCASE,
    [会员姓名] TEXT COLLATE NOCASE,
    [转帐类型] TEXT COLLATE NOCASE,
    [转帐金额] REAL DEFAULT 0,
    [转帐时间] DATETIME,
    [经手人] TEXT COLLATE NOCASE
);

-- The points-redemption journal.
CREATE TABLE [兑换商品记录] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [会员编号] TEXT COLLATE NOCASE,
    [会员姓名] TEXT COLLATE NOCASE,
    [兑换时间] DATETIME,
    [项目编码] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [兑换数量] INTEGER DEFAULT 0,
    [兑换分数] INTEGER DEFAULT 0,
    [剩余积分] INTEGER DEFAULT 0
);

-- The basket of the redemption window.
CREATE TABLE [临时兑换商品] (
    [项目编码] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [数量] INTEGER DEFAULT 0,
    [兑换积分] INTEGER DEFAULT 0
);

-- Switches for the automatic text messages (single row).
CREATE TABLE [短信设置] (
    [消费短信] BOOLEAN DEFAULT 0,
    [充值短信] BOOLEAN DEFAULT 0
);

------------------------------------------------------------------------------
-- Goods, purchasing and inventory
------------------------------------------------------------------------------

-- Stock document headers.
CREATE TABLE [单据汇总] (
    [日期] DATETIME,
    [单号] TEXT COLLATE NOCASE,
    [类型] TEXT COLLATE NOCASE,
    [单位名称] TEXT COLLATE NOCASE,
    [经手员工] TEXT COLLATE NOCASE,
    [应付帐款] REAL DEFAULT 0,
    [已付帐款] REAL DEFAULT 0,
    [应收帐款] REAL DEFAULT 0,
    [已收帐款] REAL DEFAULT 0,
    [记录人] TEXT COLLATE NOCASE,
    [登记时间] DATETIME,
    [备注] TEXT COLLATE NOCASE
);
-- A document number is issued once; the supplier window lists by name.
CREATE UNIQUE INDEX [uq_单据汇总_单号] ON [单据汇总] ([单号]);
CREATE INDEX [ix_单据汇总_单位名称] ON [单据汇总] ([单位名称]);
CREATE INDEX [ix_单据汇总_日期] ON [单据汇总] ([日期]);

-- Stock document lines.
CREATE TABLE [单据明细] (
    [货单编号] TEXT COLLATE NOCASE,
    [单据类型] TEXT COLLATE NOCASE,
    [项目编码] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [单位] TEXT COLLATE NOCASE,
    [单价] REAL DEFAULT 0,
    [数量] REAL DEFAULT 0,
    [金额] REAL DEFAULT 0,
    [时间] DATETIME,
    [单位名称] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_单据明细_货单编号] ON [单据明细] ([货单编号]);
-- Lines by time, and one item's movements in a period.
CREATE INDEX [ix_单据明细_时间] ON [单据明细] ([时间]);
CREATE INDEX [ix_单据明细_项目编码_时间] ON [单据明细] ([项目编码], [时间]);

-- Counters of the stock document numbers: purchase, return, transfer,
-- loss and overflow.
CREATE TABLE [进货单号] (
    [开单日期] DATETIME,
    [单据号] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_进货单号_开单日期] ON [进货单号] ([开单日期]);
CREATE TABLE [退货单号] (
    [开单日期] DATETIME,
    [单据号] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_退货单号_开单日期] ON [退货单号] ([开单日期]);
CREATE TABLE [调拨单号] (
    [开单日期] DATETIME,
    [单据号] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_调拨单号_开单日期] ON [调拨单号] ([开单日期]);
CREATE TABLE [损溢单号] (
    [开单日期] DATETIME,
    [单据号] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_损溢单号_开单日期] ON [损溢单号] ([开单日期]);

-- Lines of the stock document being composed. Filled by position.
CREATE TABLE [临时货单] (
    [项目编码] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [单位] TEXT COLLATE NOCASE,
    [单价] REAL DEFAULT 0,
    [数量] REAL DEFAULT 0,
    [金额] REAL DEFAULT 0,
    [当前时间] DATETIME
);

-- Lines staged in the goods picker, copied into [临时货单] by position, so both
-- tables keep the same columns in the same order.
CREATE TABLE [临时新增货单] (
    [项目编码] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [单位] TEXT COLLATE NOCASE,
    [单价] REAL DEFAULT 0,
    [数量] REAL DEFAULT 0,
    [金额] REAL DEFAULT 0,
    [当前时间] DATETIME
);

-- Result of the cost analysis, one row per item code.
CREATE TABLE [成本分析] (
    [项目类别] TEXT COLLATE NOCASE,
    [项目编码] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [单位] TEXT COLLATE NOCASE,
    [单位成本] REAL DEFAULT 0,
    [平均售价] REAL DEFAULT 0,
    [销售数量] REAL DEFAULT 0,
    [销售成本] REAL DEFAULT 0,
    [销售金额] REAL DEFAULT 0,
    [毛利] REAL DEFAULT 0,
    [进货标记] BOOLEAN DEFAULT 0
);
CREATE UNIQUE INDEX [uq_成本分析_项目编码] ON [成本分析] (([项目编码] || '') COLLATE NOCASE);
CREATE INDEX [ix_成本分析_项目编码] ON [成本分析] ([项目编码]);

-- Suppliers. Documents refer to them by [单位名称].
CREATE TABLE [供货商] (
    [单位编号] TEXT COLLATE NOCASE,
    [单位名称] TEXT COLLATE NOCASE,
    [联系人] TEXT COLLATE NOCASE,
    [联系电话] TEXT COLLATE NOCASE,
    [联系地址] TEXT COLLATE NOCASE,
    [备注] TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX [uq_供货商_单位编号] ON [供货商] (([单位编号] || '') COLLATE NOCASE);

-- Warehouses. Stock rows and documents refer to them by [仓库名称].
CREATE TABLE [仓库信息] (
    [仓库编号] TEXT COLLATE NOCASE,
    [仓库名称] TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX [uq_仓库信息_仓库编号] ON [仓库信息] (([仓库编号] || '') COLLATE NOCASE);

------------------------------------------------------------------------------
-- Reports and finance
------------------------------------------------------------------------------

-- Commission per technician for the queried period.
CREATE TABLE [员工提成汇总] (
    [技师编号] TEXT COLLATE NOCASE,
    [技师姓名] TEXT COLLATE NOCASE,
    [提成金额] REAL DEFAULT 0
);
CREATE UNIQUE INDEX [uq_员工提成汇总_技师编号] ON [员工提成汇总] (([技师编号] || '') COLLATE NOCASE);

-- Commission rows of one technician for the queried period.
CREATE TABLE [员工提成明细] (
    [服务时间] DATETIME,
    [服务项目] TEXT COLLATE NOCASE,
    [提成类型] TEXT COLLATE NOCASE,
    [消费总额] REAL DEFAULT 0,
    [提成比例] REAL DEFAULT 0,
    [提成金额] REAL DEFAULT 0
);

-- Monthly revenue report, one row per settlement day.
CREATE TABLE [月营业报表] (
    [结算日期] TEXT COLLATE NOCASE,
    [消费金额] REAL DEFAULT 0,
    [优惠金额] REAL DEFAULT 0,
    [实收金额] REAL DEFAULT 0,
    [签单/抹零] REAL DEFAULT 0,
    [现金] REAL DEFAULT 0,
    [储值卡] REAL DEFAULT 0,
    [代金券] REAL DEFAULT 0,
    [银行卡] REAL DEFAULT 0,
    [计次卡] REAL DEFAULT 0,
    [微信] REAL DEFAULT 0,
    [支付宝] REAL DEFAULT 0
);
CREATE UNIQUE INDEX [uq_月营业报表_结算日期] ON [月营业报表] (([结算日期] || '') COLLATE NOCASE);

-- Goods consumption statistics, one row per item name.
CREATE TABLE [商品消费汇总] (
    [消费项目] TEXT COLLATE NOCASE,
    [销售数量] REAL DEFAULT 0,
    [销售单价] REAL DEFAULT 0,
    [销售金额] REAL DEFAULT 0
);
CREATE UNIQUE INDEX [uq_商品消费汇总_消费项目] ON [商品消费汇总] (([消费项目] || '') COLLATE NOCASE);

-- The income and expense journal. Expenses are stored negative.
CREATE TABLE [费用收入] (
    [日期] DATETIME,
    [项目名称] TEXT COLLATE NOCASE,
    [项目类型] TEXT COLLATE NOCASE,
    [金额] REAL DEFAULT 0,
    [经办人] TEXT COLLATE NOCASE,
    [操作员] TEXT COLLATE NOCASE,
    [备注] TEXT COLLATE NOCASE
);

-- Expense types.
CREATE TABLE [费用项目] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [类型名称] TEXT COLLATE NOCASE,
    [附加说明] TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX [uq_费用项目_类型名称] ON [费用项目] (([类型名称] || '') COLLATE NOCASE);

-- Income types.
CREATE TABLE [收入项目] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [类型名称] TEXT COLLATE NOCASE,
    [附加说明] TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX [uq_收入项目_类型名称] ON [收入项目] (([类型名称] || '') COLLATE NOCASE);

-- Income and expense totals per type name for the chosen period.
CREATE TABLE [费用收入汇总] (
    [项目名称] TEXT COLLATE NOCASE,
    [总金额] REAL DEFAULT 0,
    [项目类型] TEXT COLLATE NOCASE,
    [附加说明] TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX [uq_费用收入汇总_项目名称] ON [费用收入汇总] (([项目名称] || '') COLLATE NOCASE);

-- The business statement, amounts stored already formatted.
CREATE TABLE [经营情况] (
    [项目名称] TEXT COLLATE NOCASE,
    [发生金额(元)] TEXT COLLATE NOCASE,
    [累计金额(元)] TEXT COLLATE NOCASE
);

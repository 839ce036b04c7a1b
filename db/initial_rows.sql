-- The rows a new database starts with. Runs right after schema.sql, in the same
-- transaction.

-- The catalogue of guarded functions, grouped by area for the rights editor.
INSERT INTO [操作权限集合表] ([系统功能类别], [系统功能名称]) VALUES
    ('前台管理', '顾客开单'),
    ('前台管理', '手牌状态'),
    ('前台管理', '预订管理'),
    ('前台管理', '宾客结帐'),
    ('前台管理', '更换房间'),
    ('前台管理', '修改登记'),
    ('前台管理', '代金券管理'),
    ('前台管理', '合并帐单'),
    ('前台管理', '已挂帐单结帐'),
    ('前台管理', '技师管理'),
    ('前台管理', '超市销售'),
    ('系统管理', '系统设置'),
    ('系统管理', '操作权限'),
    ('系统管理', '数据备份'),
    ('系统管理', '数据恢复'),
    ('系统管理', '数据压缩'),
    ('系统管理', '数据清理'),
    ('会员管理', '添加会员'),
    ('会员管理', '修改会员'),
    ('会员管理', '删除会员'),
    ('会员管理', '会员充值'),
    ('会员管理', '会员转帐'),
    ('会员管理', '兑换商品'),
    ('会员管理', '改密码'),
    ('会员管理', '会员补卡'),
    ('商品管理', '采购进货'),
    ('商品管理', '采购退货'),
    ('商品管理', '库存调拨'),
    ('商品管理', '报损报溢'),
    ('商品管理', '单据查询'),
    ('商品管理', '库存查询'),
    ('商品管理', '成本分析'),
    ('商品管理', '库存报警'),
    ('商品管理', '商品设置'),
    ('商品管理', '供货商信息'),
    ('商品管理', '仓库设置'),
    ('查询统计', '来宾信息查询'),
    ('查询统计', '收银明细查询'),
    ('查询统计', '宾客消费明细'),
    ('查询统计', '结帐单查询'),
    ('查询统计', '服务生提成查询'),
    ('查询统计', '挂帐单查询'),
    ('查询统计', '商品消费统计'),
    ('查询统计', '营业报表'),
    ('查询统计', '财务管理');

-- The built-in operator. It passes every rights check without right rows, so it
-- gets none. Its password is left empty here: whoever creates the database
-- stores the first password in the one-way form straight after this script.
INSERT INTO [操作人员] ([操作人员], [操作密码]) VALUES ('超级用户', '');

-- Checkout settings: no discount, no rounding, no voice prompt. Rates 1.
INSERT INTO [消费设置] (
    [结帐取整], [结帐四舍五入], [启用全场打折], [全场打折比率], [启用消费打折],
    [消费打折金额], [消费打折], [会员打折], [非会员打折], [启用消费优惠],
    [消费优惠金额], [优惠金额], [会员优惠], [非会员优惠], [启用消费打折方案],
    [任意打折], [结帐语音提示])
VALUES (0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

-- Member settings: points and the recharge ratio off (one point per 1 unit of
-- money and a ratio of 1 once switched on), birthday list off (7 days ahead).
INSERT INTO [会员设置] ([启用积分], [消费积分], [启用比例], [折对比例], [启用提醒], [生日提醒])
VALUES (0, 1, 0, 1, 0, 7);

-- Technician settings: states not tracked, no automatic rota, no repeat service.
INSERT INTO [技师状态] ([启用状态], [自动排班], [连续服务]) VALUES (0, 0, 0);

-- All-day billing: a stay started before 06:00 counts that day. Leaving after
-- 12:00 adds half a day and after 18:00 a whole day, each with 30 minutes' grace.
-- No switch from hourly to all-day billing by hours (0) or by clock time (00:00:00).
INSERT INTO [全天计费] (
    [全天计费], [半天计费], [一天计费], [宽限时间], [不足一天计费], [小时转全天], [时间转全天])
VALUES ('1899-12-30 06:00:00', '1899-12-30 12:00:00', '1899-12-30 18:00:00', 30, 0, 0,
        '1899-12-30 00:00:00');

-- Text messages after settlements and recharges: both off.
INSERT INTO [短信设置] ([消费短信], [充值短信]) VALUES (0, 0);

-- The venue's name. The company information window fills in the rest.
INSERT INTO [用户信息] ([用户名称], [联系电话], [电子邮箱], [公司网址], [联系地址])
VALUES ('蔚川休闲会所', '', '', '', '');

-- The warehouse of all sales and the default supplier.
INSERT INTO [仓库信息] ([仓库编号], [仓库名称]) VALUES ('000', '主仓库');
INSERT INTO [供货商] ([单位编号], [单位名称], [联系人], [联系电话], [联系地址], [备注])
VALUES ('000', '普通供货商', '', '', '', '');

-- The three system categories. Items of "服务类" are booked with a technician.
INSERT INTO [商品类别] ([商品类别], [是否需要服务生提供服务]) VALUES
    ('基础类', '不需要'),
    ('套票', '不需要'),
    ('服务类', '需要');

-- The system items: the entry ticket and the two bath-fee items that a bath-fee
-- card pays.
INSERT INTO [商品信息] (
    [项目编码], [项目类别], [项目名称], [单位], [单位成本], [计费方式], [预设单价],
    [当前库存], [进货标记], [允许兑换], [兑换积分], [销售总数], [报警库存],
    [免门票], [不打折], [不最低消费])
VALUES
    ('001', '基础类', '门票', '张', 0, '预设单价', 20, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ('002', '基础类', '男宾浴资', '位', 0, '预设单价', 38, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ('003', '基础类', '女宾浴资', '位', 0, '预设单价', 38, 0, 0, 0, 0, 0, 0, 0, 0, 0);

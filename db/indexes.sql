-- The indexes a year of data needs, part of the schema of a new database and
-- added, when missing, to an older file as it is opened (all of them in one
-- transaction). Each statement creates one index and may run again.
--
-- Indexes on a key or look-up column of a base table are partial
-- ("... IS NOT NULL"): an equality look-up uses them, while a select of the
-- column without a condition on it cannot, so it still walks the table and
-- lists its rows in the order they were written. The history and open-bill
-- tables get plain indexes on the columns their statements filter on.
--
-- Each index has one column: rows found by an equal value then come back in
-- the order they were written, as they did before the index.

-- Key look-ups.
CREATE INDEX IF NOT EXISTS [ix_操作人员_操作人员] ON [操作人员] ([操作人员]) WHERE [操作人员] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_工作人员操作权限_操作人员] ON [工作人员操作权限] ([操作人员]) WHERE [操作人员] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_钟点计费_包厢计费类型] ON [钟点计费] ([包厢计费类型]) WHERE [包厢计费类型] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_房间类型_项目名称] ON [房间类型] ([项目名称]) WHERE [项目名称] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_手牌房间_编号] ON [手牌房间] ([编号]) WHERE [编号] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_手牌房间_名称] ON [手牌房间] ([名称]) WHERE [名称] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_商品信息_项目编码] ON [商品信息] ([项目编码]) WHERE [项目编码] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_商品库存_项目编码] ON [商品库存] ([项目编码]) WHERE [项目编码] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_技师_编号] ON [技师] ([编号]) WHERE [编号] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_会员等级_会员等级] ON [会员等级] ([会员等级]) WHERE [会员等级] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_会员信息_会员编号] ON [会员信息] ([会员编号]) WHERE [会员编号] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_会员信息_电话] ON [会员信息] ([电话]) WHERE [电话] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_会员计次信息_会员编号] ON [会员计次信息] ([会员编号]) WHERE [会员编号] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_计次卡信息_卡编号] ON [计次卡信息] ([卡编号]) WHERE [卡编号] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_成本分析_项目编码] ON [成本分析] ([项目编码]) WHERE [项目编码] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_员工提成汇总_技师编号] ON [员工提成汇总] ([技师编号]) WHERE [技师编号] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_月营业报表_结算日期] ON [月营业报表] ([结算日期]) WHERE [结算日期] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_商品消费汇总_消费项目] ON [商品消费汇总] ([消费项目]) WHERE [消费项目] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_预订包间_房间编号] ON [预订包间] ([房间编号]) WHERE [房间编号] IS NOT NULL;
CREATE INDEX IF NOT EXISTS [ix_费用收入汇总_项目名称] ON [费用收入汇总] ([项目名称]) WHERE [项目名称] IS NOT NULL;

-- Open bills: a click on a wristband, the lines of a bill, a room's line.
CREATE INDEX IF NOT EXISTS [ix_顾客开单_手牌号] ON [顾客开单] ([手牌号]);
CREATE INDEX IF NOT EXISTS [ix_顾客开单_帐单号] ON [顾客开单] ([帐单号]);
CREATE INDEX IF NOT EXISTS [ix_顾客消费_帐单号] ON [顾客消费] ([帐单号]);
CREATE INDEX IF NOT EXISTS [ix_顾客消费_手牌号] ON [顾客消费] ([手牌号]);
CREATE INDEX IF NOT EXISTS [ix_顾客消费_消费项目] ON [顾客消费] ([消费项目]);

-- Settled history: the reports by day, a member's bills, the credit bills.
CREATE INDEX IF NOT EXISTS [ix_结帐单_收款时间] ON [结帐单] ([收款时间]);
CREATE INDEX IF NOT EXISTS [ix_结帐单_会员编号] ON [结帐单] ([会员编号]);
CREATE INDEX IF NOT EXISTS [ix_结帐单_挂帐] ON [结帐单] ([会员编号]) WHERE [结帐状态] = '挂帐';
-- The handover log: the latest handover starts the shift.
CREATE INDEX IF NOT EXISTS [ix_交班信息_交班时间] ON [交班信息] ([交班时间]);
-- The takings of the first shift ever, every bill since 2010, read from the
-- index alone. Partial on a fixed term that only that statement names, so no
-- other statement can use it and none changes its order.
CREATE INDEX IF NOT EXISTS [ix_结帐单_首班收款] ON [结帐单] ([收款时间], [现金], [储值卡], [代金券], [银行卡], [签单/抹零], [微信], [支付宝]) WHERE [收款时间] > '2010-01-01 00:00:00';
CREATE INDEX IF NOT EXISTS [ix_结帐清单_入帐时间] ON [结帐清单] ([入帐时间]);
CREATE INDEX IF NOT EXISTS [ix_结帐清单_消费结束时间] ON [结帐清单] ([消费结束时间]);
CREATE INDEX IF NOT EXISTS [ix_员工提成_服务时间] ON [员工提成] ([服务时间]);
CREATE INDEX IF NOT EXISTS [ix_员工提成_技师编号] ON [员工提成] ([技师编号]);
-- A bill's commission rows: the bill merge and the wristband swap find them by bill.
CREATE INDEX IF NOT EXISTS [ix_员工提成_帐单号] ON [员工提成] ([帐单号]);

-- Member, finance and stock history by day and by member or document.
CREATE INDEX IF NOT EXISTS [ix_会员充值_充值时间] ON [会员充值] ([充值时间]);
CREATE INDEX IF NOT EXISTS [ix_会员充值_会员编号] ON [会员充值] ([会员编号]);
CREATE INDEX IF NOT EXISTS [ix_会员转帐_转帐时间] ON [会员转帐] ([转帐时间]);
CREATE INDEX IF NOT EXISTS [ix_会员转帐_会员编号] ON [会员转帐] ([会员编号]);
CREATE INDEX IF NOT EXISTS [ix_会员计次充值_充值时间] ON [会员计次充值] ([充值时间]);
CREATE INDEX IF NOT EXISTS [ix_会员计次充值_会员编号] ON [会员计次充值] ([会员编号]);
CREATE INDEX IF NOT EXISTS [ix_兑换商品记录_兑换时间] ON [兑换商品记录] ([兑换时间]);
-- A member's redemptions: the member delete and the card replacement.
CREATE INDEX IF NOT EXISTS [ix_兑换商品记录_会员编号] ON [兑换商品记录] ([会员编号]);
CREATE INDEX IF NOT EXISTS [ix_费用收入_日期] ON [费用收入] ([日期]);
CREATE INDEX IF NOT EXISTS [ix_单据汇总_日期] ON [单据汇总] ([日期]);
CREATE INDEX IF NOT EXISTS [ix_单据汇总_单位名称] ON [单据汇总] ([单位名称]);
CREATE INDEX IF NOT EXISTS [ix_单据汇总_单号] ON [单据汇总] ([单号]);
CREATE INDEX IF NOT EXISTS [ix_单据明细_货单编号] ON [单据明细] ([货单编号]);
CREATE INDEX IF NOT EXISTS [ix_单据明细_时间] ON [单据明细] ([时间]);
-- The departed guests by the time they arrived.
CREATE INDEX IF NOT EXISTS [ix_结帐单_进店时间] ON [结帐单] ([进店时间]);

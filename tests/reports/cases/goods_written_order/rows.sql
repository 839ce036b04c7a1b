-- Lines of one item under two spellings, written in one order and booked in
-- the other, with quantities of seven decimals.
insert into [结帐清单] ([帐单号],[项目编码],[消费项目],[项目单价],[打折比例],[消费数量],[应收金额],[入帐时间]) values
 ('ZD1','101','Tea',3,1,0.3333333,1,'2024-03-15 12:00:00'),
 ('ZD1','101','tea',3,1,0.3333333,1,'2024-03-15 11:00:00'),
 ('ZD1','101','TEA',3,1,0.3333333,1,'2024-03-15 10:00:00');

-- A technician's rows written in one order and served in the other, named
-- differently on each, and commissions whose total rounded after each
-- addition depends on their order.
insert into [员工提成] ([技师编号],[技师姓名],[服务项目],[提成比例],[数量],[消费金额],[打折比例],[提成类型],[提成类别],[服务时间]) values
 ('02','赵敏','修脚',0.5,1,0,1,'轮单',1,'2024-03-15 09:00:00'),
 ('01','王小丽','足浴',0.125,1,0,1,'轮单',1,'2024-03-15 12:00:00'),
 ('01','王丽','足浴',0.01,1,0,1,'轮单',1,'2024-03-15 11:00:00');

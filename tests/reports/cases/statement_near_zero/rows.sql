-- Income entries of one type that cancel in doubles to -2.8e-17, and one
-- sale whose cost and takings leave a profit of a hair below zero.
insert into [收入项目] ([类型名称],[附加说明]) values ('场地出租','');
insert into [费用收入] ([日期],[项目名称],[项目类型],[金额],[经办人],[操作员],[备注]) values
 ('2024-03-15 00:00:00','场地出租','收入',0.3,'老张','超级用户',''),
 ('2024-03-15 00:00:00','场地出租','收入',-0.1,'老张','超级用户',''),
 ('2024-03-15 00:00:00','场地出租','收入',-0.2,'老张','超级用户','');

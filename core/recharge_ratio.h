#pragma once

// The conversion ratio of a stored-value recharge, for the members' recharge
// window and the settlement's recharge detour alike: [会员设置].[折对比例]
// when [启用比例] is on, else 1.
double RechargeRatio();

/*
 * Decides whether the logged-in operator may run a guarded function, and words the refusal when
 * not. A fixed catalogue ties each function name to its refusal text; the same name is the key of
 * the operator's row in the database. CheckOperatorRight takes the operator from
 * CurrentOperatorName, lets the super user through, asks ReadRight for anyone else and shows the
 * text from RefusalText on a refusal. The catalogue is constant, while the query that reads the
 * rights belongs to the data module and is reused from one check to the next.
 */
#include "core/operator_rights.h"

#include <QtGlobal>
#include <utility>
#include <vector>

#include "core/current_operator.h"
#include "core/sentinels.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/ui/prompt.h"

namespace {

// The name serves as lookup key here and as the value bound to "gnmc" in ReadRight, so it has to
// be spelt exactly as in the rights table.
struct RightEntry {
    QString name;
    QString refusalText;
};

// One fixed text per function. The texts are not all of one shape (some end
// without "操作", and "操作权限" reads differently), so each is written out.
const std::vector<RightEntry>& RightEntries() {
    // Built once, on the first call, and never changed afterwards. That lets FindEntry hand out
    // pointers into it that stay valid.
    static const std::vector<RightEntry> entries = {
        {QStringLiteral("顾客开单"), QStringLiteral("对不起，您无权进行顾客开单操作！")},
        {QStringLiteral("手牌状态"), QStringLiteral("对不起，您无权进行手牌状态操作！")},
        {QStringLiteral("预订管理"), QStringLiteral("对不起，您无权进行预订管理！")},
        {QStringLiteral("宾客结帐"), QStringLiteral("对不起，您无权进行宾客结帐操作！")},
        {QStringLiteral("更换房间"), QStringLiteral("对不起，您无权进行更换房间操作！")},
        {QStringLiteral("修改登记"), QStringLiteral("对不起，您无权进行修改登记操作！")},
        {QStringLiteral("代金券管理"), QStringLiteral("对不起，您无权进行代金券管理！")},
        {QStringLiteral("合并帐单"), QStringLiteral("对不起，您无权进行合并帐单操作！")},
        {QStringLiteral("已挂帐单结帐"), QStringLiteral("对不起，您无权进行已挂帐单结帐操作！")},
        {QStringLiteral("技师管理"), QStringLiteral("对不起，您无权进行技师管理！")},
        {QStringLiteral("系统设置"), QStringLiteral("对不起，您无权进行系统设置！")},
        {QStringLiteral("操作权限"), QStringLiteral("对不起，您无权进行操作权限设置！")},
        {QStringLiteral("数据备份"), QStringLiteral("对不起，您无权进行数据备份操作！")},
        {QStringLiteral("数据恢复"), QStringLiteral("对不起，您无权进行数据恢复操作！")},
        {QStringLiteral("数据压缩"), QStringLiteral("对不起，您无权进行数据压缩操作！")},
        {QStringLiteral("数据清理"), QStringLiteral("对不起，您无权进行数据清理操作！")},
        {QStringLiteral("财务管理"), QStringLiteral("对不起，您无权进行财务管理操作！")},
        {QStringLiteral("超市销售"), QStringLiteral("对不起，您无权进行超市销售操作！")},
        {QStringLiteral("添加会员"), QStringLiteral("对不起，您无权进行添加会员操作！")},
        {QStringLiteral("修改会员"), QStringLiteral("对不起，您无权进行修改会员操作！")},
        {QStringLiteral("删除会员"), QStringLiteral("对不起，您无权进行删除会员操作！")},
        {QStringLiteral("会员充值"), QStringLiteral("对不起，您无权进行会员充值操作！")},
        {QStringLiteral("会员转帐"), QStringLiteral("对不起，您无权进行会员转帐操作！")},
        {QStringLiteral("兑换商品"), QStringLiteral("对不起，您无权进行兑换商品操作！")},
        {QStringLiteral("改密码"), QStringLiteral("对不起，您无权进行改密码操作！")},
        {QStringLiteral("会员补卡"), QStringLiteral("对不起，您无权进行会员补卡操作！")},
        {QStringLiteral("来宾信息查询"), QStringLiteral("对不起，您无权进行来宾信息查询操作！")},
        {QStringLiteral("收银明细查询"), QStringLiteral("对不起，您无权进行收银明细查询操作！")},
        {QStringLiteral("宾客消费明细"), QStringLiteral("对不起，您无权进行宾客消费明细操作！")},
        {QStringLiteral("结帐单查询"), QStringLiteral("对不起，您无权进行结帐单查询操作！")},
        {QStringLiteral("服务生提成查询"),
         QStringLiteral("对不起，您无权进行服务生提成查询操作！")},
        {QStringLiteral("挂帐单查询"), QStringLiteral("对不起，您无权进行挂帐单查询操作！")},
        {QStringLiteral("商品消费统计"), QStringLiteral("对不起，您无权进行商品消费统计操作！")},
        {QStringLiteral("营业报表"), QStringLiteral("对不起，您无权进行营业报表操作！")},
        {QStringLiteral("采购进货"), QStringLiteral("对不起，您无权进行采购进货操作！")},
        {QStringLiteral("采购退货"), QStringLiteral("对不起，您无权进行采购退货操作！")},
        {QStringLiteral("库存调拨"), QStringLiteral("对不起，您无权进行库存调拨操作！")},
        {QStringLiteral("报损报溢"), QStringLiteral("对不起，您无权进行报损报溢操作！")},
        {QStringLiteral("单据查询"), QStringLiteral("对不起，您无权进行单据查询操作！")},
        {QStringLiteral("库存查询"), QStringLiteral("对不起，您无权进行库存查询操作！")},
        {QStringLiteral("成本分析"), QStringLiteral("对不起，您无权进行成本分析操作！")},
        {QStringLiteral("库存报警"), QStringLiteral("对不起，您无权进行库存报警操作！")},
        {QStringLiteral("商品设置"), QStringLiteral("对不起，您无权进行商品设置操作！")},
        {QStringLiteral("供货商信息"), QStringLiteral("对不起，您无权进行供货商信息操作！")},
        {QStringLiteral("仓库设置"), QStringLiteral("对不起，您无权进行仓库设置操作！")},
    };
    return entries;
}

// Compares the names exactly, so a different spelling such as "账" for "帐" finds nothing and gives
// nullptr. The pointer belongs to the catalogue and must not be deleted.
const RightEntry* FindEntry(const QString& rightsName) {
    for (const RightEntry& e : RightEntries()) {
        if (e.name == rightsName) return &e;
    }
    return nullptr;
}

bool ReadRight(const QString& operatorName, const QString& rightsName) {
    Query& q = vexmorDMForm->ADOQ_findgzqx;
    // The query is left open when this function returns, so the previous check's result may still
    // be there. It is closed first so that open() runs again with the operator and function bound
    // below.
    if (q.isOpen()) q.close();
    q.bindText(QStringLiteral("czry"), operatorName);
    q.bindText(QStringLiteral("gnmc"), rightsName);
    q.open();
    // An operator without a row for the function is refused, just like one whose row says no.
    if (q.recordCount() == 0) return false;
    // Should there be several rows for the same operator and function, the first one decides.
    q.first();
    return q.field(QStringLiteral("操作权限")).asBool();
}

}  // namespace

bool IsKnownRightName(const QString& rightsName) { return FindEntry(rightsName) != nullptr; }

QString RefusalText(const QString& rightsName) {
    // The catalogue goes first because its texts can't all be composed. "预订管理" gives
    // "对不起，您无权进行预订管理！", where the common form below would end in "预订管理操作！".
    if (const RightEntry* e = FindEntry(rightsName)) return e->refusalText;
    return QStringLiteral("对不起，您无权进行") + rightsName + QStringLiteral("操作！");
}

QStringList OperatorRightNames() {
    QStringList names;
    for (const RightEntry& e : RightEntries()) names << e.name;
    return names;
}

bool CheckOperatorRight(const QString& rightsName) {
    // Stands before the super user test, so in a debug build a misspelt name is noticed even when
    // the super user is logged in.
    Q_ASSERT_X(IsKnownRightName(rightsName), "CheckOperatorRight",
               "the function name is not in the rights catalogue");
    const QString operatorName = CurrentOperatorName();
    // Needs no rows in the rights table, so the super user gets in even when that table is empty.
    if (operatorName == SuperUserName) return true;
    if (ReadRight(operatorName, rightsName)) return true;
    ShowPrompt(RefusalText(rightsName), PromptKind::Error);
    return false;
}

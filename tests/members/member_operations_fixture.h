#pragma once
// The members' recharge, transfer and redemption windows over a test
// database, with a console for the SMS state, the recording seams, a fixed
// clock and a recorder of previews.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "db/data_module.h"
#include "members/member_recharge.h"
#include "members/members_windows.h"
#include "platform/data/query.h"
#include "platform/report/report_preview.h"
#include "platform/ui/money_edit.h"
#include "support/database_fixture.h"
#include "support/loopback_http_server.h"
#include "support/table_rows.h"
#include "support/window_controls.h"
#include "support/window_seams.h"
#include "support/window_set_fixture.h"

namespace membertest {

using test_rows::Columns;
using test_rows::InsertRow;

inline const QDateTime kNow(QDate(2024, 3, 15), QTime(10, 30, 0));

class MemberOperationsFixture : public WindowSetFixture<MembersWindows> {
  protected:
    void SetUp() override {
        WindowSetFixture::SetUp();
        SetCurrentOperatorName(QStringLiteral("收银员甲"));
        console->SmsOnRecharge = false;
        console->SmsLoginState = QStringLiteral("未登录");
    }

    // The stored-value recharge checks its right at "确定" (the till's detour
    // opens it without the member window's check): the cashier holds it.
    void grantRechargeRight() {
        test_rows::GiveRight(db(), {.operatorName = "收银员甲",
                                    .category = std::nullopt,
                                    .right = QStringLiteral("会员充值")});
    }
    RechargeWindows recharges() {
        return {windows->HyczForm.get(), windows->YzkczForm.get(), windows->JckczForm.get()};
    }

    // The recharge text switched on, the console logged in to the gateway.
    void loggedInGateway(const LoopbackHttpServer& server) {
        console->SmsOnRecharge = true;
        console->SmsLoginState = QStringLiteral("已登录");
        console->SmsGatewayUrl = QString::fromLatin1(server.url());
        console->SmsAccount = QStringLiteral("acc");
        console->SmsPassword = QStringLiteral("pw");
        console->SmsSignature = QStringLiteral("蔚川软件");
        console->SmsRemaining = QStringLiteral("9");
    }
    void setRatio(bool on, double ratio) {
        execute(QStringLiteral("update [会员设置] set [启用比例]=%1,[折对比例]=%2")
                    .arg(on ? 1 : 0)
                    .arg(ratio));
    }

    qint64 count(const QString& table) {
        return scalar(QStringLiteral("select count(*) from [%1]").arg(table)).toLongLong();
    }
    QVariant memberValue(const QString& number, const QString& column) {
        return scalar(QStringLiteral("select [%1] from [会员信息] where [会员编号]='%2'")
                          .arg(column, number));
    }
    // What every money record leaves behind, to compare before and after.
    QStringList snapshot() {
        QStringList s;
        for (const char* t : {"会员充值", "会员计次充值", "结帐单", "结帐单号", "会员转帐",
                              "兑换商品记录", "商品库存"})
            s << QString::number(count(QString::fromUtf8(t)));
        s << scalar(
                 "select group_concat([会员编号]||':'||[储值卡余额]||':'||[当前积分],',') "
                 "from [会员信息]")
                 .toString();
        s << scalar(
                 "select group_concat([当前可用次数]||'/'||[最后一次充值次数]) from "
                 "[会员计次信息]")
                 .toString();
        s << scalar("select group_concat([当前库存]) from [商品信息]").toString();
        return s;
    }
};

}  // namespace membertest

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
#include "members/members_windows.h"
#include "platform/data/query.h"
#include "platform/report/report_preview.h"
#include "platform/ui/money_edit.h"
#include "support/bill_rows.h"
#include "support/database_fixture.h"
#include "support/loopback_http_server.h"
#include "support/window_controls.h"
#include "support/window_seams.h"
#include "support/window_set_fixture.h"

namespace membertest {

using billrows::Columns;
using billrows::InsertRow;

inline const QDateTime kNow(QDate(2024, 3, 15), QTime(10, 30, 0));

class MemberOperationsFixture : public WindowSetFixture<MembersWindows> {
  protected:
    void SetUp() override {
        WindowSetFixture::SetUp();
        SetCurrentOperatorName(QStringLiteral("收银员甲"));
        console->SmsOnRecharge = false;
        console->SmsLoginState = QStringLiteral("未登录");
    }

    // Gives the cashier "收银员甲" a right (the stored-value recharge checks
    // "会员充值" at "确定", whichever way it was opened).
    void grantRight(const QString& right) {
        InsertRow(db(), QStringLiteral("工作人员操作权限"),
                  {{QStringLiteral("操作人员"), QStringLiteral("收银员甲")},
                   {QStringLiteral("系统功能名称"), right},
                   {QStringLiteral("操作权限"), 1}});
    }
    // A member of a card type with its balance, points and phone.
    void addMember(const QString& number, const QString& name, const QString& card,
                   double balance = 0, qint64 points = 0, const QString& phone = {},
                   const QString& password = {}) {
        InsertRow(db(), QStringLiteral("会员信息"),
                  {{QStringLiteral("会员编号"), number},
                   {QStringLiteral("会员姓名"), name},
                   {QStringLiteral("会员卡类型"), card},
                   {QStringLiteral("储值卡余额"), balance},
                   {QStringLiteral("当前积分"), points},
                   {QStringLiteral("电话"), phone},
                   {QStringLiteral("密码"), password},
                   {QStringLiteral("当前状态"), QStringLiteral("可用")}});
    }
    // A count-card type worth `value` per count with item rows for a member.
    void addCountType(const QString& name, double value) {
        InsertRow(
            db(), QStringLiteral("计次卡类型"),
            {{QStringLiteral("卡名称"), name}, {QStringLiteral("单次刷卡对应的储值金额"), value}});
    }
    void addCountItem(const QString& member, const QString& code, const QString& item,
                      qint64 left = 0) {
        InsertRow(db(), QStringLiteral("会员计次信息"),
                  {{QStringLiteral("会员编号"), member},
                   {QStringLiteral("项目编号"), code},
                   {QStringLiteral("充值项目"), item},
                   {QStringLiteral("当前可用次数"), left}});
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

    template <class T>
    static T* in(QWidget* w, const char* name) {
        return FindOwnControl<T>(w, QString::fromLatin1(name));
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

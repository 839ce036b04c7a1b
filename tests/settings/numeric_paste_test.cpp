/*
 * Checks with one table that numeric edits across the settings windows refuse a pasted text that
 * does not fit. A row gives a label, a window made for that row, the name of the edit inside it
 * and the message expected; the table goes to ExpectUnfitPastesRefused together with the fixture's
 * prompts, where the messages are read. Two shared texts cover most of the rows, one for numbers
 * and one for amounts. A window with several numeric edits has a row for each one listed.
 */
#include <gtest/gtest.h>

#include <QCheckBox>

#include "platform/ui/numeric_text.h"
#include "settings/billing_type_dialog.h"
#include "settings/commission_rules_dialog.h"
#include "settings/count_card_type_dialog.h"
#include "settings/discount_scheme_dialog.h"
#include "settings/goods_item_dialog.h"
#include "settings/member_level_dialog.h"
#include "settings/member_settings_page.h"
#include "settings/settings_window.h"
#include "settings/shift_handover.h"
#include "settings/ticket_package_dialog.h"
#include "settings/unit_batch_dialog.h"
#include "settings/unit_type_dialog.h"
#include "support/operator_paste.h"

namespace {

using NumericPasteTest = NumericPasteFixture;

// Every numeric edit of the settings windows refuses, whole, a paste that
// does not fit, with the message its window gives a value it cannot take.
TEST_F(NumericPasteTest, EveryNumericEditRefusesAPasteThatDoesNotFit) {
    // The stock alarm and the two commission edits have messages of their own, which name the
    // value at fault. They are written out here, so a change of wording in the windows has to be
    // made here too.
    const QString alarm = QStringLiteral("报警库存必须是有效的数字！");
    const QString commission = QStringLiteral("提成数值必须是有效的数字！");
    // The test knows just the edits listed, so a new numeric edit needs a row of its own. Edits
    // are found by control name, and a renamed control must be renamed here as well. The message
    // follows the meaning of the value and not the kind of control: in TxtszForm the plain edits
    // "Edit5", "Edit7" and "Edit8" hold amounts and expect kNotAnAmountText, while "Edit4" and
    // "Edit6" hold rates and expect kNotANumberText. The spin edits count as numbers.
    ExpectUnfitPastesRefused(
        prompts,
        {
            {"商品设置 alarm", MakeWindow<TspszForm>(), "Edit4", alarm},
            {"商品设置 points", MakeWindow<TspszForm>(), "Edit5", kNotANumberText},
            {"商品设置 cost", MakeWindow<TspszForm>(), "CurrencyEdit1", kNotAnAmountText},
            {"商品设置 price", MakeWindow<TspszForm>(), "CurrencyEdit2", kNotAnAmountText},
            {"批量添加 first", MakeWindow<TplspfjForm>(), "Edit1", kNotANumberText},
            {"批量添加 last", MakeWindow<TplspfjForm>(), "Edit2", kNotANumberText},
            {"房间类型 capacity", MakeWindow<TfjlxForm>(), "Edit2", kNotANumberText},
            {"房间类型 minimum", MakeWindow<TfjlxForm>(), "CurrencyEdit1", kNotAnAmountText},
            {"房间类型 day price", MakeWindow<TfjlxForm>(), "CurrencyEdit2", kNotAnAmountText},
            {"房间类型 extra guest", MakeWindow<TfjlxForm>(), "CurrencyEdit3", kNotAnAmountText},
            {"优惠方案 rate", MakeWindow<TyhfaForm>(), "Edit3", kNotANumberText},
            {"优惠方案 amount", MakeWindow<TyhfaForm>(), "CurrencyEdit1", kNotAnAmountText},
            {"消费设置 whole-bill rate", MakeWindow<TxtszForm>(), "Edit4", kNotANumberText},
            {"消费设置 threshold", MakeWindow<TxtszForm>(), "Edit5", kNotAnAmountText},
            {"消费设置 threshold rate", MakeWindow<TxtszForm>(), "Edit6", kNotANumberText},
            {"消费设置 reduction threshold", MakeWindow<TxtszForm>(), "Edit7", kNotAnAmountText},
            {"消费设置 reduction", MakeWindow<TxtszForm>(), "Edit8", kNotAnAmountText},
            {"全天计费 grace", MakeWindow<TxtszForm>(), "RxSpinEdit1", kNotANumberText},
            {"全天计费 hours", MakeWindow<TxtszForm>(), "RxSpinEdit2", kNotANumberText},
            {"会员设置 amount per point", MakeWindow<MemberSettingsPage>(), "Edit2",
             kNotANumberText},
            {"会员设置 ratio", MakeWindow<MemberSettingsPage>(), "Edit3", kNotANumberText},
            {"会员设置 days", MakeWindow<MemberSettingsPage>(), "Edit9", kNotANumberText},
            {"提成设置 rotation", MakeWindow<TtcszForm>(), "Edit1", commission},
            {"提成设置 request", MakeWindow<TtcszForm>(), "Edit2", commission},
            {"计费方式 minutes 1", MakeWindow<TjflxForm>(), "Edit1", kNotANumberText},
            {"计费方式 minutes 2", MakeWindow<TjflxForm>(), "Edit2", kNotANumberText},
            {"计费方式 unit", MakeWindow<TjflxForm>(), "Edit4", kNotANumberText},
            {"计费方式 slice", MakeWindow<TjflxForm>(), "Edit5", kNotANumberText},
            {"计费方式 fee 1", MakeWindow<TjflxForm>(), "CurrencyEdit1", kNotAnAmountText},
            {"计费方式 fee 2", MakeWindow<TjflxForm>(), "CurrencyEdit2", kNotAnAmountText},
            {"计费方式 unit price", MakeWindow<TjflxForm>(), "CurrencyEdit3", kNotAnAmountText},
            {"计费方式 cap", MakeWindow<TjflxForm>(), "CurrencyEdit4", kNotAnAmountText},
            {"会员等级 points", MakeWindow<ThydjForm>(), "Edit2", kNotANumberText},
            {"会员等级 goods rate", MakeWindow<ThydjForm>(), "Edit3", kNotANumberText},
            {"会员等级 room rate", MakeWindow<ThydjForm>(), "Edit4", kNotANumberText},
            {"会员等级 uses", MakeWindow<ThydjForm>(), "RxSpinEdit1", kNotANumberText},
            {"交班 handed up", MakeWindow<ThbdlForm>(), "CurrencyEdit1", kNotAnAmountText},
            {"交班 handed down", MakeWindow<ThbdlForm>(), "CurrencyEdit2", kNotAnAmountText},
            {"套票 price", MakeWindow<TtpszForm>(), "CurrencyEdit1", kNotAnAmountText},
            {"计次卡 value", MakeWindow<TjckszForm>(), "CurrencyEdit1", kNotAnAmountText},
        });
}

}  // namespace

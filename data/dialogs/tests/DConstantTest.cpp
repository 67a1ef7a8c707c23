// The constant dialogs: the proposed names across both sections, the checks of OK in both
// decimal locales, and "Data.ini" compared byte for byte after a cancelled and a confirmed edit.
#include "DataTestSupport.h"

#include "data/DDataIniFile.h"
#include "data/dialogs/DConstant_Dg.h"
#include "platform/testing/FormFit.h"
#include "platform/text/FormatSettings.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

namespace {

using Constants = TDataTest;

QByteArray dataIni() {
    QFile file(dataIniFileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(Constants, TheProposedNameIsFreeInBothSections) {
    WriteTextConstant("$Text01", "a");
    WriteTextConstant("$Text02", "b");
    EXPECT_EQ(TConstantCore(ckText, {}, {}).Name, "$Text03");
    // A number of that name takes it as well; a free proposed name stays.
    WriteNumericConstant("$Text03", 1.5);
    EXPECT_EQ(TConstantCore(ckText, {}, {}).Name, "$Text04");
    EXPECT_EQ(TConstantCore(ckText, {}, "$text02").Name, "$Text04");
    EXPECT_EQ(TConstantCore(ckNumeric, "0.0", {}).Name, "$Numeric01");
    EXPECT_EQ(TConstantCore(ckText, {}, "$Mine").Name, "$Mine");
    // The constant being edited keeps its own name.
    EXPECT_EQ(TConstantCore(ckText, "a", "$Text01", "$Text01").Name, "$Text01");
}

TEST_F(Constants, OkChecksValueAndName) {
    WriteTextConstant("$Text01", "a");
    TFormatSettings& settings = defaultFormatSettings();
    const QChar kept = settings.DecimalSeparator;
    struct {
        uint8_t Kind;
        const char* Name;
        const char* Value;
        const char* Stored; // the name after OK
        QStringList Messages;
    } const cases[] = {
        {ckText, "abc", "", "$abc", {}},
        {ckText, "$", "", "$", {}},
        {ckText,
         "$a-b",
         "",
         "$a-b",
         {"Name is not Valid. Valid characters are : A..Z, a..z, 0..9"}},
        {ckText, "$TEXT01", "", "$TEXT01", {"Name already exists !"}},
        {ckNumeric, "$n", "x", "$n", {"The value must be a real"}},
        {ckNumeric,
         "a.b",
         "x",
         "$a.b",
         {"The value must be a real",
          "Name is not Valid. Valid characters are : A..Z, a..z, 0..9"}},
    };
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        settings.DecimalSeparator = separator;
        for (const auto& c : cases) {
            // As typed into the boxes.
            TConstantCore core(c.Kind, c.Value, {});
            core.Name = c.Name;
            m_messages.clear();
            EXPECT_EQ(core.Ok(), c.Messages.isEmpty()) << c.Name;
            EXPECT_EQ(core.Name, c.Stored);
            EXPECT_EQ(m_messages.texts(), c.Messages) << c.Name;
        }
        // The locale's own separator makes a real, the other one does not.
        TConstantCore good(ckNumeric, QStringLiteral("2") + separator + QStringLiteral("5"), "$n");
        EXPECT_TRUE(good.Ok());
        TConstantCore wrong(ckNumeric, separator == u'.' ? "2,5" : "2.5", "$n");
        EXPECT_FALSE(wrong.Ok());
        EXPECT_EQ(wrong.Focus, "edValue");
    }
    settings.DecimalSeparator = kept;
}

TEST_F(Constants, AnEditWritesOnlyOnOkAndNeverDeletesFirst) {
    WriteTextConstant("$Text01", "first");
    WriteTextConstant("$Text02", "second");
    WriteNumericConstant("$Rate", 0.5);
    const QByteArray before = dataIni();
    ASSERT_FALSE(before.isEmpty());

    // Cancel: nothing is written.
    QTimer::singleShot(0, [] {
        auto* d = dynamic_cast<TConstantDg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->edName->text(), "$Text02");
        d->edValue->setText("changed");
        d->reject();
    });
    TConstantDg cancelled(nullptr, "second", "$Text02", ckText, "$Text02");
    EXPECT_EQ(cancelled.exec(), QDialog::Rejected);
    EXPECT_EQ(dataIni(), before);

    // OK on a new value under the same name: the one line changes, in place.
    QTimer::singleShot(0, [] {
        auto* d = dynamic_cast<TConstantDg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->edValue->setText("again");
        d->BtnOkClick();
    });
    TConstantDg confirmed(nullptr, "second", "$Text02", ckText, "$Text02");
    ASSERT_EQ(confirmed.exec(), QDialog::Accepted);
    StoreConstant(ckText, "$Text02", confirmed.core().Name, confirmed.core().Value);
    QByteArray expected = before;
    expected.replace("$Text02=second", "$Text02=again");
    EXPECT_EQ(dataIni(), expected);

    // A rename writes the new key, then removes the old one.
    StoreConstant(ckNumeric, "$Rate", "$Ratio", "x");
    QStringList names, values;
    ReadConstants(NumericConstantSection, names, &values);
    EXPECT_EQ(names, QStringList({"$Ratio"}));
    EXPECT_EQ(values, QStringList({"0"}));
}

TEST_F(Constants, TheFormsStayWholeWithALargerFont) {
    vantu::testing::ScopedFontScale scale(1.25);
    TConstantDg constant(nullptr, "0.0", {}, ckNumeric);
    EXPECT_EQ(constant.windowTitle(), "Numeric Constant");
    EXPECT_EQ(vantu::testing::cutTexts(constant).join(u'\n').toStdString(), "");
    TConstantType_DG type;
    EXPECT_TRUE(type.TextChosen());
    EXPECT_EQ(vantu::testing::cutTexts(type).join(u'\n').toStdString(), "");
}

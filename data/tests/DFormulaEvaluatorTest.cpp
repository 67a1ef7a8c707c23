// Formula fields computed by the formula evaluator plug-in of the program folder.
#include "DataTestSupport.h"

#include "data/DEvaluatorLib.h"
#include "data/DFieldCalculated.h"
#include "data/DFieldInputStandard.h"
#include "platform/testing/Files.h"

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

TEST_F(TDataTest, FormulasOnTheEvaluatorPlugin) {
    vantu::testing::writeFile(m_home.filePath("Data.ini"),
                              "[Text Constant]\r\nShop=Morvi\r\n[Numeric Constant]\r\nRate=3\r\n");
    TFakeRequest request;
    TFieldInputStandard qty;
    qty.Name = "Qty";
    qty.CaractType = tfistdNumeric;
    qty.Value = "14";
    TFieldInputStandard item;
    item.Name = "Item";
    item.Value = "Bolt";
    TFieldCalculated total;
    total.Name = "Total";
    total.List = {"qty * Rate"};
    total.Suffix = " pcs";
    TFieldCalculated label;
    label.Name = "Label";
    label.List = {"Concat(Shop, '-', Item)"};
    for (TField_Gen* f : std::initializer_list<TField_Gen*>{&qty, &item, &total, &label}) {
        f->setRequest(&request);
        request.Known.Add(f);
    }
    QString text;
    total.GetValue(1, text);
    EXPECT_EQ(text, "42 pcs");
    label.GetValue(1, text);
    EXPECT_EQ(text, "Morvi-Bolt");
    QStringList names;
    total.IdentifyNames(names);
    EXPECT_EQ(names, (QStringList{"qty", "Rate"}));

    TFieldCalculated broken;
    broken.Name = "Broken";
    broken.List = {"qty *"};
    broken.DefaultValue = "0";
    broken.setRequest(&request);
    request.Known.Add(&broken);
    broken.GetValue(1, text);
    EXPECT_EQ(text, "0");
    const auto log = errorLogEntries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0]["Info"].startsWith("Formula Error: Broken: "))
        << log[0]["Info"].toStdString();
    EXPECT_GT(log[0]["Info"].size(), QString("Formula Error: Broken: ").size());
}

// A print run holds one evaluator for all its labels, which parses each formula once: a formula
// that cannot be parsed prints its default and is logged with the same reason on every label,
// while the formula beside it follows each label's value.
TEST_F(TDataTest, AFormulaThatCannotBeParsedFailsOnEveryLabelOfARun) {
    TFakeRequest request;
    TFieldInputStandard qty;
    qty.Name = "Qty";
    qty.CaractType = tfistdNumeric;
    TFieldCalculated twice;
    twice.Name = "Twice";
    twice.List = {"Qty * 2"};
    TFieldCalculated broken;
    broken.Name = "Broken";
    broken.List = {"Qty *"};
    broken.DefaultValue = "none";
    for (TField_Gen* f : std::initializer_list<TField_Gen*>{&qty, &twice, &broken}) {
        f->setRequest(&request);
        request.Known.Add(f);
    }
    AcquireSharedEvaluator();
    QStringList printed;
    for (const char* value : {"4", "7", "12"}) {
        qty.Value = value;
        QString text;
        twice.GetValue(1, text);
        printed << text;
        broken.GetValue(1, text);
        printed << text;
    }
    ReleaseSharedEvaluator();
    EXPECT_EQ(printed, (QStringList{"8", "none", "14", "none", "24", "none"}));
    const auto log = errorLogEntries();
    ASSERT_EQ(log.size(), 3);
    for (const auto& entry : log)
        EXPECT_EQ(entry["Info"], "Formula Error: Broken: Syntax error");
}

// A formula names variables of any script as they are named: the field finds them and the
// evaluator computes with their values.
TEST_F(TDataTest, AFormulaNamesVariablesOfAnyScript) {
    TFakeRequest request;
    TFieldInputStandard ilosc;
    ilosc.Name = QString::fromUtf8("Ilość");
    ilosc.CaractType = tfistdNumeric;
    ilosc.Value = "3";
    TFieldInputStandard count;
    count.Name = QString::fromUtf8("數量");
    count.CaractType = tfistdNumeric;
    count.Value = "4";
    TFieldCalculated total;
    total.Name = QString::fromUtf8("Razem");
    total.List = {QString::fromUtf8("Ilość * 數量 + 1")};
    for (TField_Gen* f : std::initializer_list<TField_Gen*>{&ilosc, &count, &total}) {
        f->setRequest(&request);
        request.Known.Add(f);
    }
    QString text;
    total.GetValue(1, text);
    EXPECT_EQ(text, "13");
    TListField referenced;
    total.GetReferencedFields(referenced);
    ASSERT_EQ(referenced.Count(), 2);
    EXPECT_EQ(referenced[0], &ilosc);
    EXPECT_EQ(referenced[1], &count);
    EXPECT_TRUE(errorLogEntries().isEmpty());
}

// Formula fields computed by the formula evaluator plug-in of the program folder.
#include "DataTestSupport.h"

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

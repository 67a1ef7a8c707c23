// The 18 models by display name: identity, family, limits, units and line size, the letters
// emptied after every label, the plug-in's kind, unknown names, and a job on every model.
#include "EplTest.h"

#include "drivers/epl/MarkSequence.h"

using namespace vantu;
using namespace vantu::epl;
using namespace vantu::epl::testing;

using EplModels = EplTest;

// Checks the table of printer models against fixed expectations, then the behaviour that depends
// on the model chosen. Identity and limits are read from a model obtained by display name through
// jobModel, whole jobs go through runJob, and the answers given to the host come from a driver
// made by newDriver. Settings such as the work mode are stored before the model or driver is
// created, and the tests keep to that order. Most checks sit in loops over rows, so failure
// messages carry the model name where the row would otherwise be unclear.
TEST_F(EplModels, EveryDisplayNameBuildsItsModel) {
    // Rows stand in the same order as eplModels(), because the loop below pairs the two by index.
    // A model added in the middle of that table needs its row at the same place here.
    const struct {
        const char* Name;
        const char* Key;
        const char* File;
        const char* FamilyCode;
        int32_t Group;
        int32_t Resolution;
        // Dots per millimetre, rounded from the resolution: 203 / 25.4 is 7.99 and gives 8.0, 300
        // / 25.4 is 11.81 and gives 11.8, 306 / 25.4 is 12.05 and gives 12.0.
        double Units;
        int32_t Width;
        int32_t Length;
        // Differs from Length on the Orion alone, 559 against 279.
        int32_t Second;
        // Exceeds Second on the three QB models and the Strata; on the QB-450 it is 996 against
        // 297.
        int32_t Expanded;
        // Follows the model, not the resolution class in its name: the 300 dpi TLP models keep
        // 552, while the QB-450 and QB-485 have 828.
        int32_t LineSize;
        TSequenceVariant Sequence;
    } cases[] = {
        {"Companion+ (200 dpi)", "COMPP", "COMPP.Ini", "LP", 40, 203, 8.0, 78, 127, 127, 127, 552,
         TSequenceVariant::Companion},
        {"P-2242 (200 dpi)", "P2242", "P2242.Ini", "LP", 20, 203, 8.0, 104, 533, 533, 533, 552,
         TSequenceVariant::Base},
        {"Orion (200 dpi)", "Orion", "Orion.Ini", "LP", 20, 203, 8.0, 104, 279, 559, 559, 552,
         TSequenceVariant::Base},
        {"TLP 2046 (200 dpi)", "TLP2046", "TLP2046.ini", "TLP", 10, 203, 8.0, 104, 533, 533, 533,
         552, TSequenceVariant::TLP2046},
        {"TLP 2242 (200 dpi)", "TLP2242", "TLP2242.Ini", "TLP", 10, 203, 8.0, 104, 533, 533, 533,
         552, TSequenceVariant::Base},
        {"TLP 2642 (200 dpi)", "TLP2642", "TLP2642.ini", "TLP", 10, 203, 8.0, 104, 533, 533, 533,
         552, TSequenceVariant::TLP},
        {"TLP 2722 (200 dpi)", "TLP2722", "TLP2722.ini", "TLP", 10, 203, 8.0, 104, 533, 533, 533,
         552, TSequenceVariant::TLP},
        {"TLP 2824 (200 dpi)", "TLP2824", "TLP2824.ini", "TLP", 10, 203, 8.0, 54, 558, 558, 558,
         552, TSequenceVariant::TLP},
        {"TLP 2742 (200 dpi)", "TLP2742", "TLP2742.ini", "TLP", 10, 203, 8.0, 104, 533, 533, 533,
         552, TSequenceVariant::TLP},
        {"TLP 2844 (200 dpi)", "TLP2844", "TLP2844.ini", "TLP", 10, 203, 8.0, 104, 558, 558, 558,
         552, TSequenceVariant::TLP},
        {"TLP 2746 (200 dpi)", "TLP2746", "TLP2746.ini", "TLP", 10, 203, 8.0, 104, 533, 533, 533,
         552, TSequenceVariant::TLP2046},
        {"TLP 3642 (300 dpi)", "TLP3642", "TLP3642.Ini", "TLP", 10, 300, 11.8, 104, 297, 297, 297,
         552, TSequenceVariant::TLP},
        {"TLP 3742 (300 dpi)", "TLP3742", "TLP3742.Ini", "TLP", 10, 300, 11.8, 104, 297, 297, 297,
         552, TSequenceVariant::TLP},
        {"TLP 3842 (300 dpi)", "TLP3842", "TLP3842.Ini", "TLP", 10, 300, 11.8, 104, 558, 558, 558,
         552, TSequenceVariant::TLP},
        {"QB-440 (200 dpi)", "QB440V", "QB440V.Ini", "QB45", 30, 203, 8.0, 104, 381, 381, 889, 552,
         TSequenceVariant::QB},
        {"QB-450 (300 dpi)", "QB450V", "QB450V.Ini", "QB45", 30, 306, 12.0, 127, 297, 297, 996, 828,
         TSequenceVariant::QB},
        {"QB-485 (300 dpi)", "QB485", "QB485.Ini", "QB45", 30, 306, 12.0, 213, 320, 320, 661, 828,
         TSequenceVariant::QB485},
        {"Strata (200 dpi)", "Strat", "Strat.Ini", "TLP", 10, 203, 8.0, 216, 279, 279, 559, 552,
         TSequenceVariant::Strata},
    };
    // Must stop the test on a mismatch, since the loop indexes eplModels() by the row number and a
    // shorter table would be read past its end.
    ASSERT_EQ(std::size(cases), eplModels().size());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // The wrappers make this a comparison of text; EXPECT_EQ on two plain char pointers would
        // compare addresses.
        EXPECT_EQ(QLatin1String(c.Name), QLatin1String(eplModels()[i].DisplayName));
        auto model = jobModel(c.Name);
        // A missing model ends the whole test here, because the checks below dereference it. Later
        // rows then stay unchecked.
        ASSERT_TRUE(model) << c.Name;
        EXPECT_EQ(c.Key, model->GetModelName()) << c.Name;
        EXPECT_EQ(c.File, model->GetIniFileName()) << c.Name;
        EXPECT_EQ("ELTRON", model->FamilyName);
        EXPECT_EQ(c.FamilyCode, model->FamilyCode) << c.Name;
        // The dialog section is built from the key, not the display name: the Companion+ gives
        // DLG_COMPP.
        EXPECT_EQ(QStringLiteral("DLG_") + c.Key, model->GetDialogSection());
        EXPECT_EQ(c.Name, model->GetDriverName());
        EXPECT_EQ(c.Group, model->GetModelGroup()) << c.Name;
        EXPECT_EQ(c.Resolution, model->GetResolutionX()) << c.Name;
        EXPECT_EQ(c.Resolution, model->GetResolutionY()) << c.Name;
        EXPECT_DOUBLE_EQ(c.Units, model->GetUnitsPerMillimetre()) << c.Name;
        EXPECT_EQ(c.Width, model->GetMaxPrintWidth()) << c.Name;
        EXPECT_EQ(c.Length, model->GetMaxLabelLength()) << c.Name;
        EXPECT_EQ(c.Second, model->GetAltMaxLabelLength()) << c.Name;
        EXPECT_EQ(c.Expanded, model->GetExpandedMaxLabelLength()) << c.Name;
        EXPECT_EQ(c.LineSize, model->GetMaxLineSize()) << c.Name;
        // The Companion stores no forms: its fixed fields go with every label too.
        EXPECT_EQ(c.Sequence == TSequenceVariant::Companion ? "DEHSVWYQ" : "DEHSVWY",
                  model->Files().GetResetLetters())
            << c.Name;
        EXPECT_EQ(c.Sequence, model->MarkSequence()->Variant()) << c.Name;
        EXPECT_EQ("3.01e", model->GetDriverVersion());
        EXPECT_EQ(65535, model->GetMaxQuantity());
    }
}

TEST_F(EplModels, EveryModelPrintsThroughThePlugIn) {
    const std::vector<TTestLabel> labels = drvengine::testing::counterLabels(2);
    for (const TEplModelRow& row : eplModels()) {
        const TEplJob job = runJob(QLatin1String(row.DisplayName), labels);
        // One answer for each of the two labels, both 0.
        EXPECT_EQ(QList<int32_t>({0, 0}), job.Answers.EndLabelAnswers) << row.DisplayName;
        EXPECT_EQ(2u, job.Stream.Labels.size()) << row.DisplayName;
    }
}

TEST_F(EplModels, UnknownNamesFindNoModel) {
    // The lookup is exact: a change of case, a doubled space, a missing resolution suffix or an
    // empty name each find nothing.
    for (const char* name : {"TLP 2844 (200 DPI)", "TLP  2844 (200 dpi)", "TLP 2844", ""})
        EXPECT_EQ(nullptr, findEplModel(QLatin1String(name))) << name;
    auto driver = newDriver();
    // The kind is asked before any SelectModel call, so it has to be answered without a model.
    EXPECT_EQ(5, driver->GetDriverKind());
}

TEST_F(EplModels, SpeedChoicesOfTheTlpDialogs) {
    const struct {
        const char* Name;
        // A position in the model's list of speeds, not a speed. Index 4 means 6 on the TLP 2046
        // but 2 on the TLP 2844, whose index 3 means 4, so the list need not be ascending.
        int32_t Index;
        int32_t Speed;
    } cases[] = {{"TLP 2046 (200 dpi)", 4, 6},
                 {"TLP 2746 (200 dpi)", 0, 2},
                 {"TLP 2844 (200 dpi)", 3, 4},
                 {"Strata (200 dpi)", 1, 1},
                 {"TLP 2844 (200 dpi)", 4, 2}};
    for (const auto& c : cases) {
        auto model = jobModel(c.Name);
        model->StoreSpeedChoice(c.Index);
        EXPECT_EQ(c.Speed, model->PrinterData().Speed) << c.Name << " " << c.Index;
    }
}

// Work mode 3 stores no form, but the fixed part of the first label stays in Q for the job.
TEST_F(EplModels, WorkModeThreeKeepsTheFixedFieldsForTheJob) {
    setSetting("QB485.Ini", "Work Mode", "3");
    auto model = jobModel("QB-485 (300 dpi)");
    // Q is absent, so it is not emptied after each label; the Companion's letters, by contrast,
    // end in Q.
    EXPECT_EQ("DEHSVWY", model->Files().GetResetLetters());
    EXPECT_EQ(0, model->GetDeviceCaps(36));
}

// What the host asks the plug-in before a job: 1 where the driver keeps the fixed objects of
// the first label for the job (0: every object with every label), the object limit, and 1 where
// the printer counts serial numbers in its stored form (0: the host sends every value). Without
// a model the engine's defaults answer.
TEST_F(EplModels, ThePlugInAnswersItsStrategyObjectLimitAndPrintMode) {
    const struct {
        const char* Name;
        const char* File;
        int WorkMode;
        int Strategy, Limit, PrintMode;
    } cases[] = {
        {"TLP 2844 (200 dpi)", "TLP2844.ini", 0, 1, 70, 1},
        {"TLP 2844 (200 dpi)", "TLP2844.ini", 1, 1, 70, 1},
        {"Orion (200 dpi)", "Orion.Ini", 2, 1, 70, 1},
        {"QB-450 (300 dpi)", "QB450V.Ini", 0, 1, 70, 1},
        {"TLP 2844 (200 dpi)", "TLP2844.ini", 3, 1, 70, 0},
        {"QB-485 (300 dpi)", "QB485.Ini", 3, 1, 70, 0},
        // No form to count in, and every graphic deleted at every label: whole labels.
        {"Companion+ (200 dpi)", "COMPP.Ini", 0, 0, 70, 0},
        {"Companion+ (200 dpi)", "COMPP.Ini", 3, 0, 70, 0},
        {"TLP 2844", "TLP2844.ini", 0, 0, 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " work mode " + std::to_string(c.WorkMode));
        // Stored for every row, 0 included, so that a mode left by an earlier row of the same file
        // cannot decide the result.
        setSetting(c.File, "Work Mode", QString::number(c.WorkMode));
        auto driver = newDriver();
        // The result is not checked, because the last row names no known model and must still get
        // answers: 0, 8 and 0.
        driver->SelectModel(QLatin1String(c.Name), 1);
        EXPECT_EQ(c.Strategy, driver->GetModelOption(0, 0));
        EXPECT_EQ(c.Limit, driver->GetMaxValue44());
        // Separate from the strategy: in work mode 3 the TLP 2844 still answers 1 there but 0
        // here.
        EXPECT_EQ(c.PrintMode, driver->GetMaxValue45());
    }
}

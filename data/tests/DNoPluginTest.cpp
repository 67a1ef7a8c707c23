// Formula fields and phrases where the program folder holds neither the evaluator nor the
// phrase library.
#include "DataTestSupport.h"

#include "data/DFieldCalculated.h"
#include "data/DFieldInputStandard.h"
#include "data/DInterpretationField.h"

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

TEST_F(TDataTest, WithoutTheEvaluatorFormulasPrintTheirDefaultAndTheMissIsLoggedOnce) {
    TFakeRequest request;
    TFieldCalculated total;
    total.Name = "Total";
    total.List = {"1 + 1"};
    total.DefaultValue = "n/a";
    total.Prefix = "=";
    total.setRequest(&request);
    for (int label = 0; label < 3; ++label) {
        QString text;
        // The first call passes 1 and the next two pass 0; either way the text is the prefix
        // followed by the default, "=" and "n/a", and the formula's 2 never shows.
        total.GetValue(label == 0 ? 1 : 0, text);
        EXPECT_EQ(text, "=n/a");
    }
    // Seeded so that an empty list afterwards proves the call clears it instead of leaving it
    // alone.
    QStringList names{"old"};
    total.IdentifyNames(names);
    EXPECT_TRUE(names.isEmpty());
    // Three value calls and one name call have gone by, yet they share a single entry.
    const auto log = errorLogEntries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0]["Unit"], "DEvaluatorLib");
    EXPECT_EQ(log[0]["Info"], "Evaluator library missing: " + programDir() + "/Evaluator.so");
}

TEST_F(TDataTest, WithoutThePhraseLibraryPhrasesAreEmpty) {
    TFakeRequest request;
    auto key = std::make_unique<TFieldInputStandard>();
    key->Value = "topic1\\key1";
    key->DefaultValue = "topic1\\key1";
    key->setRequest(&request);
    TChain<TInterpretationField> phrase(new TInterpretationField);
    // The key moves into the phrase, so the local pointer is null from here on.
    phrase->Decorate(std::move(key));
    phrase->ValueInterpretation = tiCatalogue;
    QString text = "x";
    phrase->GetValue(1, text);
    EXPECT_TRUE(text.isEmpty());
    QStringList errors, details;
    phrase->CollectErrors(errors, details);
    EXPECT_TRUE(errors.isEmpty());
}

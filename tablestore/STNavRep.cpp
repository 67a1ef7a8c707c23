#include "tablestore/STNavRep.h"

#include "common/zErrorMg.h"
#include "platform/error/EVantuError.h"
#include "tablestore/STDataModule.h"

#include <algorithm>

namespace vantu::tablestore {

TNavRep::TNavRep(TTablestoreDTModule& AModule) : Module(AModule) {}

TNavRep::~TNavRep() = default;

bool TNavRep::OpenTableAnswer(const QString& Selection) {
    TAnswerDataset* answer = Module.CurrentTableAnswer();
    if (!answer)
        return true;
    UseSelection = !Selection.isEmpty();
    TIntegerNavig numbers;
    if (UseSelection) {
        if (!RecordList)
            RecordList = std::make_unique<TIntegerNavig>();
        RecordList->Clear();
        try {
            ParseRecordNumbers(Selection, numbers);
        } catch (const EVantuError& E) {
            // Part of a selection is no selection the user made: nothing is read.
            answer->Close();
            LogError(QStringLiteral("STNavRep"), QStringLiteral("TNavRep"),
                     QStringLiteral("OpenTableAnswer"),
                     QStringLiteral("The record selection \"%1\" was refused").arg(Selection), &E,
                     Continuable);
            return true;
        }
    }
    answer->Open();
    if (UseSelection) {
        // records are counted from 1: a number below has none, and would shift the moves
        for (const TIntegerNavig::TRange& range : numbers.Ranges())
            if (range.Last >= 1)
                RecordList->AddRange(std::max(range.First, 1), range.Last);
        if (RecordList->Count() > 0) {
            RecordList->First();
            answer->MoveBy(RecordList->Current() - 1);
        } else {
            answer->Close(); // a selection of no record: nothing to read
        }
    }
    // An answer at its end has nothing to read, though it opened: no record, a filter that
    // keeps none, a selection past the last record.
    return !answer->Active() || answer->Eof();
}

bool TNavRep::OpenQueryAnswer() {
    TAnswerDataset* answer = Module.CurrentQueryAnswer();
    if (!answer)
        return true;
    answer->Open();
    return !answer->Active() || answer->Eof();
}

} // namespace vantu::tablestore

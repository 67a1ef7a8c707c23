#include "tablestore/STNavRep.h"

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
    answer->Open();
    if (!Selection.isEmpty()) {
        UseSelection = true;
        if (!RecordList)
            RecordList = std::make_unique<TIntegerNavig>();
        RecordList->Clear();
        TIntegerNavig numbers;
        try {
            ParseRecordNumbers(Selection, numbers);
        } catch (const EVantuError&) {
            // What was read before the bad token is the selection.
        }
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
    } else {
        UseSelection = false;
    }
    return !answer->Active();
}

bool TNavRep::OpenQueryAnswer() {
    TAnswerDataset* answer = Module.CurrentQueryAnswer();
    if (!answer)
        return true;
    answer->Open();
    return !answer->Active();
}

} // namespace vantu::tablestore

#include "tablestore/STNavRep.h"

#include "platform/error/EVantuError.h"
#include "tablestore/STDataModule.h"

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
        try {
            ParseRecordNumbers(Selection, *RecordList);
        } catch (const EVantuError&) {
            // What was read before the bad token is the selection.
        }
        if (RecordList->Count() > 0) {
            RecordList->First();
            answer->MoveBy(RecordList->Current() - 1);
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

#include "printengine/RPaoPageQTY.h"

#include "platform/text/DelphiFormat.h"
#include "printengine/IInfoP_It.h"
#include "printengine/RPaoDataReader.h"

namespace vantu::printengine {

namespace {

const QString QuantityField = QStringLiteral("@QTY");

// Names of fields compare without regard to case.
qsizetype indexOfField(const QStringList& Names) {
    for (qsizetype i = 0; i < Names.size(); ++i)
        if (Names[i].compare(QuantityField, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

void TPaoPageQTY::Init() {
    FixedQty = -1;
    QtyIndex = -1;
    HasData = false;
    if (m_info->GetHasVariables()) {
        readHeader();
        QtyIndex = static_cast<int32_t>(indexOfField(VariableNames));
        const qsizetype fixed = indexOfField(FixedNames);
        // A value that is no integer fails the job with a message naming it.
        if (QtyIndex == -1 && fixed >= 0)
            FixedQty = StrToInt(FixedValues.value(fixed));
        m_labelCount = m_dataFile->LabelCount();
    }
    Remaining = m_info->GetQuantity();
    writeEmptyLabels();
}

void TPaoPageQTY::PrintSheet() {
    m_scenario->NextSheet(LabelIndexes);
    FillFromData();
    closeWorkStreams();
}

void TPaoPageQTY::FillFromData() {
    QStringList values;
    int32_t n = 0;
    for (size_t k = 0; k < LabelIndexes.size() && Continue; ++k) {
        const int32_t record = LabelIndexes[k];
        if (record <= 0) {
            // A position before the start label stays blank and counts for nothing.
            m_pageMg->AddLabels({}, 1);
            n = 0;
        } else if (HasData) {
            if (record > m_labelCount) {
                // The job ends with the last record of the data.
                Continue = false;
                break;
            }
            m_dataFile->ReadLabel(values, record);
            n = QtyIndex == -1 ? FixedQty : StrToInt(values.value(QtyIndex));
            n = std::min(n, Remaining);
            if (n > 0)
                m_pageMg->AddLabels(values, n);
            else
                n = 0; // a record to print no times
        } else {
            if (FixedQty >= 0 && FixedQty < Remaining)
                Remaining = FixedQty;
            FillWithoutData();
        }
        Remaining -= n;
        if (Remaining <= 0)
            Continue = false;
    }
}

} // namespace vantu::printengine

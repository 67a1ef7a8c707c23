/*
 * Sets up a job's label count and header values, then feeds the records named by LabelIndexes one
 * by one to the page manager, which fills and prints the sheets.
 */
#include "printengine/RPAOPage.h"

#include "printengine/IInfoP_It.h"
#include "printengine/RPaoDataReader.h"
#include "printengine/RPaoGdiFile.h"

namespace vantu::printengine {

void TPAOPage::readHeader() {
    m_dataFile->ReadHeader(FixedNames, FixedValues, VariableNames);
    m_workFile->WriteFixed(FixedNames, FixedValues);
    m_workFile->WriteVariableNames(VariableNames);
    // Fixed fields alone leave this false, so PrintSheet takes the path without data.
    HasData = !VariableNames.isEmpty();
}

void TPAOPage::writeEmptyLabels() {
    for (int32_t n = 1; n <= Rows * Cols; ++n)
        m_workFile->WriteEmptyLabel(n);
}

void TPAOPage::Init() {
    HasData = false;
    Remaining = m_info->GetQuantity();
    writeEmptyLabels();
    if (m_info->GetHasVariables())
        readHeader();
}

void TPAOPage::FillFromData() {
    QStringList values;
    for (size_t k = 0; k < LabelIndexes.size() && Continue; ++k) {
        const int32_t label = LabelIndexes[k];
        // A skipped position moves the page manager on but takes nothing from Remaining.
        if (label < 1) {
            m_pageMg->AddLabels({}, 1);
            continue;
        }
        m_dataFile->ReadLabel(values, label);
        m_pageMg->AddLabels(values, 1);
        if (--Remaining < 1)
            Continue = false;
    }
}

} // namespace vantu::printengine

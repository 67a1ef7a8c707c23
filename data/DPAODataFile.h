#pragma once

#include "vantu/document/ZStructuredFile.h"

#include <QStringList>

namespace vantu::data {

// The print-values file of a job: the names of the fields whose value is the same on every
// label ("FixedNames") and of those that change ("VariableNames"), the fixed values
// ("FixeddValues") and one stream of variable values per stored label ("Lbl1", "Lbl2" ...).
// Names are 8-bit texts, values wide texts.
class TPAODataFile : public document::TStructuredFile {
public:
    // Opens the file when it exists (its other streams stay), creates it otherwise.
    using document::TStructuredFile::TStructuredFile;

    // "FixedNames", then "VariableNames", then "FixeddValues".
    void SaveHeader(const QStringList& FixedNames, const QStringList& FixedValues,
                    const QStringList& VariableNames);
    void SaveFixedNames(const QStringList& Names);
    void SaveVariableNames(const QStringList& Names);
    void SaveFixedValues(const QStringList& Values);

    // "Lbl" + LabelNumber (from 1) with the values of one label.
    static void SaveLabelValues(document::TStructuredFile& File, const QStringList& Values,
                                int32_t LabelNumber);
    // A wide-string list as the only value of the stream. Failures pass to the caller once the
    // value slot is emptied.
    static void WriteWideStringStream(document::TStructuredFile& File, const QStringList& Values,
                                      const QString& StreamName);

    // What the drawing, the preview and the print engine read back. A stream that is missing
    // or holds no list reads as an empty list; reading never changes the file.
    void ReadHeader(QStringList& FixedNames, QStringList& FixedValues, QStringList& VariableNames);
    // Values := the stream "Lbl" + LabelNumber.
    void ReadLabel(QStringList& Values, int32_t LabelNumber);
    // The number of stored labels: the streams whose names begin with "Lbl".
    int32_t LabelCount() const;
};

} // namespace vantu::data

#pragma once

// The collaborators of a print job that other libraries serve, faked for the job tests under
// their real class identifiers in the test library PrintJobFakes: the data-entry form (a
// script of the test runs in its place), the variable data engine (writes the data file the
// test gives), the document drawing object (draws each label's values from the work file as
// text and as a Code 128 symbol at its position, or hands them to a printer-language printer
// as print elements), the preview and the database layer.
#include "common/zFormatData.h"
#include "vantu/document/ZStructuredFile.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

namespace vantu {
class IData_IT;
class IDispatch_It;
class IInfoP_It;
class TPrinterVar;
} // namespace vantu

namespace vantu::testing {

// What the form script works with while the form is open.
struct TFormCall {
    IInfoP_It* Info = nullptr;
    IDispatch_It* Dispatch = nullptr;
    TPrinterVar* PrinterVar = nullptr;
    IData_IT* Data = nullptr; // the job's variable data object
};

// One label as the drawing object drew it.
struct TDrawnLabel {
    QPoint Offset;
    QString Text;
};

struct TPrintJobFakeState {
    // The data engine's print-values file.
    QStringList FixedNames;
    QStringList FixedValues;
    QStringList VariableNames;
    QList<QStringList> Labels;
    int InquireCalls = 0;
    // The run state of each computation: "preview", "print", "idle" or "none".
    QStringList InquireModes;

    // The form: the script runs in place of the operator; without one the form prints once and
    // ends the job.
    std::function<void(TFormCall&)> Script;
    QStringList FormCalls;

    // The drawing object.
    QString FormatName;
    TFormatData DocumentFormat; // what LoadFormatData answers
    QString FixedText = QStringLiteral("FIX");
    QList<QList<TDrawnLabel>> Sheets; // per PrintPage call
    QList<int> Sides;                 // the card side of each PrintPage call
    QList<int> CopyCounts;            // the job's copy count at each PrintPage call
    QStringList GdiCalls;
    // Called at each PrintPage, before drawing.
    std::function<void(IInfoP_It&)> OnPrintPage;

    // The preview.
    QStringList PreviewCalls;

    // What a printing session meets. The data engine: the document's input fields with their
    // first values, whether it has record fields and which; with FieldLabels, the labels it
    // writes carry the values of the session's input fields, one label per quantity.
    QStringList DataFields;
    QStringList FieldValues;
    bool FieldLabels = false;
    bool HasRecordFields = false;
    QStringList RecordFields;
    QStringList DataCalls;
    QStringList DataFiles; // the data file of each computation
    // The database layer: its answer to opening, its filters and indexes with their fields,
    // and the selections and starts it received ("kind: line|line", "Start").
    uint8_t InitAnswerResult = 0;
    QStringList Filters;
    QStringList Indexes;
    QMap<QString, QStringList> IndexFields;
    QStringList TablestoreCalls;
    // The automation documents service: the documents it holds, in order, and its calls;
    // files named in Unreadable do not open.
    QStringList OleDocuments;
    QStringList OleCalls;
    QStringList Unreadable;
    QString OlePrinterName;
    // The session's data-entry form: "Run <mode>" per call.
    QStringList OleFormCalls;
    // The input values the data engine refuses, as "name=value"; it takes every other one.
    QStringList RefusedInputs;

    int LiveObjects = 0;

    void reset() { *this = TPrintJobFakeState(); }
};

// Writes a print-values file as the variable data engine does: the fixed names and values, the
// per-label names, and one stream of values per label.
inline void writePrintValues(const QString& File, const QStringList& FixedNames,
                             const QStringList& FixedValues, const QStringList& VariableNames,
                             const QList<QStringList>& Labels) {
    document::TStructuredFile file(File);
    const auto write = [&](const QString& Stream, int Kind, const QStringList& Values) {
        file.OpenWrite(Stream);
        (Kind == document::vkStringList ? file.StringListValue : file.WideStringListValue) = Values;
        file.WriteValue(Stream, Kind);
        file.CloseStream(Stream);
    };
    write("FixedNames", document::vkStringList, FixedNames);
    write("VariableNames", document::vkStringList, VariableNames);
    write("FixeddValues", document::vkWideStringList, FixedValues);
    for (qsizetype k = 0; k < Labels.size(); ++k)
        write("Lbl" + QString::number(k + 1), document::vkWideStringList, Labels[k]);
    file.Commit();
}

using TPrintJobFakeStateProc = TPrintJobFakeState* (*)();
inline constexpr const char* PrintJobFakeStateExport = "PrintJobFakeState";

} // namespace vantu::testing

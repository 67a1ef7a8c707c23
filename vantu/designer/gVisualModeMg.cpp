/*
 * Switches a screen view between display modes and supplies the values its fields show in them.
 * SetMode loads lengths, input values and navigator fields as the mode needs, shows or hides the
 * navigator pane, and redraws. When the pane reports a record, RecordChanged has RecordValues turn
 * it into "name=value" lines for the list manager. The managers share one pane, counted by Users,
 * and the pane is given one manager's callback at a time through hookNavigator.
 */
#include "vantu/designer/gVisualModeMg.h"

#include "common/ProgramState.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "data/IData_IT.h"
#include "phrasebook/IPhrasebook_It.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gScreenListMg.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designer/gScreenViewHost.h"
#include "vantu/document/gText_Ge.h"

#include <QFileInfo>
#include <QHash>

namespace vantu::designer {

namespace {

// The input fields of the standard kind, as the variable data object counts kinds.
constexpr uint8_t kStandardInputKind = 23;

// Null while no data interface is set, so callers test the result.
IData_IT* dataObject() {
    return programState().DataIntf.get();
}

// "name=value" lines by name (the first line of a name wins).
QHash<QString, QString> pairsByName(const QStringList& Pairs) {
    QHash<QString, QString> Result;
    for (const QString& Pair : Pairs) {
        const qsizetype Eq = Pair.indexOf(u'=');
        // The split is at the first "=": "a=b=c" gives the name "a" and the value "b=c". Lines
        // without one are skipped.
        if (Eq >= 0 && !Result.contains(Pair.left(Eq)))
            Result.insert(Pair.left(Eq), Pair.mid(Eq + 1));
    }
    return Result;
}

} // namespace

TFieldNavigatorShare& fieldNavigatorShare() {
    return programState().part<TFieldNavigatorShare>();
}

// The first manager has the pane made if a Create function is set. Without one the pane stays
// null, which the methods below allow for, and the user is still counted.
TVisualModeMg::TVisualModeMg(TScreenView& View) : m_view(View) {
    TFieldNavigatorShare& Share = fieldNavigatorShare();
    if (!Share.Pane && Share.Create)
        Share.Pane = Share.Create();
    ++Share.Users;
    hookNavigator();
}

TVisualModeMg::~TVisualModeMg() {
    TFieldNavigatorShare& Share = fieldNavigatorShare();
    // The last manager frees the pane. Earlier ones clear the callback, because it may hold a
    // pointer to the manager now going away.
    if (--Share.Users <= 0) {
        Share.Users = 0;
        Share.Pane.reset();
    } else if (Share.Pane) {
        // No record may reach this manager any more; the next view to set a mode hooks itself.
        Share.Pane->SetRecordChanged({});
    }
}

// Treats vmVariableNames as a switch beside the mode proper. 0 turns it off and vmVariableNames
// alone turns it on, both keeping the rest of Current; other flags replace the mode and carry the
// switch over. Asking for vmRecordValues while Current is vmDesign with vmVariableNames gives
// vmRecordValues with vmVariableNames.
uint8_t TVisualModeMg::Normalise(uint8_t Flags, uint8_t Current) {
    if (Flags == 0)
        return static_cast<uint8_t>(Current & ~vmVariableNames);
    if (Flags == vmVariableNames)
        return static_cast<uint8_t>(Current | vmVariableNames);
    return static_cast<uint8_t>(Flags | (Current & vmVariableNames));
}

// No stored flags reads as the design mode.
uint8_t TVisualModeMg::Mode() const {
    return m_view.ViewData.DisplayModes ? m_view.ViewData.DisplayModes : uint8_t(vmDesign);
}

void TVisualModeMg::SetMode(uint8_t Flags) {
    SetMode(Flags, m_view.Document ? m_view.Document->FileName() : QString());
}

void TVisualModeMg::SetMode(uint8_t Flags, const QString& DocumentFileName) {
    // Loading comes before the comparison with the current mode, so asking again for the same mode
    // still fetches fresh values, though it returns without a redraw unless vmRefresh is given.
    if (Flags & vmRecordValues) {
        showMaxLengths();
        fillNavigator(DocumentFileName);
        showInputValues();
    } else if (Flags & vmMaxLengths) {
        showMaxLengths();
    }
    // Repeated on each call because another view's manager may have taken or cleared the callback
    // since.
    hookNavigator();
    const uint8_t Current = Mode();
    const uint8_t Next = Normalise(Flags, Current);
    if (Next == Current && !(Next & vmRefresh))
        return;
    if (Next & vmRecordValues) {
        if (modules::IFieldNavigator* Pane = fieldNavigatorShare().Pane.get())
            Pane->Show();
    } else {
        HideNavigator();
    }
    if (OnNavigatorVisible)
        OnNavigatorVisible(Next & vmRecordValues);
    m_view.ViewData.DisplayModes = Next;
    m_view.RedrawAll();
    // vmRefresh lasts for the one redraw above. If it stayed set, Current would carry it into
    // later comparisons.
    m_view.ViewData.DisplayModes = static_cast<uint8_t>(Next & ~vmRefresh);
}

QStringList TVisualModeMg::variableNames() const {
    QStringList Names;
    m_view.ListManager->GetVariableNames(Names);
    return Names;
}

void TVisualModeMg::showMaxLengths() {
    IData_IT* Data = dataObject();
    if (!Data)
        return;
    // The list is used both ways: it goes in as variable names, and what the data object makes of
    // it goes on to the list manager.
    QStringList Names = variableNames();
    bool Ok = false;
    Data->SetListField(Names, Ok);
    Data->GetDynMaxCharList(Names);
    m_view.ListManager->ShowFieldLengths(Names);
}

void TVisualModeMg::fillNavigator(const QString& DocumentFileName) {
    modules::IFieldNavigator* Pane = fieldNavigatorShare().Pane.get();
    if (!Pane)
        return;
    Pane->SetFields(variableNames(), DocumentFileName,
                    AddBackslash(GetVariableFieldsDirectory()) + QStringLiteral("Public.dat"));
}

void TVisualModeMg::showInputValues() {
    IData_IT* Data = dataObject();
    if (!Data)
        return;
    QStringList Values = variableNames();
    Data->GetDynContent(kStandardInputKind, Values);
    QStringList Given;
    for (const QString& Pair : Values) {
        const qsizetype Eq = Pair.indexOf(u'=');
        // Drops pairs with nothing after the "=": "City=" is left out, "City=Rome" is kept.
        if (Eq >= 0 && Eq + 1 < Pair.size())
            Given.append(Pair);
    }
    m_view.ListManager->ShowFieldValues(Given);
}

void TVisualModeMg::hookNavigator() {
    modules::IFieldNavigator* Pane = fieldNavigatorShare().Pane.get();
    if (!Pane)
        return;
    Pane->SetRecordChanged(
        [this](const QStringList& Pairs, bool Redraw, const modules::TNavigatorRecord& Record) {
            RecordChanged(Pairs, Redraw, Record);
        });
    Pane->PlaceOver(m_view.Host ? m_view.Host->DrawingControl() : nullptr);
}

void TVisualModeMg::HideNavigator() {
    TFieldNavigatorShare& Share = fieldNavigatorShare();
    // Stops here when the pane is already hidden, so the main window takes the focus just when the
    // pane really closes.
    if (!Share.Pane || !Share.Pane->IsVisible())
        return;
    Share.Pane->Hide();
    if (Share.FocusMainWindow)
        Share.FocusMainWindow();
}

void TVisualModeMg::RecordChanged(const QStringList& Pairs, bool Redraw,
                                  const modules::TNavigatorRecord& Record) {
    // The values are handed over even when Redraw is false, ready for the next redraw.
    m_view.ListManager->ShowFieldValues(RecordValues(Pairs, Record));
    if (Redraw)
        m_view.RedrawAll();
}

// Pairs are "variable=field" lines. Each record field is matched with the pairs that name it, so
// one field can fill several variables: "A=City" and "B=City" with City holding Rome give "A=Rome"
// and "B=Rome". The result follows the record's order, and pairs that name no field of it add
// nothing.
QStringList TVisualModeMg::RecordValues(const QStringList& Pairs,
                                        const modules::TNavigatorRecord& Record) {
    // Goes in as names and is read back as "name=kind" lines. Without a data object the lines have
    // no "=", so no kind is found and the values pass through unconverted.
    QStringList Kinds = variableNames();
    if (IData_IT* Data = dataObject())
        Data->GetDynFieldTypes(Kinds);
    // The kind of each variable by its name: the pairs need not come in the order of the
    // view's variables.
    const QHash<QString, QString> KindOf = pairsByName(Kinds);
    const QString DocumentFolder =
        m_view.Document ? QFileInfo(m_view.Document->FileName()).absolutePath() : QString();
    ComPtr<IPhrasebook_It> Phrases;
    bool PhrasesAsked = false;
    QStringList Result;
    for (const modules::TNavigatorField& Field : Record) {
        for (const QString& Pair : Pairs) {
            const qsizetype Eq = Pair.indexOf(u'=');
            if (Eq < 0 || Pair.mid(Eq + 1) != Field.Name)
                continue;
            const QString Variable = Pair.left(Eq);
            QString Value = Field.Value.isNull() ? QString() : Field.Value.toString();
            const QString Kind = KindOf.value(Variable);
            if (Kind == QLatin1String("ctIntAsLibRef")) {
                // The phrasebook is fetched when the first variable needs it. The flag stops
                // further requests, also when the first one brought back nothing.
                if (!PhrasesAsked && GetPhrasebook) {
                    GetPhrasebook(Phrases);
                    PhrasesAsked = true;
                }
                if (Phrases)
                    Value = Phrases->ReturnTextInTopic(Value);
            } else if (Kind == QLatin1String("ctIntAsFile")) {
                QString Text;
                // If the file cannot be read, the field's own value is shown instead.
                if (document::ReadValueFile(Value, DocumentFolder, Text))
                    Value = Text;
            }
            Result.append(Variable + u'=' + Value);
        }
    }
    if (Phrases && ReleasePhrasebook)
        ReleasePhrasebook(Phrases);
    return Result;
}

} // namespace vantu::designer

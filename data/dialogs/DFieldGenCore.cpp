/*
 * Moves a variable's properties between a field and the plain values V, and checks them in
 * between. Load reads the base properties, then the counter and interpretation decorators wrapped
 * around the base field; the dialog edits V and Folio; Ok checks the name, writes everything back
 * and hands over the result. m_field is the head of the decorator chain, and storing can replace
 * it, so the holder must receive it again afterwards.
 */
#include "data/dialogs/DFieldGenCore.h"

#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "data/DChecking.h"
#include "data/DFolioField.h"
#include "data/DInterpretationField.h"
#include "data/DSvrMngField.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>

namespace vantu::data {

namespace {

void warn(const QString& Text) {
    messages().messageBox(Text, TranslateText(QStringLiteral("Warning")), mtWarning, mbOK);
}

} // namespace

QString defaultNameBase(uint8_t Kind) {
    switch (Kind) {
    case ctRecord:
        return QStringLiteral("Database");
    case ctCalculated:
        return QStringLiteral("Formula");
    case ctTime:
        return QStringLiteral("Time");
    case ctDate:
        return QStringLiteral("Date");
    case ctStandard:
        return QStringLiteral("FreeInput");
    case ctValueList:
        return QStringLiteral("Valuelist");
    case ctCustomed:
        return QStringLiteral("MaskEdit");
    default:
        return {};
    }
}

TDefautDlgCore::TDefautDlgCore(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload,
                               TCtxtType Kind)
    : m_server(Server), m_reload(Reload), m_field(Reload.GetField()), m_mode(Mode), m_kind(Kind) {
    if (m_mode == dmConsult) {
        V.NameReadOnly = true;
    } else if (m_mode == dmConsultFormula) {
        V.FileTypeEnabled = false;
        V.NameReadOnly = true;
    } else {
        // Called from a constructor, this runs the GetDefaultName of this class even if a derived
        // core overrides it.
        V.Name = GetDefaultName();
    }
    // Without a document a field can only be public.
    if (m_server.fieldManager().GetDocumentFile().isEmpty()) {
        V.Public = true;
        V.PrivateEnabled = false;
    }
}

TDefautDlgCore::~TDefautDlgCore() = default;

QString TDefautDlgCore::documentFileName() const {
    return QFileInfo(m_server.fieldManager().GetDocumentFile()).fileName();
}

QString TDefautDlgCore::GetDefaultName() {
    QString name = defaultNameBase(m_kind);
    if (name.isEmpty())
        return name;
    m_server.MakeUniqueName(name);
    return name;
}

// Without a field V keeps what the constructor gave it. LoadCommon has to come before the
// decorators, which take their name from V.Name. UseCounter is cleared first because LoadCounter
// only ever sets it.
void TDefautDlgCore::Load() {
    m_loading = true;
    V.UseCounter = false;
    if (m_field != nullptr) {
        LoadCommon();
        InitFieldSpec(*m_field->GetBaseField());
        if (auto* i = dynamic_cast<TInterpretationField*>(m_field->GetDecorator(dkInterpretation)))
            LoadInterpretation(*i);
        if (auto* c = dynamic_cast<TFolioField*>(m_field->GetDecorator(dkCounter)))
            LoadCounter(*c);
    }
    m_loading = false;
}

void TDefautDlgCore::LoadCommon() {
    TField_Gen& f = *m_field;
    // A field without a name keeps the default proposed at construction, while m_oldName stays
    // empty.
    if (!f.Name.isEmpty())
        V.Name = f.Name;
    m_oldName = f.Name;
    V.Prompt = f.Prompt;
    // Loading changes the field itself here: without a document its range becomes public.
    if (m_server.fieldManager().GetDocumentFile().isEmpty())
        f.Range = rPublic;
    V.Public = f.Range == rPublic;
    V.Description = f.Description;
    // The check box has no stored flag of its own. It follows from the text being filled, and
    // StoreCommon writes an empty text when it is off.
    V.UsePrefix = !f.Prefix.isEmpty();
    V.Prefix = f.Prefix;
    V.UseSuffix = !f.Suffix.isEmpty();
    V.Suffix = f.Suffix;
    V.Nul = f.NulAuthorized;
    V.Empty = f.EmptyAuthorized;
    V.DefaultValue = f.DefaultValue;
}

void TDefautDlgCore::LoadInterpretation(TInterpretationField& Decorator) {
    V.Interpretation = true;
    Decorator.Name = V.Name;
    // Only a decorator with CatalogRef set and FileName unset selects the catalogue; the other
    // three combinations give a file name.
    V.FileName = !Decorator.CatalogRef || Decorator.FileName;
}

void TDefautDlgCore::LoadCounter(TFolioField& Decorator) {
    // The counter definition is edited in Folio and goes back to the decorator in StoreCounter, so
    // a cancelled dialog does not write it.
    Folio.CopyFrom(Decorator.Folio.get());
    Decorator.Name = V.Name;
    V.UseCounter = true;
    V.Increment = Folio.Sens == dIncrement;
    V.Digits = Folio.NbDigit;
    V.Automatic = Decorator.FolioMode == mfAutomatic;
    V.CurrentValue = Decorator.CurrentValue;
    // The hidden reset boxes show numbers only.
    bool ok = false;
    // toInt runs before ok is read. "12" is kept through its value, "0" through ok although its
    // value is 0, and "A" fails both and shows empty.
    V.ResetTo = Folio.ResetTo.toInt(&ok) || ok ? Folio.ResetTo : QString();
    V.ResetAfter = Folio.ResetAfter.toInt(&ok) || ok ? Folio.ResetAfter : QString();
}

// Only records the target; the dialog reads Focus once Ok has returned false.
void TDefautDlgCore::refuse(TDlgPage Page, const QString& Control, bool SelectAll) {
    Focus = TDlgFocus{Page, Control, SelectAll};
}

bool TDefautDlgCore::CheckName() {
    const QString& name = V.Name;
    const uint8_t range = V.Public ? 1 : 2;
    if (m_server.fieldManager().FieldExists(name, range)) {
        warn(TranslateText(QStringLiteral("Already exists a variable field of same range using "
                                          "that name")) +
             u'\n' + TranslateText(QStringLiteral("Please modify the name")));
        refuse(TDlgPage::General, QStringLiteral("edName"));
        return false;
    }
    // Must come before the first character is read below, since front() needs a text that is not
    // empty.
    if (name.isEmpty()) {
        warn(TranslateText(QStringLiteral("Please modify the name")));
        refuse(TDlgPage::General, QStringLiteral("edName"));
        return false;
    }
    // The quantity name is accepted in any case and rewritten: "@qty" becomes "@QTY" and skips the
    // character rules that follow.
    if (name.compare(QStringLiteral("@QTY"), Qt::CaseInsensitive) == 0) {
        V.Name = QStringLiteral("@QTY");
        return true;
    }
    // a digit of any script counts as a number
    const char32_t first = name.toUcs4().front();
    // Working on UCS-4 keeps a digit outside the basic plane in one piece. "5Lot" and "$Lot" are
    // both refused, and only that first character gets selected for correction.
    if (first == U'$' || QChar::isDigit(first)) {
        warn(TranslateText(QStringLiteral(
            "First character of field name is not correct. Field name can't begin with $ or ' ' "
            "character or with a number.")));
        refuse(TDlgPage::General, QStringLiteral("edName"), false);
        return false;
    }
    if (!CheckNameChars(name)) {
        refuse(TDlgPage::General, QStringLiteral("edName"));
        return false;
    }
    return true;
}

// In the consult modes the name must be unchanged. In an update an unchanged name skips CheckName,
// which would find the field itself under that name and report a duplicate; a renamed field goes
// through all the rules.
bool TDefautDlgCore::VerifIntegrity() {
    switch (m_mode) {
    case dmConsult:
    case dmConsultFormula:
        return V.Name == m_oldName;
    case dmUpdate:
        return V.Name == m_oldName || CheckName();
    default:
        return CheckName();
    }
}

// Used for the base field and again for each decorator stored, so every level written carries the
// same common properties.
void TDefautDlgCore::StoreCommon(TField_Gen& Field) const {
    Field.Name = V.Name;
    Field.Prompt = V.Prompt;
    Field.Range = V.Public ? rPublic : rPrivate;
    Field.Description = V.Description;
    Field.Prefix = V.UsePrefix ? V.Prefix : QString();
    Field.Suffix = V.UseSuffix ? V.Suffix : QString();
    Field.NulAuthorized = V.Nul;
    Field.EmptyAuthorized = V.Empty;
    Field.DefaultValue = V.DefaultValue;
}

void TDefautDlgCore::StoreCounterBasics() {
    Folio.NbDigit = V.Digits;
    Folio.Sens = V.Increment ? dIncrement : dDecrement;
}

void TDefautDlgCore::StoreCounter(TFolioField& Decorator) {
    StoreCommon(Decorator);
    // Digits and direction must be in Folio before it is copied to the decorator, otherwise the
    // old ones would be stored.
    StoreCounterBasics();
    Decorator.Folio->CopyFrom(&Folio);
    Decorator.Name = V.Name;
    Decorator.FolioMode = V.Automatic ? mfAutomatic : mfManual;
    Decorator.CurrentValue = V.CurrentValue;
}

void TDefautDlgCore::StoreInterpretation(TInterpretationField& Decorator) const {
    StoreCommon(Decorator);
    Decorator.Name = V.Name;
    Decorator.ValueInterpretation = tiUnknown;
    Decorator.FileName = V.FileName;
    Decorator.CatalogRef = !V.FileName;
    Decorator.ValueInterpretation = V.FileName ? tiFile : tiCatalogue;
}

// Returns the new head, which the caller must assign to m_field. If the head itself is the
// decoration, its inner field is detached and released first, then the unique_ptr frees the head
// alone. Deeper in the chain the removal is left to the field.
TField_Gen* TDefautDlgCore::RemoveDecorator(uint8_t Kind) {
    auto* head = dynamic_cast<TDecorate_Gen*>(m_field);
    if (head != nullptr && head->decorationKind() == Kind) {
        std::unique_ptr<TDecorate_Gen> gone(head);
        return gone->takeDecorateField().release();
    }
    return m_field->RemoveDecorator(Kind);
}

// Existing decorators are updated in place; a missing one is wrapped around the current head and
// becomes the head. With both options on and a bare field, the counter wraps the field and the
// interpretation wraps the counter.
void TDefautDlgCore::StoreField() {
    StoreCommon(*m_field->GetBaseField());
    StoreFieldData(*m_field->GetBaseField());
    if (V.UseCounter) {
        auto* counter = dynamic_cast<TFolioField*>(m_field->GetDecorator(dkCounter));
        if (counter == nullptr) {
            auto made = std::make_unique<TFolioField>();
            // Decorate takes over the old head, hence the temporary unique_ptr around m_field. The
            // release that follows keeps the new decorator alive as a raw pointer, like the head
            // it replaces.
            counter = made->Decorate(std::unique_ptr<TField_Gen>(m_field));
            made.release();
            m_field = counter;
        }
        StoreCounter(*counter);
    }
    if (V.Interpretation) {
        auto* interpretation =
            dynamic_cast<TInterpretationField*>(m_field->GetDecorator(dkInterpretation));
        if (interpretation == nullptr) {
            auto made = std::make_unique<TInterpretationField>();
            interpretation = made->Decorate(std::unique_ptr<TField_Gen>(m_field));
            made.release();
            m_field = interpretation;
        }
        StoreInterpretation(*interpretation);
    }
    // The head may be the very decorator that goes, so m_field has to take the returned pointer.
    if (!V.UseCounter && m_field->HasDecorator(dkCounter))
        m_field = RemoveDecorator(dkCounter);
    if (!V.Interpretation && m_field->HasDecorator(dkInterpretation))
        m_field = RemoveDecorator(dkInterpretation);
}

bool TDefautDlgCore::Ok() {
    if (m_field == nullptr)
        return false;
    try {
        if (!VerifIntegrity())
            return false;
    } catch (const std::exception& E) {
        // Nothing is stored that the checks did not see through.
        LogError(QStringLiteral("DFieldGen_Dg"), ClassName(), QStringLiteral("VerifIntegrity"),
                 QStringLiteral("Test Error"), &E, Continuable);
        return false;
    }
    // Last chance for a derived core to refuse; from StoreField on the field is changed.
    if (!CheckField(*m_field))
        return false;
    StoreField();
    // Passed on after storing, because StoreField may have put a different object at the head.
    m_reload.SetField(m_field);
    return true;
}

} // namespace vantu::data

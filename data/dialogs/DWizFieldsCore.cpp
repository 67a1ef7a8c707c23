/*
 * Runs the field wizard's logic: it picks the next page from the user's choices, keeps a history
 * for going back, and builds the new field together with the dialog core of its kind. Passing a
 * kind page creates field, holder and core afresh; the following pages edit that core, and the
 * name page copies the common values into it and runs its checks. Only when those succeed is
 * m_stored set, and Finish hands the field over only then. Core, holder and field depend on each
 * other in that order, so the core has to go first.
 */
#include "data/dialogs/DWizFieldsCore.h"

#include "common/zUtils.h"
#include "data/DFieldMg.h"
#include "data/DFields.h"
#include "data/DSvrMngField.h"
#include "data/dialogs/DCustomizedCore.h"
#include "data/dialogs/DInputCore.h"
#include "data/dialogs/DRecordCore.h"
#include "data/dialogs/DSystemDtCore.h"
#include "data/dialogs/DValueListCore.h"
#include "platform/ui/MessageService.h"

namespace vantu::data {

namespace {

QString tr(const char* Text) {
    return TranslateText(QString::fromUtf8(Text));
}

void warn(const QString& Text) {
    messages().messageBox(Text, tr("Warning"), mtWarning, mbOK);
}

} // namespace

TWizFieldCore::TWizFieldCore(TSvrMngField& Server) : m_server(Server) {}

TWizFieldCore::~TWizFieldCore() {
    // The core before the field it points at; the wizard's fields carry no decorator.
    m_core.reset();
}

void TWizFieldCore::FieldTypeClicked(TWizFieldType Type) {
    FieldType = Type;
    if (Type != TWizFieldType::System)
        NameFromColumn = false;
}

// Starts over with a new field of this kind, so settings made in the former core are gone. The old
// core is dropped before the field and holder it was built on are replaced, and m_stored is
// cleared so that Finish refuses until the new field has passed its checks.
void TWizFieldCore::choose(TCtxtType Kind) {
    m_core.reset();
    m_field = m_server.CreateFieldOfKind(Kind);
    m_holder = std::make_unique<TReloadField>(m_field.get());
    m_stored = false;
    switch (Kind) {
    case ctStandard:
        m_core = std::make_unique<TInputDlgCore>(m_server, dmCreate, *m_holder);
        break;
    case ctValueList:
        m_core = std::make_unique<TValueListDlgCore>(m_server, dmCreate, *m_holder);
        break;
    case ctCustomed:
        m_core = std::make_unique<TCustomizedDlgCore>(m_server, dmCreate, *m_holder);
        break;
    case ctRecord:
        m_core = std::make_unique<TRecordDlgCore>(m_server, dmCreate, *m_holder);
        break;
    case ctDate:
        m_core =
            std::make_unique<TSystemFieldCore>(m_server, dmCreate, *m_holder, TFormatKind::Date);
        break;
    default:
        m_core =
            std::make_unique<TSystemFieldCore>(m_server, dmCreate, *m_holder, TFormatKind::Time);
        break;
    }
    m_core->Load();
}

// Tries 01, 02 and so on after the kind's base until no private field has the name: with 01 and 02
// taken it answers 03. Two digits are the minimum width, so 99 is followed by 100.
QString TWizFieldCore::DefaultName() const {
    const QString base = m_core ? defaultNameBase(m_core->kind()) : QString();
    for (int n = 1;; ++n) {
        const QString name = base + QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
        if (!m_server.fieldManager().FieldExists(name, rPrivate))
            return name;
    }
}

int TWizFieldCore::following() const {
    switch (Page) {
    case wpWelcome:
        return wpFieldType;
    case wpFieldType:
        return FieldType == TWizFieldType::Input      ? wpInputType
               : FieldType == TWizFieldType::Database ? wpRecord
                                                      : wpSystem;
    case wpInputType:
        return InputKind == ctValueList  ? wpValueList
               : InputKind == ctCustomed ? wpCustomed
                                         : wpFieldFormat;
    case wpSystem:
        return SystemDate ? wpDate : wpTime;
    case wpDate:
        return wpDateInc;
    case wpTime:
        return wpTimeInc;
    case wpName:
        return wpFinish;
    case wpFinish:
        return wpFinish;
    // The last settings page of every kind leads here: format, mask, value list, record and both
    // increment pages go on to the name.
    default:
        return wpName;
    }
}

// Runs when going forward and when going back, so the proposed name is renewed each time one of
// these settings pages is left, unless it came from a column.
void TWizFieldCore::leaving(int From) {
    switch (From) {
    case wpFieldFormat:
    case wpCustomed:
    case wpValueList:
    case wpRecord:
    case wpDateInc:
    case wpTimeInc:
        if (!NameFromColumn)
            Name = DefaultName();
        break;
    default:
        break;
    }
}

bool TWizFieldCore::Next() {
    if (Page >= wpFinish)
        return false;
    // The checks may set Page to the page that needs correcting, so nothing here may change it
    // after a refusal.
    if (Page == wpName && !nameChecks())
        return false;
    const int next = following();
    // Passing a kind page again makes a new field of the kind chosen.
    if (Page == wpFieldType && FieldType == TWizFieldType::Database)
        choose(ctRecord);
    else if (Page == wpInputType)
        choose(InputKind);
    else if (Page == wpSystem)
        choose(SystemDate ? ctDate : ctTime);
    leaving(Page);
    m_history.push_back(Page);
    Page = next;
    return true;
}

bool TWizFieldCore::Back() {
    if (m_history.empty())
        return false;
    leaving(Page);
    Page = m_history.back();
    m_history.pop_back();
    return true;
}

int TWizFieldCore::pageOf(const TDlgFocus& Focus) const {
    switch (Focus.Page) {
    case TDlgPage::Check:
        return wpFieldFormat;
    case TDlgPage::List:
        return wpValueList;
    case TDlgPage::Field:
        return wpRecord;
    default:
        return wpName;
    }
}

// Copies the name page into the kind's core, then checks and stores the field. The order matters:
// Ok works on the values set here.
bool TWizFieldCore::nameChecks() {
    if (Name.isEmpty()) {
        warn(tr("Please enter a name."));
        return false;
    }
    // Any spelling such as @qty is turned into capitals before the name is compared with existing
    // fields and stored.
    if (Name.compare(QStringLiteral("@QTY"), Qt::CaseInsensitive) == 0)
        Name = QStringLiteral("@QTY");
    if (!m_core)
        return false;
    // The wizard's fields are private, without counter or interpretation.
    TFieldGenValues& v = m_core->V;
    v.Name = Name;
    v.Prompt = Prompt;
    v.Public = false;
    v.UseCounter = false;
    v.Interpretation = false;
    // The default value has its own place in each kind: the common values, the list's choice or
    // the masked text. A system field receives none.
    if (m_core->kind() == ctStandard || m_core->kind() == ctRecord)
        v.DefaultValue = DefaultValue;
    else if (auto* list = as<TValueListDlgCore>())
        list->DefaultChoice = DefaultValue;
    else if (auto* mask = as<TCustomizedDlgCore>())
        mask->DefaultMasked = DefaultValue;
    if (m_server.fieldManager().FieldExists(Name, rPrivate)) {
        warn(tr("Already exists a variable field of same range using that name") + u'\n' +
             tr("Please modify the name"));
        return false;
    }
    // The kind dialog's own OK: the name rules, the kind's checks, then the field stored.
    if (!m_core->Ok()) {
        Page = pageOf(m_core->Focus);
        return false;
    }
    m_stored = true;
    return true;
}

bool TWizFieldCore::Finish(TReloadField& Holder) {
    if (Page != wpFinish || !m_stored || !m_holder)
        return false;
    // Ownership moves to the caller: release gives up the field without deleting it, after the
    // caller's holder has its pointer. The inner holder is emptied so that it no longer refers to
    // a field owned elsewhere.
    Holder.SetField(m_holder->GetField());
    m_field.release();
    m_holder->SetField(nullptr);
    m_core.reset();
    return true;
}

} // namespace vantu::data

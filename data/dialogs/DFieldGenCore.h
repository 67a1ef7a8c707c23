#pragma once

#include "data/DFolioComplex.h"
#include "data/DIntDlg.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// What every variable dialog shares, free of widgets: the pages "General", "Counter" and
// "Options" as values, the name rules, the loading and storing of the common properties and of
// the counter and interpretation decorators, and the OK sequence. The dialogs copy their
// controls into these values and back; a check that refuses tells which page and control to
// bring forward.
namespace vantu::data {

class TField_Gen;
class TFolioField;
class TInterpretationField;
class TSvrMngField;

// The pages of the dialogs, and the control a refusal focuses.
enum class TDlgPage { General, Check, Field, List, Counter, Options };

struct TDlgFocus {
    TDlgPage Page = TDlgPage::General;
    QString Control;
    // Select the whole text (true) or only its first character (false).
    bool SelectAll = true;
};

struct TFieldGenValues {
    // "General"
    QString Name;
    bool NameReadOnly = false;
    QString Prompt;
    QString DefaultValue;
    QStringList Description;
    bool Public = false;
    bool PrivateEnabled = true;
    bool FileTypeEnabled = true;
    // "Counter"
    bool UseCounter = false;
    bool Increment = true;
    int32_t Digits = 1;
    bool Automatic = false;
    QString CurrentValue;
    // Only filled on load and never stored.
    QString ResetTo;
    QString ResetAfter;
    // "Options"
    bool UsePrefix = false;
    QString Prefix;
    bool UseSuffix = false;
    QString Suffix;
    // Carried through unchanged.
    bool Nul = false;
    bool Empty = false;
    bool Interpretation = false;
    bool FileName = true;
};

class TDefautDlgCore {
public:
    // Construction: the holder's field, the counter defaults, the name by mode, public only
    // without a document. Kind is the dialog's own kind, used for the default name.
    TDefautDlgCore(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload, TCtxtType Kind);
    virtual ~TDefautDlgCore();
    TDefautDlgCore(const TDefautDlgCore&) = delete;
    TDefautDlgCore& operator=(const TDefautDlgCore&) = delete;
    virtual QString ClassName() const { return QStringLiteral("TDefautDlg"); }

    // The name the server proposes for a new field of the dialog's kind.
    virtual QString GetDefaultName();
    // The field into the values: common properties, the kind's own, then the decorators.
    void Load();
    // The OK sequence: checks, CheckField, store, the holder receives the head of the chain.
    // False leaves the field untouched; Focus tells where the refusal points. An error the
    // checks did not expect is logged and refuses.
    bool Ok();

    TFieldGenValues V;
    TFolioComplex Folio;
    TDlgFocus Focus;

    uint8_t mode() const { return m_mode; }
    TCtxtType kind() const { return m_kind; }
    const QString& oldName() const { return m_oldName; }
    // The document file name without folder; empty without a document.
    QString documentFileName() const;
    TField_Gen* field() const { return m_field; }
    // Is the interpretation decorator kept under CheckField's eyes; for kind dialogs.
    TSvrMngField& server() const { return m_server; }
    bool loading() const { return m_loading; }

    // The name rules of a new or renamed field; a refusal has told the user.
    bool CheckName();
    // The number of digits and the direction into the counter definition.
    void StoreCounterBasics();

protected:
    virtual void InitFieldSpec(TField_Gen&) {}
    virtual void StoreFieldData(TField_Gen&) {}
    virtual bool CheckField(TField_Gen&) { return true; }
    // The base checks the name by mode.
    virtual bool VerifIntegrity();
    // The common steps; kind dialogs add theirs around them.
    virtual void StoreField();
    virtual void StoreCounter(TFolioField& Decorator);
    void StoreCommon(TField_Gen& Field) const;
    void StoreInterpretation(TInterpretationField& Decorator) const;
    // The new head of the chain without the decoration; a head decorator is freed.
    TField_Gen* RemoveDecorator(uint8_t Kind);
    void refuse(TDlgPage Page, const QString& Control, bool SelectAll = true);

private:
    void LoadCommon();
    void LoadInterpretation(TInterpretationField& Decorator);
    void LoadCounter(TFolioField& Decorator);

    TSvrMngField& m_server;
    TReloadField& m_reload;
    TField_Gen* m_field;
    uint8_t m_mode;
    TCtxtType m_kind;
    QString m_oldName;
    bool m_loading = false;
};

// The base name of a new field of Kind ("Database" ... "MaskEdit"); empty for other kinds.
QString defaultNameBase(uint8_t Kind);

} // namespace vantu::data

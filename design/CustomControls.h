#pragma once

#include "common/controls/LineStyleComboBox.h"
#include "platform/error/EVantuError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTableView>
#include <QWidget>

#include <functional>

// The controls of custom data-entry forms: what they publish is what a form file stores for
// them, and their names and Tags are what the form runtime finds them by. A control bound to a
// variable is named after it; a control with a fixed role carries the role's fixed name.
//
// Every control publishes its place, size, visibility, state and Tag, the kind marker of the
// variable-bound controls (10 edit, 11 combo, 12 mask edit, 0 unbound).
#define VANTU_FORM_CONTROL                                                                         \
    Q_PROPERTY(int Left READ x WRITE setLeft)                                                      \
    Q_PROPERTY(int Top READ y WRITE setTop)                                                        \
    Q_PROPERTY(int Width READ width WRITE setWidth)                                                \
    Q_PROPERTY(int Height READ height WRITE setHeight)                                             \
    Q_PROPERTY(bool Visible READ isVisibleFlag WRITE setVisibleFlag)                               \
    Q_PROPERTY(bool Enabled READ isEnabledFlag WRITE setEnabledFlag)                               \
    Q_PROPERTY(int Tag MEMBER Tag)                                                                 \
public:                                                                                            \
    int Tag = 0;                                                                                   \
    void setLeft(int v) {                                                                          \
        move(v, y());                                                                              \
    }                                                                                              \
    void setTop(int v) {                                                                           \
        move(x(), v);                                                                              \
    }                                                                                              \
    void setWidth(int v) {                                                                         \
        resize(v, height());                                                                       \
    }                                                                                              \
    void setHeight(int v) {                                                                        \
        resize(width(), v);                                                                        \
    }                                                                                              \
    bool isVisibleFlag() const {                                                                   \
        return !isHidden();                                                                        \
    }                                                                                              \
    void setVisibleFlag(bool v) {                                                                  \
        setVisible(v);                                                                             \
    }                                                                                              \
    bool isEnabledFlag() const {                                                                   \
        return !testAttribute(Qt::WA_ForceDisabled);                                               \
    }                                                                                              \
    void setEnabledFlag(bool v) {                                                                  \
        setEnabled(v);                                                                             \
    }                                                                                              \
                                                                                                   \
private:

namespace vantu::design {

// A component name that is no identifier, or that another component of the form carries.
class EComponentError : public EVantuError {
public:
    explicit EComponentError(const std::string& message)
        : EVantuError("EComponentError", message) {}
};

// The dynamic property that marks a widget as a form: the owner of the controls inside it,
// wherever they are parented. A window owns what it holds as well.
inline constexpr char kFormRoot[] = "formRoot";

// The form that owns Control: the nearest ancestor marked as a form or being a window; none
// for a control without parent.
QWidget* ComponentOwner(const QObject* Control);
// The component of Owner named Name, without regard to case; Except is never answered.
QObject* FindComponent(const QObject* Owner, const QString& Name, const QObject* Except = nullptr);
// True for no control; otherwise exactly when the owner holds a component called Name and
// Control's own name is not exactly Name.
bool IsNameTaken(const QObject* Control, const QString& Name);
// While Control is being read, its present name; for no control the empty text; otherwise Base
// and the first number from 1 that no component of its form carries (Base1 without a form).
QString MakeUniqueName(const QObject* Control, const QString& Base);
// Names Control after the platform's check (an identifier no other component of the form
// carries, EComponentError otherwise) and tells its OnChangeName.
void SetComponentName(QObject* Control, const QString& Name);

// Tells the form designer when a control of the family changes its name (the design window
// keeps its property editor's list in step); not part of the stored form.
class TChangeNameHook {
public:
    virtual ~TChangeNameHook() = default;
    std::function<void(QObject* Sender, const QString& OldName, const QString& NewName)>
        OnChangeName;
};

inline const QString kActionTakenMessage =
    QStringLiteral("This Action is affected to another Button");

class TLabel : public QLabel {
    Q_OBJECT
    VANTU_FORM_CONTROL
    Q_PROPERTY(QString Caption READ text WRITE setText)
public:
    explicit TLabel(QWidget* Parent = nullptr);
};

// The caption of a group of controls.
class TLabelPub : public vantu::TLabelPub {
    Q_OBJECT
    VANTU_FORM_CONTROL
    Q_PROPERTY(QString Caption READ text WRITE setText)
public:
    explicit TLabelPub(QWidget* Parent = nullptr);
};

class TEdit : public QLineEdit {
    Q_OBJECT
    VANTU_FORM_CONTROL
    Q_PROPERTY(QString Text READ text WRITE setText)
public:
    explicit TEdit(QWidget* Parent = nullptr);
};

class TTntEdit : public TEdit {
    Q_OBJECT
public:
    using TEdit::TEdit;
};

// A plain combo box: its items are translated texts.
class TComboBox : public QComboBox {
    Q_OBJECT
    VANTU_FORM_CONTROL
public:
    enum TComboBoxStyle {
        csDropDown,
        csSimple,
        csDropDownList,
        csOwnerDrawFixed,
        csOwnerDrawVariable
    };
    Q_ENUM(TComboBoxStyle)

private:
    Q_PROPERTY(TComboBoxStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(QStringList Items READ items WRITE setItems)
    Q_PROPERTY(QString Text READ currentText WRITE setText)

public:
    explicit TComboBox(QWidget* Parent = nullptr);
    TComboBoxStyle Style() const { return m_style; }
    // A drop-down list takes only its items; the other styles take typed text as well.
    void SetStyle(TComboBoxStyle Value);
    QStringList items() const;
    void setItems(const QStringList& Items);
    void setText(const QString& Text);

private:
    TComboBoxStyle m_style = csDropDown;
};

// A combo box of wide texts, taken as they are.
class TTntComboBox : public TComboBox {
    Q_OBJECT
public:
    explicit TTntComboBox(QWidget* Parent = nullptr);
};

class TdxSpinEdit : public QSpinBox {
    Q_OBJECT
    VANTU_FORM_CONTROL
    Q_PROPERTY(int Value READ value WRITE setValue)
    Q_PROPERTY(int MinValue READ minimum WRITE setMinimum)
    Q_PROPERTY(int MaxValue READ maximum WRITE setMaximum)
public:
    explicit TdxSpinEdit(QWidget* Parent = nullptr);
};

// The quantity of a custom form, "spQuantity" when IsQuantity. One made by code (not read from
// a form file) takes the quantity role at once, so the first spin edit placed on a form is the
// quantity spin.
class TCustomSpinEdit : public TdxSpinEdit, public TChangeNameHook {
    Q_OBJECT
    Q_PROPERTY(bool IsQuantity READ IsQuantity WRITE SetIsQuantity)
    Q_CLASSINFO("NoDefault", "IsQuantity")
public:
    explicit TCustomSpinEdit(QWidget* Parent = nullptr);
    // For the form file reader: the stored values decide.
    struct Loading {};
    TCustomSpinEdit(QWidget* Parent, Loading);
    bool IsQuantity() const { return m_isQuantity; }
    void SetIsQuantity(bool Value);

private:
    bool m_isQuantity = false;
};

// A button with its print-time action; the runtime finds the actions' buttons by their fixed
// names ("btnPrint" ...). A ba_Program button starts a program itself.
class TCustomButton : public QPushButton, public TChangeNameHook {
    Q_OBJECT
    VANTU_FORM_CONTROL
public:
    enum TButtonAction {
        ba_None,
        ba_Print,
        ba_Preview,
        ba_Exit,
        ba_Printer_Properties,
        ba_Program,
        ba_SelectVideoSource
    };
    Q_ENUM(TButtonAction)

private:
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(TButtonAction ButtonAction READ ButtonAction WRITE SetButtonAction)
    Q_PROPERTY(QStringList Parameters READ Parameters WRITE SetParameters)
    Q_CLASSINFO("NoDefault", "ButtonAction,Parameters")

public:
    explicit TCustomButton(QWidget* Parent = nullptr);
    TButtonAction ButtonAction() const { return m_action; }
    void SetButtonAction(TButtonAction Value);
    const QStringList& Parameters() const { return m_parameters; }
    void SetParameters(const QStringList& Lines) { m_parameters = Lines; }

private:
    void clickedProgram();
    TButtonAction m_action = ba_None;
    QStringList m_parameters;
};

// A card option of a custom form ("chkRecto", "chkVerso", "chkEncodeTracks", "chkaQTY").
class TCustomCheckEdit : public QCheckBox, public TChangeNameHook {
    Q_OBJECT
    VANTU_FORM_CONTROL
public:
    enum TOption { None, Recto, Verso, Encode, Use_aQty };
    Q_ENUM(TOption)

private:
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool Checked READ isChecked WRITE setChecked)
    Q_PROPERTY(TOption Option READ Option WRITE SetOption)
    Q_CLASSINFO("NoDefault", "Option")

public:
    explicit TCustomCheckEdit(QWidget* Parent = nullptr);
    TOption Option() const { return m_option; }
    void SetOption(TOption Value);

private:
    TOption m_option = None;
};

// A combo box bound to a variable (its name is the variable's), or the printer list.
class TCustomCombo : public TTntComboBox, public TChangeNameHook {
    Q_OBJECT
    Q_PROPERTY(QString DynamicField READ DynamicField WRITE SetDynamicField)
    Q_PROPERTY(bool IsPrinterList READ IsPrinterList WRITE SetIsPrinterList)
    Q_CLASSINFO("NoDefault", "DynamicField,IsPrinterList")
public:
    using TTntComboBox::TTntComboBox;
    QString DynamicField() const { return m_dynamicField; }
    void SetDynamicField(const QString& Value);
    bool IsPrinterList() const { return m_isPrinterList; }
    void SetIsPrinterList(bool Value);

private:
    QString m_dynamicField;
    bool m_isPrinterList = false;
};

// An edit bound to a variable.
class TCustomEditor : public TTntEdit, public TChangeNameHook {
    Q_OBJECT
    Q_PROPERTY(QString DynamicField READ DynamicField WRITE SetDynamicField)
    Q_CLASSINFO("NoDefault", "DynamicField")
public:
    using TTntEdit::TTntEdit;
    QString DynamicField() const { return m_dynamicField; }
    void SetDynamicField(const QString& Value);

private:
    QString m_dynamicField;
};

// A masked edit bound to a variable.
class TCustomMask : public QLineEdit, public TChangeNameHook {
    Q_OBJECT
    VANTU_FORM_CONTROL
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(QString DynamicField READ DynamicField WRITE SetDynamicField)
    Q_PROPERTY(QString EditMask READ EditMask WRITE SetEditMask)
    Q_CLASSINFO("NoDefault", "DynamicField")
public:
    explicit TCustomMask(QWidget* Parent = nullptr);
    QString DynamicField() const { return m_dynamicField; }
    void SetDynamicField(const QString& Value);
    // The mask as the system writes it ("!99/99/00;1;_").
    QString EditMask() const { return m_editMask; }
    void SetEditMask(const QString& Mask);

private:
    QString m_dynamicField;
    QString m_editMask;
};

// The record grid of a custom form.
class TdxDBGrid : public QTableView {
    Q_OBJECT
    VANTU_FORM_CONTROL
public:
    explicit TdxDBGrid(QWidget* Parent = nullptr);
};

// A picture; its picture data is not read.
class TImage : public QLabel {
    Q_OBJECT
    VANTU_FORM_CONTROL
public:
    explicit TImage(QWidget* Parent = nullptr);
};

class TBevel : public QFrame {
    Q_OBJECT
    VANTU_FORM_CONTROL
public:
    explicit TBevel(QWidget* Parent = nullptr);
};

class TPanel : public QFrame {
    Q_OBJECT
    VANTU_FORM_CONTROL
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    explicit TPanel(QWidget* Parent = nullptr);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& Text);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QString m_caption;
};

// The grid panel of a database-fed form ("panView").
class TViewPanel : public TPanel {
    Q_OBJECT
public:
    using TPanel::TPanel;

protected:
    void resizeEvent(QResizeEvent* Event) override;
};

// The selection-method panel ("panExtractMode"): the methods allowed and the one to start with.
class TExtractModePanel : public TPanel {
    Q_OBJECT
public:
    enum TExtractOption { eoFull = 1, eoFilter = 2, eoIndex = 4 };
    Q_DECLARE_FLAGS(TExtractOptions, TExtractOption)
    Q_FLAG(TExtractOptions)
    Q_ENUM(TExtractOption)

private:
    Q_PROPERTY(TExtractOptions Modes READ modes WRITE setModes)
    Q_PROPERTY(TExtractOption DefaultMode MEMBER DefaultMode)
    Q_PROPERTY(bool UsePicking READ UsePicking WRITE SetUsePicking)
    Q_CLASSINFO("NoDefault", "Modes,DefaultMode,UsePicking")

public:
    using TPanel::TPanel;
    TExtractOptions Modes = TExtractOptions(eoFull | eoFilter | eoIndex);
    TExtractOptions modes() const { return Modes; }
    void setModes(TExtractOptions Value) { Modes = Value; }
    TExtractOption DefaultMode = eoFull;
    bool UsePicking() const { return m_usePicking; }
    // Shows or hides the picking label and edit ("lblPicking", "edPicking") and fits the
    // panel's height to them.
    void SetUsePicking(bool Value);
    // The default method: 0 the full table, 1 a filter, 2 an index.
    int DefaultMethod() const {
        return DefaultMode == eoIndex ? 2 : (DefaultMode == eoFilter ? 1 : 0);
    }

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void placeInner();
    bool m_usePicking = true;
};

// The database parameters panel ("panParams"): the preferred filter and index.
class TParamsPanel : public TPanel {
    Q_OBJECT
    Q_PROPERTY(QString DefaultFilter MEMBER DefaultFilter)
    Q_PROPERTY(QString DefaultIndex MEMBER DefaultIndex)
public:
    using TPanel::TPanel;
    QString DefaultFilter;
    QString DefaultIndex;
};

// The settings of a data-entry form ("fiFormularyInfo"): where its parts are, its quantity
// rule and the documents it is made for. A marker on the designed form, hidden at print time.
class TFormularyInfo : public QWidget {
    Q_OBJECT
    VANTU_FORM_CONTROL
    Q_PROPERTY(QStringList Documents MEMBER Documents)
    Q_PROPERTY(bool UseFixedQuantity MEMBER UseFixedQuantity)
    Q_PROPERTY(int FixedQuantity READ FixedQuantity WRITE SetFixedQuantity)
    Q_PROPERTY(bool DynamicFieldCreate MEMBER DynamicFieldCreate)
    Q_PROPERTY(QWidget* ParentDynamicField MEMBER ParentDynamicField)
    Q_PROPERTY(QWidget* PageControl MEMBER PageControl)
    Q_PROPERTY(QWidget* TabSheetDynField MEMBER TabSheetDynField)
    Q_PROPERTY(QWidget* TabSheetDB MEMBER TabSheetDB)
    Q_PROPERTY(QWidget* DBGrid MEMBER DBGrid)
    Q_CLASSINFO("NoDefault", "Documents,UseFixedQuantity,FixedQuantity,DynamicFieldCreate")
public:
    explicit TFormularyInfo(QWidget* Parent = nullptr);
    QStringList Documents;
    bool UseFixedQuantity = false;
    bool DynamicFieldCreate = false;
    QWidget* ParentDynamicField = nullptr;
    QWidget* PageControl = nullptr;
    QWidget* TabSheetDynField = nullptr;
    QWidget* TabSheetDB = nullptr;
    QWidget* DBGrid = nullptr;
    int FixedQuantity() const { return m_fixedQuantity; }
    // At least 1.
    void SetFixedQuantity(int Value) { m_fixedQuantity = Value > 0 ? Value : 1; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    int m_fixedQuantity = 1;
};

// The database panels with their inner controls, built on the design form. The inner controls
// belong to the form and are protected in its designer (found among the form's children), so
// that it never selects them apart from their panel.
struct TCreateExtractModePanel {
    static TExtractModePanel* Create(QWidget* DesignForm);
};
struct TCreateViewPanel {
    static TViewPanel* Create(QWidget* DesignForm);
};
struct TCreateParamsPanel {
    static TParamsPanel* Create(QWidget* DesignForm);
};

// The names of the panels' inner controls.
QStringList PanelInnerControlNames();

// Registers the classes a custom form file may hold, once per process.
void RegisterFormClasses();

// The Qt input mask of an edit mask as the system writes it ("!99/99/00;1;_").
QString QtInputMask(const QString& EditMask);

} // namespace vantu::design

Q_DECLARE_OPERATORS_FOR_FLAGS(vantu::design::TExtractModePanel::TExtractOptions)

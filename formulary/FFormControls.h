#pragma once

#include "common/controls/LineStyleComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTableView>
#include <QTreeWidget>
#include <QWidget>

// The classes a custom form file may hold, as the data-entry form reads them: what they
// publish is their place and size, their texts and the properties the form runtime reads
// (variable, role, options). Stand-ins for the custom form controls of the form designer's
// library until "Custom form designer and form runner" (#64) brings them; a property they do
// not know is skipped when a form file is read.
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

namespace vantu::formulary {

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
    Q_PROPERTY(QStringList Items READ items WRITE setItems)
    Q_PROPERTY(QString Text READ currentText WRITE setText)
public:
    explicit TComboBox(QWidget* Parent = nullptr);
    QStringList items() const;
    void setItems(const QStringList& Items);
    void setText(const QString& Text);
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

// The quantity of a custom form, "spQuantity" when IsQuantity.
class TCustomSpinEdit : public TdxSpinEdit {
    Q_OBJECT
    Q_PROPERTY(bool IsQuantity MEMBER IsQuantity)
public:
    using TdxSpinEdit::TdxSpinEdit;
    bool IsQuantity = false;
};

// A button with its print-time action; the runtime finds the actions' buttons by their fixed
// names ("btnPrint" ...). A ba_Program button starts a program itself.
class TCustomButton : public QPushButton {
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
    Q_PROPERTY(TButtonAction ButtonAction MEMBER ButtonAction)
    Q_PROPERTY(QStringList Parameters MEMBER Parameters)

public:
    explicit TCustomButton(QWidget* Parent = nullptr);
    TButtonAction ButtonAction = ba_None;
    QStringList Parameters;

private:
    void clickedProgram();
};

// A card option of a custom form ("chkRecto", "chkVerso", "chkEncodeTracks", "chkaQTY").
class TCustomCheckEdit : public QCheckBox {
    Q_OBJECT
    VANTU_FORM_CONTROL
public:
    enum TOption { None, Recto, Verso, Encode, Use_aQty };
    Q_ENUM(TOption)

private:
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool Checked READ isChecked WRITE setChecked)
    Q_PROPERTY(TOption Option MEMBER Option)

public:
    explicit TCustomCheckEdit(QWidget* Parent = nullptr);
    TOption Option = None;
};

// A combo box bound to a variable (its name is the variable's), or the printer list.
class TCustomCombo : public TTntComboBox {
    Q_OBJECT
    Q_PROPERTY(QString DynamicField MEMBER DynamicField)
    Q_PROPERTY(bool IsPrinterList MEMBER IsPrinterList)
public:
    using TTntComboBox::TTntComboBox;
    QString DynamicField;
    bool IsPrinterList = false;
};

// An edit bound to a variable.
class TCustomEditor : public TTntEdit {
    Q_OBJECT
    Q_PROPERTY(QString DynamicField MEMBER DynamicField)
public:
    using TTntEdit::TTntEdit;
    QString DynamicField;
};

// A masked edit bound to a variable.
class TCustomMask : public QLineEdit {
    Q_OBJECT
    VANTU_FORM_CONTROL
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(QString DynamicField MEMBER DynamicField)
    Q_PROPERTY(QString EditMask READ EditMask WRITE SetEditMask)
public:
    explicit TCustomMask(QWidget* Parent = nullptr);
    QString DynamicField;
    // The mask as the system writes it ("!99/99/00;1;_").
    QString EditMask() const { return m_editMask; }
    void SetEditMask(const QString& Mask);

private:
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
    Q_PROPERTY(bool UsePicking MEMBER UsePicking)

public:
    using TPanel::TPanel;
    TExtractOptions Modes = TExtractOptions(eoFull | eoFilter | eoIndex);
    TExtractOptions modes() const { return Modes; }
    void setModes(TExtractOptions Value) { Modes = Value; }
    TExtractOption DefaultMode = eoFull;
    bool UsePicking = true;
    // The default method: 0 the full table, 1 a filter, 2 an index.
    int DefaultMethod() const {
        return DefaultMode == eoIndex ? 2 : (DefaultMode == eoFilter ? 1 : 0);
    }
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
// rule and the documents it is made for. Hidden at print time.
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

private:
    int m_fixedQuantity = 1;
};

// Stand-in for the filter tree of the database connection interface (#54).
class TTreeViewPlus : public QTreeWidget {
    Q_OBJECT
public:
    explicit TTreeViewPlus(QWidget* Parent = nullptr);
};

// Stand-in for the criteria grid of "Records and filters" (#68): it shows which filter applies
// and makes it the layer's current filter; the filter's criteria cannot be edited yet.
class TFormTablestore;
class TzFilterComboGrid : public QLabel {
    Q_OBJECT
public:
    TzFilterComboGrid(TFormTablestore& Tablestore, QWidget* Parent);
    void ShowFilter(const QString& Name);

signals:
    // A criterion changed: its index and its text.
    void CriterChanged(int Index, const QString& Text);

private:
    TFormTablestore& m_tablestore;
};

// Registers the classes a custom form file may hold, once per process.
void RegisterFormClasses();

// The Qt input mask of an edit mask as the system writes it ("!99/99/00;1;_").
QString QtInputMask(const QString& EditMask);

} // namespace vantu::formulary

Q_DECLARE_OPERATORS_FOR_FLAGS(vantu::formulary::TExtractModePanel::TExtractOptions)

#pragma once

#include "common/controls/LineStyleComboBox.h"
#include "design/ControlAlign.h"
#include "platform/error/EVantuError.h"
#include "platform/filer/ObjectFiler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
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
// Every control publishes its place, size, visibility, state, hint and Tag, the kind marker of
// the variable-bound controls (10 edit, 11 combo, 12 mask edit, 0 unbound). Visible is the
// control's own: a hidden control the designer shows while designing is still not visible.
#define VANTU_FORM_CONTROL                                                                         \
    Q_PROPERTY(int Left READ x WRITE setLeft)                                                      \
    Q_PROPERTY(int Top READ y WRITE setTop)                                                        \
    Q_PROPERTY(int Width READ width WRITE setWidth)                                                \
    Q_PROPERTY(int Height READ height WRITE setHeight)                                             \
    Q_PROPERTY(bool Visible READ isVisibleFlag WRITE setVisibleFlag)                               \
    Q_PROPERTY(bool Enabled READ isEnabledFlag WRITE setEnabledFlag)                               \
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)                                               \
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)                                      \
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
        return vantu::design::StoredVisible(this);                                                 \
    }                                                                                              \
    void setVisibleFlag(bool v) {                                                                  \
        vantu::design::SetStoredVisible(this, v);                                                  \
    }                                                                                              \
    bool isEnabledFlag() const {                                                                   \
        return !testAttribute(Qt::WA_ForceDisabled);                                               \
    }                                                                                              \
    void setEnabledFlag(bool v) {                                                                  \
        setEnabled(v);                                                                             \
    }                                                                                              \
    QString Hint() const {                                                                         \
        return m_hint.Text;                                                                        \
    }                                                                                              \
    void SetHint(const QString& v) {                                                               \
        m_hint.Text = v;                                                                           \
        m_hint.Apply(*this);                                                                       \
    }                                                                                              \
    bool ShowHint() const {                                                                        \
        return m_hint.Shown;                                                                       \
    }                                                                                              \
    void SetShowHint(bool v) {                                                                     \
        m_hint.Shown = v;                                                                          \
        m_hint.Apply(*this);                                                                       \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    vantu::design::THint m_hint;

// A control with a window of its own: its place in its parent's tab order, -1 before one was
// given (the tab order dialog, a form file).
#define VANTU_FORM_WINDOWED                                                                        \
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)                                       \
public:                                                                                            \
    int TabOrder() const {                                                                         \
        return vantu::design::StoredTabOrder(this);                                                \
    }                                                                                              \
    void SetTabOrder(int v) {                                                                      \
        vantu::design::SetStoredTabOrder(this, v);                                                 \
    }                                                                                              \
                                                                                                   \
private:

// A control with a font of its own, and the colour that fills the palette role `Role` (published
// by the classes whose base control has one, VANTU_FORM_COLOR). Each font member left at its
// default follows the parent's font.
#define VANTU_FORM_LOOK(DefaultColor, Role)                                                        \
    Q_PROPERTY(vantu::design::TFont* Font READ Font)                                               \
public:                                                                                            \
    vantu::design::TFont* Font() const {                                                           \
        return m_look.Font;                                                                        \
    }                                                                                              \
    vantu::design::TControlLook& Look() {                                                          \
        return m_look;                                                                             \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    vantu::design::TControlLook m_look{*this, DefaultColor, Role};

#define VANTU_FORM_COLOR                                                                           \
    Q_PROPERTY(vantu::filer::TColorValue Color READ Color WRITE SetColor)                          \
public:                                                                                            \
    vantu::filer::TColorValue Color() const {                                                      \
        return m_look.Color;                                                                       \
    }                                                                                              \
    void SetColor(vantu::filer::TColorValue v) {                                                   \
        m_look.Color = v;                                                                          \
        m_look.Apply();                                                                            \
    }                                                                                              \
                                                                                                   \
private:

// The single-line edits' own settings.
#define VANTU_FORM_EDIT                                                                            \
public:                                                                                            \
    enum TBorderStyle { bsNone, bsSingle };                                                        \
    Q_ENUM(TBorderStyle)                                                                           \
                                                                                                   \
private:                                                                                           \
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)                                    \
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)                                    \
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)                     \
public:                                                                                            \
    /* 0: no limit. */                                                                             \
    int MaxLength() const {                                                                        \
        return maxLength() >= 32767 ? 0 : maxLength();                                             \
    }                                                                                              \
    void SetMaxLength(int v) {                                                                     \
        setMaxLength(v <= 0 ? 32767 : v);                                                          \
    }                                                                                              \
    TBorderStyle BorderStyle() const {                                                             \
        return hasFrame() ? bsSingle : bsNone;                                                     \
    }                                                                                              \
    void SetBorderStyle(TBorderStyle v) {                                                          \
        setFrame(v == bsSingle);                                                                   \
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

// Visible as a form file stores it, and its setter: a control the designer shows while
// designing stays on the surface when it is made invisible there.
bool StoredVisible(const QWidget* Control);
void SetStoredVisible(QWidget* Control, bool Value);
// The tab order a control was given, -1 for none.
int StoredTabOrder(const QWidget* Control);
void SetStoredTabOrder(QWidget* Control, int Value);

// A control's hint, shown as its tool tip when ShowHint is on.
struct THint {
    QString Text;
    bool Shown = false;
    void Apply(QWidget& Control) const { Control.setToolTip(Shown ? Text : QString()); }
};

// A font as form files store it ("Font.Height = -13", "Font.Style = [fsBold]").
class TFont : public QObject {
    Q_OBJECT
public:
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

private:
    Q_PROPERTY(vantu::filer::TCharsetValue Charset READ Charset WRITE SetCharset)
    Q_PROPERTY(vantu::filer::TColorValue Color READ Color WRITE SetColor)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(TFontStyles Style READ Style WRITE SetStyle)

public:
    static constexpr int32_t kDefaultColor = int32_t(0x80000008); // clWindowText
    static constexpr int kDefaultHeight = -11;
    static inline const QString kDefaultName = QStringLiteral("MS Sans Serif");

    explicit TFont(QObject* Owner);
    filer::TCharsetValue Charset() const { return m_charset; }
    void SetCharset(filer::TCharsetValue Value);
    filer::TColorValue Color() const { return m_color; }
    void SetColor(filer::TColorValue Value);
    // Negative: the characters' height in pixels; positive: the height of their cells.
    int Height() const { return m_height; }
    void SetHeight(int Value);
    QString Name() const { return m_name; }
    void SetName(const QString& Value);
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles Value);

    // The members that differ from the defaults, as Qt takes them (the others stay unset, so
    // that they follow the parent's font).
    QFont Resolved() const;
    bool ChangesColor() const { return m_color.Value != kDefaultColor; }

    std::function<void()> OnChange;

private:
    void changed();
    filer::TCharsetValue m_charset;
    filer::TColorValue m_color{kDefaultColor};
    int m_height = kDefaultHeight;
    QString m_name = kDefaultName;
    TFontStyles m_style;
};

// The colour and the font of a control, applied to its palette and its font. A colour left at
// the class's default leaves the palette to the parent.
class TControlLook {
public:
    TControlLook(QWidget& Control, int32_t DefaultColor, QPalette::ColorRole Role);
    TControlLook(const TControlLook&) = delete;
    TControlLook& operator=(const TControlLook&) = delete;
    filer::TColorValue Color;
    TFont* Font; // owned by the control
    // A label that lets its parent show through.
    bool Transparent = false;
    void Apply();
    // After each change of colour or font (a label fits itself to its caption again).
    std::function<void()> Changed;

private:
    QWidget& m_control;
    int32_t m_default;
    QPalette::ColorRole m_role;
};

// A picture as form files store it ("Picture.Data = {...}"): the name of the graphic's class
// as a short string, then its data, preceded by its size for "TBitmap" and "TJPEGImage".
class TPicture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QByteArray Data READ Data WRITE SetData)
public:
    enum TFileResult { frLoaded, frNotAPicture, frTooLarge };

    explicit TPicture(QObject* Owner);
    QByteArray Data() const { return m_data; }
    // Kept as it is stored; what does not decode, or would take more than one picture of a
    // form may (told by its header, before it is decoded), shows nothing.
    void SetData(const QByteArray& Value);
    // The data of a picture file: bitmap, icon, JPEG, PNG and GIF files kept in their own
    // format, any other picture Qt reads stored as PNG. frTooLarge for a file no form can keep
    // or an image larger decoded than one picture may be (FormPictures.h).
    static TFileResult ReadFile(const QString& FileName, QByteArray& Data);
    // ReadFile, then SetData; false when the file was refused.
    bool LoadFromFile(const QString& FileName);
    const QImage& Image() const { return m_image; }
    std::function<void()> OnChange;

private:
    QByteArray m_data;
    QImage m_image;
};

// Colours of the system palette a control starts with.
inline constexpr int32_t clBtnFace = int32_t(0x8000000F);
inline constexpr int32_t clWindow = int32_t(0x80000005);

class TLabel : public QLabel {
    Q_OBJECT
    Q_CLASSINFO("Windowed", "false")
    VANTU_FORM_CONTROL
    VANTU_FORM_ALIGN
    VANTU_FORM_LOOK(clBtnFace, QPalette::Window)
    VANTU_FORM_COLOR
public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)
    enum TTextLayout { tlTop, tlCenter, tlBottom };
    Q_ENUM(TTextLayout)

private:
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(QString Caption READ text WRITE SetCaption)
    Q_PROPERTY(TTextLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE SetWordWrap)

public:
    explicit TLabel(QWidget* Parent = nullptr);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment Value);
    // The label takes the size of its caption whenever caption, font or wrapping change.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool Value);
    void SetCaption(const QString& Text);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout Value);
    bool Transparent() const { return m_look.Transparent; }
    void SetTransparent(bool Value);
    void SetWordWrap(bool Value);
    // Fits the label to its caption when AutoSize (not while it is read).
    void AdjustBounds();

private:
    void align();
    TAlignment m_alignment = taLeftJustify;
    TTextLayout m_layout = tlTop;
    bool m_autoSize = true;
};

// The caption of a group of controls.
class TLabelPub : public vantu::TLabelPub {
    Q_OBJECT
    Q_CLASSINFO("Windowed", "false")
    VANTU_FORM_CONTROL
    VANTU_FORM_ALIGN
    VANTU_FORM_LOOK(clBtnFace, QPalette::Window)
    VANTU_FORM_COLOR
    Q_PROPERTY(QString Caption READ text WRITE setText)
public:
    explicit TLabelPub(QWidget* Parent = nullptr);
};

class TEdit : public QLineEdit {
    Q_OBJECT
    VANTU_FORM_CONTROL
    VANTU_FORM_ALIGN
    VANTU_FORM_WINDOWED
    VANTU_FORM_LOOK(clWindow, QPalette::Base)
    VANTU_FORM_COLOR
    VANTU_FORM_EDIT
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
    VANTU_FORM_ALIGN
    VANTU_FORM_WINDOWED
    VANTU_FORM_LOOK(clWindow, QPalette::Base)
    VANTU_FORM_COLOR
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
    VANTU_FORM_ALIGN
    VANTU_FORM_WINDOWED
    VANTU_FORM_LOOK(clWindow, QPalette::Base)
    VANTU_FORM_COLOR
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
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
    VANTU_FORM_ALIGN
    VANTU_FORM_WINDOWED
    VANTU_FORM_LOOK(clBtnFace, QPalette::Button)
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
    // The question asked before a ba_Program button starts its program: the program and each
    // argument whole, control characters shown as their codes.
    QString ProgramQuestion() const;

private:
    void clickedProgram();
    TButtonAction m_action = ba_None;
    QStringList m_parameters;
};

// A card option of a custom form ("chkRecto", "chkVerso", "chkEncodeTracks", "chkaQTY").
class TCustomCheckEdit : public QCheckBox, public TChangeNameHook {
    Q_OBJECT
    VANTU_FORM_CONTROL
    VANTU_FORM_ALIGN
    VANTU_FORM_WINDOWED
    VANTU_FORM_LOOK(clBtnFace, QPalette::Window)
    VANTU_FORM_COLOR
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
    VANTU_FORM_ALIGN
    VANTU_FORM_WINDOWED
    VANTU_FORM_LOOK(clWindow, QPalette::Base)
    VANTU_FORM_COLOR
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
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
    // 0: no limit.
    int MaxLength() const { return maxLength() >= 32767 ? 0 : maxLength(); }
    void SetMaxLength(int Value) { setMaxLength(Value <= 0 ? 32767 : Value); }

private:
    QString m_dynamicField;
    QString m_editMask;
};

// The record grid of a custom form.
class TdxDBGrid : public QTableView {
    Q_OBJECT
    VANTU_FORM_CONTROL
    VANTU_FORM_ALIGN
    VANTU_FORM_WINDOWED
public:
    explicit TdxDBGrid(QWidget* Parent = nullptr);
};

// A picture, drawn at its size from the top left, centred, or stretched over the control.
class TImage : public QLabel {
    Q_OBJECT
    Q_CLASSINFO("Windowed", "false")
    VANTU_FORM_CONTROL
    VANTU_FORM_ALIGN
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(vantu::design::TPicture* Picture READ Picture)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
public:
    explicit TImage(QWidget* Parent = nullptr);
    // The control takes the picture's size whenever the picture changes.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool Value);
    bool Center() const { return m_center; }
    void SetCenter(bool Value);
    TPicture* Picture() const { return m_picture; }
    bool Stretch() const { return hasScaledContents(); }
    void SetStretch(bool Value);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void pictureChanged();
    TPicture* m_picture;
    bool m_autoSize = false;
    bool m_center = false;
};

class TBevel : public QFrame {
    Q_OBJECT
    Q_CLASSINFO("Windowed", "false")
    VANTU_FORM_CONTROL
    VANTU_FORM_ALIGN
public:
    enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
    Q_ENUM(TBevelShape)
    enum TBevelStyle { bsLowered, bsRaised };
    Q_ENUM(TBevelStyle)

private:
    Q_PROPERTY(TBevelShape Shape READ Shape WRITE SetShape)
    Q_PROPERTY(TBevelStyle Style READ Style WRITE SetStyle)

public:
    explicit TBevel(QWidget* Parent = nullptr);
    TBevelShape Shape() const { return m_shape; }
    void SetShape(TBevelShape Value);
    TBevelStyle Style() const { return m_style; }
    void SetStyle(TBevelStyle Value);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TBevelShape m_shape = bsBox;
    TBevelStyle m_style = bsLowered;
};

class TPanel : public QFrame {
    Q_OBJECT
    Q_CLASSINFO("AcceptsControls", "true")
    VANTU_FORM_CONTROL
    VANTU_FORM_ALIGN
    VANTU_FORM_WINDOWED
    VANTU_FORM_LOOK(clBtnFace, QPalette::Window)
    VANTU_FORM_COLOR
public:
    enum TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)

private:
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TPanel(QWidget* Parent = nullptr);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    // The room kept free inside the panel's edges: the aligned controls stay within it.
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int Value);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& Text);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QString m_caption;
    TBorderStyle m_borderStyle = bsNone;
    int m_borderWidth = 0;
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
    // Once read from a file, inner controls included.
    Q_INVOKABLE void Loaded();
    // The default method: 0 the full table, 1 a filter, 2 an index.
    int DefaultMethod() const {
        return DefaultMode == eoIndex ? 2 : (DefaultMode == eoFilter ? 1 : 0);
    }

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void placeInner();
    void applyPicking(bool Fit);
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
    Q_CLASSINFO("Windowed", "false")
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

// A text as a question shows it, quoted as form files quote strings: printable runs between
// double quotes (a quote inside doubled), every control or format character as #<code> outside
// them, so that nothing of the text hides and one text never reads as two.
QString QuotedText(const QString& Text);

} // namespace vantu::design

Q_DECLARE_OPERATORS_FOR_FLAGS(vantu::design::TExtractModePanel::TExtractOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(vantu::design::TFont::TFontStyles)

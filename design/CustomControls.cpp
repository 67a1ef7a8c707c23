/*
 * Gives the widgets of a custom form their behaviour on top of Qt: names, stored look, pictures,
 * roles, drawing, and the panels built with inner controls. The naming functions underlie the
 * rest, because taking a role or binding a variable renames the control, and names are unique
 * within the owning form. While a form is read, the role and binding setters only store their
 * value; afterwards the same setters rename, refuse or report. Font and picture changes reach
 * their control through callbacks. RegisterFormClasses gives the object reader the classes it can
 * create.
 */
#include "design/CustomControls.h"

#include "common/zSysColors.h"
#include "common/zUtils.h"
#include "design/FDMain.h"
#include "design/FormPictures.h"
#include "platform/filer/ObjectFiler.h"
#include "platform/ui/MessageService.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>

namespace vantu::design {

namespace {

// ASCII letters, digits and the underscore, with no digit first: "Qty_1" passes, while "1st",
// "Prénom" and the empty text do not.
bool isIdentifier(const QString& Name) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(Name).hasMatch();
}

// A fixed name held by another component is refused with the message; the property then
// keeps its former value.
bool claimName(QObject* Control, const QString& Fixed) {
    // A control that already bears the fixed name passes, and SetComponentName then returns at
    // once, so choosing the same role again gives no message.
    if (IsNameTaken(Control, Fixed)) {
        messages().ShowMessage(TranslateText(kActionTakenMessage));
        return false;
    }
    SetComponentName(Control, Fixed);
    return true;
}

// The control's own present name counts as occupied too: a lone CustomCombo1 becomes CustomCombo2.
// While a form is read MakeUniqueName answers the present name, so nothing changes.
void giveGenericName(QObject* Control, const QString& Base) {
    SetComponentName(Control, MakeUniqueName(Control, Base));
}

// A variable's name as a component name: "@QTY" cannot be one.
QString nameOfVariable(const QString& Variable) {
    // The "@" would fail isIdentifier and make the rename throw, hence the substitute, in whatever
    // letter case the variable is written. Other names go through unchanged and must be
    // identifiers themselves.
    if (Variable.compare(QLatin1String("@QTY"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("_Q_T_Y_");
    return Variable;
}

// Binding to a variable: the value is stored first; a failing rename leaves name and Tag.
template <class C>
void bindVariable(C& Control, QString& Field, const QString& Value, const QString& Base,
                  int Marker) {
    Field = Value;
    if (filer::IsLoading(&Control))
        return;
    // An empty value unbinds the control: it falls back to a numbered name made from Base, and Tag
    // returns to 0.
    if (Value.isEmpty()) {
        giveGenericName(&Control, Base);
        Control.Tag = 0;
    } else {
        // This throws when the variable's name is no identifier or another component of the form
        // has it, for instance a second control bound to the same variable. Tag must therefore be
        // set after it, not before.
        SetComponentName(&Control, nameOfVariable(Value));
        // The marker tells which kind of control is bound: 10 for TCustomEditor, 11 for
        // TCustomCombo, 12 for TCustomMask.
        Control.Tag = Marker;
    }
}

} // namespace

// ---- naming ----

QWidget* ComponentOwner(const QObject* Control) {
    // A null control has no owner; FindComponent accepts the null answer and then finds nothing.
    if (Control == nullptr)
        return nullptr;
    // The climb starts at the parent, so a form is never its own owner.
    for (QObject* p = Control->parent(); p != nullptr; p = p->parent()) {
        if (!p->isWidgetType())
            continue;
        auto* w = static_cast<QWidget*>(p);
        // The nearest ancestor marked as form root, being a window, or having no parent ends the
        // climb. An ordinary panel inside a form is none of these, so its inner controls share one
        // set of names with the whole form.
        if (w->property(kFormRoot).toBool() || w->isWindow() || p->parent() == nullptr)
            return w;
    }
    return nullptr;
}

// Searches all depths below Owner, but not Owner itself, without regard to case. An empty name
// matches nothing, so several components may stay unnamed. Except lets a rename overlook the
// component being renamed.
QObject* FindComponent(const QObject* Owner, const QString& Name, const QObject* Except) {
    if (Owner == nullptr || Name.isEmpty())
        return nullptr;
    for (QObject* o : Owner->findChildren<QObject*>())
        if (o != Except && o->objectName().compare(Name, Qt::CaseInsensitive) == 0)
            return o;
    return nullptr;
}

// For a null control the answer is true, so nothing can be claimed for it. A control that already
// has exactly this name does not collide with itself.
bool IsNameTaken(const QObject* Control, const QString& Name) {
    if (Control == nullptr)
        return true;
    return FindComponent(ComponentOwner(Control), Name) != nullptr && Control->objectName() != Name;
}

QString MakeUniqueName(const QObject* Control, const QString& Base) {
    if (Control == nullptr)
        return QString();
    // A control being read keeps the name it has; a number chosen now could clash with a component
    // that comes later in the file.
    if (filer::IsLoading(Control))
        return Control->objectName();
    const QWidget* owner = ComponentOwner(Control);
    // Without an owner there is nothing to collide with, so the first number will do.
    if (owner == nullptr)
        return Base + QLatin1Char('1');
    // Takes the lowest free number, so gaps are filled: with Edit1 and Edit3 on the form, Edit
    // gives Edit2. Letter case does not make a name free.
    for (int n = 1;; ++n) {
        const QString name = Base + QString::number(n);
        if (FindComponent(owner, name) == nullptr)
            return name;
    }
}

// Both checks come before the change, so an exception leaves the old name in place. An unchanged
// name returns before them, and an empty name is accepted without being an identifier.
void SetComponentName(QObject* Control, const QString& Name) {
    const QString old = Control->objectName();
    if (old == Name)
        return;
    if (!Name.isEmpty() && !isIdentifier(Name))
        throw EComponentError(
            QStringLiteral("\"%1\" is not a valid component name.").arg(Name).toStdString());
    // The control itself is left out of the search, so a change of letter case alone, "qty" to
    // "Qty", is allowed.
    if (FindComponent(ComponentOwner(Control), Name, Control) != nullptr)
        throw EComponentError(
            QStringLiteral("A component named %1 already exists.").arg(Name).toStdString());
    Control->setObjectName(Name);
    // The hook runs once the name has changed: it receives both names, and objectName() already
    // gives the new one. A control without the hook is renamed with no notice.
    if (auto* hook = dynamic_cast<TChangeNameHook*>(Control); hook && hook->OnChangeName)
        hook->OnChangeName(Control, old, Name);
}

// ---- what every control keeps ----

bool StoredVisible(const QWidget* Control) {
    return IsVisibleControl(Control);
}

void SetStoredVisible(QWidget* Control, bool Value) {
    SetVisibleControl(Control, Value);
}

// Answers -1 when no order is stored; 0 is a real position.
int StoredTabOrder(const QWidget* Control) {
    const QVariant order = Control->property(kTabOrderProperty);
    return order.isValid() ? order.toInt() : -1;
}

// A negative value stores an invalid variant, which removes the dynamic property, so
// StoredTabOrder answers -1 again.
void SetStoredTabOrder(QWidget* Control, int Value) {
    Control->setProperty(kTabOrderProperty, Value < 0 ? QVariant() : QVariant(Value));
}

TFont::TFont(QObject* Owner) : QObject(Owner) {}

// The five setters below end here even when the value is the same as before. Without a listener
// the font only stores.
void TFont::changed() {
    if (OnChange)
        OnChange();
}

void TFont::SetCharset(filer::TCharsetValue Value) {
    m_charset = Value;
    changed();
}

void TFont::SetColor(filer::TColorValue Value) {
    m_color = Value;
    changed();
}

void TFont::SetHeight(int Value) {
    m_height = Value;
    changed();
}

void TFont::SetName(const QString& Value) {
    m_name = Value;
    changed();
}

void TFont::SetStyle(TFontStyles Value) {
    m_style = Value;
    changed();
}

// Starts from an empty QFont and sets only what differs from the defaults, because a widget
// inherits the attributes left unset from its parent. The sign of the height is dropped and the
// size limited: -5000 and 5000 both give 1000 pixels. The colour is not part of a QFont;
// TControlLook::Apply puts it into the palette.
QFont TFont::Resolved() const {
    QFont font;
    if (m_name != kDefaultName && !m_name.isEmpty())
        font.setFamily(m_name);
    // A height read from a file is drawn within reason; the stored value stays as it is.
    if (m_height != kDefaultHeight && m_height != 0)
        font.setPixelSize(std::clamp(m_height < 0 ? -m_height : m_height, 1, 1000));
    if (m_style & fsBold)
        font.setBold(true);
    if (m_style & fsItalic)
        font.setItalic(true);
    if (m_style & fsUnderline)
        font.setUnderline(true);
    if (m_style & fsStrikeOut)
        font.setStrikeOut(true);
    return font;
}

// The font is a child of the control, which deletes it. Its callback holds the address of this
// object, so a look must stay where it was built and never be copied or moved. Nothing is applied
// yet: the control keeps its inherited look until Apply runs.
TControlLook::TControlLook(QWidget& Control, int32_t DefaultColor, QPalette::ColorRole Role)
    : Color{DefaultColor}, Font(new TFont(&Control)), m_control(Control), m_default(DefaultColor),
      m_role(Role) {
    Font->OnChange = [this] { Apply(); };
}

void TControlLook::Apply() {
    m_control.setFont(Font->Resolved());
    // Only the roles set here are the control's own; the others follow the parent.
    QPalette palette;
    // Widgets draw their text from different roles: labels from WindowText, entry fields from
    // Text, buttons from ButtonText. Setting all three lets one routine serve every kind of
    // control.
    if (Font->ChangesColor()) {
        const QColor text = ColorToQColor(uint32_t(Font->Color().Value));
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, text);
    }
    // The default colour counts as no colour, and so does any colour while Transparent is set; the
    // role then stays unset and follows the parent.
    const bool coloured = Color.Value != m_default && !Transparent;
    if (coloured) {
        palette.setColor(m_role, ColorToQColor(uint32_t(Color.Value)));
        // A drop-down list draws its face as a button.
        if (qobject_cast<QComboBox*>(&m_control))
            palette.setColor(QPalette::Button, ColorToQColor(uint32_t(Color.Value)));
    }
    // The palette is built afresh on each call and replaces the former one, so a colour set
    // earlier disappears once it returns to its default.
    m_control.setPalette(palette);
    // A child widget does not paint its Window colour unless told to fill its background; the
    // filling is switched off again when the colour goes.
    if (m_role == QPalette::Window)
        m_control.setAutoFillBackground(coloured);
    // Called last, when the new font is in place, so that a listener such as TLabel measures its
    // text with it.
    if (Changed)
        Changed();
}

namespace {

// Builds the stored form of a picture: one byte with the length of the class name, the name, then
// the bytes. TBitmap and TJPEGImage carry the size of the data before it, so a TIcon has 6 bytes
// ahead of its data and a TBitmap 12. The name must fit the single length byte.
QByteArray graphicData(const QByteArray& ClassName, const QByteArray& Bytes) {
    QByteArray out;
    out += char(ClassName.size());
    out += ClassName;
    if (ClassName == "TBitmap" || ClassName == "TJPEGImage") {
        char size[4];
        // Written as little-endian whatever the byte order of the machine, so the stored data is
        // the same everywhere.
        qToLittleEndian<qint32>(qint32(Bytes.size()), size);
        out.append(size, 4);
    }
    return out + Bytes;
}

} // namespace

TPicture::TPicture(QObject* Owner) : QObject(Owner) {}

// The bytes are kept as given, whatever DecodeImage makes of them. The callback comes after both
// assignments, so a listener sees data and image that belong together.
void TPicture::SetData(const QByteArray& Value) {
    m_data = Value;
    m_image = DecodeImage(PictureDataImage(Value));
    if (OnChange)
        OnChange();
}

// Checks a file step by step and turns it into stored picture data. Callers must go by the result
// and not by Data, which may already be filled when the answer is frTooLarge.
TPicture::TFileResult TPicture::ReadFile(const QString& FileName, QByteArray& Data) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return frNotAPicture;
    if (file.size() > kMaxPictureFile)
        return frTooLarge;
    // One byte beyond the limit is asked for, so that a file which grew after the size check, or
    // reports no true size, is still noticed.
    const QByteArray bytes = file.read(kMaxPictureFile + 1);
    if (bytes.size() > kMaxPictureFile)
        return frTooLarge;
    // The decoded size is tested before DecodeImage builds the image, since a small compressed
    // file can unfold into a very large one. A negative answer means the bytes are no known
    // picture.
    const qint64 decoded = ImageBytes(bytes);
    if (decoded < 0)
        return frNotAPicture;
    if (decoded > kMaxPictureBytes)
        return frTooLarge;
    // The image is needed even for formats whose bytes are kept as they are: decoding it proves
    // that the whole file can be read, not just its header.
    const QImage image = DecodeImage(bytes);
    if (image.isNull())
        return frNotAPicture;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format is found from the content, as the reader gets no file name; a PNG file called
    // photo.bmp is thus stored as TPngImage.
    const QByteArray format = QImageReader(&buffer).format().toLower();
    // Each in the graphic class that keeps it as it is, so that a compressed picture stays so.
    static const std::pair<const char*, const char*> kept[] = {
        {"bmp", "TBitmap"},    {"ico", "TIcon"},     {"jpeg", "TJPEGImage"},
        {"jpg", "TJPEGImage"}, {"png", "TPngImage"}, {"gif", "TGIFImage"}};
    for (const auto& [name, graphic] : kept)
        if (format == name) {
            Data = graphicData(graphic, bytes);
            return frLoaded;
        }
    // Any other format is converted to PNG, which loses no pixel data but may be larger than the
    // file was; hence the second check against the limit below.
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, "PNG"))
        return frNotAPicture;
    Data = graphicData("TPngImage", png);
    return png.size() > kMaxPictureFile ? frTooLarge : frLoaded;
}

// A file that is refused leaves the present picture untouched.
bool TPicture::LoadFromFile(const QString& FileName) {
    QByteArray data;
    if (ReadFile(FileName, data) != frLoaded)
        return false;
    SetData(data);
    return true;
}

// ---- controls ----

TLabel::TLabel(QWidget* Parent) : QLabel(Parent) {
    align();
    // A new font or colour passes through here, and a label that sizes itself must then measure
    // its text again.
    m_look.Changed = [this] { AdjustBounds(); };
}

// The enum values serve as indexes, so the tables must keep the order of the enums: across it is
// left, right, centre, and down it is top, centre, bottom.
void TLabel::align() {
    static const Qt::Alignment across[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    static const Qt::Alignment down[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    setAlignment(across[m_alignment] | down[m_layout]);
}

void TLabel::SetAlignment(TAlignment Value) {
    m_alignment = Value;
    align();
}

void TLabel::SetLayout(TTextLayout Value) {
    m_layout = Value;
    align();
}

void TLabel::SetAutoSize(bool Value) {
    m_autoSize = Value;
    AdjustBounds();
}

void TLabel::SetCaption(const QString& Text) {
    setText(Text);
    AdjustBounds();
}

void TLabel::SetTransparent(bool Value) {
    m_look.Transparent = Value;
    m_look.Apply();
}

void TLabel::SetWordWrap(bool Value) {
    setWordWrap(Value);
    AdjustBounds();
}

// Not done while a form is read: a caption or font coming in would otherwise replace the bounds
// that the file gives.
void TLabel::AdjustBounds() {
    if (m_autoSize && !filer::IsLoading(this))
        adjustSize();
}

TLabelPub::TLabelPub(QWidget* Parent) : vantu::TLabelPub(Parent) {}

TEdit::TEdit(QWidget* Parent) : QLineEdit(Parent) {
    resize(121, 21);
}

TComboBox::TComboBox(QWidget* Parent) : QComboBox(Parent) {
    // Its items are texts of the system, shown translated.
    setProperty("plainCombo", true);
    resize(145, 21);
}

// Only these two styles let the operator type a text; any other style leaves a plain choice from
// the list.
void TComboBox::SetStyle(TComboBoxStyle Value) {
    m_style = Value;
    setEditable(Value == csDropDown || Value == csSimple);
}

QStringList TComboBox::items() const {
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

// The former choice goes with the old items, so a text has to be set after the items and not
// before.
void TComboBox::setItems(const QStringList& Items) {
    clear();
    addItems(Items);
}

// Selects an item and never adds one: a text that is not among the items, compared with regard to
// case, leaves the choice as it was.
void TComboBox::setText(const QString& Text) {
    const int at = findText(Text);
    if (at >= 0)
        setCurrentIndex(at);
}

TTntComboBox::TTntComboBox(QWidget* Parent) : TComboBox(Parent) {
    // The base constructor has already set this to true, so it has to be changed back here, after
    // it.
    setProperty("plainCombo", false);
}

TdxSpinEdit::TdxSpinEdit(QWidget* Parent) : QSpinBox(Parent) {
    // Qt's own range ends at 99 and would cut a larger value, so the range must be set before any
    // value arrives.
    setRange(0, 999999);
    resize(121, 21);
}

// A new spin edit asks for the quantity role at once. The parent is already known here, so the
// name check sees the rest of the form.
TCustomSpinEdit::TCustomSpinEdit(QWidget* Parent) : TdxSpinEdit(Parent) {
    SetIsQuantity(true);
}

TCustomSpinEdit::TCustomSpinEdit(QWidget* Parent, Loading) : TdxSpinEdit(Parent) {}

// The quantity role belongs to the name spQuantity, so one spin edit of a form can have it. Asked
// for while the name is taken, it is refused with the message, and the control gets a numbered
// name such as CustomSpinEdit1.
void TCustomSpinEdit::SetIsQuantity(bool Value) {
    if (filer::IsLoading(this)) {
        m_isQuantity = Value;
        return;
    }
    if (Value != m_isQuantity) {
        if (!Value) {
            giveGenericName(this, QStringLiteral("CustomSpinEdit"));
            m_isQuantity = false;
        } else if (IsNameTaken(this, QStringLiteral("spQuantity"))) {
            giveGenericName(this, QStringLiteral("CustomSpinEdit"));
            messages().ShowMessage(TranslateText(kActionTakenMessage));
        } else {
            m_isQuantity = true;
        }
    }
    // This is also reached when the value did not change: a quantity edit that was renamed
    // meanwhile gets its fixed name back.
    if (m_isQuantity && objectName() != QLatin1String("spQuantity"))
        SetComponentName(this, QStringLiteral("spQuantity"));
}

TCustomButton::TCustomButton(QWidget* Parent) : QPushButton(Parent) {
    resize(75, 25);
    // The action is looked at when the click comes, so a later change of role needs no new
    // connection. For the other actions nothing is started here.
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_action == ba_Program)
            clickedProgram();
    });
}

// Five of the actions stand for a fixed name, which allows one button for each of them per form: a
// second Print button is refused and keeps its former action and name.
void TCustomButton::SetButtonAction(TButtonAction Value) {
    if (filer::IsLoading(this)) {
        m_action = Value;
        return;
    }
    QString fixed;
    switch (Value) {
    case ba_Print:
        fixed = QStringLiteral("btnPrint");
        break;
    case ba_Preview:
        fixed = QStringLiteral("btnPreview");
        break;
    case ba_Exit:
        fixed = QStringLiteral("btnCancel");
        break;
    case ba_Printer_Properties:
        fixed = QStringLiteral("btnPrinterSetup");
        break;
    case ba_SelectVideoSource:
        fixed = QStringLiteral("btnSelectTwain");
        break;
    case ba_None:
    case ba_Program:
        // These two actions have no fixed name, so many buttons can have them. A numbered name is
        // given only when the action changes; setting the same one again keeps the name.
        if (Value != m_action)
            giveGenericName(this, QStringLiteral("CustomButton"));
        m_action = Value;
        return;
    }
    if (claimName(this, fixed))
        m_action = Value;
}

// With the lines calc, a and b the text reads: Start the program "calc" with the arguments, then
// "a" and "b" on lines of their own, then the question mark. QuotedText shows control characters
// as codes, so a line break inside an argument cannot pass for a further argument.
QString TCustomButton::ProgramQuestion() const {
    const QString program = m_parameters.value(0);
    QString question =
        TranslateText(QStringLiteral("Start the program")) + QLatin1Char(' ') + QuotedText(program);
    if (m_parameters.size() > 1) {
        question += QLatin1Char(' ') + TranslateText(QStringLiteral("with the arguments"));
        for (qsizetype i = 1; i < m_parameters.size(); ++i)
            question += QLatin1Char('\n') + QuotedText(m_parameters[i]);
        question += QLatin1Char('\n');
    } else {
        question += QLatin1Char(' ');
    }
    return question + QLatin1Char('?');
}

// The first line names the program, each further line is one argument of it; no shell reads
// them. The operator confirms first, each argument on a line of its own; unattended, nothing
// starts (the refusal is logged).
void TCustomButton::clickedProgram() {
    // Blanks are trimmed for this test only; the program's name is passed on exactly as it was
    // entered.
    if (m_parameters.isEmpty() || m_parameters.first().trimmed().isEmpty())
        return;
    const QString program = m_parameters.first();
    const QStringList arguments = m_parameters.mid(1);
    if (messages().messageBox(ProgramQuestion(), QString(), mtConfirmation, mbYesNo, mrNo) != mrYes)
        return;
    // The arguments go over as a list, so one with blanks in it, such as "a b", arrives whole and
    // needs no quotes. The program runs on by itself, and only a failed start is reported.
    if (!QProcess::startDetached(program, arguments))
        messages().messageBox(TranslateText(QStringLiteral("The program cannot be started:")) +
                                  QStringLiteral(" ") + QuotedText(program),
                              QString(), mtError, mbOK);
}

TCustomCheckEdit::TCustomCheckEdit(QWidget* Parent) : QCheckBox(Parent) {
    resize(121, 21);
}

// Follows the scheme of TCustomButton::SetButtonAction: four options claim a fixed name and so
// occur once per form, while None takes a numbered name when the option changes.
void TCustomCheckEdit::SetOption(TOption Value) {
    if (filer::IsLoading(this)) {
        m_option = Value;
        return;
    }
    QString fixed;
    switch (Value) {
    case Recto:
        fixed = QStringLiteral("chkRecto");
        break;
    case Verso:
        fixed = QStringLiteral("chkVerso");
        break;
    case Encode:
        fixed = QStringLiteral("chkEncodeTracks");
        break;
    case Use_aQty:
        fixed = QStringLiteral("chkaQTY");
        break;
    case None:
        if (Value != m_option)
            giveGenericName(this, QStringLiteral("CustomCheckEdit"));
        m_option = Value;
        return;
    }
    if (claimName(this, fixed))
        m_option = Value;
}

void TCustomCombo::SetDynamicField(const QString& Value) {
    bindVariable(*this, m_dynamicField, Value, QStringLiteral("CustomCombo"), 11);
    // Any assignment outside reading ends the printer list role, even an empty one. If the rename
    // in bindVariable throws, this is not reached and the role stays.
    if (!filer::IsLoading(this))
        m_isPrinterList = false;
}

// The printer list is never bound to a variable: the runtime chooses the printer with it.
void TCustomCombo::SetIsPrinterList(bool Value) {
    if (filer::IsLoading(this)) {
        m_isPrinterList = Value;
        return;
    }
    if (Value == m_isPrinterList)
        return;
    // The rename comes first because it may throw; variable, Tag and flag change only once the
    // name is secured.
    if (Value && !IsNameTaken(this, QStringLiteral("cbPrinterName"))) {
        SetComponentName(this, QStringLiteral("cbPrinterName"));
        m_dynamicField.clear();
        Tag = 0;
        m_isPrinterList = true;
        return;
    }
    // Reached when the role is given up and also when its name is taken. Both end in an unbound
    // combo with a numbered name and Tag 0, but only the refused claim shows the message.
    giveGenericName(this, QStringLiteral("CustomCombo"));
    m_dynamicField.clear();
    Tag = 0;
    if (Value)
        messages().ShowMessage(TranslateText(kActionTakenMessage));
    m_isPrinterList = false;
}

void TCustomEditor::SetDynamicField(const QString& Value) {
    bindVariable(*this, m_dynamicField, Value, QStringLiteral("CustomEditor"), 10);
}

TCustomMask::TCustomMask(QWidget* Parent) : QLineEdit(Parent) {
    resize(121, 21);
}

void TCustomMask::SetDynamicField(const QString& Value) {
    bindVariable(*this, m_dynamicField, Value, QStringLiteral("CustomMask"), 12);
}

// The mask is kept in its own notation and only its translation goes to Qt, as QtInputMask drops
// parts that could not be recovered from the result.
void TCustomMask::SetEditMask(const QString& Mask) {
    m_editMask = Mask;
    setInputMask(QtInputMask(Mask));
}

TdxDBGrid::TdxDBGrid(QWidget* Parent) : QTableView(Parent) {
    resize(200, 200);
}

TImage::TImage(QWidget* Parent) : QLabel(Parent), m_picture(new TPicture(this)) {
    m_picture->OnChange = [this] { pictureChanged(); };
    resize(105, 105);
}

// An empty picture does not resize the control, which would otherwise shrink to nothing and be
// hard to select.
void TImage::pictureChanged() {
    const QImage& image = m_picture->Image();
    if (m_autoSize && !image.isNull())
        resize(image.size());
    update();
}

// Drawn from the picture's own image: a pixmap beside it would hold every picture twice.
void TImage::paintEvent(QPaintEvent* Event) {
    QLabel::paintEvent(Event);
    const QImage& image = m_picture->Image();
    if (image.isNull())
        return;
    QPainter painter(this);
    const QRect area = contentsRect();
    // Stretching fills the whole area without regard to proportions, and Center then has no
    // effect.
    if (Stretch()) {
        painter.drawImage(area, image);
        return;
    }
    // Drawn at its own size, from the top left corner or centred: a picture of 45 by 45 in an area
    // of 105 by 105 starts at 30, 30. A larger one is cut off at the widget's edges.
    QRect at(area.topLeft(), image.size());
    if (m_center)
        at.moveCenter(area.center());
    painter.drawImage(at.topLeft(), image);
}

void TImage::SetAutoSize(bool Value) {
    m_autoSize = Value;
    pictureChanged();
}

void TImage::SetCenter(bool Value) {
    m_center = Value;
    update();
}

void TImage::SetStretch(bool Value) {
    setScaledContents(Value);
    update();
}

TBevel::TBevel(QWidget* Parent) : QFrame(Parent) {
    // The frame of QFrame stays off because paintEvent draws every line itself.
    setFrameShape(QFrame::NoFrame);
    resize(50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
    m_shape = Value;
    update();
}

void TBevel::SetStyle(TBevelStyle Value) {
    m_style = Value;
    update();
}

// An etched line or box: the shadow first, the light beside it (the other way round raised).
void TBevel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const QColor first = m_style == bsLowered ? dark : light;
    const QColor second = m_style == bsLowered ? light : dark;
    // The last pixel column and row, 49 for a width of 50; a line drawn to width() would fall
    // outside.
    const int r = width() - 1, b = height() - 1;
    const auto line = [&p](const QColor& c, int x1, int y1, int x2, int y2) {
        p.setPen(c);
        p.drawLine(x1, y1, x2, y2);
    };
    switch (m_shape) {
    case bsBox:
        line(first, 0, 0, r, 0);
        line(first, 0, 0, 0, b);
        line(second, 0, b, r, b);
        line(second, r, 0, r, b);
        break;
    // Two outlines shifted by one pixel make the groove. drawRect covers one pixel more than the
    // size it is given, so in a 50 pixel bevel the first runs from 0 to 48 and the second from 1
    // to 49.
    case bsFrame:
        p.setPen(first);
        p.drawRect(0, 0, r - 1, b - 1);
        p.setPen(second);
        p.drawRect(1, 1, r - 1, b - 1);
        break;
    case bsTopLine:
        line(first, 0, 0, r, 0);
        line(second, 0, 1, r, 1);
        break;
    case bsBottomLine:
        line(first, 0, b - 1, r, b - 1);
        line(second, 0, b, r, b);
        break;
    case bsLeftLine:
        line(first, 0, 0, 0, b);
        line(second, 1, 0, 1, b);
        break;
    case bsRightLine:
        line(first, r - 1, 0, r - 1, b);
        line(second, r, 0, r, b);
        break;
    case bsSpacer:
        break;
    }
}

TPanel::TPanel(QWidget* Parent) : QFrame(Parent) {
    resize(185, 41);
}

void TPanel::SetBorderStyle(TBorderStyle Value) {
    m_borderStyle = Value;
    setFrameShape(Value == bsSingle ? QFrame::Box : QFrame::NoFrame);
    // The frame changes the contents rectangle without resizing the panel, so no resize event
    // would place the aligned children again.
    AlignChildren(this);
}

void TPanel::SetBorderWidth(int Value) {
    m_borderWidth = Value;
    // A width read from a file is kept as it is and applied within reason.
    const int margin = std::clamp(Value, 0, QWIDGETSIZE_MAX / 2);
    // The margins shrink the contents rectangle in which AlignChildren lays out; a negative width
    // counts as 0 here.
    setContentsMargins(margin, margin, margin, margin);
    AlignChildren(this);
}

void TPanel::SetCaption(const QString& Text) {
    m_caption = Text;
    update();
}

void TPanel::paintEvent(QPaintEvent* Event) {
    QFrame::paintEvent(Event);
    if (m_caption.isEmpty())
        return;
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignCenter, m_caption);
}

namespace {

// A panel's inner control by its fixed name, in any letter case: the reader and the designer
// compare names so, and a file may spell it otherwise.
QWidget* innerControl(const QWidget* Panel, const char* Name) {
    // Null when the panel has no such control, which happens while a form is still being read, so
    // callers test the answer.
    return qobject_cast<QWidget*>(FindComponent(Panel, QLatin1String(Name)));
}

} // namespace

void TExtractModePanel::SetUsePicking(bool Value) {
    m_usePicking = Value;
    // Read from a file, the panel's inner controls come after it: they follow once it is read.
    if (!filer::IsLoading(this))
        applyPicking(true);
}

void TExtractModePanel::Loaded() {
    applyPicking(false);
}

// The picking label and edit follow UsePicking as the form defines them, so that the file, the
// designer and the runner agree whatever they held before; a panel read keeps its stored height
// where it leaves room for them.
void TExtractModePanel::applyPicking(bool Fit) {
    QWidget* label = innerControl(this, "lblPicking");
    QWidget* edit = innerControl(this, "edPicking");
    // Without the label the inner controls have not been made yet, and there is nothing to
    // arrange.
    if (label == nullptr)
        return;
    QWidget* both[] = {label, edit};
    const int height = m_usePicking ? 83 : 50;
    for (QWidget* w : both)
        if (w != nullptr) {
            // Besides being hidden, the controls move above the panel's top edge; placeInner
            // brings them back when picking is switched on.
            if (!m_usePicking)
                w->move(w->x(), -30);
            SetVisibleControl(w, m_usePicking);
        }
    // The lower limit has to change before the resize: with 83 still in force, a resize to 50
    // would stop at 83.
    setMinimumHeight(height);
    // A panel that was read with picking keeps a stored height of 120, while one of 60 grows to
    // 83. With Fit the height becomes exactly 83 or 50.
    if (Fit || this->height() < height)
        resize(width(), height);
    // Called directly because a resize to the present size brings no resize event, and the
    // controls may still lie above the edge.
    placeInner();
}

// The method list and the picking edit are anchored left and right.
void TExtractModePanel::resizeEvent(QResizeEvent* Event) {
    TPanel::resizeEvent(Event);
    placeInner();
}

void TExtractModePanel::placeInner() {
    // Eight pixels stay free on either side: a panel 150 wide gives controls of 134.
    for (const char* name : {"cbSelMethod", "edPicking"})
        if (QWidget* w = innerControl(this, name))
            w->resize(width() - 16, w->height());
    // Without picking the label and the edit must stay above the edge, where applyPicking put
    // them.
    if (!m_usePicking)
        return;
    // Label and edit keep their distance to the bottom edge: in a panel 83 high they lie at 42 and
    // 57.
    if (QWidget* label = innerControl(this, "lblPicking"))
        label->move(label->x(), height() - 41);
    if (QWidget* edit = innerControl(this, "edPicking"))
        edit->move(edit->x(), height() - 26);
}

// The grid is anchored on all four sides.
void TViewPanel::resizeEvent(QResizeEvent* Event) {
    TPanel::resizeEvent(Event);
    // Five pixels stay free on each side, so a panel of 200 by 200 holds a grid of 190 by 190.
    // While a form is read the grid may not be there yet.
    if (QWidget* grid = innerControl(this, "dxDBGrid"))
        grid->setGeometry(5, 5, width() - 10, height() - 10);
}

TFormularyInfo::TFormularyInfo(QWidget* Parent) : QWidget(Parent) {
    resize(100, 15);
}

void TFormularyInfo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::blue);
    // drawText takes the baseline at this point, so the ascent is added to put the top of the text
    // 2 pixels down.
    painter.drawText(QPoint(5, 2 + painter.fontMetrics().ascent()),
                     QStringLiteral("Form Properties"));
}

// ---- panel factories ----

namespace {

// Inner controls belong to the form; its designer keeps them from being selected alone.
void protectInner(QWidget* DesignForm, const QStringList& Names) {
    // Adds to the designer's list and keeps what it holds; a name already there in any letter case
    // is not added twice. A form without a designer has nothing to protect and is passed over.
    if (auto* designer = DesignForm->findChild<TCustomFormDesigner*>()) {
        QStringList names = designer->ProtectedControls();
        for (const QString& n : Names)
            if (!names.contains(n, Qt::CaseInsensitive))
                names << n;
        designer->SetProtectedControls(names);
    }
}

} // namespace

TExtractModePanel* TCreateExtractModePanel::Create(QWidget* DesignForm) {
    auto* panel = new TExtractModePanel(DesignForm);
    SetComponentName(panel, QStringLiteral("panExtractMode"));
    panel->setFrameShape(QFrame::NoFrame);
    panel->resize(150, 83);
    panel->setMinimumSize(97, 83);
    auto* selLabel = new TLabel(panel);
    // The inner names are set straight on the objects, past the checks and the hook of
    // SetComponentName. They must stay as they are, since innerControl finds the controls by them.
    selLabel->setObjectName(QStringLiteral("lblSelMethod"));
    selLabel->setGeometry(8, 4, selLabel->width(), 13);
    selLabel->setText(QStringLiteral("Select method :"));
    selLabel->adjustSize();
    auto* method = new TComboBox(panel);
    method->setObjectName(QStringLiteral("cbSelMethod"));
    method->SetStyle(TComboBox::csDropDownList);
    method->setGeometry(8, 19, panel->width() - 16, 21);
    method->setItems({QStringLiteral("Full table"), QStringLiteral("From filter"),
                      QStringLiteral("From index")});
    // Must follow setItems, because setText only selects a text that is already in the list.
    method->setText(QStringLiteral("Full table"));
    method->SetAnchors(
        TComboBox::TAnchors(TComboBox::akLeft | TComboBox::akTop | TComboBox::akRight));
    auto* pickLabel = new TLabel(panel);
    pickLabel->setObjectName(QStringLiteral("lblPicking"));
    pickLabel->setGeometry(8, 43, pickLabel->width(), 13);
    pickLabel->setText(QStringLiteral("Picking :"));
    pickLabel->adjustSize();
    auto* picking = new TTntEdit(panel);
    picking->setObjectName(QStringLiteral("edPicking"));
    picking->setGeometry(8, 58, panel->width() - 16, 19);
    picking->setFrame(false);
    picking->SetAnchors(TTntEdit::TAnchors(TTntEdit::akLeft | TTntEdit::akTop | TTntEdit::akRight));
    // Must come after the inner controls have been made and named: applyPicking looks them up and
    // does nothing without the label.
    panel->SetUsePicking(true);
    protectInner(DesignForm, {QStringLiteral("lblSelMethod"), QStringLiteral("cbSelMethod"),
                              QStringLiteral("lblPicking"), QStringLiteral("edPicking")});
    // A child added to a form that is already visible stays hidden until it is shown.
    panel->show();
    return panel;
}

TViewPanel* TCreateViewPanel::Create(QWidget* DesignForm) {
    auto* panel = new TViewPanel(DesignForm);
    SetComponentName(panel, QStringLiteral("panView"));
    panel->setFrameShape(QFrame::NoFrame);
    panel->resize(200, 200);
    panel->setMinimumSize(150, 150);
    auto* grid = new TdxDBGrid(panel);
    grid->setObjectName(QStringLiteral("dxDBGrid"));
    grid->setGeometry(5, 5, panel->width() - 10, panel->height() - 10);
    grid->setFrameShape(QFrame::NoFrame);
    grid->SetAnchors(TdxDBGrid::TAnchors(TdxDBGrid::akLeft | TdxDBGrid::akTop | TdxDBGrid::akRight |
                                         TdxDBGrid::akBottom));
    grid->setShowGrid(false);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Sorted by a click on a column's header.
    grid->setSortingEnabled(true);
    protectInner(DesignForm, {QStringLiteral("dxDBGrid")});
    panel->show();
    return panel;
}

TParamsPanel* TCreateParamsPanel::Create(QWidget* DesignForm) {
    auto* panel = new TParamsPanel(DesignForm);
    SetComponentName(panel, QStringLiteral("panParams"));
    panel->setFrameShape(QFrame::NoFrame);
    panel->resize(470, 83);
    // The smallest size equals the first size, so this panel can grow but not shrink.
    panel->setMinimumSize(470, 83);
    panel->SetCaption(QStringLiteral("Database Parameters"));
    panel->show();
    return panel;
}

// Holds the same names as the two factories hand to protectInner; an inner control added there has
// to be added here too.
QStringList PanelInnerControlNames() {
    return {QStringLiteral("lblSelMethod"), QStringLiteral("cbSelMethod"),
            QStringLiteral("lblPicking"), QStringLiteral("edPicking"), QStringLiteral("dxDBGrid")};
}

void RegisterFormClasses() {
    // The initializer of a local static runs once, on the first call, so later calls register
    // nothing again.
    static const bool registered = [] {
        using filer::RegisterObjectClass;
        RegisterObjectClass<TComboBox, QWidget>();
        RegisterObjectClass<TTntComboBox, QWidget>();
        RegisterObjectClass<TTntEdit, QWidget>();
        RegisterObjectClass<TdxDBGrid, QWidget>();
        RegisterObjectClass<TLabel, QWidget>();
        RegisterObjectClass<TCustomEditor, QWidget>();
        RegisterObjectClass<TCustomMask, QWidget>();
        RegisterObjectClass<TCustomCombo, QWidget>();
        RegisterObjectClass<TCustomCheckEdit, QWidget>();
        RegisterObjectClass<TCustomButton, QWidget>();
        RegisterObjectClass<TPanel, QWidget>();
        RegisterObjectClass<TBevel, QWidget>();
        RegisterObjectClass<TImage, QWidget>();
        // Read from a file, a spin edit takes the role the file gives it.
        RegisterObjectClass(TCustomSpinEdit::staticMetaObject, [](QObject* parent) -> QObject* {
            // The usual constructor would ask for the quantity role before the file's own value
            // arrives. The parent must be a widget, as the cast does not check it.
            return new TCustomSpinEdit(static_cast<QWidget*>(parent), TCustomSpinEdit::Loading{});
        });
        RegisterObjectClass<TLabelPub, QWidget>();
        RegisterObjectClass<TViewPanel, QWidget>();
        RegisterObjectClass<TExtractModePanel, QWidget>();
        RegisterObjectClass<TFormularyInfo, QWidget>();
        RegisterObjectClass<TParamsPanel, QWidget>();
        // Older forms hold these as well.
        RegisterObjectClass<TEdit, QWidget>();
        RegisterObjectClass<TdxSpinEdit, QWidget>();
        return true;
    }();
    (void)registered;
}

// Makes a text readable without doubt about its content: a"b becomes "a""b", and an a and b with a
// line feed between them become "a"#10"b". An empty text gives a pair of quotes.
QString QuotedText(const QString& Text) {
    QString out;
    bool quoted = false;
    for (const char32_t c : Text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        // Characters that cannot be seen, break the line or change the writing direction are
        // written as decimal codes: the right-to-left override U+202E appears as #8238. Going by
        // whole code points keeps surrogate pairs together.
        if (category == QChar::Other_Control || category == QChar::Other_Format ||
            category == QChar::Separator_Line || category == QChar::Separator_Paragraph) {
            // The open quote is closed first, so a code always stands outside the quotes and
            // differs from a "#" typed in the text.
            if (quoted)
                out += QLatin1Char('"');
            quoted = false;
            out += QLatin1Char('#') + QString::number(uint32_t(c));
            continue;
        }
        if (!quoted)
            out += QLatin1Char('"');
        quoted = true;
        out += QString::fromUcs4(&c, 1);
        if (c == U'"')
            out += QLatin1Char('"');
    }
    if (out.isEmpty())
        return QStringLiteral("\"\"");
    if (quoted)
        out += QLatin1Char('"');
    return out;
}

// Translates an edit mask into Qt's notation, character by character: !90/90/00;1;_ becomes
// 09/09/99;_. Upper case letters ask for a character and lower case ones allow a blank, in both
// notations.
QString QtInputMask(const QString& EditMask) {
    // "mask;keep literals;blank": the blank character goes along, the rest is the mask.
    const QStringList parts = EditMask.split(QLatin1Char(';'));
    const QString mask = parts.value(0);
    // Characters with a meaning of their own in a Qt mask; as literals they need a backslash, so a
    // D in the edit mask becomes \D.
    const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!\\{}[]");
    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        switch (c.unicode()) {
        case u'L':
            out += u'A';
            break; // letter
        case u'l':
            out += u'a';
            break;
        case u'A':
            out += u'N';
            break; // letter or digit
        case u'a':
            out += u'n';
            break;
        case u'C':
            out += u'X';
            break; // any character
        case u'c':
            out += u'x';
            break;
        // The digits change places: 0 asks for a digit in the edit mask and 9 allows a blank,
        // while Qt has it the other way round.
        case u'0':
            out += u'9';
            break; // digit
        case u'9':
            out += u'0';
            break;
        case u'#':
            out += u'#';
            break; // digit or sign
        case u'>':
            out += u'>';
            break;
        // It must not be passed on, since in a Qt mask the same character switches case conversion
        // off.
        case u'!':
            break; // blanks trimmed: nothing to do in a Qt mask
        case u'_':
            out += u' ';
            break; // a blank
        case u'<':
            // The pair "<>" is one instruction, so the second character is skipped; read alone it
            // would turn on upper case.
            if (i + 1 < mask.size() && mask[i + 1] == u'>') {
                out += u'!'; // no case conversion
                ++i;
            } else {
                out += u'<';
            }
            break;
        case u'\\':
            // The next character is a literal and gets a backslash only where Qt needs one: \L
            // gives a plain L, \A stays \A. A backslash at the very end is dropped.
            if (i + 1 < mask.size()) {
                ++i;
                if (qtSpecial.contains(mask[i]))
                    out += u'\\';
                out += mask[i];
            }
            break;
        default:
            if (qtSpecial.contains(c))
                out += u'\\';
            out += c;
        }
    }
    // An empty result stays empty, without a blank character added, because an empty input mask is
    // what switches masking off in a line edit.
    if (out.isEmpty())
        return QString();
    // The third part gives the blank, of which one character counts: 000;0;* becomes 999;*. If it
    // is missing or empty, the underscore is used.
    const QString blank =
        parts.size() > 2 && !parts[2].isEmpty() ? parts[2].left(1) : QStringLiteral("_");
    return out + u';' + blank;
}
} // namespace vantu::design

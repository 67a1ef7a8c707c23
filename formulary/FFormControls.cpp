#include "formulary/FFormControls.h"

#include "common/zUtils.h"
#include "formulary/FTablestore.h"
#include "platform/filer/ObjectFiler.h"
#include "platform/ui/MessageService.h"

#include <QHeaderView>
#include <QPainter>
#include <QProcess>

namespace vantu::formulary {

TLabel::TLabel(QWidget* Parent) : QLabel(Parent) {}

TLabelPub::TLabelPub(QWidget* Parent) : vantu::TLabelPub(Parent) {}

TEdit::TEdit(QWidget* Parent) : QLineEdit(Parent) {
    resize(121, 21);
}

TComboBox::TComboBox(QWidget* Parent) : QComboBox(Parent) {
    // Its items are texts of the system, shown translated.
    setProperty("plainCombo", true);
    resize(145, 21);
}

QStringList TComboBox::items() const {
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

void TComboBox::setItems(const QStringList& Items) {
    clear();
    addItems(Items);
}

void TComboBox::setText(const QString& Text) {
    const int at = findText(Text);
    if (at >= 0)
        setCurrentIndex(at);
}

TTntComboBox::TTntComboBox(QWidget* Parent) : TComboBox(Parent) {
    setProperty("plainCombo", false);
}

TdxSpinEdit::TdxSpinEdit(QWidget* Parent) : QSpinBox(Parent) {
    setRange(0, 999999);
    resize(121, 21);
}

TCustomButton::TCustomButton(QWidget* Parent) : QPushButton(Parent) {
    resize(75, 25);
    connect(this, &QPushButton::clicked, this, [this] {
        if (ButtonAction == ba_Program)
            clickedProgram();
    });
}

// The first line names the program, each further line is one argument of it; no shell reads
// them. The operator confirms first; unattended, nothing starts.
void TCustomButton::clickedProgram() {
    if (Parameters.isEmpty() || Parameters.first().trimmed().isEmpty())
        return;
    const QString program = Parameters.first();
    const QStringList arguments = Parameters.mid(1);
    const QString question =
        TranslateText(QStringLiteral("Start the program")) + QStringLiteral(" \"") + program +
        QStringLiteral("\" ") + TranslateText(QStringLiteral("with the arguments")) +
        QStringLiteral(" \"") + arguments.join(QStringLiteral("\" \"")) + QStringLiteral("\" ?");
    if (messages().messageBox(question, QString(), mtConfirmation, mbYesNo, mrNo) != mrYes)
        return;
    if (!QProcess::startDetached(program, arguments))
        messages().messageBox(TranslateText(QStringLiteral("The program cannot be started:")) +
                                  QStringLiteral(" ") + program,
                              QString(), mtError, mbOK);
}

TCustomCheckEdit::TCustomCheckEdit(QWidget* Parent) : QCheckBox(Parent) {}

TCustomMask::TCustomMask(QWidget* Parent) : QLineEdit(Parent) {
    resize(121, 21);
}

void TCustomMask::SetEditMask(const QString& Mask) {
    m_editMask = Mask;
    setInputMask(QtInputMask(Mask));
}

TdxDBGrid::TdxDBGrid(QWidget* Parent) : QTableView(Parent) {
    resize(200, 200);
}

TImage::TImage(QWidget* Parent) : QLabel(Parent) {
    resize(105, 105);
}

TBevel::TBevel(QWidget* Parent) : QFrame(Parent) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Sunken);
    resize(50, 50);
}

TPanel::TPanel(QWidget* Parent) : QFrame(Parent) {
    resize(185, 41);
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

TFormularyInfo::TFormularyInfo(QWidget* Parent) : QWidget(Parent) {
    resize(100, 15);
}

TTreeViewPlus::TTreeViewPlus(QWidget* Parent) : QTreeWidget(Parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
}

TzFilterComboGrid::TzFilterComboGrid(TFormTablestore& Tablestore, QWidget* Parent)
    : QLabel(Parent), m_tablestore(Tablestore) {
    setObjectName(QStringLiteral("fcgCriters"));
}

void TzFilterComboGrid::ShowFilter(const QString& Name) {
    m_tablestore.ShowFilter(Name);
    setText(Name);
}

void RegisterFormClasses() {
    static const bool registered = [] {
        using filer::RegisterObjectClass;
        RegisterObjectClass<TComboBox, QWidget>();
        RegisterObjectClass<TLabel, QWidget>();
        RegisterObjectClass<TEdit, QWidget>();
        RegisterObjectClass<TdxDBGrid, QWidget>();
        RegisterObjectClass<TTntEdit, QWidget>();
        RegisterObjectClass<TTntComboBox, QWidget>();
        RegisterObjectClass<TdxSpinEdit, QWidget>();
        RegisterObjectClass<TCustomSpinEdit, QWidget>();
        RegisterObjectClass<TCustomButton, QWidget>();
        RegisterObjectClass<TCustomCheckEdit, QWidget>();
        RegisterObjectClass<TCustomCombo, QWidget>();
        RegisterObjectClass<TCustomEditor, QWidget>();
        RegisterObjectClass<TCustomMask, QWidget>();
        RegisterObjectClass<TImage, QWidget>();
        RegisterObjectClass<TBevel, QWidget>();
        // Those the form designer's units register themselves.
        RegisterObjectClass<TPanel, QWidget>();
        RegisterObjectClass<TLabelPub, QWidget>();
        RegisterObjectClass<TViewPanel, QWidget>();
        RegisterObjectClass<TExtractModePanel, QWidget>();
        RegisterObjectClass<TParamsPanel, QWidget>();
        RegisterObjectClass<TFormularyInfo, QWidget>();
        return true;
    }();
    (void)registered;
}

QString QtInputMask(const QString& EditMask) {
    // "mask;keep literals;blank": the blank character goes along, the rest is the mask.
    const QStringList parts = EditMask.split(QLatin1Char(';'));
    const QString mask = parts.value(0);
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
        case u'!':
            break; // blanks trimmed: nothing to do in a Qt mask
        case u'_':
            out += u' ';
            break; // a blank
        case u'<':
            if (i + 1 < mask.size() && mask[i + 1] == u'>') {
                out += u'!'; // no case conversion
                ++i;
            } else {
                out += u'<';
            }
            break;
        case u'\\':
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
    if (out.isEmpty())
        return QString();
    const QString blank =
        parts.size() > 2 && !parts[2].isEmpty() ? parts[2].left(1) : QStringLiteral("_");
    return out + u';' + blank;
}

} // namespace vantu::formulary

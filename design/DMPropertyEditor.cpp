/*
 * Shows the selected control's properties in a two-column grid and writes edits back to it through
 * Qt's meta-object system. RefreshInspector takes the target from the design engine's selection,
 * then inspect and fillGrid build the rows by way of addRows. Rows hold names such as
 * "Font.Height", which resolveRow follows from m_inspected for an edit or a double click.
 * m_entries backs the control list, and choosing there changes the engine's selection before the
 * grid follows. m_filling keeps the grid's own filling from being taken for edits. The title bar
 * drags the window, which sticks to the container's edges.
 */
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "design/DMContainer.h"
#include "design/FormPictures.h"
#include "platform/filer/IdentTables.h"
#include "platform/ui/MessageService.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPushButton>
#include <QSizeGrip>
#include <QToolBar>
#include <QVBoxLayout>

namespace vantu::design {

namespace {

// The property names a row holds: its own for a property, "Property.Member" for a set member.
constexpr int kNameRole = Qt::UserRole + 1;

// Only names that begin with a capital count, which leaves out Qt's own properties such as
// objectName and geometry.
bool isPublished(const QMetaProperty& Prop) {
    const char* name = Prop.name();
    return name[0] >= 'A' && name[0] <= 'Z' && Prop.isReadable();
}

bool inFilter(const QString& Name) {
    return TfrmPropertyEditor::PropertyFilter().contains(Name, Qt::CaseInsensitive);
}

// The inner controls of the database panels are edited with their panel.
bool isInnerControl(const QObject* Object) {
    return PanelInnerControlNames().contains(Object->objectName());
}

// The text of a value as the grid shows it. Sets are left out of the enum case because addRows
// gives their members rows of their own. A list {"a", "b"} becomes "a|b", the form cellEdited
// splits again, and a colour without a name is shown as its decimal number.
QString valueText(const QMetaProperty& Prop, const QVariant& Value) {
    if (Prop.isEnumType() && !Prop.isFlagType())
        return QString::fromLatin1(Prop.enumerator().valueToKey(Value.toInt()));
    if (Prop.metaType().id() == QMetaType::QStringList)
        return Value.toStringList().join(QLatin1Char('|'));
    if (Prop.metaType().id() == QMetaType::Bool)
        return Value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (Prop.metaType() == QMetaType::fromType<filer::TColorValue>()) {
        const int32_t color = Value.value<filer::TColorValue>().Value;
        QString ident;
        return filer::ColorToIdent(color, ident) ? ident : QString::number(color);
    }
    if (Prop.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
        QObject* o = Value.value<QObject*>();
        return o ? o->objectName() : QString();
    }
    return Value.toString();
}

} // namespace

// Holds set members such as akLeft beside the property names, because addRows passes both through
// inFilter. A new property or member stays out of the grid until its name is added here.
const QStringList& TfrmPropertyEditor::PropertyFilter() {
    static const QStringList names = {
        "Align",         "Anchors",      "akLeft",       "akTop",
        "akRight",       "akBottom",     "Autosize",     "BorderIcons",
        "biSystemMenu",  "biMinimize",   "biMaximize",   "BorderColor",
        "BorderStyle",   "BorderWidth",  "ButtonStyle",  "ButtonTransparence",
        "Caption",       "Color",        "Enable",       "Font",
        "fsBold",        "fsItalic",     "fsUnderline",  "fsStrikeOut",
        "Height",        "Hint",         "Layout",       "Left",
        "MaxLength",     "Position",     "ReadOnly",     "Shadow",
        "ShowHint",      "Style",        "Top",          "Transparent",
        "Visible",       "Width",        "WordWrap",     "Text",
        "Checked",       "Option",       "DynamicField", "IsPrinterList",
        "Shape",         "Picture",      "Documents",    "UseFixedQuantity",
        "FixedQuantity", "Modes",        "eoFull",       "eoFilter",
        "eoIndex",       "DefaultMode",  "UsePicking",   "DefaultFilter",
        "DefaultIndex",  "ButtonAction", "Parameters",   "Stretch",
        "IsQuantity",    "Value"};
    return names;
}

TfrmPropertyEditor::TfrmPropertyEditor(TfrmContainer& Container, QWidget* Parent)
    : QWidget(Parent), m_container(Container) {
    setObjectName(QStringLiteral("ObjectInspector"));
    setWindowTitle(TranslateText(QStringLiteral("Properties...")));
    setAutoFillBackground(true);
    resize(218, 567);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    m_title = new QWidget(this);
    m_title->setObjectName(QStringLiteral("TitleBar"));
    auto* titleLayout = new QHBoxLayout(m_title);
    titleLayout->setContentsMargins(2, 0, 0, 0);
    auto* caption = new QLabel(
        QStringLiteral(" ") + TranslateText(QStringLiteral("Object Inspector")), m_title);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    // Lets a press on the caption go through to m_title, whose events the filter watches;
    // otherwise the window could be dragged only beside the text.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* close = new QPushButton(QStringLiteral("x"), m_title);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setFixedWidth(close->fontMetrics().horizontalAdvance(QStringLiteral("x")) + 16);
    titleLayout->addWidget(caption, 1);
    titleLayout->addWidget(close);
    layout->addWidget(m_title);
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("ControlList"));
    layout->addWidget(m_list);
    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setColumnWidth(0, 100);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 1);
    auto* grip = new QSizeGrip(this);
    grip->setFixedSize(10, 10);
    layout->addWidget(grip, 0, Qt::AlignRight | Qt::AlignBottom);
    // The grid is not counted in the minimum height, so it is the part that gives way when the
    // window is made small.
    setMinimumSize(close->width() + 10,
                   m_list->sizeHint().height() + m_title->sizeHint().height() + grip->height() + 6);

    connect(close, &QPushButton::clicked, this, [this] {
        hide();
        m_container.SetItemDown(86, false);
    });
    // QComboBox emits activated only for a choice by the user, so the setCurrentIndex calls in
    // this class do not come back through picked.
    connect(m_list, &QComboBox::activated, this, [this](int Index) { picked(Index); });
    connect(m_grid, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* Item) { cellEdited(Item); });
    connect(m_grid, &QTableWidget::itemDoubleClicked, this,
            [this](QTableWidgetItem* Item) { cellDoubleClicked(Item); });
    m_title->installEventFilter(this);
}

// The list text, name then class. ControlRenamed builds the same pattern from the old name to find
// an entry, so the two must be changed together.
QString TfrmPropertyEditor::entryText(const QObject* Object) {
    return Object->objectName() + QStringLiteral(" : ") +
           filer::StreamClassName(*Object->metaObject());
}

// Rebuilds the combo in the order of m_entries, since picked uses the combo's index as an index
// into m_entries. The rebuild moves the current row, so callers set it afterwards.
void TfrmPropertyEditor::reloadList() {
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const TEntry& e : m_entries)
        m_list->addItem(e.Text);
}

// A control already listed is left alone, selection included. A new one goes last and becomes the
// current row, but the grid does not change until RefreshInspector or inspect runs.
void TfrmPropertyEditor::AddToControlList(QWidget* Control) {
    for (const TEntry& e : m_entries)
        if (e.Object == Control)
            return;
    m_entries.append({entryText(Control), Control});
    reloadList();
    m_list->setCurrentIndex(int(m_entries.size()) - 1);
}

// Leaves the list with no current row, even when the control was not in it; RefreshInspector
// chooses the next one.
void TfrmPropertyEditor::RemoveFromControlList(QWidget* Control) {
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].Object == Control) {
            m_entries.removeAt(i);
            break;
        }
    reloadList();
    m_list->setCurrentIndex(-1);
}

// Finds the entry by its old text, not by its object. Sender must already carry the new name,
// because the new text is read from it; NewName serves only to detect that nothing changed. A
// control's first naming, from an empty name, is passed over.
void TfrmPropertyEditor::ControlRenamed(QObject* Sender, const QString& OldName,
                                        const QString& NewName) {
    if (OldName.isEmpty() || OldName == NewName)
        return;
    const QString old =
        OldName + QStringLiteral(" : ") + filer::StreamClassName(*Sender->metaObject());
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].Text == old) {
            m_entries[i].Text = entryText(Sender);
            reloadList();
            m_list->setCurrentIndex(int(i));
            return;
        }
}

// Brings grid and list in line with the engine's selection: no control selected shows the form
// itself, one shows that control, and several show an empty grid.
void TfrmPropertyEditor::RefreshInspector() {
    TfrmDesign* design = m_container.Design();
    if (design == nullptr)
        return;
    // Entries of controls that went.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const TEntry& e) { return e.Object.isNull(); }),
                    m_entries.end());
    if (m_entries.isEmpty()) {
        m_entries.append({entryText(design), design});
        reloadList();
        m_list->setCurrentIndex(0);
    }
    TDesignEngine* engine = design->Engine();
    QObject* target = nullptr;
    if (engine->ControlCount() == 0)
        target = design;
    else if (engine->ControlCount() == 1)
        target = engine->Controls(0);
    if (target != nullptr && isInnerControl(target))
        target = nullptr;
    if (target == nullptr) {
        inspect(nullptr);
        m_list->setCurrentIndex(m_list->count() > 0 ? 0 : -1);
        return;
    }
    inspect(target);
    // A target that is not in the list leaves the first row current, while the grid still shows
    // the target.
    int at = 0;
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].Object == target)
            at = int(i);
    m_list->setCurrentIndex(at);
}

void TfrmPropertyEditor::inspect(QObject* Target) {
    m_inspected = Target;
    fillGrid();
}

void TfrmPropertyEditor::fillGrid() {
    // Inserting items and setting check marks emits itemChanged. Without this flag cellEdited
    // would write each value back to the object while its row is being built.
    m_filling = true;
    m_grid->setRowCount(0);
    if (QObject* target = m_inspected)
        addRows(*target, QString(), QString());
    m_filling = false;
}

// The rows of Object's properties in the filter; the members of an object it holds (its font)
// and of a set follow their property's row, indented.
void TfrmPropertyEditor::addRows(QObject& Object, const QString& Prefix, const QString& Indent) {
    // Prefix builds the name a row is found by and Indent only its look. For a held Font the call
    // below passes "Font." and two spaces, so its Height gets the name "Font.Height" and an
    // indented caption.
    const QMetaObject* meta = Object.metaObject();
    const bool combo = qobject_cast<TCustomCombo*>(&Object) != nullptr;
    const auto addRow = [this](const QString& RowName, const QString& Caption) {
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        auto* key = new QTableWidgetItem(TranslateText(Caption));
        key->setFlags(Qt::ItemIsEnabled);
        // The caption in the cell is translated and indented, so the plain name is kept apart from
        // it for resolveRow and EditRow.
        key->setData(kNameRole, RowName);
        m_grid->setItem(row, 0, key);
        return row;
    };
    const auto valueItem = [this](int Row, const QString& RowName, const QString& Text,
                                  Qt::ItemFlags Flags) {
        auto* item = new QTableWidgetItem(Text);
        item->setData(kNameRole, RowName);
        item->setFlags(Flags);
        m_grid->setItem(Row, 1, item);
        return item;
    };
    // The count includes inherited properties, which come before the class's own.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty prop = meta->property(i);
        const QString name = QLatin1String(prop.name());
        if (!isPublished(prop) || !inFilter(name))
            continue;
        // The filter lets Style through for other controls, so a combo's has to be dropped here.
        if (combo && name == QLatin1String("Style"))
            continue;
        const QString rowName = Prefix + name;
        const QVariant value = prop.read(&Object);
        if (prop.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
            QObject* held = value.value<QObject*>();
            if (auto* picture = qobject_cast<TPicture*>(held)) {
                // Loaded from a file by a double click on its row.
                const int row = addRow(rowName, Indent + name);
                valueItem(row, rowName, pictureText(*picture), Qt::ItemIsEnabled);
                continue;
            }
            // Only an object owned by this one is opened into rows. A reference to some other
            // control falls through to a single row with its name, and since parents cannot form a
            // circle the recursion ends.
            if (held && held->parent() == &Object) {
                const int row = addRow(rowName, Indent + name);
                valueItem(row, rowName, QString(), Qt::ItemIsEnabled);
                addRows(*held, rowName + QLatin1Char('.'), Indent + QStringLiteral("  "));
                continue;
            }
        }
        if (prop.isFlagType()) {
            // The set's own row gets no item in the value column, which is why EditRow has to test
            // for null.
            addRow(rowName, Indent + name);
            const QMetaEnum e = prop.enumerator();
            for (int k = 0; k < e.keyCount(); ++k) {
                const QString member = QLatin1String(e.key(k));
                if (!inFilter(member))
                    continue;
                const QString memberRow = rowName + QLatin1Char('.') + member;
                const int row = addRow(memberRow, Indent + QStringLiteral("  ") + member);
                QTableWidgetItem* item = valueItem(row, memberRow, QString(),
                                                   Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                // With a value of 5 and members worth 1, 2 and 4, the first and third are checked.
                // A member made of several bits is checked as soon as one of them is set.
                item->setCheckState((value.toInt() & e.value(k)) ? Qt::Checked : Qt::Unchecked);
            }
            continue;
        }
        const int row = addRow(rowName, Indent + name);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
        // Without the editable flag the value is shown but cannot be typed over; a reference to an
        // object is treated like a read-only property.
        if (!prop.isWritable() || prop.metaType().flags().testFlag(QMetaType::PointerToQObject))
            flags = Qt::ItemIsEnabled;
        valueItem(row, rowName, TranslateText(valueText(prop, value)), flags);
    }
}

// The data begins with a length byte followed by that many characters, which are shown in
// brackets. The bytes 3, A, B, C give "(ABC)"; empty data, a zero length or a length running past
// the end gives "(None)".
QString TfrmPropertyEditor::pictureText(const TPicture& Picture) {
    const QByteArray data = Picture.Data();
    const int length = data.isEmpty() ? 0 : uint8_t(data[0]);
    if (length == 0 || 1 + length > data.size())
        return QStringLiteral("(None)");
    return QLatin1Char('(') + QString::fromLatin1(data.mid(1, length)) + QLatin1Char(')');
}

// The object and property a row names ("Font.Height": the font's Height); a set member's
// name is left in Member.
bool TfrmPropertyEditor::resolveRow(const QString& RowName, QObject*& Object,
                                    QMetaProperty& Property, QString& Member) const {
    // For "Font.Height" the first pass moves from the control to its font, and the second finds
    // Height and leaves Member empty. For "Anchors.akLeft" the first pass stops at Anchors, which
    // is no object, and Member becomes "akLeft". A bare "Font" yields the Font property itself, as
    // the last part is never descended into. When the result is false the outputs are not set.
    QObject* object = m_inspected;
    const QStringList parts = RowName.split(QLatin1Char('.'));
    for (qsizetype i = 0; object && i < parts.size(); ++i) {
        const int index = object->metaObject()->indexOfProperty(parts[i].toLatin1().constData());
        if (index < 0)
            return false;
        const QMetaProperty prop = object->metaObject()->property(index);
        if (i + 1 < parts.size() && prop.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
            QObject* held = prop.read(object).value<QObject*>();
            // The same ownership test as in addRows, made on a fresh read, because the held object
            // may have changed since the rows were built.
            if (!held || held->parent() != object)
                return false;
            object = held;
            continue;
        }
        Object = object;
        Property = prop;
        Member = parts.mid(i + 1).join(QLatin1Char('.'));
        return true;
    }
    return false;
}

QStringList TfrmPropertyEditor::RowNames() const {
    QStringList names;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        names << m_grid->item(r, 0)->data(kNameRole).toString();
    return names;
}

// Changes the cell as a user would, so the write itself happens in cellEdited through itemChanged.
// True means that the row was found, not that the object took the value. For a set member exactly
// "True" checks the box and other text clears it.
bool TfrmPropertyEditor::EditRow(const QString& Name, const QString& Value) {
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        QTableWidgetItem* item = m_grid->item(r, 1);
        if (item == nullptr || item->data(kNameRole).toString() != Name)
            continue;
        if (item->data(Qt::CheckStateRole).isValid())
            item->setCheckState(Value == QLatin1String("True") ? Qt::Checked : Qt::Unchecked);
        else
            item->setText(Value);
        return true;
    }
    return false;
}

// An edit goes straight to the inspected object; one it refuses shows the former value again.
void TfrmPropertyEditor::cellEdited(QTableWidgetItem* Item) {
    // Signals that are no edits are dropped here: those from filling the grid, those after the
    // inspected object was destroyed, and those from the name column.
    if (m_filling || m_inspected.isNull() || Item->column() != 1)
        return;
    QObject* target = nullptr;
    QMetaProperty prop;
    QString member;
    if (!resolveRow(Item->data(kNameRole).toString(), target, prop, member))
        return;
    QVariant value;
    bool ok = true;
    if (prop.isFlagType()) {
        const QMetaEnum e = prop.enumerator();
        // Starts from the set's present bits so that only the one member changes: 3 with member 2
        // unchecked is 3 & ~2 = 1. An unknown member clears ok, and nothing is written.
        int bits = prop.read(target).toInt();
        const int bit = e.keyToValue(member.toLatin1().constData(), &ok);
        bits = Item->checkState() == Qt::Checked ? (bits | bit) : (bits & ~bit);
        // Makes a variant of the set's own type out of the int's bytes, which relies on the set
        // being stored as an int.
        value = QVariant(prop.metaType(), &bits);
    } else if (prop.isEnumType()) {
        // The member name must match exactly, case included; an unknown one clears ok and the
        // write is skipped.
        const int v = prop.enumerator().keyToValue(Item->text().toLatin1().constData(), &ok);
        value = v;
    } else {
        switch (prop.metaType().id()) {
        case QMetaType::Bool:
            // Both words are accepted in any case, so "true" passes, while "1" or an empty cell is
            // refused instead of being read as False.
            value = Item->text().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
            ok = value.toBool() ||
                 Item->text().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
            break;
        case QMetaType::Int:
            value = Item->text().toInt(&ok);
            break;
        case QMetaType::QStringList:
            // Splitting an empty string would give a list with one empty entry, so it is turned
            // into an empty list first.
            value = Item->text().isEmpty() ? QStringList() : Item->text().split(QLatin1Char('|'));
            break;
        default:
            if (prop.metaType() == QMetaType::fromType<filer::TColorValue>()) {
                // A colour by its name ("clRed") or its number.
                int32_t color = 0;
                // The name is tried first and the decimal number only when that fails, so ok ends
                // up false only when the text is neither.
                ok = filer::IdentToColor(Item->text().trimmed(), color);
                if (!ok)
                    color = Item->text().toInt(&ok);
                value = QVariant::fromValue(filer::TColorValue{color});
            } else {
                // The text is handed over as it is; QMetaProperty's write converts it to the
                // property's type and returns false when it cannot.
                value = Item->text();
            }
        }
    }
    if (ok) {
        // A setter may refuse a value by throwing. The exception is turned into a message here, so
        // it does not travel on through Qt's signal handling.
        try {
            ok = prop.write(target, value);
        } catch (const std::exception& e) {
            messages().messageBox(QString::fromStdString(e.what()), QString(), mtError, mbOK);
            ok = false;
        }
    }
    if (TfrmDesign* design = m_container.Design())
        design->Engine()->UpdateGrabs();
    // A refused edit does not mark the form as modified. The refill below is queued because it
    // deletes the grid's items, Item among them, while Item's change signal is still being
    // delivered.
    if (ok)
        m_container.MarkModified();
    // The row shows what the object holds now (a rename or a refusal).
    QMetaObject::invokeMethod(
        this, [this] { fillGrid(); }, Qt::QueuedConnection);
}

// A double click in the grid: on the picture's row the picture is loaded from a file.
void TfrmPropertyEditor::cellDoubleClicked(QTableWidgetItem* Item) {
    QObject* target = nullptr;
    QMetaProperty prop;
    QString member;
    // Rows of other kinds resolve too, but the cast to TPicture gives null for them and no file is
    // asked for.
    if (m_inspected && resolveRow(Item->data(kNameRole).toString(), target, prop, member))
        if (auto* picture = qobject_cast<TPicture*>(prop.read(target).value<QObject*>())) {
            const QString chosen = messages().openFileName(
                TranslateText(QStringLiteral("Load Picture")), GetImagesDirectory(),
                QStringLiteral("Pictures (*.bmp;*.ico;*.jpg;*.jpeg;*.png)|"
                               "*.bmp;*.ico;*.jpg;*.jpeg;*.png"));
            if (!chosen.isEmpty())
                choosePicture(*picture, chosen);
            // This deletes the items of the grid, so Item must not be used from here on.
            fillGrid();
        }
    if (TfrmDesign* design = m_container.Design())
        design->Engine()->UpdateGrabs();
    m_container.MarkModified();
}

// A picture chosen for an image: refused when the file holds none, or when it would take the
// form past what a form holds, the image keeping what it had.
void TfrmPropertyEditor::choosePicture(TPicture& Picture, const QString& FileName) {
    QByteArray data;
    // The file is read into data before the picture is touched, so both refusals return with the
    // image unchanged.
    switch (TPicture::ReadFile(FileName, data)) {
    case TPicture::frNotAPicture:
        messages().ShowMessage(
            TranslateText(QStringLiteral("The file is not a readable picture.")));
        return;
    case TPicture::frTooLarge:
        messages().ShowMessage(TranslateText(kPictureTooLargeMessage));
        return;
    case TPicture::frLoaded:
        break;
    }
    TfrmDesign* design = m_container.Design();
    if (design == nullptr)
        return;
    // The old data is kept for the second function passed to FitPicture, which puts it back; the
    // first one sets the new data. The two sizes let the change be weighed against what the form
    // already holds.
    const QByteArray before = Picture.Data();
    design->FitPicture(
        PictureDataBytes(before), PictureDataBytes(data), [&] { Picture.SetData(data); },
        [&] { Picture.SetData(before); });
}

// Selects the chosen object in the engine and lets RefreshInspector follow. The form is not added
// as a control: the selection is just left empty, which RefreshInspector reads as the form. An
// entry whose object has been destroyed does nothing.
void TfrmPropertyEditor::picked(int Index) {
    if (Index < 0 || Index >= m_entries.size())
        return;
    TfrmDesign* design = m_container.Design();
    QObject* object = m_entries[Index].Object;
    if (design == nullptr || object == nullptr)
        return;
    TDesignEngine* engine = design->Engine();
    engine->ClearControls();
    if (object != design && object->isWidgetType())
        engine->AddControl(static_cast<QWidget*>(object));
    engine->UpdateGrabs();
    m_container.MarkModified();
    RefreshInspector();
}

// The widths of the visible toolbars docked at the left are added up, two of 30 pixels giving 60.
// Dragging treats this strip as taken, so the inspector's left edge stops there and not at 0.
int TfrmPropertyEditor::dockedWidth() const {
    int width = 0;
    for (QToolBar* bar : m_container.findChildren<QToolBar*>())
        if (bar->isVisible() && m_container.toolBarArea(bar) == Qt::LeftToolBarArea)
            width += bar->width();
    return width;
}

void TfrmPropertyEditor::BeginDrag(QPoint Global) {
    const int m = dockedWidth();
    // A drag starts only when the container leaves more than 40 pixels to spare each way, 20 for
    // the sticky zone at either edge. At a height of 567 the container must be at least 608 high.
    if (height() + 40 < m_container.height() && width() + 40 < m_container.width() - m) {
        raise();
        setFocus();
        RefreshInspector();
        m_dragging = true;
        // The grab point is kept in the inspector's own coordinates and the origin in its
        // parent's; DragTo needs both.
        m_dragPoint = mapFromGlobal(Global);
        m_dragOrigin = pos();
    }
}

// The inspector sticks to an edge of the container within 20 pixels, and lets go when the
// mouse is pulled more than 20 pixels away from it.
void TfrmPropertyEditor::DragTo(QPoint Global) {
    if (!m_dragging)
        return;
    const int m = dockedWidth();
    if (!(height() + 40 < m_container.height() && width() + 40 < m_container.width() - m))
        return;
    // Measured against the inspector itself, so after each move the difference starts again near
    // zero. With the grab at x 10 and the mouse now at 15, dx is -5 and the window goes 5 pixels
    // right. While an edge holds the window the difference keeps growing, and that is the pull
    // tested below.
    const QPoint now = mapFromGlobal(Global);
    const int dx = m_dragPoint.x() - now.x();
    const int dy = m_dragPoint.y() - now.y();
    int left = x();
    int top = y();
    // An axis that is held keeps its present coordinate; the other one still follows the mouse, so
    // the window can slide along an edge.
    if (!(m_holdHorizontal && m_holdVertical)) {
        if (!m_holdVertical)
            top = m_dragOrigin.y() - dy;
        if (!m_holdHorizontal)
            left = m_dragOrigin.x() - dx;
        m_dragOrigin = QPoint(left, top);
    }
    const int clientWidth = m_container.width();
    const int clientHeight = m_container.height();
    if (top <= 20) {
        top = 0;
        m_holdVertical = true;
    }
    // In a container 700 high, a window 567 high snaps from a top of 113 on, since 113 + 567 + 20
    // = 700, and is put at 133.
    if (top + height() + 20 >= clientHeight) {
        top = clientHeight - height();
        m_holdVertical = true;
    }
    if (left - m <= 20) {
        left = m;
        m_holdHorizontal = true;
    }
    if (left + width() + 20 >= clientWidth) {
        left = clientWidth - width();
        m_holdHorizontal = true;
    }
    // dy is negative when the mouse goes down. At the top edge a pull of -21 frees the window,
    // though this call still leaves it there; the next one puts it at 21, just outside the zone
    // that would catch it again. At the bottom top + height equals clientHeight, so dy must exceed
    // 20.
    if ((top == 0 && dy < -20) || (top != 0 && dy > 0 && top + height() - dy + 20 < clientHeight))
        m_holdVertical = false;
    // The same for the sides, with m as the left edge in place of 0.
    if ((left == m && dx < left - m - 20 && dx < m) ||
        (left != m && dx > 0 && left + width() - dx + 20 < clientWidth))
        m_holdHorizontal = false;
    move(left, top);
    m_dragOrigin = QPoint(left, top);
}

bool TfrmPropertyEditor::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == m_title) {
        // The cast is valid only for the mouse events, and only their cases use the pointer.
        auto* mouse = static_cast<QMouseEvent*>(Event);
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton)
                BeginDrag(mouse->globalPosition().toPoint());
            // The press is consumed only if BeginDrag accepted it; with too little room it goes on
            // to the title bar as usual.
            return m_dragging;
        case QEvent::MouseMove:
            if (mouse->buttons() & Qt::LeftButton)
                DragTo(mouse->globalPosition().toPoint());
            return m_dragging;
        case QEvent::MouseButtonRelease:
            EndDrag();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TfrmPropertyEditor::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
}

} // namespace vantu::design

/*
 * Runs the formula builder dialog and the "Formula" page of a calculated field's properties
 * dialog. The builder turns a TFormulaNode tree into tree widget items, and m_nodes leads from an
 * item back to its node; buttons, menu, keys and drops all act on the node of the current item.
 * Insertions read the editor through edit(), pass through the text functions of the core and
 * return through apply(). A change to a constant or field ends in build(), which replaces all
 * nodes, so captions are copied before it and the selection is restored by caption afterwards. The
 * properties dialog hands its text to the builder and takes it back on OK.
 */
#include "data/dialogs/DFormula_Dg.h"

#include "common/controls/FormText.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "data/DDataIniFile.h"
#include "data/DEvaluatorLib.h"
#include "data/DFieldCalculated.h"
#include "data/DSvrMngField.h"
#include "data/dialogs/DConstant_Dg.h"
#include "data/dialogs/DFormulaCalcCore.h"
#include "platform/text/FormatSettings.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace vantu::data {

namespace {

// Follows the decimal separator of the format settings: with "," the result is "0,0", with "." it
// is "0.0".
QString zeroReal() {
    return QStringLiteral("0") + defaultFormatSettings().DecimalSeparator + QStringLiteral("0");
}

// The value of a constant as its dialog shows it.
QString constantValue(const TFormulaNode& Node) {
    // A text constant is read by its name alone; a numeric one is looked up in the full list of
    // its section.
    if (Node.kind() == fkTextConstant)
        return ReadTextConstant(Node.Caption);
    QStringList names, values;
    ReadConstants(NumericConstantSection, names, &values);
    // Names and values are parallel lists, so the index found in one is used in the other. With
    // names Pi, Rate and values 3.14 and an empty string, Rate has index 1 and yields zeroReal(),
    // as does a name that is not found.
    const qsizetype i = names.indexOf(Node.Caption);
    const QString value = i < 0 ? QString() : values[i];
    return value.isEmpty() ? zeroReal() : value;
}

// The tree drags the caption of its element; the editor takes it only while that element is
// the selected one and may go into a formula.
class TElementTree : public QTreeWidget {
protected:
    // Offering this one format, and no plain text, lets the editor's event filter tell an element
    // from dragged text.
    QStringList mimeTypes() const override { return {TFormula::ElementMime}; }
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& Items) const override {
        // With null data Qt starts no drag.
        if (Items.isEmpty())
            return nullptr;
        // Ownership passes to the caller, which is why the object has no parent here.
        auto* data = new QMimeData;
        // Encoded as UTF-8 because acceptsDrop() decodes it that way before comparing it with the
        // selected caption.
        data->setData(TFormula::ElementMime, Items.first()->text(0).toUtf8());
        return data;
    }
};

} // namespace

const QString TFormula::ElementMime = QStringLiteral("application/x-vantu-formula-element");

// Returns a reference to one static function object, so assigning to the result changes the loader
// for every later build() and formula test.
std::function<void(ComPtr<IEvaluator>&)>& TFormula::evaluatorLoader() {
    static std::function<void(ComPtr<IEvaluator>&)> loader = &LoadEvaluator;
    return loader;
}

// Creates the widgets first and fills the tree last. The order matters because build() enables
// btnTest and updates the labels, buttons and menu actions, which must exist by then.
TFormula::TFormula(QWidget* Parent, TSvrMngField& Server, TFieldCalculated& Field)
    : QDialog(Parent), m_server(Server), m_field(Field) {
    setObjectName(QStringLiteral("TFormula"));
    setWindowTitle(translated("Formula builder"));
    auto* main = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    TreeView = named(new TElementTree, "TreeView");
    TreeView->setDragEnabled(true);
    TreeView->setDragDropMode(QAbstractItemView::DragOnly);
    TreeView->setHeaderHidden(true);
    TreeView->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The filter handles the Insert and Delete keys while the tree has the focus.
    TreeView->installEventFilter(this);
    top->addWidget(TreeView, 2);
    auto* side = new QVBoxLayout;
    lbExampleName = named(new QLabel, "lbExampleName");
    QFont bold = lbExampleName->font();
    bold.setBold(true);
    lbExampleName->setFont(bold);
    lbExampleName->setWordWrap(true);
    // Room for the longest examples, which wrap over three lines.
    lbExampleName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With a line spacing of 16 pixels this reserves 16 * 3 + 2 = 50 pixels, so the text below
    // does not jump when a longer example name appears.
    lbExampleName->setMinimumHeight(QFontMetrics(bold).lineSpacing() * 3 + 2);
    lbExampleText = named(new QLabel, "lbExampleText");
    lbExampleText->setWordWrap(true);
    side->addWidget(new QLabel(translated("Example")));
    side->addWidget(lbExampleName);
    side->addWidget(lbExampleText, 1);
    auto* treeButtons = new QGridLayout;
    btnInsert = named(new QPushButton(translated("Insert")), "btnInsert");
    btnProperties = named(new QPushButton(translated("Properties")), "btnProperties");
    btnNew = named(new QPushButton(translated("New")), "btnNew");
    btnDelete = named(new QPushButton(translated("Delete")), "btnDelete");
    treeButtons->addWidget(btnInsert, 0, 0);
    treeButtons->addWidget(btnProperties, 0, 1);
    treeButtons->addWidget(btnNew, 1, 0);
    treeButtons->addWidget(btnDelete, 1, 1);
    side->addLayout(treeButtons);
    top->addLayout(side, 1);
    main->addLayout(top, 1);

    // The order of these rows is the order of m_treeActions, and TreeViewChange() enables the
    // actions by the same index. A row added or moved here needs the same change in its states
    // array.
    struct {
        const char* Text;
        const char* Name;
        void (TFormula::*Slot)();
    } const menu[] = {{"Insert", "miInsert", &TFormula::btnInsertClick},
                      {"New Constant", "miNewConstant", &TFormula::btnNewClick},
                      {"Copy Constant", "miCopyConstant", &TFormula::miCopyConstantClick},
                      {"Delete Constant", "miDeleteConstant", &TFormula::btnDeleteClick},
                      {"Property", "miProperty", &TFormula::btnPropertiesClick}};
    for (const auto& m : menu) {
        auto* action = named(new QAction(translated(m.Text), TreeView), m.Name);
        TreeView->addAction(action);
        connect(action, &QAction::triggered, this, m.Slot);
        m_treeActions << action;
    }

    auto* group = new QGroupBox(translated("Formula"));
    auto* groupBox = new QVBoxLayout(group);
    auto* operators = new QHBoxLayout;
    // The button text is the operator itself: it is not translated, and the click handler passes
    // it on as the caption to insert.
    for (const char* op :
         {"+", "-", "/", "*", "=", "<", ">", "<>", "AND", "OR", "NOT", "(", ")", "DIV", "MOD"}) {
        auto* button = new QToolButton;
        button->setText(QString::fromLatin1(op));
        button->setObjectName(QStringLiteral("Pave") + QString::fromLatin1(op));
        operators->addWidget(button);
        connect(button, &QToolButton::clicked, this,
                [this, button] { apply(InsertOperator(edit(), button->text())); });
    }
    operators->addStretch(1);
    groupBox->addLayout(operators);
    reFormula = named(new QPlainTextEdit, "reFormula");
    reFormula->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab types a tab character into the formula instead of leaving the editor.
    reFormula->setTabChangesFocus(false);
    // Drag and drop events of a scroll area arrive at its viewport, so a filter on reFormula
    // itself would not see them.
    reFormula->viewport()->installEventFilter(this);
    groupBox->addWidget(reFormula, 1);
    auto* edits = new QHBoxLayout;
    auto button = [&](const char* Text, const char* Name) {
        auto* b = named(new QPushButton(translated(Text)), Name);
        edits->addWidget(b);
        return b;
    };
    connect(button("Cut", "btnCut"), &QPushButton::clicked, reFormula, &QPlainTextEdit::cut);
    connect(button("Copy", "btnCopy"), &QPushButton::clicked, reFormula, &QPlainTextEdit::copy);
    connect(button("Paste", "btnPaste"), &QPushButton::clicked, reFormula, &QPlainTextEdit::paste);
    // The cursor is a copy, but it edits the same document, so the text disappears from the editor
    // and the removal can be undone.
    connect(button("Erase Selected", "btnEraseO"), &QPushButton::clicked, this,
            [this] { reFormula->textCursor().removeSelectedText(); });
    connect(button("Undo", "btnUndoO"), &QPushButton::clicked, reFormula, &QPlainTextEdit::undo);
    btnTest = button("Test Formula", "btnTestO");
    edits->addStretch(1);
    groupBox->addLayout(edits);
    lbMessage = named(new QLabel, "lbMessage");
    lbMessage->setFrameShape(QFrame::Panel);
    lbMessage->setFrameShadow(QFrame::Sunken);
    lbMessage->setWordWrap(true);
    groupBox->addWidget(lbMessage);
    main->addWidget(group, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(translated("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(translated("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    main->addWidget(buttons);

    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] { TreeViewChange(); });
    // A double-click also reaches topics and other nodes that cannot be inserted; btnInsertClick()
    // checks for that itself.
    connect(TreeView, &QTreeWidget::itemDoubleClicked, this, [this] { btnInsertClick(); });
    connect(btnInsert, &QPushButton::clicked, this, &TFormula::btnInsertClick);
    connect(btnProperties, &QPushButton::clicked, this, &TFormula::btnPropertiesClick);
    connect(btnNew, &QPushButton::clicked, this, &TFormula::btnNewClick);
    connect(btnDelete, &QPushButton::clicked, this, &TFormula::btnDeleteClick);
    connect(btnTest, &QPushButton::clicked, this, &TFormula::btnTestOClick);
    build();
}

TFormula::~TFormula() = default;

// Rebuilds nodes and items from the current constants and fields and leaves the root selected.
// Every TFormulaNode pointer and tree item obtained earlier is invalid afterwards, so callers keep
// captions, not nodes.
void TFormula::build() {
    ComPtr<IEvaluator> evaluator;
    evaluatorLoader()(evaluator);
    m_root = BuildFormulaTree(evaluator.get(), m_server, m_field.Name);
    // Without the evaluator there is no catalogue and nothing to test against.
    btnTest->setEnabled(static_cast<bool>(evaluator));
    // The evaluator is needed just for the catalogue and the state of btnTest; btnTestOClick()
    // loads its own.
    ReleaseEvaluator(evaluator);
    // The map still points into the tree that the assignment to m_root destroyed. It must be
    // emptied before the widget is cleared, since clearing changes the current item and so can
    // call TreeViewChange(), which would follow a dead pointer.
    m_nodes.clear();
    TreeView->clear();
    auto* root = new QTreeWidgetItem(TreeView, {m_root->Caption});
    // Filled before the root becomes current, because TreeViewChange() finds the node through
    // m_nodes.
    fill(root, *m_root);
    root->setExpanded(true);
    TreeView->setCurrentItem(root);
    TreeViewChange();
}

// A topic shows a closed folder, opened while it is selected; an element its own picture.
QIcon FormulaNodeIcon(const TFormulaNode& Node) {
    QStyle* style = QApplication::style();
    // Relies on the enum order: topic kinds start at fkTopic (6), so fkNumericConstant (4) gets
    // the file picture and fkConstantTopic (7) the folder.
    if (Node.kind() >= fkTopic) {
        QIcon folder = style->standardIcon(QStyle::SP_DirClosedIcon);
        const QIcon open = style->standardIcon(QStyle::SP_DirOpenIcon);
        // The open folder is added under the Selected mode, so the view switches pictures by
        // itself and no code has to react to the selection.
        for (const QSize& size : open.availableSizes())
            folder.addPixmap(open.pixmap(size), QIcon::Selected);
        return folder;
    }
    return style->standardIcon(QStyle::SP_FileIcon);
}

// Recursive: registers the item, then creates an item per child in the order of Children. The map
// holds plain pointers; the nodes stay owned by m_root.
void TFormula::fill(QTreeWidgetItem* Item, TFormulaNode& Node) {
    m_nodes.insert(Item, &Node);
    Item->setIcon(0, FormulaNodeIcon(Node));
    for (const auto& child : Node.Children)
        fill(new QTreeWidgetItem(Item, {child->Caption}), *child);
}

// Null when there is no current item or the item is not in the map, as happens during build().
TFormulaNode* TFormula::selectedNode() const {
    return m_nodes.value(TreeView->currentItem(), nullptr);
}

// Takes the first item in tree order with exactly this caption, so of two nodes with the same
// caption the upper one is chosen. When none matches, the current item stays as it was.
bool TFormula::select(const QString& Caption) {
    for (auto it = QTreeWidgetItemIterator(TreeView); *it != nullptr; ++it)
        if ((*it)->text(0) == Caption) {
            TreeView->setCurrentItem(*it);
            return true;
        }
    return false;
}

void TFormula::TreeViewChange() {
    // The defaults are all false and empty, so without a node the example is cleared and every
    // command is disabled.
    TFormulaCommands commands;
    if (const TFormulaNode* node = selectedNode())
        node->Element->Select(commands);
    lbExampleName->setText(commands.ExampleName);
    lbExampleText->setText(commands.ExampleText);
    btnInsert->setEnabled(commands.Insert);
    btnProperties->setEnabled(commands.Properties);
    btnNew->setEnabled(commands.New);
    btnDelete->setEnabled(commands.Delete);
    // Same order as the menu table in the constructor: insert, new, copy, delete, properties.
    const bool states[] = {commands.Insert, commands.New, commands.Copy, commands.Delete,
                           commands.Properties};
    for (int i = 0; i < m_treeActions.size(); ++i)
        m_treeActions[i]->setEnabled(states[i]);
}

// Start and end are ordered whichever way the user selected: a selection between 5 and 9 gives
// SelStart 5 and SelLength 4. The offsets fit the plain text because each line break counts as one
// character in both.
TFormulaEdit TFormula::edit() const {
    const QTextCursor cursor = reFormula->textCursor();
    return {reFormula->toPlainText(), cursor.selectionStart(),
            cursor.selectionEnd() - cursor.selectionStart()};
}

// Replaces the whole text through a cursor in one edit block, so a single Undo takes back the
// insertion. setPlainText() would drop the undo history instead.
void TFormula::apply(const TFormulaEdit& Edit) {
    QTextCursor cursor = reFormula->textCursor();
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(Edit.Text);
    cursor.endEditBlock();
    // The first call sets the anchor, the second moves the caret and keeps it: SelStart 7 with
    // SelLength 3 selects 7 to 10, and length 0 just places the caret.
    cursor.setPosition(Edit.SelStart);
    cursor.setPosition(Edit.SelStart + Edit.SelLength, QTextCursor::KeepAnchor);
    reFormula->setTextCursor(cursor);
    reFormula->setFocus();
}

void TFormula::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpTopic, 0);
        return;
    }
    // Other keys keep the dialog's usual behaviour, such as Escape to cancel.
    QDialog::keyPressEvent(Event);
}

// Shared by the button, the menu, the double-click and the drop, so it tests CanInsert() itself
// and does not rely on the button being disabled.
void TFormula::btnInsertClick() {
    const TFormulaNode* node = selectedNode();
    if (node != nullptr && node->Element->CanInsert())
        apply(InsertElement(edit(), node->Caption));
}

// Lets the user edit the given start values, stores the result and rebuilds the tree with the new
// constant selected. On Cancel or a failed store the tree is left alone.
void TFormula::newConstant(uint8_t Kind, const QString& Value, const QString& Name) {
    TConstantDg dialog(this, Value, Name, Kind);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The empty second argument stands where btnPropertiesClick() passes the old name: here there
    // is no constant to replace.
    if (!StoreConstant(Kind, {}, dialog.core().Name, dialog.core().Value))
        return;
    build();
    select(dialog.core().Name);
}

void TFormula::btnNewClick() {
    const TFormulaNode* node = selectedNode();
    if (node == nullptr)
        return;
    uint8_t kind = 0;
    switch (node->kind()) {
    // This topic covers both types, so the user must choose one first; cancelling the choice ends
    // the command.
    case fkConstantTopic: {
        TConstantType_DG type(this);
        if (type.exec() != QDialog::Accepted)
            return;
        kind = type.TextChosen() ? ckText : ckNumeric;
        break;
    }
    // A selected constant counts like its topic: the new constant gets the same type.
    case fkTextConstantTopic:
    case fkTextConstant:
        kind = ckText;
        break;
    case fkNumericConstantTopic:
    case fkNumericConstant:
        kind = ckNumeric;
        break;
    // The Insert key calls this method for any node, even while btnNew is disabled, so other kinds
    // must end here.
    default:
        return;
    }
    newConstant(kind, kind == ckNumeric ? zeroReal() : QString(), QString());
}

// Opens the dialog for a new constant with the value and name of the selected one as start values;
// the source is not passed as the constant to replace.
void TFormula::miCopyConstantClick() {
    const TFormulaNode* node = selectedNode();
    if (node == nullptr || (node->kind() != fkTextConstant && node->kind() != fkNumericConstant))
        return;
    newConstant(node->kind() == fkTextConstant ? ckText : ckNumeric, constantValue(*node),
                node->Caption);
}

// Handles two cases: a field opens its own dialog through the server, a constant opens the
// constant dialog. Other nodes are ignored.
void TFormula::btnPropertiesClick() {
    const TFormulaNode* node = selectedNode();
    if (node != nullptr && node->kind() == fkField) {
        // The field's own dialog, saved by the server on OK; the tree follows.
        const QString caption = node->Caption;
        // The caption was copied because build() destroys the node. If the field no longer has
        // that caption afterwards, select() finds nothing and the root stays selected.
        m_server.ConsultFieldFromFormula(caption);
        build();
        select(caption);
        return;
    }
    if (node == nullptr || (node->kind() != fkTextConstant && node->kind() != fkNumericConstant))
        return;
    const uint8_t kind = node->kind() == fkTextConstant ? ckText : ckNumeric;
    const QString name = node->Caption;
    TConstantDg dialog(this, constantValue(*node), name, kind, name);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Passing the old name makes this a change and not an addition: renaming Rate to Tax passes
    // Rate and then Tax, and Tax is selected after the rebuild.
    if (!StoreConstant(kind, name, dialog.core().Name, dialog.core().Value))
        return;
    build();
    select(dialog.core().Name);
}

void TFormula::btnDeleteClick() {
    // AskDeleteConstant() removes the stored key, not the node, so node and its siblings remain
    // usable until build() is called.
    const TFormulaNode* node = selectedNode();
    if (node == nullptr || !AskDeleteConstant(*node))
        return;
    // The node before the deleted one in tree order.
    QString before = node->Parent->Caption;
    const auto& siblings = node->Parent->Children;
    // Starts at 1 because the first child has no sibling before it and keeps the parent's caption.
    // Among A, B, C, deleting C selects B, and deleting A selects the parent.
    for (size_t i = 1; i < siblings.size(); ++i)
        if (siblings[i].get() == node)
            before = siblings[i - 1]->Caption;
    build();
    select(before);
}

// Loads the evaluator for this one test and releases it before the result is shown. If it cannot
// be loaded, the previous message stays.
void TFormula::btnTestOClick() {
    ComPtr<IEvaluator> evaluator;
    evaluatorLoader()(evaluator);
    if (!evaluator)
        return;
    // Splitting at the line feed keeps empty lines, so the positions TestFormula() counts over the
    // joined lines are also positions in the editor.
    const QStringList lines = reFormula->toPlainText().split(u'\n');
    const TFormulaTestResult result = TestFormula(lines, m_field, m_server, *evaluator);
    ReleaseEvaluator(evaluator);
    if (result.Message.isEmpty()) {
        lbMessage->setText(translated("Correct Formula"));
    } else {
        QTextCursor cursor = reFormula->textCursor();
        // Selects the faulty span: Start 4 and Length 3 mark positions 4 to 7.
        cursor.setPosition(result.Start);
        cursor.setPosition(result.Start + result.Length, QTextCursor::KeepAnchor);
        reFormula->setTextCursor(cursor);
        lbMessage->setText(result.Message);
    }
    lbMessage->setToolTip(lbMessage->text());
}

// The dragged caption must equal that of the selected node, because the drop inserts the selected
// node and not the dragged text. A drag from another builder window with a different selection is
// therefore refused.
bool TFormula::acceptsDrop(const QMimeData* Data) const {
    const TFormulaNode* node = selectedNode();
    return Data != nullptr && Data->hasFormat(ElementMime) && node != nullptr &&
           node->Element->CanInsert() &&
           QString::fromUtf8(Data->data(ElementMime)) == node->Caption;
}

// Returning true ends the handling of an event here, false or the base call passes it on to the
// widget.
bool TFormula::eventFilter(QObject* Watched, QEvent* Event) {
    if (reFormula != nullptr && Watched == reFormula->viewport()) {
        switch (Event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Valid for both cases, since QDragEnterEvent derives from QDragMoveEvent.
            auto* drag = static_cast<QDragMoveEvent*>(Event);
            if (!drag->mimeData()->hasFormat(ElementMime))
                return false; // text dragged in the editor keeps its own handling
            if (acceptsDrop(drag->mimeData()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            // Also true after a refusal, so that the editor does not apply its own drop rules to
            // the element.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(Event);
            if (!drop->mimeData()->hasFormat(ElementMime))
                return false;
            if (!acceptsDrop(drop->mimeData())) {
                drop->ignore();
                return true;
            }
            // The element goes in where it was dropped, by the rule of the button "Insert".
            reFormula->setTextCursor(reFormula->cursorForPosition(drop->position().toPoint()));
            // The cursor set from the drop point has no selection, so text selected before the
            // drop is not replaced.
            btnInsertClick();
            drop->acceptProposedAction();
            return true;
        }
        default:
            break;
        }
    }
    // Both keys are consumed even when the handler finds nothing to do for the selected node.
    if (Watched == TreeView && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Insert) {
            btnNewClick();
            return true;
        }
        if (key == Qt::Key_Delete) {
            btnDeleteClick();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// Copies the formula lines into the core for editing; a field of another type leaves Formula
// unchanged.
void TCalculatedDlgCore::InitFieldSpec(TField_Gen& Field) {
    if (auto* formula = dynamic_cast<TFieldCalculated*>(&Field))
        Formula = formula->List;
}

// The counterpart of InitFieldSpec(): writes the edited name and lines back, and does nothing for
// a field that is not calculated.
void TCalculatedDlgCore::StoreFieldData(TField_Gen& Field) {
    if (auto* formula = dynamic_cast<TFieldCalculated*>(&Field)) {
        formula->Name = V.Name;
        formula->List = Formula;
    }
}

TCalculatedDlg::TCalculatedDlg(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload)
    : TDefautDlg(std::make_unique<TCalculatedDlgCore>(Server, Mode, Reload),
                 translated("\"Formula\" properties")) {
    setObjectName(QStringLiteral("TCalculatedDlg"));
    setHelpContext(4523);
    auto* page = named(new QWidget, "tsFormula");
    auto* box = new QVBoxLayout(page);
    auto* about = new QLabel(
        translated("Vantu script language is used to perform custom data validation or data "
                   "processing ") +
        translated("for an object. You can specify your own script routines to control, to "
                   "modify ") +
        translated(
            "(Concat, Trunc, Compare ...) your data before using by an object. Use \"Edit ") +
        translated("Formula\" to run formula builder."));
    about->setWordWrap(true);
    box->addWidget(about);
    MemFormula = named(new QPlainTextEdit, "MemFormula");
    MemFormula->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->addWidget(MemFormula, 1);
    auto* buttons = new QHBoxLayout;
    btEditFormula = named(new QPushButton(translated("Edit Formula")), "btEditFormula");
    btDeleteFormula = named(new QPushButton(translated("Delete Formula")), "btDeleteFormula");
    // In mode dmConsultFormula the builder cannot be started from this dialog.
    btEditFormula->setEnabled(Mode != dmConsultFormula);
    buttons->addWidget(btEditFormula);
    buttons->addWidget(btDeleteFormula);
    buttons->addStretch(1);
    box->addLayout(buttons);
    insertPage(1, page, translated("Formula"));
    connect(btEditFormula, &QPushButton::clicked, this, &TCalculatedDlg::btEditFormulaClick);
    connect(btDeleteFormula, &QPushButton::clicked, this, &TCalculatedDlg::btDeleteFormulaClick);
}

// The builder works on the text in the memo, including edits not yet stored, while the field
// supplies its name and the context for the test. Cancel leaves the memo as it was; OK changes
// just the memo, not the field.
void TCalculatedDlg::btEditFormulaClick() {
    auto* field = dynamic_cast<TFieldCalculated*>(core().field()->GetBaseField());
    if (field == nullptr)
        return;
    TFormula builder(this, core().server(), *field);
    builder.reFormula->setPlainText(MemFormula->toPlainText());
    if (builder.exec() == QDialog::Accepted)
        MemFormula->setPlainText(builder.reFormula->toPlainText());
}

// Clears the memo after confirmation; the core's Formula follows when readPages() runs. An empty
// memo raises no question.
void TCalculatedDlg::btDeleteFormulaClick() {
    if (MemFormula->toPlainText().isEmpty())
        return;
    if (messages().messageBox(translated("Delete Formula ?"), translated("Warning"), mtWarning,
                              mbYesNo) == mrYes)
        MemFormula->clear();
}

void TCalculatedDlg::loadPages() {
    // The cast holds because the constructor always hands a TCalculatedDlgCore to the base class.
    MemFormula->setPlainText(static_cast<TCalculatedDlgCore&>(core()).Formula.join(u'\n'));
}

void TCalculatedDlg::readPages() {
    const QString text = MemFormula->toPlainText();
    // Splitting an empty string would give a list with one empty line, so no text is stored as an
    // empty list. Two lines of text give two entries, which loadPages() joins again unchanged.
    static_cast<TCalculatedDlgCore&>(core()).Formula =
        text.isEmpty() ? QStringList() : text.split(u'\n');
}

} // namespace vantu::data

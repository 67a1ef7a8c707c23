// The commands of the form designer on the selection and the form: aligning, sizing, the tab
// order, the clipboard, emptying the form, and the form file.

#include "design/FDDialogs.h"
#include "design/FDMain.h"
#include "platform/filer/ObjectText.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>

#include <algorithm>

namespace vantu::design {

namespace {

// The tab order the dialog gave a control.
constexpr const char* kTabOrder = kTabOrderProperty;

// The conversion error of a text that is no integer; an empty text is 0.
int32_t editValue(const QString& text) {
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int32_t value = text.toInt(&ok);
    // The Size dialog lets the point be typed, so "1.5" can arrive here; toInt refuses it and the
    // error is raised.
    if (!ok)
        throw EVantuError(
            "EConvertError",
            QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return value;
}

} // namespace

// Reduces the selection to the controls that share control's parent and, with DropLocked, to the
// unlocked ones. The control passed in can itself be dropped when it is locked. The result tells
// whether the last control dropped was a locked one; a later drop for a different parent sets it
// back to false.
bool TCustomFormDesigner::FilterSelection(QWidget* control, bool DropLocked) {
    bool lastLocked = false;
    if (!control)
        return false;
    // The loop runs over a copy, since erasing from m_selection would invalidate the iterators of
    // a loop over the vector itself.
    for (const auto& c : std::vector<QPointer<QWidget>>(m_selection)) {
        if (!c)
            continue;
        const bool locked = DropLocked && IsLockedControl(c);
        if (c->parentWidget() != control->parentWidget() || locked) {
            lastLocked = locked;
            m_selection.erase(std::find(m_selection.begin(), m_selection.end(), c));
            // The connection goes together with the selection entry, so the designer is no longer
            // told of the end of a control it has stopped tracking.
            disconnect(c, &QObject::destroyed, this, nullptr);
            repaint(c);
        }
    }
    // One control alone is shown with handles and several with marks, so the one left over has to
    // be painted anew.
    if (ControlCount() == 1)
        repaint(Control());
    return lastLocked;
}

// Each axis takes a mode number: 0 for no change, 1 to 5 in the order of the Alignment dialog's
// radio buttons. The palette passes 0 for the axis it leaves alone, so "Align tops" arrives as (0,
// 1).
void TCustomFormDesigner::AlignControls(int Horizontal, int Vertical) {
    if (!m_active)
        return;
    FilterSelection(Control(), true);
    // Read again after the filter, which may have dropped the previous current control because it
    // was locked.
    QWidget* current = Control();
    if (!current)
        return;
    std::vector<QWidget*> work;
    for (const auto& c : m_selection)
        if (c && !IsLockedControl(c))
            work.push_back(c);
    // After the filter the remaining controls share one parent, so its width and height serve them
    // all.
    const QWidget* parent = current->parentWidget();
    std::vector<TSpan> hs, vs;
    for (QWidget* c : work) {
        hs.push_back({c->x(), c->width()});
        vs.push_back({c->y(), c->height()});
    }
    // Both axes are computed from the old positions before anything moves. The spans and the
    // results share the index of work, so work[i] belongs to lefts[i] and tops[i].
    const std::vector<int32_t> lefts = AlignedStarts(hs, Horizontal, parent->width());
    const std::vector<int32_t> tops = AlignedStarts(vs, Vertical, parent->height());
    for (size_t i = 0; i < work.size(); ++i)
        work[i]->move(lefts[i], tops[i]);
    if (ControlCount() < 2) {
        repaint(current);
        layoutHandles(false);
    } else {
        drawAllMarks();
    }
    // Both notifications run even when no control has changed its place.
    DoMoveSizeControl();
    DoChange();
}

// The modes are 0 for no change, 1 for the smallest, 2 for the largest and 3 for the given value.
// Mind the argument order: width mode, width, height, height mode.
void TCustomFormDesigner::SizeControls(int WidthMode, int Width, int Height, int HeightMode) {
    if (!m_active)
        return;
    FilterSelection(Control(), true);
    QWidget* current = Control();
    if (!current)
        return;
    std::vector<QWidget*> work;
    for (const auto& c : m_selection)
        if (c && !IsLockedControl(c))
            work.push_back(c);
    // The sizes are gathered before the first resize, so that smallest and largest refer to the
    // sizes the user saw and not to ones already changed.
    std::vector<int32_t> ws, hs;
    for (QWidget* c : work) {
        ws.push_back(c->width());
        hs.push_back(c->height());
    }
    const std::vector<int32_t> widths = SizedExtents(ws, WidthMode, Width);
    const std::vector<int32_t> heights = SizedExtents(hs, HeightMode, Height);
    for (size_t i = 0; i < work.size(); ++i)
        work[i]->resize(widths[i], heights[i]);
    if (ControlCount() < 2) {
        repaint(current);
        layoutHandles(false);
    } else {
        drawAllMarks();
    }
    DoMoveSizeControl();
    DoChange();
}

void TCustomFormDesigner::AlignToGrid(QWidget* control) {
    if (!m_active || !control || IsLockedControl(control) || IsTransparentControl(control) ||
        IsProtectedControl(control))
        return;
    // Snaps the top left corner and leaves the size alone. Unlike AlignControls, it calls neither
    // DoMoveSizeControl nor DoChange.
    control->move(AlignToGridValue(control->x(), m_gridStep),
                  AlignToGridValue(control->y(), m_gridStep));
    layoutHandles(false);
    if (ControlCount() > 1)
        drawMarks(control);
}

bool TCustomFormDesigner::AlignDialog() {
    TfrmAlign dialog(m_form);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The radio index is the mode itself: "Right sides" is the fourth item, so it passes 3.
    AlignControls(dialog.rgrHorizontal->ItemIndex(), dialog.rgrVertical->ItemIndex());
    return true;
}

bool TCustomFormDesigner::SizeDialog() {
    TfrmSize dialog(m_form);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Turns the three radio buttons into the mode of SizeControls. The "No change" button needs no
    // test, because 0 is what remains when none of the others is checked.
    const auto mode = [](QRadioButton* smallest, QRadioButton* largest, QRadioButton* value) {
        return smallest->isChecked() ? 1 : largest->isChecked() ? 2 : value->isChecked() ? 3 : 0;
    };
    const int widthMode = mode(dialog.rbtWToSmallest, dialog.rbtWToLargest, dialog.rbtWidth);
    const int heightMode = mode(dialog.rbtHToSmallest, dialog.rbtHToLargest, dialog.rbtHeight);
    // Both texts are converted whatever the modes are, and before SizeControls runs, so a bad
    // number throws while every control still has its old size.
    const int32_t width = editValue(dialog.edtWidth->text());
    const int32_t height = editValue(dialog.edtHeight->text());
    SizeControls(widthMode, width, height, heightMode);
    return true;
}

// Lists the windowed children of one container, lets the user reorder them, and writes the new
// order to the controls' properties and to Qt's focus chain.
bool TCustomFormDesigner::TabOrderDialog() {
    if (!m_form)
        return false;
    FilterSelection(Control(), false);
    QWidget* current = Control();
    const auto hasChildControls = [this](QWidget* w) {
        for (QObject* o : w->children())
            if (o->isWidgetType() && Belongs(static_cast<QWidget*>(o)))
                return true;
        return false;
    };
    // A selected windowed control is tried as the container itself, any other control gives its
    // parent, and no selection gives the form.
    QWidget* container =
        current ? (IsWindowedControl(current) ? current : current->parentWidget()) : m_form.data();
    // A container without designed children has nothing to order, so the search climbs. With a
    // childless edit selected inside a panel, the panel is taken and the edit is listed among its
    // siblings.
    while (container && container != m_form && !hasChildControls(container))
        container = container->parentWidget();
    if (!container)
        container = m_form;
    // The container's windowed children in their tab order.
    QList<QWidget*> children;
    for (QObject* o : container->children())
        if (o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (Belongs(w) && IsWindowedControl(w) && !qobject_cast<TComponentContainer*>(w))
                children << w;
        }
    QList<QWidget*> ordered;
    // The focus chain is a ring through the whole window. The walk starts behind the container,
    // picks out its direct children, and ends when all are found or the ring closes.
    for (QWidget* w = container->nextInFocusChain(); w && w != container;
         w = w->nextInFocusChain()) {
        if (children.contains(w) && !ordered.contains(w))
            ordered << w;
        if (ordered.size() == children.size())
            break;
    }
    // Children the walk did not meet are put at the end, so that none is missing from the dialog.
    for (QWidget* w : children)
        if (!ordered.contains(w))
            ordered << w;
    // Controls that take no focus have no place in the window's focus chain: the order last
    // set here is kept with every control.
    if (std::all_of(ordered.begin(), ordered.end(),
                    [](QWidget* w) { return w->property(kTabOrder).isValid(); }))
        std::stable_sort(ordered.begin(), ordered.end(), [](QWidget* a, QWidget* b) {
            // Applied when every control carries a stored position; a single control without one
            // leaves the focus chain's order in force for all. The stable sort keeps that order
            // between equal positions.
            return a->property(kTabOrder).toInt() < b->property(kTabOrder).toInt();
        });

    TfrmTabOrder dialog(m_form);
    for (QWidget* w : ordered) {
        auto* item = new QListWidgetItem(w->objectName() + QStringLiteral(": ") +
                                             filer::StreamClassName(*w->metaObject()),
                                         dialog.lsbControls);
        // The item carries its widget, so moving the item in the list moves the widget's place
        // with it, and the result is read back from the items.
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(w)));
    }
    if (ordered.isEmpty())
        dialog.btnOK->setEnabled(false);
    else
        dialog.lsbControls->setCurrentRow(0);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QList<QWidget*> focusable;
    for (int i = 0; i < dialog.lsbControls->count(); ++i) {
        auto* w = qobject_cast<QWidget*>(
            dialog.lsbControls->item(i)->data(Qt::UserRole).value<QObject*>());
        if (!w)
            continue;
        // Stored for controls without tab focus too, since the sort above needs a position on
        // every control the next time the dialog opens.
        w->setProperty(kTabOrder, i);
        // The property is looked up first, because setProperty would otherwise add a dynamic
        // property of that name to classes that do not declare it.
        if (w->metaObject()->indexOfProperty("TabOrder") >= 0)
            w->setProperty("TabOrder", i);
        if (w->focusPolicy() & Qt::TabFocus)
            focusable << w;
    }
    // The focus chain: the new order starts where the first of them stood.
    QWidget* previous = nullptr;
    // Finds the widget in front of the first tab stop in the old order, where the new sequence is
    // hooked in. With X, A, B, C in the chain and the new order C, A, B, previous is X and the
    // links made are X-C, C-A and A-B.
    for (QWidget* w : ordered)
        if (focusable.contains(w)) {
            previous = w->previousInFocusChain();
            break;
        }
    for (QWidget* w : focusable) {
        // The widget found above may be one of those being reordered, and could then be w itself;
        // a link from a widget to itself is skipped.
        if (previous && previous != w)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    return true;
}

void TCustomFormDesigner::ShowAlignmentPalette() {
    if (!m_palette)
        return;
    // The flag is set before show, because SetStayOnTop brings back a palette that was visible but
    // does not open a hidden one.
    m_palette->SetStayOnTop(m_alignmentPalette.Contains(apStayOnTop));
    m_palette->show();
}

// ---- clipboard ----

void TCustomFormDesigner::CopyToClipboard() {
    // False keeps locked controls in the selection, so they are copied as well.
    FilterSelection(Control(), false);
    if (!m_form || m_selection.empty())
        return;
    // Icons stand for components without a window and are about to be destroyed. Their components
    // are noted here, both for writing and for finding the new icons afterwards.
    QList<QObject*> remembered;
    for (const auto& c : m_selection)
        if (auto* icon = qobject_cast<TComponentContainer*>(c.data()))
            remembered << icon->Component();
    // Run on success and on failure alike: recreates the icons and selects those whose components
    // were selected before.
    const auto restore = [&] {
        if (!m_active)
            return;
        createIcons();
        for (TComponentContainer* icon : Icons())
            if (remembered.contains(icon->Component()))
                AddControl(icon);
    };
    try {
        destroyIcons();
        // A child travels inside its parent.
        for (const auto& c : std::vector<QPointer<QWidget>>(m_selection))
            if (c && std::find(m_selection.begin(), m_selection.end(), c->parentWidget()) !=
                         m_selection.end())
                DeleteControl(c);
        // With the icons gone, the live entries of m_selection are the controls themselves; the
        // components noted earlier follow them.
        QList<QObject*> components;
        for (const auto& c : m_selection)
            if (c)
                components << c.data();
        components += remembered;
        // Each component is written as a root of its own and the blocks are joined one after
        // another, which is why the paste reads in a loop.
        QByteArray binary;
        for (QObject* c : components) {
            filer::TObjectWriter writer;
            writer.Skip = [this](const QObject* o) { return IsDesignerWidget(o); };
            binary += writer.WriteRoot(*c);
            if (OnCopyComponent)
                OnCopyComponent(*this, c);
        }
        // The clipboard is written last, so an error in any step before it leaves its former
        // content in place.
        QGuiApplication::clipboard()->setText(
            QString::fromLatin1(filer::ObjectBinaryToText(binary)));
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TCustomFormDesigner::CutToClipboard() {
    // An error while copying leaves through here, before anything has been deleted.
    CopyToClipboard();
    // Ends when no control is selected, so each deletion has to take its control out of the
    // selection. For an icon the component behind it is deleted first.
    while (QWidget* c = Control()) {
        if (auto* icon = qobject_cast<TComponentContainer*>(c))
            delete icon->Component();
        delete c;
    }
}

void TCustomFormDesigner::PasteFromClipboard() {
    if (!m_form)
        return;
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    // The target is the selected control if it is windowed, otherwise its parent, and from there
    // the nearest ancestor that accepts controls.
    QWidget* parent = Control();
    if (parent && !IsWindowedControl(parent))
        parent = parent->parentWidget();
    if (!parent)
        parent = m_form;
    while (parent && !AcceptsControls(parent))
        parent = parent->parentWidget();
    // The climb can run out of ancestors or pass beyond the form; the form itself is the target
    // then.
    if (!parent || (parent != m_form && !m_form->isAncestorOf(parent)))
        parent = m_form;
    // Cleared first, so that the AddControl calls below build a selection of the pasted controls
    // alone.
    SetControl(nullptr);
    const QByteArray bytes = filer::ObjectTextBytes(text);
    qsizetype position = 0;
    QByteArray block;
    // Each block is read on its own: a refused one ends the paste, the earlier ones stay. The
    // objects of all blocks together keep within one block's bound.
    filer::TObjectTextLimits limits;
    int objects = 0;
    while (filer::ObjectTextToBinary(bytes, position, block, limits, &objects)) {
        // If the bound were 100 and the first block held 30 objects, the next block could hold 70.
        limits.MaxObjects -= objects;
        // The handler sees the block before any object is made from it, so throwing here refuses
        // the block as a whole.
        if (OnCheckRecord)
            OnCheckRecord(*this, block);
        TFDReader reader(*this, block);
        QObject* component = reader.ReadComponent(parent, *m_form);
        // A component that is no widget cannot sit inside the target, so the form becomes its
        // parent whatever was selected.
        if (!component->isWidgetType())
            component->setParent(m_form);
        if (OnPasteComponent)
            OnPasteComponent(*this, component);
        // An inactive designer shows no icons and no selection; the remaining blocks are still
        // pasted.
        if (!m_active)
            continue;
        if (component->isWidgetType()) {
            idleSweep();
            AddControl(static_cast<QWidget*>(component));
        } else {
            // The new component has no icon yet. The icons are created, then the one that stands
            // for it is looked up and selected.
            createIcons();
            for (TComponentContainer* icon : Icons())
                if (icon->Component() == component) {
                    icon->Refresh();
                    AddControl(icon);
                }
        }
    }
}

// ---- the form ----

void TCustomFormDesigner::ClearForm() {
    if (!m_form)
        return;
    const bool was = m_active;
    // The designer is switched off while the children go, and its former state returns on both
    // ways out.
    SetActive(false);
    try {
        // Guarded copies: every deletion changes the form's children, and may take others.
        QList<QPointer<QObject>> children;
        for (QObject* c : m_form->children())
            children << c;
        // The designer may be a child of the form and must survive. Children that are neither
        // widgets nor of a registered class stay too, as they are no part of the design.
        for (const QPointer<QObject>& c : children)
            if (c && c != this &&
                (c->isWidgetType() || filer::IsObjectClassRegistered(*c->metaObject())))
                delete c.data();
    } catch (...) {
        SetActive(was);
        throw;
    }
    SetActive(was);
}

QByteArray TCustomFormDesigner::writeForm() {
    clearActiveControl();
    filer::TObjectWriter writer;
    // Leaves out the designer, its own widgets and the component icons, so that the design alone
    // is written.
    writer.Skip = [this](const QObject* o) {
        return IsDesignerWidget(o) || qobject_cast<const TCustomFormDesigner*>(o) ||
               qobject_cast<const TComponentContainer*>(o);
    };
    return writer.WriteRoot(*m_form);
}

void TCustomFormDesigner::readForm(const QByteArray& binary) {
    // Called before anything is read into the form, so a handler that throws stops the record
    // here.
    if (OnCheckRecord)
        OnCheckRecord(*this, binary);
    TFDReader reader(*this, binary);
    reader.ReadRootInto(*m_form);
    reader.KeepRootApart();
}

QByteArray TCustomFormDesigner::FormText() {
    if (!m_form)
        return QByteArray();
    // The same bound as the reader's: a form that saves opens again.
    return filer::ObjectBinaryToText(writeForm());
}

void TCustomFormDesigner::SaveToFile(const QString& FileName, bool AsText) {
    if (!m_form)
        return;
    SetControl(nullptr);
    destroyIcons();
    try {
        // Refused beyond the bound before the file is touched.
        const QByteArray text = FormText();
        // The binary format is made from the text, so both formats have passed through the same
        // bounded conversion.
        const QByteArray data =
            AsText ? text : filer::ObjectBinaryToResource(filer::ObjectTextToBinary(text));
        // A new file renamed over the old one: a failure leaves the old file as it was.
        QSaveFile file(FileName);
        // Unbuffered, so a write error shows in the count that write returns. Without a commit,
        // QSaveFile discards its temporary file.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
            file.write(data) != data.size() || !file.commit())
            throw filer::EFilerError(QStringLiteral("Cannot create file \"%1\". %2")
                                         .arg(FileName, file.errorString())
                                         .toStdString(),
                                     "EFCreateError");
    } catch (...) {
        if (m_active)
            createIcons();
        throw;
    }
    if (m_active)
        createIcons();
}

void TCustomFormDesigner::LoadFromFile(const QString& FileName, bool AsText) {
    if (!m_form)
        return;
    destroyIcons();
    try {
        if (ClearBeforeLoad)
            ClearForm();
        const QByteArray data = filer::ReadObjectTextFile(FileName);
        // A binary file is turned into text and back, so it meets the same checks as a text file.
        const QByteArray binary = AsText ? filer::ObjectTextToBinary(data)
                                         : filer::ObjectTextToBinary(filer::ObjectBinaryToText(
                                               filer::ObjectResourceToBinary(data)));
        // Emptied first, so that the former name is not carried over into the loaded form.
        m_form->setObjectName(QString());
        readForm(binary);
        // Comes after the reading, when the controls to be ordered exist.
        ApplyTabOrder(m_form);
    } catch (...) {
        if (m_active)
            createIcons();
        throw;
    }
    if (m_active) {
        createIcons();
        idleSweep();
    }
    m_form->update();
}

} // namespace vantu::design

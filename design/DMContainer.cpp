/*
 * Runs a form designer: one design window in an MDI area, surrounded by a control palette, popup
 * menus, a property inspector and a status line. Pressing a palette button stores a pending kind
 * and locks the engine's messages; the next left click on the form creates that control and
 * unlocks them. Menu and key commands run through RunShown, and their enabled and down states live
 * with the host behind the Events callbacks. The design window and inspector exist only after
 * CreateWindows, and starting or loading a form replaces both, so pointers to them or to the
 * engine must not be kept across those commands.
 */
#include "design/DMContainer.h"

#include "design/DMNewDg.h"
#include "design/DMSaveMg.h"
#include "design/DMVariableDg.h"
#include "design/FDGeometry.h"
#include "design/FormPictures.h"

#include "common/VntInterfaceFactory.h"
#include "common/zErrorMg.h"
#include "common/zRegistry.h"
#include "common/zSysColors.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/ui/MessageService.h"
#include "printengine/IVexo_It.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPushButton>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>

namespace vantu::design {

namespace {

// Turns a UTF-8 literal into a QString before the lookup. The lookup runs on each call, so callers
// get the text as it stands at that moment rather than one cached at start-up.
QString translated(const char* Text) {
    return TranslateText(QString::fromUtf8(Text));
}

const QString kNewForm = QStringLiteral("New Form");
const QString kModified = QStringLiteral("Modified");
const QString kFormFilter = QStringLiteral("Vantu Custom Form|*.frp");
const QString kBarsKey = QStringLiteral("\\Software\\Morvi Systems\\Vantu\\Bars\\FormDesigner");

// Host command numbers.
constexpr uint16_t cmdCut = 35, cmdCopy = 36, cmdPaste = 37, cmdDelete = 40, cmdAlignGrid = 82,
                   cmdAlignDialog = 83, cmdSizeDialog = 85, cmdInspector = 86, cmdLock = 116,
                   cmdOptions = 120;

// A set high bit marks a system colour, and each of those becomes the palette's window colour
// whatever its index. Otherwise red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue
// 255.
QColor colorOf(uint32_t Value) {
    if (Value & 0x80000000u)
        return QApplication::palette().color(QPalette::Window);
    return QColor(int(Value & 0xFF), int((Value >> 8) & 0xFF), int((Value >> 16) & 0xFF));
}

// Name serves both as the action's object name and as its key in m_buttons; Caption is translated
// when the palette is built.
struct TPaletteEntry {
    const char* Name;
    const char* Caption;
};
// The position in this table is the kind number CreatePaletteControl switches on: btnSelector is
// 0, btnLabel 1, btnParamsPanel 13. Inserting or moving an entry means renumbering those cases and
// the separator test in buildPalette.
const TPaletteEntry kPalette[] = {
    {"btnSelector", "Selector"},
    {"btnLabel", "Label"},
    {"btnEdit", "Edit"},
    {"btnMaskedit", "MaskEdit"},
    {"btnComboBox", "ComboBox"},
    {"btnCheckBox", "CheckBox"},
    {"btnButton", "Button"},
    {"btnBevel", "Bevel"},
    {"btnImage", "Image"},
    {"btnSpinEdit", "SpinEdit"},
    {"btnLabelBevel", "LabelBevel"},
    {"btnViewPanel", "ViewPanel"},
    {"btnExtractPanel", "ExtractPanel"},
    {"btnParamsPanel", "ParamsPanel"},
};

// The panel kinds with their palette buttons.
const std::pair<const char*, const char*> kPanels[] = {
    {"btnParamsPanel", "panParams"},
    {"btnViewPanel", "panView"},
    {"btnExtractPanel", "panExtractMode"},
};

} // namespace

// Tells by class, not by name, which parts stay off the clipboard; Copy and Cut ask it. A null
// control gives false, because qobject_cast of null is null.
bool IsFixedPart(const QObject* Control) {
    return qobject_cast<const TParamsPanel*>(Control) ||
           qobject_cast<const TExtractModePanel*>(Control) ||
           qobject_cast<const TViewPanel*>(Control) || qobject_cast<const TFormularyInfo*>(Control);
}

// ---- design window ----

TfrmDesign::TfrmDesign(TfrmContainer* Container, QWidget* Parent)
    : QWidget(Parent), m_container(Container) {
    setProperty(kFormRoot, true);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(translated("[No Title]"));
    setAutoFillBackground(true);
    // A null container means the window was made by the class registration in the TfrmContainer
    // constructor. It gets an engine but no menus and no event handlers.
    if (Container != nullptr)
        HelpContext = 6100;
    m_font = new TFont(this);
    // Changes made inside the font object reach the widget through this callback, so the form's
    // look follows without a setter being called.
    m_font->OnChange = [this] { applyFont(); };
    auto* info = new TFormularyInfo(this);
    info->setObjectName(QStringLiteral("fiFormularyInfo"));
    info->setGeometry(0, 0, 100, 15);
    m_engine = new TDesignEngine(this);
    m_engine->setObjectName(QStringLiteral("cmpFormDesigner"));
    m_engine->SetMessageProcessor(mpHook);
    m_engine->SetProtectedControls({QStringLiteral("ObjectInspector")});
    m_engine->SetProtectChildren(cmRecurse);
    // Both menus must exist by now, which is why the container builds its popups in its
    // constructor, before CreateWindows can run.
    if (Container != nullptr) {
        m_engine->SetPopupMenu(Container->ControlPopup());
        m_popupMenu = Container->FormPopup();
    }
    setFocusPolicy(Qt::StrongFocus);
    // These are starting values. ReloadSettings overwrites the grid step, snapping, grid display
    // and colour, and both grab colours with the configured ones.
    m_engine->SetGridStep(16);
    m_engine->SnapToGrid = true;
    m_engine->SetDisplayGrid(true);
    m_engine->SetGridColor(0x008000);
    m_engine->SetMultiGrabBorder(0);
    m_engine->SetLockedGrabFill(0x00FFFF);
    // What a file or a paste brings is refused before its pictures are decoded when they would
    // take the form past what its pictures may take.
    m_engine->OnCheckRecord = [this](TCustomFormDesigner&, const QByteArray& Record) {
        // The form's picture total is counted anew for each record, so pictures brought in by
        // earlier records of the same paste or file count against later ones.
        CheckRecordPictures(Record, FormPictureBytes(this));
    };
    // The handlers below use m_container without testing it, so a window without a container must
    // leave here.
    if (m_container == nullptr)
        return;
    // The order matters: aligned siblings are laid out first, so that the inspector then reads the
    // final geometry. The inspector is tested in these handlers because it is deleted before the
    // form when windows are replaced.
    m_engine->OnMoveSizeControl = [this](TCustomFormDesigner&, QObject* Control) {
        // An aligned control moved or sized takes its place among the aligned ones again.
        if (auto* w = qobject_cast<QWidget*>(Control); w && StoredAlign(w) != 0)
            AlignChildren(w->parentWidget());
        if (m_container->Inspector())
            m_container->Inspector()->RefreshInspector();
        m_container->MarkModified();
    };
    m_engine->OnDeleteControl = [this](TCustomFormDesigner&, QObject*) {
        if (m_container->Inspector())
            m_container->Inspector()->RefreshInspector();
    };
    // The inspector's list holds widgets, so other components the engine reports are passed over.
    m_engine->OnAddControl = [this](TCustomFormDesigner&, QObject* Control) {
        if (m_container->Inspector() && Control && Control->isWidgetType())
            m_container->Inspector()->AddToControlList(static_cast<QWidget*>(Control));
    };
    m_engine->OnSelectControl = [this](TCustomFormDesigner&, QObject* Control) {
        onSelect(Control);
    };
    m_engine->OnControlDblClick = [this](TCustomFormDesigner&, QObject* Control) {
        onDoubleClick(Control);
    };
    m_engine->OnKeyDown = [this](TCustomFormDesigner&, int& Key, Qt::KeyboardModifiers Mods) {
        onKeyDown(Key, Mods);
    };
    m_engine->OnMessage = [this](TCustomFormDesigner&, QObject* Target, QEvent* Event,
                                 bool& Swallow) { onMessage(Target, Event, Swallow); };
    // A pasted control does not come through CreatePaletteControl, so its rename hook has to be
    // set here for the inspector to learn of later name changes.
    m_engine->OnPasteComponent = [this](TCustomFormDesigner&, QObject* Component) {
        if (Component && Component->isWidgetType())
            HookRename(static_cast<QWidget*>(Component));
    };
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](QPoint At) {
        if (QMenu* popup = m_container->FormPopup())
            popup->popup(mapToGlobal(At));
    });
}

// Left as a plain child, the engine would be deleted by the base class destructor, after this
// class's own members were already gone.
TfrmDesign::~TfrmDesign() {
    // The engine goes first, so that it lets the form's controls go while they live.
    delete m_engine;
}

// Searches at any depth for the exact name and the class, so a component with the name in other
// letter case is not found; EnsureInfo deals with that one. Null when there is none.
TFormularyInfo* TfrmDesign::Info() const {
    return findChild<TFormularyInfo*>(QStringLiteral("fiFormularyInfo"));
}

// Guarantees that a form just read from a file has its information component under the expected
// name. LoadForm calls it before setting rename hooks, so a component made here is covered too.
void TfrmDesign::EnsureInfo() {
    if (Info() != nullptr)
        return;
    const QString name = QStringLiteral("fiFormularyInfo");
    // The name goes to the information component; what else carried it takes a name of its own,
    // unless it is the information component written in another letter case.
    if (auto* other = qobject_cast<QWidget*>(FindComponent(this, name))) {
        if (qobject_cast<TFormularyInfo*>(other)) {
            other->setObjectName(name);
            return;
        }
        // The component is found under its own name, so MakeUniqueName goes on to rename it
        // instead of leaving it as it is.
        MakeUniqueName(other);
    }
    // A form named so is named apart, as opening the file it saves would name it.
    if (objectName().compare(name, Qt::CaseInsensitive) == 0)
        setObjectName(
            UniqueComponentName(filer::StreamClassName(*metaObject()), [this](const QString& n) {
                return FindComponent(this, n) != nullptr;
            }));
    auto* info = new TFormularyInfo(this);
    info->setObjectName(name);
    info->setGeometry(0, 0, 100, 15);
    // Qt does not show a child added to a parent that is already visible, so it has to be shown
    // explicitly.
    info->show();
}

// Null while the window is not inside an MDI subwindow, as for one made without a container. The
// position and size methods then work on the window itself.
QWidget* TfrmDesign::Frame() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

// For a framed window the position is that of the frame within the MDI area, since the form's own
// position inside its frame stays about the same wherever the frame is moved.
int TfrmDesign::Left() const {
    return Frame() ? Frame()->x() : x();
}

void TfrmDesign::SetLeft(int Value) {
    QWidget* w = Frame() ? Frame() : this;
    w->move(Value, w->y());
}

int TfrmDesign::Top() const {
    return Frame() ? Frame()->y() : y();
}

void TfrmDesign::SetTop(int Value) {
    QWidget* w = Frame() ? Frame() : this;
    w->move(w->x(), Value);
}

// The stored size is the window's own, its frame less.
void TfrmDesign::SetWidth(int Value) {
    // The frame grows by the same difference as the form, which keeps its borders: with a frame of
    // 512 around a form of 500, a Value of 300 makes the frame 512 - 500 + 300 = 312.
    if (QWidget* f = Frame())
        f->resize(f->width() - width() + Value, f->height());
    resize(Value, height());
}

void TfrmDesign::SetHeight(int Value) {
    // Same arithmetic as in SetWidth; here the difference between the two heights includes the
    // title bar.
    if (QWidget* f = Frame())
        f->resize(f->width(), f->height() - height() + Value);
    resize(width(), Value);
}

void TfrmDesign::SetCaption(const QString& Text) {
    setWindowTitle(Text);
    if (QWidget* f = Frame())
        f->setWindowTitle(Text);
}

// The value is kept as given, apart from the resolved palette colour, so a system colour stays a
// system colour and is not frozen into fixed RGB parts.
void TfrmDesign::SetColor(filer::TColorValue Value) {
    m_color = Value;
    QPalette p = palette();
    p.setColor(QPalette::Window, colorOf(uint32_t(Value.Value)));
    setPalette(p);
}

// The form's font is the one its controls follow where theirs keep the defaults.
void TfrmDesign::applyFont() {
    setFont(m_font->Resolved());
    QPalette p = palette();
    // When the font leaves its colour alone, the application's text colour is written back;
    // otherwise a colour set earlier would linger in the palette.
    p.setColor(QPalette::WindowText, m_font->ChangesColor()
                                         ? ColorToQColor(uint32_t(m_font->Color().Value))
                                         : QApplication::palette().color(QPalette::WindowText));
    setPalette(p);
}

// The raw bytes are kept whether or not they decode. Data that gives no image, including empty
// data, clears the window icon.
void TfrmDesign::SetIcon(const QByteArray& Data) {
    m_icon = Data;
    const QImage image = DecodeImage(Data);
    setWindowIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    if (QWidget* f = Frame())
        f->setWindowIcon(windowIcon());
}

// Tries a picture change against the size limits. On true, Apply has run and stays in effect; on
// false, the user has seen the message and the form is as before, either because Apply never ran
// or because Undo reversed it.
bool TfrmDesign::FitPicture(qint64 OldBytes, qint64 NewBytes, const std::function<void()>& Apply,
                            const std::function<void()>& Undo) {
    const auto refuse = [] {
        messages().ShowMessage(TranslateText(kPictureTooLargeMessage));
        return false;
    };
    // Only a decoded picture takes room, as FormPictureBytes counts them.
    const qint64 old = OldBytes > kMaxPictureBytes ? 0 : std::max<qint64>(OldBytes, 0);
    // The picture being replaced is taken out of the total first: with 100 bytes on the form, 30
    // of them the old picture, a new one of 50 is checked as 70 + 50 = 120.
    const qint64 others = FormPictureBytes(this) - old;
    if (NewBytes > kMaxPictureBytes ||
        others + std::max<qint64>(NewBytes, 0) > kMaxFormPictureBytes)
        return refuse();
    Apply();
    // The text the next save writes, within the same bound as the reader's.
    try {
        // The text is thrown away; the call is made for the exception it raises when the form with
        // the new picture can no longer be written.
        m_engine->FormText();
    } catch (const filer::EFilerError&) {
        Undo();
        return refuse();
    }
    return true;
}

// Makes the control for a palette position, names it and hooks its renaming. Null for kind 0, for
// unknown kinds and when no name could be given; the caller places and shows the result.
QWidget* TfrmDesign::CreatePaletteControl(int Kind) {
    QWidget* control = nullptr;
    // Set for kinds that must not be renamed: the spin edit and the three panels, whose buttons
    // are matched to them by fixed object names.
    bool keepsName = false;
    switch (Kind) {
    case 1:
        control = new TLabel(this);
        static_cast<TLabel*>(control)->setText(QStringLiteral("Label"));
        break;
    case 2:
        control = new TCustomEditor(this);
        break;
    case 3:
        control = new TCustomMask(this);
        break;
    case 4:
        control = new TCustomCombo(this);
        static_cast<TCustomCombo*>(control)->SetStyle(TComboBox::csDropDownList);
        break;
    case 5:
        control = new TCustomCheckEdit(this);
        break;
    case 6:
        control = new TCustomButton(this);
        break;
    case 7:
        control = new TBevel(this);
        break;
    case 8:
        control = new TImage(this);
        break;
    case 9: {
        auto* spin = new TCustomSpinEdit(this);
        spin->setRange(1, 99999);
        control = spin;
        keepsName = true;
        break;
    }
    case 10:
        control = new TLabelPub(this);
        break;
    case 11:
        control = TCreateViewPanel::Create(this);
        // A form holds one panel of each kind, so the button goes dead once its panel exists.
        // Delete enables it again, and EnablePanelButtons recomputes it from the form.
        m_container->PaletteButton(QStringLiteral("btnViewPanel"))->setEnabled(false);
        keepsName = true;
        break;
    case 12:
        control = TCreateExtractModePanel::Create(this);
        m_container->PaletteButton(QStringLiteral("btnExtractPanel"))->setEnabled(false);
        keepsName = true;
        break;
    case 13:
        control = TCreateParamsPanel::Create(this);
        m_container->PaletteButton(QStringLiteral("btnParamsPanel"))->setEnabled(false);
        keepsName = true;
        break;
    default:
        return nullptr;
    }
    // MakeUniqueName returns false when it gave no name. The control is then destroyed here, as
    // nobody else holds it yet.
    if (!keepsName && !MakeUniqueName(control)) {
        delete control;
        return nullptr;
    }
    HookRename(control);
    return control;
}

// Returns true only when a new name was set. False covers a null control, a name that is already
// free, and a full number range.
bool TfrmDesign::MakeUniqueName(QWidget* Control) {
    if (Control == nullptr)
        return false;
    // A named control already on the form finds itself in this search, so it does not count as
    // free and is renamed.
    if (!Control->objectName().isEmpty() && FindComponent(this, Control->objectName()) == nullptr)
        return false;
    // The leading letter of the class name is dropped and the lowest free number added: for a
    // class TLabel with Label1 and Label2 taken, the result is Label3.
    const QString base = filer::StreamClassName(*Control->metaObject()).mid(1);
    for (int n = 1; n <= 32768; ++n) {
        const QString name = base + QString::number(n);
        if (FindComponent(this, name) == nullptr) {
            SetComponentName(Control, name);
            return true;
        }
    }
    return false;
}

void TfrmDesign::HookRename(QWidget* Control) {
    // Controls without the hook interface are silently passed over, so this can be called for any
    // widget, as LoadForm does for each one on the form.
    if (auto* hook = dynamic_cast<TChangeNameHook*>(Control))
        hook->OnChangeName = [this](QObject* Sender, const QString& Old, const QString& New) {
            if (m_container->Inspector())
                m_container->Inspector()->ControlRenamed(Sender, Old, New);
        };
}

// Placing the palette's pending control: the engine hands the form's events over while its
// messages are locked (after a palette button was pressed).
void TfrmDesign::onMessage(QObject* Target, QEvent* Event, bool& Swallow) {
    // Events other than a left press on a widget of this form return with Swallow untouched.
    if (Event->type() != QEvent::MouseButtonPress)
        return;
    auto* mouse = static_cast<QMouseEvent*>(Event);
    if (mouse->button() != Qt::LeftButton || !Target->isWidgetType())
        return;
    auto* clicked = static_cast<QWidget*>(Target);
    QWidget* w = clicked;
    // Climbs from the clicked widget to make sure it lies on this form. The mapTo call below needs
    // the form to be an ancestor of the clicked widget.
    while (w != nullptr && w != this)
        w = w->parentWidget();
    if (w != this)
        return;
    Swallow = true;
    const QPoint at = clicked->mapTo(this, mouse->position().toPoint());
    // If Selector was pressed while messages were still locked, the pending kind is 0 and no
    // control is made.
    QWidget* control = CreatePaletteControl(m_container->PendingKind);
    m_container->PendingKind = 0;
    if (control != nullptr) {
        // A click inside a panel places the control on the form all the same.
        if (control->parentWidget() != this)
            control->setParent(this);
        // Placement comes before selection: the control is moved, snapped to the grid if wanted
        // and shown, and only then handed to the engine as the selected one.
        control->move(at);
        if (m_engine->SnapToGrid)
            m_engine->AlignToGrid(control);
        control->show();
        m_engine->SetControl(control);
    }
    // The exclusive group releases the button pressed before. Checking an action in code does not
    // emit triggered, so PendingKind is not touched by this.
    if (QAction* selector = m_container->PaletteButton(QStringLiteral("btnSelector")))
        selector->setChecked(true);
    m_container->MarkModified();
    // Counterpart of LockMessages in the palette button's handler. Without it the engine would go
    // on handing clicks over instead of selecting and dragging.
    m_engine->UnlockMessages();
}

// Brings the host's items in line with the selection. The lock item shows the state of the control
// just selected, which Lock and PopupLock later read back as their starting point.
void TfrmDesign::onSelect(QObject* Control) {
    if (Control != nullptr)
        m_container->SetItemDown(cmdLock,
                                 m_engine->LockedControls().contains(Control->objectName()));
    if (m_container->Inspector())
        m_container->Inspector()->RefreshInspector();
    // Paste is not among these items, as it depends on the clipboard rather than on the selection;
    // Copy and Cut enable it.
    const bool selected = m_engine->Control() != nullptr;
    for (uint16_t id : {cmdLock, cmdAlignGrid, cmdAlignDialog, cmdSizeDialog, cmdAlignGrid,
                        cmdDelete, cmdCopy, cmdCut})
        m_container->SetItemEnabled(id, selected);
}

void TfrmDesign::onKeyDown(int& Key, Qt::KeyboardModifiers Modifiers) {
    // Other modifiers are masked off, so Delete on the numeric keypad, which Qt reports with a
    // keypad modifier, still counts as the plain key.
    const Qt::KeyboardModifiers mods =
        Modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    TfrmContainer* c = m_container;
    // New and Open replace this window and its engine: they run once the key is done with.
    const auto later = [c](void (TfrmContainer::*Command)()) {
        // The closures hold the container and not this window, because the window is gone by the
        // time a new form is up. With the container as context, Qt drops the queued call if the
        // container is destroyed first.
        return [c, Command] {
            QMetaObject::invokeMethod(
                c, [c, Command] { c->RunShown(Command); }, Qt::QueuedConnection);
        };
    };
    const auto now = [c](auto Command) { return [c, Command] { c->RunShown(Command); }; };
    std::function<void()> command;
    if (mods == Qt::NoModifier) {
        if (Key == Qt::Key_Delete)
            command = now(&TfrmContainer::Delete);
        else if (Key == Qt::Key_F9)
            command = now(&TfrmContainer::Run);
    } else if (mods == Qt::ControlModifier) {
        switch (Key) {
        case Qt::Key_C:
            command = now(&TfrmContainer::Copy);
            break;
        case Qt::Key_L:
            command = now(&TfrmContainer::Lock);
            break;
        case Qt::Key_N:
            command = later(&TfrmContainer::New);
            break;
        case Qt::Key_O:
            command = later(&TfrmContainer::Open);
            break;
        case Qt::Key_S:
            command = now(&TfrmContainer::Save);
            break;
        case Qt::Key_V:
            command = now(&TfrmContainer::Paste);
            break;
        case Qt::Key_X:
            command = now(&TfrmContainer::Cut);
            break;
        default:
            break;
        }
    }
    if (!command)
        return;
    // The key is cleared before the command runs, so the engine's reference is not written to
    // afterwards. Keys without a command keep their value.
    Key = 0;
    command();
}

void TfrmDesign::onDoubleClick(QObject* Control) {
    // The form's empty area: its icon.
    if (Control == this) {
        m_engine->ClearControls();
        TfrmIconForm dialog(*this, this);
        dialog.exec();
        return;
    }
    // The numbers are the palette kinds: 2 for the edit, 3 for the masked edit, 4 for the combo
    // box. Other controls have no variable to link and are left at 0.
    int kind = 0;
    if (qobject_cast<TCustomEditor*>(Control))
        kind = 2;
    else if (qobject_cast<TCustomMask*>(Control))
        kind = 3;
    else if (qobject_cast<TCustomCombo*>(Control))
        kind = 4;
    if (kind == 0)
        return;
    // The dialog runs first in the condition, and the inspector is refreshed only if it reports a
    // change.
    if (ShowVariableLink(*this, static_cast<QWidget*>(Control), kind) && m_container &&
        m_container->Inspector())
        m_container->Inspector()->RefreshInspector();
}

void TfrmDesign::mousePressEvent(QMouseEvent* Event) {
    // Takes the focus on a click, so that key presses go to the form being designed.
    setFocus();
    QWidget::mousePressEvent(Event);
}

void TfrmDesign::mouseDoubleClickEvent(QMouseEvent* Event) {
    QWidget::mouseDoubleClickEvent(Event);
}

void TfrmDesign::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    // While the window is still being constructed the container does not hold it yet, and such
    // early resizes must not reach the inspector.
    if (m_container && m_container->Inspector() && m_container->Design() == this)
        m_container->Inspector()->RefreshInspector();
}

// The user cannot close the form being designed.
void TfrmDesign::closeEvent(QCloseEvent* Event) {
    Event->ignore();
}

// ---- container ----

TfrmContainer::TfrmContainer(QWidget* Parent) : QMainWindow(Parent) {
    // A frame inside the host's panel, not a window of its own.
    setWindowFlags(Qt::Widget);
    RegisterFormClasses();
    // The root of a form file; never made by a reader, its defaults are a bare design window.
    if (!filer::IsObjectClassRegistered(TfrmDesign::staticMetaObject))
        filer::RegisterObjectClass(TfrmDesign::staticMetaObject, [](QObject* Parent) -> QObject* {
            return new TfrmDesign(nullptr, qobject_cast<QWidget*>(Parent));
        });
    setObjectName(QStringLiteral("frmContainer"));
    setWindowTitle(QStringLiteral("[Container]"));
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("DesignArea"));
    setCentralWidget(m_area);
    // The design window's constructor asks for these menus. The window and the inspector are not
    // made here; CreateWindows does that later, hence the null tests on m_design in the commands.
    buildPopups();
    buildPalette();
    QStatusBar* status = statusBar();
    // Panel 0 holds the file name and panel 1 the modified mark; panel 2 has stretch 1 and takes
    // the remaining width.
    for (int i = 0; i < 3; ++i) {
        m_status[i] = new QLabel(this);
        m_status[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        status->addWidget(m_status[i], i == 2 ? 1 : 0);
    }
    m_status[0]->setMinimumWidth(150);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](QPoint At) { m_formPopup->popup(mapToGlobal(At)); });
}

// The inspector goes first, so handlers fired while the form is torn down find none to refresh.
// The engine is switched off before the frame is deleted, and the frame takes the design window
// with it as its child.
TfrmContainer::~TfrmContainer() {
    delete m_inspector;
    m_inspector = nullptr;
    if (m_design)
        m_design->Engine()->SetActive(false);
    delete m_frame;
    m_frame = nullptr;
    m_design = nullptr;
}

void TfrmContainer::buildPalette() {
    m_palette = new QToolBar(translated("Tools"), this);
    // saveState and restoreState recognise a toolbar by its object name, so changing this name
    // would lose the stored position.
    m_palette->setObjectName(QStringLiteral("Palette"));
    addToolBar(Qt::LeftToolBarArea, m_palette);
    m_paletteGroup = new QActionGroup(this);
    m_paletteGroup->setExclusive(true);
    int kind = 0;
    for (const TPaletteEntry& entry : kPalette) {
        // Sets the three panels, kinds 11 to 13, apart from the ordinary controls.
        if (kind == 11)
            m_palette->addSeparator();
        QAction* button = m_palette->addAction(translated(entry.Caption));
        button->setObjectName(QLatin1String(entry.Name));
        button->setToolTip(translated(entry.Caption));
        button->setCheckable(true);
        button->setData(kind);
        m_paletteGroup->addAction(button);
        m_buttons.insert(QLatin1String(entry.Name), button);
        // The kind is captured by value, as the counter moves on. A second palette button pressed
        // before the form is clicked just replaces the pending kind; the messages are locked once
        // only.
        connect(button, &QAction::triggered, this, [this, kind] {
            PendingKind = kind;
            if (kind > 0 && m_design && !m_design->Engine()->MessagesLocked())
                m_design->Engine()->LockMessages();
        });
        ++kind;
    }
    m_buttons.value(QStringLiteral("btnSelector"))->setChecked(true);
}

void TfrmContainer::buildPopups() {
    m_controlPopup = new QMenu(this);
    m_controlPopup->setObjectName(QStringLiteral("popupControl"));
    // A menu's command that fails is shown; nothing of it leaves the menu.
    const auto item = [this](QMenu* Menu, const char* Caption, void (TfrmContainer::*Command)()) {
        return Menu->addAction(translated(Caption), this, [this, Command] { RunShown(Command); });
    };
    item(m_controlPopup, "Tab Order", &TfrmContainer::TabOrder);
    m_controlPopup->addSeparator();
    item(m_controlPopup, "Align to Grid", &TfrmContainer::AlignToGrid);
    item(m_controlPopup, "Bring to Front", &TfrmContainer::BringToFront);
    item(m_controlPopup, "Send to Back", &TfrmContainer::SendToBack);
    m_controlPopup->addSeparator();
    item(m_controlPopup, "Copy", &TfrmContainer::Copy);
    item(m_controlPopup, "Cut", &TfrmContainer::Cut);
    item(m_controlPopup, "Paste", &TfrmContainer::Paste);
    item(m_controlPopup, "Delete", &TfrmContainer::Delete);
    m_controlPopup->addSeparator();
    QAction* lock = item(m_controlPopup, "Lock", &TfrmContainer::PopupLock);
    lock->setCheckable(true);
    // Clicking a checkable action flips its mark by itself, so the mark is set from the host's
    // state each time the menu opens.
    connect(m_controlPopup, &QMenu::aboutToShow, this,
            [this, lock] { lock->setChecked(IsItemDown(cmdLock)); });

    m_formPopup = new QMenu(this);
    m_formPopup->setObjectName(QStringLiteral("popupSetup"));
    item(m_formPopup, "Option", &TfrmContainer::Option);
    m_formPopup->addSeparator();
    QAction* cut = item(m_formPopup, "Cut", &TfrmContainer::Cut);
    QAction* copy = item(m_formPopup, "Copy", &TfrmContainer::Copy);
    QAction* paste = item(m_formPopup, "Paste", &TfrmContainer::Paste);
    m_formPopup->addSeparator();
    item(m_formPopup, "Select All", &TfrmContainer::SelectAll);
    for (QAction* a : {cut, copy, paste})
        a->setCheckable(true);
    connect(m_formPopup, &QMenu::aboutToShow, this, [this, cut, copy, paste] {
        copy->setChecked(IsItemDown(cmdCopy));
        cut->setChecked(IsItemDown(cmdCut));
        paste->setChecked(IsItemDown(cmdPaste));
    });
}

// Gives null for a name that is not in kPalette; callers that use the result directly pass names
// from that table.
QAction* TfrmContainer::PaletteButton(const QString& Name) const {
    return m_buttons.value(Name);
}

// Overwrites the window pointers without freeing what they held, so earlier windows must be
// deleted first, as NewEmptyForm does.
void TfrmContainer::CreateWindows() {
    m_design = new TfrmDesign(this, nullptr);
    // The subwindow takes ownership of the form by becoming its parent, so deleting the frame is
    // enough to delete both.
    m_frame = m_area->addSubWindow(m_design,
                                   Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    m_frame->setObjectName(QStringLiteral("DesignFrame"));
    m_frame->setWindowTitle(m_design->windowTitle());
    m_frame->setGeometry(70, 100, 500, 400);
    m_inspector = new TfrmPropertyEditor(*this, this);
    m_inspector->move(width() - m_inspector->width(), 0);
}

// Ends by marking the form as new and unnamed, so a file has to be loaded after this call, not
// before it, or its name is lost.
void TfrmContainer::ShowDesigner() {
    m_palette->show();
    if (m_inspector) {
        m_inspector->show();
        m_inspector->raise();
    }
    if (m_frame) {
        m_frame->show();
        m_area->setActiveSubWindow(m_frame);
    }
    show();
    SetFileState(dfsNew);
    SetFileName(translated("New Form"));
}

void TfrmContainer::SetItemEnabled(uint16_t Id, bool Enabled) {
    if (Events.SetItemEnabled)
        Events.SetItemEnabled(Id, Enabled);
}

// Without a host callback an item counts as disabled: Cut, Paste and Delete then return at once
// and Copy does not reach the clipboard.
bool TfrmContainer::IsItemEnabled(uint16_t Id) const {
    return Events.IsItemEnabled ? Events.IsItemEnabled(Id) : false;
}

void TfrmContainer::SetItemDown(uint16_t Id, bool Down) {
    if (Events.SetItemDown)
        Events.SetItemDown(Id, Down);
}

bool TfrmContainer::IsItemDown(uint16_t Id) const {
    return Events.IsItemDown ? Events.IsItemDown(Id) : false;
}

// ---- editing commands ----

void TfrmContainer::Copy() {
    if (!m_design)
        return;
    TDesignEngine* engine = m_design->Engine();
    // DeleteControl takes a control out of the selection, not off the form. Going backwards keeps
    // the remaining indexes right: removing index 2 leaves 0 and 1 where they were.
    for (int i = engine->ControlCount() - 1; i >= 0; --i)
        if (IsFixedPart(engine->Controls(i)))
            engine->DeleteControl(engine->Controls(i));
    if (IsItemEnabled(cmdCopy)) {
        engine->CopyToClipboard();
        SetItemEnabled(cmdPaste, true);
    }
}

void TfrmContainer::Cut() {
    if (!m_design || !IsItemEnabled(cmdCut))
        return;
    TDesignEngine* engine = m_design->Engine();
    if (engine->ControlCount() == 0 || IsFixedPart(engine->Controls(0)))
        return;
    // The inspector has to forget the controls while they still exist; the cut below takes them
    // off the form.
    for (int i = 0; i < engine->ControlCount(); ++i)
        m_inspector->RemoveFromControlList(engine->Controls(i));
    engine->CutToClipboard();
    SetItemEnabled(cmdPaste, true);
    MarkModified();
}

// A refused block ends the paste and reaches the caller; the blocks before it stay, and the
// form counts as changed when any came in.
void TfrmContainer::Paste() {
    if (!m_design || !IsItemEnabled(cmdPaste))
        return;
    // The widget count, taken at any depth, shows after a failure whether some blocks had already
    // come in.
    const int before = m_design->findChildren<QWidget*>().size();
    try {
        m_design->Engine()->PasteFromClipboard();
    } catch (...) {
        if (m_design && m_design->findChildren<QWidget*>().size() != before)
            MarkModified();
        // Passed on so that RunShown, through which the menus and keys call this, can show the
        // reason.
        throw;
    }
    MarkModified();
}

void TfrmContainer::Delete() {
    if (!m_design || !IsItemEnabled(cmdDelete))
        return;
    TDesignEngine* engine = m_design->Engine();
    // Takes the first selected control each time round; the loop ends because DeleteControl
    // removes it from the selection.
    while (engine->ControlCount() > 0) {
        QWidget* control = engine->Controls(0);
        // The information component belongs to each form and stays in place; meeting it ends the
        // loop.
        if (qobject_cast<TFormularyInfo*>(control))
            break;
        for (const auto& [button, panel] : kPanels)
            if (control->objectName() == QLatin1String(panel))
                PaletteButton(QLatin1String(button))->setEnabled(true);
        // The inspector and then the engine let go of the control before it is destroyed, so
        // neither is left with a dangling pointer.
        m_inspector->RemoveFromControlList(control);
        SetFileState(dfsModified);
        engine->DeleteControl(control);
        delete control;
    }
    m_inspector->RefreshInspector();
}

void TfrmContainer::SelectAll() {
    if (m_design)
        m_design->Engine()->SelectAll();
}

// Applies the state of the host's lock item to the whole selection rather than toggling each
// control, so a mixed selection ends up uniform.
void TfrmContainer::Lock() {
    if (!m_design)
        return;
    TDesignEngine* engine = m_design->Engine();
    QStringList locked = engine->LockedControls();
    const bool lock = IsItemDown(cmdLock);
    for (int i = 0; i < engine->ControlCount(); ++i) {
        const QString name = engine->Controls(i)->objectName();
        // Locks are kept by object name. The test keeps a name from being listed twice when its
        // control is already locked.
        if (lock && !locked.contains(name))
            locked << name;
        else if (!lock)
            locked.removeAll(name);
    }
    engine->SetLockedControls(locked);
    engine->UpdateGrabs();
}

void TfrmContainer::PopupLock() {
    // The item is flipped first, because Lock takes the wanted state from it.
    SetItemDown(cmdLock, !IsItemDown(cmdLock));
    Lock();
}

void TfrmContainer::AlignToGrid() {
    if (!m_design)
        return;
    TDesignEngine* engine = m_design->Engine();
    // Locked controls keep their position even when they are part of the selection.
    for (int i = 0; i < engine->ControlCount(); ++i)
        if (!engine->IsLockedControl(engine->Controls(i)))
            engine->AlignToGrid(engine->Controls(i));
}

void TfrmContainer::BringToFront() {
    if (!m_design)
        return;
    TDesignEngine* engine = m_design->Engine();
    // Each raise puts a control above the others, so walking backwards leaves the first selected
    // on top: with A at 0 and B at 1, B is raised and then A above it.
    for (int i = engine->ControlCount() - 1; i >= 0; --i)
        engine->Controls(i)->raise();
    engine->Refresh();
}

void TfrmContainer::SendToBack() {
    if (!m_design)
        return;
    TDesignEngine* engine = m_design->Engine();
    // Here the first selected ends lowest, since it is lowered last.
    for (int i = engine->ControlCount() - 1; i >= 0; --i)
        engine->Controls(i)->lower();
    engine->Refresh();
}

void TfrmContainer::TabOrder() {
    if (m_design)
        m_design->Engine()->TabOrderDialog();
}

void TfrmContainer::AlignDialog() {
    if (m_design)
        m_design->Engine()->AlignDialog();
}

void TfrmContainer::SizeDialog() {
    if (m_design)
        m_design->Engine()->SizeDialog();
}

void TfrmContainer::AlignmentPalette() {
    if (m_design)
        m_design->Engine()->ShowAlignmentPalette();
}

void TfrmContainer::ShowInspector() {
    // The host flips its item beforehand; this only makes the inspector's visibility follow it.
    if (m_inspector)
        m_inspector->setVisible(IsItemDown(cmdInspector));
}

void TfrmContainer::Option() {
    // A widget still grabbing the mouse from a drag would keep the mouse from the dialog that the
    // host opens.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (Events.ExecuteCommand)
        Events.ExecuteCommand(cmdOptions);
}

// Copies the stored options into the engine. The engine is left active whatever it was before, and
// NewEmptyForm calls this so that a fresh engine does not keep the constructor's values.
void TfrmContainer::ReloadSettings() {
    if (!m_design)
        return;
    TDesignEngine* engine = m_design->Engine();
    engine->SetDesignerColor(GetDesignerColor());
    engine->SetShowMoveSizeHint(GetShowHint());
    engine->SetGrabSize(GetGrabSize());
    engine->SetGridColor(GetGridColor());
    engine->SetGridStep(GetGridStep());
    engine->SetDisplayGrid(GetDisplayGrid());
    engine->SnapToGrid = GetGridSnap();
    engine->SetNormalGrabBorder(GetGrabNB());
    engine->SetNormalGrabFill(GetGrabNF());
    engine->SetMultiGrabBorder(GetGrabMB());
    engine->SetMultiGrabFill(GetGrabMF());
    engine->SetLockedGrabBorder(GetGrabLB());
    engine->SetLockedGrabFill(GetGrabLF());
    engine->Refresh();
    // Switched off and on again so that the engine starts over with the new settings.
    engine->SetActive(false);
    engine->SetActive(true);
    m_design->update();
}

void TfrmContainer::resizeEvent(QResizeEvent* Event) {
    QMainWindow::resizeEvent(Event);
    // A vertical gradient from grey on the first row towards white.
    QLinearGradient gradient(0, 0, 0, std::max(1, height()));
    gradient.setColorAt(0, QColor(128, 128, 128));
    gradient.setColorAt(1, Qt::white);
    m_area->setBackground(QBrush(gradient));
}

void TfrmContainer::mousePressEvent(QMouseEvent* Event) {
    // A click beside the form returns the focus to it, so that the designer's keys work again.
    if (m_design)
        m_design->setFocus();
    QMainWindow::mousePressEvent(Event);
}

// ---- file state ----

void TfrmContainer::SetFileState(TDesignFileState State) {
    m_state = State;
    const QString text = State == dfsModified ? translated("Modified") : QString();
    m_status[1]->setText(text);
    // The width is that of the translated word plus 10 even while the panel is empty, so the
    // status line does not jump when the mark appears.
    m_status[1]->setFixedWidth(
        m_status[1]->fontMetrics().horizontalAdvance(translated("Modified")) + 10);
}

// The label is also the storage: GetFileName reads the name back from it, and Save writes to
// whatever path it holds.
void TfrmContainer::SetFileName(const QString& Text) {
    m_status[0]->setText(Text);
    m_status[0]->setMinimumWidth(m_status[0]->fontMetrics().horizontalAdvance(Text) + 10);
}

QString TfrmContainer::GetFileName() const {
    return m_status[0]->text();
}

// A form is new when the status line shows the translated placeholder, so the placeholder must
// always be set through the same translation.
bool TfrmContainer::IsNewForm() const {
    return GetFileName() == translated("New Form");
}

void TfrmContainer::RetranslateStatus() {
    // Text that is no existing file is taken for the placeholder in the former language. Without
    // this renewal IsNewForm would fail and Save would use the old placeholder as a path.
    if (!QFileInfo::exists(GetFileName()))
        SetFileName(translated("New Form"));
    if (!m_status[1]->text().isEmpty())
        m_status[1]->setText(translated("Modified"));
}

// ---- file commands ----

void TfrmContainer::RunShown(const std::function<void()>& Command, const QString& Name) {
    try {
        Command();
    } catch (const std::exception& e) {
        fileError(Name, e);
    }
}

// Writes the failure to the log and shows the same text to the user, so callers need no message of
// their own.
void TfrmContainer::fileError(const QString& Command, const std::exception& Error) {
    const QString text = QString::fromStdString(Error.what());
    LogError(QStringLiteral("DMContainer"), QStringLiteral("TfrmContainer"), Command, text, &Error);
    messages().messageBox(text, QString(), mtError, mbOK);
}

// Only asks; saving is up to the caller. An unmodified form answers mrNo without a dialog, so
// callers go straight on.
int TfrmContainer::askToSave() {
    if (m_state != dfsModified)
        return mrNo;
    return messages().messageBox(translated("Save Form ") + QStringLiteral("'") + GetFileName() +
                                     QStringLiteral("'") + QStringLiteral("?"),
                                 translated("Save Form "), mtConfirmation, mbYesNoCancel);
}

// Returns the bare file name with the lowest free number, without the folder: with Form0.frp and
// Form1.frp present it gives Form2.frp.
QString TfrmContainer::NextFreeFormName() const {
    const QString folder = GetFormsDirectory();
    for (int n = 0;; ++n) {
        const QString name = translated("Form") + QString::number(n) + QStringLiteral(".frp");
        if (!QFileInfo::exists(QDir(folder).filePath(name)))
            return name;
    }
}

// Reports a failure itself and does not set the file name or state, which lets Run write a
// temporary copy through it.
bool TfrmContainer::saveTo(const QString& FileName) {
    try {
        TSaveMg(*this).Save(FileName);
        return true;
    } catch (const std::exception& e) {
        fileError(QStringLiteral("Save"), e);
        return false;
    }
}

bool TfrmContainer::saveWithDialog() {
    // The dialog opens in the forms folder, which a fresh data root lacks.
    MakeFolderOrWarn(GetFormsDirectory());
    const QString chosen = messages().saveFileName(
        translated("Save As"), QDir(GetFormsDirectory()).filePath(NextFreeFormName()), kFormFilter,
        QStringLiteral("frp"));
    // An empty name means the dialog was cancelled; the form then keeps its name and its modified
    // mark.
    if (chosen.isEmpty())
        return false;
    if (!saveTo(chosen))
        return false;
    SetFileState(dfsSaved);
    SetFileName(chosen);
    return true;
}

// True only when the file was written. A cancelled dialog and a failed write both give false,
// which QueryClose depends on.
bool TfrmContainer::Save() {
    if (!m_design)
        return false;
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (IsNewForm())
        return saveWithDialog();
    // A failed save keeps the form marked as it was.
    if (!saveTo(GetFileName()))
        return false;
    SetFileState(dfsSaved);
    return true;
}

bool TfrmContainer::SaveAs() {
    if (!m_design)
        return false;
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    return saveWithDialog();
}

void TfrmContainer::New() {
    const int answer = askToSave();
    if (answer == mrCancel)
        return;
    if (answer == mrYes) {
        Save();
        // Still modified after the save means it was cancelled or failed, so the form is kept and
        // no new one is offered.
        if (m_state == dfsModified)
            return;
    }
    TChooseNew dialog(*this, this);
    dialog.exec();
}

void TfrmContainer::Open() {
    const int answer = askToSave();
    if (answer == mrCancel)
        return;
    if (answer == mrYes)
        Save();
    const QString chosen =
        messages().openFileName(translated("Open"), GetFormsDirectory(), kFormFilter);
    if (!chosen.isEmpty())
        LoadForm(chosen);
}

void TfrmContainer::OpenFile(const QString& FileName) {
    const int answer = askToSave();
    if (answer == mrCancel)
        return;
    if (answer == mrYes)
        Save();
    LoadForm(FileName);
}

// The current form is dropped at once, so unsaved changes have to be dealt with before the call,
// and CreateWindows must have run. On failure the surface holds an empty new form and the result
// is false.
bool TfrmContainer::LoadForm(const QString& FileName) {
    NewEmptyForm();
    try {
        TSaveMg(*this).Load(FileName);
    } catch (const std::exception& e) {
        fileError(QStringLiteral("Open"), e);
        // Nothing half-read stays on the surface.
        NewEmptyForm();
        // The palette outlives the replaced windows, so its panel buttons are set again to match
        // the empty form.
        EnablePanelButtons();
        return false;
    }
    // Name and state are set after reading, because NewEmptyForm has reset both.
    SetFileName(FileName);
    SetFileState(dfsSaved);
    m_design->EnsureInfo();
    for (QWidget* w : m_design->findChildren<QWidget*>())
        m_design->HookRename(w);
    if (m_frame)
        m_frame->setWindowTitle(m_design->windowTitle());
    return true;
}

void TfrmContainer::EnablePanelButtons() {
    // A panel's button is usable exactly when the form has no component of that panel's name;
    // without a design window the three are enabled.
    for (const auto& [button, panel] : kPanels)
        PaletteButton(QLatin1String(button))
            ->setEnabled(!m_design || FindComponent(m_design, QLatin1String(panel)) == nullptr);
}

// Asks whether the designer may close and closes nothing itself. On true the engine has been
// switched off, so the form can no longer be edited.
bool TfrmContainer::QueryClose() {
    const int answer = askToSave();
    if (answer == mrCancel)
        return false;
    // A form whose save did not happen is not given up.
    if (answer == mrYes && !Save())
        return false;
    if (m_design)
        m_design->Engine()->SetActive(false);
    return true;
}

// Replaces the design window, its engine and the inspector with new ones rather than emptying the
// old. It asks nothing about unsaved changes and does nothing before CreateWindows has run.
void TfrmContainer::NewEmptyForm() {
    if (!m_design)
        return;
    m_design->Engine()->SetActive(false);
    // The user's placement of the inspector is remembered, as CreateWindows puts the new one in
    // the top right corner.
    const QPoint inspectorAt = m_inspector ? m_inspector->pos() : QPoint();
    delete m_inspector;
    m_inspector = nullptr;
    delete m_frame;
    m_frame = nullptr;
    m_design = nullptr;
    CreateWindows();
    m_design->SetTop(100);
    m_design->SetLeft(70);
    m_design->SetCaption(translated("[No Title]"));
    // The high bit is set, so colorOf resolves this to the palette's window colour.
    m_design->SetColor(filer::TColorValue{int32_t(0x8000000F)});
    m_design->SetShowHint(false);
    m_design->SetHint(QString());
    ReloadSettings();
    // Set after the setters above, so that whatever they trigger does not leave the fresh form
    // marked as modified.
    SetFileState(dfsNew);
    SetFileName(translated("New Form"));
    m_inspector->move(inspectorAt);
    m_inspector->show();
    m_frame->show();
    m_design->show();
    m_frame->resize(500, 400);
    m_area->setActiveSubWindow(m_frame);
    m_design->Engine()->SetActive(true);
}

// The form runs through the print engine from a private copy, never one in a shared folder;
// the surface comes back whatever the run did.
void TfrmContainer::Run() {
    if (!m_design)
        return;
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    QTemporaryDir folder;
    // Without a usable temporary folder the path stays empty, which skips the save and leads to
    // the warning below.
    const QString copy = folder.isValid() ? folder.filePath(QStringLiteral("Run.frp")) : QString();
    // A save refused with its own message ends the command there.
    if (!copy.isEmpty() && !saveTo(copy))
        return;
    if (copy.isEmpty() || !QFileInfo::exists(copy)) {
        messages().messageBox(translated("You must save your formulary first!"), QString(),
                              mtWarning, mbOK);
        return;
    }
    const QString dataFile = GetVariableFieldsDirectory() + QStringLiteral("/Public.dat");
    TDesignEngine* engine = m_design->Engine();
    // Design mode is off during the run. A failure is shown in the handler and control still
    // reaches the reactivation below.
    engine->SetActive(false);
    try {
        // Declared inside the block so that the job is released before the temporary folder is
        // removed at the end of the method.
        ComPtr<IVexoNof_It> job;
        CreateVexoNofIntf(job);
        job->PrintWithForm(copy, PrintParam, dataFile, AppHandle);
    } catch (const std::exception& e) {
        fileError(QStringLiteral("Run"), e);
    }
    // The design window is tested and its engine fetched again instead of relying on the pointer
    // taken before the run.
    if (m_design)
        m_design->Engine()->SetActive(true);
}

void TfrmContainer::LoadBarLayout() {
    TZRegistry registry;
    // With no stored key, or an empty value below, the toolbars stay as buildPalette placed them.
    if (!registry.OpenKeyReadOnly(kBarsKey))
        return;
    const QByteArray state =
        QByteArray::fromBase64(registry.ReadString(QStringLiteral("State")).toLatin1());
    if (!state.isEmpty())
        restoreState(state);
}

void TfrmContainer::SaveBarLayout() {
    TZRegistry registry;
    // The state is binary, so it is stored as Base64 text; that is pure ASCII, and the Latin-1
    // conversions in both directions lose nothing.
    if (registry.OpenKey(kBarsKey, true))
        registry.WriteString(QStringLiteral("State"), QString::fromLatin1(saveState().toBase64()));
}

} // namespace vantu::design

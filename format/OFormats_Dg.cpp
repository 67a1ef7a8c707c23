/*
 * Shows one format library in a grid and turns clicks and menu choices into commands of a
 * TFormatsModel, which holds the data and the state to display. Commands go through run(), which
 * executes them, shows an error if one is raised, and refreshes the widgets from the model's view
 * with sync(). In the other direction the model opens the properties dialog and the wizard through
 * callbacks installed by the constructor. One grid widget serves the five tabs and moves to the
 * current page.
 */
#include "format/OFormats_Dg.h"
#include "common/controls/GridLook.h"

#include "common/zSysColors.h"
#include "common/zUtils.h"
#include "format/OFormatForms.h"
#include "format/OProprietesFormat_Dg.h"
#include "format/oWizFormat_Dg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantu::format {

namespace {

// These are the grid's column numbers, so their order must match the header labels set in the
// constructor: an empty label for the icons, then the six captions.
enum TColumn {
    clIcons,
    clFmtName,
    clFmtType,
    clFmtDefault,
    clLabWidth,
    clLabHeight,
    clLabDescription
};

// The picture of a kind in the icon column.
QIcon kindIcon(uint8_t Kind) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    switch (Kind) {
    case fkSimple:
        p.drawRect(4, 1, 8, 6);
        // A one-pixel pen makes a rectangle one pixel larger than its stated size: this one covers
        // rows 9 to 15, the last row of the picture. A larger figure would be cut off.
        p.drawRect(4, 9, 8, 6);
        break;
    case fkMultiple:
        for (int x : {1, 9})
            for (int y : {1, 9})
                p.drawRect(x, y, 6, 6);
        break;
    case fkPage:
        p.drawRect(2, 0, 12, 15);
        p.drawLine(8, 0, 8, 15);
        p.drawLine(2, 5, 14, 5);
        p.drawLine(2, 10, 14, 10);
        break;
    default:
        p.drawRoundedRect(0, 3, 15, 10, 2, 2);
        break;
    }
    return QIcon(pixmap);
}

// The button has no parent yet; the dialog adopts it with the layout that holds it. Push buttons
// in a QDialog are auto-default unless told otherwise, and Enter could then press one, such as
// Delete.
QPushButton* button(const char* Name, const char* Caption) {
    auto* b = new QPushButton(TranslateText(QLatin1String(Caption)));
    b->setObjectName(QLatin1String(Name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The order matters: the menus exist before missing rights can empty them, the callbacks are in
// place before FormCreate() runs, and sync() comes last, when the view is filled.
TFormatDlg::TFormatDlg(const QString& LibraryFile, QWidget* Parent,
                       TFormatsModel::TIsAuthorize IsAuthorize)
    : QDialog(Parent), m_model(LibraryFile) {
    setObjectName(QStringLiteral("FormatDlg"));
    setWindowTitle(TranslateText(QStringLiteral("Document format")));
    resize(589, 428);

    SpeedButton1 = button("SpeedButton1", "Add");
    btnDelete = button("btnDelete", "Delete");
    btnProperties = button("btnProperties", "Properties");
    btnDefault = button("btnDefault", "Default");
    sbLibrary = button("sbLibrary", "Library");
    btnApply = button("btnApply", "Apply");
    btnClose = button("btnClose", "Close");

    PageControl = new QTabWidget;
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The tabs must stand in the order of the model's TTab, because sync() and TabShown() exchange
    // plain indexes: "Page" is index 3, as is tabPage.
    for (const char* tab : {"All", "Simple", "Multiple", "Page", "Card"}) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("ts") + QLatin1String(tab));
        auto* box = new QVBoxLayout(page);
        box->setContentsMargins(2, 2, 2, 2);
        PageControl->addTab(page, TranslateText(QLatin1String(tab)));
    }
    dxGridFormat = new QTreeWidget;
    dxGridFormat->setObjectName(QStringLiteral("dxGridFormat"));
    dxGridFormat->setRootIsDecorated(false);
    dxGridFormat->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* header = new TGradientHeader(dxGridFormat);
    // The names are listed in order.
    header->SortOf = [](int Logical) { return Logical == clFmtName ? csAscending : csNotSorted; };
    dxGridFormat->setHeader(header);
    dxGridFormat->setItemDelegate(new TStripedRows(dxGridFormat));
    QStringList headers{QString()};
    for (const char* caption : {"Name", "Type", "Default", "Width", "Height", "Description"})
        headers << TranslateText(QLatin1String(caption));
    dxGridFormat->setHeaderLabels(headers);
    dxGridFormat->setColumnWidth(clIcons, 24);
    dxGridFormat->setColumnWidth(clFmtName, 120);
    dxGridFormat->setContextMenuPolicy(Qt::CustomContextMenu);
    PageControl->widget(0)->layout()->addWidget(dxGridFormat);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {SpeedButton1, btnDelete, btnProperties, btnDefault, sbLibrary})
        side->addWidget(b);
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(PageControl, 1);
    top->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnApply);
    bottom->addWidget(btnClose);
    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    StatusLibrary = new QLabel;
    StatusNew = new QLabel;
    StatusModified = new QLabel;
    status->addWidget(StatusLibrary, 1);
    status->addPermanentWidget(StatusNew);
    status->addPermanentWidget(StatusModified);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addLayout(bottom);
    main->addWidget(status);
    buildMenus();

    // Connected after the tabs were added, since adding the first one already changes the current
    // index. The m_syncing test ignores tab changes made by sync() itself; without it the model
    // would be told of its own switch, and sync() would be entered again from inside sync().
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int tab) {
        if (!m_syncing)
            run([&] { m_model.TabShown(tab); });
    });
    connect(dxGridFormat, &QTreeWidget::itemDoubleClicked, this,
            [this] { run([&] { m_model.Properties(FocusedName()); }); });
    // The menu is empty when the right to edit is missing, and a right click then does nothing.
    // The position is relative to the viewport, so it is mapped through the viewport and not
    // through the grid, whose header would shift it.
    connect(dxGridFormat, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!PopupMenu2->isEmpty())
            PopupMenu2->popup(dxGridFormat->viewport()->mapToGlobal(at));
    });
    connect(btnDelete, &QPushButton::clicked, this,
            [this] { run([&] { m_model.Delete(FocusedName()); }); });
    connect(btnProperties, &QPushButton::clicked, this,
            [this] { run([&] { m_model.Properties(FocusedName()); }); });
    connect(btnDefault, &QPushButton::clicked, this,
            [this] { run([&] { m_model.MakeDefault(FocusedName()); }); });
    connect(btnApply, &QPushButton::clicked, this,
            [this] { run([&] { m_model.Apply(FocusedName()); }); });
    connect(btnClose, &QPushButton::clicked, this, [this] { run([&] { m_model.Close(); }); });

    m_model.IsAuthorize = std::move(IsAuthorize);
    m_model.EditFormat = [this](TFormatGen& Format, bool IsNew, const QStringList& Names) {
        TProprietesFormatDlg dialog(this, IsNew, Names, Format);
        return dialog.exec() == QDialog::Accepted;
    };
    // The model gets null in two cases: the wizard did not end with mrOk, or CreateFormat made no
    // object for the chosen kind. The format is filled while the wizard still exists, because the
    // wizard's model supplies the values.
    m_model.RunWizard = [this](const QStringList& Names) -> std::unique_ptr<TFormatGen> {
        TWizardFormatDlg wizard(this, Names);
        if (wizard.exec() != mrOk)
            return nullptr;
        std::unique_ptr<TFormatGen> format = CreateFormat(wizard.model().GetKind());
        if (format)
            wizard.model().BuildFormat(*format);
        return format;
    };
    // Called outside run(), so an exception leaves the constructor instead of being shown. The
    // rights found here are applied once, just below; sync() does not touch the visibility of the
    // buttons.
    m_model.FormCreate();
    if (!m_model.View().CanEdit) {
        // Without the right to change formats, only choosing one is left.
        for (QMenu* menu : {PopupMenu1, PopupMenu2, pmLibrary})
            menu->clear();
        for (QPushButton* b : {btnDefault, btnProperties, btnDelete, sbLibrary, SpeedButton1})
            b->hide();
    }
    btnApply->setVisible(m_model.View().ApplyVisible);
    sync();
}

// The add entries appear both under SpeedButton1 and in the grid's context menu, so one lambda
// fills either menu. The actions ask for FocusedName() when they are triggered, and so work on the
// row that is current then.
void TFormatDlg::buildMenus() {
    const auto addKinds = [this](QMenu* menu) {
        menu->addAction(TranslateText(QStringLiteral("Format wizard...")), this,
                        [this] { run([&] { m_model.AddByWizard(); }); });
        const char* kinds[] = {"Simple", "Multiple", "Page", "Card"};
        // The caption index relies on the kinds being numbered from 1 without gaps: kind 1 reads
        // kinds[0], "Simple". The kind is captured by value, because the loop variable is gone
        // when the action is triggered.
        for (uint8_t kind = fkSimple; kind <= fkCard; ++kind)
            menu->addAction(TranslateText(QLatin1String(kinds[kind - 1])), this,
                            [this, kind] { run([&] { m_model.AddByKind(kind); }); });
    };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    addKinds(PopupMenu1);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    addKinds(PopupMenu2->addMenu(TranslateText(QStringLiteral("Add"))));
    PopupMenu2->addAction(TranslateText(QStringLiteral("Delete")), this,
                          [this] { run([&] { m_model.Delete(FocusedName()); }); });
    PopupMenu2->addAction(TranslateText(QStringLiteral("Properties")), this,
                          [this] { run([&] { m_model.Properties(FocusedName()); }); });
    pmLibrary = new QMenu(this);
    pmLibrary->setObjectName(QStringLiteral("pmLibrary"));
    pmLibrary->addAction(TranslateText(QStringLiteral("New Library")), this,
                         [this] { run([&] { m_model.NewLibrary(); }); });
    pmLibrary->addAction(TranslateText(QStringLiteral("Open Library")), this,
                         [this] { run([&] { m_model.OpenLibrary(); }); });
    pmLibrary->addAction(TranslateText(QStringLiteral("Save Library")), this,
                         [this] { run([&] { m_model.SaveLibrary(); }); });
    pmLibrary->addAction(TranslateText(QStringLiteral("Save Library as...")), this,
                         [this] { run([&] { m_model.SaveLibraryAs(); }); });
    SpeedButton1->setMenu(PopupMenu1);
    sbLibrary->setMenu(pmLibrary);
}

template <class Command> void TFormatDlg::run(Command command) {
    // An error must not leave through Qt's event loops (a menu's, this dialog's): it is shown,
    // and the dialog stays on what the command left, its library as it was.
    try {
        command();
    } catch (const std::exception& e) {
        ShowError(e);
    }
    // Reached after a failure as well, since a command may have changed the model before it
    // raised.
    sync();
    if (m_model.View().Done != 0)
        done(m_model.View().Done);
}

QString TFormatDlg::FocusedName() const {
    const QTreeWidgetItem* item = dxGridFormat->currentItem();
    return item != nullptr ? item->text(clFmtName) : QString();
}

void TFormatDlg::fillGrid() {
    // Read before clear(), which deletes the items and the current row with them.
    const QString focused = FocusedName();
    dxGridFormat->clear();
    for (const TFormatRow& r : m_model.View().Rows) {
        auto* item = new QTreeWidgetItem(dxGridFormat);
        item->setIcon(clIcons, kindIcon(r.Kind));
        item->setText(clFmtName, r.Name);
        item->setText(clFmtType, r.Type);
        item->setText(clFmtDefault, r.Default);
        item->setText(clLabWidth, r.Width);
        item->setText(clLabHeight, r.Height);
        item->setText(clLabDescription, r.Description);
    }
    // The focus stays on its format, unless a command names another one.
    QString wanted = m_model.View().SelectName;
    // An empty start would match every row, so the prefix rule needs a name from the model. With
    // "lab" and the flag set, the first row starting with "lab", in upper or lower case, gets the
    // focus; without the flag the whole name must match.
    const bool prefix = !wanted.isEmpty() && m_model.View().SelectByPrefix;
    if (wanted.isEmpty())
        wanted = focused;
    for (int i = 0; i < dxGridFormat->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = dxGridFormat->topLevelItem(i);
        const QString name = item->text(clFmtName);
        if (prefix ? name.startsWith(wanted, Qt::CaseInsensitive)
                   : name.compare(wanted, Qt::CaseInsensitive) == 0) {
            dxGridFormat->setCurrentItem(item);
            break;
        }
    }
    // The request is used up here; otherwise the next refresh would jump back to this row after
    // the user had moved to another.
    m_model.SelectionShown();
}

void TFormatDlg::sync() {
    m_syncing = true;
    const TFormatsModel::TView& v = m_model.View();
    if (PageControl->currentIndex() != v.ActiveTab)
        PageControl->setCurrentIndex(v.ActiveTab);
    // Must follow the tab switch, so that the current widget is the new page. Adding the grid to
    // this layout takes it off the page it was on.
    PageControl->currentWidget()->layout()->addWidget(dxGridFormat);
    fillGrid();
    for (QPushButton* b : {btnDelete, btnProperties, btnDefault})
        b->setEnabled(v.EditButtonsEnabled);
    StatusLibrary->setText(v.LibraryText);
    StatusNew->setText(v.NewText);
    StatusModified->setText(v.ModifiedText);
    m_syncing = false;
}

// Show events also arrive when a minimized dialog is restored, so FormActivate() can run more than
// once.
void TFormatDlg::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    m_model.FormActivate();
    sync();
}

void TFormatDlg::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowFormatHelp(1106);
        return;
    }
    QDialog::keyPressEvent(Event);
}

// QDialog calls this for Esc and for its close event. The override ends with mrCancel in place of
// the usual 0 and bypasses the model, while btnClose goes through the model's Close().
void TFormatDlg::reject() {
    // Esc and the close box leave without asking: changes of the library are dropped.
    done(mrCancel);
}

} // namespace vantu::format

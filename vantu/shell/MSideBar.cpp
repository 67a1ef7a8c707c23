/*
 * Builds the module panel as a column of header, item list and bottom panel, and reports clicks
 * through two callbacks its owner sets. Each list item carries its module number under
 * Qt::UserRole, and the methods that take a module scan the rows for that number, so their callers
 * need not know the rows. Clicking an enabled item calls OnItemClick, while select moves the
 * highlight without calling it. The bottom panel stays hidden until a caller shows it through
 * bottomPanel.
 */
#include "vantu/shell/MSideBar.h"

#include "common/zUtils.h"
#include "vantu/shell/MIcons.h"
#include "vantu/shell/MainFormModel.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vantu::shell {

namespace {

// The modules the side bar offers, in its order; Download has none.
const int SideModules[] = {modDesign,    modPrint,          modDataSource,
                           modFormulary, modAdministration, modPrintingService};

} // namespace

TSideBar::TSideBar(QWidget* Parent) : QFrame(Parent) {
    setObjectName(QStringLiteral("PanelModule"));
    setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QLabel(TranslateText(QStringLiteral("Modules")), this);
    header->setObjectName(QStringLiteral("dxSideBarGroup"));
    header->setAlignment(Qt::AlignCenter);
    header->setStyleSheet(QStringLiteral(
        "QLabel { color: white; font-weight: bold; padding: 5px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4f74b5, stop:1 #2b4c86);"
        " border-bottom: 1px solid #1d355f; }"));
    layout->addWidget(header);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("dxSideBar"));
    m_list->setViewMode(QListView::IconMode);
    // Icon mode by itself flows left to right, wraps and lets items be dragged about; the flow,
    // wrapping and movement set here keep one fixed column.
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(false);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setIconSize(QSize(32, 32));
    m_list->setSpacing(7); // items 14 pixels apart
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setWordWrap(true);
    // Lets the list measure one item for all, which holds because each item gets the same size
    // hint below.
    m_list->setUniformItemSizes(true);
    m_list->setStyleSheet(
        QStringLiteral("QListWidget { background: #6f86b3; color: white; outline: 0; }"
                       "QListWidget::item { padding: 4px; border-radius: 3px; }"
                       "QListWidget::item:hover { background: #8197c2; }"
                       "QListWidget::item:selected { background: #a9bbe0; color: #0d2450;"
                       " border: 1px solid #e8eefb; }"
                       "QListWidget::item:disabled { color: #b7c2d9; }"));
    for (int module : SideModules) {
        auto* item = new QListWidgetItem(QIcon(modulePixmap(module, 32)),
                                         TranslateText(moduleCaption(module)), m_list);
        item->setData(Qt::UserRole, module);
        item->setTextAlignment(Qt::AlignHCenter);
        item->setSizeHint(QSize(128, 70));
    }
    // itemClicked also comes for the item already current, so a second click on it is reported
    // again. The flag test keeps a disabled item from reaching the callback.
    QObject::connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (OnItemClick && (item->flags() & Qt::ItemIsEnabled))
            OnItemClick(item->data(Qt::UserRole).toInt());
    });
    layout->addWidget(m_list, 1);

    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("paModuleBottom"));
    auto* bottom = new QVBoxLayout(m_bottom);
    m_link = new QLabel(m_bottom);
    m_link->setObjectName(QStringLiteral("lblHttp"));
    m_link->setAlignment(Qt::AlignCenter);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setTextInteractionFlags(Qt::NoTextInteraction);
    // QLabel has no plain click signal, so eventFilter watches the label for the mouse release.
    m_link->installEventFilter(this);
    bottom->addWidget(m_link);
    m_picture = new QLabel(m_bottom);
    m_picture->setObjectName(QStringLiteral("imgModule"));
    m_picture->setAlignment(Qt::AlignCenter);
    bottom->addWidget(m_picture);
    layout->addWidget(m_bottom);
    m_bottom->hide();
    // An item is 128 wide with a spacing of 7 on either side, 142 in all, which fits in 147.
    setMinimumWidth(147);
}

void TSideBar::select(int Module) {
    // Silences the list's own change signals while code moves the row. A module without an item
    // leaves the current row as it was.
    const QSignalBlocker block(m_list);
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->data(Qt::UserRole).toInt() == Module)
            m_list->setCurrentRow(row);
}

void TSideBar::setItemEnabled(int Module, bool Enabled) {
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        if (item->data(Qt::UserRole).toInt() != Module)
            continue;
        item->setFlags(Enabled ? item->flags() | Qt::ItemIsEnabled
                               : item->flags() & ~Qt::ItemIsEnabled);
    }
}

bool TSideBar::isItemEnabled(int Module) const {
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem* item = m_list->item(row);
        if (item->data(Qt::UserRole).toInt() == Module)
            return item->flags() & Qt::ItemIsEnabled;
    }
    // A module without an item counts as disabled.
    return false;
}

int TSideBar::selected() const {
    const QListWidgetItem* item = m_list->currentItem();
    return item != nullptr ? item->data(Qt::UserRole).toInt() : -1;
}

void TSideBar::setLink(const QString& Address) {
    // The underline tag makes the label read its text as rich text, so the address is escaped to
    // keep an ampersand or angle bracket in it literal.
    m_link->setText(QStringLiteral("<u>%1</u>").arg(Address.toHtmlEscaped()));
}

bool TSideBar::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == m_link && Event->type() == QEvent::MouseButtonRelease && OnLinkClick)
        OnLinkClick();
    // The click is only observed: the event still goes on to the label.
    return QFrame::eventFilter(Watched, Event);
}

void TSideBar::setPicture(const QPixmap& Picture) {
    m_picture->setPixmap(Picture);
}

} // namespace vantu::shell

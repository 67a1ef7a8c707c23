/*
 * Shows the catalogue as a tree beside a port list and passes the chosen pair to the add-printer
 * model. The tree's items hold only positions in the model's manufacturer list, which
 * SelectedModel turns back into a catalogue entry for the labels and for OK. The port list is
 * rebuilt from the model's ports on opening, after the network browser and on each activation, and
 * selectPort then restores a row or leaves none selected. OK stores the name the model answers and
 * closes the dialog.
 */
#include "vantu/shell/printers/MAddPrinter_Dg.h"

#include "common/controls/FormLayout.h"
#include "common/zSysColors.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "vantu/shell/MDialogControls.h"
#include "vantu/shell/printers/MEnumPrinter_Dg.h"
#include "vantu/shell/printers/MSpooler.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantu {

namespace {

constexpr int kHelpTopic = 8913;
constexpr int ModelRole = Qt::UserRole + 1;

// Port rows: odd rows $F1EEE2, even rows $F4F5F7, the selected one in the highlight colour;
// the name 4 pixels from the left.
class TPortRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints the row completely without calling the base class, so an icon or focus frame would
    // not appear. Rows count from 0: the first one is even.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QColor back = selected          ? option.palette.color(QPalette::Highlight)
                            : index.row() % 2 ? ColorToQColor(0xF1EEE2)
                                              : ColorToQColor(0xF4F5F7);
        painter->fillRect(option.rect, back);
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          index.data().toString());
    }
};

QIcon treeIcon(QStyle::StandardPixmap pixmap) {
    return QApplication::style()->standardIcon(pixmap);
}

} // namespace

TAddPrinter_dg::TAddPrinter_dg(ISpooler& Spooler, QWidget* parent)
    : QDialog(parent), m_spooler(Spooler), m_model(Spooler) {
    setObjectName(QStringLiteral("AddPrinter_dg"));
    setWindowTitle(TranslateText(QStringLiteral("Add a Printer")));

    tvModel = new QTreeWidget;
    tvModel->setObjectName(QStringLiteral("tvModel"));
    tvModel->setHeaderHidden(true);
    tvModel->setMinimumSize(220, 240);

    // Each label starts with the dash that showModel puts back when no model is selected.
    const auto value = [](const char* name) {
        auto* l = new QLabel(QStringLiteral("-"));
        l->setObjectName(QLatin1String(name));
        return l;
    };
    lbName = value("lbName");
    lbFactory = value("lbFactory");
    lbType = value("lbType");
    lbLibrary = value("lbLibrary");
    auto* facts = new QGroupBox(TranslateText(QStringLiteral("Model")));
    auto* form = new QFormLayout(facts);
    form->addRow(TranslateText(QStringLiteral("Name :")), lbName);
    form->addRow(TranslateText(QStringLiteral("Manufacturer :")), lbFactory);
    form->addRow(TranslateText(QStringLiteral("Type :")), lbType);
    form->addRow(TranslateText(QStringLiteral("Library :")), lbLibrary);

    lbPort = new QListWidget;
    lbPort->setObjectName(QStringLiteral("lbPort"));
    lbPort->setItemDelegate(new TPortRowDelegate(lbPort));
    btnNetwork = pushButton("btnNetwork", "Network Printer...");
    auto* ports = new QGroupBox(TranslateText(QStringLiteral("Port")));
    auto* portBox = new QVBoxLayout(ports);
    portBox->addWidget(lbPort, 1);
    portBox->addWidget(btnNetwork, 0, Qt::AlignRight);

    auto* right = new QVBoxLayout;
    right->addWidget(facts);
    right->addWidget(ports, 1);
    auto* main = new QHBoxLayout;
    main->addWidget(tvModel, 1);
    main->addLayout(right, 1);

    btnOk = pushButton("btnOk", "OK");
    btnCancel = pushButton("btnCancel", "Cancel");
    btnHelp = pushButton("btnHelp", "Help");
    auto* all = new QVBoxLayout(this);
    all->addLayout(main, 1);
    all->addLayout(dialogButtonRow({btnOk, btnCancel, btnHelp}));

    // Both signals are needed: a click on the item that is already current changes nothing and
    // gives only itemClicked, while moving by keyboard gives only currentItemChanged.
    connect(tvModel, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showModel(item); });
    connect(tvModel, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { showModel(item); });
    connect(btnNetwork, &QPushButton::clicked, this, &TAddPrinter_dg::NetworkClick);
    connect(btnOk, &QPushButton::clicked, this, &TAddPrinter_dg::OkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic, 0); });

    // The browser is a local object, so its result is copied out before it is destroyed. After a
    // cancel that result is empty, which NetworkClick passes on as nothing chosen.
    runBrowser = [this] {
        TEnumPrinter_Dg browser(m_spooler, this);
        browser.exec();
        return browser.Result();
    };
    // Comes last because it fills widgets that must exist by now.
    fill();
}

// Loads the model and builds both lists anew, with the first port selected if there is one. Unlike
// the refresh in event, it also rebuilds the tree, so it would lose the model chosen.
void TAddPrinter_dg::fill() {
    m_model.Load();
    tvModel->clear();
    for (int f = 0; f < m_model.Factories.size(); ++f) {
        const TPrinterFactory& factory = m_model.Factories.at(f);
        auto* top = new QTreeWidgetItem(tvModel, {factory.Name});
        top->setIcon(0, treeIcon(QStyle::SP_DirIcon));
        for (int m = 0; m < factory.Models.size(); ++m) {
            auto* item = new QTreeWidgetItem(top, {factory.Models.at(m).Name});
            item->setIcon(0, treeIcon(QStyle::SP_FileIcon));
            // The position stands for the model: x is the manufacturer, y the model within it, so
            // the sixth model of the third manufacturer holds (2, 5). Manufacturer items get no
            // such data, and that is how SelectedModel tells them apart.
            item->setData(0, ModelRole, QPoint(f, m));
        }
    }
    lbPort->clear();
    lbPort->addItems(m_model.Ports);
    selectPort(m_model.Ports.isEmpty() ? -1 : 0);
}

// Takes -1 for no port, as NetworkPrinterChosen and indexOf answer it; the selection is then
// cleared too, since OkClick looks at both the current row and its selection.
void TAddPrinter_dg::selectPort(int index) {
    lbPort->setCurrentRow(index);
    if (index < 0)
        lbPort->clearSelection();
}

// The pointer leads into the model's Factories, so it must not be kept past the next Load, which
// replaces that list.
const TPrinterObj* TAddPrinter_dg::SelectedModel() const {
    const QTreeWidgetItem* item = tvModel->currentItem();
    if (item == nullptr || !item->data(0, ModelRole).isValid())
        return nullptr;
    const QPoint at = item->data(0, ModelRole).toPoint();
    return &m_model.Factories.at(at.x()).Models.at(at.y());
}

// Fills the labels only when the item reported is the current one; a manufacturer, or no item at
// all, gives dashes.
void TAddPrinter_dg::showModel(QTreeWidgetItem* item) {
    const TPrinterObj* model = item == tvModel->currentItem() ? SelectedModel() : nullptr;
    const QString dash = QStringLiteral("-");
    lbName->setText(model ? model->Name : dash);
    lbFactory->setText(model ? model->Factory : dash);
    lbType->setText(model ? model->Type : dash);
    lbLibrary->setText(model ? model->Library : dash);
}

void TAddPrinter_dg::NetworkClick() {
    // An empty function counts as a browser that returned nothing; the ports are still reloaded
    // and the last network printer is selected again if it is listed.
    const QString path = runBrowser ? runBrowser() : QString();
    const int port = m_model.NetworkPrinterChosen(path);
    lbPort->clear();
    lbPort->addItems(m_model.Ports);
    selectPort(port);
}

// Closes the dialog whether or not a printer was added; the caller learns which from AddedName,
// empty in the second case.
void TAddPrinter_dg::OkClick() {
    const QListWidgetItem* port = lbPort->currentItem();
    // A list can have a current item that is not selected, so being current is not enough to count
    // as the user's choice.
    const bool portSelected = port != nullptr && port->isSelected();
    m_added = m_model.AddPrinter(SelectedModel(), portSelected ? port->text() : QString());
    accept();
}

bool TAddPrinter_dg::event(QEvent* event) {
    // The catalogue and the ports are read again each time the dialog comes to the front;
    // the model and the port chosen stay.
    if (event->type() == QEvent::WindowActivate && isVisible()) {
        // The port is remembered by its text, not its row, because the reloaded list may have
        // moved it: a port at row 1 is found at row 2 once another is listed before it.
        const QString port = lbPort->currentItem() && lbPort->currentItem()->isSelected()
                                 ? lbPort->currentItem()->text()
                                 : QString();
        m_model.Load();
        lbPort->clear();
        lbPort->addItems(m_model.Ports);
        // A port that has gone gives -1 from indexOf, which leaves nothing selected instead of
        // picking a neighbour.
        selectPort(port.isEmpty() ? -1 : m_model.Ports.indexOf(port));
    }
    // The base class still gets the event, activation included, or the dialog's normal handling
    // would stop.
    return QDialog::event(event);
}

} // namespace vantu

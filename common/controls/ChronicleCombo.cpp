#include "common/controls/ChronicleCombo.h"
#include "common/controls/FormLayout.h"
#include "common/zUtils.h"
#include "platform/ui/MessageService.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantu {

// The entries of an owner-drawn list: drawn by the combo's owner (or as usual), then the
// combo looks at what was drawn.
class ChronicleItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ChronicleItemDelegate(TChronicleCombo* combo)
        : QStyledItemDelegate(combo), m_combo(combo) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        if (m_combo->isSignalConnected(QMetaMethod::fromSignal(&TChronicleCombo::OnDrawItem)))
            emit m_combo->OnDrawItem(painter, index.row(), option.rect, selected);
        else
            QStyledItemDelegate::paint(painter, option, index);
        m_combo->DrawItem(index.row(), option.rect, selected);
    }

private:
    TChronicleCombo* m_combo;
};

TChronicleCombo::TChronicleCombo(QWidget* parent, IControlSettings* settings)
    : QComboBox(parent), m_core(settings) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    m_core.changed = [this] { syncFromCore(); };
    m_core.OnChange = [this] { emit OnChange(); };
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (m_syncing)
            return;
        m_core.TextChanged(t);
        setToolTip(m_core.hint);
        hideEntryHint();
    });
}

TChronicleCombo::~TChronicleCombo() {
    m_core.changed = nullptr;
    hideEntryHint();
}

void TChronicleCombo::setOwnerDrawn(bool v) {
    if (v == m_ownerDrawn)
        return;
    m_ownerDrawn = v;
    if (v) {
        m_platformDelegate = itemDelegate();
        setItemDelegate(new ChronicleItemDelegate(this));
    } else {
        QAbstractItemDelegate* owners = itemDelegate();
        setItemDelegate(m_platformDelegate);
        delete owners;
    }
}

void TChronicleCombo::DrawItem(int index, const QRect& rect, bool selected) {
    if (!m_ownerDrawn || index < 0 || !selected)
        return;
    // Shown once the drawing is over: a window is not made while the list paints.
    const QRect onScreen(view()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    QMetaObject::invokeMethod(
        this, [this, index, onScreen] { showEntryHint(index, onScreen); }, Qt::QueuedConnection);
}

void TChronicleCombo::showEntryHint(int index, const QRect& onScreen) {
    if (index >= count() || !view()->isVisible())
        return;
    hideEntryHint();
    auto* hint = new QLabel(itemText(index), nullptr,
                            Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    hint->setAttribute(Qt::WA_ShowWithoutActivating);
    hint->setAttribute(Qt::WA_DeleteOnClose);
    hint->setFont(view()->font());
    hint->setAutoFillBackground(true);
    QPalette colours = hint->palette();
    colours.setColor(QPalette::Window, QColor(248, 249, 202));
    colours.setColor(QPalette::WindowText, view()->palette().color(QPalette::Text));
    hint->setPalette(colours);
    const int width = hint->fontMetrics().horizontalAdvance(hint->text()) + 10;
    hint->setGeometry(QRect(onScreen.topLeft(), QSize(width, onScreen.height())));
    hint->show();
    m_entryHint = hint;
}

void TChronicleCombo::hideEntryHint() {
    if (m_entryHint)
        m_entryHint->close();
    m_entryHint = nullptr;
}

void TChronicleCombo::hidePopup() {
    // The hint belongs to the open list.
    hideEntryHint();
    QComboBox::hidePopup();
}

void TChronicleCombo::syncFromCore() {
    m_syncing = true;
    clear();
    addItems(m_core.entries);
    setCurrentIndex(int(m_core.entries.indexOf(m_core.text)));
    setEditText(m_core.text);
    setToolTip(m_core.hint);
    m_syncing = false;
}

void TChronicleCombo::LoadEntries() {
    m_core.name = objectName();
    m_core.parentName = parentWidget() ? parentWidget()->objectName() : QString();
    m_core.LoadEntries();
}

void TChronicleCombo::LoadEntriesFrom(const QString& iniPath) {
    m_core.name = objectName();
    m_core.parentName = parentWidget() ? parentWidget()->objectName() : QString();
    m_core.LoadEntriesFrom(iniPath);
}

void TChronicleCombo::SaveEntries() {
    m_core.name = objectName();
    m_core.parentName = parentWidget() ? parentWidget()->objectName() : QString();
    m_core.text = currentText();
    m_core.SaveEntries();
}

void TChronicleCombo::AddEntry(const QString& text) {
    m_core.buttonBound = m_button != nullptr;
    if (m_button)
        m_core.buttonKind = m_button->TypeOpenDialog;
    m_core.AddEntry(text);
}

void TChronicleCombo::bindButton(TFichierButton* b) {
    m_button = b;
}

// ---- folder chooser ---------------------------------------------------------------------

TOpenFichier::TOpenFichier(QWidget* parent) : QDialog(parent) {
    setWindowTitle(TranslateText(QStringLiteral("Select file path")));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The folder tree over the path box, the buttons at the bottom right.
    m_tree = new QTreeWidget;
    m_tree->setHeaderHidden(true);
    m_path = new QLineEdit;
    m_ok = new QPushButton(TranslateText(QStringLiteral("OK")));
    m_cancel = new QPushButton(TranslateText(QStringLiteral("Cancel")));
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(4, 4, 4, 4);
    form->addWidget(m_tree, 1);
    form->addWidget(m_path);
    form->addLayout(dialogButtonRow({m_ok, m_cancel}));
    // A fixed border: the size the form asks for, at least its usual one.
    setFixedSize(QSize(293, 264).expandedTo(sizeHint()));

    QTreeWidgetItem* home = addFolder(nullptr, QDir::homePath(), QDir::homePath());
    addFolder(nullptr, QDir::rootPath(), QDir::rootPath());
    fill(home);
    home->setExpanded(true);
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) { fill(i); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i) {
        if (i)
            m_path->setText(i->data(0, Qt::UserRole).toString());
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        ChosenPath = m_path->text();
        Accepted = true;
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        Accepted = false;
        reject();
    });
    m_tree->installEventFilter(this);
    m_path->installEventFilter(this);
}

QTreeWidgetItem* TOpenFichier::addFolder(QTreeWidgetItem* parent, const QString& path,
                                         const QString& label) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, label);
    item->setData(0, Qt::UserRole, path);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void TOpenFichier::fill(QTreeWidgetItem* item) {
    if (item->data(0, Qt::UserRole + 1).toBool())
        return;
    item->setData(0, Qt::UserRole + 1, true);
    const QDir dir(item->data(0, Qt::UserRole).toString());
    const auto subs = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : subs)
        addFolder(item, fi.absoluteFilePath(), fi.fileName());
    if (subs.isEmpty())
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void TOpenFichier::SelectPath(const QString& path) {
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The deepest top-level root that holds the path, then down folder by folder.
    QTreeWidgetItem* best = nullptr;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = m_tree->topLevelItem(i);
        const QString root = it->data(0, Qt::UserRole).toString();
        if ((target == root || target.startsWith(root.endsWith('/') ? root : root + '/')) &&
            (!best || root.size() > best->data(0, Qt::UserRole).toString().size()))
            best = it;
    }
    QTreeWidgetItem* at = best;
    while (at && at->data(0, Qt::UserRole).toString() != target) {
        fill(at);
        at->setExpanded(true);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < at->childCount(); ++i) {
            const QString p = at->child(i)->data(0, Qt::UserRole).toString();
            if (target == p || target.startsWith(p + '/')) {
                next = at->child(i);
                break;
            }
        }
        at = next;
    }
    if (at) {
        m_tree->setCurrentItem(at);
        m_tree->scrollToItem(at);
    }
}

bool TOpenFichier::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == m_tree) {
        if (key == Qt::Key_Escape) {
            Accepted = false;
            reject();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_ok->setFocus();
            return true;
        }
    } else if (watched == m_path && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (QFileInfo(m_path->text()).isDir()) {
            const QString typed = m_path->text();
            SelectPath(typed);
            m_path->setText(typed);
            m_tree->setFocus();
        }
        return true;
    }
    return false;
}

std::pair<bool, QString> TOpenFichier::CreateModal(const QString& initialPath,
                                                   const QString& dictionaryName) {
    TOpenFichier form;
    form.m_path->setText(initialPath);
    if (!initialPath.isEmpty())
        form.SelectPath(initialPath);
    form.exec();
    return {form.Accepted, form.ChosenPath};
}

// ---- browse button ----------------------------------------------------------------------

TFichierButton::TFichierButton(QWidget* parent) : QPushButton(QStringLiteral("..."), parent) {
    QFont f = font();
    f.setPointSize(14);
    setFont(f);
    chooseFile = [](const QString& filter, const QString& initialDir) {
        const QString f = messages().openFileName(QString(), initialDir, filter);
        return std::pair<bool, QString>(!f.isEmpty(), f);
    };
    chooseFolder = [](const QString& initialDir, const QString& dictionary) {
        return TOpenFichier::CreateModal(initialDir, dictionary);
    };
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

QSize TFichierButton::sizeHint() const {
    const QSize words = QPushButton::sizeHint();
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this) +
                       style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int textWidth = fontMetrics().size(Qt::TextShowMnemonic, text()).width();
    return QSize(std::min(words.width(), textWidth + 2 * margin), words.height());
}

void TFichierButton::setDirChronicleCombo(TChronicleCombo* combo) {
    if (m_combo && m_combo->boundButton() == this)
        m_combo->bindButton(nullptr);
    m_combo = combo;
    if (combo)
        combo->bindButton(this);
}

void TFichierButton::Click() {
    emit OnClick();
    if (TypeOpenDialog == ddOpenDir) {
        const auto [accepted, path] = chooseFolder(InitialDir, DictionaryName);
        if (!path.isEmpty() && m_combo)
            m_combo->AddEntry(path);
        if (accepted && m_combo) {
            m_combo->setEditText(path);
            m_combo->setFocus();
            emit m_combo->OnChoosePath(this);
        }
    } else {
        const auto [accepted, file] = chooseFile(Filter, InitialDir);
        if (accepted && m_combo)
            m_combo->AddEntry(file);
        if (!file.isEmpty() && m_combo) {
            m_combo->setEditText(file);
            m_combo->setFocus();
            emit m_combo->OnChoosePath(this);
        }
    }
}

} // namespace vantu

#include "ChronicleCombo.moc"

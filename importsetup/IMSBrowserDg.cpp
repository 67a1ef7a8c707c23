/*
 * Shows the file system as a tree and hands back one chosen path. Rows pass two sieves: the file
 * system model's own filter drops files in folder mode, then the proxy asks the dialog's settings
 * about each remaining row. Because the view works on proxy indexes, paths are read and set by
 * mapping between proxy and model. Configure changes the settings and must be followed by a
 * refilter, which it does itself.
 */
#include "importsetup/IMSBrowserDg.h"

#include "common/zUtils.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace vantu::importsetup {

class TBrowserFilter : public QSortFilterProxyModel {
public:
    explicit TBrowserFilter(TfmBrowser& Browser) : m_browser(Browser) {}
    void refresh() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int Row, const QModelIndex& Parent) const override {
        // The cast holds because the constructor sets a QFileSystemModel as source.
        auto* model = static_cast<QFileSystemModel*>(sourceModel());
        const QModelIndex index = model->index(Row, 0, Parent);
        return TfmBrowser::Accepts(model->fileInfo(index), m_browser.Ext, m_browser.FilterByExt,
                                   m_browser.FoldersOnly);
    }

private:
    TfmBrowser& m_browser;
};

namespace {

bool hasExt(const QFileInfo& Item, const QString& Ext) {
    // suffix() is the part after the last dot, so "a.b.DCT" gives ".DCT" and matches ".dct". Ext
    // therefore needs its leading dot.
    return Item.isFile() && (u'.' + Item.suffix()).compare(Ext, Qt::CaseInsensitive) == 0;
}

} // namespace

TfmBrowser::TfmBrowser(QWidget* Parent)
    : QDialog(Parent), m_model(new QFileSystemModel(this)), m_filter(new TBrowserFilter(*this)),
      m_tree(new QTreeView(this)) {
    setObjectName(QStringLiteral("fmBrowser"));
    setWindowTitle(TranslateText(QStringLiteral("Select a file ")));
    m_model->setRootPath(QStringLiteral("/"));
    m_model->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    // The filter's constructor takes no parent, so ownership is given to the dialog here.
    m_filter->setParent(this);
    m_filter->setSourceModel(m_model);
    m_tree->setObjectName(QStringLiteral("ShellTree"));
    m_tree->setModel(m_filter);
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();
    connect(m_tree, &QTreeView::doubleClicked, this, [this] { Select(); });

    auto* select = new QPushButton(TranslateText(QStringLiteral("Select")), this);
    select->setObjectName(QStringLiteral("btSelect"));
    // Without auto-default, Select does not become the default button on getting focus, so Enter
    // keeps going to Cancel.
    select->setAutoDefault(false);
    auto* cancel = new QPushButton(TranslateText(QStringLiteral("Cancel")), this);
    cancel->setObjectName(QStringLiteral("btCancel"));
    cancel->setDefault(true);
    connect(select, &QPushButton::clicked, this, [this] { Select(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addLayout(buttons);
    resize(360, 420);
    SelectPath(QDir::homePath());
}

void TfmBrowser::Configure(bool FolderMode, const QString&, const QString& Ext, bool FilterByExt,
                           bool FoldersOnly) {
    this->FolderMode = FolderMode;
    this->Ext = Ext;
    this->FilterByExt = FilterByExt;
    this->FoldersOnly = FoldersOnly;
    m_model->setFilter(FolderMode ? QDir::AllDirs | QDir::NoDotAndDotDot
                                  : QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    // The proxy cannot notice that the dialog's fields changed, so rows already judged must be
    // judged again.
    m_filter->refresh();
}

bool TfmBrowser::Accepts(const QFileInfo& Item, const QString& Ext, bool FilterByExt,
                         bool FoldersOnly) {
    // Folders pass whatever the settings, otherwise the files below them could not be reached.
    if (!Item.isFile())
        return true;
    if (FilterByExt && !hasExt(Item, Ext))
        return false;
    return !FoldersOnly;
}

QString TfmBrowser::SelectedPath() const {
    const QModelIndex index = m_filter->mapToSource(m_tree->currentIndex());
    if (!index.isValid())
        return QString();
    QString path = m_model->filePath(index);
    // The size check keeps the root "/" itself, while "/home/" becomes "/home".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

void TfmBrowser::SelectPath(const QString& Path) {
    // A path that is unknown or filtered out maps to an invalid index, and the selection then
    // stays as it was.
    const QModelIndex index = m_filter->mapFromSource(m_model->index(Path));
    if (!index.isValid())
        return;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        m_tree->expand(up);
    m_tree->setCurrentIndex(index);
}

void TfmBrowser::Select() {
    if (FolderMode) {
        accept();
        return;
    }
    if (!FilterByExt) {
        accept();
        return;
    }
    // A folder or an empty selection fails this test, so the dialog stays open and a double click
    // on a folder merely opens or closes it.
    if (hasExt(QFileInfo(SelectedPath()), Ext))
        accept();
}

} // namespace vantu::importsetup

#include "common/controls/FormOptionsGettingDirectory.h"
#include "common/controls/FormLayout.h"
#include "common/zUtils.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantu {

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { setDirectory(item->data(Qt::UserRole).toString()); });
    setDirectory(QDir::currentPath());
}

void TDirectoryListBox::setDirectory(const QString& dir) {
    const QString d = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    if (!QFileInfo(d).isDir())
        return;
    const bool changed = d != m_dir;
    m_dir = d;
    Update();
    if (changed)
        emit directoryChanged(m_dir);
}

void TDirectoryListBox::Update() {
    clear();
    QStringList chain;
    for (QDir up(m_dir);;) {
        chain.prepend(up.absolutePath());
        if (up.isRoot() || !up.cdUp())
            break;
    }
    int depth = 0;
    QListWidgetItem* current = nullptr;
    for (const QString& p : chain) {
        const QString label = p == QDir::rootPath() ? p : QFileInfo(p).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + label, this);
        item->setData(Qt::UserRole, p);
        current = item;
        ++depth;
    }
    for (const QFileInfo& fi :
         QDir(m_dir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        auto* item =
            new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + fi.fileName(), this);
        item->setData(Qt::UserRole, fi.absoluteFilePath());
    }
    setCurrentItem(current);
}

QString TDirectoryListBox::highlightedPath() const {
    return currentItem() ? currentItem()->data(Qt::UserRole).toString() : m_dir;
}

TFormOptionsGettingDirectory::TFormOptionsGettingDirectory(QWidget* parent,
                                                           IControlSettings* settings)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FormOptionsGettingDirectory"));
    setWindowTitle(TranslateText(QStringLiteral("Select file path")));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(font().pointSizeF());
    setFont(f);

    spbCreateDir = new QToolButton;
    spbCreateDir->setObjectName(QStringLiteral("spbCreateDir"));
    spbCreateDir->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    spbCreateDir->setMinimumSize(23, 23);
    DriveComboBox = new QComboBox;
    DriveComboBox->setObjectName(QStringLiteral("DriveComboBox"));
    for (const QFileInfo& d : QDir::drives())
        DriveComboBox->addItem(d.absoluteFilePath().toUpper());
    DirectoryListBox = new TDirectoryListBox;
    DirectoryListBox->setObjectName(QStringLiteral("DirectoryListBox"));
    edPathName = new QLineEdit;
    edPathName->setObjectName(QStringLiteral("edPathName"));
    BtnOk = new QPushButton(TranslateText(QStringLiteral("OK")));
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(TranslateText(QStringLiteral("Cancel")));
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    // The drive list with the new-folder button at its right, the folder list, the path box,
    // and the buttons at the bottom right.
    auto* drives = new QHBoxLayout;
    drives->addWidget(DriveComboBox, 1);
    drives->addWidget(spbCreateDir);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(5, 5, 5, 5);
    form->addLayout(drives);
    form->addWidget(DirectoryListBox, 1);
    form->addWidget(edPathName);
    form->addLayout(dialogButtonRow({BtnOk, BtnCancel}));
    resize(QSize(292, 264).expandedTo(sizeHint()));

    m_ip = std::make_unique<TIniParams>(this, settings);
    m_ip->setDefaultSection(QStringLiteral("FormOptionsGettingDirectory"));
    m_ip->FormStorePosition = true;

    askFolderName = [] {
        QString name;
        const bool ok = messages().inputQuery(TranslateText(QStringLiteral("New directory name")),
                                              TranslateText(QStringLiteral("Name:")), name);
        return std::pair<bool, QString>(ok, name);
    };

    connect(DriveComboBox, &QComboBox::activated, this,
            &TFormOptionsGettingDirectory::DriveComboBoxChange);
    connect(DirectoryListBox, &TDirectoryListBox::directoryChanged, this,
            &TFormOptionsGettingDirectory::DirectoryListBoxChange);
    connect(DirectoryListBox, &QListWidget::itemClicked, this,
            &TFormOptionsGettingDirectory::DirectoryListBoxClick);
    DirectoryListBox->viewport()->installEventFilter(this);
    connect(spbCreateDir, &QToolButton::clicked, this,
            &TFormOptionsGettingDirectory::CreateDirClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFormOptionsGettingDirectory::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    edPathName->installEventFilter(this);
}

void TFormOptionsGettingDirectory::DriveComboBoxChange(int index) {
    DirectoryListBox->setDirectory(DriveComboBox->itemText(index));
}

void TFormOptionsGettingDirectory::DirectoryListBoxChange(const QString& dir) {
    Path = dir;
    edPathName->setText(Path);
}

void TFormOptionsGettingDirectory::DirectoryListBoxClick() {
    Path = DirectoryListBox->Directory();
}

void TFormOptionsGettingDirectory::BtnOkClick() {
    Path = DirectoryListBox->highlightedPath();
    accept();
}

TFormOptionsGettingDirectory::~TFormOptionsGettingDirectory() = default;

void TFormOptionsGettingDirectory::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    BtnOk->setFocus();
    if (!Path.isEmpty() && QFileInfo(Path).isDir())
        DirectoryListBox->setDirectory(Path);
    edPathName->setText(DirectoryListBox->Directory());
    const QString file = QDir(controlsDataRoot()).filePath(QStringLiteral("DlgDesktop.Ini"));
    m_ip->setFilename(file);
    m_ip->setPositionName(file);
    m_ip->LoadPosition();
}

void TFormOptionsGettingDirectory::hideEvent(QHideEvent* event) {
    // Closing the dialog takes its activation away: the placement is kept then too.
    m_ip->SaveParams();
    QDialog::hideEvent(event);
}

void TFormOptionsGettingDirectory::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        m_ip->SaveParams();
    QDialog::changeEvent(event);
}

bool TFormOptionsGettingDirectory::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DirectoryListBox->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton)
            Path = DirectoryListBox->Directory();
        else if (m->button() == Qt::RightButton && DirectoryListBox->viewport()->mouseGrabber())
            DirectoryListBox->viewport()->releaseMouse();
    }
    if (watched == edPathName) {
        const bool isDir = QFileInfo(edPathName->text()).isDir();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter)) {
                if (isDir) {
                    DirectoryListBox->setDirectory(edPathName->text());
                    BtnOk->click();
                }
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && isDir) {
            DirectoryListBox->setDirectory(edPathName->text());
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormOptionsGettingDirectory::CreateDirClick() {
    const auto [confirmed, typed] = askFolderName();
    if (confirmed && !typed.isEmpty()) {
        QString name = typed;
        while (name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/')))
            name.remove(0, 1);
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        Path = DirectoryListBox->Directory() + QLatin1Char('/') + name;
        if (!name.isEmpty() && !QFileInfo(Path).isDir())
            QDir().mkpath(Path); // a failure shows simply as no new entry
    }
    DirectoryListBox->Update();
}

} // namespace vantu

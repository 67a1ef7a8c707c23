/*
 * Builds the About dialog from its model, which is filled before the constructor body runs. The
 * labels take their texts once, so a later change to the model does not show in them, though a
 * click on a link does use it. Clicks go back to the model, which decides what may be opened.
 */
#include "vantu/shell/options/MAbout_Dg.h"

#include "common/controls/FormLayout.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "vantu/shell/MDialogControls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantu {

namespace {

constexpr int kHelpTopic = 1904;

// The program's own logo when the branding gives none.
QPixmap defaultLogo() {
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 160));
    p.drawRoundedRect(2, 10, 60, 44, 6, 6);
    p.setBrush(Qt::white);
    // Eight bars at x = 10, 16 and so on to 52, alternately 2 and 4 wide: 10 / 6 is 1, odd, so the
    // first is 2 wide; 16 / 6 is 2, so the next is 4.
    for (int x = 10; x < 54; x += 6)
        p.drawRect(x, 18, (x / 6) % 2 ? 2 : 4, 28);
    return pixmap;
}

QLabel* link(const char* name, const QString& text) {
    // The href is a dummy that makes the text clickable; the address is not in it. The text is
    // escaped because the label reads it as rich text, where a < or & would count as markup.
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()));
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return l;
}

} // namespace

TMAboutDlg::TMAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MAboutDlg"));
    setWindowTitle(m_model.Caption);

    imgLogo = new QLabel;
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    QPixmap logo;
    // A logo file that exists but cannot be read as an image also ends in the drawn logo.
    if (m_model.LogoFile.isEmpty() || !logo.load(m_model.LogoFile))
        logo = defaultLogo();
    imgLogo->setPixmap(logo);
    lbProduct = new QLabel(m_model.ProductName);
    lbProduct->setObjectName(QStringLiteral("lbProduct"));
    // font() gives a copy, so the larger size shows only after setFont.
    QFont big = lbProduct->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lbProduct->setFont(big);
    lbVersion = new QLabel(QString::fromLatin1(TAboutModel::Version));
    lbVersion->setObjectName(QStringLiteral("lbVersion"));
    lbBuild = new QLabel(QString::fromLatin1(TAboutModel::Build));
    lbBuild->setObjectName(QStringLiteral("lbBuild"));
    lbWeb = link("lbWeb", m_model.WebAddress);
    lbMail = link("lbMail", m_model.Mail);
    connect(lbWeb, &QLabel::linkActivated, this, [this] { m_model.OpenWeb(); });
    connect(lbMail, &QLabel::linkActivated, this, [this] { m_model.OpenMail(); });

    auto* facts = new QFormLayout;
    facts->addRow(TranslateText(QStringLiteral("Version")), lbVersion);
    facts->addRow(TranslateText(QStringLiteral("Build")), lbBuild);
    facts->addRow(TranslateText(QStringLiteral("Web")), lbWeb);
    facts->addRow(TranslateText(QStringLiteral("E-mail")), lbMail);
    auto* text = new QVBoxLayout;
    text->addWidget(lbProduct);
    text->addLayout(facts);
    auto* top = new QHBoxLayout;
    top->addWidget(imgLogo, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);

    btnOk = pushButton("btnOk", "OK");
    btnHelp = pushButton("btnHelp", "Help");
    // The labels are made without a parent; putting the layouts on the dialog makes it their
    // owner, and they are destroyed with it.
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addStretch(1);
    all->addLayout(dialogButtonRow({btnOk, btnHelp}));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic, 0); });
}

} // namespace vantu

/*
 * Draws the steps panel of a wizard. ShowPage compares a page name with the ActivPages of each
 * stage and calls SetActif where the state differs, which picks the fill and the title's look and
 * asks for a repaint. FFill carries what FActif alone can't tell: not yet reached, active, or left
 * behind. The title is a child label placed by hand, so a change of its text or font must also run
 * resizeEvent.
 */
#include "batch/StateView.h"

#include <QLabel>
#include <QPainter>

namespace vantu::batch {

namespace {

constexpr int ShapeSize = 17;
constexpr int LabelTop = 4;

void setTextColor(QLabel& Label, const QColor& Color) {
    QPalette palette = Label.palette();
    palette.setColor(QPalette::WindowText, Color);
    Label.setPalette(palette);
}

} // namespace

TStage::TStage(QWidget* Parent)
    : QWidget(Parent), FLabel(new QLabel(QStringLiteral("Test"), this)) {
    FLabel->setObjectName(QStringLiteral("lbTitre"));
    FLabel->setAlignment(Qt::AlignCenter);
    FLabel->setAttribute(Qt::WA_TranslucentBackground);
    QFont font = FLabel->font();
    font.setFamily(QStringLiteral("Tahoma"));
    FLabel->setFont(font);
    applyLabel();
}

QString TStage::Titre() const {
    return FLabel->text();
}

void TStage::SetTitre(const QString& Text) {
    FLabel->setText(Text);
    updateGeometry();
    // The new text can change the label's width without resizing the stage, so the label is
    // centred again by a direct call; the handler ignores its argument.
    resizeEvent(nullptr);
}

// A colour setter moves the fill along when the fill shows the old colour.
void TStage::SetActifColor(const QColor& Value) {
    if (FFill == FActifColor)
        FFill = Value;
    FActifColor = Value;
    update();
}

void TStage::SetInactifColor(const QColor& Value) {
    if (FFill == FInactifColor)
        FFill = Value;
    FInactifColor = Value;
    update();
}

void TStage::SetPasseColor(const QColor& Value) {
    if (FFill == FPasseColor)
        FFill = Value;
    FPasseColor = Value;
    update();
}

void TStage::SetActifTxtColor(const QColor& Value) {
    FActifTxtColor = Value;
    applyLabel();
}

void TStage::SetInactifTxtColor(const QColor& Value) {
    FInactifTxtColor = Value;
    applyLabel();
}

void TStage::SetLinkColor(const QColor& Value) {
    FLinkColor = Value;
    update();
}

// Switching off fills with FPasseColor, not FInactifColor, so a call with false on a stage not yet
// reached would mark it as left.
void TStage::SetActif(bool Value) {
    FActif = Value;
    FFill = Value ? FActifColor : FPasseColor;
    applyLabel();
    update();
}

// BoldTxt is read only here, so a change to it shows at the next SetActif or text colour change.
void TStage::applyLabel() {
    setTextColor(*FLabel, FActif ? FActifTxtColor : FInactifTxtColor);
    QFont font = FLabel->font();
    font.setBold(FActif && BoldTxt);
    FLabel->setFont(font);
    FLabel->adjustSize();
    resizeEvent(nullptr);
}

QSize TStage::sizeHint() const {
    const QSize label = FLabel->sizeHint();
    // A label 60 wide and 13 high gives 68 by 50, as 4 + 13 + 4 + 17 + 8 is only 46; one 20 high
    // gives 53.
    return {std::max(label.width(), ShapeSize) + 8,
            std::max(50, LabelTop + label.height() + 4 + ShapeSize + 8)};
}

QRect TStage::shapeRect() const {
    const int top = LabelTop + FLabel->sizeHint().height() + 4;
    return {(width() - ShapeSize) / 2, top, ShapeSize, ShapeSize};
}

void TStage::resizeEvent(QResizeEvent*) {
    const QSize label = FLabel->sizeHint();
    FLabel->setGeometry((width() - label.width()) / 2, LabelTop, label.width(), label.height());
}

void TStage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect shape = shapeRect();
    const int x = width() / 2;
    painter.setPen(FLinkColor);
    // The line goes first, so that the filled shape covers the part behind it.
    switch (StageType) {
    case stBeg:
        painter.drawLine(x, shape.top(), x, height());
        break;
    case stEnd:
        painter.drawLine(x, 0, x, shape.bottom());
        break;
    case stNorm:
        painter.drawLine(x, 0, x, height());
        break;
    }
    painter.setBrush(FFill);
    switch (ShapeType) {
    case TStageShape::Rectangle:
    case TStageShape::Square:
        painter.drawRect(shape);
        break;
    case TStageShape::RoundRect:
    case TStageShape::RoundSquare:
        painter.drawRoundedRect(shape, 4, 4);
        break;
    case TStageShape::Ellipse:
    case TStageShape::Circle:
        painter.drawEllipse(shape);
        break;
    }
}

TLinkStage::TLinkStage(QWidget* Parent) : QWidget(Parent) {
    setMinimumHeight(20);
}

void TLinkStage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(LinkColor);
    // By default the trunk comes down from the top edge to HorzTop and the branches go on to the
    // bottom; BranchTop turns this over.
    const int branchEnd = BranchTop ? 0 : height() - 1;
    const int trunkEnd = BranchTop ? height() - 1 : 0;
    if (!NoBranchTop)
        painter.drawLine(width() / 2, trunkEnd, width() / 2, HorzTop);
    const int left = CentredBranches ? width() / 2 : 4;
    // Three branches at the default offset of 25 stand at x 4, 29 and 54.
    for (int a = 0; a < BranchCount; ++a)
        painter.drawLine(left + a * BranchOffset, HorzTop, left + a * BranchOffset, branchEnd);
    painter.drawLine(left, HorzTop, left + (BranchCount - 1) * BranchOffset, HorzTop);
}

TStateView::TStateView(QWidget* Parent) : QWidget(Parent) {
    setAutoFillBackground(true);
}

QList<TStage*> TStateView::Stages() const {
    return findChildren<TStage*>();
}

void TStateView::ShowPage(const QString& PageName) {
    // A stage whose state stays the same isn't touched, so one not yet reached keeps its inactive
    // fill.
    for (TStage* stage : Stages()) {
        const bool listed = stage->ActivPages.contains(PageName);
        if (stage->Actif() && !listed)
            stage->SetActif(false);
        else if (!stage->Actif() && listed)
            stage->SetActif(true);
    }
}

void TStateView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
}

} // namespace vantu::batch

/*
 * Shows a label sheet on which the operator picks the first position to print. The model works out
 * the geometry, the paint box passes painting and clicks to the dialog, and the spin edit holds
 * the chosen number. A click only writes its position into the spin edit; the edit's change
 * handler then updates the model and repaints, so clicked and typed numbers take the same path.
 */
#include "vantu/automation/RChooseLabel.h"

#include "common/controls/SpinPub.h"
#include "common/zUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantu {

namespace {

// The paint box of the form: 352 × 393 pixels.
constexpr QSize PaintBoxSize(352, 393);
// The remark lists the same three bytes with blue first, while QColor takes red first.
const QColor BoxColor(0xFF, 0xFF, 0xE1); // $E1FFFF
const QColor SheetColor(0xC0, 0xC0, 0xC0);

} // namespace

TLabelPaintBox::TLabelPaintBox(TChooseLabelDlg& Dialog) : m_dialog(Dialog) {
    setObjectName(QStringLiteral("pbView"));
    setFixedSize(PaintBoxSize);
}

void TLabelPaintBox::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    m_dialog.pbViewPaint(canvas);
}

void TLabelPaintBox::mousePressEvent(QMouseEvent* event) {
    // The choice falls on the press, not the release. Widget coordinates can go straight to the
    // model, because the box is fixed at the size the model was built with.
    m_dialog.pbViewMouseUp(event->position().toPoint());
}

TChooseLabelDlg::TChooseLabelDlg(const TPaoFormatInfo& Format, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_format(Format) {
    setObjectName(QStringLiteral("ChooseLabelDlg"));
    setWindowTitle(TranslateText(QStringLiteral("Stating Label")));
    setFont(QFont(QStringLiteral("Tahoma"), font().pointSize()));

    // The widgets are created without a parent; the dialog adopts them when their layouts are
    // added to its own layout, and deletes them with itself.
    lbClick = new QLabel(TranslateText(QStringLiteral("Click to Select Stating Label")));
    lbClick->setObjectName(QStringLiteral("lbClick"));
    pbView = new TLabelPaintBox(*this);
    lbStart = new QLabel(TranslateText(QStringLiteral("Starting Label")));
    lbStart->setObjectName(QStringLiteral("lbStart"));
    spStartLab = new TSpinPub;
    spStartLab->setObjectName(QStringLiteral("spStartLab"));
    // The edit lays its parts out itself; the layouts keep its size.
    spStartLab->setEditSize(60);
    spStartLab->setMinimumSize(spStartLab->size());
    spStartLab->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lbStart->setBuddy(spStartLab);
    btPrint = new QPushButton(TranslateText(QStringLiteral("Print")));
    btPrint->setObjectName(QStringLiteral("btPrint"));
    btPrint->setDefault(true);
    btCancel = new QPushButton(TranslateText(QStringLiteral("Cancel")));
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btPrint, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* start = new QHBoxLayout;
    start->addStretch();
    start->addWidget(lbStart);
    start->addWidget(spStartLab);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btPrint);
    buttons->addWidget(btCancel);
    auto* form = new QVBoxLayout(this);
    form->addWidget(lbClick);
    form->addWidget(pbView, 0, Qt::AlignHCenter);
    form->addLayout(start);
    form->addLayout(buttons);
    form->setSizeConstraint(QLayout::SetFixedSize);

    // The model must exist before the handlers and the value are set, as the handler uses it and
    // the upper limit comes from it.
    m_model = std::make_unique<TChooseLabelModel>(m_format, PaintBoxSize);
    SpinPubCore& spin = spStartLab->core();
    spin.setSpinMode(smNone);
    spin.setValueType(vtInt);
    spin.setIncrement(1);
    spin.setMinValue(1);
    spin.setMaxValue(m_model->MaxStart());
    spin.OnChangeAll = [this](SpinPubCore&, double& Value, int32_t&) {
        m_model->SetStart(spinRound(Value));
        pbView->update();
    };
    // Typing in the edit runs the same handler, so the sheet follows each kind of change.
    spin.OnEdChange = spin.OnChangeAll;
    // Set last, with limits and handlers in place, so that a change it reports reaches the model.
    spin.setIntValue(m_model->InitialStart());
}

// The spin edit commits its value when it loses the focus, which may come while the form goes.
TChooseLabelDlg::~TChooseLabelDlg() {
    // The model is a member and is destroyed before the base class deletes the child widgets; a
    // value committed in between would reach a model that is gone.
    spStartLab->core().OnChangeAll = nullptr;
    spStartLab->core().OnEdChange = nullptr;
}

void TChooseLabelDlg::pbViewMouseUp(QPoint Point) {
    const int chosen = m_model->ViewAt(Point);
    // Zero means the click hit no label, and the number stays as it was.
    if (chosen > 0)
        spStartLab->setIntValue(chosen);
}

void TChooseLabelDlg::pbViewPaint(QPainter& Canvas) {
    Canvas.setPen(Qt::black);
    Canvas.setBrush(BoxColor);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so 351 × 392
    // fills the box of 352 × 393.
    Canvas.drawRect(QRect(QPoint(0, 0), PaintBoxSize - QSize(1, 1)));
    Canvas.setBrush(SheetColor);
    Canvas.drawRect(m_model->SheetRect);
    const QFontMetrics metrics(Canvas.font());
    for (const TLabelView& view : m_model->Views) {
        // With start 4, labels 1 to 3 are hatched in red and let the grey sheet show through; the
        // others are white.
        Canvas.setBrush(view.Skipped ? QBrush(Qt::red, Qt::BDiagPattern) : QBrush(Qt::white));
        const QRect rect(view.X, view.Y, view.Width, view.Height);
        // The corner size is the whole ellipse; Qt takes its radii.
        Canvas.drawRoundedRect(rect, view.CornerWidth / 2.0, view.CornerHeight / 2.0);
        // A number is drawn only if more than 4 pixels remain in both directions; on smaller
        // labels it is left out, though they can still be clicked.
        const QSize caption = metrics.size(Qt::TextSingleLine, view.Caption);
        if (caption.width() + 4 < view.Width && caption.height() + 4 < view.Height)
            Canvas.drawText(rect, Qt::AlignCenter, view.Caption);
    }
}

bool ChooseStartLabel(const TPaoFormatInfo& Format, int32_t& Start) {
    TChooseLabelDlg dialog(Format);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written only after acceptance; on cancel the caller's value is untouched.
    Start = dialog.spStartLab->IntValue();
    return true;
}

} // namespace vantu

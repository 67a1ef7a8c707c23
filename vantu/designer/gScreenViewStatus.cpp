// The view's cursors, status texts and in-place barcode editors.
#include "vantu/designer/gScreenView.h"

#include "common/zConvert.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/text/DelphiFormat.h"
#include "vantu/designer/gDocument.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBarCodeData.h"

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>

namespace vantu::designer {

using document::designerValues;
using document::RoundEven;
using document::TDoubleRect;

void TScreenView::SetWindowCursor(int32_t Id) {
    WindowCursor = Id;
    Host->SetWindowCursor(DesignerCursor(Id));
}

// Tests run in order of priority and the first that applies returns: rulers, active tool, barcode
// text, selection grips, guide lines, then the object under the pointer. X and Y are document
// coordinates; P is the same point in window pixels, which the ruler and barcode tests need.
void TScreenView::UpdateCursor(double X, double Y) {
    const QPoint P = DocToWindow({X, Y});
    // The rulers lie along the left and top window edges, so one small window coordinate is
    // enough, wherever the view is scrolled.
    if (designerValues().RuleShow && (P.x() < RulerSize || P.y() < RulerSize)) {
        SetWindowCursor(crArrow);
        return;
    }
    switch (Tool) {
    case vtText:
        SetWindowCursor(crText);
        return;
    case vtCreate:
        SetWindowCursor(crCross);
        return;
    case vtDragText:
    case vtDragTextCopy:
        // A text drag sets the screen cursor and leaves the window cursor alone; the caret is
        // placed again on each call so that it follows the pointer.
        SetScreenCursor(Tool == vtDragText ? crDragText : crDragTextPlus);
        ListManager->PlaceCaret(X, Y);
        return;
    case vtNone:
    case vtSelect:
        break;
    // The remaining tools keep whatever cursor is already shown.
    default:
        return;
    }
    const int32_t Index = HitObject(X, Y);
    // A hit object is asked about its own barcode text; with no hit, the whole list is searched
    // instead.
    const bool OnBarcodeText = Index >= 0 ? ListManager->IsOverBarcode(Index, P.x(), P.y())
                                          : ListManager->FindBarcodeAt(P.x(), P.y());
    // This branch and the next act on the change alone, so entering or leaving barcode text
    // repaints once. While the pointer stays where it is, neither matches and the tests below
    // choose the cursor.
    if (OnBarcodeText && !BarcodeHover) {
        BarcodeHover = true;
        // Kept for BeginInlineBarcodeEdit, which opens its editor on this index.
        HoverBarcode = ListManager->BarcodeEditIndex();
        repaint();
        SetWindowCursor(crVBeam);
        SetScreenCursor(crVBeam);
        return;
    }
    if (!OnBarcodeText && BarcodeHover) {
        BarcodeHover = false;
        repaint();
        SetWindowCursor(crArrow);
        SetScreenCursor(crArrow);
        return;
    }
    // In a view turned by a quarter, horizontal and vertical trade places, so the resize cursors
    // are swapped in pairs: grip 2 shows crSizeNS at 0 degrees and crSizeWE at 90.
    const bool Upright = ViewAngle == 0 || ViewAngle == 180;
    const uint8_t Handle = HitGrip(X, Y);
    // Values outside 1 to 6 count as no grip and fall through. Grip 6 has no case of its own and
    // takes the move cursor from the default branch.
    if (Handle >= 1 && Handle <= 6) {
        int32_t Cursor = crArrowMove;
        if (designerValues().PictureTruncateMode) {
            Cursor = crTruncate;
        } else {
            switch (Handle) {
            case 1:
                Cursor = Upright ? crSizeNESW : crSizeNWSE;
                break;
            case 2:
                Cursor = Upright ? crSizeNS : crSizeWE;
                break;
            case 3:
                Cursor = Upright ? crSizeWE : crSizeNS;
                break;
            case 4:
                Cursor = Upright ? crSizeNWSE : crSizeNESW;
                break;
            case 5:
                Cursor = Upright ? crVBeam : crHBeam;
                break;
            default:
                Cursor = crArrowMove;
                break;
            }
        }
        SetWindowCursor(Cursor);
        SetScreenCursor(Cursor);
        // The result is dropped here, because the cursor of a grip outranks that of a guide line.
        ListManager->GuideLineHitTest(X, Y);
        return;
    }
    // Over empty ground the screen cursor goes back to the default, and the guide line result
    // picks the window cursor: 2 gives crSizeNS and 3 gives crSizeWE while the view is upright.
    if (Index < 0) {
        SetScreenCursor(crDefault);
        switch (ListManager->GuideLineHitTest(X, Y)) {
        case 2:
            SetWindowCursor(Upright ? crSizeNS : crSizeWE);
            break;
        case 3:
            SetWindowCursor(Upright ? crSizeWE : crSizeNS);
            break;
        default:
            SetWindowCursor(crArrow);
            break;
        }
        return;
    }
    const int32_t Cursor = ListManager->GetTextCursor(X, Y, ViewAngle, Index);
    SetWindowCursor(Cursor);
    SetScreenCursor(Cursor);
    ListManager->GuideLineHitTest(X, Y);
}

// UnitFactor is the number of view units in one displayed unit, and unitText divides by it. At 96
// pixels per inch, code 2 gives 96 / 2.5399 = 37.797, so a length of 378 reads "10.00 cm". Smaller
// units get fewer decimals: three for inches, one for millimetres.
void TScreenView::updateUnits() {
    UnitCode = static_cast<uint8_t>(GetMetricsUnits());
    const double Ppi = ScreenPixelsPerInch();
    switch (UnitCode) {
    case 0:
        UnitFactor = Ppi;
        m_unitDecimals = 3;
        m_unitSuffix = QStringLiteral(" in");
        break;
    case 1:
        // Tenths of an inch: 9.6 view units at 96 pixels per inch, shown as a bare number.
        UnitFactor = Ppi / 10;
        m_unitDecimals = 2;
        m_unitSuffix.clear();
        break;
    case 2:
        UnitFactor = Ppi / 2.5399;
        m_unitDecimals = 2;
        m_unitSuffix = QStringLiteral(" cm");
        break;
    case 3:
        UnitFactor = Ppi / 25.399;
        m_unitDecimals = 1;
        m_unitSuffix = QStringLiteral(" mm");
        break;
    default:
        UnitFactor = 1.0;
        m_unitDecimals = 2;
        m_unitSuffix.clear();
        break;
    }
}

// Uses the factor and decimals left by the last updateUnits call, so that call has to come first.
// The suffix is left to the caller, which lets a pair such as "2.00 x 3.00 cm" carry it once.
QString TScreenView::unitText(double Value) const {
    return FloatToStrF(Value / UnitFactor, TFloatFormat::ffFixed, 15, m_unitDecimals);
}

// Rebuilds the eight texts from blank on each call, so a slot with nothing to say is cleared
// instead of keeping an old text. Slot 0 is the pointer position, 1 the hint, 2 and 3 the position
// and size of a rectangle, 4 the format size, 5 and 6 the document state, 7 the barcode standard.
// An inactive host or disabled drawing leaves the previous texts in place.
void TScreenView::UpdateStatus(double X, double Y) {
    if (!DrawingEnabled || !Host->IsActive())
        return;
    QStringList Texts;
    for (int i = 0; i < 8; ++i)
        Texts.append(QString());
    updateUnits();
    // The edges are rounded before they are subtracted, so the size shown agrees with the rounded
    // edges: Left 10.4 and Right 20.6 become 10 and 21, a width of 11 and not 10.2.
    auto place = [&](double Left, double Top, double Right, double Bottom) {
        const int32_t L = RoundEven(Left), T = RoundEven(Top);
        const int32_t R = RoundEven(Right), B = RoundEven(Bottom);
        Texts[2] = unitText(L) + QStringLiteral(" ; ") + unitText(T) + m_unitSuffix;
        Texts[3] = unitText(R - L) + QStringLiteral(" x ") + unitText(B - T) + m_unitSuffix;
    };
    TGlyph_Ge* New = ListManager->NewGlyph();
    // The first match wins: a rubber band, an object being drawn, then the selection. The pointer
    // position in slot 0 is filled when none of them exists, so it never appears together with
    // slots 2 and 3.
    if (RubberBandShown) {
        TDoublePoint A = WindowToDoc(RubberBand.topLeft());
        TDoublePoint B = WindowToDoc(RubberBand.bottomRight());
        // In a turned view the window's top left need not be the document's top left; ordering the
        // corners keeps width and height from going negative.
        document::OrderDoubleCorners(A, B);
        place(A.X, A.Y, B.X, B.Y);
    } else if (Tracking && New) {
        const double Left = New->GetXOrigin(), Top = New->GetYOrigin();
        place(Left, Top, Left + New->GetWidth(), Top + New->GetHeight());
    } else if (GetSelectionCount()) {
        TDoubleRect R;
        ListManager->GetSelectionBounds(R);
        place(R.Left, R.Top, R.Right, R.Bottom);
    } else {
        Texts[0] = unitText(X) + QStringLiteral(" ; ") + unitText(Y) + m_unitSuffix;
    }
    const QString Create = TranslateText(QStringLiteral("Create a Glyph"));
    Texts[1] = ListManager->GetCount()
                   ? TranslateText(QStringLiteral("Select or")) + QStringLiteral(" ") + Create
                   : Create;
    if (Format)
        Texts[4] = unitText(Format->Width) + QStringLiteral(" x ") + unitText(Format->Height) +
                   m_unitSuffix;
    // Without a document the state is 0, which leaves slots 5 and 6 blank.
    const uint8_t State = Document ? Document->GetState() : 0;
    // The file attribute is looked up just for documents that are not new, so "New" hides "Read
    // Only".
    if (State & dsNew)
        Texts[5] = TranslateText(QStringLiteral("New"));
    else if (Document && document::TDocDataProperties::HasFileAttribute(Document->FileName(), 1))
        Texts[5] = TranslateText(QStringLiteral("Read Only"));
    if (State & dsModified)
        Texts[6] = TranslateText(QStringLiteral("Modified"));
    // The EAN standard of the selected linear barcodes; "-" when several name one.
    for (int32_t i = 0; i < GetSelectionCount(); ++i) {
        // The cast gives null for objects that hold other data, and those are skipped.
        auto* Barcode =
            dynamic_cast<document::TBarCodeData*>(ListManager->GetSelected(i)->GetData());
        if (!Barcode)
            continue;
        QString Name;
        switch (Barcode->BarcodeType) {
        case bc_EAN13:
            Name = QStringLiteral("EAN13");
            break;
        case bc_EAN128:
            Name = QStringLiteral("EAN 128");
            break;
        case bc_UPCE:
            Name = QStringLiteral("UPCE");
            break;
        case bc_UPCA:
            Name = QStringLiteral("UPCA");
            break;
        case bc_EAN8:
            Name = QStringLiteral("EAN8");
            break;
        case bc_ITF14:
            Name = QStringLiteral("ITF-14");
            break;
        default:
            break;
        }
        if (Name.isEmpty())
            continue;
        // The test is whether a name is already there, not whether it differs, so two EAN13
        // barcodes also give "-". Types without a name were skipped above and do not count.
        Texts[7] = Texts[7].isEmpty() ? Name : QStringLiteral("-");
    }
    StatusTexts = Texts;
    Host->ShowDesignStatus(Texts);
}

// ---- in-place barcode editors ----

void TScreenView::BeginInlineBarcodeEdit() {
    // -1 means that no barcode text has been hovered. Otherwise the list supplies position, type,
    // kind and text for the index, and the kind decides between the one-line editor and the memo.
    // Both are created on first use, then hidden and reused.
    if (HoverBarcode == -1)
        return;
    EditedBarcode = HoverBarcode;
    QPoint Position;
    uint8_t BarcodeType = 0, ObjectKind = 0;
    QString Text;
    ListManager->GetBarcodeEditInfo(EditedBarcode, Position, BarcodeType, ObjectKind, Text);
    EditedBarcodeKind = ObjectKind;
    const QPoint P = DocToWindow({double(Position.x()), double(Position.y())});
    QWidget* Window = Host->DrawingControl();
    // Captures the view and is stored in the editors, so the view must live as long as they can
    // report keys.
    auto keys = [this](int& Key, Qt::KeyboardModifiers Modifiers) {
        Host->BarcodeEditorKeyDown(Key, Modifiers);
    };
    if (ObjectKind == document::gkBarcode) {
        if (!BarcodeEdit) {
            BarcodeEdit = new TBCEdit(Window);
            BarcodeEdit->hide();
            QFont Font = BarcodeEdit->font();
            Font.setPointSize(18);
            BarcodeEdit->setFont(Font);
            QPalette Colours = BarcodeEdit->palette();
            Colours.setColor(QPalette::Window, QColor(0xB8, 0xFA, 0xB8));
            BarcodeEdit->setPalette(Colours);
            BarcodeEdit->OnKeyDown = keys;
            // Refits the field as its text changes, but stays idle while the kind being edited is
            // a 2D one.
            BarcodeEdit->OnChange = [this] {
                if (EditedBarcodeKind == document::gkBarcode && BarcodeEdit)
                    BarcodeEdit->FitToText();
            };
        }
        // The width of 1 is provisional: FitToText sets the real one once the text is in. Moving
        // up 12 centres the 25 pixel height on the barcode's position.
        BarcodeEdit->setGeometry(P.x() - 4, P.y() - 12, 1, 25);
        BarcodeEdit->BCType = static_cast<TBarcodeEnum>(BarcodeType);
        BarcodeEdit->SetText(Text);
        BarcodeEdit->FitToText();
        BarcodeEdit->show();
        BarcodeEdit->Edit()->setFocus();
        BarcodeEdit->SetSelStart(0);
    } else if (ObjectKind == document::gkBarcode2D) {
        if (!BarcodeMemo) {
            BarcodeMemo = new TBCMemo(Window);
            BarcodeMemo->hide();
            BarcodeMemo->OnKeyDown = keys;
        }
        // Half of 100 is taken off both coordinates to centre the memo on the barcode's position.
        BarcodeMemo->setGeometry(P.x() - 50, P.y() - 50, 100, 100);
        BarcodeMemo->SetText(Text);
        BarcodeMemo->show();
        BarcodeMemo->Memo()->setFocus();
    } else {
        // Other kinds open nothing and leave the host out of editing mode. EditedBarcodeKind is
        // already set by now, so EndInlineBarcodeEdit matches neither editor and returns false.
        return;
    }
    Host->SetBarcodeEditing(true);
    SetWindowCursor(crVBeam);
}

// Hides the open editor, reads its text and hands it to the list under the index stored at the
// start. True means the list took the text and the view was redrawn; false means no editor matched
// or the list refused the text.
bool TScreenView::EndInlineBarcodeEdit() {
    QString Text;
    if (EditedBarcodeKind == document::gkBarcode && BarcodeEdit) {
        BarcodeEdit->hide();
        Text = BarcodeEdit->Text();
        // One leading space is dropped and no more: two spaces before "12" leave one.
        if (Text.startsWith(u' '))
            Text.remove(0, 1);
    } else if (EditedBarcodeKind == document::gkBarcode2D && BarcodeMemo) {
        BarcodeMemo->hide();
        Text = BarcodeMemo->Text();
    } else {
        return false;
    }
    // Comes before the data is stored, so the host leaves editing mode even when the list refuses
    // the text.
    Host->SetBarcodeEditing(false);
    if (!ListManager->SetBarcodeData(Text, EditedBarcode))
        return false;
    RedrawAll();
    return true;
}

// Picks the editor by the same test as EndInlineBarcodeEdit. Key is passed by reference, so the
// editor can change it for the caller.
void TScreenView::ForwardEditorKey(uint16_t& Key, uint8_t Shift) {
    if (EditedBarcodeKind == document::gkBarcode && BarcodeEdit)
        BarcodeEdit->ProcessKey(Key, Shift);
    else if (EditedBarcodeKind == document::gkBarcode2D && BarcodeMemo)
        BarcodeMemo->ProcessKey(Key, Shift);
}

} // namespace vantu::designer

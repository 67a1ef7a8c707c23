// The attribute entry of a change made elsewhere, and the picture commands: brightness,
// contrast, colour reduction, reload from the file, copy and cropping mode.
#include "vantu/designer/gDirectCmd.h"

#include "platform/path/Path.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gColorReduction.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gBuffer.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

namespace vantu::designer {

// ---- attributes ----

bool TChangeAttributCmd::Finish() {
    // The records hold the attributes as they stand at this call. Without any there is nothing to
    // undo, so the selection is not marked and the command is not applied.
    Document()->CreateMementos(BeforeRecords(), document::mkAttributes);
    if (BeforeRecords().Count() == 0)
        return false;
    Document()->SetSelectionModified(true);
    Apply();
    return true;
}

void TChangeAttributCmd::Undo() {
    // The after records are made from the selection, hence reselect first. They are taken at the
    // first Undo, while the objects still carry the change, and later Undos reuse them.
    reselect();
    if (!m_afterTaken) {
        Document()->CreateMementos(AfterRecords(), document::mkAttributes);
        m_afterTaken = true;
    }
    TDirectCmd::Undo();
}

void TChangeAttributCmd::Redo() {
    // No records are taken here, since the Undo that precedes a Redo has filled AfterRecords.
    TDirectCmd::Redo();
}

// ---- pictures ----

document::TBitmapData* TImageManipulation::GetPicture() const {
    TZList<TGlyphData_Ge> Selection;
    Document()->GetSelection(Selection);
    return Selection.Count() > 0 ? dynamic_cast<document::TBitmapData*>(Selection.Items(0))
                                 : nullptr;
}

document::TBitmapData* TImageManipulation::beginChange() {
    // The records are taken here, before the picture changes, so Finish takes none. On a null
    // return the caller stops without calling Finish.
    Document()->CreateMementos(BeforeRecords(), document::mkAttributes);
    document::TBitmapData* Picture = GetPicture();
    if (!Picture || Picture->Locked)
        return nullptr;
    m_before = {Picture->NbPixel, Picture->DitherMethod};
    return Picture;
}

void TImageManipulation::Finish() {
    ChildWindow()->ReloadView();
    Document()->SetSelectionModified(true);
    Apply();
}

// The attribute records give the picture back; the count and method of its last reduction,
// which they leave alone, come back from the command.
void TImageManipulation::Undo() {
    reselect();
    // The count and method are read before the base Undo runs, for Redo to write back; the flag
    // keeps the first reading.
    if (!m_reductionAfterTaken) {
        if (const document::TBitmapData* Picture = GetPicture())
            m_after = {Picture->NbPixel, Picture->DitherMethod};
        m_reductionAfterTaken = true;
    }
    TChangeAttributCmd::Undo();
    if (document::TBitmapData* Picture = GetPicture()) {
        Picture->NbPixel = m_before.Colors;
        Picture->DitherMethod = m_before.Dither;
    }
}

void TImageManipulation::Redo() {
    reselect();
    TChangeAttributCmd::Redo();
    if (document::TBitmapData* Picture = GetPicture()) {
        Picture->NbPixel = m_after.Colors;
        Picture->DitherMethod = m_after.Dither;
    }
}

bool TImgRestore::Run() {
    document::TBitmapData* Picture = beginChange();
    // Without its file there is nothing to reload: nothing changes, nothing is recorded.
    if (!Picture ||
        !QFileInfo(resolveCaseInsensitive(fromStoredPath(Picture->PathFileName))).isFile())
        return false;
    Picture->ReloadPicture();
    Finish();
    return true;
}

bool TImgStepCmd::Run() {
    document::TBitmapData* Picture = beginChange();
    if (!Picture)
        return false;
    // Value refers to the field itself, so the assignment below changes the picture. A step past
    // the limit is refused, not clamped: brightness 250 with a step of 10 gives 260, above 255,
    // and stays 250.
    int32_t& Value = m_contrast ? Picture->ContrastPercent : Picture->BrightnessValue;
    const int32_t Limit = m_contrast ? 100 : 255;
    const int32_t Next = Value + m_step;
    if (Next < -Limit || Next > Limit)
        return false;
    Value = Next;
    Picture->PictureChanged = true;
    Document()->RefreshGlyphData(Picture);
    Finish();
    return true;
}

bool TImgConvertColor::Run() {
    document::TBitmapData* Picture = beginChange();
    if (!Picture || Picture->IsMetaFile || Picture->Bitmap.IsEmpty())
        return false;
    int32_t Colors = Picture->NbPixel;
    int32_t Dither = Picture->DitherMethod;
    // The dialog starts from the picture's last count and method. A count of -1 ends the command
    // with the bitmap untouched, and a window without a dialog handler gives the same answer.
    if (const auto& Dialog = ChildWindow()->Mediator->OnColorsDialog)
        Dialog(Colors, Dither);
    else
        Colors = -1;
    Picture->NbPixel = Colors;
    Picture->DitherMethod = Dither;
    if (Colors == -1)
        return false;
    // The pixels held now are reduced and replaced, so a second reduction starts from the result
    // of the first.
    Picture->Bitmap.Image() = ReduceColors(Picture->Bitmap.Image(), Colors, Dither);
    Picture->PictureChanged = true;
    Document()->RefreshGlyphData(Picture);
    Finish();
    return true;
}

bool TImgCopyTo::Run() {
    // Copying changes nothing in the document, so Run answers false even when an image reached the
    // clipboard.
    const document::TBuffer* Shown = view()->GetSelectedPicture();
    if (Shown && !Shown->Image().isNull())
        QGuiApplication::clipboard()->setImage(
            Shown->Image().convertToFormat(QImage::Format_RGB888));
    return false;
}

bool TImgTruncate::Run() {
    // The mode belongs to the designer values, not to the picture, and takes no part in undo.
    bool& Mode = document::designerValues().PictureTruncateMode;
    Mode = !Mode;
    return false;
}

} // namespace vantu::designer

// The picture tools of the creation command: a picture file the picture loader reads, or a
// scan from the acquisition library.
#include "vantu/designer/gMouseCmd.h"

#include "common/DynamicIntFactory.h"
#include "common/ITwain_It.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/ui/MessageService.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gKClipBoard.h"

#include <QApplication>

namespace vantu::designer {

namespace {

void unsupportedPicture(const QString& FileName) {
    messages().messageBox(
        TranslateText(QStringLiteral("The specified file \"")) + FileName +
            TranslateText(QStringLiteral("\" cannot be identified as a supported type.")),
        QString(), mtError, mbOK);
}

} // namespace

// Stretches the picture to Width x Height, the box drawn by the user. The object must already hold
// the size of the loaded picture, since the factors are measured against it: a 200 x 100 picture
// in a 100 x 80 box gets 0.5 and 0.8. A box with either side at 4 or less leaves the picture as it
// is.
void TCreateObjectCmd::fitPicture(double Width, double Height) {
    auto* Picture = dynamic_cast<document::TBitmapData*>(CreatedData);
    if (!Picture || Width <= 4 || Height <= 4)
        return;
    // The factors come before the new size is stored, or they would all be 1. A zero side takes
    // 1.0 instead of being divided by.
    const double ScaleX = Picture->Width != 0 ? Width / Picture->Width : 1.0;
    const double ScaleY = Picture->Height != 0 ? Height / Picture->Height : 1.0;
    Picture->Width = Width;
    Picture->Height = Height;
    Picture->Proportional = false;
    Picture->SetStretchCoeffs({ScaleX, ScaleY});
}

bool TCreateObjectCmd::pictureFromFile() {
    const QString FileName =
        messages().openFileName(QString(), GetImagesDirectory(), document::PictureFileFilter());
    if (FileName.isEmpty())
        return false;
    if (!document::IsReadablePictureFile(FileName)) {
        unsupportedPicture(FileName);
        return false;
    }
    // The drawn box is read before the picture is set, so that fitPicture still gets it if
    // SetImageFile changes the object's size.
    const double Width = CreatedData->Width, Height = CreatedData->Height;
    Document()->SetImageFile(CreatedData, FileName);
    fitPicture(Width, Height);
    return true;
}

// Each step runs only if the one before it succeeded, and there is no early return, so
// ReleaseScanner is reached whichever step fails. Done turns true only once the scan is saved and
// set in the object.
bool TCreateObjectCmd::pictureFromScanner() {
    TChildMediator& Mediator = *child()->Mediator;
    ComPtr<ITwain_It> Twain;
    Mediator.GetScanner(Twain);
    // No acquisition library or no ready source: there is no picture to make.
    bool Done = false;
    if (Twain && Twain->IsSourceReady() == 1) {
        QWidget* Main = QApplication::activeWindow();
        const WId Parent = Main ? Main->winId() : 0;
        if (Twain->OpenSource(Parent) == 1) {
            // Below zero is a failure and is reported, zero ends without a message, above zero is
            // an image that has to be freed.
            const intptr_t Image = Twain->AcquireImage(Parent, 0);
            if (Image < 0)
                messages().messageBox(
                    QStringLiteral("Unable to acquire image, please check device connection."),
                    QStringLiteral("TWAIN error"), mtWarning, mbOK);
            else if (Image > 0) {
                const QString FileName = GetNewImageFileNameIn(GetImagesDirectory());
                if (Twain->SaveImage(FileName, QStringLiteral("bmp"), Twain->GetDib(Image), 0,
                                     Parent, 0) == 1) {
                    if (document::TKCLipboard* Clipboard = document::DesignerClipboard())
                        Clipboard->AddTempFile(FileName);
                    const double Width = CreatedData->Width, Height = CreatedData->Height;
                    Document()->SetImageFile(CreatedData, FileName);
                    fitPicture(Width, Height);
                    Done = true;
                }
                // Freed whether or not the save succeeded, and only after GetDib has been used for
                // it.
                Twain->FreeImage(Image);
            }
        }
    }
    Mediator.ReleaseScanner(Twain);
    return Done;
}

} // namespace vantu::designer

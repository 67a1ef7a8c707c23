// The mediator's file operations: saving under the document's name or another, and the
// question a modified document asks before its window closes.
#include "vantu/designer/gChildMediator.h"

#include "common/ProgramState.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "data/IData_IT.h"
#include "platform/ui/MessageService.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDirectCmd.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gMouseCmd.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/document/gDocDataProperties.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace vantu::designer {

namespace {

// Pairs of a label and a pattern, separated by bars.
const QString SaveFilter = QStringLiteral("Documents (*.dct)|*.DCT|All files (*.*)|*.*");

// A file that does not exist yet counts as writable, so new names pass. For an existing one the
// owner's write permission decides.
bool isReadOnly(const QString& FileName) {
    const QFileInfo Info(FileName);
    return Info.exists() && !(Info.permissions() & QFileDevice::WriteOwner);
}

} // namespace

// The test ignores case: "a.DCT" stays as it is, "a" becomes "a.dct" and "a.txt" becomes
// "a.txt.dct".
QString TChildMediator::WithDocumentExtension(const QString& FileName) {
    return FileName.endsWith(QStringLiteral(".dct"), Qt::CaseInsensitive)
               ? FileName
               : FileName + QStringLiteral(".dct");
}

// Asks for a file name and returns it with its extension. An empty result means the user cancelled
// or chose a read-only file, and callers must then give up the save.
QString TChildMediator::askSaveName(const QString& Initial) {
    // The dialog opens in the documents folder, which a fresh data root lacks.
    const QString Folder = GetDocumentsDirectory();
    MakeFolderOrWarn(Folder);
    // Only the file name of Initial is kept; its folder is replaced by the documents folder.
    const QString Start = QDir(Folder).filePath(QFileInfo(Initial).fileName());
    QString Name = messages().saveFileName(QString(), Start, SaveFilter, QStringLiteral("dct"));
    // Has to come before the extension is added, or a cancelled dialog would yield the name
    // ".dct".
    if (Name.isEmpty())
        return QString();
    // Done before the read-only test, so that the test looks at the file that will really be
    // written.
    Name = WithDocumentExtension(Name);
    if (isReadOnly(Name)) {
        messages().messageBox(TranslateText(QStringLiteral("Deletion Error - Read Only File -")),
                              QString(), mtError, mbOK);
        return QString();
    }
    return Name;
}

// Without an IsAuthorize callback the right to save counts as given; the document's own properties
// are still checked.
bool TChildMediator::IsSaveAllowed() const {
    const TDocDataProperties& Properties = Child->Document->Properties();
    // Properties changed in their dialog are saved once, even when they forbid saving: that
    // save stores the setting itself.
    return (!IsAuthorize || IsAuthorize(rtSaveDocuments)) &&
           (Properties.AllowSave || Properties.PropertiesEdited);
}

// Writes the document, then its private fields, then applies the file attributes. True means all
// of it succeeded; a failure in the first two steps shows a message and returns false.
bool TChildMediator::SaveTo(const QString& FileName) {
    if (IsAuthorize && !IsAuthorize(rtSaveDocuments))
        return false;
    TDocument& Doc = *Child->Document;
    // Taken before the save command runs, because the private fields are carried over from the old
    // name to the new one.
    const QString OldName = Doc.FileName();
    try {
        TSaveDocCmd(Child, FileName).Apply();
    } catch (const std::exception& Error) {
        messages().messageBox(QString::fromStdString(Error.what()), QString(), mtError, mbOK);
        return false;
    }
    // The document's own variable fields follow it under its new name, before the file's
    // attributes may take away the right to write it.
    if (const ComPtr<IData_IT>& Data = programState().DataIntf;
        Data && !Data->SavePrivateField(OldName, FileName)) {
        // The document file is already written here, but its fields are not, so the document is
        // marked modified again and still counts as unsaved.
        Doc.SetState(Doc.GetState() | dsModified);
        messages().messageBox(FieldsNotWrittenText(FileName), QString(), mtError, mbOK);
        return false;
    }
    Doc.Properties().ApplyFileAttributes(FileName);
    if (Child->View)
        Child->View->RefreshStatus();
    return true;
}

QString TChildMediator::FieldsNotWrittenText(const QString& FileName) {
    return TranslateText(
               QStringLiteral("The label's own variable fields could not be written into \"%1\"."))
        .arg(FileName);
}

// Saves under the present name, or asks for one when the document is new. False also covers an
// existing document without changes, where there was nothing to write.
bool TChildMediator::Save() {
    if (!IsSaveAllowed())
        return false;
    TDocument& Doc = *Child->Document;
    // Brings the state flags up to date before they are read below.
    Doc.UpdateModifiedState();
    if (Doc.GetState() & dsNew) {
        const QString Name = askSaveName(Doc.FileName());
        return !Name.isEmpty() && SaveTo(Name);
    }
    if (!(Doc.GetState() & dsModified))
        return false;
    return SaveTo(Doc.FileName());
}

bool TChildMediator::SaveAs() {
    if (!IsSaveAllowed())
        return false;
    // No look at the new or modified flags: a document without changes can be saved under another
    // name too.
    const QString Name = askSaveName(Child->Document->FileName());
    return !Name.isEmpty() && SaveTo(Name);
}

bool TChildMediator::OpenDocument(const QString& FileName, const QString& CurrentFormatName) {
    SetMouseCommand(mcDefault);
    // Created outside the try block, so only exceptions thrown while opening are turned into
    // false.
    const std::unique_ptr<TOpenDocCmd> Command = CreateOpenDocCmd(Child, FileName);
    try {
        return Command->Open(CurrentFormatName, programState().PrinterVar);
    } catch (const std::exception&) {
        return false;
    }
}

// True lets the window close. Cancel, an abandoned file name and a failed save return false and
// keep it open, so the changes are not lost.
bool TChildMediator::CloseQuery() {
    TDocument& Doc = *Child->Document;
    Doc.UpdateModifiedState();
    if (Doc.GetState() & dsModified) {
        // Decides which buttons are offered. With Ok and Cancel only, mrYes cannot come back and
        // Ok falls through to the closing notification, just as No does.
        const bool MaySave = IsSaveAllowed();
        const QString Question = TranslateText(QStringLiteral("Save")) + QLatin1Char(' ') +
                                 QFileInfo(Doc.FileName()).fileName() + QLatin1Char(' ') +
                                 TranslateText(QStringLiteral("before close")) + QLatin1Char('?');
        // Without the right to save, Ok closes without saving.
        const int Answer = messages().messageBox(Question, QString(), mtWarning,
                                                 MaySave ? mbYesNoCancel : mbOKCancel);
        if (Answer == mrCancel)
            return false;
        if (Answer == mrYes) {
            Child->View->DeselectAll();
            Doc.DeselectAll();
            if (Doc.GetState() & dsNew) {
                const QString Name = askSaveName(Doc.FileName());
                if (Name.isEmpty() || !SaveTo(Name))
                    return false;
                // Sent only for a document that was new and has just been given a file.
                Notify(274);
            } else if (!SaveTo(Doc.FileName()))
                return false;
        }
    }
    // Reached only when the closing goes ahead, with or without a save.
    Notify(268);
    return true;
}

} // namespace vantu::designer

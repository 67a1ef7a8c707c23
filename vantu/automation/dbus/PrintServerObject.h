#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>
#include <memory>

namespace vantu {

class TPrintServer;
class TPrinterVar;

// One client's automation object on the session bus, interface
// "com.morvisystems.Vantu.PrintServer": the members of the automation object as methods. A
// property is read by its name and put by "Set" + its name, its index first; out values are
// the reply. A failure is the error "com.morvisystems.Vantu.Error" with its message. Only the
// client that created the object may call it.
class TPrintServerObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.morvisystems.Vantu.PrintServer")

public:
    // Raises when the print engine serves no session.
    TPrintServerObject(TPrinterVar& Printers, const QString& Owner, QObject* Parent = nullptr);
    ~TPrintServerObject() override;

    QString Owner() const { return m_owner; }

public slots:
    bool OpenDocument(const QString& aDocName);
    bool CloseDocument(const QString& aDocName);
    bool SmartPrint();
    QString GetPrinterPortDetail(const QString& aDeviceName);
    int IndexOfDataName(const QString& aDataName);
    void CloseAll();
    int PreviewStart();
    void PrinterSetup(int aIndex);
    QString ActiveDocument();
    void SetActiveDocument(const QString& aValue);
    QString CurrentFormat();
    int DataCount();
    int DataFilter();
    void SetDataFilter(int aValue);
    QString DataFilters(int aIndex);
    int DataFiltersCount();
    QString DataNames(int aIndex);
    QString DataValues(int aIndex);
    void SetDataValues(int aIndex, const QString& aValue);
    QString DefaultDocumentDir();
    int PrinterPort();
    void SetPrinterPort(int aValue);
    QString PrinterPorts(int aIndex);
    int PrinterPortsCount();
    int PrintMethod();
    void SetPrintMethod(int aValue);
    QString PrintOutPutFile();
    void SetPrintOutPutFile(const QString& aValue);
    QString PrintParam();
    void SetPrintParam(const QString& aValue);
    int PrintParamType();
    void SetPrintParamType(int aValue);
    bool PrintPreview();
    void SetPrintPreview(bool aValue);
    int PrintPrevMode();
    void SetPrintPrevMode(int aValue);
    int PrintQuantity();
    void SetPrintQuantity(int aValue);
    bool PrintQuantityIsDataField();
    void SetPrintQuantityIsDataField(bool aValue);
    bool PrintQuantityIsLimited();
    void SetPrintQuantityIsLimited(bool aValue);
    QString GetDataValue(const QString& aDataName);
    bool SetDataValue(const QString& aDataName, const QString& aValue);
    QString CurrentPrinter();
    QString OpenDocuments(int aIndex);
    int OpenDocumentsCount();
    int PreviewMode();
    void SetPreviewMode(int aValue);
    QString WorkDir();
    int DataIndex();
    void SetDataIndex(int aValue);
    QString DataIndexs(int aIndex);
    int DataIndexCount();
    bool Print(const QString& aDest, int aQuantity, const QString& aOutPutFile);
    int InputFormMode();
    void SetInputFormMode(int aValue);
    bool UseInputForm();
    void SetUseInputForm(bool aValue);
    void DefaultReset();
    int GetVersion();
    bool IsService();
    void SetIsService(bool aValue);
    int ServiceError();
    void PreviewStop();
    bool PreviewNext();
    bool PreviewPrev();
    void PreviewFileName(const QString& aFileName);
    void PreviewZoom(int aZoom);
    void BeginDataSession(int aIndex);
    void EndDataSession();
    bool SendFileToPrinter(const QString& aFileName);
    void StartBufferFile(const QString& aFileName);
    void StopBufferFile();
    void OpenForm(const QString& aFileName);
    void SetEncodeTracks(bool aValue);
    void SetPrintVerso(bool aValue);
    void SetPrintRecto(bool aValue);
    void PreviewSide(int aSide);

private:
    // Runs a member for its owner; a failure becomes the error reply.
    template <class Work> auto run(Work work) -> decltype(work());

    std::unique_ptr<TPrintServer> m_server;
    QString m_owner;
};

} // namespace vantu

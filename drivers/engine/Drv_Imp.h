/*
 * Puts a driver family's interface in front of one TDrv_InGe, which the object holds as a member
 * and which takes over the model factory. Operations without a result run through guard, most of
 * those with one through answer, which is guard plus a value for the failed case. Arguments the
 * engine has no use for, such as the IInfoP_It of the field operations, are dropped here. The
 * export macro at the end hands out such an object with one reference already counted for the
 * receiver.
 */
#pragma once

#include "common/zErrorMg.h"
#include "common/zLibraryMessages.h"
#include "drivers/engine/Drv_InGe.h"
#include "platform/com/InterfacedObject.h"

#include <exception>

// The interface object of a driver library: I is the library's own driver interface (its
// identifier), Kind its family code. Every operation forwards to the engine; failures stay
// inside the library: they are written to the error log and the operation answers the value it
// gives without a model.
namespace vantu::drvengine {

template <class I, uint8_t Kind> class TDrv_Imp : public TInterfacedObject<I> {
public:
    // The factory moves into the engine, which owns it from then on; the caller's pointer is empty
    // afterwards.
    explicit TDrv_Imp(std::unique_ptr<TObjDriver> Factory) : m_in(std::move(Factory)) {}

    // Calls made through this reference bypass guard, so an exception of the engine reaches the
    // caller directly.
    TDrv_InGe& Engine() { return m_in; }

    uint8_t GetDriverKind() override { return Kind; }
    void SelectModel(const QString& ModelName, int32_t PrinterNumber) override {
        guard("SelectModel", [&] { m_in.SelectModel(ModelName, PrinterNumber); });
    }
    // The operation has no result, so a failure, such as a job without a work folder, shows only
    // in the error log.
    void BeginJob(IInfoP_It* Info, int32_t CopyCount) override {
        guard("BeginJob", [&] { m_in.BeginJob(Info, CopyCount); });
    }
    void EndJob() override {
        guard("EndJob", [&] { m_in.EndJob(); });
    }
    void AbortJob() override {
        guard("AbortJob", [&] { m_in.AbortJob(); });
    }
    void ShowSettingsDialog() override {
        guard("ShowSettingsDialog", [&] { m_in.ShowSettingsDialog(); });
    }
    // No guard is needed: the engine's method catches everything itself. A failing dialog
    // therefore leaves no log entry on this path, unlike ShowSettingsDialog.
    void ShowSettingsDialogFor(WId AppHandle) override { m_in.ShowSettingsDialogFor(AppHandle); }
    // The engine also answers -1 when it has no model or no job, so the caller cannot tell that
    // from an exception; only the exception is logged.
    int32_t BeginLabel(IInfoP_It* Info) override {
        return answer("BeginLabel", -1, [&] { return m_in.BeginLabel(Info); });
    }
    // The field operations answer 0 when the model took the field and -1 when it did not, whether
    // the engine refused it or an exception was caught.
    int32_t AddTextField(IPrintText_It* Element, IFieldHeader_It* Header, IInfoP_It*) override {
        return answer("AddTextField", -1, [&] { return m_in.AddTextField(Element, Header); });
    }
    int32_t AddBarCodeField(IPrintBarCode_It* Element, IFieldHeader_It* Header,
                            IInfoP_It*) override {
        return answer("AddBarCodeField", -1, [&] { return m_in.AddBarCodeField(Element, Header); });
    }
    int32_t AddLineField(IPrintLine_It* Element, IFieldHeader_It* Header, IInfoP_It*) override {
        return answer("AddLineField", -1, [&] { return m_in.AddLineField(Element, Header); });
    }
    int32_t AddBoxField(IPrintBox_It* Element, IFieldHeader_It* Header, IInfoP_It*) override {
        return answer("AddBoxField", -1, [&] { return m_in.AddBoxField(Element, Header); });
    }
    // Rounded boxes and ellipses are not drawn by any family.
    int32_t AddRoundBoxField(IPrintBox_It*, IFieldHeader_It*, IInfoP_It*) override { return -1; }
    // The same -1 as a failed field, but neither the engine nor the log is involved, and the label
    // is not marked as failed.
    int32_t AddEllipseField(IPrintBox_It*, IFieldHeader_It*, IInfoP_It*) override { return -1; }
    // Differs from AddGraphicField only in the last argument, which asks for inverted picture
    // rows.
    int32_t AddBitmapField(IPrintBitmap_It* Element, IFieldHeader_It* Header, IInfoP_It*) override {
        return answer("AddBitmapField", -1,
                      [&] { return m_in.AddPictureField(Element, Header, true); });
    }
    int32_t AddGraphicField(IPrintBitmap_It* Element, IFieldHeader_It* Header,
                            IInfoP_It*) override {
        return answer("AddGraphicField", -1,
                      [&] { return m_in.AddPictureField(Element, Header, false); });
    }
    int32_t GetDeviceCaps(int32_t Index) override {
        return answer("GetDeviceCaps", -1, [&] { return m_in.GetDeviceCaps(Index); });
    }
    int32_t EndLabel() override {
        return answer("EndLabel", -1, [&] { return m_in.EndLabel(); });
    }
    void GetPrinterFonts(QStringList& Strings) override {
        guard("GetPrinterFonts", [&] { m_in.GetPrinterFonts(Strings); });
    }
    void GetFontSizes(const QString& Font, QStringList& Strings) override {
        guard("GetFontSizes", [&] { m_in.GetFontSizes(Font, Strings); });
    }
    void GetFontStyles(const QString& Font, QStringList& Strings) override {
        guard("GetFontStyles", [&] { m_in.GetFontStyles(Font, Strings); });
    }
    // The results come back through the references. After a failure they hold whatever they held
    // when the exception was thrown, so the caller should give them usable values first.
    void GetFontMetrics(const QString& FontName, double& Width, int32_t& Size, int32_t& Resolution,
                        double& Scale, int32_t& Weight) override {
        guard("GetFontMetrics",
              [&] { m_in.GetFontMetrics(FontName, Width, Size, Resolution, Scale, Weight); });
    }
    void GetFontCharCode(const QByteArray& FontName, uint8_t& Code) override {
        guard("GetFontCharCode", [&] { m_in.GetFontCharCode(FontName, Code); });
    }
    // The fallback is 0 because the result is an offset: -1 would be taken for a real
    // displacement.
    int32_t GetTextOffsetX(int32_t Size, const QString& FontName) override {
        return answer("GetTextOffsetX", 0, [&] { return m_in.GetTextOffsetX(Size, FontName); });
    }
    int32_t GetTextOffsetY(int32_t Size, const QString& FontName) override {
        return answer("GetTextOffsetY", 0, [&] { return m_in.GetTextOffsetY(Size, FontName); });
    }
    // The type is named because the literal 0 alone would make T an int.
    uint8_t GetModelOption(int32_t A, int32_t B) override {
        return answer<uint8_t>("GetModelOption", 0, [&] { return m_in.GetModelOption(A, B); });
    }
    bool IsBarCodeTypeSupported(int32_t Type) override {
        return answer("IsBarCodeTypeSupported", false,
                      [&] { return m_in.IsBarCodeTypeSupported(Type); });
    }
    bool IsBarCodeTypeNative(int32_t Type) override {
        return answer("IsBarCodeTypeNative", false, [&] { return m_in.IsBarCodeTypeNative(Type); });
    }
    void SetIdLanguage(int32_t Language) override { m_in.SetIdLanguage(Language); }
    // The third argument is not passed on; the engine's lookup takes two.
    int32_t GetModelValue(int32_t A, int32_t B, int32_t) override {
        return answer("GetModelValue", -1, [&] { return m_in.GetModelValue(A, B); });
    }
    // The reserved operations do no work: those with a result answer -1, the same value as a
    // failure elsewhere.
    int32_t Reserved33(int32_t, int32_t, int32_t, int32_t) override { return -1; }
    int32_t CheckFormat(int32_t) override {
        return answer("CheckFormat", -1, [&] { return m_in.CheckFormat(); });
    }
    int32_t Reserved35(int32_t, int32_t) override { return -1; }
    int32_t CharCapability(int32_t Char, int32_t PrinterNumber) override {
        return answer("CharCapability", -1,
                      [&] { return m_in.CharCapability(Char, PrinterNumber); });
    }
    int32_t Reserved37(int32_t) override { return -1; }
    // Info is filled by the model, so its content counts only when the answer is not -1.
    int32_t GetMediaInfo(int32_t Index, TMediaInfo& Info) override {
        return answer("GetMediaInfo", -1, [&] { return m_in.GetMediaInfo(Index, Info); });
    }
    int32_t GetModelValue2(int32_t A, int32_t B) override {
        return answer("GetModelValue2", -1, [&] { return m_in.GetModelValue2(A, B); });
    }
    int32_t Reserved40(int32_t, int32_t, int32_t) override { return -1; }
    int32_t GetFontFileName(QString& Name) override {
        return answer("GetFontFileName", -1, [&] { return m_in.GetFontFileName(Name); });
    }
    void Reserved42() override {}
    // The fallback equals the engine's own answer without a model. Change the two together, here
    // and in the two operations below, or a failure and a missing model will answer differently.
    int32_t GetMaxQuantity() override {
        return answer("GetMaxQuantity", 9999, [&] { return m_in.GetMaxQuantity(); });
    }
    int32_t GetMaxValue44() override {
        return answer("GetMaxValue44", 8, [&] { return m_in.GetMaxValue44(); });
    }
    int32_t GetMaxValue45() override {
        return answer("GetMaxValue45", 0, [&] { return m_in.GetMaxValue45(); });
    }
    bool IsBarCodeTypeAllowed(int32_t Type) override {
        return answer("IsBarCodeTypeAllowed", false,
                      [&] { return m_in.IsBarCodeTypeAllowed(Type); });
    }

private:
    // The one place where exceptions are turned into log entries. Method is the operation's name
    // as it appears in the log, so it has to be kept in step when an operation is renamed.
    template <class Work> void guard(const char* Method, Work work) {
        try {
            work();
        } catch (const std::exception& e) {
            LogError(QStringLiteral("Drv_Imp"), QStringLiteral("TDrv_Imp"),
                     QString::fromLatin1(Method), QString(), &e, Continuable);
        }
    }
    // The result starts as Failed and is replaced only if work returns. When BeginLabel throws,
    // the assignment never happens and -1 goes back. T comes from Failed alone, and work's result
    // is converted to it.
    template <class T, class Work> T answer(const char* Method, T Failed, Work work) {
        T result = Failed;
        guard(Method, [&] { result = work(); });
        return result;
    }

    // Created with the object and destroyed with it, so the engine and its factory live until the
    // last reference is released.
    TDrv_InGe m_in;
};

} // namespace vantu::drvengine

// The factory export of a driver library: a new interface object of ImpType, whose engine
// takes a new model factory of FactoryType. Use once per library, at global scope. The
// library's boxes (its settings dialogs' warnings, a job's errors) then show where someone
// sees them and go to the error log otherwise.
#define VANTU_DRIVER_EXPORT(ExportName, ImpType, FactoryType)                                      \
    extern "C" __attribute__((visibility("default"))) void ExportName(                             \
        ::vantu::IInterface** Intf) {                                                              \
        ::vantu::useLibraryMessages();                                                             \
        auto* object = new ImpType(std::make_unique<FactoryType>());                               \
        object->AddRef();                                                                          \
        *Intf = object;                                                                            \
    }

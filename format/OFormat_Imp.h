#pragma once

#include "format/IFormat_It.h"
#include "format/OFormatGen.h"
#include "platform/com/InterfacedObject.h"

#include <memory>

namespace vantu::format {

// The worker behind one format interface: the format loaded by LoadFormat and the list that
// GetFormatNames hands out a view of.
class TFormat_In {
public:
    // Runs the general initialisation of the program paths and settings.
    TFormat_In();

    bool LoadFormat(const QString& LibraryFile, const QString& FormatName);
    void FreeFormat() { m_loaded.reset(); }
    const TFormatGen* Loaded() const { return m_loaded.get(); }
    void AddFormat(const QString& LibraryFile, TFormatData& Data);
    void ReadFormat(const QString& LibraryFile, const QString& FormatName, TFormatData& Data);
    void ChooseFormat(const QString& LibraryFile, QWidget* AppWindow, QString& FormatName);
    // Refills the list of names that the interface hands out.
    void GetFormatNames(const QString& LibraryFile);
    const QStringList& FormatNames() const { return m_formatNames; }

private:
    QStringList m_formatNames;
    std::unique_ptr<TFormatGen> m_loaded;
};

// The format interface over its worker. Failures inside a method are written to the error log
// and end the method: LoadFormat then answers no, the other methods leave their outputs alone.
class TFormat_Imp : public TInterfacedObject<IFormat_It> {
public:
    TFormat_Imp();
    ~TFormat_Imp() override;

    WordBool LoadFormat(const QString& LibraryFile, const QString& FormatName) override;
    void FreeFormat() override;
    int32_t GetSupWidth() override;
    int32_t GetSupHeight() override;
    int32_t GetXOffset() override;
    int32_t GetYOffset() override;
    int32_t GetLeftMargin() override;
    int32_t GetTopMargin() override;
    int32_t GetVGap() override;
    int32_t GetHGap() override;
    int32_t GetLabAccross() override;
    int32_t GetLabDown() override;
    int32_t GetLabHeight() override;
    int32_t GetLabWidth() override;
    int32_t GetXRadius() override;
    int32_t GetYRadius() override;
    QString GetBackground() override;
    WordBool GetPrintBackground() override;
    WordBool GetCircular() override;
    int32_t GetLastEnd() override;
    WordBool GetStartLast() override;
    WordBool GetQStart() override;
    int32_t GetStartCorner() override;
    int32_t GetSensImp() override;
    void AddFormat(const QString& LibraryFile, TFormatData* Data) override;
    void ReadFormat(const QString& LibraryFile, const QString& FormatName,
                    TFormatData* Data) override;
    void ChooseFormat(const QString& LibraryFile, QWidget* AppWindow, QString& FormatName) override;
    const QStringList* GetFormatNames(const QString& LibraryFile) override;
    int32_t GetFormatType() override;
    QString GetFormatName() override;

private:
    template <class T, class Getter> T answer(Getter get, T none);

    std::unique_ptr<TFormat_In> m_worker;
};

} // namespace vantu::format

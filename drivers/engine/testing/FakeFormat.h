#pragma once

#include "format/IFormat_It.h"
#include "platform/com/InterfacedObject.h"

// A label format for the tests of the drivers: the values a test sets, in tenths of a
// millimetre, served under one format name.
namespace vantu::drvengine::testing {

class TFakeFormat : public TInterfacedObject<IFormat_It> {
public:
    QString Name = QStringLiteral("Test format");
    int32_t LabWidth = 1000;
    int32_t LabHeight = 500;
    int32_t LabAccross = 1;
    int32_t LabDown = 1;
    int32_t HGap = 0;
    int32_t VGap = 30;
    int32_t XOffset = 0;
    int32_t YOffset = 0;
    int FreeCalls = 0;

    WordBool LoadFormat(const QString&, const QString& FormatName) override {
        m_loaded = FormatName.compare(Name, Qt::CaseInsensitive) == 0;
        return m_loaded ? WordTrue : WordFalse;
    }
    void FreeFormat() override {
        m_loaded = false;
        ++FreeCalls;
    }
    int32_t GetSupWidth() override { return 0; }
    int32_t GetSupHeight() override { return 0; }
    int32_t GetXOffset() override { return m_loaded ? XOffset : 0; }
    int32_t GetYOffset() override { return m_loaded ? YOffset : 0; }
    int32_t GetLeftMargin() override { return 0; }
    int32_t GetTopMargin() override { return 0; }
    int32_t GetVGap() override { return m_loaded ? VGap : 0; }
    int32_t GetHGap() override { return m_loaded ? HGap : 0; }
    int32_t GetLabAccross() override { return m_loaded ? LabAccross : 0; }
    int32_t GetLabDown() override { return m_loaded ? LabDown : 0; }
    int32_t GetLabHeight() override { return m_loaded ? LabHeight : 0; }
    int32_t GetLabWidth() override { return m_loaded ? LabWidth : 0; }
    int32_t GetXRadius() override { return 0; }
    int32_t GetYRadius() override { return 0; }
    QString GetBackground() override { return {}; }
    WordBool GetPrintBackground() override { return WordFalse; }
    WordBool GetCircular() override { return WordFalse; }
    int32_t GetLastEnd() override { return 0; }
    WordBool GetStartLast() override { return WordFalse; }
    WordBool GetQStart() override { return WordFalse; }
    int32_t GetStartCorner() override { return 0; }
    int32_t GetSensImp() override { return 0; }
    void AddFormat(const QString&, TFormatData*) override {}
    void ReadFormat(const QString&, const QString&, TFormatData*) override {}
    void ChooseFormat(const QString&, QWidget*, QString&) override {}
    const QStringList* GetFormatNames(const QString&) override { return &m_names; }
    int32_t GetFormatType() override { return 1; }
    QString GetFormatName() override { return m_loaded ? Name : QString(); }

private:
    bool m_loaded = false;
    QStringList m_names;
};

} // namespace vantu::drvengine::testing

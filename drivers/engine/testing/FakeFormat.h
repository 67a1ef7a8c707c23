/*
 * Serves one label format from plain public fields instead of a format file. LoadFormat decides by
 * name whether the format counts as loaded, and the size, gap, offset and name getters answer 0 or
 * an empty string until it does. They read the fields at each call, so a value changed after
 * loading takes effect at once.
 */
#pragma once

#include "format/IFormat_It.h"
#include "platform/com/InterfacedObject.h"
#include "testing/FormatStub.h"

// A label format for the tests of the drivers: the values a test sets, in tenths of a
// millimetre, served under one format name.
namespace vantu::drvengine::testing {

class TFakeFormat : public vantu::testing::TFormatStub<TInterfacedObject<IFormat_It>> {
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

    // Case is ignored, so "TEST FORMAT" loads too. A name that does not match also unloads a
    // format loaded before.
    WordBool LoadFormat(const QString&, const QString& FormatName) override {
        m_loaded = FormatName.compare(Name, Qt::CaseInsensitive) == 0;
        return m_loaded ? WordTrue : WordFalse;
    }
    // Counts every call, even when nothing is loaded.
    void FreeFormat() override {
        m_loaded = false;
        ++FreeCalls;
    }
    int32_t GetXOffset() override { return m_loaded ? XOffset : 0; }
    int32_t GetYOffset() override { return m_loaded ? YOffset : 0; }
    int32_t GetVGap() override { return m_loaded ? VGap : 0; }
    int32_t GetHGap() override { return m_loaded ? HGap : 0; }
    int32_t GetLabAccross() override { return m_loaded ? LabAccross : 0; }
    int32_t GetLabDown() override { return m_loaded ? LabDown : 0; }
    int32_t GetLabHeight() override { return m_loaded ? LabHeight : 0; }
    int32_t GetLabWidth() override { return m_loaded ? LabWidth : 0; }
    const QStringList* GetFormatNames(const QString&) override { return &m_names; }
    int32_t GetFormatType() override { return 1; }
    QString GetFormatName() override { return m_loaded ? Name : QString(); }

private:
    bool m_loaded = false;
    QStringList m_names;
};

} // namespace vantu::drvengine::testing

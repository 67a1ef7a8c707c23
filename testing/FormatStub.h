#pragma once

#include "format/IFormat_It.h"

#include <QStringList>

// A label format library for tests of its callers: every operation does nothing and answers
// false, 0 or empty (no format loaded, an empty list of names), so a fake overrides only what
// its test looks at. Base is the counted object the fake derives from.
namespace vantu::testing {

template <class Base> class TFormatStub : public Base {
public:
    WordBool LoadFormat(const QString&, const QString&) override { return WordFalse; }
    void FreeFormat() override {}
    int32_t GetSupWidth() override { return 0; }
    int32_t GetSupHeight() override { return 0; }
    int32_t GetXOffset() override { return 0; }
    int32_t GetYOffset() override { return 0; }
    int32_t GetLeftMargin() override { return 0; }
    int32_t GetTopMargin() override { return 0; }
    int32_t GetVGap() override { return 0; }
    int32_t GetHGap() override { return 0; }
    int32_t GetLabAccross() override { return 0; }
    int32_t GetLabDown() override { return 0; }
    int32_t GetLabHeight() override { return 0; }
    int32_t GetLabWidth() override { return 0; }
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
    const QStringList* GetFormatNames(const QString&) override { return &m_noNames; }
    int32_t GetFormatType() override { return 0; }
    QString GetFormatName() override { return {}; }

private:
    QStringList m_noNames;
};

} // namespace vantu::testing

#pragma once

#include "vantu/document/zSubjectObs_Ge.h"

#include <QString>

#include <cstdint>

// The observer subject of one designer window: the values its toolbars and the status line
// show for the document, asked of the window's mediator and kept, then told to every observer.
namespace vantu::designer {

// What the subject asks of the window's mediator.
class TDocumentQueries {
public:
    virtual ~TDocumentQueries() = default;
    virtual QString GetDocumentName() = 0;
    virtual QString GetFormatName() = 0;
    virtual QString GetZoomText() = 0;
    virtual QString GetPrinterName() = 0;
    virtual int32_t GetViewAngle() = 0;
    virtual uint8_t GetViewMode() = 0;
};

class TDocumentSubject : public document::TSubjectObs_Ge {
public:
    explicit TDocumentSubject(TDocumentQueries* Mediator) : TSubjectObs_Ge(Mediator) {}

    // Asks the mediator for the six values, keeps them, then notifies.
    void Changed() override;

    QString DocumentName;
    QString FormatName;
    QString ZoomText;
    QString PrinterName;
    int32_t ViewAngle = 0;
    uint8_t ViewMode = 0;
};

} // namespace vantu::designer

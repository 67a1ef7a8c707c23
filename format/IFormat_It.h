#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace vantu {

class TFormatData;

// The label formats of the format libraries, served by the Format plug-in. Lengths are tenths
// of a millimetre; kinds 1 simple roll, 2 multiple roll, 3 page, 4 card.
class IFormat_It : public IInterface {
public:
    VANTU_INTERFACE(IFormat_It, IInterface, "{28292DAC-28F7-4650-BA10-AA4889AD1DE7}");

    // Makes the named format of the library (names compared without regard to case) the
    // loaded format; WordFalse, and nothing loaded, when the library holds no such format.
    // A missing library is created with the default format, after a warning.
    virtual WordBool LoadFormat(const QString& LibraryFile, const QString& FormatName) = 0;
    virtual void FreeFormat() = 0;
    // The loaded format's values, each kind answering its own defaults (a simple roll 1 label
    // across and down, a card its label width as support width). 0 while none is loaded.
    virtual int32_t GetSupWidth() = 0;
    virtual int32_t GetSupHeight() = 0;
    virtual int32_t GetXOffset() = 0;
    virtual int32_t GetYOffset() = 0;
    virtual int32_t GetLeftMargin() = 0;
    virtual int32_t GetTopMargin() = 0;
    virtual int32_t GetVGap() = 0;
    virtual int32_t GetHGap() = 0;
    virtual int32_t GetLabAccross() = 0;
    virtual int32_t GetLabDown() = 0;
    virtual int32_t GetLabHeight() = 0;
    virtual int32_t GetLabWidth() = 0;
    virtual int32_t GetXRadius() = 0;
    virtual int32_t GetYRadius() = 0;
    virtual QString GetBackground() = 0;
    virtual WordBool GetPrintBackground() = 0;
    virtual WordBool GetCircular() = 0;
    virtual int32_t GetLastEnd() = 0;
    virtual WordBool GetStartLast() = 0;
    virtual WordBool GetQStart() = 0;
    virtual int32_t GetStartCorner() = 0; // 0 top left, 1 top right, 2 bottom left, 3 bottom right
    virtual int32_t GetSensImp() = 0;     // 0 row by row, 1 column by column
    // Stores a document's format record as a new format of the library, flushed at once,
    // unless the library holds a format of its name or the record has none.
    virtual void AddFormat(const QString& LibraryFile, TFormatData* Data) = 0;
    // Fills the record from the named format; without one, only the record's name is emptied.
    virtual void ReadFormat(const QString& LibraryFile, const QString& FormatName,
                            TFormatData* Data) = 0;
    // Shows the formats dialog on the library over AppWindow with FormatName selected; left
    // with Apply, FormatName takes the name chosen there, otherwise it stays.
    virtual void ChooseFormat(const QString& LibraryFile, QWidget* AppWindow,
                              QString& FormatName) = 0;
    // The names of the library's formats in file order: a view that stays valid while the
    // interface lives and shows the names of the latest call.
    virtual const QStringList* GetFormatNames(const QString& LibraryFile) = 0;
    virtual int32_t GetFormatType() = 0;
    virtual QString GetFormatName() = 0;
};

// The plug-in's factory export: stores an AddRef'd reference of a new format object in *Intf.
using TGetIFormatProc = void (*)(IInterface** Intf);
inline constexpr const char* GetIFormatExportName = "GetIFormat";

} // namespace vantu

#pragma once

#include "drivers/engine/GenericFields.h"

// A text in one of the printer's resident fonts: its font and magnification, its orientation,
// the origin of every line, and the commands of fixed texts, variable texts (by position, as
// field values, or as numbered placeholders of a stored format with their data) and serial
// numbers, into the sequence files 'O' (the format) and 'P' (the label's data).
namespace vantu::zebra {

class TMark;

// The cell sizes of the fonts OCR-B ('E') and OCR-A ('H') differ between printers of 152, 203
// or 600 and of 300 or 304 dots per inch.
enum class TTextClass { Dots600, Dots300 };

class TMarkTextField : public drvengine::TGenericTextField {
public:
    TMarkTextField(drvengine::TDriverFieldRecord& Record, TMark& Family, TTextClass Class);

    void Generate() override;
    void IncFieldNumber() override;
    void KeepFieldNumber() override;
    void Rotate90() override;
    void Rotate180() override;
    void Rotate270() override;
    void ComputeLinePitch() override;
    drvengine::TGenericSingleTextLine CreateLine(int32_t Index, const QByteArray& Text) override;
    int32_t GetFontCode(const QByteArray& FontName) override;

    // The field's position and font command for line Index, as "^FOx,y^A<font><o>,h,w".
    QByteArray BuildLinePrefix(int32_t Index) const;

    char Orientation = 'N';
    int32_t CellHeight = 0;
    int32_t CellWidth = 0;
    int32_t CellGap = 0;

private:
    void SetFontCell();
    // The magnification in use: 1 to 10.
    int32_t magnification() const { return HAdvance; }
    void writeLines(char Letter, const char* Command);
    void WritePlaceholders();
    void WriteDataByNumber();
    void WriteSerial();
    void writeLine(char Letter, const QByteArray& Text);

    TMark& m_family;
    TTextClass m_class;
};

} // namespace vantu::zebra

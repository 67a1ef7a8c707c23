#pragma once

#include "vantu/document/gFont.h"
#include "vantu/document/gGlyphData_Ge.h"
#include "vantu/document/gMemento.h"
#include "vantu/document/gTextFactory.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The persisted description of a text object: its rows, its font or font runs, alignment,
// frame, sizing rules and the variable field it shows.
namespace vantu::document {

class TTextData : public TGlyphData_Ge {
    VANTU_PERSISTENT(TTextData)
public:
    // The stream constructor: alignments 0 until the stream gives them.
    explicit TTextData(filer::TComponent* Owner = nullptr);
    ~TTextData() override;
    // A new text object: left and top aligned.
    static std::unique_ptr<TTextData> CreateAt(double X, double Y);
    static std::unique_ptr<TTextData> CreateCopy(const TTextData& Source);
    // A copy of Template moved by Offset with the rows and the runs given: each run is a
    // length and a font.
    struct TRunSpec {
        int32_t Length;
        TFont Font;
    };
    static std::unique_ptr<TTextData> CreateTextDataFromTemplate(const TTextData& Template,
                                                                 const TDoublePoint& Offset,
                                                                 const QStringList& Rows,
                                                                 const std::vector<TRunSpec>& Runs);
    std::unique_ptr<TGlyphData_Ge> Clone() const override;
    void AssignProperties(const TGlyphData_Ge& Source) override;
    void DefineProperties(filer::TFiler& Filer) override;

    uint8_t GetKind() const override {
        return DynamicsFieldName.isEmpty() ? gkText : gkVariableText;
    }
    QString GetVariableNames() const override { return DynamicsFieldName; }
    void ClearVariableName() override { DynamicsFieldName.clear(); }

    void SetAutosize(bool Value);
    void SetFitinWindow(bool Value) { FitinWindow = Value; }
    void SetFontName(const QString& Value);
    void SetFontStyle(int64_t Value);
    void SetFontSize(int32_t Value);
    void SetCharSpacing(int32_t Value);
    void SetFontColor(int32_t Value) { FontColor = Value; }
    void SetCharset(int32_t Value) { Charset = static_cast<uint8_t>(Value); }
    bool IsPrinterFont() const { return NodeCount == 0 && PrinterFace; }

    void SaveLines() { BackupLines = Lines; }
    void RestoreLines();
    void ClearFontIndices() { FontIndices.clear(); }
    void ClearFontVarFields() { FontVarFields.clear(); }
    void ClearFonts() { Fonts.clear(); }
    // Takes the printer's width ratio and substitute face when FontName is in Ratios.
    void ApplyPrinterFontRatio(const TPrinterFontRatios& Ratios);
    void SetMemento(std::unique_ptr<TMemento> Value) { Memento = std::move(Value); }
    std::unique_ptr<TMemento> CloneMemento(const TMemento* Source) const;
    // The factory that resolves the font indices: the text's own, else the process-wide one.
    TTextFactory* Factory() const;
    // The single font described by the five font properties.
    TFont SingleFont() const;

    double Hcoeff = 1.0;
    double Wcoeff = 1.0;
    // The fonts of the runs, shared fonts of the factory.
    std::vector<const TFont*> Fonts;
    bool Autosize = true;
    bool FitinWindow = true;
    int32_t CharSpacing = 0;
    int32_t NodeCount = 0;
    int32_t RootVarField = 1;
    int32_t RootFontIndex = 0;
    QString FontName = QStringLiteral("none");
    int64_t FontStyle = 0; // TFontStyleBit
    int32_t FontSize = 0;
    int32_t FontColor = 0;
    uint8_t Charset = 0;
    bool Bordered = false;
    QString DynamicsFieldName;
    bool IsClone = false;
    std::unique_ptr<TMemento> Memento;
    bool UseDefault = true;

    QStringList Lines;
    QStringList BackupLines;
    std::vector<int32_t> FontIndices;
    std::vector<int32_t> FontVarFields;
    int32_t HAlign = 0;
    int32_t VAlign = 0;
    // The factory that laid the text out; empty once that factory is gone.
    TTextFactoryRef TextFactory;
    bool PrinterFace = false;
    bool RebuildLayout = false;
    bool MixedName = false, MixedColor = false, MixedSize = false, MixedCharset = false;
    bool MixedBold = false, MixedItalic = false, MixedUnderline = false, MixedStrikeOut = false;

protected:
    std::unique_ptr<TMemento> NewMemento(uint8_t MementoKind) const override;

private:
    void CopyTextFrom(const TTextData& Source);
    void RebuildFontsFromIndices();
};

void RegisterTextClasses();
void UnRegisterTextClasses();

// The lines of Text broken at CR LF, CR or LF, each one break.
QStringList SplitLineBreaks(const QString& Text);
// The lines of a print value, a file's contents or a text from the clipboard: as
// SplitLineBreaks, but a break at the very end closes the last line instead of opening an
// empty one ("A\r\n" is one line, "\r\n" one empty line).
QStringList ValueLines(const QString& Text);

} // namespace vantu::document

/*
 * Implements a small printer family whose commands are readable text, so tests can compare a job's
 * output as strings. TTestObjDriver builds a model from its display name, and the model turns each
 * field record into a field object by its object code. The fields write their lines under letter
 * B, while BeginLabel puts the job line under A and the label's end under C. The scenario steps
 * through these letters and decides which of them a label sends.
 */
#include "drivers/engine/testing/TestFamily.h"

#include "drivers/engine/DrvMessages.h"

namespace vantu::drvengine::testfamily {

namespace {

const QStringList Fonts{QStringLiteral("Font A"), QStringLiteral("Font B")};

QByteArray point(int32_t X, int32_t Y) {
    return QByteArray::number(X) + ',' + QByteArray::number(Y);
}

// A, B, C on the first label; B and C on the later ones.
class TTestScenario : public TVirtualScenario {
public:
    using TVirtualScenario::TVirtualScenario;
    // Moves on one letter per call, A to B and B to C, and passes the mask through unchanged.
    int32_t FirstLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter,
                           char Letter) override {
        NextMask = Mask;
        Mode = smAddThenNext;
        NextLetter = static_cast<char>(Letter + 1);
        return 0;
    }
    // Takes all answers of the first label's step, then replaces only the mode for A. NextLetter
    // is still B, so the walk goes past the skipped job line to the fields.
    int32_t NextLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter,
                          char Letter) override {
        FirstLabelStep(Mask, NextMask, Mode, NextLetter, Letter);
        if (Letter == 'A')
            Mode = smSkip;
        return 0;
    }
};

class TTestText : public TGenericTextField {
public:
    // Both advance tables map an index from 0 to 29 to itself, except that HAdvanceTable[0] is 1
    // while VAdvanceTable[0] stays 0.
    TTestText(TDriverFieldRecord& Record, TVirtualDrv& Model) : TGenericTextField(Record, Model) {
        FontLetterRanges[0] = {'A', 'Z'};
        for (int32_t i = 0; i < 30; ++i)
            HAdvanceTable[i] = VAdvanceTable[i] = i;
        HAdvanceTable[0] = 1;
    }
    // The last byte of the name is the code: "Font A" gives 65, the letter A, which lies in the
    // range set above. TTestDrv::GetFontCharCode follows the same rule, so change both together.
    int32_t GetFontCode(const QByteArray& FontName) override {
        return FontName.isEmpty() ? 0 : static_cast<uint8_t>(FontName.back());
    }
    // Text lines are joined with a bar. Field 1 at (10, 20), unrotated, with font letter A,
    // magnification 1 and the lines AB and CD gives "T1 10,20 R0 FA M1 AB|CD".
    void Generate() override {
        QByteArray lines;
        for (const TGenericSingleTextLine& line : Lines)
            lines += (lines.isEmpty() ? "" : "|") + line.Text;
        WriteText('B', "T" + QByteArray::number(FieldNumber) + ' ' + point(X1, Y1) + " R" +
                           QByteArray::number(Rotation) + " F" + FontLetter + " M" +
                           QByteArray::number(HMagnification) + ' ' + lines + '\n');
    }
};

class TTestBarCode : public TGenericBarCodeField {
public:
    using TGenericBarCodeField::TGenericBarCodeField;
    void Generate() override {
        // Must come first, so that the line is composed from the values as the preparation leaves
        // them.
        PrepareData();
        WriteText('B', "B" + QByteArray::number(FieldNumber) + ' ' + point(X1, Y1) + " R" +
                           QByteArray::number(Rotation) + ' ' + CommandName + ' ' +
                           QByteArray::number(NarrowWidth) + ':' + QByteArray::number(WideWidth) +
                           " H" + QByteArray::number(BarHeight) + ' ' + ConvertedData + '\n');
    }
};

class TTestLine : public TGenericLineField {
public:
    using TGenericLineField::TGenericLineField;
    void Generate() override {
        WriteText('B', "L" + QByteArray::number(FieldNumber) + ' ' + point(X1, Y1) + ' ' +
                           point(X2, Y2) + " W" + QByteArray::number(Thickness) + " K" +
                           QByteArray::number(Kind) + '\n');
    }
};

class TTestBox : public TGenericRectangleField {
public:
    using TGenericRectangleField::TGenericRectangleField;
    void Generate() override {
        WriteText('B', "R" + QByteArray::number(FieldNumber) + ' ' + point(X1, Y1) + ' ' +
                           point(X2, Y2) + " W" + QByteArray::number(Thickness) + " F" +
                           (Filled ? "1" : "0") + '\n');
    }
};

class TTestPicture : public TGenericBitmapField {
public:
    using TGenericBitmapField::TGenericBitmapField;
    void Generate() override {
        // The picture's bytes go out as hex, two digits each, which keeps the command file
        // readable. The output is only queued here; WriteOutputs sends it.
        AddOutput('B', "P" + QByteArray::number(FieldNumber) + ' ' + point(X1, Y1) + ' ' +
                           QByteArray::number(PixelWidth) + 'x' + QByteArray::number(PixelHeight) +
                           ' ' + Work.toHex() + '\n');
        WriteOutputs();
    }
};

} // namespace

// The settings file is the model name without its spaces, so "Test 203" uses "Test203.Ini".
// SetModelDefaults reads m_resolution, which the initialiser list has already set.
TTestDrv::TTestDrv(const TDriverPlace& Place, const QString& ModelName, int32_t Resolution)
    : TVirtualDrv(Place, ModelName, QString(ModelName).remove(' ') + QStringLiteral(".Ini")),
      m_resolution(Resolution) {
    FamilyName = QString::fromLatin1(TestFamilyName);
    FamilyCode = QStringLiteral("TST");
    SetScenario(std::make_unique<TTestScenario>(*this));
    SetModelDefaults();
}

void TTestDrv::SetModelDefaults() {
    SetResolutionX(m_resolution);
    SetResolutionY(m_resolution);
    SetDriverName(GetModelName());
    SetFontFileName(QStringLiteral("TEST%1.FON").arg(m_resolution));
    SetSequenceCount(3);
    // B and C are the letters the scenario sends again on later labels; A is skipped there.
    SetResetLetters("BC");
    SetBarcodeSetting(8, 1);
    SetBarcodeSetting(9, 0);
    // Initialise comes before the first entry is changed, so that the entry exists and keeps the
    // values set here. Type code 7 is the default BarcodeType of the fixture's label objects.
    BarcodeList().Initialise();
    TBarCode& code128 = BarcodeList().Items[0];
    code128.TypeCode = 7;
    code128.CommandName = "CODE128";
    code128.RatioTable[1] = {3, 6, 0, 0, 0, 0};
}

// The job line is written only while the job flags equal 1. The end line is written before any
// field of the label, yet follows them in the output because C comes after B; a quantity of 2
// gives "END Q2". Only the end line's result is returned.
int32_t TTestDrv::BeginLabel() {
    if (GetJobFlags() == 1)
        WriteCommand('A', "JOB " + GetModelName().toLatin1() + ' ' + GetFormatName().toLatin1() +
                              ' ' + QByteArray::number(GetLabelWidth()) + 'x' +
                              QByteArray::number(GetLabelHeight()) + '\n');
    return WriteCommand('C', "END Q" + QByteArray::number(GetQuantity()) + '\n');
}

// Codes 4 and 7 share the box field. A code without a case writes nothing and raises no error.
void TTestDrv::AddField(TDriverFieldRecord& Record) {
    switch (Record.Header.ObjectCode) {
    case 1:
        RunField<TTestText>(Record, *this);
        break;
    case 2:
        RunField<TTestBarCode>(Record, *this);
        break;
    case 3:
        RunField<TTestLine>(Record, *this);
        break;
    case 4:
    case 7:
        RunField<TTestBox>(Record, *this);
        break;
    case 6:
        RunField<TTestPicture>(Record, *this);
        break;
    default:
        break;
    }
}

// Answers -1 for an empty or unregistered name; the kind and position are ignored.
int32_t TTestDrv::FindFieldId(QByteArray& Name, uint16_t, QPoint) {
    return Name.isEmpty() ? -1 : m_fieldIds.value(Name, -1);
}

// Unnamed fields are not recorded, and a name registered again takes the newer number.
void TTestDrv::RegisterFieldId(const QByteArray& Name, int32_t FieldNumber) {
    if (!Name.isEmpty())
        m_fieldIds.insert(Name, FieldNumber);
}

void TTestDrv::ListPrinterFonts(QStringList& Strings) {
    Strings << Fonts;
}

void TTestDrv::ListFontSizes(const QString& FontName, QStringList& Strings) {
    if (Fonts.contains(FontName))
        Strings << QStringLiteral("8") << QStringLiteral("12");
}

void TTestDrv::ListFontStyles(const QString& FontName, QStringList& Strings) {
    if (Fonts.contains(FontName))
        Strings << QStringLiteral("0Regular");
}

// An unknown font leaves all the outputs as the caller set them. Scale and Weight are not set for
// a known font either, so the caller must initialise them.
void TTestDrv::GetFontMetrics(const QString& FontName, double& Width, int32_t& Size,
                              int32_t& Resolution, double& Scale, int32_t& Weight) {
    if (!Fonts.contains(FontName))
        return;
    Width = 0.5;
    Size = GetFontHeight(FontName);
    Resolution = GetResolutionY();
}

void TTestDrv::GetFontCharCode(const QByteArray& FontName, uint8_t& Code) {
    Code = FontName.isEmpty() ? 0 : static_cast<uint8_t>(FontName.back());
}

// Only "Font B" is 30 high; every other name, known or not, gives 20.
int32_t TTestDrv::GetFontHeight(const QString& FontName) {
    return FontName == Fonts[1] ? 30 : 20;
}

// Names must match exactly, including case. "Broken" throws, which lets tests exercise a model
// that fails while being built, whereas an unknown name answers null.
std::unique_ptr<TVirtualDrv> TTestObjDriver::NewModel(const QString& DisplayName,
                                                      const TDriverPlace& Place) {
    if (DisplayName == QStringLiteral("Test 203"))
        return std::make_unique<TTestDrv>(Place, DisplayName, 203);
    if (DisplayName == QStringLiteral("Test 300"))
        return std::make_unique<TTestDrv>(Place, DisplayName, 300);
    if (DisplayName == QStringLiteral("Broken"))
        throw EDriverError(QStringLiteral("The test model cannot be built."));
    return nullptr;
}

} // namespace vantu::drvengine::testfamily

#pragma once

#include <QPoint>
#include <QString>

#include <cstdint>

// Conversions between the length units of the system: inches, centimetres, millimetres,
// tenths of a millimetre (label formats), screen pixels and printer dots. Every routine works
// in 80-bit extended precision, multiplying before dividing, and rounds once to double, so
// that results agree to the last bit with those stored by earlier versions.
namespace vantu {

// A pair of doubles: a length split into a horizontal and a vertical value.
struct TDoublePoint {
    double X = 0;
    double Y = 0;
    friend bool operator==(const TDoublePoint&, const TDoublePoint&) = default;
};

// The user's measurement unit as the settings file stores it. Code 1 is not used; any code
// may arrive from a file, so the routines below accept every value.
enum TMetricsUnit : std::int32_t { muInches = 0, muCentimeters = 2, muMillimeters = 3, muDots = 4 };

// The unit a spin edit shows and keeps its value in.
enum TSpinUnit { suInch = 0, suCM = 1, suMM = 2, suDot = 3 };

// The screen's pixels per inch. Documents are laid out at a fixed 96 pixels per inch, whatever
// the screen, so geometry never depends on the machine.
std::int32_t ScreenPixelsPerInch() noexcept;

double MMToPixel(double Value);
double MMToCM(double Value);
double MMToInch(double Value);
double CMToPixel(double Value);
double CMToMM(double Value);
double CMToInch(double Value);
double InchToPixel(double Value);
double InchToMM(double Value);
double InchToCM(double Value);
double PixelToMM(double Value);
double PixelToCM(double Value);
double PixelToInch(double Value);
double TenthMMToPixel(double Value);

// The printer routines convert with the PrinterResolution of the program state in use.
TDoublePoint PixelToPrinterDots(double Value);
TDoublePoint TenthMMToPrinterDots(double Value);
// A component whose resolution is 0 keeps the value `Result` held on entry (never a division
// by zero).
void DotsToPixel(const QPoint& Resolution, double Value, TDoublePoint& Result);
void PrinterDotsToPixel(double Value, TDoublePoint& Result);
// The resolution the dots of a design stand at: without a printer's (0, none yet or none
// installed) the designer counts dots as the document's own pixels, 96 to the inch.
QPoint DotsResolution(const QPoint& Resolution);
// Dots counted at From, as many as cover the same length at To (whole dots, halves to even).
int32_t RescaledDots(int32_t Dots, const QPoint& From, const QPoint& To);

// A length from one unit to another; a pair that is not a known conversion leaves the value
// unchanged.
double ConvertMetrics(TMetricsUnit FromUnit, TMetricsUnit ToUnit, double Value);

// The text shown after a length, beginning with a blank: " in", " cm", " mm", " dt".
QString GetMetricsSuffix(TMetricsUnit Unit);

TSpinUnit MetricsToSpinUnit(TMetricsUnit Unit);

// The spin edit's own inch/cm/mm/dot conversion; a dot is a screen pixel at the ppi handed in.
// It works in double arithmetic, unlike the extended-precision routines above (fixed 96 ppi),
// whose results differ in the last bits for most values and could move a shown rounding, so
// the two are kept apart on purpose.
double ConvertSpinUnit(TSpinUnit from, TSpinUnit to, double x, double ppi);

} // namespace vantu

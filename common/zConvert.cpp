#include "common/zConvert.h"

#include "common/ProgramState.h"
#include "platform/numeric/Rounding.h"

namespace vantu {

namespace {

using Extended = long double;

Extended ppi() {
    return ScreenPixelsPerInch();
}

double toDouble(Extended value) {
    return static_cast<double>(value);
}

} // namespace

std::int32_t ScreenPixelsPerInch() noexcept {
    return 96;
}

double MMToPixel(double Value) {
    return toDouble(ppi() * Value / 25.4L);
}
double MMToCM(double Value) {
    return toDouble(Value * 0.1L);
}
double MMToInch(double Value) {
    return toDouble(Value / 25.4L);
}
double CMToPixel(double Value) {
    return toDouble(ppi() * Value / 2.54L);
}
double CMToMM(double Value) {
    return toDouble(Value * 10.0L);
}
double CMToInch(double Value) {
    return toDouble(Value / 2.54L);
}
double InchToPixel(double Value) {
    return toDouble(ppi() * Value);
}
double InchToMM(double Value) {
    return toDouble(Value * 25.4L);
}
double InchToCM(double Value) {
    return toDouble(Value * 2.54L);
}
double PixelToMM(double Value) {
    return toDouble(Value * 25.4L / ppi());
}
double PixelToCM(double Value) {
    return toDouble(Value * 2.54L / ppi());
}
double PixelToInch(double Value) {
    return toDouble(Value / ppi());
}
double TenthMMToPixel(double Value) {
    return toDouble(ppi() * Value / 254.0L);
}

TDoublePoint PixelToPrinterDots(double Value) {
    const QPoint& PrinterResolution = programState().PrinterResolution;
    return {toDouble(Extended(PrinterResolution.x()) * Value / ppi()),
            toDouble(Value * Extended(PrinterResolution.y()) / ppi())};
}

TDoublePoint TenthMMToPrinterDots(double Value) {
    const QPoint& PrinterResolution = programState().PrinterResolution;
    return {toDouble(Extended(PrinterResolution.x()) * Value / 254.0L),
            toDouble(Value * Extended(PrinterResolution.y()) / 254.0L)};
}

void DotsToPixel(const QPoint& Resolution, double Value, TDoublePoint& Result) {
    if (Resolution.x() != 0)
        Result.X = toDouble(ppi() * Value / Extended(Resolution.x()));
    if (Resolution.y() != 0)
        Result.Y = toDouble(Value * ppi() / Extended(Resolution.y()));
}

void PrinterDotsToPixel(double Value, TDoublePoint& Result) {
    DotsToPixel(programState().PrinterResolution, Value, Result);
}

QPoint DotsResolution(const QPoint& Resolution) {
    return QPoint(Resolution.x() > 0 ? Resolution.x() : ScreenPixelsPerInch(),
                  Resolution.y() > 0 ? Resolution.y() : ScreenPixelsPerInch());
}

int32_t RescaledDots(int32_t Dots, const QPoint& From, const QPoint& To) {
    const int32_t from = DotsResolution(From).x();
    const int32_t to = DotsResolution(To).x();
    if (from == to)
        return Dots;
    return static_cast<int32_t>(RoundHalfEven(static_cast<double>(Dots) * to / from));
}

double ConvertMetrics(TMetricsUnit FromUnit, TMetricsUnit ToUnit, double Value) {
    if (FromUnit == ToUnit)
        return Value;
    switch (FromUnit) {
    case muInches:
        switch (ToUnit) {
        case muCentimeters:
            return InchToCM(Value);
        case muMillimeters:
            return InchToMM(Value);
        case muDots:
            return InchToPixel(Value);
        default:
            return Value;
        }
    case muCentimeters:
        switch (ToUnit) {
        case muInches:
            return CMToInch(Value);
        case muMillimeters:
            return CMToMM(Value);
        case muDots:
            return CMToPixel(Value);
        default:
            return Value;
        }
    case muMillimeters:
        switch (ToUnit) {
        case muInches:
            return MMToInch(Value);
        case muCentimeters:
            return MMToCM(Value);
        case muDots:
            return MMToPixel(Value);
        default:
            return Value;
        }
    case muDots:
        switch (ToUnit) {
        case muInches:
            return PixelToInch(Value);
        case muCentimeters:
            return PixelToCM(Value);
        case muMillimeters:
            return PixelToMM(Value);
        default:
            return Value;
        }
    default:
        return Value;
    }
}

QString GetMetricsSuffix(TMetricsUnit Unit) {
    switch (Unit) {
    case muInches:
        return QStringLiteral(" in");
    case muMillimeters:
        return QStringLiteral(" mm");
    case muDots:
        return QStringLiteral(" dt");
    default:
        return QStringLiteral(" cm");
    }
}

TSpinUnit MetricsToSpinUnit(TMetricsUnit Unit) {
    switch (Unit) {
    case muInches:
        return suInch;
    case muCentimeters:
        return suCM;
    case muDots:
        return suDot;
    default:
        return suMM;
    }
}

double ConvertSpinUnit(TSpinUnit from, TSpinUnit to, double x, double ppi) {
    if (from == to)
        return x;
    switch (from) {
    case suInch:
        return to == suCM ? x * 2.54 : to == suMM ? x * 25.4 : ppi * x;
    case suCM:
        return to == suInch ? x / 2.54 : to == suMM ? x * 10 : ppi * x / 2.54;
    case suMM:
        return to == suInch ? x / 25.4 : to == suCM ? x * 0.1 : ppi * x / 25.4;
    case suDot:
        return to == suInch ? x / ppi : to == suCM ? 2.54 * x / ppi : 25.4 * x / ppi;
    }
    return x;
}

} // namespace vantu

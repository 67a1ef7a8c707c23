/*
 * Writes the ZPL commands that frame a label and belong to none of its fields, one text per
 * lettered sequence file. WriteLabel reads the job flags and calls the virtual WriteFile letter by
 * letter; TSequence_FL_2 answers 'D', 'G' and 'R' and hands the other letters to the base. The
 * settings are shared with the family object and change on the way: an order meant for one sending
 * is put into its file, its flag is cleared and the settings are saved. A format opened with XA in
 * one file may be closed by the XZ of a later file of the route.
 */
#include "drivers/zebra/MarkSequence.h"

#include "drivers/engine/CommandText.h"
#include "drivers/zebra/Mark.h"
#include "drivers/zebra/ZplFieldData.h"
#include "platform/numeric/Rounding.h"

namespace vantu::zebra {

namespace {

drvengine::TDecimal number(int64_t Value) {
    return drvengine::decimalText(Value);
}

// Rounds once, after the product: 25.4 mm at 8 dots per mm is 203.2 and gives 203.
int64_t dots(double Millimetres, double DotsPerMillimetre) {
    return RoundHalfEven(Millimetres * DotsPerMillimetre);
}

} // namespace

TMarkSequence::TMarkSequence(TMark& Family) : TVirtualSequence(Family), m_family(Family) {}

// Bit 0 of the job flags asks for the full set of files and wins over bit 1, which asks for the
// quantity alone; with neither set nothing is written. A failure ends the loop, and the files
// written before it are not taken back.
int32_t TMarkSequence::WriteLabel() {
    const uint16_t flags = m_family.GetJobFlags();
    if (flags & 1) {
        // 'O', 'P', 'S' and 'T' are the fields'.
        for (char letter = 'A'; letter <= 'T'; ++letter) {
            if (letter == 'O' || letter == 'P')
                continue;
            if (WriteFile(letter) != 0)
                return -1;
        }
        return 0;
    }
    if (flags & 2)
        return WriteFile('K');
    return -1;
}

// The number counts from 1, so 3 writes 'C'. A number outside 1 to 26 counts as success with
// nothing written, as does a letter that WriteFile has no case for.
int32_t TMarkSequence::WriteGroup(int32_t Number) {
    if (Number < 1 || Number > 26)
        return 0;
    return WriteFile(static_cast<char>('A' + Number - 1));
}

int32_t TMarkSequence::write(char Letter, const QByteArray& Text) {
    return m_family.WriteCommand(Letter, Text);
}

// The files that delete, store and recall a format or image all build its name here, since a
// recall finds only what was stored under the very same name.
QByteArray TMarkSequence::storedName(const char* Extension) const {
    return withExtension(zebra::storedName(m_family.GetJobName()), Extension);
}

QByteArray TMarkSequence::MemoryFormatCommand() const {
    const QByteArray& fp = m_family.FormatPrefix();
    return fp + "XA" + fp + "ID*.*" + fp + "XZ" + m_family.Terminator();
}

int32_t TMarkSequence::WriteFile(char Letter) {
    const QByteArray& fp = m_family.FormatPrefix();
    const QByteArray& T = m_family.Terminator();
    const QByteArray& sep = m_family.Separator();
    switch (Letter) {
    case 'A':
        return writeOneShotOrders();
    case 'B':
        return write('B', fp + "XA" + fp + "ID" + storedName(".GRF") + fp + "XZ" + T);
    // 'C' and 'J' open a format without closing it; the fields and the XZ of 'H' or 'I' follow in
    // later files of the route.
    case 'C':
        return write('C', fp + "XA" + T + fp + "DF" + storedName(".ZPL") + fp + "FS" + T);
    case 'E': {
        static constexpr const char* Orientations[] = {"PON", "POI", "POI", "PON"};
        static constexpr const char* Mirrors[] = {"PMN", "PMY", "PMN", "PMY"};
        const int32_t rotation = m_family.GetTagRotation();
        // A rotation outside 1 to 3 is taken as 0, which keeps the index inside the two tables.
        // Rotation 1 gives POI with PMY, so the label is both inverted and mirrored.
        const int32_t i = rotation >= 1 && rotation <= 3 ? rotation : 0;
        return write('E', fp + Orientations[i] + fp + Mirrors[i] + fp + "FWN");
    }
    case 'F':
        return write('F', fp + "CFD" + fp + "CI" + number(m_family.Settings().CharacterSet) + T);
    case 'H':
    case 'I':
        return write(Letter, fp + "XZ" + T);
    case 'J':
        return write('J', fp + "XA" + T + fp + "XF" + storedName(".ZPL") + fp + "FS" + T);
    case 'K':
        return writeQuantity();
    case 'L':
        // IS stores the image built so far under the name that 'B' deleted, and the N keeps it
        // from printing at this point. The XZ ends that format; 'M' recalls the image in a new
        // one.
        return write('L',
                     fp + "IS" + storedName(".GRF") + sep + "N" + fp + "FS" + T + fp + "XZ" + T);
    case 'M':
        // The image stored under 'L'.
        return write('M', fp + "XA" + T + fp + "IL" + storedName(".GRF") + fp + "FS" + T);
    case 'N':
        // MCN keeps the bitmap in the printer after printing, so that later labels of work mode 3
        // can send their variable fields alone. MCY in 'R' goes back to clearing it.
        return write('N', fp + "MCN" + T);
    case 'Q':
        return write('Q', fp + "XA" + T);
    default:
        return 0;
    }
}

// The need to save is worked out before the flags are cleared, as it could not be told afterwards.
// Each flag is dropped along with its order, so the next label does not repeat it.
int32_t TMarkSequence::writeOneShotOrders() {
    TMarkData& s = m_family.Settings();
    const QByteArray& fp = s.FormatPrefix;
    const QByteArray& T = s.Terminator;
    // Only an order sent here and cleared must reach the file at once; a job with none leaves
    // the file to what another program may have written to it since.
    const bool cleared = s.ChangeFormatPrefix || s.ChangeControlPrefix || s.ChangeSeparator ||
                         (!s.PrinterCommand.isEmpty() && !s.PrinterCommand.startsWith('@'));
    bool memoryCleared = false;
    if (s.ChangeFormatPrefix) {
        s.ChangeFormatPrefix = false;
        // Sent with the prefix the printer still knows.
        const QByteArray previous = s.PreviousFormatPrefix.isEmpty() ? "^" : s.PreviousFormatPrefix;
        write('A', previous + "XA" + previous + "CC" + fp + previous + "XZ" + T);
    }
    if (s.ChangeControlPrefix) {
        s.ChangeControlPrefix = false;
        write('A', fp + "XA" + fp + "CT" + s.ControlPrefix + fp + "XZ" + T);
    }
    if (s.ChangeSeparator) {
        s.ChangeSeparator = false;
        write('A', fp + "XA" + fp + "CD" + s.Separator + fp + "XZ" + T);
    }
    // Work mode 2 prints from a format stored earlier, which clearing the memory would erase. In
    // the other modes it happens with the first label, before 'B', 'C' and 'L' deal with stored
    // objects.
    if (m_family.GetLabelCounter() == 1 && s.WorkMode != 2) {
        if (s.FormatMemoryAlways) {
            write('A', MemoryFormatCommand());
        } else if (s.FormatMemoryNextJob) {
            // The request for the next job is used up once. While the standing one is set this
            // branch is not reached, and the request stays pending.
            write('A', MemoryFormatCommand());
            s.FormatMemoryNextJob = false;
            memoryCleared = true;
        }
    }
    if (!s.PrinterCommand.isEmpty() && !s.PrinterCommand.startsWith('@'))
        write('A', s.PrinterCommand + "\r\n");
    // The '@' marks the command as dealt with: a text that begins with it is passed over both in
    // the sending above and in the test for saving.
    s.PrinterCommand = "@";
    if (cleared || memoryCleared)
        m_family.WriteSettingsFile();
    else
        m_family.SaveSettings();
    return 0;
}

// Sets both counts to zero, so it must come before the label's fields raise them.
int32_t TMarkSequence::writeQuantity() {
    m_family.SetVariableFieldCount(0);
    m_family.SetSerialFieldCount(0);
    const TMarkData& s = m_family.Settings();
    const int32_t quantity = m_family.GetQuantity();
    // A quantity of 10 with a cutter quantity of 2 starts the command as PQ10,2,1; cutting at the
    // end turns the 2 into 10, so the cut follows the last copy.
    const int32_t cutCount = s.CutAtEnd ? quantity : s.CutterQuantity;
    const QByteArray& fp = s.FormatPrefix;
    const QByteArray& sep = s.Separator;
    return write('K', fp + "PQ" + number(quantity) + sep + number(cutCount) + sep + "1" + sep +
                          (s.Pause ? "N" : "Y") + s.Terminator +
                          (s.DisableMargins ? fp + "XB" : QByteArray()));
}

QByteArray TSequence_FL_2::MediaTrackingCommand() const {
    return m_family.FormatPrefix() + (m_family.GetDetection() != 0 ? "MNY" : "MNN");
}

// One call returns the command and the next returns nothing until the adjustment is asked for
// again. The caller must write out what it gets, or the order is lost.
QByteArray TSequence_FL_2::takeSensorCommand(bool WithLeds) {
    TMarkData& s = m_family.Settings();
    if (!s.AdjustSensors)
        return {};
    const QByteArray& sep = s.Separator;
    // Sensor values 50, 60 and 70 with LED values 80 and 90 give SS50,60,70,,80,90; without LEDs
    // the text ends at 70.
    QByteArray text = s.FormatPrefix + "SS" + number(s.WebSensor) + sep + number(s.MediaSensor) +
                      sep + number(s.RibbonSensor);
    // The fourth value stays empty.
    if (WithLeds)
        text += sep + sep + number(s.MediaLed) + sep + number(s.RibbonLed);
    s.AdjustSensors = false;
    m_family.WriteSettingsFile();
    return text;
}

QByteArray TSequence_FL_2::SensorCommand() {
    return takeSensorCommand(true);
}

QByteArray TSequence_Stripe::SensorCommand() {
    return takeSensorCommand(false);
}

int32_t TSequence_FL_2::WriteFile(char Letter) {
    const TMarkData& s = m_family.Settings();
    const QByteArray& fp = s.FormatPrefix;
    const QByteArray& T = s.Terminator;
    const QByteArray& sep = s.Separator;
    switch (Letter) {
    case 'D': {
        // One run of setup commands, without a terminator: 'E' and 'F' follow on its line.
        QByteArray text;
        // The routes of these modes leave out 'C', so nothing before this file has opened the
        // format.
        if (s.DownloadType == 1 || s.WorkMode == 3)
            text += fp + "XA" + T;
        text += SensorCommand();
        text += fp + "PR" + number(s.Speed);
        const double perMillimetre = m_family.GetUnitsPerMillimetre();
        const int32_t rotation = m_family.GetTagRotation();
        // The home position is measured back from the far side of the print width. At 8 dots per
        // mm, 104 mm are 832 dots; two labels of 50 mm across take 800, so the home is 32. Labels
        // wider than the print width would make it negative.
        if (rotation == 2 || rotation == 3) {
            const int64_t label = dots(m_family.GetLabelWidth(), perMillimetre);
            const int64_t width =
                m_family.GetLabelsAcross() == 1 ? label : m_family.GetLabelsAcross() * label;
            const int64_t home = dots(m_family.GetMaxPrintWidth(), perMillimetre) - width;
            text += fp + "LH" + number(home) + sep + "0";
        } else {
            text += fp + "LH0" + sep + "0";
        }
        text += fp + "LL" + number(dots(m_family.GetLabelHeight(), perMillimetre));
        text += fp + "LT" + number(s.AdjustY);
        text += fp + "LS" + number(s.AdjustX);
        return write('D', text);
    }
    case 'G': {
        const QByteArray& cp = s.ControlPrefix;
        // The cutter overrides the issue mode, and an issue mode other than 'P' or 'R' falls to
        // tear-off, MMT.
        const char* media = s.Cutter             ? "MMC"
                            : s.IssueMode == 'P' ? "MMP"
                            : s.IssueMode == 'R' ? "MMR"
                                                 : "MMT";
        QByteArray backFeed;
        switch (s.BackFeedType) {
        case 1:
            backFeed = "JSB";
            break;
        case 2:
            backFeed = "JSA";
            break;
        case 3:
            // Padded to three digits, so 40 becomes JS040.
            backFeed = "JS" + number(s.BackFeedPercent).rightJustified(3, '0');
            break;
        default:
            backFeed = "JS00";
            break;
        }
        return write('G', MediaTrackingCommand() + fp + (s.Ribbon != 0 ? "MTT" : "MTD") + fp +
                              "MD" + number(s.HeadVoltage) + fp + media + cp + backFeed + fp +
                              "FS" + T + fp + "FO0" + sep + "0" + fp + "FD" + fp + "FS" + T);
    }
    case 'R':
        return write('R', fp + "XA" + fp + "MCY" + fp + "XZ" + T);
    default:
        return TMarkSequence::WriteFile(Letter);
    }
}

} // namespace vantu::zebra

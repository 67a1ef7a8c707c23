#pragma once

#include "drivers/engine/SpoolFiles.h"
#include "drivers/toshiba/TecModel.h"

// The label-start commands of the TEC models, each into its sequence file: label size, feed and
// cut adjustment, head voltage, feed, image-buffer clear, issue, the two Q commands of the
// B-30 and B-65, the ribbon motors of the B-672, the backfeed and the printable width. The
// first label of a job runs the model's chain of writers; every later label writes only its
// issue command (the file of the issue command is emptied after every label).
namespace vantu::toshiba {

class TMarkSequence : public drvengine::TVirtualSequence {
public:
    // Writers: the letters of the model's first-label writers, in order.
    TMarkSequence(TMark& Model, const char* Writers);

    // Writes the label-start commands; 0, or -1 when a write failed.
    int32_t WriteLabel() override;
    // The writer of the file of Number (1 for A ...).
    int32_t WriteGroup(int32_t Number) override;

    virtual int32_t WriteFileA() { return 0; }
    virtual int32_t WriteFileB() { return 0; }
    virtual int32_t WriteFileC() { return 0; }
    // "T": sensor, cutter, issue mode, speed and ribbon.
    virtual int32_t WriteFileD();
    // "C": the image-buffer clear.
    virtual int32_t WriteFileE();
    // The issue command; -1 when it failed.
    virtual int32_t WriteFileF();
    virtual int32_t WriteFileG() { return 0; }
    virtual int32_t WriteFileH() { return 0; }
    virtual int32_t WriteFileI() { return 0; }
    virtual int32_t WriteFileL() { return 0; }
    virtual int32_t WriteFileM() { return 0; }
    virtual int32_t WriteIssueCommand() { return -1; }

protected:
    // Appends a command to the sequence file of Letter: 0, or -1.
    int32_t write(char Letter, const QByteArray& Text);
    const char* p() const { return m_mark.P(); }
    const char* t1() const { return m_mark.T1(); }
    const char* t2() const { return m_mark.T2(); }
    // 10 x (label height + vertical gap), rounded: the label pitch in output units.
    int32_t labelPitch() const;
    int32_t tenths(double Millimetres) const;
    // Whether Value fits a field of Digits digits; when it does not, the label fails with a
    // message naming What and the value.
    bool fits(int64_t Value, int32_t Digits, const char* What);
    // The same for the one-digit settings every issue command carries.
    bool issueSettingsFit(int32_t Rotation);

    TMark& m_mark;

private:
    QByteArray m_writers;
};

// The B-30 family.
class TSequence_Bx30 : public TMarkSequence {
public:
    TSequence_Bx30(TModel_Bx30& Model, const char* Writers);

    // Label pitch and gap.
    int32_t WriteFileA() override;
    // Feed and cutter adjustment.
    int32_t WriteFileB() override;
    // Head voltage.
    int32_t WriteFileC() override;
    int32_t WriteFileG() override;
    int32_t WriteFileH() override;
    // Backfeed.
    int32_t WriteFileL() override;
    // Printable width.
    int32_t WriteFileM() override;
    virtual QByteArray GetIssueFormat();
    int32_t WriteIssueCommand() override;

protected:
    // The rotation value of the issue command.
    virtual int32_t issueRotation() const;

    TModel_Bx30& m_model;
};

// The B-602 and B-602A: the label-size command carries the ribbon-save areas, the head voltage
// the ribbon, the issue command its mode.
class TSequence_B602 : public TSequence_Bx30 {
public:
    using TSequence_Bx30::TSequence_Bx30;

    int32_t WriteFileA() override;
    int32_t WriteFileC() override;
    QByteArray GetIssueFormat() override;

protected:
    int32_t issueRotation() const override;
};

// The B-372 family.
class TSequence_Bx72 : public TMarkSequence {
public:
    TSequence_Bx72(TModel_Bx72& Model, const char* Writers);

    // Label pitch, printable width and label height.
    int32_t WriteFileA() override;
    // The feed, cutter and backfeed adjustment, into file A.
    int32_t WriteFileB() override;
    int32_t WriteFileC() override;
    // Quantities above the largest are sent as several issue commands.
    int32_t WriteIssueCommand() override;

protected:
    int32_t issue(int32_t Quantity);

    TModel_Bx72& m_model;
};

// The B-672: the ribbon motor voltages.
class TSequence_B672 : public TSequence_Bx72 {
public:
    using TSequence_Bx72::TSequence_Bx72;
    int32_t WriteFileI() override;
};

} // namespace vantu::toshiba

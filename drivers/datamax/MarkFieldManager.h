#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// What every DPL field shares: units (positions arrive in printer dots; DPL counts hundredths
// of an inch, rows upward from the label's bottom edge), the sequence letter of its records,
// the mirror line, and the checks that keep a record from carrying a sign, an extra digit or a
// command character. A check that fails raises with the message: the field writes nothing
// and its label fails.
namespace vantu::drvengine {
class TGraphicField;
}

namespace vantu::datamax {

class TMark;

class TMarkFieldManager {
public:
    TMarkFieldManager(TMark& Model, const drvengine::TGraphicField& Field, QString Name);

    // Hundredths of an inch per dot: 100 / horizontal resolution.
    double K() const { return m_k; }
    // The label height in hundredths of an inch.
    double H() const { return m_h; }
    // Dots from hundredths, rounded.
    int32_t ToDots(double Hundredths) const;
    // Dots to hundredths and rows from the top to rows from the bottom, rounded.
    int32_t Column(double Dots) const;
    int32_t Row(double Dots) const;

    // 'S' for a field whose output flag is set, else 'R'.
    char Letter() const;
    // "M" CR LF when the tag rotation asks for mirrored labels, else nothing.
    QByteArray MirrorLine() const;

    // The value in Width digits; raises with a message naming the field and What when it does
    // not fit.
    QByteArray Fixed(int64_t Value, int32_t Width, const char* What) const;
    // Raises in the same way unless 0 <= Value <= Limit, a field of Digits characters.
    void Within(int64_t Value, int64_t Limit, int32_t Digits, const char* What) const;
    // Raises when the data would act as a command.
    void CheckData(const QByteArray& Data) const;
    // The field as a message names it: its variable name, or its kind and position.
    QString Title() const;
    // Raises with Message, whose %1 takes the title: the field cannot be printed.
    [[noreturn]] void Refuse(const char* Message) const;

private:
    [[noreturn]] void fail(const QString& Text) const;

    TMark& m_model;
    const drvengine::TGraphicField& m_field;
    QString m_name;
    double m_k;
    double m_h;
};

} // namespace vantu::datamax

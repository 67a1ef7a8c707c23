#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The checks every EPL2 field makes before it writes: a position the printer cannot take (a
// negative one) and data that would end its command or value line raise with a message; the
// model's field call shows it and fails the label.
namespace vantu::drvengine {
class TGraphicField;
}

namespace vantu::epl {

class TMarkFieldCheck {
public:
    TMarkFieldCheck(const drvengine::TGraphicField& Field, QString Name);

    // Raises unless every value is 0 or more.
    void Position(std::initializer_list<int64_t> Values) const;
    // Raises when the data holds CR or LF.
    void Data(const QByteArray& Data) const;
    // The field as a message names it: its variable name, or its kind and position.
    QString Title() const;
    // Raises with Message, whose %1 takes the title: the field cannot be printed.
    [[noreturn]] void Refuse(const char* Message) const;

private:
    const drvengine::TGraphicField& m_field;
    QString m_name;
};

// Rotation codes of the text and bar code commands: 0, 90, 180, 270 degrees give 0, 3, 2, 1.
int32_t eplRotation(int32_t Rotation);

} // namespace vantu::epl

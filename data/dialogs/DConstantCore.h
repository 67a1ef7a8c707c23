#pragma once

#include <QString>

#include <cstdint>

// The constant dialogs without widgets: the free default name, the checks of OK, and the
// storing of an edited constant.
namespace vantu::data {

// The constant kinds, as the formula builder's nodes code them.
enum : uint8_t { ckNumeric = 1, ckText = 4 };

class TConstantCore {
public:
    // OwnName is the name of the constant being edited: it counts as free, so that an edit
    // never has to take the constant out of "Data.ini" first.
    TConstantCore(uint8_t Kind, const QString& Value, const QString& Name,
                  const QString& OwnName = {});

    uint8_t kind() const { return m_kind; }
    QString Caption() const;
    // Empty, or held by either section without regard to case (OwnName excepted).
    bool ExistName(const QString& Name) const;
    // "$Numeric" or "$Text" and the first free number of two digits at least.
    QString DefaultName() const;
    // The checks in order, each telling its warning; the later ones run after a failure.
    // Name gets its "$" here. Focus names the box of the last refusal.
    bool Ok();

    QString Name;
    QString Value;
    QString Focus;

private:
    uint8_t m_kind;
    QString m_ownName;
};

// Writes the constant under Name (a numeric value that does not convert as 0) and removes
// OldName when the constant was renamed, both in one write of "Data.ini". False, with the
// reason shown, when the file cannot be written: the constants stay as they were.
bool StoreConstant(uint8_t Kind, const QString& OldName, const QString& Name, const QString& Value);

} // namespace vantu::data

#pragma once

#include <QString>
#include <QStringList>

// The named constants formulas may use, kept in "Data.ini" of the data root: one key per text
// constant in [Text Constant], one per number in [Numeric Constant]. Each routine first makes
// "Data.ini" the current file of the settings accessors and leaves it so.
namespace vantu::data {

inline const QString TextConstantSection = QStringLiteral("Text Constant");
inline const QString NumericConstantSection = QStringLiteral("Numeric Constant");

// The path of "Data.ini".
QString dataIniFileName();

// Names receives the keys of Section in file order; Values, when given, one value per key: the
// text, or for numbers the number written back by the standard conversion (empty when the value
// is no number).
void ReadConstants(const QString& Section, QStringList& Names, QStringList* Values = nullptr);
// One blank when there is no such constant.
QString ReadTextConstant(const QString& Name);
// 0 when there is no such constant.
double ReadNumericConstant(const QString& Name);
// Section has keys and a value for Name that is not empty.
bool ConstantExists(const QString& Name, const QString& Section);
// Each writes the value, then the file.
void WriteNumericConstant(const QString& Name, double Value);
void WriteTextConstant(const QString& Name, const QString& Text);
// Removes the key Name of Section, then writes the file.
void DeleteConstant(const QString& Name, const QString& Section);

} // namespace vantu::data

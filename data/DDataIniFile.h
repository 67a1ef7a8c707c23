#pragma once

#include <QString>
#include <QStringList>

#include <vector>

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
// Each writes the value, then the file. A file that cannot be written raises EIniFileError,
// and memory holds what it held before.
void WriteNumericConstant(const QString& Name, double Value);
void WriteTextConstant(const QString& Name, const QString& Text);
// Removes the key Name of Section, then writes the file; raises as the writes do.
void DeleteConstant(const QString& Name, const QString& Section);

// Changes of "Data.ini" that reach its file together or not at all: the sections named are
// noted when it is made, the changes are made in memory, then Commit writes the file. When the
// file cannot be written, Commit puts the noted sections back in memory as they were and raises
// EIniFileError, so that nothing shows what the file does not hold.
class TDataIniChange {
public:
    explicit TDataIniChange(const QStringList& Sections);
    void Commit();

private:
    struct TSection {
        QString Name;
        QStringList Keys, Values;
    };
    std::vector<TSection> m_sections;
};

} // namespace vantu::data

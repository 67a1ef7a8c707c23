#pragma once

#include <QString>

#include <memory>

namespace vantu {
class IniFile;
}

namespace vantu::tablestore {

class TListVariant;
class TModelObject;

// The name a definition's section has in a model file. Names taken from databases may hold a
// "]" ("Size [cm]"), which would end the name of the section for the readers of settings files:
// it is written "%5D". A line break (a workbook's header cell on two lines), which would end
// the line, is written "%0D" and "%0A". A blank at the start of the name, which the readers
// would trim, is written by its code ("%20"), and so is "%" ("%25"), so that " x" and "%20x"
// stay two sections. Names without any of them stand as they are; a section is read under its
// plain name too, as files written elsewhere or by earlier versions hold it.
QString StoredSectionName(const QString& Section);
// The value a model file holds for Value: one the readers would trim (a blank at either end, "Qty
// " taken from a database) or take out of its quotes goes inside a pair of double quotes, which
// the readers take off again, so that it reads back as it stands. A value holding a line break
// (a criterion's value picked from a field on two lines) is written in its coded form
// (IniCodedValue), which reading turns back.
QString StoredValue(const QString& Value);

// Reads and writes the section of one definition in a model file, through the definition's
// description list. A model file is a settings file of the model folder; a TzIniFile writes
// each key as it comes.
class TNTT {
public:
    // Writes the section "<Name>_<Type>" (or Section when given), under its stored name, with
    // the definition's entries in the order its WriteDescription put them. A failed write
    // stops the writing (the section may be incomplete) and answers false.
    static bool WriteSection(IniFile& File, TModelObject& Definition,
                             const QString& Section = QString());
    // Reads the section (under its stored name) into a new description list, lets the
    // definition take its fields from it and hands the list back. Nothing, silently, when the
    // section is missing or empty; nothing after the warning "File of database model not
    // found : <path>" when the file cannot be read.
    static std::unique_ptr<TListVariant> ReadSection(IniFile& File, TModelObject& Definition,
                                                     const QString& Section);
};

} // namespace vantu::tablestore

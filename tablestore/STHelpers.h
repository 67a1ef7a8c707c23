#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// Small routines the database layer and its connection interface share: the check of a new
// definition name, files and folders, the comma lists of the model files and their Booleans.
namespace vantu::tablestore {

// The longest definition name.
inline constexpr qsizetype MaxDefinitionNameLength = 32;

// Whether Name may name a new source, database, table, query or filter. Refused: the empty
// name (silently); a name holding one of " ' * / : < > ? \ |, a comma (the model's name lists
// are joined by commas), a control character, half of a surrogate pair, or a blank at either
// end (settings files trim it); a name longer than 32 characters. Letters of any script pass:
// the model files keep them. With ShowMessages, the one reason is shown (the refused character
// follows the message).
bool CheckDefinitionName(const QString& Name, bool ShowMessages);

// True when the file exists; otherwise "File not found : <path>" is shown and false returned.
bool FileExistsWarn(const QString& Path);

// The names, without folder, of the entries of Folder that match Mask (letter case ignored, as
// the model's files were named on a system that ignores it), folders included, in the order
// the file system gives them; empty when the folder cannot be read.
QStringList ListFiles(const QString& Folder, const QString& Mask);

// The file name of Path without its folder and without an extension of at most three
// characters: "Orders_Src.Ini" gives "Orders_Src"; "x.a" gives "x"; "a.long" stays whole.
QString NameWithoutExtension(const QString& Path);

// The next token of Text from Position (from 1). A one-character separator is found as it
// stands; a longer one as a whole word in any letter case (" AND "). Position moves past the
// separator, or becomes -1 when the rest held none. A position outside the text gives an empty
// token and stays.
QString ExtractToken(const QString& Text, const QString& Separator, std::int32_t& Position);
// Appends the tokens of Text separated by Separator: "a,,b" gives a, "" and b; "a,b," gives a
// and b; the empty text gives nothing.
void SplitByChar(const QString& Text, QChar Separator, QStringList& List);
// The name lists of the model files are read with this.
void SplitByComma(const QString& Text, QStringList& List);
// The strings joined by ",", with one trailing comma removed; the name lists of the model files
// are written with this.
QString JoinWithCommas(const QStringList& Strings);

// The name lists of the model files. A name taken from a database may hold a comma ("Weight,
// kg", a folder "Labels, 2024") or a line break (a workbook's header cell on two lines): each
// name is written with "%", ",", CR and LF as "%25", "%2C", "%0D" and "%0A", then the names are
// joined with commas. Reading splits at the commas and turns those codes (either case) back;
// any other "%" stays as it stands, so the lists of files written before read as they always
// did.
QString JoinNames(const QStringList& Names);
QStringList SplitNames(const QString& Text);

// The place in Names of the file, sheet or table named Wanted: the name as written when the
// list has it, else the first that differs only in letter case (a folder on this system may
// hold "Stock.dbf" beside "stock.dbf", and each must be reached by its own name); -1 when none.
qsizetype IndexOfName(const QStringList& Names, const QString& Wanted);

// The model files' Booleans: written "True" or "False", read as true exactly when the text is
// "TRUE" in any letter case.
QString BoolToText(bool Flag);
bool TextIsTrue(const QString& Text);

} // namespace vantu::tablestore

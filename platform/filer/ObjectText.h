#pragma once

#include "platform/filer/FilerError.h"

#include <QByteArray>
#include <QString>

// The text form of component streams, as form files hold it:
//
//   object Form1: TForm1
//     Caption = 'It''s'#13#10'two lines'
//     Font.Style = [fsBold]
//     Items.Strings = (
//       'one'
//       'two')
//     object Button1: TButton
//       OnClick = Button1Click
//     end
//   end
//
// and the binary resource form (a 16-bit resource header, then the binary form). Text is
// 8-bit: what we write is plain ASCII, characters outside it written as #<code point>; what we
// read may hold Windows-1252 bytes inside quotes.
namespace vantu::filer {

// A text that does not parse: what was expected, and the line it was on.
class EParserError : public EFilerError {
public:
    explicit EParserError(const std::string& message) : EFilerError(message, "EParserError") {}
};

// The most text a form file holds. The writer refuses to go past it and the reader refuses a
// file beyond it, so that whatever is saved opens again.
inline constexpr qsizetype kMaxObjectText = 64 * 1024 * 1024;

// Bounds of the text, shared by the parser, which reads outside input (pasted text, form files),
// and the writer, which makes that text.
struct TObjectTextLimits {
    int MaxDepth = 64;                  // objects, lists and collections inside each other
    qsizetype MaxText = kMaxObjectText; // bytes of text looked at or made
    int MaxObjects = 10000;             // objects of one block, nested ones counted
};

// One record ("TPF0" and an object) of `binary` from `position` on, as text appended to `text`;
// `position` moves past it. EReadError when the bytes do not hold a record; EFilerError
// ("EWriteError") as soon as `text` would pass `limits.MaxText`, the record holds more than
// `limits.MaxObjects` objects or nests deeper than `limits.MaxDepth` as the parser counts it,
// so that no text is made that the parser would refuse.
void ObjectBinaryToText(const QByteArray& binary, qsizetype& position, QByteArray& text,
                        const TObjectTextLimits& limits = {});
// Every record of `binary`, one after the other, until the bytes are used up; the objects of all
// records together keep within `limits.MaxObjects`, as a paste of them reads them.
QByteArray ObjectBinaryToText(const QByteArray& binary, const TObjectTextLimits& limits = {});

// The next object block of `text` from `position` on, as one binary record; `position` moves
// past it. False, with nothing done, when only blanks remain. EParserError for a text that
// does not parse or goes beyond the limits. `objects`, when given, receives the number of
// objects the block holds.
bool ObjectTextToBinary(const QByteArray& text, qsizetype& position, QByteArray& binary,
                        const TObjectTextLimits& limits = {}, int* objects = nullptr);
// Exactly one object block (blanks around it allowed).
QByteArray ObjectTextToBinary(const QByteArray& text, const TObjectTextLimits& limits = {});

// The bytes the parser reads for a text (pasted or typed, not read from a file): Windows-1252,
// each character outside the code page written by its code ("#321"), so that no character is
// lost on the way. Inside a quoted string the code stands between the string's parts
// ('a'#321'b').
QByteArray ObjectTextBytes(const QString& text);

// The bytes of a form file, its size checked against `limits` before anything is read:
// EFilerError ("EFOpenError") when it cannot be opened, EParserError when it is too large.
QByteArray ReadObjectTextFile(const QString& fileName, const TObjectTextLimits& limits = {});

// The resource form: the resource header named after the root's class name in upper case
// (RT_RCDATA, the flags the original writer sets), then the record.
QByteArray ObjectBinaryToResource(const QByteArray& binary);
// The record inside a resource: EReadError when the header does not fit.
QByteArray ObjectResourceToBinary(const QByteArray& resource);

// The class name of the record's root object ("TForm1"); EReadError when there is none.
QString ObjectBinaryClassName(const QByteArray& binary);

} // namespace vantu::filer
